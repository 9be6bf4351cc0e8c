// The grouping grid: grouping and ungrouping from code with their refusals, the groups and their
// counts, the panel's staircase, the drags of headers and boxes, and a large source that reads as
// it goes grouped without holding up the window.
#include "host_fixture.h"

#include "controls/z_grid_group.h"
#include "forms_common/grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

const QStringList Headers{"Name", "City", "Amount", "Code"};
enum Column { Name, City, Amount, Code };

QList<QVariantList> people()
{
    return {{"علي", "تهران", 100, 1}, {"رضا", "قم", 50, 2}, {"حسن", "تهران", 70, 3},
            {"زهرا", "قم", 50, 4},   {"مريم", "تهران", 100, 5}};
}

class GridGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<zGridGroup>();
        grid->resize(700, 420);
        ASSERT_TRUE(showActive(grid.get()));
        QObject::connect(grid.get(), &zGridGroup::OnUpdate, [this] { events << "OnUpdate"; });
        QObject::connect(grid.get(), &zGridGroup::UserGroupCol, [this](int c) { events << "UserGroupCol " + QString::number(c); });
        QObject::connect(grid.get(), &zGridGroup::UserUnGroupCol, [this](int c) { events << "UserUnGroupCol " + QString::number(c); });
        QObject::connect(grid.get(), &zGridGroup::BeforeUserGroup, [this](int c, bool& cancel) {
            events << "BeforeUserGroup " + QString::number(c);
            cancel = cancelGrouping;
        });
        fill(people());
    }

    void TearDown() override { grid.reset(); }

    void fill(const QList<QVariantList>& rows, const QStringList& headers = Headers)
    {
        grid->Grid()->setModel(new GridModel(headers, rows, GridLook{}, grid->Grid()));
    }

    // The grid as shown: group rows as their labels, data rows as their names.
    QStringList shown() const
    {
        QStringList lines;
        const QAbstractItemModel* model = grid->Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString label = grid->itgGroup->groupLabel(row);
            lines << (label.isEmpty() ? model->index(row, Name).data().toString() : "> " + label);
        }
        return lines;
    }

    // A point of the control counted from its start side (the right: the tests run right to left).
    QPoint at(int x, int y) const { return {grid->isRightToLeft() ? grid->width() - 1 - x : x, y}; }
    QHeaderView* header() const { return grid->Grid()->horizontalHeader(); }
    // The middle of a column's header cell, in the control, moved by `offset` toward the end side.
    QPoint headerCell(int column, int offset = 0) const
    {
        const int middle = header()->sectionViewportPosition(column) + header()->sectionSize(column) / 2
                           + (grid->isRightToLeft() ? -offset : offset);
        return header()->viewport()->mapTo(grid.get(), QPoint(middle, header()->height() / 2));
    }

    static void send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, target->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Presses the header of `column` and moves the pointer by `by` (pixels toward the end side).
    GroupColumnBox* pressHeader(int column, int by = 1, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* cells = header()->viewport();
        const QPoint press = cells->mapFrom(grid.get(), headerCell(column));
        send(cells, QEvent::MouseButtonPress, press, button);
        const int count = int(grid->boxes().size());
        send(cells, QEvent::MouseMove, press + QPoint(grid->isRightToLeft() ? -by : by, 0), button);
        return grid->boxes().size() > count ? grid->boxes().last() : nullptr;
    }

    // Moves the dragged box so the pointer is at `target` (in the control) and lets go there.
    void dropAt(GroupColumnBox* box, QPoint target)
    {
        send(box, QEvent::MouseMove, box->mapFrom(grid.get(), target));
        send(box, QEvent::MouseButtonRelease, box->mapFrom(grid.get(), target));
    }

    // Presses a box 6 pixels in from its start edge.
    void grabBox(GroupColumnBox* box)
    {
        send(box, QEvent::MouseButtonPress, {grid->isRightToLeft() ? box->width() - 1 - 6 : 6, 6});
    }

    QString positions() const
    {
        QStringList order;
        for (int position = 0; position < header()->count(); ++position)
            order << Headers.value(header()->logicalIndex(position));
        return order.join(',');
    }

    std::unique_ptr<zGridGroup> grid;
    QStringList events;
    bool cancelGrouping = false;
};

