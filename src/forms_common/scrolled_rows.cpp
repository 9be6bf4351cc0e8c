#include "forms_common/scrolled_rows.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollArea>

#include <algorithm>

namespace {

// The grid among `layout` and the layouts inside it that holds `control` in one of its cells.
QGridLayout* gridHolding(QLayout* layout, QWidget* control)
{
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(control) >= 0)
        return grid;
    for (int at = 0; at < layout->count(); ++at) {
        if (QGridLayout* grid = gridHolding(layout->itemAt(at)->layout(), control))
            return grid;
    }
    return nullptr;
}

// The line of `grid` that `control` stands on, across all its columns, placed in the grid's widget.
QRect lineOf(const QGridLayout* grid, QWidget* control)
{
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(control), &row, &column, &rowSpan, &columnSpan);
    return grid->cellRect(row, 0).united(grid->cellRect(row + rowSpan - 1, grid->columnCount() - 1));
}

// `rect` of `widget` placed in `rows`.
QRect placeIn(const QWidget* rows, const QWidget* widget, const QRect& rect)
{
    return QRect(widget->mapTo(rows, rect.topLeft()), rect.size());
}

class RowsScrollArea : public QScrollArea {
public:
    RowsScrollArea(QWidget* window, QWidget* rows, int leastHeight)
        : QScrollArea(window)
        , m_leastHeight(leastHeight)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWidget(rows);
        viewport()->setAutoFillBackground(false);
        connect(qApp, &QApplication::focusChanged, this, &RowsScrollArea::followFocus);
    }

    int rowsHeight() const { return widget()->sizeHint().height(); }

    QSize minimumSizeHint() const override
    {
        return {QScrollArea::minimumSizeHint().width(), std::min(rowsHeight(), m_leastHeight)};
    }

private:
    void followFocus(QWidget*, QWidget* now)
    {
        if (!now || !widget()->isAncestorOf(now))
            return;
        for (const QRect& part : partsToShow(now))
            bringIntoView(part);
    }

    // What the focus shows, widest first, each brought into view as far as the view is high: the
    // line of the rows the focused control stands on in the outermost grid that holds it (a row's
    // tick box, its labels and its boxes, so that the box beside a focused tick box is read with
    // it), the control (a date box whose part has the focus) and the focused widget itself. A line
    // edit left to the scroll area asks only that its caret be shown, its lower edge cut off.
    QList<QRect> partsToShow(QWidget* focused) const
    {
        QList<QRect> parts;
        QWidget* control = focused;
        for (QWidget* up = focused; up != widget() && up->parentWidget(); up = up->parentWidget()) {
            if (const QGridLayout* grid = gridHolding(up->parentWidget()->layout(), up)) {
                parts = {placeIn(widget(), up->parentWidget(), lineOf(grid, up))};
                control = up;
            }
        }
        parts << placeIn(widget(), control, control->rect()) << placeIn(widget(), focused, focused->rect());
        return parts;
    }

    // Scrolls by as little as brings `part` (placed in the rows) whole into view.
    void bringIntoView(const QRect& part)
    {
        const QPoint middle = part.center();
        ensureVisible(middle.x(), middle.y(), part.width() / 2 + 1, part.height() / 2 + 1);
    }

    int m_leastHeight;
};

}

QScrollArea* MDL_Scrolled_Rows(QWidget* window, QWidget* rows, int leastHeight)
{
    return new RowsScrollArea(window, rows, leastHeight);
}

int MDL_Height_Showing_Rows(QWidget* window)
{
    int hidden = 0;
    bool any = false;
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        auto* rows = dynamic_cast<RowsScrollArea*>(area);
        if (!rows || rows->window() != window)
            continue;
        any = true;
        // The window's layout keeps the rows' least height as it first asked for it, before the
        // window took its look, until told that it may have changed.
        rows->updateGeometry();
        hidden += rows->rowsHeight() - rows->minimumSizeHint().height();
    }
    return any ? window->minimumSizeHint().height() + hidden : 0;
}
