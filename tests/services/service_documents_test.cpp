// The service documents with lines: services received (frm_K_Khadamat) and service orders
// (frm_KH_Khadamat), their line dialog and their save, header and lines in one unit.
#include "services_database.h"
#include "support/common_messages.h"

#include "core/globals.h"
#include "support/changed_meanwhile.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/other_workstation.h"
#include "support/pause_at.h"
#include "support/skin_marks.h"

#include <QApplication>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

namespace {

const QString TooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
const QString InvoiceCodeTaken = QStringLiteral("كد فاكتور تكراري است آيا كد جديد وارد مي نمائيد؟");
const QString DropQuestion = QStringLiteral("بدون ذخيره خارج مي شويد");
const QString Closed = QStringLiteral("اين فرم توسط مديريت بسته شده است");

class ServicesReceived : public ServicesDatabase {};
class ServiceOrder : public ServicesDatabase {};

// Stored lines as description|price|num in key order, and their keys.
QStringList storedLines(const char* table, const char* key, qint64 code)
{
    return rows(QStringLiteral("SELECT Sharh, Price, num FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ")
                + QLatin1String(key) + QStringLiteral(" = ") + QString::number(code) + QStringLiteral(" ORDER BY ID_KK"));
}
QStringList storedKeys(const char* table, const char* key, qint64 code)
{
    return rows(QStringLiteral("SELECT ID_KK FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") + QLatin1String(key)
                + QStringLiteral(" = ") + QString::number(code) + QStringLiteral(" ORDER BY ID_KK"));
}

// Saved with three lines and reopened, the middle line deleted and one added: three lines stored,
// the first two keep their keys in key order and take the grid's first two rows, the third is
// the added one; after the delete the rows keep their numbers and the appended one is numbered by
// its position. Both windows, one table of cases.
TEST_P(ServicesReceived, LinesRewrittenInKeyOrderOnBothDocuments)
{
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order);
        const char* lines = order ? "KT_Khadamat_Dtl" : "KH_Khadamat_Dtl";
        const char* key = order ? "Code_KTH" : "Code_KH";
        std::unique_ptr<ServiceDocument> window;
        if (order)
            window = open<frm_KH_Khadamat>();
        else
            window = open<frm_K_Khadamat>();
        if (!order) {
            EXPECT_FALSE(window->cmdSave->isEnabled());  // services received wait for New
            window->cmdNew_Click();
        }
        EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("1"));
        fillHeader(*window);
        window->cmdSNew_Click();
        typeLine(*window, 1, QStringLiteral("اول"), 1000, 2);
        typeLine(*window, 2, QStringLiteral("دوم"), 500, 1);
        typeLine(*window, 1, QStringLiteral("سوم"), 250, 4);
        window->lineDialog()->cmdExit_Click();
        EXPECT_EQ(window->TxTJame->Price(), 3500);
        window->CmdSave_Click();
        EXPECT_FALSE(window->cmdSave->isEnabled());
        const QStringList keys = storedKeys(lines, key, 1);
        ASSERT_EQ(keys.size(), 3);

        g_Edit_K_Khadamat = g_Edit_KH_Khadamat = 1;
        window.reset();
        if (order)
            window = open<frm_KH_Khadamat>();
        else
            window = open<frm_K_Khadamat>();
        g_Edit_K_Khadamat = g_Edit_KH_Khadamat = 0;
        EXPECT_EQ(shownLines(*window), (QStringList{QStringLiteral("1|اول|1,000|2|2,000"), QStringLiteral("2|دوم|500|1|500"),
                                                    QStringLiteral("3|سوم|250|4|1,000")}));
        window->lines().selectLine(1);
        prompter.answers.push_back(MsgAnswer::Yes);
        window->cmdSDelete_Click();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف دوم هستيد"));
        window->cmdSNew_Click();
        typeLine(*window, 2, QStringLiteral("چهارم"), 100, 3);
        window->lineDialog()->cmdExit_Click();
        EXPECT_EQ(shownLines(*window), (QStringList{QStringLiteral("1|اول|1,000|2|2,000"), QStringLiteral("3|سوم|250|4|1,000"),
                                                    QStringLiteral("3|چهارم|100|3|300")}));
        window->CmdSave_Click();
        EXPECT_EQ(storedLines(lines, key, 1), (QStringList{QStringLiteral("اول|1000|2"), QStringLiteral("سوم|250|4"),
                                                           QStringLiteral("چهارم|100|3")}));
        const QStringList after = storedKeys(lines, key, 1);
        EXPECT_EQ(after.mid(0, 2), keys.mid(0, 2));
        EXPECT_EQ(window->TxTJame->Price(), 3300);
        window->close();
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(order ? "KT_Khadamat" : "KH_Khadamat"));
    }
}

