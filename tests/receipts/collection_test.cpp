// Collecting receipts on both engines: the collection filter and its list, the collection dialog
// with its log rows and messages, the receipt list's actions on the ticked receipts, and the
// rules that keep closed and posted receipts as they are.
#include "collection_database.h"
#include "receipt_messages.h"
#include "support/common_messages.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "forms_common/edit_keys.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/key_tables.h"
#include "receipts/collection_list.h"
#include "receipts/frm_km_ghabz.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_vosol.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "receipts/receipt_issue.h"
#include "receipts/receipt_marking.h"
#include "sql/amount_words.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>

namespace {

const QString SaveQuestion = QStringLiteral("ذخيره شود؟");
const QString NoDeleteRight = QStringLiteral("شما اجازه حذف اطلاعات را نداريد");
const QString Collection = QStringLiteral("وصول قبوض مشاركت ماهيانه");

QString numbers(const QList<qint64>& list)
{
    QStringList texts;
    for (const qint64 number : list)
        texts << QString::number(number);
    return texts.join(QLatin1Char(','));
}

// The receipt numbers of the workstation's collection list, in order.
QList<qint64> listed()
{
    QList<qint64> found;
    Recordset rs;
    rs.open(Con_H, QStringLiteral("SELECT ID_K_MG FROM ") + MDL_Collection_View() + QStringLiteral(" ORDER BY ID_K_MG"), {},
            false, nullptr);
    for (; !rs.eof(); rs.moveNext())
        found << rs.value(0).toLongLong();
    return found;
}

class CollectionTest : public CollectionDatabase {
protected:
    // Three benefactors: 1 on route 1 of region 1, monthly; 2 on route 2 of region 2, row 8,
    // group 2, yearly; 3 every six months, whose street row is missing. Collector 8 besides 7.
    void addBenefactors()
    {
        insert("K_Mantaghe", {{"ID_K_M", 2}});
        insert("G_Groh", {{"ID_G_Groh", 2}});
        insert("AD_Mantaghe", {{"ID_AM", 2}, {"Name_AM", QStringLiteral("منطقه دو")}});
        insert("AD_Koche", {{"ID_AK", 1}, {"ID_AM", 2}, {"Name_AK", QStringLiteral("كوچه")}});
        insert("K_Tahsildar", {{"Code_KT", 8}, {"Name_KT", QStringLiteral("رضا تحصيلدار")}});
        add({.code = 1, .routeRow = 3});
        add({.code = 2, .period = 12, .mobile = QStringLiteral("0912222222"), .name = QStringLiteral("رضا"), .route = 2,
             .routeRow = 8, .group = 2});
        add({.code = 3, .period = 6, .mobile = QStringLiteral("98912111111"), .name = QStringLiteral("سارا")});
        exec(QStringLiteral("UPDATE K_Velmar_M SET ID_AKx = (SELECT MAX(ID_AKx) FROM AD_Koche) WHERE Code_KM = 2"));
        exec(QStringLiteral("UPDATE K_Velmar_M SET ID_AKx = 999 WHERE Code_KM = 3"));
    }

    // The list window in its collection mode on the list as it is.
    static std::unique_ptr<frm_KM_Pr> openList()
    {
        g_KM_Pr_Mode = ReceiptListMode::Collection;
        return std::make_unique<frm_KM_Pr>();
    }

    static void tick(frm_KM_Pr& list, const QList<qint64>& receipts)
    {
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            if (receipts.contains(list.model()->rawValue(row, 0).toLongLong()))
                list.model()->setTicked(row, true);
        }
    }

    static QList<qint64> shown(const frm_KM_Pr& list)
    {
        QList<qint64> keys;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            keys << list.model()->rawValue(row, 0).toLongLong();
        return keys;
    }
};

