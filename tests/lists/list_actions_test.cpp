// What the record-list window does with the chosen record: printing, a text message, the
// follow-up buttons, and every action while the user has grouped the grid's rows. They run on a
// list of the tests' own over the general benefactors (a definition is data), whose hooks write
// down what they were handed.
#include "controls/group_grid_view.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "forms_common/code_picker.h"
#include "forms_common/grid_export.h"
#include "forms_common/grid_query.h"
#include "forms_common/report_support.h"
#include "list_fixture.h"
#include "lists/archive_dialog.h"
#include "lists/list_follow_up.h"
#include "lists/list_services.h"
#include "report_engine/grid_print.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int TestList = 97;
constexpr int MobileColumn = 1;
const QString FollowUpForm = QStringLiteral("frm_BB_Zebh");

// The key the follow-ups hand on, and what the list's hooks and windows were handed, in order.
qint32 g_Test_Key = 0;
QStringList acted;
bool printGoesOn = true;

QString number(qint64 value)
{
    return QString::number(value);
}

ListDefinition testList()
{
    ListDefinition list;
    list.number = TestList;
    list.caption = QStringLiteral("فهرست آزمايشي");
    list.archiveBox = true;
    list.columns = {
        {"K.Code_K", {}, 0, Key},
        {"K.Mobile", "همراه", 0.15, NumberFont},
        {"K.Matn", "توضيحات", 0.25},
        {"K.Name_K || ' ' || K.Fame_K", "نام خير", 0.3},
        {"K.Code_K", "كد خير", 0.1, NumberFont},
        {"0", "رديف", 0.05, RowNumber | NumberFont},
    };
    list.from = "K_Velmar K";
    list.status = "K.BGN";
    list.orderBy = "K.Code_K";
    list.search = {{"K.Code_K", "كد خير", true}, {"K.Name_K || ' ' || K.Fame_K", "نام خير"}};
    list.table = "K_Velmar";
    list.key = "Code_K";
    list.editor = {.open = [](frm_Z_SH&, qint32 key) { acted << "edit " + number(key); }};
    list.remove = ListDelete{.confirm = [](frm_Z_SH&, const QString& key) {
        acted << "delete " + key;
        return false;
    }};
    list.archive = ListArchive{.name = "Name_K"};
    list.print = ListPrint{.title = QStringLiteral("برگه خير"),
                           .layouts = {QStringLiteral("TestSheet"), QStringLiteral("TestCard")},
                           .kinds = {QStringLiteral("برگه"), QStringLiteral("كارت")},
                           .source = QStringLiteral("K_Velmar"),
                           .keyColumn = QStringLiteral("Code_K"),
                           .textColumn = 2,
                           .prepare = [](frm_Z_SH&, qint64 key) {
                               acted << "print " + number(key);
                               return printGoesOn;
                           }};
    list.sms = ListSms{.lookupTable = QStringLiteral("K_Velmar"), .lookupKey = QStringLiteral("Code_K"), .audience = 10};
    list.followUps = {
        MDL_Follow_Up_Form(ListButton::Diabet, QStringLiteral("ذبح"), &g_Test_Key, FollowUpForm, false, true),
        MDL_Follow_Up_List(ListButton::Peyvast, QStringLiteral("خيرين"), &g_Test_Key, 40),
        ListFollowUp{ListButton::Tahghigh, QStringLiteral("شمارش"),
                     [](frm_Z_SH& window) { acted << "count " + number(window.gridRowCount() - 1); }, {}, false},
    };
    return list;
}

