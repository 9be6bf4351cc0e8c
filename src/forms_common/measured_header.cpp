/*
 * Answers the header's questions about section size from a table of earlier results, and has
 * QHeaderView measure only what the table lacks. sectionSizeFromContents builds the key, looks it
 * up in the table knownSizes picks, and stores a new size after inTwoLines has narrowed it where
 * two lines are allowed. The shared table is a function static without a lock, so it relies on
 * widgets living in the GUI thread.
 */
#include "forms_common/measured_header.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <algorithm>

size_t qHash(const HeadingsMeasuredOnce::Heading& heading, size_t seed)
{
    return qHashMulti(seed, heading.text, heading.font, heading.arrow, int(heading.lines));
}

HeadingsMeasuredOnce::HeadingsMeasuredOnce(QWidget* parent, Lines lines)
    : QHeaderView(Qt::Horizontal, parent)
    , m_lines(lines)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    if (lines == Lines::UpToTwo) {
        setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        setTextElideMode(Qt::ElideNone);
    }
}

QHash<HeadingsMeasuredOnce::Heading, QSize>& HeadingsMeasuredOnce::knownSizes() const
{
    // A QPointer turns null when its style is destroyed, so a new style at the same address is not
    // taken for the old one.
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
    const QString text = rows->headerData(logicalIndex, orientation()).toString();
    // These roles are not part of the key: a size stored here would be given to a plain heading
    // with the same text.
    for (const int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole}) {
        if (rows->headerData(logicalIndex, orientation(), role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    QHash<Heading, QSize>& sizes = knownSizes();
    const Heading key{text, font(), isSortIndicatorShown(), m_lines};
    const auto known = sizes.constFind(key);
    if (known != sizes.constEnd())
        return *known;
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_lines == Lines::UpToTwo)
        size = inTwoLines(text, size);
    sizes.insert(key, size);
    return size;
}

QSize HeadingsMeasuredOnce::inTwoLines(const QString& text, const QSize& oneLine) const
{
    const QFontMetrics metrics(font());
    const int whole = metrics.horizontalAdvance(text);
    int widest = whole;
    // With words 30, 50 and 20 wide and blanks of 5, whole is 110; the breaks give 75 and 85, so
    // widest is 75. A leading blank ends the search at once.
    for (qsizetype blank = text.indexOf(QLatin1Char(' ')); blank > 0; blank = text.indexOf(QLatin1Char(' '), blank + 1))
        widest = std::min(widest, std::max(metrics.horizontalAdvance(text.left(blank)), metrics.horizontalAdvance(text.mid(blank + 1))));
    if (widest == whole)
        return oneLine;
    const int high = metrics.boundingRect(QRect(0, 0, widest, 1 << 20), int(defaultAlignment()), text).height();
    // Only the text's share is exchanged, which keeps the style's margins and arrow room: 130 -
    // 110 + 75 is 95.
    return QSize(oneLine.width() - whole + widest, oneLine.height() - metrics.size(0, text).height() + high);
}

void HeadingsMeasuredOnce::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_own.clear();
    QHeaderView::changeEvent(event);
}
