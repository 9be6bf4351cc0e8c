#include "forms_common/measured_header.h"

#include <QAbstractItemModel>
#include <QEvent>

HeadingsMeasuredOnce::HeadingsMeasuredOnce(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

// A heading the model gives a size, a font or an image of its own is measured as the header does.
QSize HeadingsMeasuredOnce::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* rows = model();
    if (!rows)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    for (const int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole}) {
        if (rows->headerData(logicalIndex, orientation(), role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    QHash<QString, QSize>& sizes = isSortIndicatorShown() ? m_sizesWithArrow : m_sizes;
    const QString heading = rows->headerData(logicalIndex, orientation()).toString();
    const auto known = sizes.constFind(heading);
    if (known != sizes.constEnd())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes.insert(heading, size);
    return size;
}

void HeadingsMeasuredOnce::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_sizes.clear();
        m_sizesWithArrow.clear();
    }
    QHeaderView::changeEvent(event);
}
