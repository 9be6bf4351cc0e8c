#include "core/error_handler.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "lists/advanced_search.h"
#include "lists/archive_dialog.h"
#include "lists/list_query.h"
#include "list_fixture.h"
#include "shell/window_table.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QFileInfo>
#include <QFile>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

class ListWindow : public ListFixture {};
VELMARIS_ON_EVERY_ENGINE(ListWindow);

const QString Caption98 = QStringLiteral("حذف و اصلاح ");

}

// Every defined list opens on an upgraded database and reads its rows without an error.
TEST_P(ListWindow, EveryDefinedListOpens)
{
    for (const int number : MDL_Defined_Lists()) {
        SCOPED_TRACE(number);
        auto window = openList(number);
        EXPECT_TRUE(window->MSH->model() != nullptr);
        EXPECT_EQ(window->gridRowCount(), number == 98 ? 2 : 1);  // the logged-in user
        EXPECT_FALSE(window->List_Cols.isEmpty());
        EXPECT_EQ(window->Combox[0]->count(), window->List_Cols.size());
        EXPECT_EQ(window->Combox[1]->currentText(), QStringLiteral("200"));
    }
    EXPECT_EQ(g_TOP_Select, 200);
}

// List 98: users with a positive code, by code, active or archived as the box says; the row
// number column counts the rows whatever the statement gives.
TEST_P(ListWindow, UsersListFollowsTheArchiveBox)
{
    addUser({.code = 30, .name = QStringLiteral("علي")});
    addUser({.code = 0, .name = QStringLiteral("بي كد")});
    addUser({.code = 20, .name = QStringLiteral("رضا"), .status = 2});
    auto window = openList(98);
    EXPECT_EQ(window->windowTitle(), Caption98);
    EXPECT_EQ(column(*window, 2), (QStringList{"12", "30"}));
    EXPECT_EQ(column(*window, 3), (QStringList{"1", "2"}));
    EXPECT_TRUE(window->MSH->isColumnHidden(0));
    EXPECT_FALSE(window->cmdBGN->isHidden());
    EXPECT_TRUE(window->cmdActive->isHidden());
    EXPECT_TRUE(window->cmdSMS->isHidden());

    window->CheBox[0]->setChecked(true);
    window->CheBox_Click(0);
    EXPECT_EQ(column(*window, 1), QStringList{"رضا"});
    EXPECT_TRUE(window->cmdBGN->isHidden());
    EXPECT_FALSE(window->cmdActive->isHidden());
}

// The bar's buttons shown with the window, and those a list shows only when asked (Activate
// under the archive box, Select when picking): each in its place on the bar and in the tab
// order, and a press runs it.
TEST_P(ListWindow, ButtonsShownOnAConditionTakeTheirPlaceAndWork)
{
    addBenefactor(7, QStringLiteral("مريم"), QStringLiteral("09121234567"), 2);
    const auto shownOnBar = [](const frm_Z_SH& window) {
        QStringList names;
        QLayout* bar = window.Frame1->layout();
        for (int item = 0; item < bar->count(); ++item) {
            if (QWidget* button = bar->itemAt(item)->widget(); button && !button->isHidden())
                names << button->objectName();
        }
        return names;
    };
    // From New round the focus chain, the bar's shown buttons as the chain meets them.
    const auto inTabOrder = [](const frm_Z_SH& window) {
        QStringList names{window.cmdNew->objectName()};
        for (QWidget* next = window.cmdNew->nextInFocusChain(); next != window.cmdNew; next = next->nextInFocusChain()) {
            if (next->parentWidget() == window.Frame1 && qobject_cast<QPushButton*>(next) && !next->isHidden())
                names << next->objectName();
        }
        return names;
    };
    const QStringList active{"cmdNew", "cmdEdit", "cmdBGN", "cmdDelete", "cmdSMS", "cmdExit"};
    const QStringList archived{"cmdNew", "cmdEdit", "cmdActive", "cmdDelete", "cmdSMS", "cmdExit"};

    auto window = openList(40);
    EXPECT_EQ(shownOnBar(*window), active);
    EXPECT_EQ(inTabOrder(*window), active);
    window->CheBox[0]->setChecked(true);
    window->CheBox_Click(0);
    EXPECT_EQ(shownOnBar(*window), archived);
    EXPECT_EQ(inTabOrder(*window), archived);
    prompter.answers = {MsgAnswer::Yes};
    window->cmdActive->click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به فعال سازي مجدد مريم رضايي هستيد؟"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Velmar")).toInt(), 1);

    prompter.windows[QStringLiteral("frm_Z_SH")] = [&](QDialog* dialog) {
        auto* picking = static_cast<frm_Z_SH*>(dialog);
        const QStringList withSelect{"cmdNew", "cmdEdit", "cmdBGN", "cmdDelete", "cmdSMS", "cmdSelect", "cmdExit"};
        EXPECT_EQ(shownOnBar(*picking), withSelect);
        EXPECT_EQ(inTabOrder(*picking), withSelect);
        EXPECT_EQ(picking->cmdSelect->toolTip(), QStringLiteral("انتخاب\r\n (Ctrl + Enter)"));
        picking->cmdSelect->click();
        return 0;
    };
    EXPECT_EQ(MDL_Open_List(nullptr, 40, true), QVariant(qint32(7)));
}