// Lines written over stored ones and added after them reach their columns unchanged however they
// travel (on PostgreSQL each kind goes in one statement): texts with quotes, backslashes,
// brackets and line breaks, an empty text, the largest amount and zero.
TEST_P(ServicesReceived, RewrittenLinesKeepEveryValue)
{
    auto window = open<frm_KH_Khadamat>();
    fillHeader(*window);
    window->cmdSNew_Click();
    for (int line = 0; line < 3; ++line)
        typeLine(*window, 1, QStringLiteral("خط"), 100, 1);
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    const QStringList keys = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 1);
    ASSERT_EQ(keys.size(), 3);

    const qint64 kind = scalar(QStringLiteral("SELECT MIN(Code_KTHS) FROM KT_Khadamat_Dtl")).toLongLong();
    const LinesTable table{QStringLiteral("KT_Khadamat_Dtl"), QStringLiteral("ID_KK"), QStringLiteral("Code_KTH"),
                           {QStringLiteral("Code_KTHS"), QStringLiteral("Sharh"), QStringLiteral("Price"), QStringLiteral("num")}};
    const QList<QVariantList> lines{
        {kind, QStringLiteral("\"نقل\" \\ و } ] ' \n دوم"), qint64(999999999999999999), 2},
        {kind, QString(""), qint64(0), 1},
        {kind, QStringLiteral("{\"Sharh\": null}"), qint64(7), 3},
        {kind, QStringLiteral("آخر \\\" ,"), qint64(5), 4},
    };
    ASSERT_TRUE(MDL_Rewrite_Lines(Con_H, table, 1, lines, QStringLiteral("test")));
    EXPECT_EQ(storedKeys("KT_Khadamat_Dtl", "Code_KTH", 1).mid(0, 3), keys);
    EXPECT_EQ(rows(QStringLiteral("SELECT Sharh, Price, num FROM KT_Khadamat_Dtl WHERE Code_KTH = 1 ORDER BY ID_KK")),
              (QStringList{QStringLiteral("\"نقل\" \\ و } ] ' \n دوم|999999999999999999|2"),
                           QStringLiteral("{\"Sharh\": null}|7|3"), QStringLiteral("|0|1"), QStringLiteral("آخر \\\" ,|5|4")}));
    window->close();
    exec(QStringLiteral("DELETE FROM KT_Khadamat"));
}

// The rewrite compared with its plain form, statement by statement over the stored keys in order:
// each stored line takes the given line of its place, the given ones beyond are added after, the
// stored ones beyond are deleted. Three twin orders, one rewritten each way and one rewritten
// from the stored keys its caller hands over (as a save that has just read them does), for
// fewer, as many and more lines than stored, none stored and none given: the same lines in the
// same places, the kept lines with their keys.
TEST_P(ServiceOrder, RewriteMatchesThePlainFormLineForLine)
{
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Sharh WHERE Code_KTHS = 1")).toInt() == 0)
        insert("KT_Sharh", {{"Code_KTHS", 1}, {"Name_KTHS", QStringLiteral("خدمت")}});
    insert("KT_Khadamat", {{"Code_KTH", 1}});
    insert("KT_Khadamat", {{"Code_KTH", 2}});
    insert("KT_Khadamat", {{"Code_KTH", 3}});
    const LinesTable table{QStringLiteral("KT_Khadamat_Dtl"), QStringLiteral("ID_KK"), QStringLiteral("Code_KTH"),
                           {QStringLiteral("Code_KTHS"), QStringLiteral("Sharh"), QStringLiteral("Price"), QStringLiteral("num")}};
    // Place in key order, then the line's values.
    const auto placed = [](int order) {
        return rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM KT_Khadamat_Dtl X WHERE X.Code_KTH = D.Code_KTH AND "
                                   "X.ID_KK <= D.ID_KK), Sharh, Price, num FROM KT_Khadamat_Dtl D WHERE Code_KTH = ")
                    + QString::number(order));
    };
    const struct {
        int stored;
        int given;
    } cases[] = {{3, 3}, {3, 5}, {5, 2}, {0, 3}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 stored, %2 given").arg(c.stored).arg(c.given).toStdString());
        exec(QStringLiteral("DELETE FROM KT_Khadamat_Dtl"));
        for (const int order : {1, 2, 3}) {
            for (int line = 0; line < c.stored; ++line)
                exec(QStringLiteral("INSERT INTO KT_Khadamat_Dtl (Code_KTH, Code_KTHS, Sharh, Price, num) VALUES (?, 1, ?, ?, 1)"),
                     {order, QStringLiteral("ثبت شده %1").arg(line), 10 + line});
        }
        QList<QVariantList> given;
        for (int line = 0; line < c.given; ++line)
            given.append({1, QStringLiteral("تازه \"%1\"").arg(line), qint64(100 + line), 2});

        const QStringList keys = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 1);
        const int paired = std::min(c.stored, c.given);
        for (int line = 0; line < c.given; ++line) {
            const QVariantList values = QVariantList{1} + given[line];
            if (line < paired)
                exec(QStringLiteral("UPDATE KT_Khadamat_Dtl SET Code_KTH = ?, Code_KTHS = ?, Sharh = ?, Price = ?, num = ? "
                                    "WHERE ID_KK = ?"),
                     values + QVariantList{keys[line].toLongLong()});
            else
                exec(QStringLiteral("INSERT INTO KT_Khadamat_Dtl (Code_KTH, Code_KTHS, Sharh, Price, num) VALUES (?, ?, ?, ?, ?)"),
                     values);
        }
        for (int line = paired; line < c.stored; ++line)
            exec(QStringLiteral("DELETE FROM KT_Khadamat_Dtl WHERE ID_KK = ?"), {keys[line].toLongLong()});

        const QStringList twinKeys = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 2);
        ASSERT_TRUE(MDL_Rewrite_Lines(Con_H, table, 2, given, QStringLiteral("test")));
        EXPECT_EQ(placed(2), placed(1));
        EXPECT_EQ(placed(2).size(), c.given);
        const QStringList after = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 2);
        for (int line = 0; line < paired; ++line)
            EXPECT_TRUE(after.contains(twinKeys[line])) << line;

        QList<qint64> handedKeys;
        for (const QString& key : storedKeys("KT_Khadamat_Dtl", "Code_KTH", 3))
            handedKeys.append(key.toLongLong());
        ASSERT_TRUE(MDL_Rewrite_Lines(Con_H, table, 3, given, QStringLiteral("test"), &handedKeys));
        EXPECT_EQ(placed(3), placed(1));
        const QStringList handedAfter = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 3);
        for (int line = 0; line < paired; ++line)
            EXPECT_TRUE(handedAfter.contains(QString::number(handedKeys[line]))) << line;
    }
    exec(QStringLiteral("DELETE FROM KT_Khadamat"));
}

