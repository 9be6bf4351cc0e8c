/*
 * Runs a panel of group boxes above a grid, where the list of boxes is the grouping itself: its
 * order gives the nesting, and regroup() turns it into the levels handed to the grid. A press on a
 * header arms a drag, the first move turns it into a box that grabs the mouse, and from there
 * boxMoved() and boxReleased() serve new and old boxes alike. A change of grouping, by code or by
 * mouse, ends in layoutPanel(true), which lays out the staircase and groups the rows again.
 * Horizontal positions are counted from the start side and mirrored for right-to-left when a box
 * is placed or a line painted.
 */
#include "controls/z_grid_group.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

const QString zGridGroup::DefaultCaption = QStringLiteral("براي گروهبندي ستون را به اينجا بكشيد");

namespace {

namespace ZGridGroupTexts {
const QString SubscriptOutOfRange = QStringLiteral("Subscript out of range");
const QString AlreadyGrouped = QStringLiteral("Column has already been grouped");
const QString NoRowsToGroup = QStringLiteral("No rows to group");
const QString NoColumnToGroup = QStringLiteral("No column to group");
const QString NotGrouped = QStringLiteral("Column is not grouped");
}

// Halves go to the even neighbour.
int roundEven(double value)
{
    // nearbyint follows the current rounding mode, by default to nearest even: 12.5 gives 12 and
    // 13.5 gives 14, where std::round would give 13 and 14.
    return int(std::nearbyint(value));
}

// The pointer moves this far (in pixels, on either axis) before a pressed box moves.
constexpr int DragThreshold = 2;
constexpr int ArrowSize = 8;
constexpr int ProgressWidth = 160;

}

// --- A box ------------------------------------------------------------------------------------

GroupColumnBox::GroupColumnBox(zGridGroup* owner, int column)
    : QWidget(owner)
    , m_owner(owner)
    , m_column(column)
{
    setObjectName(QStringLiteral("picGroup_%1").arg(column));
    // A click must give the box the focus, or Escape would not reach keyPressEvent() while the box
    // is dragged.
    setFocusPolicy(Qt::ClickFocus);
}

void GroupColumnBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = rect();
    button.state |= pressedLook ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);

    const QAbstractItemModel* model = m_owner->itgGroup->model();
    const QString text = model ? model->headerData(m_column, Qt::Horizontal).toString() : QString();
    // The pressed look shifts the text by one pixel each way, as a sunken button does.
    const QPoint start = pressedLook ? QPoint(6, 4) : QPoint(5, 3);
    const int textWidth = fontMetrics().horizontalAdvance(text);
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(),
                                              QRect(start.x(), start.y(), textWidth, height() - 2 * start.y()));
    painter.setPen(palette().buttonText().color());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);

    const int direction = m_owner->sortDirection(m_column);
    if (direction == 0)
        return;
    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow follows the text: a text 40 pixels wide starts at 5 and ends at 45, and the arrow
    // starts at 40 + 11 = 51. visualRect mirrors this in a right-to-left window.
    arrow.rect = QStyle::visualRect(layoutDirection(), rect(), QRect(textWidth + 11, 6, ArrowSize, ArrowSize));
    style()->drawPrimitive(direction == 1 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                           &painter, this);
}

void GroupColumnBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_owner->boxPressed(this, event->position().toPoint());
}

void GroupColumnBox::mouseMoveEvent(QMouseEvent* event)
{
    m_owner->boxMoved(this, event->position().toPoint());
}

void GroupColumnBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_owner->boxReleased(this, event->position().toPoint());
}

void GroupColumnBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here and not to mousePressEvent(), so it starts
    // no drag, and boxReleased() ignores the release that follows.
    if (event->button() == Qt::LeftButton)
        m_owner->boxDoubleClicked(this);
}

