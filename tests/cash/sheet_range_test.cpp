#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/cash_module.h"
#include "cash/frm_b_naghd.h"
#include "cash/frm_k_gh_tahvil.h"
#include "cash/frm_k_gh_tasvie.h"
#include "cash/frm_k_ghabz.h"
#include "cash/frm_resid.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/payer_choice.h"
#include "forms_common/service_hooks.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"
#include "support/date_keys.h"
#include "support/keyboard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
const QString OneSerialOnly = QStringLiteral("امكان ذخيره مركب چند سريال در دريافت نقدي نيست");

// The acknowledgement windows opened since the test began, newest last.
QList<frmResid*> acknowledgements()
{
    QList<frmResid*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmResid*>(widget))
            found << window;
    return found;
}

QStringList counts(const SheetRangeForm& window)
{
    return {window.lblHrf[0]->text(), window.lblHrf[1]->text()};
}

class SheetHandOver : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        MDL_Install_Cash();
    }

    static void chooseRange(SheetRangeForm& window, qint32 book, qint64 first, qint64 last)
    {
        window.Z_SH[0]->setZ_ID(book);
        window.TxT[0]->setText(QString::number(first));
        window.TxT[1]->setText(QString::number(last));
    }
};

// Book 1000..1049: chosen, it proposes its whole range, 50 and 50; handed over, every sheet goes
// to the collector with the date and description, and the acknowledgement names the range. A
// second hand-over over the same range moves only the sheets still at the institution.
TEST_P(SheetHandOver, CountsFiftyThenForty)
{
    addBook(1, 1000, 1049);
    addBook(2, 1000, 1049);
    setSheets(2, 1010, 1019, 2);
    exec(QStringLiteral("UPDATE K_Ghabz SET Code_KT = NULL WHERE ID_K_D_Ghabz = 2"));
    insert("K_Tahsildar", {{"Code_KT", 8}, {"Name_KT", QStringLiteral("اولي")}, {"BGN", 1}});
    exec(QStringLiteral("UPDATE K_Ghabz SET Code_KT = 8 WHERE ID_K_D_Ghabz = 2 AND BGN = 2"));
    struct Case {
        qint32 book;
        QStringList counts;
        QString after;
    };
    for (const Case& c : {Case{1, {QStringLiteral("50"), QStringLiteral("50")}, QStringLiteral("2|7|50")},
                          Case{2, {QStringLiteral("50"), QStringLiteral("40")}, QStringLiteral("2|7|40")}}) {
        SCOPED_TRACE(c.book);
        auto window = open<frm_K_Gh_Tahvil>();
        window->Z_SH[0]->setZ_ID(c.book);
        emit window->Z_SH[0]->Selected();
        EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("1000"));
        EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("1049"));
        EXPECT_EQ(counts(*window), c.counts);
        window->Z_SH[1]->setZ_ID(Collector);
        window->TxT[2]->setText(QStringLiteral("محله 'الف' 50%"));
        window->CmdSave_Click();
        EXPECT_FALSE(window->cmdSave->isEnabled());
        EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Code_KT, COUNT(*) FROM K_Ghabz WHERE ID_K_D_Ghabz = ") + QString::number(c.book)
                       + QStringLiteral(" AND Date_T = '1394/06/01' AND Matn_T = 'محله ''الف'' 50%' GROUP BY BGN, Code_KT")),
                  QStringList{c.after});
        const QList<frmResid*> shown = acknowledgements();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last()->Label1[1]->text(), QStringLiteral("شماره: 1000"));
        EXPECT_EQ(shown.last()->Label1[10]->text(), QStringLiteral("كد دسته قبض: ") + QString::number(c.book));
        EXPECT_TRUE(shown.last()->Label1[3]->text().startsWith(QStringLiteral("تعداد 50 برگه قبض از شماره 1000 تا شماره 1049")));
        EXPECT_EQ(shown.last()->Label1[7]->text(), QStringLiteral("حسن تحصيلدار"));
        qDeleteAll(shown);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KT, COUNT(*) FROM K_Ghabz WHERE ID_K_D_Ghabz = 2 AND SN BETWEEN 1010 AND 1019 "
                                  "GROUP BY Code_KT")),
              QStringList{QStringLiteral("8|10")});
}