// Every criterion alone and two together, over open receipts in both open states, closed ones and
// a benefactor without a street row (kept, but for the region criterion that needs the street).
TEST_P(CollectionTest, CriteriaChooseTheOpenReceipts)
{
    addBenefactors();
    const qint64 r1 = receipt({.benefactor = 1, .date = QStringLiteral("1394/04/01"), .document = 10});
    const qint64 r2 = receipt({.benefactor = 1, .state = 2, .date = QStringLiteral("1394/05/01"), .document = 20});
    const qint64 r3 = receipt({.benefactor = 2, .date = QStringLiteral("1394/05/15"), .document = 30, .collector = 8});
    const qint64 r4 = receipt({.benefactor = 3, .date = QStringLiteral("1394/06/01")});
    receipt({.benefactor = 2, .state = 9});
    receipt({.benefactor = 1, .state = 10});

    struct Case {
        const char* name;
        std::function<void(CollectionFilter&)> set;
        QList<qint64> expected;
    };
    const auto range = [](CollectionRange row, qint64 from, qint64 to) {
        return [=](CollectionFilter& f) { f.range(row) = {true, from, to}; };
    };
    const Case cases[] = {
        {"nothing ticked", [](CollectionFilter&) {}, {r1, r2, r3, r4}},
        {"one receipt number", range(CollectionRange::Receipt, r2, r2), {r2}},
        {"benefactors", range(CollectionRange::Benefactor, 2, 3), {r3, r4}},
        {"collector", range(CollectionRange::Collector, 8, 8), {r3}},
        {"issue dates", [](CollectionFilter& f) { f.issueDates = {true, QStringLiteral("1394/05/01"), QStringLiteral("1394/05/31")}; },
         {r2, r3}},
        {"route", range(CollectionRange::Route, 2, 2), {r3}},
        {"region", range(CollectionRange::Region, 1, 2), {r1, r2, r3}},
        {"row on the route", range(CollectionRange::RouteRow, 5, 9), {r3}},
        {"group", range(CollectionRange::Group, 2, 2), {r3}},
        {"document", range(CollectionRange::Document, 15, 30), {r2, r3}},
        {"yearly", [](CollectionFilter& f) { f.period = 12; }, {r3}},
        {"six months", [](CollectionFilter& f) { f.period = 6; }, {r4}},
        {"to be revisited", [](CollectionFilter& f) { f.state = 2; }, {r2}},
        {"benefactor and state",
         [](CollectionFilter& f) {
             f.range(CollectionRange::Benefactor) = {true, 1, 1};
             f.state = 1;
         },
         {r1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionFilter filter;
        c.set(filter);
        ASSERT_TRUE(MDL_Build_Collection_List(filter));
        EXPECT_EQ(listed(), c.expected);
    }

    // The street joined as first written, an inner join, loses the benefactor without a street row.
    const QStringList innerJoined = rows(QStringLiteral(
        "SELECT G.ID_K_MG FROM K_KM_Ghabz G INNER JOIN K_Velmar_M KM ON KM.Code_KM = G.Code_KM "
        "INNER JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT INNER JOIN AD_Koche K ON K.ID_AKx = KM.ID_AKx WHERE G.BGM < 9"));
    EXPECT_EQ(innerJoined.size(), 3);
    EXPECT_FALSE(innerJoined.contains(QString::number(r4)));
}

// The window's controls make the filter: period item 7 is a year, the state's second item is a
// revisit; a reversed range is told and opens nothing; confirm opens the list in its collection
// mode, and confirming again with other criteria opens it on the new rows.
TEST_P(CollectionTest, FilterWindowOpensTheCollectionList)
{
    addBenefactors();
    const qint64 r1 = receipt({.benefactor = 1});
    const qint64 r2 = receipt({.benefactor = 2, .state = 2});
    MDL_Set_Modal_Showing(true);
    frm_KM_Vosol window;
    EXPECT_EQ(window.windowTitle(), Collection);
    EXPECT_EQ(window.Z_Date[1]->Text(), g_Today);
    EXPECT_FALSE(window.TxT[0]->isEnabled());
    window.CheBox[9]->setChecked(true);
    window.Combox[0]->setCurrentIndex(6);
    window.CheBox[10]->setChecked(true);
    window.Combox[1]->setCurrentIndex(1);
    EXPECT_TRUE(window.Combox[0]->isEnabled());
    EXPECT_EQ(window.filter().period, 12);
    EXPECT_EQ(window.filter().state, 2);
    window.CheBox[9]->setChecked(false);
    window.CheBox[10]->setChecked(false);

    window.CheBox[0]->setChecked(true);
    EXPECT_TRUE(window.TxT[0]->isEnabled() && window.lblAZ[0]->isEnabled());
    window.TxT[0]->setText(QStringLiteral("9"));
    window.TxT[1]->setText(QStringLiteral("3"));
    prompter.answers = {MsgAnswer::Yes};
    window.cmdSelect_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral(
                                    "در رديف «شماره قبض» مقدار «از» بزرگتر از «تا» است؛ هيچ قبضي در اين محدوده نيست")});
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    QList<QList<qint64>> opened;
    prompter.windows[QStringLiteral("frm_KM_Pr")] = [&](QDialog* dialog) {
        auto* list = qobject_cast<frm_KM_Pr*>(dialog);
        EXPECT_EQ(list->mode(), ReceiptListMode::Collection);
        EXPECT_EQ(list->windowTitle(), Collection);
        opened << shown(*list);
        return int(QDialog::Rejected);
    };
    window.TxT[0]->setText(QString::number(r1));
    window.TxT[1]->setText(QString::number(r2));
    window.cmdSelect_Click();
    window.CheBox[0]->setChecked(false);
    window.CheBox[2]->setChecked(true);
    window.Z_SH[2]->setZ_ID(Collector);
    window.Z_SH[3]->setZ_ID(Collector);
    window.CheBox[10]->setChecked(true);
    window.cmdSelect_Click();
    EXPECT_EQ(opened, (QList<QList<qint64>>{{r1, r2}, {r2}}));
}