// Rows added to the grid's model, at the end all at once (a long list's length arriving) or
// further up: the grid has every row, a hidden row stays hidden with its row, and the last row
// can be scrolled to.
TEST_F(GridGroup, RowsAddedKeepTheirPlaces)
{
    struct Case {
        const char* what;
        int at;
        int count;
        int hiddenAfter;  // row 2 is hidden before the rows come
    };
    const Case cases[] = {
        {"appended", 5, 20000, 2},
        {"inserted at the top", 0, 3, 5},
        {"inserted before the hidden row", 1, 10, 12},
        {"inserted after the hidden row", 3, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTableView* view = grid->Grid();
        auto* model = new QStandardItemModel(5, 2, view);
        view->setModel(model);
        view->setRowHidden(2, true);
        model->insertRows(c.at, c.count);
        const int last = 5 + c.count - 1;
        EXPECT_EQ(view->verticalHeader()->count(), last + 1);
        EXPECT_TRUE(view->isRowHidden(c.hiddenAfter));
        EXPECT_EQ(view->verticalHeader()->hiddenSectionCount(), 1);
        EXPECT_EQ(view->rowViewportPosition(last) - view->rowViewportPosition(0), (last - 1) * view->rowHeight(0));
        // The view lays the new rows out before it can scroll to them.
        QCoreApplication::processEvents();
        const QModelIndex lastCell = model->index(last, 0);
        view->scrollTo(lastCell);
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(lastCell).center()));
    }
}

TEST_F(GridGroup, GroupingFromCodeRefusesWhatItCannotDo)
{
    const auto number = [](const zGridGroup::Error& e) { return e.Number; };
    EXPECT_EQ(number(grid->GroupCol(-1)), 9);
    EXPECT_EQ(number(grid->GroupCol(4)), 9);
    EXPECT_FALSE(grid->GroupCol(City));
    const zGridGroup::Error twice = grid->GroupCol(City);
    EXPECT_EQ(twice.Number, 0x80040001);
    EXPECT_EQ(twice.Description, QStringLiteral("Column has already been grouped"));
    const zGridGroup::Error notGrouped = grid->UnGroupCol(Name);
    EXPECT_EQ(notGrouped.Number, 0x80040004);
    EXPECT_EQ(notGrouped.Description, QStringLiteral("Column is not grouped"));

    fill({}, Headers);
    const zGridGroup::Error noRows = grid->GroupCol(Name);
    EXPECT_EQ(noRows.Number, 0x80040002);
    EXPECT_EQ(noRows.Description, QStringLiteral("No rows to group"));

    // With three columns, one always stays ungrouped.
    grid->ClearGroups();
    fill({{"a", "b", "c"}}, {"A", "B", "C"});
    EXPECT_FALSE(grid->GroupCol(0));
    EXPECT_FALSE(grid->GroupCol(1));
    const zGridGroup::Error full = grid->GroupCol(2);
    EXPECT_EQ(full.Number, 0x80040003);
    EXPECT_EQ(full.Description, QStringLiteral("No column to group"));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{0, 1}));
}