// Ranges as typed: one serial is a hand-over of one sheet; a range outside the book, reversed,
// or of sheets already away answers the range message and moves nothing.
TEST_P(SheetHandOver, RangesAsTyped)
{
    addBook(1, 1000, 1049);
    setSheets(1, 1040, 1049, 2);
    struct Case {
        qint64 first, last;
        QStringList counts;
        QString message;
        qint64 moved;
    };
    const std::vector<Case> cases = {
        {1005, 1005, {QStringLiteral("1"), QStringLiteral("1")}, QString(), 1},
        {2000, 2010, {QStringLiteral("11"), QStringLiteral("0")}, WrongSerialText, 0},
        {1020, 1010, {QStringLiteral("-9"), QStringLiteral("0")}, WrongSerialText, 0},
        {1040, 1049, {QStringLiteral("10"), QStringLiteral("0")}, WrongSerialText, 0},
        {1, 2000000, {QStringLiteral("2000000"), QStringLiteral("39")}, QString(), 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE BGN = 2")).toLongLong();
        auto window = open<frm_K_Gh_Tahvil>();
        chooseRange(*window, 1, c.first, c.last);
        EXPECT_EQ(counts(*window), c.counts);
        window->Z_SH[1]->setZ_ID(Collector);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE BGN = 2")).toLongLong() - before, c.moved);
        qDeleteAll(acknowledgements());
    }
}

// A clerk's way through the hand-over: the book chosen proposes its range, Enter walks the
// serials, collector, date and description to Save.
TEST_P(SheetHandOver, EnterWalksTheHandOver)
{
    addBook(1, 101, 150);
    auto window = open<frm_K_Gh_Tahvil>();
    window->Z_SH[0]->setFocus();
    typeText(QStringLiteral("1"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->TxT[0]));
    EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("150"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->TxT[1]));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_SH[1]));
    typeText(QString::number(Collector));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    pressEnter();
    pressEnter();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->TxT[2]));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);
    pressHotkey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_EQ(stateCounts(1), QStringList{QStringLiteral("2|50")});
}

VELMARIS_ON_EVERY_ENGINE(SheetHandOver);

class SheetSettlement : public SheetHandOver {
protected:
    void SetUp() override
    {
        SheetHandOver::SetUp();
        serviceHooks().sendTransactionSms = [this](QWidget*, qint64 code, const QString&, double amount, const QString&,
                                                   qint64 party, qint32 kind) {
            offered << QStringList{QString::number(code), QString::number(qint64(amount)), QString::number(party),
                                   QString::number(kind)}
                           .join(QLatin1Char('|'));
        };
    }

    QStringList offered;
};

// Opened on a sheet from list 56: its book and serial are the range, counted 1 and 1, and the
// focus waits on the last serial.
TEST_P(SheetSettlement, OpenedOnASheet)
{
    addBook(3, 1000, 1049);
    setSheets(3, 1005, 1005, 2);
    const qint32 sheet = scalar(QStringLiteral("SELECT ID_Ghabz FROM K_Ghabz WHERE SN = 1005")).toInt();
    frm_K_Gh_Tasvie window;
    window.setProperty("ID_Ghabz", sheet);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.Z_SH[0]->z_ID(), 3);
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("1005"));
    EXPECT_EQ(window.TxT[1]->text(), QStringLiteral("1005"));
    EXPECT_EQ(counts(window), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(QApplication::focusWidget(), window.TxT[1]);
    EXPECT_EQ(window.ID_Ghabz(), 0);
}

// A clerk's way through the settlement: Enter in the first serial proposes that one sheet, then
// walks the account, date, amount and description to the donation box, whose Enter leads to Save
// while it is not ticked and to the receipt number while it is.
TEST_P(SheetSettlement, EnterWalksTheSettlement)
{
    addBook(1, 1000, 1049);
    setSheets(1, 1000, 1049, 2);
    auto window = open<frm_K_Gh_Tasvie>();
    window->Z_SH[0]->setZ_ID(1);
    window->TxT[0]->setFocus();
    typeText(QStringLiteral("1007"));
    pressEnter();
    EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("1007"));
    EXPECT_EQ(counts(*window), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Select[0]));
    typeText(QStringLiteral("1"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    pressEnter();
    pressEnter();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Price[0]));
    typeText(QStringLiteral("30000"));
    pressEnter();
    QCoreApplication::processEvents();
    EXPECT_TRUE(focusWithin(window->TxT[2]));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->CheBox[0]);
    window->CheBox[0]->setChecked(true);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->TxT[3]);
    window->CheBox[0]->setChecked(false);
    window->CheBox[0]->setFocus();
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);
    pressHotkey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT SN, BGN, Price FROM K_Ghabz WHERE BGN = 5")), QStringList{QStringLiteral("1007|5|30000")});
}