// The collection dialog shows the set's total in figures and words before anything is typed;
// saving marks each receipt collected with the user, date and numbers (empty boxes store 0),
// writes one log row per receipt, and answering No to the messages queues none.
TEST_P(CollectionTest, CollectionDialogMarksAndLogsEveryReceipt)
{
    addBenefactors();
    const QList<qint64> set{receipt({.price = 100000}), receipt({.price = 150000, .state = 2}),
                            receipt({.benefactor = 2, .price = 250000})};
    exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
    g_List_ID = set;
    frm_KM_Vosol_BGN dialog;
    dialog.show();
    EXPECT_EQ(dialog.Z_Price[0]->Price(), 500000);
    EXPECT_EQ(dialog.lblHorof[0]->text(), dialog.Z_Price[0]->Horof());
    EXPECT_FALSE(dialog.lblHorof[0]->text().isEmpty());
    EXPECT_EQ(dialog.Z_Date[0]->Text(), g_Today);

    dialog.Z_Date[0]->setText(QStringLiteral("1394/06/10"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    dialog.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{SaveQuestion, SmsQuestionText}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(g_List_ID.isEmpty());
    EXPECT_TRUE(g_Is_Save);
    EXPECT_EQ(rows(QStringLiteral("SELECT BGM, BGN, ID_UV, Date_V, Fish, Ghabz_Daste FROM K_KM_Ghabz")),
              QStringList(3, QStringLiteral("9|1|12|1394/06/10|0|0")));
    QStringList logged;
    for (const qint64 number : set)
        logged << QStringLiteral("5|") + QString::number(number) + QLatin1Char('|');
    EXPECT_EQ(logRows(), logged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);

    // The statement as first written quoted the empty voucher into the number column: PostgreSQL
    // refuses it, SQLite keeps a text where a number belongs.
    const qint64 naive = receipt({});
    ScriptedPrompter refused;
    refused.reject({"frmError"});
    const bool ran = MDL_Command_Recordset(
        Con_H, QStringLiteral("UPDATE K_KM_Ghabz SET Fish = '' WHERE ID_K_MG = ") + QString::number(naive), true);
    EXPECT_EQ(refused.windowsShown, ran ? QStringList() : QStringList{QStringLiteral("frmError")});
    EXPECT_TRUE(!ran || scalar(QStringLiteral("SELECT Fish FROM K_KM_Ghabz WHERE ID_K_MG = ?"), {naive}).toString().isEmpty());
}

// The total and each benefactor's sum in the messages are 64-bit: three receipts of two
// thousand million rials give six thousand million.
TEST_P(CollectionTest, TotalsPastThirtyTwoBits)
{
    addBenefactors();
    const QList<qint64> set{receipt({.price = 2000000000}), receipt({.price = 2000000000}),
                            receipt({.price = 2000000000})};
    exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@PRICE @SUM' WHERE ID_SH = 100"));
    g_List_ID = set;
    frm_KM_Vosol_BGN dialog;
    EXPECT_EQ(dialog.Z_Price[0]->Price(), 6000000000LL);
    EXPECT_EQ(dialog.lblHorof[0]->text(), dialog.Z_Price[0]->Horof());
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    dialog.CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send")),
              QStringList(3, QStringLiteral("2000000000 6000000000")));
}

// The thank-you messages: one per receipt whose benefactor's mobile takes them, built afresh from
// the template for each (two receipts of one benefactor: two rows, the same total); none with
// the switch off, even when the user says yes.
TEST_P(CollectionTest, CollectionMessagesFollowTheTemplate)
{
    addBenefactors();
    add({.code = 4, .mobile = QStringLiteral("09351234567"), .name = QStringLiteral("مينا")});
    const qint64 a = receipt({.benefactor = 1, .price = 100000});
    const qint64 b = receipt({.benefactor = 1, .price = 150000});
    const qint64 c = receipt({.benefactor = 2, .price = 250000});
    const qint64 d = receipt({.benefactor = 3, .price = 50000});
    const qint64 e = receipt({.benefactor = 4, .price = 70000});
    receipt({.benefactor = 4, .price = 30000, .state = 10});
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 1 WHERE BGM = 9"));
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = ?, SMS_Matn_KG = '@NAME @GHABZ @PRICE @SUM @DATE @CODE' "
                            "WHERE ID_SH = 100"),
             {on ? 1 : 0});
        ScriptedPrompter answering;
        answering.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        g_List_ID = {a, b, c, d, e};
        frm_KM_Vosol_BGN dialog;
        dialog.Z_Date[0]->setText(QStringLiteral("1394/06/12"));
        dialog.CmdSave_Click();
        EXPECT_EQ(answering.texts(), (QStringList{SaveQuestion, SmsQuestionText}));
        const auto message = [](qint64 receipt, const char* rest) {
            return QString::number(receipt) + QLatin1Char(' ') + QString::fromUtf8(rest);
        };
        const QStringList expected = {
            QStringLiteral("1|09120000000|علي رضايي ") + message(a, "100000 250000 1394/06/12 1"),
            QStringLiteral("1|09120000000|علي رضايي ") + message(b, "150000 250000 1394/06/12 1"),
            QStringLiteral("4|09351234567|مينا رضايي ") + message(e, "70000 100000 1394/06/12 4"),
        };
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Mobile, Matn_SMS FROM SMS_Send")), on ? expected : QStringList());
    }
}