void writeLayout(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class ListActions : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        if (HasFatalFailure())
            return;
        acted.clear();
        g_Test_Key = 0;
        printGoesOn = true;
        MDL_Define_List(testList());
        listServices().showInstantSms = [](QWidget*, const QString& mobile, double code, qint32 audience, bool amount) {
            acted << QStringLiteral("sms %1 %2 %3 %4").arg(mobile, number(qint64(code)), number(audience), number(amount));
        };
        MDL_Register_Form(FollowUpForm, [](QWidget* owner) {
            acted << "form " + number(g_Test_Key);
            auto* form = new QDialog(owner);
            form->setObjectName(FollowUpForm);
            return form;
        });
        prompter.reject({"frm_BB_Zebh"});
        prompter.windows[QStringLiteral("frm_Z_SH")] = [](QDialog* dialog) {
            acted << "list " + number(static_cast<frm_Z_SH*>(dialog)->NoeForm) + " " + number(g_Test_Key);
            return ScriptedPrompter::rejected(dialog);
        };
        prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
            acted << "archive " + number(static_cast<Frm_Z_BGN*>(dialog)->ID_F);
            return ScriptedPrompter::rejected(dialog);
        };
        addBenefactor(1, QStringLiteral("مريم"), QStringLiteral("09120000002"), 1, QStringLiteral("it's @home"));
        addBenefactor(2, QStringLiteral("زهرا"), QStringLiteral("09120000001"));
        addBenefactor(3, QStringLiteral("علي"), QStringLiteral("09120000001"));
    }

    // The window grouped by the mobile number: a group row, benefactors 2 and 3, a group row,
    // benefactor 1.
    static std::unique_ptr<frm_Z_SH> groupedList(bool pick = false)
    {
        auto window = openList(TestList, pick);
        EXPECT_FALSE(window->zGridGroup1->GroupCol(MobileColumn));
        EXPECT_EQ(column(*window, 4), (QStringList{"", "2", "3", "", "1"}));
        return window;
    }

    void previewPrints()
    {
        writeLayout(home->file(QStringLiteral("Report/TestSheet.html")),
                    "{% rows %}<p>sheet {{ Code_K }} {{ Name_K }}</p>{% endrows %}<p>note {{ @Matn }}</p>"
                    "<p>signed {{ @Emza1 }} {{ @Emza2 }}</p>");
        writeLayout(home->file(QStringLiteral("Report/TestCard.html")),
                    "{% rows %}<p>card {{ Code_K }}</p>{% endrows %}<p>note {{ @Matn }}</p>");
        prompter.windows[QStringLiteral("frmRPT")] = [](QDialog* dialog) {
            const ReportDocument& document = qobject_cast<ReportPreview*>(dialog)->document();
            acted << document.title() + ": " + document.pageHtml(0).join(QString()).replace(QRegularExpression("<[^>]*>"), " ").simplified();
            return ScriptedPrompter::rejected(dialog);
        };
    }
};
VELMARIS_ON_EVERY_ENGINE(ListActions);

struct Action {
    const char* name;
    std::function<void(frm_Z_SH&)> press;
};

const std::vector<Action>& actions()
{
    static const std::vector<Action> table = {
        {"edit", [](frm_Z_SH& w) { w.cmdEdit_Click(); }},
        {"delete", [](frm_Z_SH& w) { w.cmdDelete_Click(); }},
        {"archive", [](frm_Z_SH& w) { w.cmdBGN_Click(); }},
        {"print", [](frm_Z_SH& w) { w.cmdPrint_Click(); }},
        {"sms", [](frm_Z_SH& w) { w.cmdSMS_Click(); }},
        {"follow-up form", [](frm_Z_SH& w) { w.cmdDiabet_Click(); }},
        {"follow-up list", [](frm_Z_SH& w) { w.cmdPeyvast_Click(); }},
        {"pick", [](frm_Z_SH& w) {
             Sel_ID = 0;
             w.cmdSelect_Click();
             if (Sel_ID != 0)
                 acted << "pick " + number(Sel_ID);
         }},
    };
    return table;
}

}

// The grid's print and its export of a grouped grid: every row of the list, each group's caption
// and count on a line of its own before its rows, a folded group's rows included.
TEST_P(ListActions, GroupedGridPrintsAndExportsEveryRowUnfolded)
{
    auto window = groupedList();
    auto* view = qobject_cast<GroupGridView*>(window->MSH);
    ASSERT_TRUE(view && view->groupRows());
    const QString first = view->groupLabel(0);
    const QString second = view->groupLabel(3);
    EXPECT_TRUE(first.endsWith(QStringLiteral(" (2)"))) << first.toStdString();
    view->groupRows()->setFolded(0, true);
    ASSERT_EQ(column(*window, 4), (QStringList{"", "", "1"}));

    const QString path = home->file(QStringLiteral("grouped.xlsx"));
    QString error;
    ASSERT_TRUE(MDL_Grid_Write_Xlsx(window->MSH, path, &error)) << error.toStdString();
    const QMap<QString, QString> cells = report_test::sheetCells(path);
    const QStringList expected = {first, "2", "3", second, "1"};
    for (int line = 0; line < expected.size(); ++line)
        EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(line + 2)), expected[line]) << line;
    EXPECT_EQ(cells.value(QStringLiteral("D3")), QStringLiteral("زهرا رضايي"));
    EXPECT_FALSE(cells.contains(QStringLiteral("A7")));

    auto document = MDL_Grid_Report(window->MSH, QStringLiteral("فهرست"), true, 1);
    ASSERT_TRUE(document && document->paginate());
    const QString page = document->pageHtml(0).join(QString()).replace(QRegularExpression("<[^>]*>"), " ").simplified();
    qsizetype at = 0;
    for (const QString& shown : {first, QStringLiteral("زهرا"), QStringLiteral("علي"), second, QStringLiteral("مريم")}) {
        const qsizetype found = page.indexOf(shown, at);
        EXPECT_GE(found, at) << shown.toStdString() << "\n" << page.toStdString();
        at = std::max(at, found);
    }
}