// Whatever is typed into the search box is a bound value: quotes, pattern characters, letters in
// a number search and over-long texts find what they say and never break the statement.
TEST_P(ListWindow, SearchBoxTakesAnyText)
{
    addUser({.code = 30, .name = QStringLiteral("O'Brien")});
    addUser({.code = 31, .name = QStringLiteral("50% off")});
    addUser({.code = 32, .name = QStringLiteral("500 off")});
    addUser({.code = 33, .name = QStringLiteral("a_b")});
    addUser({.code = 34, .name = QStringLiteral(" علي")});
    addUser({.code = 35, .name = QStringLiteral("علي")});
    struct Case {
        int field;
        QString typed;
        QStringList codes;
    };
    const std::vector<Case> cases = {
        {0, "30", {"30"}},
        {0, "31abc", {"31"}},
        {0, "abc", {}},
        {0, "   ", {"12", "30", "31", "32", "33", "34", "35"}},
        {1, "'", {"30"}},
        {1, "O'Brien", {"30"}},
        {1, "%", {"31"}},
        {1, "_", {"33"}},
        {1, " علي", {"34"}},
        {1, "علي", {"34", "35"}},
        {1, "علی", {"34", "35"}},
        {1, QString(50, QLatin1Char('x')), {}},
        {1, "'; DELETE FROM PUser; --", {}},
        // A NUL counts for nothing, alike on both engines.
        {1, QString(QChar(0)), {"12", "30", "31", "32", "33", "34", "35"}},
        {1, QStringLiteral("O'Bri") + QChar(0) + QStringLiteral("en"), {"30"}},
        {1, QStringLiteral("%") + QChar(0), {"31"}},
    };
    auto window = openList(98);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        search(*window, c.field, c.typed);
        EXPECT_EQ(column(*window, 2), c.codes);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PUser"), {}, Con).toInt(), 7);
    EXPECT_TRUE(prompter.messages.empty());
}

// A pick returns column 0 of the chosen row, and the login code (column 2) on list 98; a window
// closed without a pick returns 0.
TEST_P(ListWindow, PickReturnsTheKeyColumn)
{
    addUser({.code = 30, .name = QStringLiteral("علي")});
    addBenefactor(7, QStringLiteral("مريم"));
    const auto pickSecondRow = [](QDialog* dialog) {
        auto* window = static_cast<frm_Z_SH*>(dialog);
        window->setGridCurrentRow(window->gridRowCount() - 1);
        window->cmdSelect_Click();
        return 0;
    };
    prompter.windows[QStringLiteral("frm_Z_SH")] = pickSecondRow;
    EXPECT_EQ(MDL_Open_List(nullptr, 98, true), QVariant(qint32(30)));
    EXPECT_EQ(MDL_Open_List(nullptr, 40, true), QVariant(qint32(7)));
    prompter.windows[QStringLiteral("frm_Z_SH")] = [](QDialog* dialog) {
        static_cast<frm_Z_SH*>(dialog)->cmdExit_Click();
        return 0;
    };
    EXPECT_EQ(MDL_Open_List(nullptr, 98, true), QVariant(qint32(0)));
    EXPECT_FALSE(MDL_Open_List(nullptr, 98, false).isValid());
}