// Bad input and Exit leave every receipt as it was; the dialog stays open, or keeps the set.
TEST_P(CollectionTest, CollectionDialogChangesNothingOnBadInput)
{
    addBenefactors();
    const qint64 number = receipt({});
    struct Case {
        const char* name;
        std::function<void(frm_KM_Vosol_BGN&)> set;
        QString told;
    };
    const Case cases[] = {
        {"a voucher of letters", [](frm_KM_Vosol_BGN& d) { d.TxT[0]->setText(QStringLiteral("12ab")); },
         QStringLiteral("در كادر «شماره فيش بانكي» فقط عدد وارد كنيد")},
        {"a date of the future", [](frm_KM_Vosol_BGN& d) { d.Z_Date[0]->setText(QStringLiteral("1394/06/16")); },
         QStringLiteral("تاريخ وارد شده بعد از تاريخ امروز است")},
        {"a date in a bad form", [](frm_KM_Vosol_BGN& d) { d.Z_Date[0]->TxT[2]->clear(); },
         QStringLiteral("تاريخ وارد شده معتبر نمي باشد")},
        {"the question declined", [](frm_KM_Vosol_BGN&) {}, SaveQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter answering;
        answering.answers = {MsgAnswer::No};
        g_List_ID = {number};
        frm_KM_Vosol_BGN dialog;
        dialog.show();
        c.set(dialog);
        dialog.CmdSave_Click();
        EXPECT_EQ(answering.texts(), QStringList{c.told});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(stateOf(number), QStringLiteral("1|1|-|-"));
        EXPECT_EQ(g_List_ID, QList<qint64>{number});
    }
    frm_KM_Vosol_BGN dialog;
    dialog.cmdExit_Click();
    EXPECT_EQ(g_List_ID, QList<qint64>{number});
    EXPECT_FALSE(g_Is_Save);
    EXPECT_TRUE(logRows().isEmpty());

    g_List_ID.clear();
    frm_KM_Vosol_BGN empty;
    EXPECT_FALSE(empty.cmdSave->isEnabled());

    // Collected by another workstation while the dialog was open: told, and left as that one
    // marked it, with no log row of this one.
    g_List_ID = {number};
    frm_KM_Vosol_BGN late;
    exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9, Date_V = '1394/06/14', ID_UV = 5 WHERE ID_K_MG = ?"), {number});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    late.CmdSave_Click();
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("1 قبض از 1 قبض انتخاب شده ديگر باز نبود، به حسابداري ارسال شده بود "
                             "يا در سطح دسترسي شما نبود و تغيير نكرد"));
    EXPECT_EQ(stateOf(number), QStringLiteral("9|1|1394/06/14|5"));
    EXPECT_TRUE(logRows().isEmpty());
}

