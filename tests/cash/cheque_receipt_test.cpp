// Cheque receipts (frm_K_Check) and their line dialog (frm_K_Check_Dtl): the lines on screen, the
// save of header and lines as one unit, and what a save refuses.
#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/frm_k_check.h"
#include "cash/frm_k_check_dtl.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "documents/lines_panel.h"
#include "documents/payer_choice.h"
#include "sql/amount_words.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/skin_marks.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
const QString DropQuestion = QStringLiteral("بدون ذخيره خارج مي شويد");
const QString ChequePosted = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");

struct Cheque {
    QString number;
    QString account;
    qint64 amount;
    QString bank = QStringLiteral("ملي مركزي");
    QString purpose = QStringLiteral("بابت كمك");
};

class ChequeReceipts : public CashDatabase {
public:
    // A cheque typed into the open line dialog and saved.
    static void typeCheque(frm_K_Check& window, const Cheque& cheque)
    {
        frm_K_Check_Dtl* dialog = window.lineDialog();
        dialog->TxT[0]->setText(cheque.number);
        dialog->Z_Date[0]->setText(QStringLiteral("1394/07/01"));
        dialog->Z_Price[0]->setPrice(cheque.amount);
        dialog->Z_Select[0]->setZ_ID(1);
        dialog->TxT[1]->setText(cheque.account);
        dialog->TxT[2]->setText(cheque.bank);
        dialog->TxT[3]->setText(cheque.purpose);
        dialog->CmdSave_Click();
    }

    static void fillHeader(frm_K_Check& window, const QString& description = QStringLiteral("چكهاي ماه"))
    {
        window.payer().choose(true);
        window.Z_SH[0]->setZ_ID(General);
        window.Z_SH[2]->setZ_ID(Cashier);
        window.TxT[1]->setText(description);
    }

    // A new receipt with its cheques, saved.
    void saveNew(frm_K_Check& window, const QList<Cheque>& cheques)
    {
        window.cmdNew_Click();
        fillHeader(window);
        window.cmdSNew_Click();
        for (const Cheque& cheque : cheques)
            typeCheque(window, cheque);
        window.lineDialog()->cmdExit_Click();
        window.CmdSave_Click();
    }

    // A new receipt's header filled and its line dialog open, both shown active as the clerk sees them.
    static frm_K_Check_Dtl* openLineOfNewReceipt(frm_K_Check& window)
    {
        showActive(&window);
        window.cmdNew_Click();
        fillHeader(window);
        window.cmdSNew_Click();
        frm_K_Check_Dtl* dialog = window.lineDialog();
        showActive(dialog);
        return dialog;
    }

    std::unique_ptr<frm_K_Check> reopen(qint32 code)
    {
        g_Edit_K_Check = code;
        auto window = open<frm_K_Check>();
        g_Edit_K_Check = 0;
        return window;
    }

    // Stored lines as number|account|amount in key order.
    static QStringList storedCheques(qint64 code)
    {
        return rows(QStringLiteral("SELECT SN_Ch, Hesab_Ch, Price FROM K_Check_Dtl WHERE Code_Ch = ") + QString::number(code)
                    + QStringLiteral(" ORDER BY ID_Check"));
    }
    static QStringList storedKeys(qint64 code)
    {
        return rows(QStringLiteral("SELECT ID_Check FROM K_Check_Dtl WHERE Code_Ch = ") + QString::number(code)
                    + QStringLiteral(" ORDER BY ID_Check"));
    }

    static void insertReceipt(qint32 code, qint32 status, qint32 level, bool withLine = true)
    {
        insert("K_Check", {{"Code_Ch", code}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", General},
                           {"Code_SN", Cashier}, {"Matn", QStringLiteral("قبلي")}, {"ID_SH", 100}, {"BGN", status},
                           {"ID_U", 12}, {"Noe_BG", level}});
        if (withLine)
            insert("K_Check_Dtl", {{"Code_Ch", code}, {"Price", 5000}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("77")},
                                   {"Date_SC", QStringLiteral("1394/06/01")}, {"Hesab_Ch", QStringLiteral("11")},
                                   {"Bank_Ch", QStringLiteral("ملت")}, {"Matn", QStringLiteral("قسط")}, {"Horof", QStringLiteral("پنج هزار")}});
    }
};