// The stored lines are paired with the grid's lines in key order whatever order the engine reads
// them in when asked for none: here they come last key first (stored in reverse on PostgreSQL,
// read backwards by SQLite), and still the first keys take the first lines and the last goes.
TEST_P(ServicesReceived, StoredLinesPairedInKeyOrderWhateverOrderTheyAreRead)
{
    auto window = open<frm_KH_Khadamat>();
    fillHeader(*window);
    window->cmdSNew_Click();
    for (const QString& text : {QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم")})
        typeLine(*window, 1, text, 100, 1);
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    window->close();
    const QStringList keys = storedKeys("KT_Khadamat_Dtl", "Code_KTH", 1);
    ASSERT_EQ(keys.size(), 3);
    if (GetParam() == Engine::PostgreSQL) {
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMPORARY TABLE Stored_Lines AS SELECT * FROM KT_Khadamat_Dtl")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM KT_Khadamat_Dtl")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO KT_Khadamat_Dtl SELECT * FROM Stored_Lines ORDER BY ID_KK DESC")));
    } else {
        ASSERT_TRUE(exec(QStringLiteral("PRAGMA reverse_unordered_selects = 1")));
    }
    QStringList backwards = keys;
    std::reverse(backwards.begin(), backwards.end());
    QStringList unordered;
    QSqlQuery read(Con_H.database());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT ID_KK FROM KT_Khadamat_Dtl WHERE Code_KTH = 1")));
    while (read.next())
        unordered << read.value(0).toString();
    read.finish();
    ASSERT_EQ(unordered, backwards);

    const qint64 kind = scalar(QStringLiteral("SELECT MIN(Code_KTHS) FROM KT_Khadamat_Dtl")).toLongLong();
    const LinesTable table{QStringLiteral("KT_Khadamat_Dtl"), QStringLiteral("ID_KK"), QStringLiteral("Code_KTH"),
                           {QStringLiteral("Code_KTHS"), QStringLiteral("Sharh"), QStringLiteral("Price"), QStringLiteral("num")}};
    ASSERT_TRUE(MDL_Rewrite_Lines(Con_H, table, 1, {{kind, QStringLiteral("يك"), 10, 1}, {kind, QStringLiteral("دو"), 20, 2}},
                                  QStringLiteral("test")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_KK, Sharh, Price FROM KT_Khadamat_Dtl WHERE Code_KTH = 1 ORDER BY ID_KK")),
              (QStringList{keys[0] + QStringLiteral("|يك|10"), keys[1] + QStringLiteral("|دو|20")}));
    if (GetParam() == Engine::SQLite)
        exec(QStringLiteral("PRAGMA reverse_unordered_selects = 0"));
    exec(QStringLiteral("DELETE FROM KT_Khadamat"));
}

// The line dialog's hand-over: Edit line and Save line overwrite the selected line and keep its
// number, a second Save line appends; an Edit line closed without saving leaves the next line an
// appended one; deleting the only line leaves a total of 0 and a Save that does nothing.
TEST_P(ServicesReceived, LineDialogHandOver)
{
    auto window = open<frm_K_Khadamat>();
    window->cmdNew_Click();
    fillHeader(*window);
    window->cmdSNew_Click();
    typeLine(*window, 1, QStringLiteral("اول"), 1000, 1);
    window->lineDialog()->cmdExit_Click();
    window->cmdSEdit_Click();
    EXPECT_EQ(window->lineDialog()->Is_Edit, -1);
    EXPECT_EQ(window->lineDialog()->TxT[0]->text(), QStringLiteral("اول"));
    EXPECT_EQ(window->lineDialog()->Z_Price[1]->Price(), 1000);
    typeLine(*window, 2, QStringLiteral("اصلاح شده"), 2000, 2);
    EXPECT_EQ(window->lineDialog()->Is_Edit, 0);
    typeLine(*window, 1, QStringLiteral("دوم"), 10, 1);
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(shownLines(*window), (QStringList{QStringLiteral("1|اصلاح شده|2,000|2|4,000"), QStringLiteral("2|دوم|10|1|10")}));

    window->lines().selectLine(0);
    window->cmdSEdit_Click();
    QTest::keyClick(window->lineDialog(), Qt::Key_F12);
    EXPECT_TRUE(window->lineDialog()->isHidden());
    EXPECT_EQ(window->lineDialog()->Is_Edit, 0);
    window->cmdSNew_Click();
    typeLine(*window, 1, QStringLiteral("سوم"), 5, 1);
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(shownLines(*window).value(0), QStringLiteral("1|اصلاح شده|2,000|2|4,000"));
    EXPECT_EQ(window->lines().lines().lineCount(), 3);
    EXPECT_EQ(window->TxTJame->Price(), 4015);

    prompter.everyAnswer = MsgAnswer::Yes;
    for (int i = 0; i < 3; ++i)
        window->cmdSDelete_Click();
    EXPECT_EQ(window->TxTJame->Price(), 0);
    const qsizetype asked = prompter.texts().size();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts().size(), asked);  // nothing said
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat")).toInt(), 0);
    EXPECT_TRUE(window->cmdSave->isEnabled());
}

// Cancel asks only for a new record that has lines, does nothing while a line dialog is open,
// and leaves the window at rest: a stored document shown as stored, a new one cleared.
TEST_P(ServicesReceived, CancelAsksOnlyForANewRecordWithLines)
{
    struct Case {
        bool existing;
        bool withLines;
        MsgAnswer answer;
        bool asked;
        bool atRest;
    };
    insert("KH_Khadamat", {{"Code_KH", 7}, {"Date_KH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General}});
    insert("KH_Khadamat_Dtl", {{"Code_KH", 7}, {"Code_KHS", 1}, {"Sharh", QStringLiteral("قديمي")}, {"Price", 10}, {"num", 1}});
    const std::vector<Case> cases = {
        {false, false, MsgAnswer::Yes, false, true},
        {false, true, MsgAnswer::No, true, false},
        {false, true, MsgAnswer::Yes, true, true},
        {true, true, MsgAnswer::No, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.existing << c.withLines << int(c.answer));
        g_Edit_K_Khadamat = c.existing ? 7 : 0;
        auto window = open<frm_K_Khadamat>();
        g_Edit_K_Khadamat = 0;
        if (!c.existing)
            window->cmdNew_Click();
        if (!c.existing && c.withLines) {
            window->cmdSNew_Click();
            typeLine(*window, 1, QStringLiteral("خط"), 10, 1);
            window->cmdCancel_Click();  // the line dialog is open: nothing happens
            EXPECT_TRUE(window->cmdCancel->isEnabled());
            window->lineDialog()->cmdExit_Click();
        }
        const qsizetype before = prompter.texts().size();
        prompter.answers.push_back(c.answer);
        window->cmdCancel_Click();
        EXPECT_EQ(prompter.texts().size() > before, c.asked);
        if (c.asked)
            EXPECT_EQ(prompter.lastText(), DropQuestion);
        else
            prompter.answers.clear();
        EXPECT_EQ(!window->cmdCancel->isEnabled(), c.atRest);
        if (c.atRest) {
            // A stored document shows its stored line again; a new one is cleared.
            EXPECT_EQ(window->lines().lines().lineCount(), c.existing ? 1 : 0);
            EXPECT_EQ(window->currentCode(), 0);
            EXPECT_TRUE(window->cmdNew->isEnabled());
        }
    }
}

// The saving user's level is stamped and logged; a record of a higher level opens with the
// level message and no Save.
TEST_P(ServicesReceived, LevelStampedAndHigherLevelLocksSave)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    g_User_Noe_BG = 2;
    auto window = open<frm_K_Khadamat>();
    window->cmdNew_Click();
    fillHeader(*window);
    window->cmdSNew_Click();
    typeLine(*window, 1, QStringLiteral("خط"), 10, 1);
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_BG, BGN, ID_U, ID_SH, Code_K, Code_KM FROM KH_Khadamat")),
              QStringList{QStringLiteral("2|1|12|100|25|-")});
    EXPECT_EQ(loggedSaves(), QStringList{QStringLiteral("4|0")});
    window.reset();

    g_User_Noe_BG = 1;
    g_Edit_K_Khadamat = 1;
    window = open<frm_K_Khadamat>();
    g_Edit_K_Khadamat = 0;
    EXPECT_EQ(prompter.texts().value(0), Closed);
    EXPECT_TRUE(window->cmdSave->isHidden());
    window->CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat_Dtl")).toInt(), 1);
    window->cmdCancel_Click();
    window->cmdNew_Click();
    EXPECT_FALSE(window->cmdSave->isHidden());
}

// What the line dialog and the save refuse, each before anything is written: a line without a
// kind, a count past the column, a record accounting holds, a record deleted meanwhile. A header
// without lines opens with its header and keeps it.
TEST_P(ServicesReceived, RefusalsAndTheHeaderWithoutLines)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = open<frm_K_Khadamat>();
    window->cmdNew_Click();
    window->cmdSNew_Click();
    struct Line {
        qint32 kind;
        QString text;
        qint64 count;
        QString said;
    };
    for (const Line& line : {Line{0, QStringLiteral("بي نوع"), 1, IncompleteText}, Line{1, QString(), 1, IncompleteText},
                             Line{1, QStringLiteral("زياد"), 40000, TooLarge},
                             Line{1, QStringLiteral("صفر"), 0, QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است")}}) {
        SCOPED_TRACE(line.text.toStdString());
        window->lineDialog()->Z_Select[0]->Clear();
        typeLine(*window, line.kind, line.text, 10, line.count);
        EXPECT_EQ(prompter.lastText(), line.said);
        EXPECT_EQ(window->lines().lines().lineCount(), 0);
    }
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(window->TxT[1]->maxLength(), 50);

    insert("KH_Khadamat", {{"Code_KH", 5}, {"Date_KH", QStringLiteral("1394/05/05")}, {"ID_K_SetN", 1}, {"Code_K", General},
                           {"Babat", QStringLiteral("بي خط")}, {"BGN", 1}});
    window.reset();
    g_Edit_K_Khadamat = 5;
    window = open<frm_K_Khadamat>();
    EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("بي خط"));
    EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/05/05"));

    // Held by accounting: the save is refused and nothing changes.
    window->cmdSNew_Click();
    typeLine(*window, 1, QStringLiteral("خط"), 10, 1);
    window->lineDialog()->cmdExit_Click();
    exec(QStringLiteral("UPDATE KH_Khadamat SET BGN = 3"));
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat_Dtl")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM KH_Khadamat")).toInt(), 3);

    // Deleted by another workstation: the save makes nothing anew; opening it shows it cleared.
    exec(QStringLiteral("DELETE FROM KH_Khadamat"));
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KH_Khadamat")).toInt(), 0);
    window.reset();
    window = open<frm_K_Khadamat>();
    g_Edit_K_Khadamat = 0;
    EXPECT_EQ(window->TxT[0]->text(), QString());
    EXPECT_EQ(window->currentCode(), 0);
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