// A state change moves only receipts that are open. The naive statement on one copy shows the
// fault; the program's change on an identical copy keeps the receipt as it was.
TEST_P(CollectionTest, ClosedReceiptsStayAsTheyAre)
{
    addBenefactors();
    const auto naive = [](const char* set, qint64 number) {
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET ") + QLatin1String(set)
             + QStringLiteral(", BGN = 1, Date_V = '1394/06/15', ID_UV = 12 WHERE ID_K_MG = ") + QString::number(number));
    };
    struct Case {
        const char* name;
        Receipt receipt;
        const char* naiveSet;
        std::function<bool(qint64)> ours;
        QString naiveState;
        QString kept;
    };
    const auto collect = [](qint64 number) {
        qint64 marked = -1;
        return MDL_Mark_Collected({number}, {.date = QStringLiteral("1394/06/15")}, std::nullopt, QString(), marked)
               && marked == 0;
    };
    const auto mark = [](qint32 state) {
        return [state](qint64 number) {
            qint64 marked = -1;
            return MDL_Mark_Receipts({number}, state, QStringLiteral("1394/06/15"), marked) && marked == 0;
        };
    };
    const Case cases[] = {
        {"a collected receipt collected again", {.state = 9}, "BGM = 9", collect, QStringLiteral("9|1|1394/06/15|12"),
         QStringLiteral("9|1|1394/01/01|5")},
        {"a collected receipt not paid", {.state = 9}, "BGM = 10", mark(ReceiptState::NotPaid),
         QStringLiteral("10|1|1394/06/15|12"), QStringLiteral("9|1|1394/01/01|5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 naiveCopy = receipt(c.receipt);
        const qint64 ourCopy = receipt(c.receipt);
        if (c.receipt.state == 9)
            exec(QStringLiteral("UPDATE K_KM_Ghabz SET Date_V = '1394/01/01', ID_UV = 5 WHERE BGM = 9"));
        naive(c.naiveSet, naiveCopy);
        EXPECT_EQ(stateOf(naiveCopy), c.naiveState);
        EXPECT_TRUE(c.ours(ourCopy));
        EXPECT_EQ(stateOf(ourCopy), c.kept);
    }
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
}

// Deleting takes the open receipts of a choice of which accounting holds nothing; collecting
// with thank-you messages takes the open ones, posted at issue or not. Whatever an action leaves
// stays as it was: not deleted, no message, no log row.
TEST_P(CollectionTest, ClosedAndPostedReceiptsAreNeitherDeletedNorThanked)
{
    addBenefactors();
    exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
    const Receipt closed[] = {{.benefactor = 1, .state = ReceiptState::Collected},
                              {.benefactor = 1, .state = ReceiptState::NotPaid},
                              // Collected after its issue was posted: the collection is not posted yet.
                              {.benefactor = 1, .state = ReceiptState::Collected, .issueStatus = ReceiptStatus::Posted}};
    const Receipt postedAtIssue[] = {
        {.benefactor = 1, .status = ReceiptStatus::Posted, .issueStatus = ReceiptStatus::Posted},
        {.benefactor = 1, .state = ReceiptState::Revisit, .status = ReceiptStatus::Posted, .issueStatus = ReceiptStatus::Posted}};
    const struct {
        const char* name;
        std::function<bool(const QList<qint64>&, qint64&)> act;
        bool takesPostedAtIssue;
    } actions[] = {
        {"delete", [](const QList<qint64>& chosen, qint64& changed) { return MDL_Delete_Receipts(chosen, 0, QString(), changed); },
         false},
        {"collect and thank",
         [](const QList<qint64>& chosen, qint64& changed) {
             return MDL_Mark_Collected(chosen, {.date = QStringLiteral("1394/06/15")}, MDL_Receipt_Sms().text, QString(),
                                       changed);
         },
         true},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        QList<qint64> chosen;
        QStringList kept;
        QStringList taken;
        for (const Receipt& r : closed) {
            chosen << receipt(r);
            kept << stateOf(chosen.last());
        }
        for (const Receipt& r : postedAtIssue) {
            chosen << receipt(r);
            if (action.takesPostedAtIssue)
                taken << QString::number(chosen.last());
            else
                kept << stateOf(chosen.last());
        }
        // An open receipt among them shows the action at work.
        const qint64 open = receipt({.benefactor = 1});
        chosen.insert(1, open);
        taken.prepend(QString::number(open));
        taken.sort();
        qint64 changed = -1;
        ASSERT_TRUE(action.act(chosen, changed));
        EXPECT_EQ(changed, taken.size());
        QStringList after;
        for (const qint64 number : chosen)
            if (!taken.contains(QString::number(number)))
                after << stateOf(number);
        EXPECT_EQ(after, kept);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_SU FROM User_Opr WHERE Noe_SU IN (3, 5) ORDER BY Code_SU"), Con), taken);
        EXPECT_EQ(rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send ORDER BY Matn_SMS")),
                  action.takesPostedAtIssue ? taken : QStringList());
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
    }
}

// A receipt posts at its issue and again at its collection or return. One whose issue accounting
// holds is still collected, returned or revisited: a collection or a return starts its next event
// (status 1, for the voucher of collections or returns), a revisit is still the issue and keeps
// its status. Re-opened, it takes its issue's status back and cannot be deleted. Its issue stays
// posted throughout (BGN_S 3).
TEST_P(CollectionTest, ReceiptsPostedAtIssueMoveOnToTheirNextEvent)
{
    addBenefactors();
    const auto mark = [](qint32 state) {
        return [state](qint64 number) {
            qint64 marked = -1;
            return MDL_Mark_Receipts({number}, state, QStringLiteral("1394/06/15"), marked) && marked == 1;
        };
    };
    const auto reopenThenDelete = [](qint64 number) {
        qint64 deleted = -1;
        return MDL_Reactivate_Receipt(number, QString()) == ReceiptWrite::Done
               && MDL_Delete_Receipts({number}, 0, QString(), deleted) && deleted == 0;
    };
    const struct {
        const char* name;
        Receipt receipt;
        std::function<bool(qint64)> act;
        QString state;
    } cases[] = {
        {"collected", {}, [](qint64 number) {
             qint64 marked = -1;
             return MDL_Mark_Collected({number}, {.date = QStringLiteral("1394/06/15")}, std::nullopt, QString(), marked)
                    && marked == 1;
         },
         QStringLiteral("9|1|1394/06/15|12")},
        {"not paid", {}, mark(ReceiptState::NotPaid), QStringLiteral("10|1|1394/06/15|12")},
        {"to be revisited", {}, mark(ReceiptState::Revisit), QStringLiteral("2|3|1394/06/15|12")},
        {"not paid after a revisit", {.state = ReceiptState::Revisit}, mark(ReceiptState::NotPaid),
         QStringLiteral("10|1|1394/06/15|12")},
        {"collected, then re-opened", {.state = ReceiptState::Collected, .status = ReceiptStatus::Active}, reopenThenDelete,
         QStringLiteral("1|3|-|12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Receipt postedAtIssue = c.receipt;
        if (postedAtIssue.state != ReceiptState::Collected)
            postedAtIssue.status = ReceiptStatus::Posted;
        postedAtIssue.issueStatus = ReceiptStatus::Posted;
        const qint64 number = receipt(postedAtIssue);
        EXPECT_TRUE(c.act(number));
        EXPECT_EQ(stateOf(number), c.state);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BGN_S FROM K_KM_Ghabz WHERE ID_K_MG = ?"), {number}).toInt(),
                  ReceiptStatus::Posted);
    }
}

// On a 1366 by 768 screen every column of the list shows its whole caption, and the columns
// still fill the grid.
TEST_P(CollectionTest, ColumnCaptionsAreWholeOnASmallScreen)
{
    addBenefactors();
    receipt({});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    auto list = openList();
    list->resize(1000, 600);
    list->show();
    QApplication::processEvents();
    const int shown = expectCaptionsWhole(*list->MSH);
    EXPECT_NEAR(shown, list->MSH->viewport()->width(), list->MSH->horizontalHeader()->count());
}

// In the list, every action on no ticked receipt says so and changes nothing.
TEST_P(CollectionTest, ActionsWithNothingTickedSaySo)
{
    addBenefactors();
    const qint64 number = receipt({});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    auto list = openList();
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"collected", [&] { list->cmdVosol_Click(0); }}, {"revisit", [&] { list->cmdVosol_Click(1); }},
        {"not paid", [&] { list->cmdVosol_Click(2); }},  {"delete", [&] { list->cmdDelete_Click(); }},
        {"reprint", [&] { list->cmdPrint_Click(); }},
    };
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        act();
        EXPECT_EQ(told.texts(), QStringList{NothingChosenText});
        EXPECT_TRUE(told.windowsShown.isEmpty());
    }
    EXPECT_EQ(stateOf(number), QStringLiteral("1|1|-|-"));
}

