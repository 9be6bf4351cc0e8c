// Every caption whole and readable on the smallest screen the program is used on (1366 x 768),
// in every skin: each registered window shown as the program shows it, with the dialogs it makes
// for itself; each list over a register with rows in it, the lists it opens for its current row
// and the editor its Edit opens on that row (a document with its lines). Texts are measured in
// the fonts the program draws them in (whole_captions.h); labels, frame captions, boxes, a grid's
// headings and cells in every colour its rows take, chosen or not, the grouping panel's caption,
// the items of the menu a right click opens on each kind of box and of the list each choice drops,
// and the entries of the main window's menus must stand out from their ground as WCAG asks of
// text (4.5:1).
//
// Skins are one style sheet in twelve colourings (resources/skins/skin.qss): what decides where a
// text stands and how much room it has (paddings, borders, margins, fonts) is the sheet less its
// colours and its corners' radius, which take no room. Every window is looked at in every skin
// for its colours, and its texts' room is measured in each skin whose sheet lays out otherwise
// than those measured before it.
// Sizes and fonts do not depend on the engine: the windows are looked at on SQLite alone.
#include "whole_captions.h"

#include "controls/z_grid_group.h"
#include "forms_common/grid.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "lists/list_window.h"
#include "shell/main_window.h"
#include "seed.h"
#include "sql/code_functions.h"
#include "support/longest_acknowledgement.h"
#include "support/open_windows.h"
#include "support/registered_windows.h"
#include "support/suite_records.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>

namespace {

// The records of a list tried in turn for a list it opens that shows rows of its own.
constexpr int FirstRecords = 5;

// The list of pledges, whose rows take the colour of their state.
constexpr qint32 PledgeList = 58;

// WCAG 2's least contrast for text of ordinary size.
constexpr double LeastContrast = 4.5;

// A register small enough to fill in a moment, large enough that every list of the program's own
// has rows that are still active: a few of everything, also after the day the data set posts to
// accounting. The suite's lists have a record each of their own (support/suite_records.h).
// The states of a pledge: issued, revisit, collected, not paid.
constexpr qint64 PledgeStates[] = {1, 2, 9, 10};

constexpr seed::Scale FewOfEverything{"few", 40, 20, 60, 12, 2, 2, 2, 1, 2, 2, 20, 10, 30, 20};

// A skin's sheet as far as it places and sizes what the windows show: without its colours and
// its corners' radius.
QString laidOutSheet(int skin)
{
    static const QRegularExpression colour(QStringLiteral("#[0-9A-Fa-f]{3,8}\\b"));
    static const QRegularExpression radius(QStringLiteral("border-radius:\\s*\\d+px"));
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    return frmLoad()->skinStyleSheet(skin).remove(comment).replace(colour, QStringLiteral("#")).replace(radius, QStringLiteral("border-radius"));
}

class WholeCaptions : public RegisteredWindows, protected SuiteRecords {
protected:
    void SetUp() override
    {
        RegisteredWindows::SetUp();
        if (HasFatalFailure())
            return;
        installSkins();
        // The suite's records first: the generator finds its catalogues by name and numbers its
        // records after the codes in use.
        addLookups();
        oneOfEach();
        ASSERT_TRUE(seed::fill({FewOfEverything, 1, QString::fromLatin1(seed::DefaultStaffPassword)}, {}))
            << g_Last_Err_Text.toStdString();
        // The generator's payments of service orders are nearly all sent to accounting: one still
        // open on the first order, for the list of an order's payments.
        insert("KTH_Pardakht", {{"Code_TPH", scalar(QStringLiteral("SELECT MAX(Code_TPH) + 1 FROM KTH_Pardakht"))},
                                {"Code_KTH", scalar(QStringLiteral("SELECT MIN(Code_KTH) FROM KT_Khadamat"))},
                                {"Date_TPH", QStringLiteral("1394/05/20")},
                                {"Price", 2500000},
                                {"BGN", 1}});
        // A pledge in each state, so that the pledge list paints a row in each of its colours: of
        // the heading and kind the generator's pledges have.
        const qint64 pledge = scalar(QStringLiteral("SELECT MAX(Code_B) FROM K_Bedehi")).toLongLong();
        const QVariant heading = scalar(QStringLiteral("SELECT MIN(ID_K_SetN) FROM K_Bedehi"));
        const QVariant kind = scalar(QStringLiteral("SELECT MIN(ID_K_NBedehi) FROM K_Bedehi"));
        for (const qint64 state : PledgeStates)
            insert("K_Bedehi", {{"Code_B", pledge + state}, {"Date_B", QStringLiteral("1394/05/20")}, {"Code_K", 1},
                                {"ID_K_SetN", heading}, {"ID_K_NBedehi", kind}, {"Price", 1250000}, {"BGN", state}});
    }