// 1000..1049 with 40 sheets at collectors: 50 and 40; settled with 50,000 each and no donation;
// the donation box refuses a range of several serials; an empty amount settles at 0.
TEST_P(SheetSettlement, SettlesTheSheetsWithCollectors)
{
    addBook(1, 1000, 1049);
    setSheets(1, 1000, 1039, 2);
    prompter.answers = {MsgAnswer::Yes};
    auto window = open<frm_K_Gh_Tasvie>();
    chooseRange(*window, 1, 1000, 1049);
    EXPECT_EQ(counts(*window), (QStringList{QStringLiteral("50"), QStringLiteral("40")}));
    window->Z_Select[0]->setZ_ID(1);
    window->Z_Price[0]->setPrice(50000);
    window->CheBox[0]->setChecked(true);
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{OneSerialOnly});
    EXPECT_EQ(stateCounts(1), (QStringList{QStringLiteral("1|10"), QStringLiteral("2|40")}));
    window->CheBox[0]->setChecked(false);
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN, ID_K_SetN, Price, Date_S, COUNT(*) FROM K_Ghabz GROUP BY BGN, ID_K_SetN, Price, Date_S")),
              (QStringList{QStringLiteral("1|-|0|-|10"), QStringLiteral("5|1|50000|1394/06/01|40")}));
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd")).toInt(), 0);

    addBook(2, 1, 2);
    setSheets(2, 1, 2, 2);
    window->cmdNew_Click();
    chooseRange(*window, 2, 1, 2);
    window->Z_Select[0]->setZ_ID(1);
    window->CmdSave_Click();
    EXPECT_EQ(stateCounts(2), QStringList{QStringLiteral("5|2")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Price) FROM K_Ghabz WHERE ID_K_D_Ghabz = 2")).toInt(), 0);
}

// One sheet with its donation: general benefactor 25, 100,000 rials, receipt 731; the sheet is
// settled and the donation written whole (level and deposit number included), the message of
// kind 2 offered. A taken receipt number asks for a new one and leaves the sheet with its
// collector and the window in its edit state.
TEST_P(SheetSettlement, OneSheetWithItsDonation)
{
    addBook(1, 1000, 1049);
    setSheets(1, 1000, 1001, 2);
    insert("B_Naghd", {{"Code_N", 731}, {"Date_N", g_Today}, {"ID_K_SetN", 1}, {"Code_K", General}, {"Price", 1},
                       {"Code_SN", Cashier}, {"Matn", QStringLiteral("")}, {"BGN", 1}, {"Fish", QStringLiteral("0")},
                       {"Noe_BG", 0}});
    g_User_Noe_BG = 1;
    const auto settle = [this](qint64 serial, qint64 receipt) {
        auto window = open<frm_K_Gh_Tasvie>();
        chooseRange(*window, 1, serial, serial);
        window->Z_Select[0]->setZ_ID(1);
        window->Z_Price[0]->setPrice(100000);
        window->TxT[2]->setText(QStringLiteral("نذر"));
        window->CheBox[0]->setChecked(true);
        window->TxT[3]->setText(QString::number(receipt));
        window->Z_SH[2]->setZ_ID(Cashier);
        window->payer().shownBox()->setZ_ID(General);
        window->CmdSave_Click();
        return window;
    };
    prompter.answers = {MsgAnswer::Yes};
    auto refused = settle(1000, 731);
    EXPECT_EQ(refused->Z_SH[2]->Text(), QStringLiteral("مريم صندوقي"));
    EXPECT_EQ(prompter.texts(), QStringList{ReceiptCodeTakenText});
    EXPECT_EQ(refused->TxT[3]->text(), QStringLiteral("732"));
    EXPECT_TRUE(refused->cmdSave->isEnabled());
    EXPECT_EQ(stateCounts(1), (QStringList{QStringLiteral("1|48"), QStringLiteral("2|2")}));
    EXPECT_TRUE(offered.isEmpty());

    exec(QStringLiteral("DELETE FROM B_Naghd"));
    auto saved = settle(1001, 731);
    EXPECT_EQ(rows(QStringLiteral("SELECT SN, BGN, Price FROM K_Ghabz WHERE BGN = 5")), QStringList{QStringLiteral("1001|5|100000")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Date_N, ID_K_SetN, Code_K, Code_KM, Price, Code_SN, Matn, Fish, Noe_BG, BGN, ID_U "
                                  "FROM B_Naghd")),
              QStringList{QStringLiteral("731|1394/06/01|1|25|-|100000|3|نذر|0|1|1|12")});
    EXPECT_EQ(offered, QStringList{QStringLiteral("731|100000|25|2")});
    EXPECT_FALSE(saved->cmdSave->isEnabled());
}

