#include "forms_common/scrolled_rows.h"

#include <QApplication>
#include <QScrollArea>

#include <algorithm>

namespace {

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
        if (now && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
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
