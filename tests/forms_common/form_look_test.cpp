#include "form_fixture.h"

#include "core/helper_object.h"
#include "forms_common/form_look.h"
#include "support/engine_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSet>

namespace {

QString shippedSkins()
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../resources/skins"));
}

void writeSkin(const ProgramHome& home, int number, const QString& sheet)
{
    QDir(home.path()).mkpath(QStringLiteral("skins"));
    QFile file(home.file(QStringLiteral("skins/%1.qss").arg(number)));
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
    for (int n = 0; n < HelperObject::SkinCount; ++n)
        writeSkin(home, n, QStringLiteral("QDialog { background: #%1; }").arg(n * 11, 6, 10, QLatin1Char('0')));
    for (int skin : {0, 5, 11}) {
        QDialog form;
        MDL_Form_Look(&form, skin);
        EXPECT_EQ(form.styleSheet(), frmLoad()->skinStyleSheet(skin)) << skin;
        EXPECT_FALSE(form.styleSheet().isEmpty()) << skin;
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

    QDialog tall;
    tall.resize(300, screen.height());
    MDL_Form_Look(&tall, 99);
    EXPECT_LT(tall.pos().y(), 0);
}

TEST(FormLook, TheShippedSkinsAreTwelveDistinctStyleSheets)
{
    QSet<QString> sheets;
    for (int n = 0; n < HelperObject::SkinCount; ++n) {
        QFile file(shippedSkins() + QStringLiteral("/%1.qss").arg(n));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << n;
        const QString sheet = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(sheet.contains(QStringLiteral("QPushButton"))) << n;
        sheets << sheet;
    }
    EXPECT_EQ(sheets.size(), HelperObject::SkinCount);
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
