// The voucher windows as the user drives them: the selection by its keys, the preview's totals
// and difference, the refusals of what the accounting side cannot take, and a send.
#include "accounting_fixture.h"
#include "support/keyboard.h"

#include "accounting/frm_h_sanad.h"
#include "accounting/frm_h_selsanad.h"
#include "controls/z_date.h"
#include "forms_common/form_show.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class VoucherPostingWindows : public AccountingDatabase {
protected:
    void SetUp() override
    {
        AccountingDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
    }

    std::unique_ptr<frm_H_Sanad> preview(const VoucherSelection& selection = {})
    {
        auto window = std::make_unique<frm_H_Sanad>(selection);
        window->show();
        return window;
    }

    static QStringList archivedCash()
    {
        return rows(QStringLiteral("SELECT Code_N FROM B_Naghd WHERE BGN = 3"));
    }
};

// Enter walks the selection to its button, Ctrl+Enter opens the preview of the chosen source,
// Ctrl+S in the preview sends after the question, and the sent lines leave the grid.
TEST_P(VoucherPostingWindows, SelectionAndSendByKeys)
{
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCommitment(1, QStringLiteral("1394/06/01"), 400);
    frm_H_SelSanad selection;
    selection.show();
    QApplication::setActiveWindow(&selection);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&selection));
    selection.Combox[0]->setFocus();
    QTest::keyClick(selection.Combox[0], Qt::Key_Down);
    EXPECT_EQ(selection.Combox[0]->currentIndex(), 1);
    QTest::keyClick(selection.Combox[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), selection.cmdSelect);
    pressHotkey(&selection, Qt::Key_Return);
    auto* shown = selection.findChild<frm_H_Sanad*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lineCount(), 2);
    EXPECT_EQ(shown->TxtBed->text(), QStringLiteral("1000"));
    EXPECT_EQ(shown->TxT[0]->text(), QStringLiteral("94"));
    EXPECT_EQ(shown->TxT[2]->text(), QStringLiteral("كمكهاي نقدي از ولمارين تا مورخ 1394/06/01"));

    QApplication::setActiveWindow(shown);
    pressHotkey(shown, Qt::Key_S);
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("آيا مايل به ارسال سند به حسابداري هستيد؟"),
                                             QStringLiteral("سند حسابداري با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد\n"
                                                            "شماره سند: 1")}));
    EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|1000|1000")});
    EXPECT_EQ(archivedCash(), QStringList{QStringLiteral("1")});
    // Only cash was chosen: the commitment stays for a later voucher.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Bedehi")).toInt(), 1);
    EXPECT_EQ(shown->lineCount(), 0);
}

// The difference shows in the colour of the larger side, white when the voucher balances.
TEST_P(VoucherPostingWindows, DifferenceTakesTheLargerSidesColour)
{
    struct Case {
        const char* debit;
        const char* credit;
        const char* difference;
        QColor colour;
    };
    const Case cases[] = {
        {"1000", "1000", "0", Qt::white},
        {"1500", "1000", "500", QColor(0, 0, 0xC0)},
        {"1000", "1500", "500", QColor(0xC0, 0, 0)},
    };
    auto window = preview();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debit);
        window->TxtBed->setText(QLatin1String(c.debit));
        window->TxtBes->setText(QLatin1String(c.credit));
        EXPECT_EQ(window->TxtJame->text(), QLatin1String(c.difference));
        EXPECT_EQ(window->TxtJame->palette().color(QPalette::Text), c.colour);
    }
}