// A document kept as its header alone, whose lines could not be read once its header was (their
// table away a moment): with no stored line to tell another workstation's change, the save names
// nothing it read and is refused rather than written blind. Another workstation gave the header
// a new description in between; it stays, no line is written, and the window shows it. Both
// windows.
TEST_P(ServicesReceived, HeaderAloneWhoseLinesWereNotReadIsNotSavedOver)
{
    OtherWorkstation other;
    prompter.reject({"frmError"});
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "service order" : "services received");
        const char* table = order ? "KT_Khadamat" : "KH_Khadamat";
        const QString header = QLatin1String(table);
        const QString lines = header + QStringLiteral("_Dtl");
        insert(table, {{order ? "Code_KTH" : "Code_KH", 5}, {order ? "Date_KTH" : "Date_KH", QStringLiteral("1394/05/05")},
                       {"ID_K_SetN", 1}, {"Code_K", General}, {"Babat", QStringLiteral("بي خط")}, {"BGN", 1}});
        prompter.windowsShown.clear();
        g_Edit_K_Khadamat = g_Edit_KH_Khadamat = 5;
        std::unique_ptr<ServiceDocument> window;
        {
            const PauseAt headerShown(PausePoint::DocumentHeaderShown, [&] {
                other.exec(QStringLiteral("UPDATE ") + header + QStringLiteral(" SET Babat = 'ديگري'"));
                other.exec(QStringLiteral("ALTER TABLE ") + lines + QStringLiteral(" RENAME TO Away_Lines"));
            });
            if (order)
                window = open<frm_KH_Khadamat>();
            else
                window = open<frm_K_Khadamat>();
        }
        g_Edit_K_Khadamat = g_Edit_KH_Khadamat = 0;
        other.exec(QStringLiteral("ALTER TABLE Away_Lines RENAME TO ") + lines);
        ASSERT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError"))) << "the lines were read";
        ASSERT_EQ(window->currentCode(), 5);
        EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("بي خط"));
        ASSERT_TRUE(window->cmdSave->isEnabled());

        const QStringList stored = rows(QStringLiteral("SELECT * FROM ") + header);
        window->cmdSNew_Click();
        typeLine(*window, 1, QStringLiteral("خط"), 10, 1);
        window->lineDialog()->cmdExit_Click();
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + header), stored);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lines).toInt(), 0);
        EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("ديگري"));
        window->close();
        exec(QStringLiteral("DELETE FROM ") + header);
    }
}

