#include "form_fixture.h"

#include "core/helper_object.h"
#include "forms_common/form_look.h"
#include "forms_common/scrolled_rows.h"
#include "core/colour_contrast.h"
#include "support/engine_fixture.h"
#include "support/skin_marks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

void writeSkinTemplate(const ProgramHome& home, const QString& sheet)
{
    QDir(home.path()).mkpath(QStringLiteral("skins"));
    QFile file(home.file(QStringLiteral("skins/skin.qss")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sheet.toUtf8());
}

}

TEST(FormLook, ToolTipsCarryTheTextALineBreakAndTheShortcut)
{
    const struct {
        const char* button;
        QString tip;
    } cases[] = {
        {"cmdSave", QStringLiteral("ذخيره اطلاعات\r\n(Ctrl + S)")},
        {"cmdNew", QStringLiteral("جديد\r\n (Ctrl + N)")},
        {"cmdCancel", QStringLiteral("انصراف\r\n (Esc)")},
        {"cmdExit", QStringLiteral("خروج\r\n (Esc)")},
        {"cmdOK", QStringLiteral("تائيد\r\n (Ctrl + Enter)")},
        {"cmdSelect", QStringLiteral("انتخاب\r\n (Ctrl + Enter)")},
        {"cmdNO", QStringLiteral("خير\r\n (Ctrl + N)")},
        {"cmdFind", QStringLiteral("جستجو\r\n (Ctrl + F)")},
        {"cmdSNew", QString()},
    };
    QWidget form;
    for (const auto& c : cases) {
        auto* button = new QPushButton(&form);
        button->setObjectName(QString::fromLatin1(c.button).toUpper());  // names ignore case
    }
    MDL_Button_ToolTips(&form);
    for (const auto& c : cases) {
        auto* button = form.findChild<QPushButton*>(QString::fromLatin1(c.button).toUpper());
        EXPECT_EQ(button->toolTip(), c.tip) << c.button;
    }
}

TEST(FormLook, SkinsZeroToElevenApplyAndOthersApplyNone)
{
    ProgramHome home;
    writeSkinTemplate(home, QStringLiteral("QDialog { background: @groundTop@; border-radius: @radius@px; }"));
    for (int skin : {0, 5, 11}) {
        QDialog form;
        MDL_Form_Look(&form, skin);
        EXPECT_EQ(form.styleSheet(), frmLoad()->skinStyleSheet(skin)) << skin;
        EXPECT_TRUE(form.styleSheet().startsWith(QStringLiteral("QDialog { background: #"))) << skin;
    }
    for (int skin : {12, 200, -1}) {
        QDialog form;
        form.setStyleSheet(QStringLiteral("QDialog { color: red; }"));
        MDL_Form_Look(&form, skin);
        EXPECT_EQ(form.styleSheet(), QStringLiteral("QDialog { color: red; }")) << skin;
        EXPECT_FALSE(form.windowIcon().isNull()) << skin;
    }
}

TEST(FormLook, AMissingSkinFileAppliesNoSkin)
{
    ProgramHome home;
    QDialog form;
    MDL_Form_Look(&form, 3);
    EXPECT_EQ(form.styleSheet(), QString());
}

TEST(FormLook, TheFormIsCentredAndRaisedAThousandTwips)
{
    QDialog form;
    form.resize(300, 200);
    MDL_Form_Look(&form, 99);
    const QSize screen = form.screen()->geometry().size();
    const int raise = 1000 * form.logicalDpiY() / 1440;
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2 - raise));

}