// Three cheques saved, the middle one deleted and the receipt saved again: the first and third
// cheques are in the first two stored lines, which keep their keys, and the third stored line is
// gone. A cheque number loses its leading zeros, an account number keeps them.
TEST_P(ChequeReceipts, MiddleChequeDeletedKeepsFirstAndThirdInTheFirstTwoLines)
{
    auto window = open<frm_K_Check>();
    saveNew(*window, {{QStringLiteral("00123"), QStringLiteral("00456"), 1000000},
                      {QStringLiteral("2"), QStringLiteral("2"), 2000000},
                      {QStringLiteral("3"), QStringLiteral("3"), 3000000}});
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_EQ(window->TxTJame->Price(), 6000000);
    EXPECT_EQ(storedCheques(1), (QStringList{QStringLiteral("123|00456|1000000"), QStringLiteral("2|2|2000000"),
                                             QStringLiteral("3|3|3000000")}));
    const QStringList keys = storedKeys(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Check WHERE Code_Ch = 1")).toInt(), 1);
    window->close();

    window = reopen(1);
    window->lines().selectLine(1);
    prompter.answers.push_back(MsgAnswer::Yes);
    window->cmdSDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف چك 2 هستيد"));
    EXPECT_EQ(window->TxTJame->Price(), 4000000);
    EXPECT_EQ(window->lines().lines().cell(1, 0), QStringLiteral("3"));  // the gap stays until reloaded
    window->CmdSave_Click();
    EXPECT_EQ(storedCheques(1), (QStringList{QStringLiteral("123|00456|1000000"), QStringLiteral("3|3|3000000")}));
    EXPECT_EQ(storedKeys(1), keys.mid(0, 2));
    EXPECT_EQ(window->lines().lines().cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Horof FROM K_Check_Dtl WHERE SN_Ch = '3'")).toString(),
              MDL_Amount_Words(3000000));
}

// The grid's columns keep the proportions of the design's widths at any width of the window
// ("بابت" 3000 twips, "شماره حساب" 1500, "حساب" 1000), and no column is narrower than its
// heading: "تاريخ سررسيد" in two lines, "رديف" (one word) in one.
TEST_P(ChequeReceipts, LineColumnsKeepTheDesignsProportions)
{
    auto window = open<frm_K_Check>();
    QTableView* grid = window->lines().grid();
    QHeaderView* header = grid->horizontalHeader();
    constexpr int Number = 0, DueDate = 2, Account = 3, Purpose = 5, Heading = 6;
    int purpose = 0;
    for (const int width : {760, 1100}) {
        window->resize(width, 600);
        QApplication::processEvents();
        EXPECT_NEAR(grid->columnWidth(Purpose), 3 * grid->columnWidth(Heading), 3) << width;
        EXPECT_NEAR(grid->columnWidth(Purpose), 2 * grid->columnWidth(Account), 3) << width;
        EXPECT_GT(grid->columnWidth(Purpose), purpose) << width;
        purpose = grid->columnWidth(Purpose);
        for (const int column : {Number, DueDate})
            EXPECT_GE(grid->columnWidth(column), header->sectionSizeHint(column)) << width << " " << column;
    }
    EXPECT_GT(header->height(), 2 * header->fontMetrics().height());
}

// What the line dialog refuses, each with its message and nothing added to the grid.
// The cheque dialog, a window of its own over the receipt: Enter from the number to the due date;
// the amount takes typing, shows its words, and Enter in it goes on to the heading.
TEST_P(ChequeReceipts, EnterWalksTheLineDialog)
{
    auto window = open<frm_K_Check>();
    showActive(window.get());
    window->cmdSNew_Click();
    frm_K_Check_Dtl* dialog = window->lineDialog();
    ASSERT_TRUE(dialog->isVisible());
    showActive(dialog);
    dialog->TxT[0]->setText(QStringLiteral("1234"));
    expectEnterMoves({{"number", dialog->TxT[0], dialog->Z_Date[0]}});
    dialog->Z_Price[0]->setFocus();
    typeText(QStringLiteral("5000"));
    EXPECT_EQ(dialog->Z_Price[0]->Price(), 5000);
    EXPECT_EQ(dialog->lblHorof[0]->text(), MDL_Amount_Words(5000));
    expectEnterMoves({{"amount", dialog->Z_Price[0], dialog->Z_Select[0]}});
    EXPECT_EQ(window->lines().lines().rowCount(), 0);
    EXPECT_TRUE(prompter.texts().isEmpty());
    dialog->cmdExit_Click();
}

// The due date opens at today's date and is typed as the clerk writes it: four digits are the
// whole year. One more than a year before the receipt's date is asked about: No keeps the line
// in the dialog with the focus on the date, Yes takes it. A saved cheque leaves every box empty
// but the due date, which the next cheque starts from.
TEST_P(ChequeReceipts, TheDueDateAsTheClerkTypesIt)
{
    g_Today = QStringLiteral("1404/11/20");
    auto window = open<frm_K_Check>();
    frm_K_Check_Dtl* dialog = openLineOfNewReceipt(*window);
    EXPECT_EQ(dialog->Z_Date[0]->Text(), QStringLiteral("1404/11/20"));
    const auto typeCheque = [&](const char* number, const char* due) {
        EXPECT_EQ(QApplication::focusWidget(), dialog->TxT[0]);
        for (const QString& typed : QStringList{QString::fromLatin1(number), QString::fromLatin1(due), QStringLiteral("5000"),
                                                QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("ملت"), QStringLiteral("قسط")}) {
            typeText(typed);
            pressEnter();
            QApplication::processEvents();
        }
        EXPECT_EQ(QApplication::focusWidget(), dialog->cmdSave);
        pressEnter();
        QApplication::processEvents();
    };
    dialog->TxT[0]->setFocus(Qt::TabFocusReason);
    typeCheque("1234", "14050510");
    const DocumentLines& lines = window->lines().lines();
    ASSERT_EQ(lines.lineCount(), 1);
    EXPECT_EQ(lines.cell(0, 2), QStringLiteral("1405/05/10"));
    EXPECT_EQ((QStringList{dialog->TxT[0]->text(), dialog->TxT[1]->text(), dialog->TxT[2]->text(), dialog->TxT[3]->text(),
                           dialog->Z_Price[0]->Text(), dialog->Z_Select[0]->Text(), dialog->lblHorof[0]->text()}),
              QStringList(7, QString()));
    EXPECT_EQ(dialog->Z_Date[0]->Text(), QStringLiteral("1405/05/10"));

    prompter.answers = {MsgAnswer::No};
    typeCheque("1235", "13900510");
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("تاريخ سررسيد 1390/05/10 بيش از يك سال پيش از تاريخ دريافت "
                                                           "1404/11/20 است؛ آيا درست است؟")});
    EXPECT_EQ(lines.lineCount(), 1);
    EXPECT_TRUE(focusWithin(dialog->Z_Date[0]));
    prompter.answers = {MsgAnswer::Yes};
    dialog->CmdSave_Click();
    EXPECT_EQ(lines.lineCount(), 2);
    dialog->cmdExit_Click();
}