// A list number without a definition opens nothing and says so.
TEST_P(ListWindow, UndefinedListOpensNothing)
{
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_EQ(MDL_Open_List(nullptr, 25, true), QVariant(qint32(0)));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

// The row limit: a new window starts at 200 whatever the setting; another choice applies to the
// lists that use it.
TEST_P(ListWindow, RowLimit)
{
    for (int code = 1; code <= 250; ++code)
        addBenefactor(code, QStringLiteral("خير ") + QString::number(code));
    g_TOP_Select = 5000;
    auto window = openList(40);
    EXPECT_EQ(window->gridRowCount() - 1, 200);
    window->Combox[1]->setCurrentIndex(0);
    window->rowLimitChosen(0);
    EXPECT_EQ(g_TOP_Select, 100);
    EXPECT_EQ(window->gridRowCount() - 1, 100);
    window->Combox[1]->setCurrentIndex(7);
    window->rowLimitChosen(7);
    EXPECT_EQ(window->gridRowCount() - 1, 250);
    EXPECT_EQ(window->cellText(250, 8), QStringLiteral("250"));
}

// A refill keeps the current row, or the last one when fewer rows come back.
TEST_P(ListWindow, RefillKeepsThePlace)
{
    for (int code = 1; code <= 5; ++code)
        addBenefactor(code, QStringLiteral("خير"));
    auto window = openList(40);
    window->setGridCurrentRow(4);
    window->SMA(false);
    EXPECT_EQ(window->gridCurrentRow(), 4);
    EXPECT_EQ(window->Code_Sel, 4);
    exec(QStringLiteral("DELETE FROM K_Velmar WHERE Code_K > 2"));
    window->SMA(false);
    EXPECT_EQ(window->gridCurrentRow(), 2);
    EXPECT_EQ(window->Code_Sel, 2);
}

// Delete: the warning, the question naming the record, then the row goes with its log row.
// No to either question changes nothing.
TEST_P(ListWindow, DeleteAsksTwiceAndLogs)
{
    const qint32 other = addUser({.code = 30, .name = QStringLiteral("علي")});
    auto window = openList(98);
    window->setGridCurrentRow(2);
    for (const auto& answers : {std::deque{MsgAnswer::No}, std::deque{MsgAnswer::Yes, MsgAnswer::No}}) {
        prompter.answers = answers;
        window->cmdDelete_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PUser"), {}, Con).toInt(), 2);
    }
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PUser WHERE ID_U = ?"), {other}, Con).toInt(), 0);
    EXPECT_EQ(prompter.texts().mid(3),
              (QStringList{QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود\r\nآيا مايل به ادامه هستيد؟"),
                           QStringLiteral("آيا مايل به حذف علي هستيد؟")}));
    EXPECT_EQ(prompter.shown(3).title, Caption98);
    const QStringList log = operationRows();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.at(0).endsWith(QStringLiteral("|") + QString::number(other) + QStringLiteral("|") + Caption98 + QStringLiteral("|3")))
        << log.at(0).toStdString();
    EXPECT_EQ(column(*window, 2), QStringList{"12"});
}

// A deletion the database refuses (other rows still name the record) leaves the record, writes
// no log row and shows the central handler's message.
TEST_P(ListWindow, RefusedDeleteChangesNothing)
{
    addBenefactor(7, QStringLiteral("مريم"));
    ensureFirstRow("K_SetN", "ID_K_SetN");
    ensureFirstRow("K_NBedehi", "ID_K_NBedehi");
    insert("K_Bedehi", {{"Code_B", 1}, {"Code_K", 7}});
    auto window = openList(40);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toInt(), 1);
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    EXPECT_EQ(window->gridRowCount(), 2);
}

// Nothing is deleted from the archive view, without a row or without the right.
TEST_P(ListWindow, DeleteNeedsARowAndTheRight)
{
    auto window = openList(40);
    window->cmdDelete_Click();
    addBenefactor(7, QStringLiteral("مريم"), {}, 2);
    window->CheBox[0]->setChecked(true);
    window->CheBox_Click(0);
    window->cmdDelete_Click();
    EXPECT_TRUE(prompter.messages.empty());
    window->CheBox[0]->setChecked(false);
    exec(QStringLiteral("UPDATE K_Velmar SET BGN = 1"));
    window->SMA(false);
    g_EN_Delete = false;
    prompter.answers = {MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toInt(), 1);
}

