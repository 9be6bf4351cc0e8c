// The number window (frm_KM_Barcode): receipts, or commitments, typed or scanned into a work list
// and marked together; what it lists, what it tells and what its actions change.
#include "collection_database.h"

#include "controls/z_date.h"
#include "core/engine_open.h"
#include "forms_common/form_show.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_barcode.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "support/first_rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

class ActionsByNumber : public CollectionDatabase {
protected:
    void SetUp() override
    {
        CollectionDatabase::SetUp();
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", QStringLiteral("كمكهاي مردمي")}});
        ensureFirstRow("K_NBedehi", "ID_K_NBedehi", {{"Name_K_NBedehi", QStringLiteral("ساخت مدرسه")}});
        add({.code = 1});
        add({.code = 2, .name = QStringLiteral("زهرا")});
        g_Barcode_Mode = false;
    }

    static void scan(frm_KM_Barcode& window, qint64 number)
    {
        window.TxT[0]->setFocus();
        QTest::keyClicks(window.TxT[0], QString::number(number));
        QTest::keyClick(window.TxT[0], Qt::Key_Return);
    }

    static QString shownNumbers(const frm_KM_Barcode& window)
    {
        QStringList numbers;
        for (int row = 0; row < window.model()->rowCount(); ++row)
            numbers << window.model()->index(row, 8).data().toString() + QLatin1Char(':')
                           + window.model()->index(row, 9).data().toString();
        return numbers.join(QLatin1Char(' '));
    }

    static qint64 commitment(qint32 code, qint32 state, bool collector = true, bool kind = true)
    {
        insert("K_Bedehi", {{"Code_B", code}, {"Date_B", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_KM", 1},
                            {"Price", 100000}, {"ID_K_NBedehi", kind ? QVariant(1) : QVariant()}, {"Matn", QStringLiteral("تعهد")},
                            {"ID_SH", 100}, {"BGN", state}, {"ID_U", 12},
                            {"Code_KT", collector ? QVariant(Collector) : QVariant()}});
        return code;
    }

    std::unique_ptr<frm_KM_Barcode> openWindow(bool commitments)
    {
        g_Barcode_Mode = commitments;
        auto window = std::make_unique<frm_KM_Barcode>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    ScriptedPrompter prompter;
};

// What a scan lists and what it tells: an open receipt once, in the order of entry; the same
// number again, a collected or an unknown one and an empty box only on the status line. Three
// receipts of 100,000 count 3 and 300,000.
TEST_P(ActionsByNumber, ScansListOpenReceiptsOnce)
{
    const qint64 a = receipt({.benefactor = 1});
    const qint64 b = receipt({.benefactor = 2, .state = 2});
    const qint64 c = receipt({.benefactor = 1});
    const qint64 collected = receipt({.benefactor = 2, .state = 9});
    auto window = openWindow(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("عمليات قبوض مشاركت"));
    EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/06/15"));
    struct Case {
        QString typed;
        QString status;  // empty: listed
    };
    const Case cases[] = {
        {QString::number(c), QString()},
        {QString::number(a), QString()},
        {QString::number(c), QStringLiteral("وضعيت قبض شماره %1 صدوري است").arg(c)},
        {QString::number(collected), QStringLiteral("وضعيت قبض شماره %1 وصولي است").arg(collected)},
        {QStringLiteral("999"), QStringLiteral("قبض شماره 999 وجود ندارد")},
        {QString(), QStringLiteral("قبض شماره 0 وجود ندارد")},
        {QString::number(b), QString()},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.typed.toStdString());
        window->TxT[0]->setFocus();
        QTest::keyClicks(window->TxT[0], step.typed);
        QTest::keyClick(window->TxT[0], Qt::Key_Return);
        EXPECT_EQ(window->txtError->isHidden(), step.status.isEmpty());
        if (!step.status.isEmpty())
            EXPECT_EQ(window->txtError->text(), step.status);
        EXPECT_TRUE(window->TxT[0]->text().isEmpty());
    }
    EXPECT_EQ(shownNumbers(*window), QStringLiteral("%1:1 %2:2 %3:3").arg(c).arg(a).arg(b));
    EXPECT_EQ(window->txtNUM->text(), QStringLiteral("تعداد: 3 مبلغ : 300,000"));
    EXPECT_EQ(window->Ghabz_Select(), QStringLiteral("%1,%2,%3").arg(c).arg(a).arg(b));
    // The box takes digits only, eight of them.
    window->TxT[0]->setFocus();
    QTest::keyClicks(window->TxT[0], QStringLiteral("12ab3456789"));
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("12345678"));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Every column shows its whole caption and the list still fits the grid; the status line's red
// reads on a light skin and on a dark one alike (dark red on the first, light red on the second).
TEST_P(ActionsByNumber, CaptionsWholeAndStatusReadableOnEverySkin)
{
    auto window = openWindow(false);
    EXPECT_LE(expectCaptionsWhole(*window->MSH), window->MSH->viewport()->width());
    const struct {
        const char* text;  // the skin's text colour
        bool darkSkin;
    } skins[] = {{"#1E2A38", false}, {"#E8EAF6", true}};
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin.text);
        window->setStyleSheet(QStringLiteral("QWidget { color: %1; }").arg(QLatin1String(skin.text)));
        scan(*window, 999);
        ASSERT_FALSE(window->txtError->isHidden());
        window->txtError->ensurePolished();
        const int lightness = window->txtError->palette().color(QPalette::WindowText).lightness();
        EXPECT_EQ(lightness > 128, skin.darkSkin) << lightness;
    }
}