// A taken number, whether the new row meets the primary key or a renumbered one the unique key:
// the invoice question, and on Yes the next free number; nothing written.
TEST_P(ServiceOrder, TakenNumberAsksForANewOne)
{
    insert("KT_Khadamat", {{"Code_KTH", 3}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General}});
    insert("KT_Khadamat", {{"Code_KTH", 9}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General}});
    for (const qint32 loaded : {0, 9}) {
        SCOPED_TRACE(loaded);
        g_Edit_KH_Khadamat = loaded;
        auto window = open<frm_KH_Khadamat>();
        g_Edit_KH_Khadamat = 0;
        if (loaded == 0)
            fillHeader(*window);
        window->TxT[0]->setText(QStringLiteral("3"));
        window->cmdSNew_Click();
        typeLine(*window, 1, QStringLiteral("خط"), 10, 1);
        window->lineDialog()->cmdExit_Click();
        prompter.answers.push_back(MsgAnswer::Yes);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.lastShown().text, InvoiceCodeTaken);
        EXPECT_EQ(prompter.lastShown().title, QStringLiteral("كد تكراري"));
        EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("10"));
        EXPECT_TRUE(window->cmdSave->isEnabled());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Khadamat_Dtl")).toInt(), 0);
    }
}

// Renumbering an order carries its lines and its payments to the new number.
TEST_P(ServiceOrder, RenumberingCarriesLinesAndPayments)
{
    insert("KT_Khadamat", {{"Code_KTH", 4}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General}});
    insert("KT_Khadamat_Dtl", {{"Code_KTH", 4}, {"Code_KTHS", 1}, {"Sharh", QStringLiteral("خط")}, {"Price", 10}, {"num", 2}});
    insert("KTH_Pardakht", {{"Code_TPH", 1}, {"Date_TPH", QStringLiteral("1394/05/02")}, {"Price", 20}, {"Code_SN", Cashier},
                            {"Code_KTH", 4}});
    g_Edit_KH_Khadamat = 4;
    auto window = open<frm_KH_Khadamat>();
    g_Edit_KH_Khadamat = 0;
    window->TxT[0]->setText(QStringLiteral("44"));
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KTH FROM KT_Khadamat ORDER BY Code_KTH")), QStringList{QStringLiteral("44")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KTH, Sharh FROM KT_Khadamat_Dtl")), QStringList{QStringLiteral("44|خط")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KTH FROM KTH_Pardakht")), QStringList{QStringLiteral("44")});
}

