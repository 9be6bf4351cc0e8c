#include "cash_database.h"
#include "support/common_messages.h"

#include "cash/frm_k_ghabz.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "support/keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ReceiptBooks : public CashDatabase {
protected:
    static void fill(frm_K_Ghabz& editor, const QString& number, const QString& first, const QString& last)
    {
        editor.TxT[0]->setText(number);
        editor.TxT[1]->setText(QStringLiteral("قبوض رمضان"));
        editor.Z_Select[0]->setZ_ID(1);
        editor.TxT[2]->setText(first);
        editor.TxT[3]->setText(last);
        editor.Z_SH[0]->setZ_ID(Cashier);
        editor.TxT[4]->setText(QStringLiteral("تحويل به 'صندوق' 100%"));
    }
};

// A book of 50 sheets: the label counts them, the book keeps its range, and every serial has
// one sheet at the institution; the save is logged as an addition.
TEST_P(ReceiptBooks, BookOfFiftySheets)
{
    auto editor = open<frm_K_Ghabz>();
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("1"));
    fill(*editor, QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1049"));
    EXPECT_EQ(editor->lblHrf->text(), QStringLiteral("50"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_D_Ghabz, Name_K_D_Ghabz, ID_K_NG, Code_SN, Date_G, Matn, BGN, ID_SH, ID_U, MN, MX "
                                  "FROM K_D_Ghabz")),
              QStringList{QStringLiteral("1|قبوض رمضان|1|3|1394/06/01|تحويل به 'صندوق' 100%|1|100|12|1000|1049")});
    EXPECT_EQ(stateCounts(1), QStringList{QStringLiteral("1|50")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT SN) FROM K_Ghabz WHERE SN BETWEEN 1000 AND 1049")).toInt(), 50);
    EXPECT_EQ(loggedSaves(), QStringList{QStringLiteral("4|0")});
    EXPECT_FALSE(editor->cmdSave->isEnabled());
    editor->cmdNew_Click();
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("2"));
}

// What Save refuses before anything is written: a book of one sheet or a reversed range, a
// serial of 0, a range past the largest book (a slip that would make millions of sheets), a
// book number past the small integers; and the largest book, which is saved.
TEST_P(ReceiptBooks, RangeChecks)
{
    struct Case {
        QString number, first, last;
        QString message;
        qint64 sheets;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("1"), QStringLiteral("1005"), QStringLiteral("1005"), WrongSerialText, 0},
        {QStringLiteral("1"), QStringLiteral("1049"), QStringLiteral("1000"), WrongSerialText, 0},
        {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1000"), TooSmallText, 0},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2000000"), WrongSerialText, 0},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10001"), WrongSerialText, 0},
        {QStringLiteral("32768"), QStringLiteral("1"), QStringLiteral("2"), TooLargeText, 0},
        {QStringLiteral("32767"), QStringLiteral("1"), QStringLiteral("10000"), QString(), 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + c.first.toStdString() + ".." + c.last.toStdString());
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        auto editor = open<frm_K_Ghabz>();
        fill(*editor, c.number, c.first, c.last);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz")).toLongLong(), c.sheets);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_D_Ghabz")).toInt(), c.sheets > 0 ? 1 : 0);
    }
}

// A book number already in use is refused with the duplicate message and nothing of the book is
// written; the window keeps the input. A range overlapping another book is accepted.
TEST_P(ReceiptBooks, TakenNumberRefusedOverlapAccepted)
{
    addBook(1, 1000, 1049);
    prompter.answers = {MsgAnswer::Yes};
    auto editor = open<frm_K_Ghabz>();
    fill(*editor, QStringLiteral("1"), QStringLiteral("1040"), QStringLiteral("1059"));
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين كد تكراري است")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz")).toInt(), 50);
    EXPECT_TRUE(editor->cmdSave->isEnabled());
    EXPECT_EQ(editor->TxT[2]->text(), QStringLiteral("1040"));
    editor->TxT[0]->setText(QStringLiteral("2"));
    editor->CmdSave_Click();
    EXPECT_EQ(stateCounts(2), QStringList{QStringLiteral("1|20")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE SN BETWEEN 1040 AND 1049")).toInt(), 20);
}

// The editor as a clerk uses it: Enter stays in an empty number, title or serial and otherwise
// walks the fields to Save.
TEST_P(ReceiptBooks, EnterWalksTheBook)
{
    auto editor = open<frm_K_Ghabz>();
    editor->TxT[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->TxT[1]));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->TxT[1]));
    typeText(QStringLiteral("دسته"));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->Z_Select[0]));
    typeText(QStringLiteral("1"));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->TxT[2]));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->TxT[2]));
    typeText(QStringLiteral("101"));
    pressEnter();
    typeText(QStringLiteral("150"));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->Z_SH[0]));
    typeText(QString::number(Cashier));
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->Z_Date[0]));
    pressEnter();
    pressEnter();
    pressEnter();
    EXPECT_TRUE(focusWithin(editor->TxT[4]));
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), editor->cmdSave);
    EXPECT_EQ(editor->lblHrf->text(), QStringLiteral("50"));
    pressHotkey(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_EQ(stateCounts(1), QStringList{QStringLiteral("1|50")});
}

VELMARIS_ON_EVERY_ENGINE(ReceiptBooks);

}