// The number box draws every number as a box of its font drawn fully shaped would, whichever
// font the desktop gives it: one that kerns its digits (Homa), one that kerns Persian digits
// (Noto Sans Arabic) and one that kerns none.
TEST_P(ActionsByNumber, NumberBoxDrawsDigitsAsShaped)
{
    const QFont desktop = QApplication::font();
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    const QStringList numbers = {QStringLiteral("12345678"), QStringLiteral("47"), QStringLiteral("11111111"),
                                 QStringLiteral("98765432"), QStringLiteral("۱۲۳۴۵۶۷"), QStringLiteral("٤٥٦")};
    for (const QString family : {QStringLiteral("Homa"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")}) {
        SCOPED_TRACE(family.toStdString());
        QApplication::setFont(QFont(family));
        frm_KM_Barcode window;
        QLineEdit* box = window.TxT[0];
        QFont shaped = box->font();
        shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
        QLineEdit reference(&window);
        reference.setStyleSheet(box->styleSheet());
        reference.setFont(shaped);
        for (const QString& number : numbers) {
            SCOPED_TRACE(number.toStdString());
            box->setText(number);
            reference.setText(number);
            const QImage shown = box->grab().toImage();
            reference.resize(box->size());
            EXPECT_EQ(shown, reference.grab().toImage());
        }
    }
}

// The look-up is prepared once for the window: it goes on after the connection was opened again,
// and while a query that read one row of many is still open.
TEST_P(ActionsByNumber, ScansGoOnAfterTheConnectionOpensAgain)
{
    const qint64 a = receipt({.benefactor = 1});
    const qint64 b = receipt({.benefactor = 2});
    const qint64 c = receipt({.benefactor = 1});
    auto window = openWindow(false);
    scan(*window, a);
    Con_H.close();
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    scan(*window, b);
    {
        QSqlQuery unread(Con_H.database());
        unread.setForwardOnly(true);
        ASSERT_TRUE(unread.exec(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz ORDER BY ID_K_MG")));
        ASSERT_TRUE(unread.next());
        scan(*window, c);
    }
    EXPECT_EQ(shownNumbers(*window), QStringLiteral("%1:1 %2:2 %3:3").arg(a).arg(b).arg(c));
    EXPECT_EQ(window->txtNUM->text(), QStringLiteral("تعداد: 3 مبلغ : 300,000"));
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Removing a row asks, then takes the number off the list only: the record is untouched, the
// other rows are renumbered and the count follows.
TEST_P(ActionsByNumber, RemovingARowLeavesTheRecord)
{
    const qint64 a = receipt({.benefactor = 1});
    const qint64 b = receipt({.benefactor = 2, .price = 250000});
    const qint64 c = receipt({.benefactor = 1});
    auto window = openWindow(false);
    for (const qint64 number : {a, b, c})
        scan(*window, number);
    window->MSH->setCurrentIndex(window->model()->index(1, 1));
    prompter.answers.push_back(MsgAnswer::Yes);
    window->cmdDelete_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("آيا مايل به حذف قبض \n%1\n هستيد").arg(b)});
    EXPECT_EQ(shownNumbers(*window), QStringLiteral("%1:1 %2:2").arg(a).arg(c));
    EXPECT_EQ(window->txtNUM->text(), QStringLiteral("تعداد: 2 مبلغ : 200,000"));
    EXPECT_EQ(stateOf(b), QStringLiteral("1|1|-|-"));
    scan(*window, b);  // and it can be listed again
    EXPECT_EQ(window->model()->rowCount(), 3);
}

// To be revisited and not paid change only what is still open: a receipt another workstation
// collected after it was listed stays as it was and is counted in a notice; one whose issue
// accounting posted meanwhile moves on (a revisit keeps its posting, not paid starts the return). The list empties after the action; without the edit right nothing runs.
TEST_P(ActionsByNumber, MarksChangeOnlyWhatIsStillOpen)
{
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button);
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        const qint64 open = receipt({.benefactor = 1});
        const qint64 closedMeanwhile = receipt({.benefactor = 2});
        const qint64 postedMeanwhile = receipt({.benefactor = 1});
        auto window = openWindow(false);
        for (const qint64 number : {open, closedMeanwhile, postedMeanwhile})
            scan(*window, number);
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9, Date_V = '1394/06/01' WHERE ID_K_MG = ?"), {closedMeanwhile});
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGN = 3, BGN_S = 3 WHERE ID_K_MG = ?"), {postedMeanwhile});

        g_EN_Edit = false;
        prompter.everyAnswer = MsgAnswer::Yes;
        window->cmdVosol_Click(button);
        EXPECT_EQ(stateOf(open), QStringLiteral("1|1|-|-"));
        prompter.everyAnswer.reset();
        prompter.messages.clear();
        g_EN_Edit = true;

        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        window->cmdVosol_Click(button);
        ASSERT_GE(prompter.texts().size(), 1);
        EXPECT_EQ(prompter.shown(0).text,
                  QStringLiteral("آيا مايل به %1 تعداد 3 عدد قبض هستيد؟").arg(window->cmdVosol[button]->text()));
        EXPECT_EQ(prompter.texts().size(), 2);  // the notice of the one left alone
        const QString state = button == 1 ? QStringLiteral("2") : QStringLiteral("10");
        EXPECT_EQ(stateOf(open), state + QStringLiteral("|1|1394/06/15|12"));
        EXPECT_EQ(stateOf(closedMeanwhile), QStringLiteral("9|1|1394/06/01|-"));
        EXPECT_EQ(stateOf(postedMeanwhile), state + (button == 1 ? QStringLiteral("|3") : QStringLiteral("|1"))
                                                + QStringLiteral("|1394/06/15|12"));
        EXPECT_EQ(window->model()->rowCount(), 0);
        EXPECT_EQ(window->txtNUM->text(), QStringLiteral("تعداد: 0 مبلغ : 0"));
        prompter.messages.clear();
    }
}

// Collection goes through the collection dialog: left by Exit it keeps the list and changes
// nothing; saved, it marks the listed receipts collected and the list empties.
TEST_P(ActionsByNumber, CollectionDialogLeftByExitKeepsTheList)
{
    const qint64 a = receipt({.benefactor = 1});
    const qint64 b = receipt({.benefactor = 2});
    auto window = openWindow(false);
    scan(*window, a);
    scan(*window, b);
    MDL_Set_Modal_Showing(true);
    QList<qint64> handed;
    prompter.windows[QStringLiteral("frm_KM_Vosol_BGN")] = [&](QDialog* dialog) {
        handed = g_List_ID;
        dialog->reject();
        return int(QDialog::Rejected);
    };
    prompter.answers = {MsgAnswer::Yes};
    window->cmdVosol_Click(0);
    EXPECT_EQ(handed, (QList<qint64>{a, b}));
    EXPECT_EQ(window->model()->rowCount(), 2);
    EXPECT_EQ(stateOf(a), QStringLiteral("1|1|-|-"));
    EXPECT_TRUE(g_List_ID.isEmpty());

    prompter.windows[QStringLiteral("frm_KM_Vosol_BGN")] = [&](QDialog* dialog) {
        auto* collection = qobject_cast<frm_KM_Vosol_BGN*>(dialog);
        collection->Z_Date[0]->setText(QStringLiteral("1394/06/14"));
        collection->CmdSave_Click();
        return int(QDialog::Accepted);
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    window->cmdVosol_Click(0);
    MDL_Set_Modal_Showing(false);
    EXPECT_EQ(stateOf(a).section(QLatin1Char('|'), 0, 2), QStringLiteral("9|1|1394/06/14"));
    EXPECT_EQ(stateOf(b).section(QLatin1Char('|'), 0, 0), QStringLiteral("9"));
    EXPECT_EQ(window->model()->rowCount(), 0);
}

// Commitment mode: a commitment without a collector or a kind is listed and acted on; collected
// sets state 9 and the date and stamps no user; a posted one stays as it is, counted.
TEST_P(ActionsByNumber, CommitmentsMarkedByNumber)
{
    commitment(11, 1);
    commitment(12, 2, false, false);
    commitment(13, 1);
    commitment(14, 9);
    auto window = openWindow(true);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("عمليات تعهدات ولمارين"));
    EXPECT_TRUE(window->cmdPrint->isHidden());
    for (const qint64 number : {11, 12, 13, 14})
        scan(*window, number);
    EXPECT_EQ(window->txtError->text(), QStringLiteral("وضعيت قبض شماره 14 وصولي است"));
    EXPECT_EQ(shownNumbers(*window), QStringLiteral("11:1 12:2 13:3"));
    EXPECT_EQ(window->model()->index(1, 5).data().toString(), QString());
    exec(QStringLiteral("UPDATE K_Bedehi SET BGN = 3 WHERE Code_B = 13"));
    window->Z_Date[0]->setText(QStringLiteral("1394/06/12"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdVosol_Click(0);
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_B, BGN, Date_V, ID_U FROM K_Bedehi ORDER BY Code_B")),
              (QStringList{QStringLiteral("11|9|1394/06/12|12"), QStringLiteral("12|9|1394/06/12|12"),
                           QStringLiteral("13|3|-|12"), QStringLiteral("14|9|-|12")}));
    EXPECT_EQ(window->model()->rowCount(), 0);
}

// One rule for the action date in both modes: a date after today is refused with its message
// before anything is written, and the list stays for a corrected date. The receipts' collection
// is left out: its dialog takes a date of its own.
TEST_P(ActionsByNumber, AFutureActionDateIsRefusedInBothModes)
{
    const struct {
        bool commitments;
        int button;
    } cases[] = {{false, 1}, {false, 2}, {true, 0}, {true, 1}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.commitments ? "commitments, button " : "receipts, button ") + std::to_string(c.button));
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM K_Bedehi"));
        const qint64 number = c.commitments ? commitment(21, 1) : receipt({.benefactor = 1});
        const QString table = c.commitments ? QStringLiteral("SELECT BGN, Date_V FROM K_Bedehi")
                                            : QStringLiteral("SELECT BGM, Date_V FROM K_KM_Ghabz");
        const QStringList before = rows(table);
        auto window = openWindow(c.commitments);
        scan(*window, number);
        window->Z_Date[0]->setText(QStringLiteral("1394/06/16"));
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        window->cmdVosol_Click(c.button);
        EXPECT_EQ(prompter.texts().value(1), QStringLiteral("تاريخ وارد شده بعد از تاريخ امروز است"));
        EXPECT_EQ(rows(table), before);
        EXPECT_EQ(window->model()->rowCount(), 1);

        window->Z_Date[0]->setText(QStringLiteral("1394/06/15"));
        prompter.answers = {MsgAnswer::Yes};
        window->cmdVosol_Click(c.button);
        EXPECT_EQ(rows(table).value(0).section(QLatin1Char('|'), 1), QStringLiteral("1394/06/15"));
        EXPECT_EQ(window->model()->rowCount(), 0);
    }
}

VELMARIS_ON_EVERY_ENGINE(ActionsByNumber);

}