// A sheet walked through its life: handed over (1 → 2), settled from list 56's Edit (2 → 5),
// given back to its collector from list 57 (5 → 2) and to the institution from list 56 (2 → 1).
TEST_P(SheetSettlement, SheetWalkedThroughItsStates)
{
    MDL_Install_Lists();
    g_User_Noe_BG = 2;
    addBook(1, 1000, 1002);
    const auto state = [] {
        return rows(QStringLiteral("SELECT BGN, Code_KT, Price FROM K_Ghabz WHERE SN = 1001")).value(0);
    };

    auto handOver = open<frm_K_Gh_Tahvil>();
    chooseRange(*handOver, 1, 1001, 1001);
    handOver->Z_SH[1]->setZ_ID(Collector);
    handOver->CmdSave_Click();
    qDeleteAll(acknowledgements());
    EXPECT_EQ(state(), QStringLiteral("2|7|0"));

    frm_Z_SH withCollectors(56, false, {});
    ASSERT_EQ(withCollectors.gridRowCount(), 2);
    withCollectors.setGridCurrentRow(1);
    withCollectors.cmdEdit_Click();
    frm_K_Gh_Tasvie* settlement = nullptr;
    for (auto* window : withCollectors.findChildren<frm_K_Gh_Tasvie*>())
        if (window->isVisible())
            settlement = window;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->TxT[0]->text(), QStringLiteral("1001"));
    settlement->Z_Select[0]->setZ_ID(1);
    settlement->Z_Price[0]->setPrice(20000);
    settlement->CmdSave_Click();
    delete settlement;
    EXPECT_EQ(state(), QStringLiteral("5|7|20000"));

    frm_Z_SH settled(57, false, {});
    ASSERT_EQ(settled.gridRowCount(), 2);
    settled.setGridCurrentRow(1);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    settled.cmdDelete_Click();
    EXPECT_EQ(state(), QStringLiteral("2|7|-"));

    withCollectors.SMA(false);
    withCollectors.setGridCurrentRow(1);
    prompter.answers = {MsgAnswer::Yes};
    withCollectors.cmdDelete_Click();
    EXPECT_EQ(state(), QStringLiteral("1|-|-"));
}

VELMARIS_ON_EVERY_ENGINE(SheetSettlement);


// Every cash window with a date: its date typed with or without Enter after each part gives the
// same date and the same next field.
class CashDateBoxes : public CashDatabase {
protected:
    // Keeps the window open while its date box is typed into.
    template <typename Window>
    Z_Date* keep(std::unique_ptr<Window> window)
    {
        Z_Date* box = window->Z_Date[0];
        shown = std::move(window);
        return box;
    }

    std::unique_ptr<QWidget> shown;
};

TEST_P(CashDateBoxes, TypedWithOrWithoutEnterAlike)
{
    addBook(1, 101, 150);
    const std::pair<const char*, std::function<Z_Date*()>> windows[] = {
        {"frm_B_Naghd", [this] { return keep(open<frm_B_Naghd>()); }},
        {"frm_K_Ghabz", [this] { return keep(open<frm_K_Ghabz>()); }},
        {"frm_K_Gh_Tahvil", [this] { return keep(open<frm_K_Gh_Tahvil>()); }},
        {"frm_K_Gh_Tasvie", [this] { return keep(open<frm_K_Gh_Tasvie>()); }},
    };
    for (const auto& [name, opened] : windows) {
        SCOPED_TRACE(name);
        expectDateTypedAlikeWithAndWithoutEnter(opened());
        shown.reset();
    }
}

VELMARIS_ON_EVERY_ENGINE(CashDateBoxes);
}