// However large a window, it opens wholly inside the screen's available area, frame and all: one
// the raise would lift past the top stands at the top, one larger than the area is made smaller,
// and one whose least size is larger than the area stands at its top-left corner.
TEST(FormLook, TheFormOpensWhollyInsideTheScreen)
{
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QSize size;
        QSize least;
        bool fits;
    } cases[] = {
        {"small", {300, 200}, {0, 0}, true},
        {"tall enough for the raise to lift it", {900, available.height() - 80}, {0, 0}, true},
        {"as tall as the screen", {300, available.height()}, {0, 0}, true},
        {"larger than the screen", {available.width() + 200, available.height() + 200}, {200, 100}, true},
        {"at least larger than the screen", {0, 0}, {available.width() + 10, available.height() + 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog form;
        form.setMinimumSize(c.least);
        form.resize(c.size.expandedTo(c.least));
        MDL_Form_Look(&form, 99);
        form.show();
        QApplication::processEvents();
        const QRect frame = form.frameGeometry();
        if (c.fits) {
            EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            EXPECT_LE(form.height(), c.size.height());
        } else {
            EXPECT_EQ(frame.topLeft(), available.topLeft());
            EXPECT_EQ(form.size(), c.least);
        }
    }
}

// A window whose rows scroll grows until they show whole, no taller than the smallest screen
// leaves a window (1366 x 768 less a title bar and the desktop's panel); only rows taller than
// that scroll. A window already tall enough keeps its size.
TEST(FormLook, AWindowGrowsUntilItsScrolledRowsShowWhole)
{
    constexpr int TallestWindow = 768 - 30 - 40;
    const struct {
        const char* what;
        int rows;
        int height;  // as the window asks
        bool whole;
        bool grows;
    } cases[] = {
        {"rows taller than their least", 12, 150, true, true},
        {"rows taller than the screen", 60, 150, false, true},
        {"a window taller than its rows", 3, 400, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog form;
        auto* rows = new QGroupBox(QStringLiteral("rows"));
        auto* column = new QVBoxLayout(rows);
        for (int row = 0; row < c.rows; ++row)
            column->addWidget(new QLineEdit(QString::number(row)));
        auto* window = new QVBoxLayout(&form);
        QScrollArea* area = MDL_Scrolled_Rows(&form, rows, 60);
        window->addWidget(area, 1);
        window->addWidget(new QPushButton(QStringLiteral("OK")));
        form.resize(300, c.height);
        MDL_Form_Look(&form, 99);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(area->verticalScrollBar()->maximum() == 0, c.whole) << "the rows scroll by " << area->verticalScrollBar()->maximum();
        EXPECT_EQ(form.height() > c.height, c.grows) << form.height();
        if (!c.whole)
            EXPECT_EQ(form.height(), TallestWindow);
    }
}

TEST(FormLook, TheShippedSkinsAreTwelveDistinctStyleSheets)
{
    ProgramHome home;
    ASSERT_TRUE(shipSkins(home.path()));
    QSet<QString> sheets;
    for (int n = 0; n < HelperObject::SkinCount; ++n) {
        const QString sheet = frmLoad()->skinStyleSheet(n);
        EXPECT_TRUE(sheet.contains(QStringLiteral("QPushButton"))) << n;
        EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << n;
        sheets << sheet;
    }
    EXPECT_EQ(sheets.size(), HelperObject::SkinCount);
}

// Every skin draws a ticked box and a chosen option apart from empty ones, enabled or not: a
// window at rest (a record saved and shown again) shows which of its options the record holds.
TEST(FormLook, EverySkinShowsTheTickAndTheChoiceOfADisabledBox)
{
    ProgramHome home;
    ASSERT_TRUE(shipSkins(home.path()));
    for (int skin = 0; skin < HelperObject::SkinCount; ++skin) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::to_string(skin) + (enabled ? " enabled" : " disabled"));
            QDialog form;
            form.setLayoutDirection(Qt::RightToLeft);
            auto* options = new QGroupBox(&form);
            auto* chosen = new QRadioButton(QStringLiteral("ولمارين عمومي:"), options);
            auto* other = new QRadioButton(QStringLiteral("ولمارين مشاركتي:"), options);
            auto* ticked = new QCheckBox(QStringLiteral("تاريخ"), &form);
            auto* empty = new QCheckBox(QStringLiteral("مبلغ"), &form);
            chosen->setChecked(true);
            ticked->setChecked(true);
            for (QWidget* box : {static_cast<QWidget*>(options), static_cast<QWidget*>(ticked), static_cast<QWidget*>(empty)})
                box->setEnabled(enabled);
            MDL_Form_Look(&form, skin);
            EXPECT_NE(indicatorMiddle(chosen), indicatorMiddle(other));
            EXPECT_NE(indicatorMiddle(ticked), indicatorMiddle(empty));
        }
    }
}

namespace {

// WCAG's least contrast of a mark that is not text (a focus mark) against what is beside it.
constexpr double LeastMarkContrast = 3.0;

// The pixels of the control that its focus changes at least 3:1 (the mark against the ground it
// is drawn over), the control drawn with the focus and without.
int focusMarkPixels(QWidget* control, QWidget* elsewhere)
{
    elsewhere->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage without = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(control->hasFocus());
    const QImage with = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (wcagContrast(with.pixelColor(x, y), without.pixelColor(x, y)) >= LeastMarkContrast)
                ++marked;
        }
    }
    return marked;
}

}

