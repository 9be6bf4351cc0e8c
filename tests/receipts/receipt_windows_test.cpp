// The windows of the issue run on both engines, driven as the user drives them: the filter
// window, the receipt list in both modes, the issue dialog, and the whole road from the month
// to the printed receipts.
#include "receipt_database.h"
#include "receipt_messages.h"
#include "support/common_messages.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_sh.h"
#include "core/payment_ids.h"
#include "forms_common/form_show.h"
#include "forms_common/tick_list_model.h"
#include "receipts/frm_km_pr.h"
#include "receipts/frm_km_sodor.h"
#include "receipts/frm_km_sodor_save.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString Confirm = QStringLiteral("با اين عمل قبوض صادر شده و قابل اصلاح نمي باشدآيا مطمئن به ادامه كار هستيد؟");

class ReceiptWindows : public ReceiptDatabase {
protected:
    // Three due benefactors of 100,000, 200,000 and 300,000 a month.
    void addThree()
    {
        add({.code = 1, .price = 100000, .name = QStringLiteral("مينا")});
        add({.code = 2, .price = 200000, .mobile = QStringLiteral("09122222222"), .name = QStringLiteral("رضا"),
             .routeRow = 5});
        add({.code = 3, .price = 300000, .mobile = QStringLiteral("09351234567"), .name = QStringLiteral("سارا")});
        ASSERT_TRUE(build(QStringLiteral("1394/06")));
    }

    static QStringList column(const frm_KM_Pr& list, int column)
    {
        QStringList values;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            values << list.model()->rawValue(row, column).toString();
        return values;
    }