// A cheque's number and account pasted into the line dialog keep what typing them would: their
// digits, which are saved as they are, with no refusal.
TEST_P(ChequeReceipts, APastedNumberOrAccountKeepsItsDigits)
{
    auto window = open<frm_K_Check>();
    frm_K_Check_Dtl* dialog = openLineOfNewReceipt(*window);
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    paste(dialog->TxT[0], QStringLiteral("No. 1234"));
    paste(dialog->TxT[1], QStringLiteral("ACC-5566"));
    EXPECT_EQ(dialog->TxT[0]->text(), QStringLiteral("1234"));
    EXPECT_EQ(dialog->TxT[1]->text(), QStringLiteral("5566"));
    dialog->Z_Price[0]->setPrice(5000);
    dialog->Z_Select[0]->setZ_ID(1);
    dialog->CmdSave_Click();
    dialog->cmdExit_Click();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList());
    EXPECT_EQ(storedCheques(window->TxT[0]->text().toLongLong()), QStringList{QStringLiteral("1234|5566|5000")});
}

TEST_P(ChequeReceipts, LineDialogRefusals)
{
    struct Case {
        const char* what;
        Cheque cheque;
        bool heading;
        QString message;
    };
    const Case cases[] = {
        {"no number", {QString(), QStringLiteral("1"), 100}, true, IncompleteText},
        {"amount 0", {QStringLiteral("1"), QStringLiteral("1"), 0}, true, TooSmallText},
        {"amount past the column", {QStringLiteral("1"), QStringLiteral("1"), 2147483648LL}, true, TooLargeText},
        {"no heading", {QStringLiteral("1"), QStringLiteral("1"), 100}, false, IncompleteText},
        {"account 0", {QStringLiteral("1"), QStringLiteral("000"), 100}, true, TooSmallText},
        {"no account", {QStringLiteral("1"), QString(), 100}, true, TooSmallText},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    auto window = open<frm_K_Check>();
    window->cmdNew_Click();
    window->cmdSNew_Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm_K_Check_Dtl* dialog = window->lineDialog();
        dialog->TxT[0]->setText(c.cheque.number);
        dialog->Z_Price[0]->setPrice(c.cheque.amount);
        dialog->Z_Select[0]->setZ_ID(c.heading ? 1 : 0);
        dialog->TxT[1]->setText(c.cheque.account);
        dialog->CmdSave_Click();
        EXPECT_EQ(prompter.texts().value(prompter.texts().size() - 1), c.message);
        EXPECT_EQ(window->lines().lines().lineCount(), 0);
    }
    // The boxes take no more than the columns hold: 16 digits become 15.
    window->lineDialog()->TxT[0]->clear();
    QTest::keyClicks(window->lineDialog()->TxT[0], QStringLiteral("1234567890123456"));
    EXPECT_EQ(window->lineDialog()->TxT[0]->text(), QStringLiteral("123456789012345"));
    EXPECT_EQ(window->TxT[1]->maxLength(), 50);
}