// Everything an order window shows of its document: the header's boxes (both benefactors, the
// option chosen), the total, the lines and the selected one.
QStringList shownDocument(const ServiceDocument& window)
{
    QStringList shown{window.TxT[0]->text(), window.Z_Date[0]->Text(), window.Z_Select[0]->TxT->text(),
                      window.Z_Select[0]->TxTHesab->text(), window.TxT[1]->text(), window.TxTJame->Text()};
    for (int payer = 0; payer < 2; ++payer)
        shown << QString::number(window.ChBox[payer]->isChecked()) << window.Z_SH[payer]->TxT->text()
              << window.Z_SH[payer]->TxTHesab->text();
    const DocumentLines& lines = window.lines().lines();
    for (int line = 0; line < lines.lineCount(); ++line)
        for (int column = 0; column < lines.columnCount(); ++column)
            shown << lines.cell(line, column);
    shown << QString::number(window.lines().grid()->currentIndex().row());
    return shown;
}

// After a save the order shows what opening it shows: a new order whose other benefactor box was
// typed into before the option changed, and a stored one whose account and service names another
// workstation changed meanwhile and whose middle line was deleted (the lines numbered again).
TEST_P(ServiceOrder, SavedOrderShowsWhatOpeningItShows)
{
    insert("KT_Khadamat", {{"Code_KTH", 4}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General},
                           {"Babat", QStringLiteral("stored")}, {"BGN", 1}});
    for (const int line : {1, 2, 3})
        insert("KT_Khadamat_Dtl", {{"Code_KTH", 4}, {"Code_KTHS", line == 2 ? 2 : 1}, {"Sharh", QStringLiteral("line %1").arg(line)},
                                   {"Price", 100 * line}, {"num", line}});
    for (const qint32 order : {0, 4}) {
        SCOPED_TRACE(order);
        g_Edit_KH_Khadamat = order;
        auto window = open<frm_KH_Khadamat>();
        g_Edit_KH_Khadamat = 0;
        if (order == 0) {
            window->payer().choose(false);
            window->Z_SH[1]->setZ_ID(Participating);
            fillHeader(*window);
            window->cmdSNew_Click();
            typeLine(*window, 1, QStringLiteral("new one"), 1000, 2);
            typeLine(*window, 2, QStringLiteral("new two"), 500, 1);
            window->lineDialog()->cmdExit_Click();
        } else {
            exec(QStringLiteral("UPDATE K_SetN SET Name_K_SetN = 'renamed account' WHERE ID_K_SetN = 1"));
            exec(QStringLiteral("UPDATE KT_Sharh SET Name_KTHS = 'renamed service' WHERE Code_KTHS = 1"));
            window->lines().selectLine(1);
            prompter.answers.push_back(MsgAnswer::Yes);
            window->cmdSDelete_Click();
        }
        window->CmdSave_Click();
        ASSERT_FALSE(window->cmdSave->isEnabled());
        g_Edit_KH_Khadamat = qint32(window->currentCode());
        const auto opened = open<frm_KH_Khadamat>();
        g_Edit_KH_Khadamat = 0;
        EXPECT_EQ(shownDocument(*window), shownDocument(*opened));
    }
}