    // Every window in the skin: its colours, and where the skin lays out otherwise than those
    // before it, its texts' room.
    void lookAtEveryWindow(int skin, bool measureRoom)
    {
        measuringRoom = measureRoom;
        ASSERT_TRUE(forEachRegisteredWindow(
            [&](QWidget* window, const QString& what) {
                lookAt(window, what, skin);
                if (auto* list = qobject_cast<frm_Z_SH*>(window))
                    lookInto(list, what, skin, true);
            },
            FormOpening::Shown));
    }

    // The entries of the main window's menus, as the window builds them in the skin.
    void lookAtTheMainMenus(int skin)
    {
        MDIMainForm window;
        window.show();
        QApplication::processEvents();
        note(window.objectName(), faintMenuEntries(&window, LeastContrast), skin);
    }

    // What one window shows, and what the dialogs it made for itself show once shown.
    void lookAt(QWidget* window, const QString& what, int skin)
    {
        ASSERT_NE(window, nullptr) << what.toStdString();
        QApplication::processEvents();
        measure(window, what, skin);
        for (QWidget* made : windowsMadeBy(window)) {
            if (!qobject_cast<QDialog*>(made) || made->isVisible())
                continue;
            made->show();
            QApplication::processEvents();
            measure(made, what + QLatin1Char('/') + made->objectName(), skin);
            made->hide();
        }
    }

    void measure(QWidget* window, const QString& what, int skin)
    {
        if (measuringRoom)
            note(what, cutCaptions(window), skin);
        note(what, faintTexts(window, LeastContrast, &cellGrounds), skin);
        note(what, faintPopupItems(window, LeastContrast, popupLooks), skin);
        lookAtPanelsOf(window, what, skin);
    }

    void lookAtPanelsOf(QWidget* window, const QString& what, int skin)
    {
        for (const zGridGroup* panel : window->findChildren<zGridGroup*>()) {
            panelSeen = true;
            if (const std::optional<double> contrast = groupingCaptionContrast(panel); contrast && *contrast < LeastContrast)
                note(what,
                     {QStringLiteral("the grouping caption «%1» stands out %2:1 from its ground").arg(panel->Caption()).arg(*contrast, 0, 'f', 2)},
                     skin);
        }
    }

    // A list's first row: the editor its Edit opens on it, and the lists it opens for a row,
    // looked at over the first row for which they show rows of their own.
    void lookInto(frm_Z_SH* list, const QString& what, int skin, bool furtherLists)
    {
        opened << list->NoeForm;
        if (!list->onRecord())
            return;
        withRows << list->NoeForm;
        const ListDefinition* definition = list->definition();
        if (!definition)
            return;
        if (definition->rowColour)
            rowColours.insert(list->NoeForm, definition->rowColour);
        if (!definition->editor.form.isEmpty() && list->cmdEdit && list->cmdEdit->isVisible())
            lookAtWhatOpens(what, skin, [list] { list->cmdEdit_Click(); });
        if (!furtherLists)
            return;
        QList<std::function<void()>> openers;
        for (const ListFollowUp& followUp : definition->followUps) {
            QPushButton* button = list->button(followUp.button);
            if (button->isVisible() && button->isEnabled())
                openers << [button] { button->click(); };
        }
        if (definition->hooks.enter)
            openers << [list, enter = definition->hooks.enter] { enter(*list); };
        const GridRows* rows = MDL_Grid_Rows(list->MSH);
        const int records = std::min(rows ? rows->totalRows() : 0, FirstRecords);
        for (const auto& open : openers) {
            for (int record = 1; record <= records; ++record) {
                list->setCurrentRecord(record);
                if (lookAtWhatOpens(what, skin, open))
                    break;
            }
        }
        list->setCurrentRecord(1);
    }

