/*
 * Shows the host's model as it is or, when grouping levels are set, through a GroupRowsModel
 * placed between that source and the table. Regrouping reads the key columns and has them turned
 * into a GroupTree, either at once or in timer slices followed by a worker thread; install then
 * wraps the tree in a new proxy and swaps it in. m_generation ties a worker's result to the
 * request that started it, so a late one is dropped. The worker gets only keys and orders; models
 * and painting stay on the view's thread. Painting and input treat group rows specially only while
 * the proxy is the model shown.
 */
#include "controls/group_grid_view.h"

#include "forms_common/grid.h"
#include "forms_common/measured_header.h"
#include "forms_common/row_header.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QThread>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

// Shared by all views and read when a regrouping starts, so a new value leaves a grouping under
// way alone. The limit is inclusive: by default 20000 fully read rows are grouped at once, 20001
// in slices.
int groupAtOnceRows = GroupGridView::GroupAtOnceRows;
constexpr int Indent = 16;
constexpr int ArrowWidth = 16;
constexpr int TextGap = 4;

// Entry n belongs to level n, the same numbering as m_keys, which is how each key column gets its
// direction.
QList<Qt::SortOrder> ordersOf(const QList<GroupLevel>& levels)
{
    QList<Qt::SortOrder> orders;
    for (const GroupLevel& level : levels)
        orders << level.order;
    return orders;
}

}

GroupGridView::GroupGridView(QWidget* parent)
    : QTableView(parent)
{
    setHorizontalHeader(new HeadingsMeasuredOnce(this));
    setVerticalHeader(new RowsTakenAtOnce(this));
    m_slice = new QTimer(this);
    m_slice->setSingleShot(true);
    // Zero milliseconds still goes through the event loop, so input and painting get a turn
    // between slices. Being single shot, the timer is started again for each further slice.
    m_slice->setInterval(0);
    connect(m_slice, &QTimer::timeout, this, &GroupGridView::readSlice);
}

GroupGridView::~GroupGridView()
{
    // Blocks until the current worker is done. Its queued finished call goes with the view, so
    // that result is not installed.
    if (m_worker)
        m_worker->wait();
}

void GroupGridView::setGroupAtOnceRows(int rows)
{
    groupAtOnceRows = rows;
}

void GroupGridView::setModel(QAbstractItemModel* model)
{
    // Both values are taken before the swap, while the members still describe the model being
    // replaced.
    QAbstractItemModel* previous = m_source;
    const bool previousHidden = m_proxy && QTableView::model() == m_proxy;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    // Cleared before the base call, so that code running during it finds no grouping. The old
    // proxy is deleted only after the table has let go of it.
    GroupRowsModel* oldProxy = std::exchange(m_proxy, nullptr);
    if (oldProxy)
        disconnect(oldProxy, nullptr, this, nullptr);
    QTableView::setModel(model);
    if (oldProxy)
        oldProxy->deleteLater();
    // The host saw the grouping, not its own model, and could not let that go itself.
    if (previousHidden && previous && previous != model && previous->parent() == this)
        previous->deleteLater();
    if (m_source) {
        // Keys already read are numbered by source row, so a reset, reorder or removal during
        // reading spoils them and reading starts over. Insertions are not connected here, because
        // fetchMore causes them during reading itself.
        const auto restart = [this] {
            if (m_reading)
                regroup();
        };
        connect(m_source, &QAbstractItemModel::modelReset, this, restart);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, restart);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, restart);
    }
    emit sourceReplaced();
    // This comes after sourceReplaced, so a header set up by a directly connected slot is in place
    // when showModel carries it over to the grouped model.
    if (!m_levels.isEmpty())
        regroup();
}

void GroupGridView::setGrouping(const QList<GroupLevel>& levels, bool labelsWithHeader)
{
    m_levels = levels;
    m_labelsWithHeader = labelsWithHeader;
    regroup();
}

