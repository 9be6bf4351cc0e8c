// The row count of a long list is read beside the program's connection while the window is built:
// the grid shows its first page at once and takes the whole length when the count arrives. A
// window closed before then is left alone; a write on the program's connection meanwhile is not
// held up, and rows it has not committed yet are counted as the rows the grid shows.
#include "list_fixture.h"

#include "core/transaction.h"
#include "forms_common/grid_query.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QThread>

namespace {

constexpr int AllRows = 7;  // "100000000" in the row-limit choice
constexpr int Rows = 600;   // more than a page

class ListCount : public ListFixture {
protected:
    // General benefactors with the codes `first` to `last`, in one unit of work.
    static void addBenefactors(int first, int last)
    {
        ensureFirstRow("K_Jop", "ID_K_Jop");
        Transaction unit(Con_H);
        for (int code = first; code <= last; ++code)
            insert("K_Velmar", {{"Code_K", code},
                                {"Name_K", QStringLiteral("خير ") + QString::number(code)},
                                {"Fame_K", QStringLiteral("رضايي")},
                                {"ID_K_Jop", 1},
                                {"ID_G_Groh", 1},
                                {"BGN", 1}});
        ASSERT_TRUE(unit.commit());
        MDL_Fill_Name_Keys(Con_H);
    }

    // List 40 on every row, shown; the count is not waited for.
    static std::unique_ptr<frm_Z_SH> openEveryRow()
    {
        auto window = openList(40);
        window->Combox[1]->setCurrentIndex(AllRows);
        window->rowLimitChosen(AllRows);
        window->show();
        return window;
    }

    static const QueryGridModel* gridRows(const frm_Z_SH& window)
    {
        return qobject_cast<const QueryGridModel*>(window.MSH->model());
    }

    // Processes events until the window's count has arrived; false when it has not in ten seconds.
    static bool lengthArrives(const frm_Z_SH& window)
    {
        const QDeadlineTimer deadline(10000);
        while (!gridRows(window)->lengthKnown() && !deadline.hasExpired()) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        QApplication::processEvents();
        return gridRows(window)->lengthKnown();
    }

    // The last row the grid shows once scrolled to the bottom, from 1.
    static int lastRowShown(frm_Z_SH& window)
    {
        window.MSH->scrollToBottom();
        QApplication::processEvents();
        return window.MSH->rowAt(window.MSH->viewport()->height() - 1) + 1;
    }
};
VELMARIS_ON_EVERY_ENGINE(ListCount);

}

// The first page is there before the count; once the count arrives the scroll bar reaches the
// last row.
TEST_P(ListCount, ArrivesAfterTheFirstScreen)
{
    addBenefactors(1, Rows);
    auto window = openEveryRow();
    ASSERT_NE(gridRows(*window), nullptr);
    EXPECT_FALSE(gridRows(*window)->lengthKnown());
    EXPECT_EQ(window->MSH->model()->rowCount(), QueryGridModel::PageRows);
    EXPECT_EQ(window->cellText(1, 8), QStringLiteral("1"));

    ASSERT_TRUE(lengthArrives(*window));
    EXPECT_EQ(window->MSH->model()->rowCount(), Rows);
    EXPECT_EQ(window->gridRowCount() - 1, Rows);
    EXPECT_EQ(window->MSH->verticalScrollBar()->maximum() > 0, true);
    EXPECT_EQ(lastRowShown(*window), Rows);
    EXPECT_EQ(window->cellText(Rows, 8), QString::number(Rows));
}

// A window closed before its count arrives is not reached by it; the next window counts alike.
TEST_P(ListCount, WindowClosedBeforeTheCount)
{
    addBenefactors(1, Rows);
    for (int closed = 0; closed < 3; ++closed)
        openEveryRow().reset();
    auto window = openEveryRow();
    ASSERT_TRUE(lengthArrives(*window));
    EXPECT_EQ(window->gridRowCount() - 1, Rows);
}

// A unit of work on the program's connection commits while the count is read, and the count is
// one of the two states; the grid shows as many rows as it says, each of them read.
TEST_P(ListCount, WriteWhileCounting)
{
    addBenefactors(1, Rows);
    auto window = openEveryRow();
    {
        Transaction unit(Con_H, Transaction::Start::Immediate);
        ASSERT_TRUE(unit.isActive());
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar SET BGN = 2 WHERE Code_K = ?"), {Rows}));
        EXPECT_TRUE(unit.commit());
    }
    ASSERT_TRUE(lengthArrives(*window));
    const int counted = window->gridRowCount() - 1;
    EXPECT_TRUE(counted == Rows || counted == Rows - 1) << counted;
    for (const int row : {1, QueryGridModel::PageRows + 1, Rows - 1})
        EXPECT_EQ(window->cellText(row, 8), QString::number(row));
    EXPECT_EQ(openEveryRow()->gridRowCount() - 1, Rows - 1);
}

// Inside a unit of work the rows it wrote are counted, as the grid reads them.
TEST_P(ListCount, UncommittedRowsCounted)
{
    addBenefactors(1, Rows / 2);
    Transaction unit(Con_H);
    ASSERT_TRUE(unit.isActive());
    addBenefactors(Rows / 2 + 1, Rows);
    auto window = openEveryRow();
    ASSERT_TRUE(lengthArrives(*window));
    EXPECT_EQ(window->MSH->model()->rowCount(), Rows);
    EXPECT_EQ(lastRowShown(*window), Rows);
    window.reset();
    unit.rollback();
}