TEST_F(GridGroup, GroupsNestInPanelOrderWithTheirCounts)
{
    EXPECT_FALSE(grid->GroupCol(City));
    EXPECT_EQ(shown(), (QStringList{"> تهران (3)", "علي", "حسن", "مريم", "> قم (2)", "رضا", "زهرا"}));
    EXPECT_TRUE(grid->Grid()->isColumnHidden(City));
    EXPECT_EQ(grid->sortDirection(City), 1);

    EXPECT_FALSE(grid->GroupCol(Amount));
    EXPECT_EQ(shown(), (QStringList{"> تهران (3)", "> 70 (1)", "حسن", "> 100 (2)", "علي", "مريم", "> قم (2)",
                                    "> 50 (2)", "رضا", "زهرا"}));
    EXPECT_EQ(events, (QStringList{"OnUpdate", "OnUpdate"}));

    // A data row reads through to its source row; a group row has no values.
    EXPECT_EQ(MDL_Grid_Value(grid->Grid(), 3, Code).toInt(), 3);
    EXPECT_FALSE(MDL_Grid_Value(grid->Grid(), 2, Code).isValid());

    // A descending column stays descending when grouped again.
    grid->boxes().first()->pressedLook = false;
    send(grid->boxes().first(), QEvent::MouseButtonDblClick, {5, 5});
    EXPECT_EQ(grid->sortDirection(City), 2);
    EXPECT_EQ(shown().first(), QStringLiteral("> قم (2)"));
    EXPECT_FALSE(grid->UnGroupCol(City));
    EXPECT_FALSE(grid->GroupCol(City));
    EXPECT_EQ(grid->sortDirection(City), 2);
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{Amount, City}));
}

TEST_F(GridGroup, UngroupingShowsTheColumnWhereItStands)
{
    grid->GroupCol(City);
    grid->GroupCol(Amount);
    events.clear();
    EXPECT_FALSE(grid->UnGroupCol(City));
    EXPECT_FALSE(grid->Grid()->isColumnHidden(City));
    EXPECT_EQ(header()->visualIndex(City), City);
    EXPECT_EQ(grid->groupedColumns(), QList<int>{Amount});
    EXPECT_EQ(events, QStringList{"OnUpdate"});

    grid->ClearGroups();
    EXPECT_EQ(shown().size(), 5);
    EXPECT_FALSE(grid->Grid()->isColumnHidden(Amount));
    events.clear();
    grid->ClearGroups();
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GridGroup, HeadersInGroupRowsAndTheCaption)
{
    grid->GroupCol(City);
    grid->setHeadersInNodeRows(true);
    EXPECT_EQ(shown().first(), QStringLiteral("City: تهران (3)").prepend("> "));
    grid->setHeadersInNodeRows(false);
    EXPECT_EQ(shown().first(), QStringLiteral("> تهران (3)"));

    grid->setCaption(QStringLiteral("ستون اينجا"));
    EXPECT_EQ(grid->Caption(), QStringLiteral("ستون اينجا"));
    EXPECT_EQ(grid->WriteProperties(), (QVariantMap{{"Caption", QStringLiteral("ستون اينجا")}}));
    for (const auto& [a, b, larger] : {std::tuple{3, 3, 3}, {-1, 5, 5}, {7, 2, 7}})
        EXPECT_EQ(zGridGroup::Max(a, b), larger);
}

TEST_F(GridGroup, ThePanelGrowsAsAStaircase)
{
    const int h = grid->Grid()->verticalHeader()->defaultSectionSize() + 4;
    EXPECT_EQ(grid->panelHeight(), 2 * h);
    EXPECT_EQ(grid->Grid()->y(), 2 * h);
    grid->GroupCol(City);
    EXPECT_EQ(grid->panelHeight(), 2 * h);
    grid->GroupCol(Amount);
    grid->GroupCol(Code);
    EXPECT_EQ(grid->panelHeight(), int(std::nearbyint(h / 2.0 * 6)));
    const QList<GroupColumnBox*> boxes = grid->boxes();
    for (int i = 1; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i]->y() - boxes[i - 1]->y(), h / 2.0, 1.0);
        EXPECT_NEAR(grid->startEdge(boxes[i]) - grid->startEdge(boxes[i - 1]) - boxes[i - 1]->width(), h / 2.0, 1.0);
    }
}

TEST_F(GridGroup, AHeaderDraggedIntoThePanelGroupsItsColumnInnermost)
{
    grid->GroupCol(City);
    events.clear();
    GroupColumnBox* box = pressHeader(Amount);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->pressedLook);
    dropAt(box, at(400, 10));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{City, Amount}));
    EXPECT_TRUE(grid->Grid()->isColumnHidden(Amount));
    EXPECT_EQ(events, (QStringList{"BeforeUserGroup 2", "OnUpdate", "UserGroupCol 2"}));

    grid->setZ_Col_Visible(true);
    box = pressHeader(Code);
    dropAt(box, at(30, 10));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{City, Amount, Code}));
    EXPECT_FALSE(grid->Grid()->isColumnHidden(Code));
}