// Archiving a benefactor: the code follows the reason ("3-فوت" gives 4) and the note is appended
// to what Matn held, a NULL included; re-activation brings it back as 1.
TEST_P(ListWindow, ArchiveAndReactivateABenefactor)
{
    struct Case {
        QVariant note;
        int reason;
        int code;
        QString matn;
    };
    const std::vector<Case> cases = {
        {QVariant(), 2, 4, QStringLiteral("-درگذشت")},
        {QStringLiteral("قديمي"), 0, 2, QStringLiteral("قديمي-درگذشت")},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM K_Velmar"));
        addBenefactor(7, QStringLiteral("مريم"), {}, 1, c.note);
        auto window = openList(40);
        prompter.answers = {MsgAnswer::Yes};
        prompter.windows[QStringLiteral("Frm_Z_BGN")] = [&](QDialog* dialog) {
            auto* box = dialog->findChild<QComboBox*>(QStringLiteral("Combox_0"));
            EXPECT_EQ(box->count(), 3);
            box->setCurrentIndex(c.reason);
            dialog->findChild<QLineEdit*>(QStringLiteral("TxT_0"))->setText(QStringLiteral("درگذشت"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("TxThesab"))->text(), QStringLiteral("مريم رضايي"));
            QMetaObject::invokeMethod(dialog, "CmdSave_Click");
            return 0;
        };
        window->cmdBGN_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Matn FROM K_Velmar")), QStringList{QString::number(c.code) + "|" + c.matn});
        EXPECT_EQ(window->gridRowCount(), 1);

        window->CheBox[0]->setChecked(true);
        window->CheBox_Click(0);
        prompter.answers = {MsgAnswer::Yes};
        window->cmdActive_Click();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به فعال سازي مجدد مريم رضايي هستيد؟"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Velmar")).toInt(), 1);
        EXPECT_TRUE(operationRows().isEmpty());
    }
}

// Archiving a user writes status 2 with the reason's position, the date and the note, on the
// common database; his row stays when the dialog is left with Exit.
TEST_P(ListWindow, ArchiveAUser)
{
    g_Today = QStringLiteral("1394/06/01");
    const qint32 other = addUser({.code = 30, .name = QStringLiteral("علي")});
    auto window = openList(98);
    window->setGridCurrentRow(2);
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "cmdExit_Click");
        return 0;
    };
    window->cmdBGN_Click();
    prompter.answers = {MsgAnswer::Yes};
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
        auto* reasons = dialog->findChild<QComboBox*>(QStringLiteral("Combox_0"));
        EXPECT_EQ(reasons->itemText(1), QStringLiteral("1-فوت"));
        reasons->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("TxT_0"))->setText(QStringLiteral("it's done"));
        QMetaObject::invokeMethod(dialog, "CmdSave_Click");
        return 0;
    };
    window->cmdBGN_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Date_BGN, ID_BGN, BMT FROM PUser WHERE ID_U = ") + QString::number(other), Con),
              QStringList{QStringLiteral("2|1394/06/01|1|it's done")});
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("آيا مايل به بايگاني علي هستيد؟\r\nبا اين كار اطلاعات بايگاني مي شود")});
    EXPECT_EQ(column(*window, 2), QStringList{"12"});
}

// The archive dialog as a clerk keys it: Ctrl+B on the list opens it; its date typed with or
// without Enter after each part alike; Enter from the reason to the date, from the date's day to
// the note and from the note to Save; Ctrl+S archives; F12 leaves and archives nothing.
TEST_P(ListWindow, ArchiveDialogByKeys)
{
    g_Today = QStringLiteral("1394/06/01");
    const qint32 other = addUser({.code = 30, .name = QStringLiteral("علي")});
    const auto status = [other] {
        return rows(QStringLiteral("SELECT BGN, Date_BGN, ID_BGN, BMT FROM PUser WHERE ID_U = ") + QString::number(other), Con);
    };
    const QStringList active = status();
    auto window = openList(98);
    showActive(window.get());
    window->setGridCurrentRow(2);
    const auto openByKeys = [&] {
        window->MSH->setFocus();
        QTest::keyClick(window->MSH, Qt::Key_B, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompter.windowsShown.contains(QStringLiteral("Frm_Z_BGN")); }, 5000));
    };
    // The dialog deletes itself once closed: closed is gone or hidden.
    const auto closed = [](const QPointer<QDialog>& dialog) { return !dialog || !dialog->isVisible(); };
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [closed](QDialog* dialog) {
        showActive(dialog);
        const QPointer<QDialog> shown(dialog);
        pressIn(dialog->findChild<QWidget*>(QStringLiteral("TxT_0")), Qt::Key_F12);
        EXPECT_TRUE(closed(shown));
        return 0;
    };
    openByKeys();
    EXPECT_EQ(status(), active);

    prompter.windowsShown.clear();
    prompter.answers = {MsgAnswer::Yes};
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [closed](QDialog* window) {
        auto* dialog = qobject_cast<Frm_Z_BGN*>(window);
        const QPointer<QDialog> shown(dialog);
        showActive(dialog);
        expectDateTypedAlikeWithAndWithoutEnter(dialog->Z_Date[0]);
        dialog->Combox[0]->setCurrentIndex(1);
        expectEnterMoves({{"reason", dialog->Combox[0], dialog->Z_Date[0]},
                          {"date", dialog->Z_Date[0]->TxT[2], dialog->TxT[0]},
                          {"note", dialog->TxT[0], dialog->cmdSave}});
        dialog->TxT[0]->setFocus();
        typeText(QStringLiteral("keyed"));
        QTest::keyClick(dialog->TxT[0], Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed(shown); }, 5000));
        return 0;
    };
    openByKeys();
    EXPECT_EQ(status(), QStringList{QStringLiteral("2|1405/01/01|1|keyed")});
}