// Without a period the voucher can be previewed and archived but not sent; archiving needs
// the archive right.
TEST_P(VoucherPostingWindows, PeriodZeroPreviewsAndArchivesOnly)
{
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    g_Dore = 0;
    auto window = preview();
    EXPECT_FALSE(window->cmdSave->isEnabled());
    g_EN_Archive = false;
    window->cmdBGN_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه بايگاني اطلاعات را نداريد")});
    EXPECT_TRUE(archivedCash().isEmpty());
    g_EN_Archive = true;
    window->cmdBGN_Click();
    EXPECT_EQ(archivedCash(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(window->lineCount(), 0);
    EXPECT_TRUE(postedVouchers().isEmpty());
}

// What the accounting side cannot take, or a voucher it cannot post, is refused with a clear
// message: nothing is sent or archived. (The date box holds real dates only.)
TEST_P(VoucherPostingWindows, RefusalsSendNothing)
{
    struct Case {
        const char* name;
        QString number;
        QString description;
        QString message;
    };
    const Case cases[] = {
        {"letters in the number", QStringLiteral("12a"), QStringLiteral("سند"),
         QStringLiteral("شماره سند بايد عدد باشد")},
        {"a quote", QStringLiteral("0"), QStringLiteral("سند 'ماه'"),
         QStringLiteral("شرح سند نبايد علامت ' داشته باشد و بيش از 150 حرف باشد")},
    };
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    insert("K_SetN", {{"ID_K_SetN", 3}, {"Name_K_SetN", QStringLiteral("نذورات")}, {"Code_H", QStringLiteral("4999")},
                      {"Code_SF", 41}});
    auto window = preview();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        window->TxT[1]->setText(c.number);
        window->TxT[2]->setText(c.description);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
    }
    // Every heading or line whose account the accounting database lacks, or that has none, is
    // named in the one refusal: a heading posting to an unknown account, a heading without an
    // account, a cash box without one (its line), and a wreath order of that heading whose own
    // side has no account either (its line, beside the heading rather than taken for it).
    addCash(2, QStringLiteral("1394/06/02"), 300, 3);
    insert("K_SetN", {{"ID_K_SetN", 4}, {"Name_K_SetN", QStringLiteral("بدون حساب")}});
    addCash(3, QStringLiteral("1394/06/02"), 200, 4);
    insert("B_Kelvash", {{"Code_SN", 4}, {"Name_SN", QStringLiteral("رضا")}, {"Fame_SN", QStringLiteral("بي حساب")}, {"BGN", 1}});
    insert("B_Naghd", {{"Code_N", 4}, {"Date_N", QStringLiteral("1394/06/03")}, {"ID_K_SetN", 1}, {"Code_K", General},
                       {"Price", 100}, {"Code_SN", 4}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    exec(QStringLiteral("UPDATE K_Setting SET Sharh_KT = ?, Code_H_KT = NULL"), {QStringLiteral("تاج گل")});
    ensureFirstRows({{"KT_Taj", "ID_KT_Taj"}, {"KT_Noe", "ID_KT_Noe"}});
    insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/06/04")}, {"ID_K_SetN", 4}, {"Price", 150},
                          {"Code_K", General}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    window->TxT[1]->setText(QStringLiteral("0"));
    window->Z_Date[0]->setText(QStringLiteral("1394/06/31"));
    window->TxT[2]->setText(QStringLiteral("سند شهريور"));
    prompter.messages.clear();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts().value(1), QStringLiteral("اين حسابها در حسابداري وجود ندارد؛ سندي ارسال نشد:\n"
                                                        "سطر «تاج گل 1394/06/04»: بدون كد حساب\n"
                                                        "سطر «كمك نقدي 1394/06/03»: بدون كد حساب\n"
                                                        "حساب «بدون حساب»: بدون كد حساب\n"
                                                        "حساب «نذورات»: كد حساب 4999"));
    EXPECT_TRUE(postedVouchers().isEmpty());
    EXPECT_TRUE(archivedCash().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM KT_Marasem")).toInt(), 1);
}

// A send with nothing on the preview says so.
TEST_P(VoucherPostingWindows, AnEmptySendSaysNothingIsLeft)
{
    auto window = preview();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("سطري براي ارسال باقي نمانده است")});
    EXPECT_TRUE(postedVouchers().isEmpty());
}

// Two sends in a row from one window, new records between them, never give two vouchers one
// number: the message tells the number each got and the box keeps what the clerk typed, so "0"
// takes the accounting database's next number each time, and a number it already holds (the
// accounting software's own voucher 41, or the first send's) is refused with nothing sent.
TEST_P(VoucherPostingWindows, TwoSendsInARowNeverShareANumber)
{
    const QString sent = QStringLiteral("سند حسابداري با موفقيت صادر شد، لطفا براي تائيد به نرم افزار حسابداري مراجع كنيد");
    const QString nothingSent = QStringLiteral("سندي ارسال نشد");
    // The documents: each voucher's number and debit total.
    const TwoSendsCase cases[] = {
        {"0", toldSent(sent, 42), toldSent(sent, 43), {QStringLiteral("41|0"), QStringLiteral("42|1000"), QStringLiteral("43|700")}, 0},
        {"50", toldSent(sent, 50), toldTaken(50, nothingSent), {QStringLiteral("41|0"), QStringLiteral("50|1000")}, 1},
        {"41", toldTaken(41, nothingSent), toldTaken(41, nothingSent), {QStringLiteral("41|0")}, 2},
    };
    for (const TwoSendsCase& c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Sanad_Dtl")));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Sanad")));
        exec(QStringLiteral("INSERT INTO %1 (Code_S, Date_S, Sharh, ID_U, Source, Noe_S) VALUES (41, '1394/05/31', 'مرداد', 12, 50, 1)")
                 .arg(standin("Sanad")));
        addCash(1, QStringLiteral("1394/06/01"), 1000);
        auto window = preview();
        const TwoSends seen =
            sendTwice(*window, prompter, QLatin1String(c.typed), [] { addCash(2, QStringLiteral("1394/06/02"), 700); });
        EXPECT_EQ(seen.told, (QStringList{c.first, c.second}));
        EXPECT_EQ(seen.box, (QStringList{QLatin1String(c.typed), QLatin1String(c.typed)}));
        EXPECT_EQ(rows(QStringLiteral("SELECT S.Code_S, COALESCE(SUM(D.Bed), 0) FROM %1 S LEFT OUTER JOIN %2 D "
                                      "ON D.ID_Sanad = S.ID_Sanad GROUP BY S.ID_Sanad, S.Code_S")
                           .arg(standin("Sanad"), standin("Sanad_Dtl"))),
                  c.documents);
        // A refused send leaves its records for a later one.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd WHERE BGN <> 3")).toInt(), c.left);
    }
}

VELMARIS_ON_EVERY_ENGINE(VoucherPostingWindows);

}