TEST_F(GridGroup, PressesThatMakeNoBox)
{
    EXPECT_EQ(pressHeader(City, 5, Qt::RightButton), nullptr);
    cancelGrouping = true;
    EXPECT_EQ(pressHeader(City), nullptr);
    EXPECT_EQ(events, QStringList{"BeforeUserGroup 1"});
    cancelGrouping = false;

    // Pressed and let go without moving: nothing.
    events.clear();
    QWidget* cells = header()->viewport();
    const QPoint press = cells->mapFrom(grid.get(), headerCell(City));
    send(cells, QEvent::MouseButtonPress, press);
    send(cells, QEvent::MouseButtonRelease, press);
    send(cells, QEvent::MouseMove, press + QPoint(4, 0));
    EXPECT_TRUE(grid->boxes().isEmpty());

    // Only one column left ungrouped, or no rows: no event.
    grid->GroupCol(City);
    grid->GroupCol(Amount);
    grid->GroupCol(Code);
    events.clear();
    EXPECT_EQ(pressHeader(Name), nullptr);
    grid->ClearGroups();
    fill({});
    events.clear();
    EXPECT_EQ(pressHeader(Name), nullptr);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GridGroup, AHeaderLetGoOnTheGridMovesItsColumnOrFlipsItsSort)
{
    // Moved at most 2 pixels: the sort flips.
    GroupColumnBox* box = pressHeader(Amount, 1);
    ASSERT_NE(box, nullptr);
    send(box, QEvent::MouseButtonRelease, box->mapFrom(grid.get(), headerCell(Amount)));
    EXPECT_TRUE(grid->boxes().isEmpty());
    EXPECT_EQ(grid->sortDirection(Amount), 1);
    EXPECT_EQ(grid->Grid()->model()->index(0, Amount).data().toInt(), 50);
    EXPECT_EQ(events.last(), QStringLiteral("UserGroupCol 2"));

    // Onto another header: the column takes that place.
    box = pressHeader(Name, 1);
    dropAt(box, headerCell(Amount));
    EXPECT_EQ(positions(), QStringLiteral("City,Amount,Name,Code"));
    EXPECT_TRUE(grid->boxes().isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("UserGroupCol 0"));

    // Esc while dragging a new header leaves the grid as it was.
    box = pressHeader(Code, 1);
    send(box, QEvent::MouseMove, box->mapFrom(grid.get(), at(200, 10)));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(grid->boxes().isEmpty());
    EXPECT_EQ(positions(), QStringLiteral("City,Amount,Name,Code"));
}

TEST_F(GridGroup, ABoxDroppedOnTheGridUngroupsByTheHalfOfTheColumnUnder)
{
    const struct {
        int offset;  // from the middle of Amount's header, toward the end side
        QString positions;
        int landed;
    } cases[] = {
        {8, "Name,Amount,City,Code", 2},   // the end half of Amount: at Amount's place
        {-8, "Name,City,Amount,Code", 1},  // the start half: one before, as it was
    };
    for (const auto& c : cases) {
        grid->GroupCol(City);
        events.clear();
        GroupColumnBox* box = grid->boxes().first();
        grabBox(box);
        dropAt(box, headerCell(Amount, c.offset));
        EXPECT_EQ(positions(), c.positions) << c.offset;
        EXPECT_FALSE(grid->Grid()->isColumnHidden(City));
        EXPECT_EQ(events, (QStringList{"OnUpdate", "UserUnGroupCol " + QString::number(c.landed)}));
        header()->moveSection(header()->visualIndex(City), City);
    }
}