void GroupGridView::regroup()
{
    // Makes the result of a worker still running out of date: one started under generation 3 finds
    // 4 when it finishes and is ignored.
    ++m_generation;
    m_slice->stop();
    m_reading = false;
    m_keys.clear();
    m_read = 0;
    m_longestPause = 0;
    if (!m_source || m_levels.isEmpty()) {
        showFlat();
        emit grouped();
        return;
    }
    m_keys.resize(m_levels.size());
    // A source that can still fetch goes the sliced way however few rows it holds now, since its
    // final size is unknown.
    if (!m_source->canFetchMore({}) && m_source->rowCount() <= groupAtOnceRows) {
        QElapsedTimer clock;
        clock.start();
        // A negative budget switches off the clock checks, so this call returns only when every
        // row is read.
        readRows(clock, -1);
        install(MDL_Group_Rows(std::exchange(m_keys, {}), ordersOf(m_levels)));
        m_longestPause = clock.elapsed();
        return;
    }
    // What the table shows now stays there until install replaces it.
    m_reading = true;
    emit groupingProgress(0, 0);
    m_slice->start();
}

// Reads the key values of the rows not read yet, fetching more while the source has more; with
// a budget (milliseconds), stops once it is spent. True when every row was read.
bool GroupGridView::readRows(const QElapsedTimer& clock, qint64 budget)
{
    // The clock is looked at after every 64th row, counted over all slices, so a slice may run
    // past its budget by the rows in between.
    constexpr int RowsBetweenClockReads = 64;
    // A grid that reads as it goes holds only the pages the view asked for; its rows answer for
    // every row, reading the page it lies in.
    const auto* rows = dynamic_cast<const GridRows*>(m_source.data());
    const auto key = [&](int row, int column) {
        return rows ? rows->rawValue(row, column) : m_source->index(row, column).data(Qt::DisplayRole);
    };
    for (;;) {
        // m_read outlives the call, so the next slice goes on at the first unread row. Each row
        // adds one value to every level's list, which keeps the lists equally long.
        const int available = m_source->rowCount();
        while (m_read < available) {
            for (int level = 0; level < m_levels.size(); ++level)
                m_keys[level].append(key(m_read, m_levels[level].column));
            ++m_read;
            if (budget >= 0 && m_read % RowsBetweenClockReads == 0 && clock.elapsed() >= budget)
                return false;
        }
        if (!m_source->canFetchMore({}))
            return true;
        m_source->fetchMore({});
        // A fetch that brought no rows ends the reading; otherwise a source that keeps promising
        // more would hold this loop forever.
        if (m_source->rowCount() == available)
            return true;
        if (budget >= 0 && clock.elapsed() >= budget)
            return false;
    }
}

void GroupGridView::readSlice()
{
    // The source is held by a QPointer and may have been deleted since the timer was started.
    if (!m_reading || !m_source)
        return;
    QElapsedTimer clock;
    clock.start();
    const bool done = readRows(clock, SliceMilliseconds);
    m_longestPause = std::max(m_longestPause, clock.elapsed());
    emit groupingProgress(m_read, m_source->canFetchMore({}) ? 0 : m_source->rowCount());
    if (!done) {
        m_slice->start();
        return;
    }
    // Cleared before the worker starts: from here on isGrouping answers through m_worker.
    m_reading = false;
    groupInBackground();
}

void GroupGridView::groupInBackground()
{
    // Shared between the thread, which fills it, and the finished handler, which empties it. The
    // handler runs on the view's thread after the work is over, so no lock is needed.
    auto result = std::make_shared<GroupTree>();
    QThread* worker = QThread::create([result, keys = std::exchange(m_keys, {}), orders = ordersOf(m_levels)] {
        *result = MDL_Group_Rows(keys, orders);
    });
    m_worker = worker;
    const int generation = m_generation;
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, worker, result, generation] {
        // A newer grouping may have put its own worker here, and that one must stay.
        if (m_worker == worker)
            m_worker = nullptr;
        if (generation != m_generation)
            return;
        QElapsedTimer clock;
        clock.start();
        install(std::move(*result));
        m_longestPause = std::max(m_longestPause, clock.elapsed());
    });
    worker->start();
}