void GroupColumnBox::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only during a drag; at other times it goes on to the base class like other
    // keys, so a parent can still use it.
    if (event->key() == Qt::Key_Escape && m_owner->bDragging) {
        m_owner->cancelDrag(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- The control ------------------------------------------------------------------------------

zGridGroup::zGridGroup(QWidget* parent)
    : InputControl(parent)
    , m_caption(DefaultCaption)
{
    itgGroup = new GroupGridView(this);
    itgGroup->setObjectName(QStringLiteral("itgGroup"));
    itgGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itgGroup->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A header view gets its mouse events on its viewport, so a filter on the header itself would
    // miss the presses and moves that start a drag.
    itgGroup->horizontalHeader()->viewport()->installEventFilter(this);
    connect(itgGroup, &GroupGridView::grouped, this, [this] {
        m_progress->hide();
        raise("OnUpdate");
    });
    connect(itgGroup, &GroupGridView::groupingProgress, this, [this](int read, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(read);
        m_progress->show();
    });
    // A new fill starts the header afresh: the grouped columns are hidden again.
    connect(itgGroup, &GroupGridView::sourceReplaced, this, [this] {
        // "shown" is set only by dropNewHeader(). A box made by GroupCol() lacks the property,
        // which reads as false, so its column is hidden again as well.
        for (GroupColumnBox* box : std::as_const(m_boxes)) {
            if (!box->property("shown").toBool())
                itgGroup->setColumnHidden(box->column(), true);
        }
    });
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgGroup"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    setAutoFillBackground(true);
    // Needs both the grid and the progress bar, since the layout sets the geometry of each.
    layoutPanel(false);
}

QList<InputControl::Setting> zGridGroup::settings()
{
    // The setters write the fields directly, without the layout, regrouping and change notice of
    // the public setters; settingsRead() lays the panel out afterwards.
    return {
        {"Caption", DefaultCaption, [this] { return QVariant(m_caption); },
         [this](const QVariant& v) { m_caption = v.toString(); }},
        {"z_Col_Visible", false, [this] { return QVariant(m_colVisible); },
         [this](const QVariant& v) { m_colVisible = v.toBool(); }},
        {"HeadersInNodeRows", false, [this] { return QVariant(m_headersInNodeRows); },
         [this](const QVariant& v) { m_headersInNodeRows = v.toBool(); }},
    };
}

void zGridGroup::settingsRead()
{
    layoutPanel(false);
}

void zGridGroup::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // The caption is painted only while there are no boxes, so with boxes in the panel a new one
    // needs no repaint.
    if (m_boxes.isEmpty())
        layoutPanel(false);
    propertyChanged("Caption");
}

void zGridGroup::setHeadersInNodeRows(bool on)
{
    if (on == m_headersInNodeRows)
        return;
    m_headersInNodeRows = on;
    // Without boxes there are no node rows to rebuild; the flag is kept and goes to the grid with
    // the next regroup().
    if (!m_boxes.isEmpty())
        regroup();
    propertyChanged("HeadersInNodeRows");
}

QList<int> zGridGroup::groupedColumns() const
{
    QList<int> columns;
    for (const GroupColumnBox* box : m_boxes)
        columns << box->column();
    return columns;
}

int zGridGroup::rowHeight() const
{
    return itgGroup->verticalHeader()->defaultSectionSize();
}

bool zGridGroup::hasDataRows() const
{
    const QAbstractItemModel* source = itgGroup->source();
    // A model that loads its rows on demand may report 0 rows at first, so one that can still
    // fetch counts as having data.
    return source && (source->rowCount() > 0 || source->canFetchMore({}));
}

// At least one column always stays ungrouped.
bool zGridGroup::canGroupOneMore() const
{
    const QAbstractItemModel* source = itgGroup->source();
    // With 4 columns and 3 boxes, 4 equals 3 + 1 and a further box is refused. A box being dragged
    // in is already in m_boxes, so the test has to come before addBox().
    return source && source->columnCount() != m_boxes.size() + 1;
}

GroupColumnBox* zGridGroup::addBox(int column)
{
    auto* box = new GroupColumnBox(this, column);
    box->setFont(itgGroup->font());
    // The width comes from the grid column, and a hidden column has width 0, so the box must be
    // made before its column is hidden.
    box->resize(itgGroup->columnWidth(column) + 1, rowHeight() + 4);
    m_boxes << box;
    return box;
}

void zGridGroup::removeBox(GroupColumnBox* box)
{
    // Only the box goes: showing the column again and laying out the panel are left to the caller,
    // and the column's entry in m_sort stays.
    m_boxes.removeOne(box);
    box->releaseMouse();
    box->hide();
    // The box may be the one whose mouse or key handler is still running further up the stack, so
    // it must not be deleted at once.
    box->deleteLater();
}

zGridGroup::Error zGridGroup::GroupCol(int Col)
{
    const QAbstractItemModel* source = itgGroup->source();
    // The range test comes first, so the checks after it work with a column the source has.
    if (!source || Col < 0 || Col > source->columnCount() - 1)
        return {SubscriptOutOfRange, ZGridGroupTexts::SubscriptOutOfRange};
    // Both tests count: a column dragged in with z_Col_Visible on is grouped yet not hidden. A
    // column hidden for another reason is refused with the same error.
    if (itgGroup->isColumnHidden(Col) || groupedColumns().contains(Col))
        return {AlreadyGrouped, ZGridGroupTexts::AlreadyGrouped};
    if (!hasDataRows())
        return {NoRowsToGroup, ZGridGroupTexts::NoRowsToGroup};
    if (!canGroupOneMore())
        return {NoColumnToGroup, ZGridGroupTexts::NoColumnToGroup};
    GroupColumnBox* box = addBox(Col);
    box->show();
    box->raise();
    // A direction the column already has is kept, whether from sorting or an earlier grouping;
    // only a column with none starts ascending.
    if (m_sort.value(Col) == 0)
        m_sort[Col] = 1;
    itgGroup->setColumnHidden(Col, true);
    layoutPanel(true);
    return {};
}

zGridGroup::Error zGridGroup::UnGroupCol(int Col)
{
    GroupColumnBox* found = nullptr;
    for (GroupColumnBox* box : std::as_const(m_boxes)) {
        if (box->column() == Col) {
            found = box;
            break;
        }
    }
    if (!found)
        return {NotGrouped, ZGridGroupTexts::NotGrouped};
    // The column is shown at the position it had in the header, and the rows are then grouped by
    // the boxes that remain.
    itgGroup->setColumnHidden(Col, false);
    removeBox(found);
    layoutPanel(true);
    return {};
}

void zGridGroup::ClearGroups()
{
    if (m_boxes.isEmpty())
        return;
    // Must run before the boxes go, because m_boxes is the only record of which columns were
    // grouped.
    showColumnsOfGroups();
    // Walks a copy, since removeBox() takes each box out of m_boxes. The single layout after the
    // loop hands the grid an empty list of levels, so the rows are regrouped once and not per box.
    for (GroupColumnBox* box : QList<GroupColumnBox*>(m_boxes))
        removeBox(box);
    layoutPanel(true);
}

void zGridGroup::showColumnsOfGroups()
{
    for (const GroupColumnBox* box : std::as_const(m_boxes))
        itgGroup->setColumnHidden(box->column(), false);
}

void zGridGroup::Update()
{
    layoutPanel(false);
}

void zGridGroup::regroup()
{
    QList<GroupLevel> levels;
    // The first box becomes the outermost level. Only a stored 2 means descending; 1 or no entry
    // gives ascending.
    for (const GroupColumnBox* box : std::as_const(m_boxes))
        levels << GroupLevel{box->column(), m_sort.value(box->column()) == 2 ? Qt::DescendingOrder : Qt::AscendingOrder};
    itgGroup->setGrouping(levels, m_headersInNodeRows);
}

int zGridGroup::logicalX(int x) const
{
    // Mirrors a pixel, not an edge, hence the -1: in a control 400 wide, pixel 399 becomes 0.
    // startEdge() mirrors a box's far edge and needs no -1: x 320 with width 80 gives 400 - 400 =
    // 0.
    return isRightToLeft() ? width() - 1 - x : x;
}

int zGridGroup::startEdge(const QWidget* box) const
{
    return isRightToLeft() ? width() - (box->x() + box->width()) : box->x();
}

void zGridGroup::placeBox(QWidget* box, int startLeft, int top)
{
    // The inverse of startEdge(): placing a box at a value read from there leaves it where it was.
    box->move(isRightToLeft() ? width() - startLeft - box->width() : startLeft, top);
}

// The panel is two rows high with up to one box and half a row higher for each further box;
// the boxes form a staircase from the start corner, each joined to the next by an elbow line.
void zGridGroup::layoutPanel(bool regroupRows)
{
    const int h = roundEven(rowHeight()) + 4;
    const double s = h / 2.0;
    // With rows of 20, h is 24 and s is 12. The panel is then 48 high for no box or one, 60 for
    // two and 72 for three.
    m_panelHeight = Max(2 * h, roundEven(s * (m_boxes.size() + 3)));
    itgGroup->setGeometry(0, m_panelHeight, width(), qMax(0, height() - m_panelHeight));
    m_progress->setGeometry(isRightToLeft() ? 4 : width() - ProgressWidth - 4, 4, ProgressWidth, roundEven(s));

    m_elbows.clear();
    int x = roundEven(s);
    int y = roundEven(s);
    for (int i = 0; i < m_boxes.size(); ++i) {
        GroupColumnBox* box = m_boxes[i];
        box->setFont(itgGroup->font());
        box->resize(box->width(), h);
        placeBox(box, x, y);
        const int nextY = roundEven(s + y);
        const int nextX = roundEven(x + box->width() + s);
        if (i + 1 < m_boxes.size()) {
            // With h 24, s 12 and a first box 80 wide at 12, 12, the next box goes to 104, 24. The
            // elbow runs from 104, 42 back to 80, 42 and up to 80, 34, just inside the first box's
            // lower edge.
            const int lineY = nextY + roundEven(2.0 * h / 3.0) + 2;
            m_elbows << QLine(nextX, lineY, nextX - h, lineY) << QLine(nextX - h, lineY, nextX - h, roundEven(nextY + s - 2));
        }
        x = nextX;
        y = nextY;
    }
    update();
    // Grouping is skipped for a resize or a caption change, which alter the geometry or text but
    // not the levels.
    if (regroupRows)
        regroup();
    for (GroupColumnBox* box : std::as_const(m_boxes))
        box->update();
}

void zGridGroup::resizeEvent(QResizeEvent* event)
{
    InputControl::resizeEvent(event);
    layoutPanel(false);
}

void zGridGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int h = roundEven(rowHeight()) + 4;
    const int s = roundEven(h / 2.0);
    if (m_boxes.isEmpty()) {
        painter.setPen(palette().windowText().color());
        const QRect text(s, 0, width() - 2 * s, m_panelHeight);
        // Text and margin are laid out as for left-to-right and mirrored here, so the caption
        // begins at the start side.
        painter.drawText(QStyle::visualRect(layoutDirection(), rect(), text), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
        return;
    }
    painter.setPen(Qt::black);
    const auto mirrored = [this](const QLine& line) {
        return isRightToLeft() ? QLine(width() - 1 - line.x1(), line.y1(), width() - 1 - line.x2(), line.y2()) : line;
    };
    for (const GroupColumnBox* box : std::as_const(m_boxes))
        painter.drawRect(box->geometry().adjusted(0, 0, -1, -1));
    for (const QLine& line : std::as_const(m_elbows))
        painter.drawLine(mirrored(line));
}

// --- Dragging -----------------------------------------------------------------------------

bool zGridGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == itgGroup->horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Disarms first, so a press that headerPressed() turns down, or one of another button,
            // cannot leave an earlier arming in force.
            bArmed = false;
            if (mouse->button() == Qt::LeftButton)
                headerPressed(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseMove:
            if (bArmed && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
                startDrag();
                // The move is kept from the header, which has by now been told of a release; the
                // box takes the mouse from here.
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            bArmed = false;
            break;
        default:
            break;
        }
    }
    return InputControl::eventFilter(watched, event);
}