    // Looks at the windows `open` shows, and into the lists among them; whether one of those
    // lists showed a row.
    bool lookAtWhatOpens(const QString& what, int skin, const std::function<void()>& open)
    {
        bool rows = false;
        const QSet<QWidget*> before = shownWindows();
        open();
        for (QWidget* window : shownWindows() - before) {
            auto* list = qobject_cast<frm_Z_SH*>(window);
            const QString name = what + QStringLiteral(" > ") + (list ? QStringLiteral("list %1").arg(list->NoeForm) : window->objectName());
            lookAt(window, name, skin);
            if (list) {
                rows = rows || list->onRecord();
                lookInto(list, name, skin, false);
            }
            window->close();
        }
        return rows;
    }

    void note(const QString& what, const QStringList& faults, int skin)
    {
        for (const QString& fault : faults) {
            QList<int>& skins = found[what + QStringLiteral(": ") + fault];
            if (!skins.contains(skin))
                skins << skin;
        }
    }

    // Each fault with the skins it was seen in; a skin measured whole stands for the skins laid
    // out alike (laidOutAlike).
    QStringList report() const
    {
        const auto numbers = [](const QList<int>& skins) {
            QStringList listed;
            for (const int skin : skins)
                listed << QString::number(skin);
            return listed.join(QLatin1Char(','));
        };
        QStringList lines;
        for (auto at = laidOutAlike.cbegin(); at != laidOutAlike.cend(); ++at)
            lines << QStringLiteral("skin %1 measured for skins %2").arg(at.key()).arg(numbers(at.value()));
        for (auto at = found.cbegin(); at != found.cend(); ++at)
            lines << at.key() + QStringLiteral(" (skin %1)").arg(numbers(at.value()));
        return lines;
    }

    QMap<QString, QList<int>> found;
    QMap<int, QList<int>> laidOutAlike;
    QSet<qint32> opened;
    QSet<qint32> withRows;
    bool measuringRoom = true;
    bool panelSeen = false;
    QSet<QRgb> cellGrounds;
    QSet<QString> popupLooks;
    QHash<qint32, std::function<std::optional<QColor>(const QString&)>> rowColours;
};

// The acknowledgement, which the program opens from code rather than from the register, at its
// longest.
class AcknowledgementCaptions : public RegisteredWindows {
protected:
    void SetUp() override
    {
        RegisteredWindows::SetUp();
        if (!HasFatalFailure())
            installSkins();
    }
};

}