// Saved, either document rests showing it again with its benefactor's option chosen, as the skin
// draws it: the general benefactor's when Code_K is above 0, otherwise the participating one's.
TEST_P(ServiceOrder, ASavedDocumentShowsItsBenefactorsOptionChosen)
{
    ASSERT_TRUE(shipSkins(home->path()));
    const QVariant none(QMetaType::fromType<qint32>());
    for (const bool order : {false, true}) {
        const char* table = order ? "KT_Khadamat" : "KH_Khadamat";
        const char* key = order ? "Code_KTH" : "Code_KH";
        const char* date = order ? "Date_KTH" : "Date_KH";
        const char* service = order ? "Code_KTHS" : "Code_KHS";
        for (const int chosen : {0, 1}) {
            SCOPED_TRACE(std::string(table) + (chosen == 0 ? " of a general benefactor" : " of a participating benefactor"));
            const qint32 code = 7 + chosen;
            insert(table, {{key, code}, {date, QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                           {"Code_K", chosen == 0 ? QVariant(General) : none},
                           {"Code_KM", chosen == 1 ? QVariant(Participating) : none}, {"Babat", QStringLiteral("ساختمان")}});
            insert(order ? "KT_Khadamat_Dtl" : "KH_Khadamat_Dtl", {{key, code}, {service, 1}, {"Sharh", QStringLiteral("خط")}, {"Price", 10}, {"num", 1}});
            g_Edit_K_Khadamat = g_Edit_KH_Khadamat = code;
            std::unique_ptr<ServiceDocument> window;
            if (order)
                window = open<frm_KH_Khadamat>();
            else
                window = open<frm_K_Khadamat>();
            g_Edit_K_Khadamat = g_Edit_KH_Khadamat = 0;
            ASSERT_FALSE(window->styleSheet().isEmpty());
            window->CmdSave_Click();
            ASSERT_FALSE(window->cmdSave->isEnabled());
            EXPECT_FALSE(window->ChBox[chosen]->isEnabled());
            EXPECT_TRUE(window->ChBox[chosen]->isChecked());
            EXPECT_NE(indicatorMiddle(window->ChBox[chosen]), indicatorMiddle(window->ChBox[1 - chosen]));
        }
    }
}

// The order window driven by its keys: Enter from the number through the date and benefactor to
// the account and on to New line, Ctrl+N opening the line dialog there, the dialog's own Enter
// chain to its Save, Esc leaving the dialog and then cancelling the order.
TEST_P(ServiceOrder, DrivenByKeys)
{
    auto window = open<frm_KH_Khadamat>();
    EXPECT_TRUE(window->cmdSave->isEnabled());
    window->TxT[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    window->Z_SH[0]->setFocus();
    window->Z_SH[0]->setZ_ID(General);
    Q_EMIT window->Z_SH[0]->Selected();
    EXPECT_TRUE(focusWithin(window->Z_Select[0]));
    window->Z_Select[0]->setZ_ID(1);
    Q_EMIT window->Z_Select[0]->Selected();
    EXPECT_EQ(QApplication::focusWidget(), window->lines().newButton());
    pressHotkey(window.get(), Qt::Key_N);
    ServiceLineDialog* dialog = window->lineDialog();
    ASSERT_TRUE(dialog->isVisible());
    QApplication::setActiveWindow(dialog);
    dialog->Z_Select[0]->setZ_ID(2);
    dialog->Z_Select[0]->setFocus();
    Q_EMIT dialog->Z_Select[0]->Selected();
    EXPECT_EQ(dialog->TxT[0]->text(), QStringLiteral("برق كاري"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->TxT[0]);
    pressEnter();
    typeText(QStringLiteral("3"));
    EXPECT_EQ(dialog->TxT[1]->text(), QStringLiteral("3"));
    pressEnter();
    dialog->Z_Price[0]->setPrice(700);
    EXPECT_EQ(dialog->Z_Price[1]->Price(), 2100);
    EXPECT_FALSE(dialog->LblPrice->text().isEmpty());
    pressHotkey(dialog, Qt::Key_S);
    EXPECT_EQ(window->lines().lines().lineCount(), 1);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(window->TxTJame->Price(), 2100);
    QApplication::setActiveWindow(window.get());
    prompter.answers.push_back(MsgAnswer::Yes);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(prompter.lastText(), DropQuestion);
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

// The line dialog, a window of its own over the order, walked by Enter from the description to
// the unit value, which takes typing.
TEST_P(ServiceOrder, EnterWalksTheLineDialog)
{
    auto window = open<frm_KH_Khadamat>();
    showActive(window.get());
    window->cmdSNew_Click();
    ServiceLineDialog* dialog = window->lineDialog();
    ASSERT_TRUE(dialog->isVisible());
    showActive(dialog);
    dialog->Z_Select[0]->setZ_ID(2);
    dialog->TxT[0]->setText(QStringLiteral("برق كاري"));
    dialog->TxT[1]->setText(QStringLiteral("3"));
    expectEnterMoves({{"description", dialog->TxT[0], dialog->TxT[1]}, {"count", dialog->TxT[1], dialog->Z_Price[0]}});
    typeText(QStringLiteral("700"));
    EXPECT_EQ(dialog->Z_Price[1]->Price(), 2100);
    dialog->cmdExit_Click();
}

// Lines typed by their keys: the kind's name comes into the description selected, so that
// typing replaces it; a saved line leaves every box empty for the next, which is typed the same.
TEST_P(ServiceOrder, LinesTypedByTheirKeys)
{
    auto window = open<frm_KH_Khadamat>();
    showActive(window.get());
    window->cmdSNew_Click();
    ServiceLineDialog* dialog = window->lineDialog();
    showActive(dialog);
    const auto typeLineByKeys = [&](const char* kind, const QString& description, const char* count) {
        EXPECT_TRUE(focusWithin(dialog->Z_Select[0]));
        typeText(QLatin1String(kind));
        pressEnter();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), dialog->TxT[0]);
        EXPECT_EQ(dialog->TxT[0]->selectedText(), dialog->Z_Select[0]->Text());
        typeText(description);
        for (const QString& typed : {QString(), QString::fromLatin1(count), QStringLiteral("700")}) {
            typeText(typed);
            pressEnter();
            QApplication::processEvents();
        }
        EXPECT_EQ(QApplication::focusWidget(), dialog->cmdSave);
        pressEnter();
        QApplication::processEvents();
    };
    dialog->Z_Select[0]->setFocus(Qt::TabFocusReason);
    typeLineByKeys("2", QStringLiteral("سيم كشي"), "3");
    EXPECT_EQ((QStringList{dialog->Z_Select[0]->Text(), dialog->TxT[0]->text(), dialog->TxT[1]->text(),
                           dialog->Z_Price[0]->Text(), dialog->LblPrice->text()}),
              QStringList(5, QString()));
    EXPECT_EQ(dialog->Z_Price[1]->Price(), 0);
    typeLineByKeys("1", QStringLiteral("نقاشي ديوار"), "2");
    dialog->cmdExit_Click();
    const DocumentLines& lines = window->lines().lines();
    ASSERT_EQ(lines.lineCount(), 2);
    EXPECT_EQ((QStringList{lines.cell(0, 3), lines.cell(0, 5), lines.cell(1, 3), lines.cell(1, 5)}),
              (QStringList{QStringLiteral("سيم كشي"), QStringLiteral("3"), QStringLiteral("نقاشي ديوار"), QStringLiteral("2")}));
}

VELMARIS_ON_EVERY_ENGINE(ServicesReceived);
VELMARIS_ON_EVERY_ENGINE(ServiceOrder);

}