void zGridGroup::headerPressed(const QPoint& at)
{
    QHeaderView* header = itgGroup->horizontalHeader();
    const int column = header->logicalIndexAt(at);
    // Checked at the press, so a column that cannot be grouped does not arm a drag, and its header
    // keeps its usual handling.
    if (!hasDataRows() || !canGroupOneMore() || column < 0 || groupedColumns().contains(column))
        return;
    bool Cancel = false;
    int Col = column;
    // Raised at the press, before it is known whether a drag follows. Only Cancel is read back:
    // the drag uses column, so a changed Col has no effect.
    raise("BeforeUserGroup", {&Col, &Cancel});
    if (Cancel)
        return;
    lDragCol = column;
    const QPoint cell = header->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(column), 0));
    const QPoint pointer = header->viewport()->mapTo(this, at);
    const int width = header->sectionSize(column);
    // Right-to-left example: in a control 400 wide, a cell at x 300 with width 80 starts 20 from
    // the right. A pointer at x 370 is 29 from there, so lGrabX is 9.
    lStartLeft = isRightToLeft() ? this->width() - (cell.x() + width) : cell.x();
    lStartTop = itgGroup->y();
    lGrabX = logicalX(pointer.x()) - lStartLeft;
    lGrabY = at.y();
    bArmed = true;
}