// Revisit and not paid on two ticked receipts: the question names the button and the count;
// No changes nothing; Yes stamps the list's date and the user, and at the refill the receipts
// not paid leave the list while those to be revisited stay.
TEST_P(CollectionTest, RevisitStaysInTheListNotPaidLeavesIt)
{
    addBenefactors();
    const qint64 a = receipt({});
    const qint64 b = receipt({});
    const qint64 c = receipt({});
    const qint64 d = receipt({});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    auto list = openList();
    list->Z_Date[0]->setText(QStringLiteral("1394/06/14"));

    tick(*list, {a, b});
    prompter.answers = {MsgAnswer::No};
    list->cmdVosol_Click(1);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("آيا مايل به مراجعه مجدد تعداد 2 عدد قبض هستيد؟")});
    EXPECT_EQ(list->model()->tickedCount(), 2);
    EXPECT_EQ(stateOf(a), QStringLiteral("1|1|-|-"));

    prompter.answers = {MsgAnswer::Yes};
    list->cmdVosol_Click(1);
    EXPECT_EQ(stateOf(a), QStringLiteral("2|1|1394/06/14|12"));
    EXPECT_EQ(stateOf(b), QStringLiteral("2|1|1394/06/14|12"));
    EXPECT_EQ(shown(*list), (QList<qint64>{a, b, c, d}));
    EXPECT_EQ(list->model()->tickedCount(), 0);

    tick(*list, {b, c});
    prompter.answers = {MsgAnswer::Yes};
    list->cmdVosol_Click(2);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به عدم پرداخت تعداد 2 عدد قبض هستيد؟"));
    EXPECT_EQ(stateOf(c), QStringLiteral("10|1|1394/06/14|12"));
    EXPECT_EQ(shown(*list), (QList<qint64>{a, d}));
    EXPECT_TRUE(logRows().isEmpty());

    tick(*list, {d});
    list->Z_Date[0]->setText(QStringLiteral("1395/01/01"));
    prompter.answers = {MsgAnswer::Yes};
    list->cmdVosol_Click(2);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("تاريخ وارد شده بعد از تاريخ امروز است"));
    EXPECT_EQ(stateOf(d), QStringLiteral("1|1|-|-"));
}

