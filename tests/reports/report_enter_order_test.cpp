// Where a report window's Enter departs from the frame's walk down its rows and lists: the receipt
// books report opens each list Enter reaches, and one Enter in an open list goes on as in a closed
// one, while the arrows move within the list; the pledges report goes from the collector row
// straight to the sort list; the sacrifice, cash and cheque reports go from the sort list to
// "تائيد", and Enter in their layout list stays there, as it does on the sacrifice report's last
// five tick boxes. Driven by the keys, a window made afresh for each row. Where a report window's
// rows are more than the screen holds, each Enter leaves the focused control whole in view.
#include "reports/benefactor_reports.h"

#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/registered_windows.h"
#include "support/scripted_prompter.h"

#include "core/globals.h"
#include "reports/frm_k_g_bedehi.h"
#include "reports/frm_k_g_checks.h"
#include "reports/frm_k_g_ghabz.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/order_report.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <optional>

namespace {

class ReportEnterOrder : public BenefactorReportTest {};

// More than any report window's rows take: a walk that goes round stops there.
constexpr int MostMoves = 80;

struct EnterRow {
    const char* what;
    std::function<std::unique_ptr<ReportForm>()> make;
    QList<int> ticked;        // rows ticked by Space first
    QList<int> tickedAgain;   // of those, rows then unticked again
    const char* from;         // the control Enter is pressed in; "/" names a part inside it
    QString typed;            // typed there first
    bool inOpenList = false;  // Enter pressed in the list's open items, opened by F4
    const char* to = "";
    std::optional<bool> toListOpen = {};  // where it matters: whether the list Enter reached is open
};

// The control of `window` a path of object names leads to, each inside the one before.
QWidget* controlAt(QWidget* window, const char* path)
{
    QWidget* control = window;
    for (const QString& name : QString::fromLatin1(path).split(QLatin1Char('/')))
        control = control ? control->findChild<QWidget*>(name) : nullptr;
    return control;
}

std::unique_ptr<ReportForm> books()
{
    return std::make_unique<frm_K_G_Ghabz>();
}

std::unique_ptr<ReportForm> pledges()
{
    return std::make_unique<frm_K_G_Bedehi>();
}

std::unique_ptr<ReportForm> sacrifices()
{
    return std::make_unique<OrderReport>(nullptr, frm_K_G_BB);
}

std::unique_ptr<ReportForm> cash()
{
    return std::make_unique<frm_K_G_Naghd>();
}

std::unique_ptr<ReportForm> cheques()
{
    return std::make_unique<frm_K_G_Checks>();
}

TEST_P(ReportEnterOrder, EnterWhereAWindowDepartsFromTheFrame)
{
    const EnterRow rows[] = {
        {"books: the state row ticked, Enter on its box opens the state list", books, {10}, {}, "CheBox_10", {}, false,
         "Combox_0", true},
        {"books: Enter in the open state list opens the sort list", books, {10}, {}, "Combox_0", {}, true, "Combox_1", true},
        {"books: Enter in the state list opens the sort list", books, {10}, {}, "Combox_0", {}, false, "Combox_1", true},
        {"books: Enter in the open sort list opens the layout list", books, {}, {}, "Combox_1", {}, true, "Combox_2", true},
        {"books: Enter in the sort list opens the layout list", books, {}, {}, "Combox_1", {}, false, "Combox_2", true},
        {"books: Enter in the open layout list goes to تائيد", books, {}, {}, "Combox_2", {}, true, "cmdSelect"},
        {"books: Enter in the layout list goes to تائيد", books, {}, {}, "Combox_2", {}, false, "cmdSelect"},
        {"books: the state row not ticked, Enter on its box goes to the sort list", books, {}, {}, "CheBox_10", {}, false,
         "Combox_1"},

        {"pledges: the collector row ticked, Enter on its box", pledges, {5}, {}, "CheBox_5", {}, false, "Z_SH_0"},
        {"pledges: a collector from, on to the collector to", pledges, {5}, {}, "Z_SH_0", "4", false, "Z_SH_1"},
        {"pledges: a collector to, past rows 6 to 8 to the sort list", pledges, {5}, {}, "Z_SH_1", "4", false, "Combox_0"},
        {"pledges: the collection dates to, on to the state row", pledges, {7}, {}, "Z_Date_5/TxT_2", {}, false, "CheBox_8"},
        {"pledges: the state row ticked, Enter on its box goes to the state list", pledges, {8}, {}, "CheBox_8", {}, false,
         "Combox_2"},
        {"pledges: the state row unticked, Enter on its box goes to the sort list", pledges, {8}, {8}, "CheBox_8", {}, false,
         "Combox_0"},
        {"pledges: the state list, on to the sort list", pledges, {8}, {}, "Combox_2", {}, false, "Combox_0"},
        {"pledges: the sort list, on to the layout list", pledges, {}, {}, "Combox_0", {}, false, "Combox_1"},
        {"pledges: the layout list, on to تائيد", pledges, {}, {}, "Combox_1", {}, false, "cmdSelect"},

        {"sacrifices: the slaughter dates to, on to the liver row", sacrifices, {7}, {}, "Z_Date_3/TxT_2", {}, false, "CheBox_8"},
        {"sacrifices: Enter on the tick box of row 8 does nothing", sacrifices, {}, {}, "CheBox_8", {}, false, "CheBox_8"},
        {"sacrifices: Enter on the tick box of row 10 does nothing", sacrifices, {}, {}, "CheBox_10", {}, false, "CheBox_10"},
        {"sacrifices: Enter on the tick box of row 12 does nothing", sacrifices, {}, {}, "CheBox_12", {}, false, "CheBox_12"},
        {"sacrifices: the sort list, on to تائيد", sacrifices, {}, {}, "Combox_0", {}, false, "cmdSelect"},
        {"sacrifices: Enter in the layout list does nothing", sacrifices, {}, {}, "Combox_1", {}, false, "Combox_1", false},

        {"cash: the sort list, on to تائيد", cash, {}, {}, "Combox_0", {}, false, "cmdSelect"},
        {"cash: Enter in the layout list does nothing", cash, {}, {}, "Combox_1", {}, false, "Combox_1", false},
        {"cheques: the sort list, on to تائيد", cheques, {}, {}, "Combox_0", {}, false, "cmdSelect"},
        {"cheques: Enter in the layout list does nothing", cheques, {}, {}, "Combox_1", {}, false, "Combox_1", false},
    };
    g_Noe_Velmar = 3;
    for (const EnterRow& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedPrompter prompter;
        const std::unique_ptr<ReportForm> window = row.make();
        showActive(window.get());
        for (const int tick : row.ticked)
            pressIn(window->CheBox[tick], Qt::Key_Space);
        for (const int tick : row.tickedAgain)
            pressIn(window->CheBox[tick], Qt::Key_Space);
        QWidget* from = controlAt(window.get(), row.from);
        QWidget* to = controlAt(window.get(), row.to);
        ASSERT_TRUE(from && to);
        if (!row.typed.isEmpty()) {
            pressIn(from, Qt::Key_Home);
            typeText(row.typed);
        }
        if (row.inOpenList) {
            pressIn(from, Qt::Key_F4);
            ASSERT_TRUE(static_cast<QComboBox*>(from)->view()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (row.typed.isEmpty()) {
            pressIn(from, Qt::Key_Return);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(holdsFocus(to)) << "landed in "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                    : std::string("nothing"));
        if (row.toListOpen)
            EXPECT_EQ(static_cast<QComboBox*>(to)->view()->isVisible(), *row.toListOpen);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        window->close();
    }
}

// An arrow moves within an open list and keeps the focus there; Enter then picks the item it
// moved to and goes on, once.
TEST_P(ReportEnterOrder, AnArrowMovesWithinAnOpenListAndEnterThenPicksAndGoesOn)
{
    const struct {
        const char* what;
        QList<int> ticked;
        const char* list;
        int first;  // the item the list shows as it opens
        Qt::Key arrow;
        int picked;
        const char* to;
    } cases[] = {
        {"the state list, down", {10}, "Combox_0", 0, Qt::Key_Down, 1, "Combox_1"},
        {"the sort list, up", {}, "Combox_1", 2, Qt::Key_Up, 1, "Combox_2"},
        {"the layout list, down past its one item", {}, "Combox_2", 0, Qt::Key_Down, 0, "cmdSelect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompter prompter;
        frm_K_G_Ghabz window;
        showActive(&window);
        for (const int tick : c.ticked)
            pressIn(window.CheBox[tick], Qt::Key_Space);
        auto* list = window.findChild<QComboBox*>(QLatin1String(c.list));
        QWidget* to = controlAt(&window, c.to);
        ASSERT_TRUE(list && to);
        list->setCurrentIndex(c.first);
        pressIn(list, Qt::Key_F4);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), c.arrow);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->view()->isVisible());
        EXPECT_TRUE(holdsFocus(list));
        EXPECT_EQ(list->view()->currentIndex().row(), c.picked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->currentIndex(), c.picked);
        EXPECT_TRUE(holdsFocus(to));
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

VELMARIS_ON_EVERY_ENGINE(ReportEnterOrder);

// Every registered window, built as the program builds it, in the skin a new user has (its room
// around boxes and buttons makes the rows taller); the layout of rows does not depend on the
// engine: looked at on SQLite alone.
class ScrollingReports : public RegisteredWindows {
protected:
    void SetUp() override
    {
        RegisteredWindows::SetUp();
        if (!HasFatalFailure())
            installSkins();
    }
};

// The control of the rows that holds the focus: the focused widget, or the control it is a part
// of (the list whose open items hold it), which stands in a frame of rows. Nothing while the focus
// is not in the rows.
QWidget* focusedRowControl(const QScrollArea* rows)
{
    for (QWidget* control = QApplication::focusWidget(); control && control->parentWidget(); control = control->parentWidget()) {
        QWidget* frame = control->parentWidget();
        if (frame == rows->widget() || (qobject_cast<QGroupBox*>(frame) && rows->widget()->isAncestorOf(frame)))
            return control;
    }
    return nullptr;
}

// The control with what stands on its line in its frame (its row's tick box, labels and boxes),
// in the rows' view: the controls whose height spans the control's middle.
QRect lineOf(const QScrollArea* rows, const QWidget* control)
{
    const QWidget* frame = control->parentWidget();
    const int middle = control->geometry().center().y();
    QRect line = control->geometry();
    for (const QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other->isVisibleTo(frame) && other->geometry().top() <= middle && other->geometry().bottom() >= middle)
            line |= other->geometry();
    }
    return QRect(frame->mapTo(rows->viewport(), line.topLeft()), line.size());
}

// Whether the focused control stands whole in the rows' view, with its line where the view is as
// high as the line, and the window wholly on the screen.
::testing::AssertionResult wholeInView(const QWidget* window, const QScrollArea* rows)
{
    const QWidget* control = focusedRowControl(rows);
    if (!control)
        return ::testing::AssertionFailure() << "the focus is not in the rows";
    if (!window->screen()->availableGeometry().contains(window->frameGeometry()))
        return ::testing::AssertionFailure() << "the window stands off the screen";
    const QRect view = rows->viewport()->rect();
    QRect shown = lineOf(rows, control);
    if (shown.height() > view.height())
        shown = QRect(control->mapTo(rows->viewport(), QPoint(0, 0)), control->size());
    if (!view.contains(shown))
        return ::testing::AssertionFailure() << control->objectName().toStdString() << " at " << shown.top() << " to "
                                             << shown.bottom() << ", out of the rows' view of " << view.height();
    return ::testing::AssertionSuccess();
}

// The widgets of the rows that take the focus, in the order Tab goes through them.
QList<QWidget*> focusChainOf(const QScrollArea* rows)
{
    QList<QWidget*> chain;
    QWidget* window = rows->window();
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (rows->widget()->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(window) && next->isEnabled())
            chain << next;
    }
    return chain;
}

// The report windows whose rows scroll, each as it opens and as small as it can be made, the rows
// scrolled to their top and the first tick box focused; `walk` moves the focus down the rows.
void forEachScrollingReport(QStringList& scrolled, const std::function<void(const QString&, ReportForm*, const QScrollArea*)>& walk)
{
    for (const QString& key : MDL_Registered_Form_Keys()) {
        const std::unique_ptr<QWidget> built(MDL_Build_Form(key, nullptr));
        auto* window = qobject_cast<ReportForm*>(built.get());
        if (!window)
            continue;
        for (const bool least : {false, true}) {
            SCOPED_TRACE(key.toStdString() + (least ? ", at its least" : ", as it opens"));
            showActive(window);
            if (least) {
                window->resize(window->width(), window->minimumHeight());
                QCoreApplication::processEvents();
            }
            const auto* rows = window->findChild<QScrollArea*>();
            ASSERT_NE(rows, nullptr);
            if (rows->verticalScrollBar()->maximum() == 0)
                continue;
            scrolled << key;
            rows->verticalScrollBar()->setValue(0);
            window->CheBox[0]->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            walk(key, window, rows);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            window->hide();
        }
    }
}

// Enter from the focused control until the focus leaves the rows: after each Enter the focused
// control stands whole in view with the rest of its row.
void enterDownTheRows(const ReportForm* window, const QScrollArea* rows)
{
    for (int enter = 1; focusedRowControl(rows) && enter <= MostMoves; ++enter) {
        EXPECT_TRUE(wholeInView(window, rows)) << "after Enter " << enter - 1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

// Enter down the rows of every report window whose rows scroll, with every row off (a focused
// tick box is read with the box beside it), and in the receipt books report with its rows of text
// boxes, amounts and its state list on (Enter opens the list, and goes on from it).
TEST_P(ScrollingReports, EveryEnterLeavesTheFocusedControlWholeInView)
{
    const QHash<QString, QList<int>> ticked{{QStringLiteral("frm_K_G_Ghabz"), {2, 9, 10}}};
    QStringList scrolled;
    forEachScrollingReport(scrolled, [&ticked](const QString& key, ReportForm* window, const QScrollArea* rows) {
        enterDownTheRows(window, rows);
        if (!ticked.contains(key))
            return;
        SCOPED_TRACE("rows ticked");
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (const int tick : ticked.value(key))
            window->CheBox[tick]->setChecked(true);
        rows->verticalScrollBar()->setValue(0);
        window->CheBox[0]->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        enterDownTheRows(window, rows);
    });
    EXPECT_TRUE(scrolled.contains(QStringLiteral("frm_KT_G_Reprot"))) << scrolled.join(QLatin1Char(' ')).toStdString();
}

// With every row on, each control of the rows given the focus in Tab's order (Enter in an empty
// code box opens its finder; Tab out of the street box without a region goes back up): the
// focused control stands whole in view with the rest of its row.
TEST_P(ScrollingReports, EveryControlFocusedStandsWholeInView)
{
    QStringList scrolled;
    forEachScrollingReport(scrolled, [](const QString&, ReportForm* window, const QScrollArea* rows) {
        for (QCheckBox* tick : window->CheBox.elements())
            tick->setChecked(true);
        for (QWidget* control : focusChainOf(rows)) {
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_TRUE(wholeInView(window, rows)) << "focused " << control->objectName().toStdString();
        }
    });
    EXPECT_TRUE(scrolled.contains(QStringLiteral("frm_KT_G_Reprot"))) << scrolled.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ScrollingReports, ::testing::Values(Engine::SQLite), engineName);


}  // namespace