void zGridGroup::startDrag()
{
    QHeaderView* header = itgGroup->horizontalHeader();
    // The header saw a press; it is told the button went up off every section.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    bArmed = false;
    // Must come before the box grabs the mouse: the real release then goes to the box, and the
    // header would stay in its pressed state.
    QCoreApplication::sendEvent(header->viewport(), &release);

    GroupColumnBox* box = addBox(lDragCol);
    bNewBox = true;
    box->pressedLook = true;
    placeBox(box, lStartLeft, lStartTop);
    box->raise();
    box->show();
    // The press went to the header, so the box is given the focus by code; otherwise Escape could
    // not cancel this drag.
    box->setFocus(Qt::MouseFocusReason);
    box->grabMouse();
    box->update();
    bDragging = true;
    bMoved = false;
}

void zGridGroup::boxPressed(GroupColumnBox* box, const QPoint& at)
{
    if (bDragging)
        return;
    // Kept so that cancelDrag() and a drop that changes nothing can put the box back.
    lStartLeft = startEdge(box);
    lStartTop = box->y();
    lGrabX = isRightToLeft() ? box->width() - 1 - at.x() : at.x();
    lGrabY = at.y();
    box->raise();
    bDragging = true;
    bMoved = false;
}

void zGridGroup::boxMoved(GroupColumnBox* box, const QPoint& at)
{
    if (!bDragging)
        return;
    const int x = isRightToLeft() ? box->width() - 1 - at.x() : at.x();
    if (!bMoved) {
        // Up to 2 pixels on both axes still counts as a click. Once bMoved is set it stays set
        // until the drag ends, even if the pointer returns.
        if (std::abs(x - lGrabX) <= DragThreshold && std::abs(at.y() - lGrabY) <= DragThreshold)
            return;
        bMoved = true;
        if (box->pressedLook) {
            box->pressedLook = false;
            box->update();
        }
    }
    // The pointer is given relative to the box, which moves along, so the offset from the grab
    // point is added to the box's present edge. qMax keeps the upper bound at 0 or more when the
    // box is wider than the control, as std::clamp requires.
    const int left = std::clamp(x - lGrabX + startEdge(box), 0, qMax(0, width() - box->width()));
    // The box stops at the grid's top edge while the pointer may go lower, which is why
    // boxReleased() judges the drop by the pointer.
    const int top = std::clamp(at.y() - lGrabY + box->y(), 0, itgGroup->y());
    placeBox(box, left, top);
}