// Every skin marks the tick box, the option and the button that has the focus, in a colour that
// stands out 3:1 from what it is drawn over, over at least a line as long as the control's
// indicator's (a button's) edge all round: a clerk moving with Tab or Enter sees where he is.
TEST(FormLook, EverySkinMarksTheControlWithTheFocus)
{
    ProgramHome home;
    ASSERT_TRUE(shipSkins(home.path()));
    for (int skin = 0; skin < HelperObject::SkinCount; ++skin) {
        QDialog form;
        form.setLayoutDirection(Qt::RightToLeft);
        auto* rows = new QVBoxLayout(&form);
        auto* elsewhere = new QLineEdit(&form);
        auto* tick = new QCheckBox(QStringLiteral("ارسال پيامك"), &form);
        auto* ticked = new QCheckBox(QStringLiteral("تاريخ"), &form);
        auto* option = new QRadioButton(QStringLiteral("ولمارين عمومي:"), &form);
        auto* button = new QPushButton(QStringLiteral("ثبت"), &form);
        ticked->setChecked(true);
        for (QWidget* control : {static_cast<QWidget*>(elsewhere), static_cast<QWidget*>(tick), static_cast<QWidget*>(ticked),
                                 static_cast<QWidget*>(option), static_cast<QWidget*>(button)})
            rows->addWidget(control);
        MDL_Form_Look(&form, skin);
        form.show();
        QApplication::setActiveWindow(&form);
        for (QAbstractButton* control : {static_cast<QAbstractButton*>(tick), static_cast<QAbstractButton*>(ticked),
                                         static_cast<QAbstractButton*>(option), static_cast<QAbstractButton*>(button)}) {
            SCOPED_TRACE(QStringLiteral("skin %1, %2").arg(skin).arg(control->text()).toStdString());
            QStyleOptionButton look;
            look.initFrom(control);
            const QStyle::SubElement indicator = qobject_cast<QCheckBox*>(control)      ? QStyle::SE_CheckBoxIndicator
                                                 : qobject_cast<QRadioButton*>(control) ? QStyle::SE_RadioButtonIndicator
                                                                                        : QStyle::SE_PushButtonFocusRect;
            const QRect marked = control->style()->subElementRect(indicator, &look, control);
            EXPECT_GE(focusMarkPixels(control, elsewhere), 2 * (marked.width() + marked.height()));
        }
    }
}

// A frame's caption stands at the frame's start: its right end in a Persian window, its left end in
// a window that reads left to right.
TEST(FormLook, EverySkinPutsAFramesCaptionAtItsStart)
{
    ProgramHome home;
    ASSERT_TRUE(shipSkins(home.path()));
    for (int skin = 0; skin < HelperObject::SkinCount; ++skin) {
        for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
            SCOPED_TRACE(QStringLiteral("skin %1, %2").arg(skin).arg(direction == Qt::RightToLeft ? "right to left" : "left to right").toStdString());
            QDialog form;
            form.setLayoutDirection(direction);
            auto* rows = new QVBoxLayout(&form);
            auto* frame = new QGroupBox(QStringLiteral("تنظيمات چاپ رسيد"), &form);
            frame->setMinimumWidth(400);
            (new QVBoxLayout(frame))->addWidget(new QLineEdit(frame));
            rows->addWidget(frame);
            MDL_Form_Look(&form, skin);
            form.show();
            QStyleOptionGroupBox look;
            look.initFrom(frame);
            look.text = frame->title();
            look.textAlignment = frame->alignment();
            look.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &look, QStyle::SC_GroupBoxLabel, frame);
            ASSERT_FALSE(caption.isEmpty());
            if (direction == Qt::RightToLeft)
                EXPECT_GT(caption.left(), frame->width() / 2) << caption.left() << " of " << frame->width();
            else
                EXPECT_LT(caption.right(), frame->width() / 2) << caption.right() << " of " << frame->width();
        }
    }
}

TEST(FormLook, TransparencyNeedsAWindow)
{
    QDialog form;
    EXPECT_TRUE(MDL_Set_Transparency(&form, 0));
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 0.0);
    EXPECT_TRUE(MDL_Set_Transparency(&form, 255));
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    QWidget child(&form);
    EXPECT_FALSE(MDL_Set_Transparency(&child, 128));
    EXPECT_FALSE(MDL_Set_Transparency(nullptr, 128));
}