// The advanced search hands back terms that give the rows the same condition written out gives:
// " AND Code_TJ Between 100 AND 200 OR Mobile Like '%0912%'".
TEST_P(ListWindow, AdvancedSearchTermsGiveTheWrittenCondition)
{
    for (const auto& [code, mobile] : std::vector<std::pair<int, QString>>{
             {50, "09121110000"}, {100, "0935"}, {150, "0936"}, {200, "0937"}, {250, "0912"}, {300, "0800"}})
        addBenefactor(code, QStringLiteral("x"), mobile);
    const QList<Search_Column> columns = {{QStringLiteral("Code_K"), QStringLiteral("شماره"), true},
                                          {QStringLiteral("Mobile"), QStringLiteral("شماره همراه"), false}};
    frm_Z_SH_Find find(columns);
    find.TxT_az[0]->setText(QStringLiteral("100"));
    find.Combox[0]->setCurrentIndex(8);
    EXPECT_FALSE(find.TxT_Ta[0]->isHidden());
    find.TxT_Ta[0]->setText(QStringLiteral("200"));
    find.Combox_And[0]->setCurrentIndex(2);
    find.Combox_list[1]->setCurrentIndex(1);
    find.Combox[1]->setCurrentIndex(6);
    find.TxT_az[1]->setText(QStringLiteral(" 0912 "));
    find.cmdSelect_Click();
    const ListFilter expected = {{QStringLiteral("Code_K"), FilterOp::Between, {qint64(100), qint64(200)}},
                                 {QStringLiteral("Mobile"), FilterOp::Like, {QStringLiteral("%0912%")}, true}};
    EXPECT_EQ(find.xForm_Find, expected);
    QVariantList params;
    const QString condition = MDL_Filter_Sql(find.xForm_Find, params, Con_H.dialect());
    Recordset rs;
    ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT Code_K FROM K_Velmar WHERE BGN = 1 AND ") + condition,
                                   RecordsetMode::Read, params));
    QStringList found;
    for (const QVariantList& row : rs.takeRows())
        found << row.at(0).toString();
    found.sort();
    EXPECT_EQ(found, rows(QStringLiteral("SELECT Code_K FROM K_Velmar WHERE BGN = 1 AND "
                                         "(Code_K Between 100 AND 200 OR Mobile Like '%0912%')")));
    EXPECT_EQ(found, (QStringList{"100", "150", "200", "250", "50"}));

    find.cmdExit_Click();
    EXPECT_TRUE(find.xForm_Find.isEmpty());
}