    static void tick(frm_KM_Pr& list, int row, bool on = true)
    {
        list.model()->setData(list.model()->index(row, 9), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // A collection list's rows, as the collection filter leaves them for this workstation.
    void makeCollectionView()
    {
        exec(QStringLiteral("CREATE TEMPORARY TABLE ") + MDL_Collection_View()
             + QStringLiteral(" (ID_K_MG INTEGER, Code_KM INTEGER, Name_K TEXT, Code_KT INTEGER, Name_KT TEXT, "
                              "Date_S TEXT, Price BIGINT, Noe_Ghabz TEXT, Modat INTEGER)"));
        const QString insert = QStringLiteral("INSERT INTO ") + MDL_Collection_View()
                               + QStringLiteral(" VALUES (?, ?, ?, 7, 'حسن', ?, ?, ?, ?)");
        exec(insert, {12, 2, QStringLiteral("رضا"), QStringLiteral("1394/05/01"), 200000, QStringLiteral("صادر شده"), 3});
        exec(insert, {10, 1, QStringLiteral("مينا"), QStringLiteral("1394/04/01"), 100000, QStringLiteral("مراجعه مجدد"), 1});
        exec(insert, {11, 3, QStringLiteral("سارا"), QStringLiteral("1394/04/20"), 0, QStringLiteral("صادر شده"), 1});
        exec(insert, {13, 3, QStringLiteral("سارا"), QStringLiteral("1394/06/02"), 300000, QStringLiteral("صادر شده"), 12});
    }
};

// Bad input in the filter window: each is told and opens no list.
TEST_P(ReceiptWindows, FilterWindowRefusesBadInput)
{
    addThree();
    struct Case {
        const char* name;
        std::function<void(frm_KM_Sodor&)> set;
        QString message;
    };
    const Case cases[] = {
        {"no month", [](frm_KM_Sodor& w) { w.Combox[0]->setCurrentIndex(-1); }, IncompleteText},
        {"year of letters", [](frm_KM_Sodor& w) { w.TxT[0]->setText(QStringLiteral("abcd")); },
         QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است")},
        {"two-digit year", [](frm_KM_Sodor& w) { w.TxT[0]->setText(QStringLiteral("94")); },
         QStringLiteral("سال را با چهار رقم وارد كنيد")},
        {"reversed rows", [](frm_KM_Sodor& w) {
             w.CheBox[5]->setChecked(true);
             w.TxT[1]->setText(QStringLiteral("9"));
             w.TxT[2]->setText(QStringLiteral("3"));
         },
         QStringLiteral("در رديف «رديف» مقدار «از» بزرگتر از «تا» است؛ هيچ ولماري در اين محدوده نيست")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        frm_KM_Sodor window;
        c.set(window);
        window.cmdSelect_Click();
        EXPECT_EQ(told.texts(), QStringList{c.message});
        EXPECT_TRUE(told.windowsShown.isEmpty());
    }
}

// The filter window by its keys: Enter passes an unticked row, walks a ticked one from "from" to
// "to" (a row box without a number keeps the focus), then the period, the month and the year to
// Confirm; Ctrl+Enter confirms (here a reversed range, told); Esc and F12 leave.
TEST_P(ReceiptWindows, FilterWindowByKeys)
{
    {
        frm_KM_Sodor window;
        showActive(&window);
        window.CheBox[5]->setChecked(true);
        window.CheBox[8]->setChecked(true);
        window.TxT[0]->clear();
        expectEnterMoves({{"unticked row", window.CheBox[0], window.CheBox[1]},
                          {"ticked row", window.CheBox[5], window.TxT[1]},
                          {"from", window.TxT[1], window.TxT[2]},
                          {"empty to", window.TxT[2], window.TxT[2]},
                          {"empty year", window.TxT[0], window.TxT[0]}});
        window.TxT[1]->setText(QStringLiteral("9"));
        window.TxT[2]->setText(QStringLiteral("3"));
        window.TxT[0]->setText(QStringLiteral("1394"));
        expectEnterMoves({{"to", window.TxT[2], window.CheBox[6]},
                          {"ticked period", window.CheBox[8], window.Combox[1]},
                          {"period", window.Combox[1], window.Combox[0]},
                          {"month", window.Combox[0], window.TxT[0]},
                          {"year", window.TxT[0], window.cmdSelect}});
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        pressIn(window.TxT[0], Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.messages.empty(); }, 5000));
        EXPECT_EQ(told.texts(), QStringList{QStringLiteral(
                                    "در رديف «رديف» مقدار «از» بزرگتر از «تا» است؛ هيچ ولماري در اين محدوده نيست")});
        EXPECT_TRUE(told.windowsShown.isEmpty());
    }
    expectEscAndF12Close<frm_KM_Sodor>([](frm_KM_Sodor& window) { return window.CheBox[0]; });
}

// The issue dialog by its keys: its date typed with or without Enter after each part alike,
// Enter from the date to the collector, the description and Save; Ctrl+S without a collector is
// told and issues nothing; Esc and F12 leave.
TEST_P(ReceiptWindows, IssueDialogByKeys)
{
    addThree();
    g_List_ID = {1, 2};
    {
        frm_KM_Sodor_Save dialog;
        showActive(&dialog);
        expectDateTypedAlikeWithAndWithoutEnter(dialog.Z_Date[0]);
        dialog.Z_SH[0]->setZ_ID(Collector);
        expectEnterMoves({{"date", dialog.Z_Date[0]->TxT[2], dialog.Z_SH[0]},
                          {"collector", dialog.Z_SH[0], dialog.TxT[0]},
                          {"description", dialog.TxT[0], dialog.cmdSave}});
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        dialog.Z_SH[0]->setZ_ID(0);
        pressIn(dialog.TxT[0], Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.messages.empty(); }, 5000));
        EXPECT_EQ(told.texts(), QStringList{IncompleteText});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 0);
    }
    expectEscAndF12Close<frm_KM_Sodor_Save>([](frm_KM_Sodor_Save& dialog) { return dialog.TxT[0]; });
}

// The filter window opens on this month and year; a ticked row enables its inputs; the period's
// seventh item is a year; confirm builds the candidates and opens the list in its issue mode.
TEST_P(ReceiptWindows, FilterWindowOpensTheIssueList)
{
    addThree();
    g_KMX1 = QStringLiteral("محله");
    MDL_Set_Modal_Showing(true);
    frm_KM_Sodor window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("صدور قبوض مشاركت ماهيانه"));
    EXPECT_EQ(window.Combox[0]->currentText(), QStringLiteral("6 - شهريور"));
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("1394"));
    EXPECT_EQ(window.CheBox[4]->text(), QStringLiteral("محله"));
    EXPECT_FALSE(window.TxT[1]->isEnabled());
    window.CheBox[5]->setChecked(true);
    EXPECT_TRUE(window.TxT[1]->isEnabled() && window.lblAZ[5]->isEnabled());
    window.CheBox[5]->setChecked(false);
    window.CheBox[8]->setChecked(true);
    window.Combox[1]->setCurrentIndex(6);
    EXPECT_EQ(window.filter().period, 12);
    window.CheBox[8]->setChecked(false);
    window.Combox[2]->setCurrentIndex(3);

    QStringList listed;
    prompter.windows[QStringLiteral("frm_KM_Pr")] = [&](QDialog* dialog) {
        auto* list = qobject_cast<frm_KM_Pr*>(dialog);
        EXPECT_EQ(list->mode(), ReceiptListMode::Issue);
        listed = column(*list, 8);
        return int(QDialog::Rejected);
    };
    window.cmdSelect_Click();
    EXPECT_EQ(listed, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(g_KM_Title, QStringLiteral("- شهريور 1394"));
    EXPECT_EQ(g_KM_Month, QStringLiteral("1394/06"));
}

