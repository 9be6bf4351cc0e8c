// The goods invoice windows as the user drives them: the selection by its keys, the preview and a
// send, the refusals of what the accounting side cannot take, and the preview without a period.
#include "goods_invoice_fixture.h"
#include "support/keyboard.h"

#include "accounting/frm_a_sanad.h"
#include "accounting/accounting_module.h"
#include "accounting/frm_a_selsend.h"
#include "controls/z_date.h"
#include "forms_common/grid.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString SendQuestion = QStringLiteral("آيا مايل به ارسال سند به حسابداري هستيد؟");

class GoodsInvoicePostingWindows : public GoodsInvoiceDatabase {
protected:
    void SetUp() override
    {
        GoodsInvoiceDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
        addNotesFourToTen();
    }

    std::unique_ptr<frm_A_Sanad> preview(const GoodsNoteSelection& selection)
    {
        auto window = std::make_unique<frm_A_Sanad>(selection);
        window->show();
        return window;
    }
};

// Space ticks the note-number range, Enter walks through it (staying in an empty box) to the
// button, Ctrl+Enter opens the preview of notes 5 to 9 dated today for good, Ctrl+S sends after
// the question, and the sent notes leave the grid.
TEST_P(GoodsInvoicePostingWindows, SelectionAndSendByKeys)
{
    frm_A_SelSend selection;
    selection.show();
    QApplication::setActiveWindow(&selection);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&selection));
    EXPECT_FALSE(selection.TxT[0]->isEnabled());
    selection.CheBox[0]->setFocus();
    QTest::keyClick(selection.CheBox[0], Qt::Key_Space);
    QTest::keyClick(selection.CheBox[0], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), selection.TxT[0]);
    QTest::keyClick(selection.TxT[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), selection.TxT[0]);
    QTest::keyClicks(selection.TxT[0], QStringLiteral("5"));
    QTest::keyClick(selection.TxT[0], Qt::Key_Return);
    QTest::keyClicks(selection.TxT[1], QStringLiteral("9"));
    QTest::keyClick(selection.TxT[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), selection.CheBox[1]);
    QTest::keyClick(selection.CheBox[1], Qt::Key_Return);
    QTest::keyClick(selection.CheBox[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), selection.cmdSelect);
    pressHotkey(&selection, Qt::Key_Return);
    auto* shown = selection.findChild<frm_A_Sanad*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lineCount(), 5);
    EXPECT_EQ(shown->TxT[0]->text(), QStringLiteral("94"));
    EXPECT_EQ(shown->TxT[2]->text(), QStringLiteral("حواله كالا از ولمارين تا مورخ 1394/06/01"));
    // The invoices go out under today's date: the box shows it and cannot be changed.
    EXPECT_EQ(shown->Z_Date[0]->Text(), QStringLiteral("1394/06/01"));
    EXPECT_FALSE(shown->Z_Date[0]->isEnabled());

    QApplication::setActiveWindow(shown);
    pressHotkey(shown, Qt::Key_S);
    EXPECT_EQ(prompter.texts(),
              (QStringList{SendQuestion, QStringLiteral("سند حسابداري و فاكتور با موفقيت صادر شد، لطفا براي تائيد به نرم افزار "
                                                       "حسابداري مراجع كنيد\nشماره سند: 1")}));
    EXPECT_EQ(invoiceCount(), 3);
    EXPECT_EQ(archivedNotes(), (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                            QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(shown->lineCount(), 0);
}

// The menu's window key opens the selection.
TEST_P(GoodsInvoicePostingWindows, MenuKeyOpensTheSelection)
{
    MDL_Install_Accounting();
    std::unique_ptr<QWidget> opened(MDL_Build_Form(QStringLiteral("frm_A_SelSend"), nullptr));
    EXPECT_NE(qobject_cast<frm_A_SelSend*>(opened.get()), nullptr);
}

// What the accounting side cannot take is refused with a clear message before anything is asked
// or sent: goods it lacks (before the party account of the same line), party accounts it lacks,
// letters in the number, a quote or more than 50 characters in the description.
TEST_P(GoodsInvoicePostingWindows, RefusalsSendNothing)
{
    addNote(11, QStringLiteral("1394/06/04"), 4, {{3, 1, 100}});
    addNote(12, QStringLiteral("1394/06/04"), 4, {{1, 1, 100}});
    const struct {
        const char* name;
        GoodsNoteSelection selection;
        QString number;
        QString description;
        QString message;
    } cases[] = {
        {"goods first", notes(11, 11), QStringLiteral("0"), QStringLiteral("حواله"),
         QStringLiteral("كالاي انتخابي در انبار وجود ندارد")},
        {"party account", notes(12, 12), QStringLiteral("0"), QStringLiteral("حواله"),
         QStringLiteral("ارتباط حساب به مشتريان در حسابداري اشتباه است")},
        {"letters in the number", notes(5, 9), QStringLiteral("12a"), QStringLiteral("حواله"),
         QStringLiteral("شماره سند بايد عدد باشد")},
        {"a quote", notes(5, 9), QStringLiteral("0"), QStringLiteral("حواله 'ها"),
         QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 50 حرف باشد")},
        {"51 characters", notes(5, 9), QStringLiteral("0"), QString(51, QChar(0x0643)),
         QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 50 حرف باشد")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = preview(c.selection);
        prompter.messages.clear();
        window->TxT[1]->setText(c.number);
        window->TxT[2]->setText(c.description);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
    }
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_TRUE(archivedNotes().isEmpty());
}

// Without a period the goods show as the program knows them, with no party account; the notes
// can be previewed and archived (with the archive right) but not sent.
TEST_P(GoodsInvoicePostingWindows, PeriodZeroPreviewsAndArchivesOnly)
{
    g_Dore = 0;
    g_DBName_Hesab = g_DBName_H;
    auto window = preview(notes(5, 9));
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_EQ(window->lineCount(), 5);
    EXPECT_EQ(MDL_Grid_Text(window->MSH, 1, 2), QString());
    EXPECT_EQ(MDL_Grid_Text(window->MSH, 1, 9), QStringLiteral("برنج"));
    g_EN_Archive = false;
    window->cmdBGN_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه بايگاني اطلاعات را نداريد")});
    EXPECT_TRUE(archivedNotes().isEmpty());
    g_EN_Archive = true;
    window->cmdBGN_Click();
    EXPECT_EQ(archivedNotes().size(), 5);
    EXPECT_EQ(window->lineCount(), 0);
    EXPECT_EQ(invoiceCount(), 0);
}

// Two sends in a row from one window, a new note between them, never give two sends one number:
// the message tells the number each got and the box keeps what the clerk typed, so "0" takes the
// accounting database's next number each time, and a number it already holds (the accounting
// software's own invoice 41, or the first send's) is refused with nothing sent.
TEST_P(GoodsInvoicePostingWindows, TwoSendsInARowNeverShareANumber)
{
    const QString sent = QStringLiteral("سند حسابداري و فاكتور با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد");
    const QString nothingSent = QStringLiteral("فاكتوري ارسال نشد");
    // The documents: each number and the sends under it.
    const TwoSendsCase cases[] = {
        {"0", toldSent(sent, 42), toldSent(sent, 43), {QStringLiteral("41|1"), QStringLiteral("42|1"), QStringLiteral("43|1")}, 0},
        {"50", toldSent(sent, 50), toldTaken(50, nothingSent), {QStringLiteral("41|1"), QStringLiteral("50|1")}, 1},
        {"41", toldTaken(41, nothingSent), toldTaken(41, nothingSent), {QStringLiteral("41|1")}, 7},
    };
    for (const TwoSendsCase& c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = 11"));
        exec(QStringLiteral("DELETE FROM A_Faktor WHERE Code_F = 11"));
        exec(QStringLiteral("UPDATE A_Faktor SET BGN = 1"));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("FFaktor")));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Faktor")));
        exec(QStringLiteral("INSERT INTO %1 (ID_Send, ID_F, Code_S, Date_S, Sharh, ID_U, Date_F, ID_HT, Matn) "
                            "VALUES (1, 1, 41, '1394/05/31', 'مرداد', 12, '1394/05/31', 1, '')")
                 .arg(standin("Faktor")));
        auto window = preview(notes(5, 20));
        const TwoSends seen =
            sendTwice(*window, prompter, QLatin1String(c.typed), [] { addNote(11, QStringLiteral("1394/06/04"), 1, {{1, 2, 1000}}); });
        EXPECT_EQ(seen.told, (QStringList{c.first, c.second}));
        EXPECT_EQ(seen.box, (QStringList{QLatin1String(c.typed), QLatin1String(c.typed)}));
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, COUNT(DISTINCT ID_Send) FROM %1 GROUP BY Code_S").arg(standin("Faktor"))),
                  c.documents);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE BGN <> 3 AND Code_F >= 5")).toInt(), c.left);
    }
}

VELMARIS_ON_EVERY_ENGINE(GoodsInvoicePostingWindows);

}
