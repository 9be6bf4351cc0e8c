#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/cash_donation.h"
#include "cash/frm_b_naghd.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/error_handler.h"
#include "documents/payer_choice.h"
#include "forms_common/report_support.h"
#include "forms_common/service_hooks.h"
#include "sql/amount_words.h"
#include "support/keyboard.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString Settled = QStringLiteral("اين شماره قبض قبلا تسويه شده است");

// A transaction message the window offered: receipt code, text, amount, date, party, kind.
struct OfferedSms {
    qint64 code;
    QString text;
    double amount;
    QString date;
    qint64 party;
    qint32 kind;
};

class CashDonations : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        serviceHooks().sendTransactionSms = [this](QWidget*, qint64 code, const QString& text, double amount,
                                                   const QString& date, qint64 party, qint32 kind) {
            offered.push_back({code, text, amount, date, party, kind});
        };
        ASSERT_TRUE(report_test::copyShippedLayout(QStringLiteral("K_R_Naghd"), home->file(QStringLiteral("Report"))));
    }

    // A donation typed in: code, general or participating payer, amount, description.
    void fill(frm_B_Naghd& window, qint64 code, bool general, qint64 amount, const QString& description = {})
    {
        window.codeBox()->setText(QString::number(code));
        window.Z_Select[0]->setZ_ID(1);
        window.payer().choose(general);
        window.payer().shownBox()->setZ_ID(general ? General : Participating);
        window.Z_Price[0]->setPrice(amount);
        window.Z_SH[2]->setZ_ID(Cashier);
        window.descriptionBox()->setPlainText(description);
    }

    // The sheet label after the focus left the code box.
    static QString labelAfterLeaving(frm_B_Naghd& window)
    {
        window.codeBox()->setFocus();
        window.depositBox()->setFocus();
        return window.lbl_Code->text();
    }

    std::vector<OfferedSms> offered;
};