// Edit cheque then Save overwrites the line; a second Save in the same dialog adds one. A save
// with no line does nothing and says nothing.
TEST_P(ChequeReceipts, EditThenAddInOneDialog)
{
    auto window = open<frm_K_Check>();
    window->cmdNew_Click();
    fillHeader(*window);
    window->CmdSave_Click();
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_TRUE(prompter.texts().isEmpty());
    window->cmdSNew_Click();
    typeCheque(*window, {QStringLiteral("10"), QStringLiteral("1"), 100});
    window->lineDialog()->cmdExit_Click();
    window->cmdSEdit_Click();
    EXPECT_EQ(window->lineDialog()->Is_Edit, -1);
    EXPECT_EQ(window->lineDialog()->TxT[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(window->lineDialog()->Z_Price[0]->Price(), 100);
    typeCheque(*window, {QStringLiteral("11"), QStringLiteral("1"), 200});
    typeCheque(*window, {QStringLiteral("12"), QStringLiteral("1"), 300});
    window->lineDialog()->cmdExit_Click();
    const DocumentLines& lines = window->lines().lines();
    ASSERT_EQ(lines.lineCount(), 2);
    EXPECT_EQ(lines.cell(0, 1), QStringLiteral("11"));
    EXPECT_EQ(lines.cell(1, 1), QStringLiteral("12"));
    EXPECT_EQ(window->TxTJame->Price(), 500);
    // The due date stays in the dialog for the next cheque.
    EXPECT_EQ(window->lineDialog()->Z_Date[0]->Text(), QStringLiteral("1394/07/01"));
}

// The mends, each against a stored receipt: one accounting has posted is not saved again; one
// whose lines are missing opens with its header; a description is stored as typed, quotes and all.
TEST_P(ChequeReceipts, StoredReceiptsSavedSafely)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    insertReceipt(5, 3, 0);
    auto window = reopen(5);
    window->TxT[1]->setText(QStringLiteral("تغيير"));
    window->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), ChequePosted);
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Matn FROM K_Check WHERE Code_Ch = 5")), QStringList{QStringLiteral("3|قبلي")});
    EXPECT_TRUE(window->cmdSave->isEnabled());
    window->close();

    insertReceipt(6, 1, 0, false);
    window = reopen(6);
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("6"));
    EXPECT_EQ(window->Z_SH[2]->z_ID(), Cashier);
    const QString quoted = QStringLiteral("بابت 'نذر' و \"صدقه\"") + QString(30, QLatin1Char('x'));
    window->TxT[1]->setText(quoted + QStringLiteral("xxxxxxxxxxx"));
    window->cmdSNew_Click();
    typeCheque(*window, {QStringLiteral("9"), QStringLiteral("1"), 900});
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Matn FROM K_Check WHERE Code_Ch = 6")).toString(), window->TxT[1]->text());
    EXPECT_LE(window->TxT[1]->text().size(), 50);
    EXPECT_EQ(storedCheques(6), QStringList{QStringLiteral("9|1|900")});
}