// The current cell in the source's terms, the form that survives a change of proxy. On a group row
// it is invalid, as no source row stands behind it.
QModelIndex GroupGridView::currentSourceIndex() const
{
    const QModelIndex current = currentIndex();
    return m_proxy && QTableView::model() == m_proxy ? m_proxy->mapToSource(current) : current;
}

void GroupGridView::install(GroupTree tree)
{
    // Must be read before m_proxy changes, since the mapping needs the proxy that is still shown.
    const QModelIndex current = currentSourceIndex();
    auto* proxy = new GroupRowsModel(m_source, m_levels, std::move(tree), this);
    // While a new reading runs, this proxy may still be on show and reports the rows that fetching
    // inserts; regrouping on those would restart the reading again and again.
    connect(proxy, &GroupRowsModel::sourceRowsChanged, this, [this] {
        if (!m_reading)
            regroup();
    });
    GroupRowsModel* old = std::exchange(m_proxy, proxy);
    if (old)
        disconnect(old, nullptr, this, nullptr);
    showModel(proxy);
    if (old)
        old->deleteLater();
    // A new proxy starts with every group unfolded, so the current row can be found again unless
    // the tree does not cover it.
    if (current.isValid())
        setCurrentIndex(proxy->mapFromSource(current));
    viewport()->update();
    emit grouped();
}

void GroupGridView::showFlat()
{
    const QModelIndex current = currentSourceIndex();
    GroupRowsModel* old = std::exchange(m_proxy, nullptr);
    // Without a proxy the source is already the model shown.
    if (!old)
        return;
    disconnect(old, nullptr, this, nullptr);
    showModel(m_source);
    old->deleteLater();
    if (current.isValid())
        setCurrentIndex(current);
}

void GroupGridView::showModel(QAbstractItemModel* model)
{
    if (QTableView::model() == model)
        return;
    // A new model starts the header afresh: the columns keep their places, widths and hiding.
    const QByteArray header = horizontalHeader()->saveState();
    // The table makes a new selection model for each model it is given. The kept one must be moved
    // to the new model first, because the view refuses a selection model that belongs to another.
    // The move clears the selection, so callers set the current cell again afterwards.
    QItemSelectionModel* kept = selectionModel();
    QTableView::setModel(model);
    QItemSelectionModel* fresh = selectionModel();
    if (kept && fresh != kept) {
        kept->setModel(model);
        setSelectionModel(kept);
        delete fresh;
    }
    horizontalHeader()->restoreState(header);
}

QString GroupGridView::groupLabel(int row) const
{
    if (!m_proxy || !m_proxy->isGroupRow(row))
        return {};
    return groupText(m_proxy->groupAt(row));
}

QString GroupGridView::groupText(int group) const
{
    const GroupTree::Group& g = m_proxy->tree().groups[group];
    const int column = m_proxy->levels().value(g.level).column;
    // A delegate set for the column wins over the grid's general one, so the caption formats its
    // value as that delegate does; without a GridDelegate the plain text is used. With the header
    // on, a caption reads like "Status: Open (12)".
    const auto* delegate = qobject_cast<const GridDelegate*>(itemDelegateForColumn(column));
    if (!delegate)
        delegate = qobject_cast<const GridDelegate*>(itemDelegate());
    QString text = delegate ? delegate->look().cellText(column, g.value) : g.value.toString();
    if (m_labelsWithHeader)
        text = m_proxy->headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") + text;
    return text + QStringLiteral(" (") + QString::number(g.count()) + QLatin1Char(')');
}

// Groups come in the order shown, each before the groups inside it, and the innermost ones hold
// the rows: a walk in that order with each innermost group's rows after its caption is the grid
// with every group unfolded.
std::vector<GridGroups::Line> GroupGridView::unfoldedLines() const
{
    std::vector<Line> lines;
    if (!m_proxy || QTableView::model() != m_proxy)
        return lines;
    const GroupTree& tree = m_proxy->tree();
    // Each source row lies in exactly one innermost group, so this is the final size. The walk
    // uses the tree and not the shown rows, so folding has no effect on it.
    lines.reserve(tree.groups.size() + tree.rows.size());
    for (int group = 0; group < int(tree.groups.size()); ++group) {
        const GroupTree::Group& g = tree.groups[group];
        lines.push_back({g.level, groupText(group), -1});
        if (g.level == tree.levels - 1) {
            for (int at = g.rowBegin; at < g.rowEnd; ++at)
                lines.push_back({-1, QString(), tree.rows[at]});
        }
    }
    return lines;
}