// The sheet of the donation's serial, in each state it can be in: the label shown on leaving the
// code, and the state and settlement columns after the save. A sheet still at the institution is
// never settled, also when another book holds the same serial with a collector.
TEST_P(CashDonations, DonationSettlesTheSheetOfItsSerial)
{
    struct Case {
        qint32 state;  // of book 1's sheet 1025; 0: book 1 does not reach 1025
        QString label;
        QString after;
    };
    const std::vector<Case> cases = {
        {0, QString(), QStringLiteral("-")},
        {1, QStringLiteral("قبلي"), QStringLiteral("1|-|0|-|-|-")},
        {2, QStringLiteral("قبض شماره 1025"), QStringLiteral("5|1|150000|1394/06/01|نذر|12")},
        {5, Settled, QStringLiteral("5|1|150000|1394/06/01|نذر|12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        exec(QStringLiteral("DELETE FROM K_D_Ghabz"));
        addBook(1, 1000, c.state == 0 ? 1020 : 1049);
        if (c.state != 0)
            addBook(2, 1020, 1030);  // the same serial in another book, at the institution
        if (c.state != 0 && c.state != 1)
            setSheets(1, 1025, 1025, c.state);
        auto window = open<frm_B_Naghd>();
        window->lbl_Code->setText(QStringLiteral("قبلي"));
        fill(*window, 1025, true, 150000, QStringLiteral(" نذر "));
        EXPECT_EQ(labelAfterLeaving(*window), c.label);
        window->CmdSave_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd WHERE Code_N = 1025")).toInt(), 1);
        const QStringList sheet = rows(QStringLiteral("SELECT BGN, ID_K_SetN, Price, Date_S, Matn_S, ID_U FROM K_Ghabz "
                                                      "WHERE ID_K_D_Ghabz = 1 AND SN = 1025"));
        EXPECT_EQ(sheet.value(0, QStringLiteral("-")), c.after);
        if (c.state != 0)
            EXPECT_EQ(stateCounts(2), QStringList{QStringLiteral("1|11")});
    }
}

// An amount beyond a sheet's 32-bit column: saved alike on both engines while no sheet with a
// collector or settled has the serial; refused with the window's message, nothing written, when
// one has, also when the sheet was handed over after the window's check (the save itself asks).
TEST_P(CashDonations, AmountBeyondTheSheetColumnSettlesNoSheet)
{
    constexpr qint64 Beyond = 3000000000LL;
    constexpr qint64 Largest = 2147483647LL;
    const struct {
        const char* what;
        qint32 state;  // of the sheet of serial 1025; 0: no sheet has it
        qint64 amount;
        bool checked;  // through Save, or straight to S_Data as after a check passed
        bool saved;
        QString sheet;
    } cases[] = {
        {"no sheet", 0, Beyond, true, true, QStringLiteral("-")},
        {"a sheet at the institution", 1, Beyond, true, true, QStringLiteral("1|0")},
        {"a sheet with a collector", 2, Beyond, true, false, QStringLiteral("2|0")},
        {"a settled sheet", 5, Beyond, true, false, QStringLiteral("5|0")},
        {"handed over after the check", 2, Beyond, false, false, QStringLiteral("2|0")},
        {"the largest a sheet holds", 2, Largest, true, true, QStringLiteral("5|2147483647")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        exec(QStringLiteral("DELETE FROM K_D_Ghabz"));
        if (c.state != 0)
            addBook(1, 1000, 1049);
        if (c.state > 1)
            setSheets(1, 1025, 1025, c.state);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        offered.clear();
        auto window = open<frm_B_Naghd>();
        fill(*window, 1025, true, c.amount);
        if (c.checked)
            window->CmdSave_Click();
        else
            window->S_Data(0);
        EXPECT_EQ(prompter.texts(), c.saved ? QStringList() : QStringList{TooLargeText});
        EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM B_Naghd")),
                  c.saved ? QStringList{QString::number(c.amount)} : QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Price FROM K_Ghabz WHERE SN = 1025")).value(0, QStringLiteral("-")),
                  c.sheet);
        EXPECT_EQ(offered.size(), c.saved ? 1u : 0u);
        if (!c.saved) {
            EXPECT_TRUE(focusWithin(window->Z_Price[0]));
            EXPECT_TRUE(window->cmdSave->isEnabled());
        }
    }
}

// The row as the window writes it, for either payer: the payer's code in its column and NULL in
// the other, the deposit number as a number (0 when empty), the amount in words, the saving
// user's level; then the message of the payer's kind is offered and the receipt printed.
TEST_P(CashDonations, DonationRowOfEachPayer)
{
    struct Case {
        bool general;
        QString deposit;
        QString row;
        qint32 kind;
    };
    const std::vector<Case> cases = {
        {true, QString(), QStringLiteral("731|1394/06/01|1|25|-|100000|3|0|1|12|100|2|نذر"), 2},
        {false, QStringLiteral("000123456789012"), QStringLiteral("732|1394/06/01|1|-|30|100000|3|123456789012|1|12|100|2|نذر"), 4},
    };
    g_User_Noe_BG = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        offered.clear();
        g_Edit_B_Naghd = 0;
        auto window = open<frm_B_Naghd>();
        EXPECT_EQ(window->codeBox()->text(), c.general ? QStringLiteral("1") : QStringLiteral("732"));
        fill(*window, c.general ? 731 : 732, c.general, 100000, QStringLiteral("نذر"));
        window->depositBox()->setText(c.deposit);
        // The receipt opens in the report window, modally.
        QString receipt;
        prompter.windows.insert(QStringLiteral("frmRPT"), [&receipt](QDialog* dialog) {
            receipt = dialog->windowTitle();
            return int(QDialog::Rejected);
        });
        MDL_Set_Modal_Showing(true);
        window->CmdSave_Click();
        MDL_Set_Modal_Showing(false);
        EXPECT_EQ(receipt, QStringLiteral("دريافت كمك نقدي از ولمارين"));
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Date_N, ID_K_SetN, Code_K, Code_KM, Price, Code_SN, Fish, BGN, ID_U, ID_SH, "
                                      "Noe_BG, Matn FROM B_Naghd WHERE Code_N = ")
                       + QString::number(c.general ? 731 : 732)),
                  QStringList{c.row});
        EXPECT_EQ(scalar(QStringLiteral("SELECT Horof FROM B_Naghd WHERE Code_N = ?"), {c.general ? 731 : 732}).toString(),
                  window->Z_Price[0]->Horof());
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].code, c.general ? 731 : 732);
        EXPECT_EQ(offered[0].party, c.general ? General : Participating);
        EXPECT_EQ(offered[0].kind, c.kind);
        EXPECT_EQ(offered[0].amount, 100000);
        EXPECT_FALSE(window->cmdSave->isEnabled());
        EXPECT_TRUE(window->cmdNew->isEnabled());
        EXPECT_TRUE(g_Is_Save);
        EXPECT_EQ(g_Edit_B_Naghd, 0);
    }
}