// A receipt saved by a higher level opens without Save and says so; its Save stays hidden.
TEST_P(ChequeReceipts, HigherLevelReceiptIsLocked)
{
    g_User_Noe_BG = 1;
    prompter.everyAnswer = MsgAnswer::Yes;
    insertReceipt(7, 1, 2);
    auto window = reopen(7);
    EXPECT_EQ(prompter.texts(), QStringList{LevelClosedText});
    EXPECT_TRUE(window->cmdSave->isHidden());
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Matn FROM K_Check WHERE Code_Ch = 7")), QStringList{QStringLiteral("قبلي")});
}

// A receipt code another window saved first: the question, Yes gives the next code and the
// receipt saves under it, its cheques under its own header.
TEST_P(ChequeReceipts, TakenCodeAsksForTheNext)
{
    auto first = open<frm_K_Check>();
    auto second = open<frm_K_Check>();
    first->cmdNew_Click();
    second->cmdNew_Click();
    EXPECT_EQ(second->TxT[0]->text(), first->TxT[0]->text());
    fillHeader(*first);
    first->cmdSNew_Click();
    typeCheque(*first, {QStringLiteral("1"), QStringLiteral("1"), 100});
    first->lineDialog()->cmdExit_Click();
    first->CmdSave_Click();

    fillHeader(*second);
    second->cmdSNew_Click();
    typeCheque(*second, {QStringLiteral("2"), QStringLiteral("2"), 200});
    second->lineDialog()->cmdExit_Click();
    prompter.answers.push_back(MsgAnswer::Yes);
    second->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{ReceiptCodeTakenText});
    EXPECT_EQ(second->TxT[0]->text(), QStringLiteral("2"));
    EXPECT_TRUE(second->cmdSave->isEnabled());
    EXPECT_EQ(storedCheques(1), QStringList{QStringLiteral("1|1|100")});
    second->CmdSave_Click();
    EXPECT_EQ(storedCheques(2), QStringList{QStringLiteral("2|2|200")});
}