QRect GroupGridView::arrowRect(int row) const
{
    // Callers check for a group row first. At level 2 the arrow starts at 2 * 16 + 2 = 34, in
    // viewport coordinates, so it does not move when the columns scroll sideways; right to left it
    // is mirrored.
    const int level = m_proxy->index(row, 0).data(GroupRowsModel::GroupLevelRole).toInt();
    const QRect logical(level * Indent + 2, rowViewportPosition(row), ArrowWidth, rowHeight(row));
    return QStyle::visualRect(layoutDirection(), viewport()->rect(), logical);
}

void GroupGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!m_proxy || QTableView::model() != m_proxy || m_proxy->rowCount() == 0)
        return;
    const QRect area = viewport()->rect();
    const int first = rowAt(area.top());
    if (first < 0)
        return;
    // No row at the bottom edge means that the rows end above it.
    int last = rowAt(area.bottom());
    if (last < 0)
        last = m_proxy->rowCount() - 1;
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        if (m_proxy->isGroupRow(row))
            paintGroupRow(painter, row);
    }
}

// A group row reads across the whole row, whatever the columns: its arrow, indented by its
// level, then its value and count.
void GroupGridView::paintGroupRow(QPainter& painter, int row) const
{
    const QRect line(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, {});
    painter.fillRect(line, selected ? palette().highlight() : palette().button());

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = arrowRect(row);
    arrow.state = QStyle::State_Children | QStyle::State_Item;
    if (!m_proxy->isFolded(m_proxy->groupAt(row)))
        arrow.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, &painter, this);

    const int level = m_proxy->index(row, 0).data(GroupRowsModel::GroupLevelRole).toInt();
    // For level 1 the text starts at 16 + 2 + 16 + 4 = 38, just past the arrow.
    const int start = level * Indent + 2 + ArrowWidth + TextGap;
    const QRect text = QStyle::visualRect(layoutDirection(), line, QRect(start, line.top(), line.width() - start, line.height()));
    painter.setPen(selected ? palette().highlightedText().color() : palette().buttonText().color());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, groupLabel(row));
    painter.setPen(palette().mid().color());
    painter.drawLine(line.bottomLeft(), line.bottomRight());
}

void GroupGridView::toggle(int row)
{
    const int group = m_proxy ? m_proxy->groupAt(row) : -1;
    if (group >= 0)
        m_proxy->setFolded(group, !m_proxy->isFolded(group));
}

void GroupGridView::mousePressEvent(QMouseEvent* event)
{
    // Below the last row this is -1, which isGroupRow turns down.
    const int row = rowAt(event->position().toPoint().y());
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_proxy && QTableView::model() == m_proxy && m_proxy->isGroupRow(row)
        && arrowRect(row).contains(event->position().toPoint()))
        toggle(row);
}

// A double click on a group row folds or unfolds it; the host hears only double clicks on rows.
void GroupGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (m_proxy && QTableView::model() == m_proxy && m_proxy->isGroupRow(row)) {
        // Qt sends a press before the double click, and a press on the arrow has already toggled
        // the group. Toggling here too would undo it.
        if (!arrowRect(row).contains(event->position().toPoint()))
            toggle(row);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void GroupGridView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    if (m_proxy && QTableView::model() == m_proxy && m_proxy->isGroupRow(row)) {
        const int group = m_proxy->groupAt(row);
        // The keys follow the reading direction, so the arrow key pointing forward unfolds. On a
        // group row both are used up here, even when the group is already in that state, and do
        // not move the current cell.
        const int unfold = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
        const int fold = isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
        if (event->key() == Qt::Key_Plus || event->key() == unfold) {
            m_proxy->setFolded(group, false);
            return;
        }
        if (event->key() == Qt::Key_Minus || event->key() == fold) {
            m_proxy->setFolded(group, true);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}