// The printed receipt shows the donation with its payer, account and cashier by name, and the
// amount in figures and in words.
TEST_P(CashDonations, ReceiptLayoutShowsTheDonation)
{
    exec(QStringLiteral("UPDATE K_SetN SET Name_K_SetN = ? WHERE ID_K_SetN = 1"), {QStringLiteral("كمكهاي مردمي")});
    insert("B_Naghd", {{"Code_N", 731}, {"Date_N", g_Today}, {"ID_K_SetN", 1}, {"Code_KM", Participating},
                       {"Code_K", QVariant(QMetaType::fromType<qint64>())}, {"Price", 1250000}, {"Code_SN", Cashier},
                       {"Matn", QStringLiteral("نذر <سلامتي>")}, {"BGN", 1}, {"Fish", QStringLiteral("0")}, {"Noe_BG", 0}});
    QString error;
    auto document = MDL_Report_Prepare(MDL_Cash_Receipt(nullptr, 731), &error);
    ASSERT_TRUE(document) << error.toStdString();
    ASSERT_TRUE(document->paginate({}));
    const QString page = document->pageHtml(0).join(QLatin1Char('\n'));
    for (const QString& shown : {QStringLiteral("731"), QStringLiteral("1394/06/01"), QStringLiteral("زهرا كريمي"),
                                 QStringLiteral("1,250,000"), MDL_Amount_Words(1250000),
                                 QStringLiteral("كمكهاي مردمي"), QStringLiteral("مريم صندوقي"), QStringLiteral("نذر &lt;سلامتي&gt;"),
                                 QStringLiteral("خيريه نمونه")})
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << "\n" << page.toStdString();
}

// Two windows propose the same code; the later save asks the taken-code question, writes
// nothing, and on Yes proposes the next free code, with which it saves.
TEST_P(CashDonations, TakenCodeAsksForANewOne)
{
    auto first = open<frm_B_Naghd>();
    auto second = open<frm_B_Naghd>();
    EXPECT_EQ(second->codeBox()->text(), first->codeBox()->text());
    fill(*first, 1, true, 5000);
    first->CmdSave_Click();
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        prompter.messages.clear();
        prompter.answers = {answer};
        fill(*second, 1, false, 7000);
        second->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{ReceiptCodeTakenText});
        EXPECT_EQ(prompter.shown(0).title, QStringLiteral("كد تكراري"));
        EXPECT_EQ(second->codeBox()->text(), answer == MsgAnswer::Yes ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_TRUE(second->cmdSave->isEnabled());
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Price FROM B_Naghd")), QStringList{QStringLiteral("1|5000")});
    }
    second->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Price FROM B_Naghd")),
              (QStringList{QStringLiteral("1|5000"), QStringLiteral("2|7000")}));
}