// The fonts the program names and falls back on are those a clerk's computer has
// (scripts/setup.sh): measured in others, the test would pass or fail for the wrong reason.
TEST(WholeCaptionsCheck, TheScreenAndTheFontsAreTheProgramsOwn)
{
    ASSERT_NE(QApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"Noto Sans", "Noto Naskh Arabic", "Nazli", "DejaVu Sans"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

TEST_P(WholeCaptions, EveryWindowAndListOnEverySkin)
{
    QHash<QString, int> measuredIn;
    for (int skin = 0; skin < HelperObject::SkinCount; ++skin) {
        g_Skin_Form = quint8(skin);
        const QString layout = laidOutSheet(skin);
        const bool newLayout = !measuredIn.contains(layout);
        if (newLayout)
            measuredIn.insert(layout, skin);
        lookAtEveryWindow(skin, newLayout);
        lookAtTheMainMenus(skin);
        laidOutAlike[measuredIn.value(layout)] << skin;
    }
    EXPECT_TRUE(panelSeen);
    // Every colour the pledge list gives its states was painted and measured.
    ASSERT_TRUE(rowColours.contains(PledgeList));
    for (const qint64 state : PledgeStates) {
        if (const std::optional<QColor> colour = rowColours.value(PledgeList)(MDL_Noe_Ghabz(state)))
            EXPECT_TRUE(cellGrounds.contains(colour->rgb())) << MDL_Noe_Ghabz(state).toStdString();
    }
    EXPECT_TRUE(found.isEmpty()) << report().join(QLatin1Char('\n')).toStdString();
    QStringList empty;
    for (const qint32 list : opened - withRows)
        empty << QString::number(list);
    EXPECT_TRUE(empty.isEmpty()) << "lists that showed no row: " << empty.join(QLatin1Char(' ')).toStdString();
}

// The measure itself: a caption cut by its control is named, and the same caption with room is not.
TEST(WholeCaptionsCheck, ACutCaptionIsNamed)
{
    QWidget window;
    auto* cut = new QLabel(QStringLiteral("براي گروهبندي ستون را به اينجا بكشيد"), &window);
    cut->setObjectName(QStringLiteral("lblCut"));
    cut->setGeometry(0, 0, 40, 30);
    auto* whole = new QLabel(QStringLiteral("رديف"), &window);
    whole->setObjectName(QStringLiteral("lblWhole"));
    whole->setGeometry(0, 40, 300, 30);
    auto* grid = new QTableWidget(1, 2, &window);
    grid->setObjectName(QStringLiteral("MSH"));
    grid->setHorizontalHeaderLabels({QStringLiteral("تاريخ سررسيد"), QStringLiteral("رديف")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1394/06/01")));
    grid->setGeometry(0, 80, 400, 200);
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(1, 200);
    window.resize(500, 300);
    window.show();
    QApplication::processEvents();
    const QStringList faults = cutCaptions(&window);
    ASSERT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("lblCut «")).size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("«تاريخ سررسيد»")).size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("«1394/06/01»")).size(), 1) << faults.join(QLatin1Char('\n')).toStdString();

    // Where the header wraps, the heading may take two lines as long as the header is that high.
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    grid->setColumnWidth(0, grid->horizontalHeader()->sectionSizeHint(0) * 2 / 3);
    EXPECT_EQ(cutCaptions(&window).filter(QStringLiteral("«تاريخ سررسيد»")).size(), 1);
    grid->horizontalHeader()->setFixedHeight(grid->horizontalHeader()->sizeHint().height() * 2);
    EXPECT_TRUE(cutCaptions(&window).filter(QStringLiteral("«تاريخ سررسيد»")).isEmpty());
}

// A word-wrapped label is measured by the lines it breaks its text into at its width: as high as
// they are it is whole, in one line or two, in any size of type, centred or not (centring the
// text in a tall rectangle rounds an odd height a pixel higher); one line high where its text
// takes two, it is named.
TEST(WholeCaptionsCheck, AWrappedLabelByItsLines)
{
    const QString text = QStringLiteral("نيكوكاري نيكوكاري نيكوكاري نيكوكاري نيكوكاري نيكوكاري");
    for (const Qt::Alignment alignment : {Qt::Alignment(Qt::AlignCenter), Qt::AlignRight | Qt::AlignVCenter}) {
        for (int points = 7; points <= 16; ++points) {
            SCOPED_TRACE(points);
            QWidget window;
            auto* label = new QLabel(text, &window);
            label->setObjectName(QStringLiteral("lblWrapped"));
            label->setWordWrap(true);
            label->setAlignment(alignment);
            label->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(points));
            window.resize(800, 400);
            window.show();
            QApplication::processEvents();
            const int oneLineWidth = label->fontMetrics().horizontalAdvance(text) + label->fontMetrics().averageCharWidth();
            const int twoLinesWidth = label->fontMetrics().horizontalAdvance(text) * 2 / 3;
            const int oneLine = label->heightForWidth(oneLineWidth);
            ASSERT_GT(label->heightForWidth(twoLinesWidth), oneLine);
            for (const int width : {oneLineWidth, twoLinesWidth}) {
                label->setGeometry(0, 0, width, label->heightForWidth(width));
                EXPECT_EQ(cutCaptions(&window), QStringList()) << width;
            }
            label->setGeometry(0, 0, twoLinesWidth, oneLine);
            EXPECT_EQ(cutCaptions(&window).filter(QStringLiteral("lblWrapped «")).size(), 1);
        }
    }
}