// The dialog's rows and joiners: a row shows while its joiner joins; a row whose joiner is "--"
// adds nothing even when it stays shown; a numeric value is read as a number.
TEST_P(ListWindow, AdvancedSearchRows)
{
    const QList<Search_Column> columns = {{QStringLiteral("K.Code_K"), QStringLiteral("كد"), true},
                                          {QStringLiteral("K.Tel"), QStringLiteral("تلفن"), false}};
    frm_Z_SH_Find find(columns);
    EXPECT_TRUE(find.Combox_list[1]->isHidden());
    EXPECT_TRUE(find.Combox_And[1]->isHidden());
    EXPECT_TRUE(find.TxT_Ta[0]->isHidden());
    find.cmdSelect_Click();
    EXPECT_EQ(find.xForm_Find, (ListFilter{{QStringLiteral("K.Code_K"), FilterOp::Equal, {qint64(0)}}}));

    find.Combox_And[0]->setCurrentIndex(1);
    EXPECT_FALSE(find.Combox_list[1]->isHidden());
    find.Combox_And[1]->setCurrentIndex(2);
    find.Combox_And[0]->setCurrentIndex(0);
    EXPECT_FALSE(find.Combox_list[2]->isHidden());
    find.TxT_az[0]->setText(QStringLiteral("12abc"));
    find.Combox_list[2]->setCurrentIndex(1);
    find.TxT_az[2]->setText(QStringLiteral("  a b "));
    find.cmdSelect_Click();
    EXPECT_EQ(find.xForm_Find, (ListFilter{{QStringLiteral("K.Code_K"), FilterOp::Equal, {qint64(12)}},
                                          {QStringLiteral("K.Tel"), FilterOp::Like, {QStringLiteral("a b")}, true}}));
}

// From the list window: a new condition refills, the same one again does not, Exit clears it.
TEST_P(ListWindow, AdvancedSearchFromTheList)
{
    addUser({.code = 30, .name = QStringLiteral("علي")});
    auto window = openList(98);
    const auto confirmCode = [](const QString& code) {
        return [code](QDialog* dialog) {
            auto* find = static_cast<frm_Z_SH_Find*>(dialog);
            find->TxT_az[0]->setText(code);
            find->cmdSelect_Click();
            return 1;
        };
    };
    prompter.windows[QStringLiteral("frm_Z_SH_Find")] = confirmCode(QStringLiteral("30"));
    window->cmd_Find_P_Click();
    EXPECT_EQ(column(*window, 2), QStringList{"30"});
    prompter.windows[QStringLiteral("frm_Z_SH_Find")] = [](QDialog* dialog) {
        static_cast<frm_Z_SH_Find*>(dialog)->cmdExit_Click();
        return 0;
    };
    window->cmd_Find_P_Click();
    EXPECT_EQ(column(*window, 2), (QStringList{"12", "30"}));
}