// An edited donation: a row above the user's level shows without Save and Save does nothing; a
// row accounting has posted is not saved again; an edited row keeps its key unless the code
// is changed, and rewrites its sheet.
TEST_P(CashDonations, EditedDonations)
{
    const QVariant none(QMetaType::fromType<qint64>());
    for (const auto& [code, level, status] : {std::tuple{10, 2, 1}, std::tuple{11, 0, 3}, std::tuple{12, 0, 1}})
        insert("B_Naghd", {{"Code_N", code}, {"Date_N", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", none},
                           {"Code_KM", Participating}, {"Price", 1000}, {"Code_SN", Cashier}, {"Matn", QStringLiteral("x")},
                           {"BGN", status}, {"Fish", QStringLiteral("44")}, {"Noe_BG", level}});
    addBook(1, 10, 12);
    setSheets(1, 12, 12, 5);

    prompter.answers = {MsgAnswer::Yes};
    g_Edit_B_Naghd = 10;
    auto high = open<frm_B_Naghd>();
    EXPECT_EQ(prompter.texts(), QStringList{LevelClosedText});
    EXPECT_TRUE(high->cmdSave->isHidden());
    high->CmdSave_Click();
    high->cmdCancel_Click();
    high->cmdNew_Click();
    EXPECT_FALSE(high->cmdSave->isHidden());

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    g_Edit_B_Naghd = 11;
    auto posted = open<frm_B_Naghd>();
    EXPECT_FALSE(posted->payer().isGeneral());
    EXPECT_EQ(posted->depositBox()->text(), QStringLiteral("44"));
    posted->Z_Price[0]->setPrice(999);
    posted->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين كمك نقدي به حسابداري ارسال شده است و قابل اصلاح نمي باشد")});
    EXPECT_TRUE(posted->cmdSave->isEnabled());

    g_Edit_B_Naghd = 12;
    auto edited = open<frm_B_Naghd>();
    edited->Z_Price[0]->setPrice(2500);
    edited->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Price, BGN FROM B_Naghd")),
              (QStringList{QStringLiteral("10|1000|1"), QStringLiteral("11|1000|3"), QStringLiteral("12|2500|1")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price FROM K_Ghabz WHERE SN = 12")).toInt(), 2500);
}

// Esc after changing the amount and the description shows the stored donation again, or the
// empty form for a new one, and nothing is written.
TEST_P(CashDonations, EscShowsTheStoredDonationAgain)
{
    const QVariant none(QMetaType::fromType<qint64>());
    insert("B_Naghd", {{"Code_N", 10}, {"Date_N", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", none},
                       {"Code_KM", Participating}, {"Price", 1000}, {"Code_SN", Cashier}, {"Matn", QStringLiteral("x")},
                       {"BGN", 1}, {"Fish", QStringLiteral("44")}, {"Noe_BG", 0}});
    for (const qint64 code : {10, 0}) {
        SCOPED_TRACE(code);
        g_Edit_B_Naghd = code;
        auto window = open<frm_B_Naghd>();
        ASSERT_TRUE(window->cmdSave->isEnabled());
        window->Z_Price[0]->setPrice(2500);
        window->Z_Date[0]->setText(QStringLiteral("1394/06/09"));
        window->descriptionBox()->setFocus();
        window->descriptionBox()->selectAll();
        typeText(QStringLiteral("صدقه"));
        QTest::keyClick(window->descriptionBox(), Qt::Key_Escape);
        EXPECT_EQ(window->codeBox()->text(), code ? QStringLiteral("10") : QString());
        EXPECT_EQ(window->Z_Price[0]->Price(), code ? 1000 : 0);
        EXPECT_EQ(window->Z_Date[0]->Text(), code ? QStringLiteral("1394/05/01") : g_Today);
        EXPECT_EQ(window->descriptionBox()->toPlainText(), code ? QStringLiteral("x") : QString());
        EXPECT_FALSE(window->cmdSave->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), window->cmdNew);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Price, Matn FROM B_Naghd")), QStringList{QStringLiteral("10|1000|x")});
}

// What Save refuses, one field at a time, and nothing written: the code, the account, the
// payer (an archived benefactor has no name), the amount, the cashier (archived too), the
// extra code while its caption is in use, and a date that is not a real day.
TEST_P(CashDonations, RequiredFieldsRefuseTheSave)
{
    insert("B_Kelvash", {{"Code_SN", 4}, {"Fame_SN", QStringLiteral("بايگاني")}, {"BGN", 2}});
    insert("K_Velmar", {{"Code_K", 26}, {"Fame_K", QStringLiteral("بايگاني")}, {"BGN", 2}});
    struct Case {
        const char* what;
        std::function<void(frm_B_Naghd&)> spoil;
        QString message;
    };
    const std::vector<Case> cases = {
        {"code", [](frm_B_Naghd& w) { w.codeBox()->clear(); }, TooSmallText},
        {"account", [](frm_B_Naghd& w) { w.Z_Select[0]->setZ_ID(0); }, IncompleteText},
        {"payer", [](frm_B_Naghd& w) { w.payer().shownBox()->setZ_ID(0); }, IncompleteText},
        {"archived payer", [](frm_B_Naghd& w) { w.payer().shownBox()->setZ_ID(26); }, IncompleteText},
        {"participating payer", [](frm_B_Naghd& w) { w.payer().choose(false); }, IncompleteText},
        {"amount", [](frm_B_Naghd& w) { w.Z_Price[0]->setPrice(0); }, IncompleteText},
        {"archived cashier", [](frm_B_Naghd& w) { w.Z_SH[2]->setZ_ID(4); }, IncompleteText},
        {"extra code", [](frm_B_Naghd& w) { w.Z_Select[1]->setZ_Caption(QStringLiteral("طرح")); }, IncompleteText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        auto window = open<frm_B_Naghd>();
        fill(*window, 50, true, 1000);
        c.spoil(*window);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_TRUE(window->cmdSave->isEnabled());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd")).toInt(), 0);
}

// The window as a clerk fills it: Enter from the code through the date, account, payer, amount,
// cashier and deposit number to the description, whose Enter (without a ready-made
// description to offer) stays until something is typed, then Save; Ctrl+S saves.
TEST_P(CashDonations, EnterWalksTheDonation)
{
    auto window = open<frm_B_Naghd>();
    window->codeBox()->setFocus();
    window->codeBox()->clear();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->codeBox()));
    typeText(QStringLiteral("900"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    pressEnter();
    pressEnter();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Select[0]));
    typeText(QStringLiteral("1"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->ChBox[0]));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_SH[0]));
    typeText(QString::number(General));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Price[0]));
    typeText(QStringLiteral("25000"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_SH[2]));
    typeText(QString::number(Cashier));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->depositBox()));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->descriptionBox()));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->descriptionBox()));
    typeText(QStringLiteral("صدقه"));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);
    pressHotkey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Code_K, Price, Code_SN, Matn FROM B_Naghd")),
              QStringList{QStringLiteral("900|25|25000|3|صدقه")});
}

VELMARIS_ON_EVERY_ENGINE(CashDonations);

}