TEST(WholeCaptionsCheck, ContrastAsWcagMeasuresIt)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xE8, 0xEA, 0xF6), QColor(0xEF, 0xEF, 0xEF)), 1.04, 0.01);
}

// The colours measure itself, over a ground that fades from top to bottom as the skins' do: a
// faint label, frame title, selected row and cell in a pale colour of its own are named, a row in
// the colours it is faint in only; a hair-thin "1" in a colour just readable is not, nor a faint label scrolled half away.
TEST(WholeCaptionsCheck, AFaintTextIsNamed)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setStyleSheet(QStringLiteral(
        "QWidget#window { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F4F7FB, stop:1 #E6EDF6); }"
        "QLabel { color: #8FA3B8; font-size: 8pt; } QLabel#lblOne { color: #2D6BAF; }"
        "QGroupBox { border: 1px solid #9DB3CF; margin-top: 1.2em; }"
        "QGroupBox::title { subcontrol-origin: margin; color: #8FA3B8; }"));
    auto* faint = new QLabel(QStringLiteral("شماره عضويت"), &window);
    faint->setObjectName(QStringLiteral("lblFaint"));
    faint->setGeometry(10, 10, 200, 30);
    auto* one = new QLabel(QStringLiteral("1"), &window);
    one->setObjectName(QStringLiteral("lblOne"));
    one->setGeometry(10, 50, 40, 30);
    auto* frame = new QGroupBox(QStringLiteral("اطلاعات اختصاصي"), &window);
    frame->setGeometry(10, 90, 300, 80);
    auto* scrolled = new QScrollArea(&window);
    scrolled->setGeometry(320, 10, 150, 40);
    auto* inside = new QWidget;
    inside->resize(130, 200);
    (new QLabel(QStringLiteral("شماره عضويت"), inside))->setGeometry(0, 20, 120, 40);
    scrolled->setWidget(inside);
    auto* grid = new QTableWidget(2, 1, &window);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1394/06/01")));
    auto* pale = new QTableWidgetItem(QStringLiteral("2500000"));
    pale->setForeground(QColor(0x8F, 0xA3, 0xB8));
    grid->setItem(1, 0, pale);
    grid->setGeometry(10, 180, 300, 100);
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, QColor(0x1E, 0x2A, 0x38));
    colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x2F, 0x6F, 0xB5));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0x6F, 0x9B, 0xD0));
    grid->setPalette(colours);
    window.resize(500, 300);
    window.show();
    QApplication::processEvents();

    const QStringList faults = faintTexts(&window, LeastContrast);
    const QString all = faults.join(QLatin1Char('\n'));
    EXPECT_EQ(faults.size(), 6) << all.toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("lblFaint «شماره عضويت» stands out 2.")).size(), 1) << all.toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("«اطلاعات اختصاصي» stands out 2.")).size(), 1) << all.toStdString();
    EXPECT_EQ(faults.filter(QStringLiteral("«1394/06/01» stands out 1.")).filter(QStringLiteral("inactive")).size(), 1)
        << all.toStdString();
    // A cell in a colour of its own is measured in it, chosen or not.
    EXPECT_EQ(faults.filter(QStringLiteral("«2500000» stands out 2.")).filter(QStringLiteral("on a row (row 2")).size(), 2)
        << all.toStdString();
}