// The advanced search as a clerk uses it: "مساوي با" on a name finds it folded (either keyboard's
// letters, either case) and takes "%" literally; the conditions stay one bracketed group, so an
// OR row cannot bring archived users into the list; F12 closes without an answer on every
// showing, and the next showing starts afresh.
TEST_P(ListWindow, AdvancedSearchByKeys)
{
    addUser({.code = 30, .name = QStringLiteral("علی")});       // stored with the other ی
    addUser({.code = 31, .name = QStringLiteral("Ali")});
    addUser({.code = 32, .name = QStringLiteral("a%")});
    addUser({.code = 33, .name = QStringLiteral("علي"), .status = 2});
    addUser({.code = 34, .name = QStringLiteral("ab")});
    auto window = openList(98);
    enum { CodeField, NameField };
    // Typed key by key, Persian letters included (which QTest's typing does not take).
    const auto typeInto = [](QWidget* box, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    };
    const auto search = [=](int field, const QString& typed, std::optional<int> orCode = std::nullopt) {
        return [=](QDialog* dialog) {
            dialog->show();  // as its modal loop does
            auto* find = static_cast<frm_Z_SH_Find*>(dialog);
            find->Combox_list[0]->setCurrentIndex(field);
            typeInto(find->TxT_az[0], typed);
            if (orCode) {
                find->Combox_And[0]->setCurrentIndex(2);
                find->Combox_list[1]->setCurrentIndex(CodeField);
                typeInto(find->TxT_az[1], QString::number(*orCode));
            }
            QTest::mouseClick(find->cmdSelect, Qt::LeftButton);
            return find->result();
        };
    };
    const struct {
        int field;
        QString typed;
        std::optional<int> orCode;
        QStringList codes;
    } cases[] = {
        {NameField, QStringLiteral("علي"), std::nullopt, {"30"}},
        {NameField, QStringLiteral("ALI"), std::nullopt, {"31"}},
        {NameField, QStringLiteral("a%"), std::nullopt, {"32"}},
        {NameField, QStringLiteral("a_"), std::nullopt, {}},
        {NameField, QStringLiteral("علي"), 33, {"30"}},
        {NameField, QStringLiteral("ALI"), 34, {"31", "34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        prompter.windows[QStringLiteral("frm_Z_SH_Find")] = search(c.field, c.typed, c.orCode);
        window->cmd_Find_P_Click();
        EXPECT_EQ(column(*window, 2), c.codes);
        // The next case types into empty boxes: F12 closes the dialog and the next showing is new.
        prompter.windows[QStringLiteral("frm_Z_SH_Find")] = [](QDialog* dialog) {
            dialog->show();
            QTest::keyClick(dialog, Qt::Key_F12);
            EXPECT_FALSE(dialog->isVisible());
            return dialog->result();
        };
        window->cmd_Find_P_Click();
        EXPECT_EQ(column(*window, 2), c.codes);
    }
    prompter.windows[QStringLiteral("frm_Z_SH_Find")] = [](QDialog* dialog) {
        dialog->show();
        auto* find = static_cast<frm_Z_SH_Find*>(dialog);
        EXPECT_TRUE(find->TxT_az[0]->text().isEmpty());
        QTest::keyClick(dialog, Qt::Key_F12);
        return dialog->result();
    };
    window->cmd_Find_P_Click();
    EXPECT_EQ(column(*window, 2), (QStringList{"31", "34"}));
}

// A print kind is enabled only while its layout is found, shipped or the charity's own: list 80
// prints three kinds, each coming alive as its layout lands.
TEST_P(ListWindow, PrintKindsComeAliveWithTheirLayouts)
{
    const auto writeLayout = [this](const QString& path) {
        QDir().mkpath(QFileInfo(home->file(path)).path());
        QFile file(home->file(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{% rows %}<p>{{ Code_BB }}</p>{% endrows %}");
    };
    {
        auto window = openList(80);
        ASSERT_FALSE(window->cmdPrint->isHidden());
        EXPECT_EQ(window->Combox[2]->count(), 3);
        for (int kind = 0; kind < 3; ++kind) {
            window->Combox[2]->setCurrentIndex(kind);
            EXPECT_FALSE(window->cmdPrint->isEnabled()) << kind;
        }
    }
    writeLayout(QStringLiteral("Report/K_BB_R2.html"));
    writeLayout(QStringLiteral("My Report/K_BB_R3.html"));
    auto window = openList(80);
    EXPECT_FALSE(window->cmdPrint->isEnabled());
    const bool expected[] = {false, true, true};
    for (int kind = 0; kind < 3; ++kind) {
        window->Combox[2]->setCurrentIndex(kind);
        EXPECT_EQ(window->cmdPrint->isEnabled(), expected[kind]) << kind;
    }
    // Ctrl+P does nothing while the kind cannot print.
    window->Combox[2]->setCurrentIndex(0);
    window->MSH->setFocus();
    QTest::keyClick(window->MSH, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmLoad()->timHotkey->isActive(); }, 5000));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

// New and Edit go to the editor registered for the list, with its key set while it is shown and
// put back after; without an editor both stay disabled.
TEST_P(ListWindow, NewAndEditThroughTheRegistry)
{
    addBenefactor(7, QStringLiteral("مريم"));
    {
        auto window = openList(40);
        EXPECT_FALSE(window->cmdNew->isEnabled());
        EXPECT_FALSE(window->cmdEdit->isEnabled());
    }
    QList<qint32> keysSeen;
    MDL_Register_Form(QStringLiteral("frm_K_Velmar"), [&](QWidget* owner) {
        keysSeen << g_Edit_K_Velmar;
        auto* form = new QDialog(owner);
        form->setObjectName(QStringLiteral("frm_K_Velmar"));
        return form;
    });
    prompter.windows[QStringLiteral("frm_K_Velmar")] = [](QDialog* dialog) {
        exec(QStringLiteral("UPDATE K_Velmar SET Name_K = 'زهرا'"));
        g_Is_Save = true;
        dialog->accept();
        return 1;
    };
    auto window = openList(40);
    EXPECT_TRUE(window->cmdNew->isEnabled());
    g_Edit_K_Velmar = 99;
    window->cmdNew_Click();
    window->cmdEdit_Click();
    EXPECT_EQ(keysSeen, (QList<qint32>{0, 7}));
    EXPECT_EQ(g_Edit_K_Velmar, 0);
    EXPECT_EQ(window->cellText(1, 7), QStringLiteral("زهرا رضايي"));

    g_EN_Edit = false;
    prompter.answers = {MsgAnswer::Yes};
    window->cmdEdit_Click();
    EXPECT_EQ(keysSeen.size(), 2);
}