// Announcing collection hands exactly the ticked receipts to the collection dialog and fills the
// list again when it closes.
TEST_P(CollectionTest, AnnouncedCollectionOpensTheDialogOnTheTickedReceipts)
{
    addBenefactors();
    const qint64 a = receipt({});
    const qint64 b = receipt({.price = 200000});
    const qint64 c = receipt({});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    MDL_Set_Modal_Showing(true);
    auto list = openList();
    tick(*list, {a, b});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    prompter.windows[QStringLiteral("frm_KM_Vosol_BGN")] = [&](QDialog* window) {
        auto* dialog = qobject_cast<frm_KM_Vosol_BGN*>(window);
        EXPECT_EQ(g_List_ID, (QList<qint64>{a, b}));
        EXPECT_EQ(dialog->Z_Price[0]->Price(), 300000);
        dialog->CmdSave_Click();
        return int(QDialog::Accepted);
    };
    list->cmdVosol_Click(0);
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("آيا مايل به اعلام وصول تعداد 2 عدد قبض هستيد؟"), SaveQuestion,
                                             SmsQuestionText}));
    EXPECT_TRUE(g_List_ID.isEmpty());
    EXPECT_EQ(shown(*list), QList<qint64>{c});
}

// Delete needs the right and passes the level check only when every ticked receipt is within the
// user's level (a check of the first receipt alone would let the second through); two deleted
// receipts give two log rows of kind 3, one with each number.
TEST_P(CollectionTest, DeleteChecksEveryReceiptAndLogsEach)
{
    addBenefactors();
    const qint64 low = receipt({.level = 0});
    const qint64 high = receipt({.level = 2});
    const qint64 other = receipt({.level = 1});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    auto list = openList();
    const QVariant firstLevel = scalar(QStringLiteral("SELECT Noe_BG FROM K_KM_Ghabz WHERE ID_K_MG IN (")
                                       + numbers({low, high}) + QStringLiteral(") ORDER BY ID_K_MG"));
    EXPECT_EQ(firstLevel.toInt(), 0);

    tick(*list, {low, high});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    list->cmdDelete_Click();
    EXPECT_EQ(prompter.texts(), QStringList{LevelClosedText});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 3);

    g_EN_Delete = false;
    list->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), NoDeleteRight);
    g_EN_Delete = true;

    list->model()->setAllTicked(false);
    tick(*list, {low, other});
    prompter.answers = {MsgAnswer::No};
    list->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف  تعداد 2 عدد قبض  هستيد؟"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 3);

    prompter.answers = {MsgAnswer::Yes};
    list->cmdDelete_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz")), QStringList{QString::number(high)});
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("3|") + QString::number(low) + QLatin1Char('|') + Collection,
                                      QStringLiteral("3|") + QString::number(other) + QLatin1Char('|') + Collection}));
    EXPECT_EQ(shown(*list), QList<qint64>{high});
}