// The popups' measure itself: the items of a box's menu and of a choice's list in a pale grey on
// white are named, enabled or not, at rest and chosen; in the text colour they are not.
TEST(WholeCaptionsCheck, AFaintPopupItemIsNamed)
{
    const struct {
        const char* text;
        int faults;
    } cases[] = {{"#C8CCD8", 1}, {"#1A1A1A", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget window;
        window.setStyleSheet(QStringLiteral("QMenu, QComboBox QAbstractItemView { color: %1; background: #FFFFFF;"
                                            " selection-color: %1; selection-background-color: #F4F6F8; }"
                                            "QMenu::item:selected { color: %1; background: #F4F6F8; }")
                                 .arg(QLatin1String(c.text)));
        auto* box = new QLineEdit(QStringLiteral("احمد"), &window);
        box->setObjectName(QStringLiteral("TxT_0"));
        box->setGeometry(10, 10, 200, 30);
        auto* choice = new QComboBox(&window);
        choice->setObjectName(QStringLiteral("Combox_0"));
        choice->addItems({QStringLiteral("نام"), QStringLiteral("كد")});
        choice->setGeometry(10, 50, 200, 30);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        QSet<QString> looks;
        const QStringList faults = faintPopupItems(&window, LeastContrast, looks);
        const std::string all = faults.join(QLatin1Char('\n')).toStdString();
        const QStringList menu = faults.filter(QStringLiteral("TxT_0 «")).filter(QStringLiteral("in the menu of its right click"));
        EXPECT_EQ(menu.filter(QStringLiteral("«Select All")).filter(QStringLiteral(", chosen")).size(), c.faults) << all;
        EXPECT_EQ(menu.filter(QStringLiteral("«&Paste")).filter(QStringLiteral(", disabled")).size(), c.faults) << all;
        EXPECT_EQ(faults.filter(QStringLiteral("Combox_0 «كد» stands out")).filter(QStringLiteral("in the list it drops")).size(), c.faults)
            << all;
        if (c.faults == 0)
            EXPECT_TRUE(faults.isEmpty()) << all;
        // Popups are measured once for each look they can take.
        EXPECT_TRUE(faintPopupItems(&window, LeastContrast, looks).isEmpty());
    }
}

// The grouping caption as drawn: light lavender on light grey is hardly there, dark text on the
// same grey stands out.
TEST(WholeCaptionsCheck, TheGroupingCaptionAsDrawn)
{
    const struct {
        const char* text;
        double least;
        double most;
    } cases[] = {{"#E8EAF6", 1.0, 1.1}, {"#1E2A38", 10.0, 21.0}};
    for (const auto& c : cases) {
        QWidget window;
        window.setStyleSheet(QStringLiteral("QWidget { color: %1; } zGridGroup { background: #EFEFEF; }").arg(QLatin1String(c.text)));
        auto* panel = new zGridGroup(&window);
        panel->setGeometry(0, 0, 400, 200);
        window.resize(400, 200);
        window.show();
        QApplication::processEvents();
        const std::optional<double> contrast = groupingCaptionContrast(panel);
        ASSERT_TRUE(contrast.has_value()) << c.text;
        EXPECT_GE(*contrast, c.least) << c.text;
        EXPECT_LE(*contrast, c.most) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, WholeCaptions, ::testing::Values(Engine::SQLite), engineName);

// Every line of the acknowledgement whole with the organisation's name and every text as long as
// its column, in each skin that lays it out otherwise.
TEST_P(AcknowledgementCaptions, WholeAtItsLongestOnEverySkin)
{
    ASSERT_TRUE(keepLongestReceiptTexts());
    QSet<QString> layouts;
    QStringList faults;
    for (int skin = 0; skin < HelperObject::SkinCount; ++skin) {
        const QString layout = laidOutSheet(skin);
        if (layouts.contains(layout))
            continue;
        layouts.insert(layout);
        g_Skin_Form = quint8(skin);
        const QSet<QWidget*> before = shownWindows();
        showLongestSheetsHandedOver(nullptr);
        const QSet<QWidget*> opened = shownWindows() - before;
        ASSERT_EQ(opened.size(), 1);
        const std::unique_ptr<QWidget> window(*opened.begin());
        QApplication::processEvents();
        for (const QString& fault : cutCaptions(window.get()))
            faults << QStringLiteral("skin %1: %2").arg(skin).arg(fault);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AcknowledgementCaptions, ::testing::Values(Engine::SQLite), engineName);
