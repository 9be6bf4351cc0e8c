// A grid's column header that measures each heading once. Every fill of a grid resets its header,
// and the view asks the header's height and the columns' widths again and again as it lays the
// grid out; measuring a Persian heading shapes its text anew each time.
#pragma once

#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class HeadingsMeasuredOnce : public QHeaderView {
public:
    // As a table view's own column header.
    explicit HeadingsMeasuredOnce(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // By heading, and whether the sort arrow takes room beside it.
    mutable QHash<QString, QSize> m_sizes;
    mutable QHash<QString, QSize> m_sizesWithArrow;
};