// Cancel of a new receipt with cheques asks first; No keeps it, Yes empties the window. A stored
// receipt is left without a question, and Cancel does nothing while the line dialog is open.
TEST_P(ChequeReceipts, CancelAsksOnlyForANewReceiptWithCheques)
{
    auto window = open<frm_K_Check>();
    window->cmdNew_Click();
    window->cmdSNew_Click();
    typeCheque(*window, {QStringLiteral("1"), QStringLiteral("1"), 100});
    window->cmdCancel_Click();
    EXPECT_EQ(window->lines().lines().lineCount(), 1);
    window->lineDialog()->cmdExit_Click();
    prompter.answers = {MsgAnswer::No, MsgAnswer::Yes};
    window->cmdCancel_Click();
    EXPECT_EQ(window->lines().lines().lineCount(), 1);
    window->cmdCancel_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{DropQuestion, DropQuestion}));
    EXPECT_EQ(window->lines().lines().lineCount(), 0);
    EXPECT_EQ(window->TxTJame->Price(), 0);
    EXPECT_TRUE(window->cmdNew->isEnabled());

    insertReceipt(8, 1, 0);
    window = reopen(8);
    window->cmdCancel_Click();
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(window->currentCode(), 0);
}

// The receipt entered by its keys: Enter walks the header, Enter on the grid edits the cheque,
// the dialog's Enter walks the cheque, Ctrl+S saves; the sheet label names a sheet still at the
// institution.
TEST_P(ChequeReceipts, EnteredByKeys)
{
    addBook(1, 1, 20);
    auto window = open<frm_K_Check>();
    window->cmdNew_Click();
    EXPECT_TRUE(window->cmdSave->isEnabled());
    window->TxT[0]->setFocus();
    window->TxT[0]->setText(QStringLiteral("5"));
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    EXPECT_EQ(window->lbl_Code->text(), QStringLiteral("قبض شماره 5"));
    fillHeader(*window);
    window->cmdSNew_Click();
    frm_K_Check_Dtl* dialog = window->lineDialog();
    QApplication::setActiveWindow(dialog);
    dialog->TxT[0]->setFocus();
    QTest::keyClicks(dialog->TxT[0], QStringLiteral("44"));
    pressEnter();
    EXPECT_TRUE(focusWithin(dialog->Z_Date[0]));
    typeCheque(*window, {QStringLiteral("44"), QStringLiteral("1"), 700});
    EXPECT_TRUE(focusWithin(dialog->TxT[0]));
    dialog->cmdExit_Click();
    QApplication::setActiveWindow(window.get());
    window->lines().grid()->setFocus();
    QTest::keyClick(window->lines().grid(), Qt::Key_Return);
    EXPECT_EQ(dialog->Is_Edit, -1);
    dialog->cmdExit_Click();
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(storedCheques(5), QStringList{QStringLiteral("44|1|700")});
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN FROM K_Ghabz WHERE SN = 5")), QStringList{QStringLiteral("1")});
}

// Saved, the receipt rests showing it again with its payer's option chosen, as the skin draws it:
// the general benefactor's when Code_K is above 0, otherwise the participating benefactor's.
TEST_P(ChequeReceipts, ASavedReceiptShowsItsPayersOptionChosen)
{
    ASSERT_TRUE(shipSkins(home->path()));
    const QVariant none(QMetaType::fromType<qint32>());
    const struct {
        const char* what;
        QVariant general;
        QVariant participating;
        int chosen;
    } cases[] = {
        {"a general benefactor", General, none, 0},
        {"a participating benefactor", none, Participating, 1},
    };
    qint32 code = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        insertReceipt(++code, 1, 0);
        exec(QStringLiteral("UPDATE K_Check SET Code_K = ?, Code_KM = ? WHERE Code_Ch = ?"), {c.general, c.participating, code});
        auto window = reopen(code);
        ASSERT_FALSE(window->styleSheet().isEmpty());
        window->CmdSave_Click();
        ASSERT_FALSE(window->cmdSave->isEnabled());
        EXPECT_FALSE(window->ChBox[c.chosen]->isEnabled());
        EXPECT_TRUE(window->ChBox[c.chosen]->isChecked());
        EXPECT_NE(indicatorMiddle(window->ChBox[c.chosen]), indicatorMiddle(window->ChBox[1 - c.chosen]));
    }
}

VELMARIS_ON_EVERY_ENGINE(ChequeReceipts);

}