// Edit opens the editor on the highlighted row whatever is ticked, nothing with no row
// highlighted or without the edit right; reprint puts exactly the ticked receipts in the printed set.
TEST_P(CollectionTest, EditTakesTheCurrentRowReprintTheTickedOnes)
{
    addBenefactors();
    QList<qint64> all;
    for (int i = 0; i < 4; ++i)
        all << receipt({.price = 1000 * (i + 1)});
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    MDL_Set_Modal_Showing(true);
    auto list = openList();
    tick(*list, {all[0], all[2], all[3]});
    list->cmdEdit_Click();
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    qint32 edited = 0;
    prompter.windows[QStringLiteral("frm_KM_Ghabz")] = [&edited](QDialog*) {
        edited = g_Edit_KM_Ghabz;
        return int(QDialog::Rejected);
    };
    list->MSH->setCurrentIndex(list->model()->index(1, 2));
    g_EN_Edit = false;
    prompter.answers = {MsgAnswer::Yes};
    list->cmdEdit_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه اصلاح اطلاعات را نداريد")});
    EXPECT_EQ(edited, 0);
    g_EN_Edit = true;
    list->cmdEdit_Click();
    EXPECT_EQ(edited, all[1]);
    EXPECT_EQ(g_Edit_KM_Ghabz, 0);

    prompter.reject({"frmPrint"});
    list->cmdPrint_Click();
    EXPECT_EQ(prompter.lastWindow(), QStringLiteral("frmPrint"));
    QList<NumberRange> printed;
    ASSERT_TRUE(MDL_Read_Receipt_Ranges(printed));
    EXPECT_EQ(printed, (QList<NumberRange>{{all[0], all[0]}, {all[2], all[3]}}));
}

// The collection mode's keys act only there: in the issue mode Ctrl+D, Ctrl+E and Ctrl+P do
// nothing and the actions' slots are inert.
TEST_P(CollectionTest, IssueModeHasNoCollectionActions)
{
    add({.code = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    g_KM_Pr_Mode = ReceiptListMode::Issue;
    frm_KM_Pr list;
    list.model()->setAllTicked(true);
    for (const Qt::Key key : {Qt::Key_D, Qt::Key_E, Qt::Key_P}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        list.Form_KeyDown(&press);
    }
    list.cmdDelete_Click();
    list.cmdPrint_Click();
    list.cmdVosol_Click(2);
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    EXPECT_EQ(list.cmdDelete, nullptr);
}

// The dates of the collection windows typed with or without Enter after each part: the filter
// window's issue dates and the collection list's action date give the same date and the same
// next field either way.
TEST_P(CollectionTest, DatesTypedWithOrWithoutEnterAlike)
{
    addBenefactors();
    receipt({});
    {
        SCOPED_TRACE("frm_KM_Vosol");
        frm_KM_Vosol window;
        showActive(&window);
        window.CheBox[3]->setChecked(true);
        for (const int box : {0, 1}) {
            SCOPED_TRACE(box);
            expectDateTypedAlikeWithAndWithoutEnter(window.Z_Date[box]);
        }
    }
    SCOPED_TRACE("frm_KM_Pr");
    ASSERT_TRUE(MDL_Build_Collection_List({}));
    auto list = openList();
    showActive(list.get());
    expectDateTypedAlikeWithAndWithoutEnter(list->Z_Date[0]);
}

VELMARIS_ON_EVERY_ENGINE(CollectionTest);

}