TEST_F(GridGroup, BoxesDraggedSidewaysChangeTheNesting)
{
    const auto group = [this] {
        grid->ClearGroups();
        grid->GroupCol(Name);
        grid->GroupCol(City);
        grid->GroupCol(Amount);
        return grid->boxes();
    };
    // C before A: C, A, B.
    QList<GroupColumnBox*> boxes = group();
    grabBox(boxes[2]);
    dropAt(boxes[2], at(grid->startEdge(boxes[0]) - 3 + 6, boxes[2]->y() + 6));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{Amount, Name, City}));

    // A between B and C: B, A, C.
    boxes = group();
    grabBox(boxes[0]);
    dropAt(boxes[0], at(grid->startEdge(boxes[1]) + 4 + 6, boxes[0]->y() + 6));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{City, Name, Amount}));

    // Moved without passing another box's edge: back where it was.
    boxes = group();
    const QPoint home = boxes[1]->pos();
    grabBox(boxes[1]);
    dropAt(boxes[1], at(grid->startEdge(boxes[1]) + 2 + 6, 6 + 6));
    EXPECT_EQ(grid->groupedColumns(), (QList<int>{Name, City, Amount}));
    EXPECT_EQ(boxes[1]->pos(), home);

    // Esc while moving sends it back too; a plain click flips its order.
    grabBox(boxes[1]);
    send(boxes[1], QEvent::MouseMove, {40, 6});
    QTest::keyClick(boxes[1], Qt::Key_Escape);
    EXPECT_EQ(boxes[1]->pos(), home);
    grabBox(boxes[1]);
    send(boxes[1], QEvent::MouseButtonRelease, {6, 6});
    EXPECT_EQ(grid->sortDirection(City), 2);
}

TEST_F(GridGroup, ARefillIsGroupedAgainAndTheHostKeepsItsSelectionModel)
{
    QPointer<QAbstractItemModel> first = grid->Grid()->model();
    QItemSelectionModel* selection = grid->Grid()->selectionModel();
    grid->GroupCol(City);
    EXPECT_EQ(grid->Grid()->selectionModel(), selection);
    fill(people().mid(0, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(grid->Grid()->isColumnHidden(City));
    EXPECT_EQ(shown(), (QStringList{"> تهران (2)", "علي", "حسن", "> قم (1)", "رضا"}));

    // Folding a group hides its rows and keeps the rows around it.
    GroupRowsModel* groups = grid->itgGroup->groupRows();
    ASSERT_NE(groups, nullptr);
    grid->Grid()->setCurrentIndex(groups->index(0, Name));
    QTest::keyClick(grid->Grid(), Qt::Key_Minus);
    EXPECT_EQ(shown(), (QStringList{"> تهران (2)", "> قم (1)", "رضا"}));
    QTest::keyClick(grid->Grid(), Qt::Key_Plus);
    EXPECT_EQ(shown().size(), 5);
}

TEST_F(GridGroup, ALargeSourceIsGroupedWhileTheWindowGoesOn)
{
    // The grid model hands its rows to the view in batches; grouping reads them all.
    QList<QVariantList> many;
    for (int i = 0; i < 30000; ++i)
        many.append({QStringLiteral("نام %1").arg(i), i % 3 == 0 ? "تهران" : "قم", i % 7, i});
    fill(many);
    ASSERT_TRUE(grid->Grid()->model()->canFetchMore({}));
    QSignalSpy progress(grid->itgGroup, &GroupGridView::groupingProgress);
    QSignalSpy done(grid->itgGroup, &GroupGridView::grouped);
    EXPECT_FALSE(grid->GroupCol(City));
    EXPECT_TRUE(grid->itgGroup->isGrouping());
    EXPECT_TRUE(done.isEmpty());
    ASSERT_TRUE(done.wait(30000));
    EXPECT_GE(progress.size(), 2);
    EXPECT_EQ(shown().first(), QStringLiteral("> تهران (10000)"));
    EXPECT_EQ(grid->Grid()->model()->rowCount(), 30002);
    EXPECT_EQ(events, QStringList{"OnUpdate"});
}

}