// While the rows are grouped, every action on the chosen record takes the record of the row
// shown, and on a group row none acts at all.
TEST_P(ListActions, GroupedRowsActOnTheirOwnRecord)
{
    printGoesOn = false;
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = groupedList(true);
    struct Case {
        int row;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {5, {"edit 1", "delete 1", "archive 1", "print 1", "sms 09120000002 1 10 0", "form 1", "list 40 1", "pick 1"}},
        {2, {"edit 2", "delete 2", "archive 2", "print 2", "sms 09120000001 2 10 0", "form 2", "list 40 2", "pick 2"}},
        {1, {}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        window->setGridCurrentRow(c.row);
        acted.clear();
        prompter.messages.clear();
        for (const Action& action : actions()) {
            SCOPED_TRACE(action.name);
            action.press(*window);
        }
        EXPECT_EQ(acted, c.expected);
        EXPECT_EQ(g_Test_Key, 0);
        if (c.expected.isEmpty())
            EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" / ").toStdString();
    }
}

// Enter on a group row neither picks nor edits; on a record's row it picks.
TEST_P(ListActions, EnterOnAGroupRowDoesNothing)
{
    auto window = groupedList(true);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->MSH->setFocus();
    Sel_ID = 0;
    window->setGridCurrentRow(4);
    QTest::keyClick(window->MSH, Qt::Key_Return);
    EXPECT_EQ(Sel_ID, 0);
    EXPECT_TRUE(window->isVisible());
    window->setGridCurrentRow(5);
    QTest::keyClick(window->MSH, Qt::Key_Return);
    EXPECT_EQ(Sel_ID, 1);
}

// A refill keeps the chosen record current while the rows are grouped, whether the grouping is
// worked out at once or, on a list longer than a page, in the background after the refill; the
// row count and totals stay the database's, group rows apart.
TEST_P(ListActions, GroupedListKeepsTheRecordThroughARefill)
{
    auto window = groupedList();
    window->setGridCurrentRow(3);
    addBenefactor(4, QStringLiteral("رضا"), QStringLiteral("09120000001"));
    window->SMA(false);
    EXPECT_EQ(column(*window, 4), (QStringList{"", "2", "3", "4", "", "1"}));
    EXPECT_EQ(window->gridCurrentRow(), 3);
    EXPECT_EQ(window->Code_Sel, 3);
    const auto* rows = dynamic_cast<const QueryGridModel*>(MDL_Grid_Rows(window->MSH));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->totalRows(), 4);
    EXPECT_EQ(rows->total(4).toInt(), 10);

    for (int code = 10; code < 10 + QueryGridModel::PageRows; ++code)
        addBenefactor(code, QStringLiteral("خير"), QStringLiteral("09130000000"));
    window = openList(TestList);
    window->Combox[1]->setCurrentIndex(2);
    window->rowLimitChosen(2);  // 500
    QSignalSpy grouped(window->zGridGroup1->itgGroup, &GroupGridView::grouped);
    ASSERT_FALSE(window->zGridGroup1->GroupCol(MobileColumn));
    ASSERT_TRUE(grouped.wait(10000));
    EXPECT_EQ(column(*window, 4).mid(0, 9), (QStringList{"", "2", "3", "4", "", "1", "", "10", "11"}));
    window->setGridCurrentRow(8);
    ASSERT_EQ(window->Code_Sel, 10);
    window->SMA(false);
    EXPECT_EQ(window->Code_Sel, 10);
    ASSERT_TRUE(grouped.wait(10000));
    EXPECT_EQ(window->gridCurrentRow(), 8);
    EXPECT_EQ(window->Code_Sel, 10);
    EXPECT_EQ(window->currentValue(4).toInt(), 10);
}