// The issue list: its columns, the running count and sum of the ticked rows, tick all and none,
// and a sort that takes the ticks with their rows.
TEST_P(ReceiptWindows, IssueListCountsTheTickedRows)
{
    {
        ASSERT_TRUE(build(QStringLiteral("1394/06")));
        frm_KM_Pr empty;
        EXPECT_EQ(empty.model()->rowCount(), 0);
        EXPECT_EQ(empty.txtNUM->text(), QStringLiteral("تعداد انتخابي : 0 ; مبلغ : "));
    }
    addThree();
    frm_KM_Pr list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("صدور قبوض مشاركت ماهيانه"));
    EXPECT_TRUE(list.MSH->isColumnHidden(0));
    EXPECT_EQ(list.model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("نام ولمار"));
    EXPECT_EQ(column(list, 10), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 0 ; مبلغ : "));
    tick(list, 0);
    tick(list, 2);
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 2 ; مبلغ : 400,000"));
    EXPECT_EQ(list.txtNUM->property("Tag").toInt(), 2);
    tick(list, 0, false);
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 1 ; مبلغ : 300,000"));
    list.model()->sort(3, Qt::DescendingOrder);
    EXPECT_EQ(column(list, 8), (QStringList{"3", "2", "1"}));
    EXPECT_TRUE(list.model()->isTicked(0));
    EXPECT_EQ(list.frm_KM_Pr_SelectedList(), QList<qint64>{3});
    list.cmdSel_Click(1);
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 3 ; مبلغ : 600,000"));
    list.cmdSel_Click(0);
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 0 ; مبلغ : "));
    EXPECT_TRUE(list.frm_KM_Pr_SelectedList().isEmpty());
    EXPECT_FALSE(list.Z_Date[0]);
}