void zGridGroup::boxReleased(GroupColumnBox* box, const QPoint& at)
{
    if (!bDragging)
        return;
    box->releaseMouse();
    const QPoint pointer = box->mapTo(this, at);
    const bool onGrid = pointer.y() >= itgGroup->y();
    QHeaderView* header = itgGroup->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFrom(this, pointer);
    // Only the horizontal position is looked up, so a drop over the rows finds the column just as
    // one on the header does; -1 means beside the columns or in the panel.
    const int columnUnder = onGrid && inHeader.x() >= 0 && inHeader.x() < header->viewport()->width()
                                ? header->logicalIndexAt(inHeader.x())
                                : -1;
    const int pointerX = logicalX(pointer.x());
    if (bNewBox) {
        const int column = lDragCol;
        // Runs before the flags are cleared, because it reads bMoved to tell a click from a move.
        // The event comes last, when the drag is over.
        dropNewHeader(box, onGrid, pointerX, columnUnder);
        bNewBox = false;
        bDragging = false;
        bMoved = false;
        int Col = column;
        raise("UserGroupCol", {&Col});
        return;
    }
    // The drop may end in a click, which reads the drag as over.
    const bool moved = bMoved;
    bDragging = false;
    bMoved = false;
    if (onGrid || moved)
        dropGroupBox(box, onGrid, pointerX, columnUnder);
    else
        boxDoubleClicked(box);
}

void zGridGroup::boxDoubleClicked(GroupColumnBox* box)
{
    if (bDragging)
        return;
    flipBoxSort(box);
}

void zGridGroup::flipBoxSort(GroupColumnBox* box)
{
    // From 1 to 2, and from 2 or no entry to 1. The layout then regroups the rows with the new
    // order.
    m_sort[box->column()] = m_sort.value(box->column()) == 1 ? 2 : 1;
    layoutPanel(true);
    box->update();
}

void zGridGroup::cancelDrag(GroupColumnBox* box)
{
    box->releaseMouse();
    // The column of a new box is not hidden until the drop, so taking the box away is enough.
    if (bNewBox) {
        removeBox(box);
        bNewBox = false;
    } else if (bMoved) {
        placeBox(box, lStartLeft, lStartTop);
    }
    bDragging = false;
    bMoved = false;
}