// Print: the layout of the chosen print kind over the chosen record, the text of the list's text
// column handed on as @Matn, quotes and "@" in it included; signatures, when set, take the place
// of that text; a preparation that fails stops the print; the launch with the printer dialog
// prints once the dialog is confirmed.
TEST_P(ListActions, PrintTheChosenRecord)
{
    previewPrints();
    prompter.windows[QStringLiteral("frmPrint")] = [](QDialog* dialog) {
        acted << QStringLiteral("printer dialog");
        QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
        return int(QDialog::Accepted);
    };
    prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
        acted << "error " + g_Error_Text;
        return ScriptedPrompter::rejected(dialog);
    };
    struct Case {
        int row;
        int kind;
        PrintLaunch launch;
        QString signature;
        bool goesOn;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {1, 0, PrintLaunch::Signed, {}, true, {"print 1", "برگه خير: sheet 1 مريم note it's @home signed"}},
        {2, 1, PrintLaunch::Signed, {}, true, {"print 2", "برگه خير: card 2 note"}},
        {1, 0, PrintLaunch::Signed, QStringLiteral("مدير"), true, {"print 1", "برگه خير: sheet 1 مريم note signed مدير"}},
        {3, 0, PrintLaunch::WithDialog, {}, true, {"print 3", "printer dialog", "برگه خير: sheet 3 علي note signed"}},
        {1, 1, PrintLaunch::Signed, {}, false, {"print 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ListDefinition list = testList();
        list.print->launch = c.launch;
        MDL_Define_List(list);
        auto window = openList(TestList);
        ASSERT_FALSE(window->cmdPrint->isHidden());
        ASSERT_EQ(window->Combox[2]->count(), 2);
        window->Combox[2]->setCurrentIndex(c.kind);
        window->setGridCurrentRow(c.row);
        g_Sign_1 = c.signature;
        printGoesOn = c.goesOn;
        acted.clear();
        window->cmdPrint_Click();
        EXPECT_EQ(acted, c.expected);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// Nothing prints without the report right (its message says so), without a row, or from a list
// that does not print.
TEST_P(ListActions, PrintNeedsTheRightAndARow)
{
    previewPrints();
    auto window = openList(TestList);
    g_EN_Report = false;
    prompter.answers = {MsgAnswer::Yes};
    window->cmdPrint_Click();
    EXPECT_EQ(prompter.messages.size(), 1u);
    g_EN_Report = true;
    exec(QStringLiteral("UPDATE K_Velmar SET BGN = 2"));
    window->SMA(false);
    window->cmdPrint_Click();
    auto benefactors = openList(40);
    EXPECT_TRUE(benefactors->cmdPrint->isHidden());
    benefactors->cmdPrint_Click();
    EXPECT_TRUE(acted.isEmpty());
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// A text message goes to the SMS window with the number found for the row, the code, the audience
// and the amount flag; a number without the form of a mobile number is refused with the message.
TEST_P(ListActions, TextMessageToTheChosenParty)
{
    const QString badNumber = QStringLiteral("شماره همراه نا معتبر است");
    struct Case {
        const char* name;
        ListSms sms;
        QStringList mobiles;  // benefactor 1's, then the result for each
        QStringList expected;
    };
    const ListSms byColumn{.codeColumn = 4, .numberColumn = 1, .audience = 11, .amount = true};
    const ListSms byLookup{.lookupTable = QStringLiteral("K_Velmar"), .lookupKey = QStringLiteral("Code_K"), .audience = 10};
    const ListSms byRoutine{.number = [](frm_Z_SH& list, qint64 code) {
                                return MDL_Find_Data(list.connection(), QStringLiteral("SELECT Tel FROM K_Velmar WHERE Code_K = ?"),
                                                     {code + 1})
                                    .toString();
                            },
                            .audience = 17};
    const std::vector<Case> cases = {
        {"column", byColumn, {"09121234567", "9121234567", "+9891234567", " 0912123456", "0912123456x"},
         {"sms 09121234567 1 11 1", badNumber, badNumber, badNumber, "sms 0912123456x 1 11 1"}},
        {"look-up", byLookup, {"09351112233", ""}, {"sms 09351112233 1 10 0", badNumber}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDefinition list = testList();
        list.sms = c.sms;
        MDL_Define_List(list);
        for (int i = 0; i < c.mobiles.size(); ++i) {
            exec(QStringLiteral("UPDATE K_Velmar SET Mobile = ? WHERE Code_K = 1"), {c.mobiles.at(i)});
            auto window = openList(TestList);
            acted.clear();
            prompter.messages.clear();
            prompter.answers = {MsgAnswer::Yes};
            window->cmdSMS_Click();
            const QStringList said = acted + prompter.texts();
            EXPECT_EQ(said, QStringList{c.expected.at(i)}) << c.mobiles.at(i).toStdString();
        }
    }
    ListDefinition list = testList();
    list.sms = byRoutine;
    MDL_Define_List(list);
    exec(QStringLiteral("UPDATE K_Velmar SET Tel = '09131234567' WHERE Code_K = 3"));
    auto window = openList(TestList);
    window->setGridCurrentRow(2);
    acted.clear();
    window->cmdSMS_Click();
    EXPECT_EQ(acted, QStringList{"sms 09131234567 2 17 0"});
    // Without the SMS window the button cannot be pressed.
    listServices().showInstantSms = nullptr;
    window = openList(TestList);
    EXPECT_FALSE(window->cmdSMS->isEnabled());
    window->cmdSMS_Click();
    EXPECT_EQ(acted.size(), 1);
}

// The follow-up buttons: a form over the chosen record with its key set while it is shown, a
// second list the same way, a routine that needs no row; each with its caption, disabled while
// what it opens is not registered, refused without the right with the key put back.
TEST_P(ListActions, FollowUpButtons)
{
    auto window = openList(TestList);
    EXPECT_EQ(window->cmdDiabet->text(), QStringLiteral("ذبح"));
    EXPECT_EQ(window->cmdPeyvast->text(), QStringLiteral("خيرين"));
    EXPECT_EQ(window->cmdTahghigh->text(), QStringLiteral("شمارش"));
    for (QPushButton* button : {window->cmdDiabet, window->cmdPeyvast, window->cmdTahghigh}) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_TRUE(button->isEnabled());
    }
    window->setGridCurrentRow(2);
    window->cmdDiabet_Click();
    window->cmdPeyvast_Click();
    window->cmdTahghigh_Click();
    EXPECT_EQ(acted, (QStringList{"form 2", "list 40 2", "count 3"}));
    EXPECT_EQ(g_Test_Key, 0);

    // The form refills the list only when it reports a save.
    prompter.windows[FollowUpForm] = [](QDialog* dialog) {
        exec(QStringLiteral("UPDATE K_Velmar SET Name_K = 'سارا' WHERE Code_K = ?"), {g_Test_Key});
        return ScriptedPrompter::rejected(dialog);
    };
    g_Is_Save = false;
    window->cmdDiabet_Click();
    EXPECT_EQ(window->cellText(2, 3), QStringLiteral("زهرا رضايي"));
    g_Is_Save = true;
    window->cmdDiabet_Click();
    EXPECT_EQ(window->cellText(2, 3), QStringLiteral("سارا رضايي"));

    // Without the right to the form: its refusal, nothing opens, the key is put back.
    acted.clear();
    logIn(userId, {QStringLiteral("040")});
    prompter.answers = {MsgAnswer::Yes};
    window->cmdDiabet_Click();
    EXPECT_TRUE(acted.isEmpty());
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(g_Test_Key, 0);

    // An empty list: only the routine that needs no row runs.
    exec(QStringLiteral("UPDATE K_Velmar SET BGN = 2"));
    window->SMA(false);
    window->cmdDiabet_Click();
    window->cmdPeyvast_Click();
    window->cmdTahghigh_Click();
    EXPECT_EQ(acted, QStringList{"count 0"});

    // Until what they open is registered, the buttons are disabled and do nothing.
    MDL_Unregister_All_Windows();
    window = openList(TestList);
    EXPECT_FALSE(window->cmdDiabet->isEnabled());
    EXPECT_FALSE(window->cmdPeyvast->isEnabled());
    EXPECT_TRUE(window->cmdTahghigh->isEnabled());
    exec(QStringLiteral("UPDATE K_Velmar SET BGN = 1"));
    window->SMA(false);
    acted.clear();
    window->cmdDiabet_Click();
    window->cmdPeyvast_Click();
    EXPECT_TRUE(acted.isEmpty());
}