// The search items of each mode, in the combo's order, and what each finds. The three the
// earlier program left open: the issue mode's row on the route and the benefactor's payment
// identifier, the collection mode's payment period.
TEST_P(ReceiptWindows, SearchItemsOfBothModes)
{
    addThree();
    makeCollectionView();
    const QString paymentId1 = scalar(QStringLiteral("SELECT ") + MDL_PayId_Velmar_M(true, {})
                                      + QStringLiteral(" FROM K_Velmar_M WHERE Code_KM = 2"))
                                   .toString();
    const QString receiptId = scalar(QStringLiteral("SELECT PaymentId_Meli(12, 13, 0)")).toString();
    struct Case {
        qint32 mode;
        int item;
        QString typed;
        QStringList keys;
    };
    const Case cases[] = {
        {ReceiptListMode::Issue, 0, "2", {"2"}},
        {ReceiptListMode::Issue, 1, "ينا", {"1"}},
        {ReceiptListMode::Issue, 1, "مینا", {"1"}},  // typed with the Persian keyboard's yeh
        {ReceiptListMode::Issue, 2, "332", {"1", "2", "3"}},
        {ReceiptListMode::Issue, 3, "1394/01", {"1", "2", "3"}},
        {ReceiptListMode::Issue, 4, "1", {"1", "2", "3"}},
        {ReceiptListMode::Issue, 5, "200000", {"2"}},
        {ReceiptListMode::Issue, 7, "5", {"2"}},
        {ReceiptListMode::Issue, 8, paymentId1, {"2"}},
        {ReceiptListMode::Issue, 0, "", {"1", "2", "3"}},
        {ReceiptListMode::Collection, 0, "12", {"12"}},
        {ReceiptListMode::Collection, 1, "3", {"13"}},
        {ReceiptListMode::Collection, 2, "مينا", {"10"}},
        {ReceiptListMode::Collection, 3, "12", {"13"}},
        {ReceiptListMode::Collection, 4, "حسن", {"10", "12", "13"}},
        {ReceiptListMode::Collection, 5, "/06/", {"13"}},
        {ReceiptListMode::Collection, 6, "100000", {"10"}},
        {ReceiptListMode::Collection, 7, "مراجعه", {"10"}},
        {ReceiptListMode::Collection, 8, receiptId, {"13"}},
        {ReceiptListMode::Collection, 8, "", {"10", "12", "13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.mode) + QLatin1Char('/') + QString::number(c.item)).toStdString());
        g_KM_Pr_Mode = c.mode;
        frm_KM_Pr list;
        ASSERT_EQ(list.Combox[0]->count(), 9);
        list.Combox[0]->setCurrentIndex(c.item);
        list.TxT[0]->setText(c.typed);
        list.cmdFind_Click();
        QStringList keys;
        for (int row = 0; row < list.model()->rowCount(); ++row)
            keys << list.model()->rawValue(row, 0).toString();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(list.Combox[0]->count(), 9);
    }
    g_KM_Pr_Mode = ReceiptListMode::Issue;
    frm_KM_Pr issue;
    EXPECT_EQ(issue.Combox[0]->currentIndex(), -1);
    EXPECT_EQ(issue.Combox[0]->itemText(0), QStringLiteral("كد ولمار"));
    EXPECT_EQ(issue.Combox[0]->itemText(8), QStringLiteral("كد شناسه بانك ملي"));
}

// The collection list: receipts of no amount are not listed, the rest by receipt number; it has
// the action date and no Save.
TEST_P(ReceiptWindows, CollectionListShowsOpenReceiptsByNumber)
{
    makeCollectionView();
    g_KM_Pr_Mode = ReceiptListMode::Collection;
    frm_KM_Pr list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("وصول قبوض مشاركت ماهيانه"));
    EXPECT_EQ(column(list, 8), (QStringList{"10", "12", "13"}));
    EXPECT_EQ(column(list, 5), (QStringList{"1 ماهه", "3 ماهه", "12 ماهه"}));
    EXPECT_EQ(list.Combox[0]->currentIndex(), 0);
    EXPECT_EQ(list.Z_Date[0]->Text(), QStringLiteral("1394/06/15"));
    EXPECT_TRUE(list.cmdSave->isHidden());
    tick(list, 0);
    tick(list, 2);
    EXPECT_EQ(list.txtNUM->text(), QStringLiteral("تعداد انتخابي : 2 ; مبلغ : 400,000"));
    list.CmdSave_Click();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Save with nothing ticked says so and opens nothing; with rows ticked it hands exactly those
// benefactors to the issue dialog and empties the hand-over afterwards.
TEST_P(ReceiptWindows, SaveHandsTheTickedBenefactorsToTheDialog)
{
    addThree();
    MDL_Set_Modal_Showing(true);
    frm_KM_Pr list;
    prompter.answers = {MsgAnswer::Yes};
    list.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{NothingChosenText});
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    QList<qint64> handed;
    prompter.windows[QStringLiteral("frm_KM_Sodor_Save")] = [&handed](QDialog*) {
        handed = g_List_ID;
        return int(QDialog::Rejected);
    };
    tick(list, 2);
    tick(list, 0);
    list.CmdSave_Click();
    EXPECT_EQ(handed, (QList<qint64>{1, 3}));
    EXPECT_TRUE(g_List_ID.isEmpty());
}

// The issue dialog: Save disabled without a hand-over; otherwise today's date, the run's
// description and the chosen benefactors' total in figures and words; the document box keeps a
// number; the description box takes 50 characters.
TEST_P(ReceiptWindows, IssueDialogFilledForTheHandOver)
{
    addThree();
    {
        frm_KM_Sodor_Save none;
        EXPECT_FALSE(none.cmdSave->isEnabled());
    }
    g_KM_Title = QStringLiteral("- شهريور 1394");
    g_List_ID = {1, 3};
    frm_KM_Sodor_Save dialog;
    EXPECT_EQ(dialog.windowTitle(), QString());
    EXPECT_EQ(dialog.Z_Date[0]->Text(), QStringLiteral("1394/06/15"));
    EXPECT_EQ(dialog.TxT[0]->text(), QStringLiteral("بابت قبض مشاركت - شهريور 1394"));
    EXPECT_EQ(dialog.Z_Price[0]->Price(), 400000);
    EXPECT_EQ(dialog.lblHorof->text(), dialog.Z_Price[0]->Horof());
    EXPECT_FALSE(dialog.lblHorof->text().isEmpty());
    dialog.TxT[1]->setText(QStringLiteral("12ab"));
    EXPECT_EQ(dialog.TxT[1]->text(), QStringLiteral("12"));
    dialog.TxT[1]->setText(QString());
    dialog.TxT[0]->setText(QString(51, QChar(u'ب')));
    EXPECT_EQ(dialog.TxT[0]->text().size(), 50);
    EXPECT_EQ(dialog.TxT[1]->text(), QStringLiteral("0"));
    EXPECT_FALSE(g_Is_Save);
}

// No collector, one that does not exist, or the confirmation declined: nothing is issued and the
// dialog stays.
TEST_P(ReceiptWindows, IssueDialogIssuesNothingWithoutCollectorOrConsent)
{
    addThree();
    g_List_ID = {1, 2};
    struct Case {
        const char* name;
        double collector;
        QStringList told;
    };
    for (const Case& c : {Case{"none", 0, {IncompleteText}}, Case{"unknown", 99, {IncompleteText}},
                          Case{"no issue date", double(Collector), {IncompleteText}},
                          Case{"declined", double(Collector), {Confirm}}}) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter answering;
        answering.answers = {MsgAnswer::Yes};
        if (QLatin1String(c.name) == QLatin1String("declined"))
            answering.answers = {MsgAnswer::Cancel};
        frm_KM_Sodor_Save dialog;
        dialog.show();
        dialog.Z_SH[0]->setZ_ID(c.collector);
        if (QLatin1String(c.name) == QLatin1String("no issue date"))
            for (QLineEdit* part : dialog.Z_Date[0]->findChildren<QLineEdit*>())
                part->clear();
        dialog.CmdSave_Click();
        EXPECT_EQ(answering.texts(), c.told);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 0);
        EXPECT_FALSE(g_Is_Save);
    }
}

