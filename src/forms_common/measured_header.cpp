#include "forms_common/measured_header.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QPointer>
#include <QStyle>

size_t qHash(const HeadingsMeasuredOnce::Heading& heading, size_t seed)
{
    return qHashMulti(seed, heading.text, heading.font, heading.arrow);
}

HeadingsMeasuredOnce::HeadingsMeasuredOnce(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

QHash<HeadingsMeasuredOnce::Heading, QSize>& HeadingsMeasuredOnce::knownSizes() const
{
    static QPointer<const QStyle> measuredWith;
    static QHash<Heading, QSize> shared;
    if (testAttribute(Qt::WA_StyleSheet))
        return m_own;
    if (measuredWith != style()) {
        measuredWith = style();
        shared.clear();
    }
    return shared;
}

// A heading the model gives a size, a font or an image of its own is measured as the header does.
QSize HeadingsMeasuredOnce::sectionSizeFromContents(int logicalIndex) const
{
    ensurePolished();
    const QAbstractItemModel* rows = model();
    if (!rows)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    for (const int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole}) {
        if (rows->headerData(logicalIndex, orientation(), role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    QHash<Heading, QSize>& sizes = knownSizes();
    const Heading key{rows->headerData(logicalIndex, orientation()).toString(), font(), isSortIndicatorShown()};
    const auto known = sizes.constFind(key);
    if (known != sizes.constEnd())
        return *known;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes.insert(key, size);
    return size;
}

void HeadingsMeasuredOnce::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_own.clear();
    QHeaderView::changeEvent(event);
}
