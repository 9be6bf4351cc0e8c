// Where a report window's Enter departs from the frame's walk down its rows and lists: the receipt
// books report opens each list Enter reaches, and one Enter in an open list goes on as in a closed
// one, while the arrows move within the list; the pledges report goes from the collector row
// straight to the sort list; the sacrifice, cash and cheque reports go from the sort list to
// "تائيد", and Enter in their layout list stays there, as it does on the sacrifice report's last
// five tick boxes. Driven by the keys, a window made afresh for each row. The receipt books
// report's rows are more than the screen holds: each Enter leaves the focused control in view.
#include "reports/benefactor_reports.h"

#include "support/enter_keys.h"
#include "support/keyboard.h"
#include "support/scripted_prompter.h"

#include "core/globals.h"
#include "reports/frm_k_g_bedehi.h"
#include "reports/frm_k_g_checks.h"
#include "reports/frm_k_g_ghabz.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/order_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

namespace {

class ReportEnterOrder : public BenefactorReportTest {};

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

// The control of `window` that holds the focus: the list whose open items hold it.
QWidget* focusedControl(const QWidget* window)
{
    QWidget* control = QApplication::focusWidget();
    while (control && control->window() != window)
        control = control->parentWidget();
    return control;
}

// Whether `control` stands whole in the part of its scroll area's rows in view, where it stands in
// one, and the window wholly on the screen.
::testing::AssertionResult inView(const QWidget* window, const QWidget* control)
{
    if (!control)
        return ::testing::AssertionFailure() << "the focus is not in the window";
    if (!window->screen()->availableGeometry().contains(window->frameGeometry()))
        return ::testing::AssertionFailure() << "the window stands off the screen";
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        const auto* area = qobject_cast<const QScrollArea*>(up);
        if (!area)
            continue;
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        if (!area->viewport()->rect().contains(shown))
            return ::testing::AssertionFailure() << control->objectName().toStdString() << " at " << shown.top() << " to "
                                                 << shown.bottom() << ", out of the rows' view of " << area->viewport()->height();
    }
    return ::testing::AssertionSuccess();
}

// Enter from the first tick box to "تائيد", in the window as it opens and as small as it can be
// made, with every row off, and with the rows of text boxes and the state row on.
TEST_P(ReportEnterOrder, EveryEnterOfTheReceiptBooksReportLeavesTheFocusInView)
{
    const struct {
        const char* what;
        QList<int> ticked;
        int enters;
    } walks[] = {
        {"every row off", {}, 13},
        {"serials, amounts and state on", {2, 9, 10}, 18},
    };
    for (const bool least : {false, true}) {
        for (const auto& walk : walks) {
            SCOPED_TRACE(std::string(walk.what) + (least ? ", the window at its least" : ", the window as it opens"));
            ScriptedPrompter prompter;
            frm_K_G_Ghabz window;
            showActive(&window);
            if (least) {
                window.resize(window.width(), window.minimumHeight());
                QCoreApplication::processEvents();
            }
            for (const int tick : walk.ticked)
                pressIn(window.CheBox[tick], Qt::Key_Space);
            window.CheBox[0]->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            for (int enter = 1; enter <= walk.enters; ++enter) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_TRUE(inView(&window, focusedControl(&window))) << "after Enter " << enter;
            }
            EXPECT_TRUE(holdsFocus(window.cmdSelect));
        }
    }
}

VELMARIS_ON_EVERY_ENGINE(ReportEnterOrder);

}  // namespace