int zGridGroup::edgePosition(int pointerX) const
{
    // The header's count includes hidden sections, so the last position may lie beyond the last
    // column in view.
    return pointerX >= 0 ? itgGroup->horizontalHeader()->count() - 1 : 0;
}

void zGridGroup::dropNewHeader(GroupColumnBox* box, bool onGrid, int pointerX, int columnUnder)
{
    const int column = lDragCol;
    if (!onGrid) {
        box->resize(itgGroup->columnWidth(column) + 1, box->height());
        if (m_sort.value(column) == 0)
            m_sort[column] = 1;
        // Read when the grid's source is replaced, to tell which grouped columns must be hidden
        // again.
        box->setProperty("shown", m_colVisible);
        itgGroup->setColumnHidden(column, !m_colVisible);
        box->pressedLook = false;
        bNewBox = false;
        layoutPanel(true);
        return;
    }
    QHeaderView* header = itgGroup->horizontalHeader();
    // columnUnder is a column number, while moving works on positions; the two differ once a
    // column has been moved.
    const int target = columnUnder < 0 ? edgePosition(pointerX) : qMax(0, header->visualIndex(columnUnder));
    removeBox(box);
    const int from = header->visualIndex(column);
    // Dropped on its own place, the header counts as clicked and sorts the column, but only if the
    // pointer stayed within the threshold; a header moved away and back changes nothing.
    if (target != from)
        moveGridColumn(from, target);
    else if (!bMoved)
        toggleColumnSort(column);
}

void zGridGroup::dropGroupBox(GroupColumnBox* box, bool onGrid, int pointerX, int columnUnder)
{
    QHeaderView* header = itgGroup->horizontalHeader();
    if (onGrid) {
        const int column = box->column();
        int target = edgePosition(pointerX);
        if (columnUnder >= 0) {
            const QPoint cell = header->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(columnUnder), 0));
            const int left = isRightToLeft() ? width() - (cell.x() + header->sectionSize(columnUnder)) : cell.x();
            // Measured from the start side: over a column starting at 100 with width 60 the middle
            // is 130, so at position 3 a pointer at 135 gives 3 and one at 110 gives 2. qMax keeps
            // the first column's near half at 0.
            const int middle = (left + left + header->sectionSize(columnUnder)) / 2;
            const int under = header->visualIndex(columnUnder);
            target = pointerX >= middle ? qMax(0, under) : qMax(0, under - 1);
        }
        removeBox(box);
        // A hidden section still has a visual index, so the column can be moved before it is
        // shown.
        moveGridColumn(header->visualIndex(column), target);
        itgGroup->setColumnHidden(column, false);
        layoutPanel(true);
        // The event carries the position the column was sent to, not its column number.
        int Col = target;
        raise("UserUnGroupCol", {&Col});
        return;
    }
    if (m_boxes.size() > 1) {
        const int left = startEdge(box);
        const int from = int(m_boxes.indexOf(box));
        bool reordered = false;
        for (int f = 0; f < m_boxes.size(); ++f) {
            if (f == from)
                continue;
            GroupColumnBox* other = m_boxes[f];
            if (other == box)
                continue;
            const int otherLeft = startEdge(other);
            // Start edges alone are compared, not heights. With two boxes at 12 and 104, dragging
            // the first to 110 puts the second's 104 below it, and the two change places.
            if (f > from && otherLeft < left) {
                m_boxes.removeOne(box);
                m_boxes.insert(m_boxes.indexOf(other) + 1, box);
                reordered = true;
            } else if (f < from && left < otherLeft) {
                m_boxes.removeOne(box);
                m_boxes.insert(m_boxes.indexOf(other), box);
                reordered = true;
            }
        }
        if (reordered) {
            layoutPanel(true);
            return;
        }
    }
    // No other box was passed, so the nesting stands and the box returns to its step without
    // regrouping.
    placeBox(box, lStartLeft, lStartTop);
}

void zGridGroup::moveGridColumn(int fromPosition, int toPosition)
{
    if (fromPosition != toPosition)
        itgGroup->horizontalHeader()->moveSection(fromPosition, toPosition);
}

void zGridGroup::toggleColumnSort(int column)
{
    // Shares m_sort with the boxes, so a column sorted descending here is also grouped descending
    // when its header is later dragged into the panel.
    m_sort[column] = m_sort.value(column) == 1 ? 2 : 1;
    itgGroup->sortByColumn(column, m_sort[column] == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
}