// The whole road: month, list, tick, save, dialog, confirm, messages asked for, receipts issued
// and handed to the printer dialog; cancelling that still leaves them issued, the dialog closed
// and the list refreshed without them.
TEST_P(ReceiptWindows, FromTheMonthToThePrintedReceipts)
{
    addThree();
    exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@NAME @PRICE' WHERE ID_SH = 100"));
    MDL_Set_Modal_Showing(true);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    QStringList refreshed;
    prompter.windows[QStringLiteral("frm_KM_Sodor_Save")] = [](QDialog* window) {
        auto* dialog = qobject_cast<frm_KM_Sodor_Save*>(window);
        dialog->Z_SH[0]->setZ_ID(Collector);
        dialog->TxT[1]->setText(QStringLiteral("55"));
        dialog->CmdSave_Click();
        EXPECT_EQ(dialog->issued(), (QList<qint64>{1, 2}));
        return int(QDialog::Accepted);
    };
    prompter.reject({"frmPrint"});
    prompter.windows[QStringLiteral("frm_KM_Pr")] = [&](QDialog* window) {
        auto* list = qobject_cast<frm_KM_Pr*>(window);
        tick(*list, 1);
        tick(*list, 2);
        list->CmdSave_Click();
        refreshed = column(*list, 8);
        return int(QDialog::Rejected);
    };
    frm_KM_Sodor filter;
    filter.cmdSelect_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{Confirm, SmsQuestionText}));
    EXPECT_EQ(prompter.windowsShown,
              (QStringList{QStringLiteral("frm_KM_Pr"), QStringLiteral("frm_KM_Sodor_Save"), QStringLiteral("frmPrint")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, Code_KM, Price, Ghabz_Daste, Babat FROM K_KM_Ghabz")),
              (QStringList{QStringLiteral("1|2|200000|55|بابت قبض مشاركت - شهريور 1394"),
                           QStringLiteral("2|3|300000|55|بابت قبض مشاركت - شهريور 1394")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Matn_SMS FROM SMS_Send")),
              (QStringList{QStringLiteral("2|رضا رضايي 200000"), QStringLiteral("3|سارا رضايي 300000")}));
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(g_Is_Save);
}

// Declining the messages issues the receipts without them; with the switch off nobody is asked.
TEST_P(ReceiptWindows, MessagesOnlyWhenWanted)
{
    addThree();
    for (const bool switchedOn : {true, false}) {
        SCOPED_TRACE(switchedOn);
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = ?, SMS_Matn_KG = '@NAME' WHERE ID_SH = 100"), {switchedOn ? 1 : 0});
        ScriptedPrompter answering;
        answering.answers = {MsgAnswer::Yes, MsgAnswer::No};
        answering.reject({"frmPrint"});
        MDL_Set_Modal_Showing(true);
        g_List_ID = {switchedOn ? 1 : 2};
        frm_KM_Sodor_Save dialog;
        dialog.Z_SH[0]->setZ_ID(Collector);
        dialog.CmdSave_Click();
        EXPECT_EQ(answering.texts(), (switchedOn ? QStringList{Confirm, SmsQuestionText} : QStringList{Confirm}));
        EXPECT_EQ(dialog.issued().size(), 1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(ReceiptWindows);

}
