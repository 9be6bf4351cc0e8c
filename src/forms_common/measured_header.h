// A grid's column header that measures each heading once. Every fill of a grid resets its header,
// and the view asks the header's height and the columns' widths again and again as it lays the
// grid out; measuring a Persian heading shapes its text anew each time. Every list window makes
// its header anew over the same headings: what one header measured, the next one reads.
//
// A header may let a heading of several words take two lines: a column whose share of the grid
// is narrower than its heading then needs only the wider of the heading's two lines, and the
// header is two lines high.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class HeadingsMeasuredOnce : public QHeaderView {
public:
    enum class Lines { One, UpToTwo };

    // A heading's size depends on its text, the header's font, whether the sort arrow takes
    // room beside it and whether it may take two lines.
    struct Heading {
        QString text;
        QFont font;
        bool arrow = false;
        Lines lines = Lines::One;
        bool operator==(const Heading& other) const
        {
            return arrow == other.arrow && lines == other.lines && text == other.text && font == other.font;
        }
    };

    // As a table view's own column header; with Lines::UpToTwo its headings wrap at a blank.
    explicit HeadingsMeasuredOnce(QWidget* parent, Lines lines = Lines::One);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // The size of a heading that may take two lines, from its size in one: as wide as the wider
    // of its two lines where it breaks most evenly, and a line higher.
    QSize inTwoLines(const QString& text, const QSize& oneLine) const;

    // The sizes this header may read and keep: those of every header in the same style, or its
    // own where a style sheet may set its margins apart.
    QHash<Heading, QSize>& knownSizes() const;

    Lines m_lines;
    mutable QHash<Heading, QSize> m_own;
};

size_t qHash(const HeadingsMeasuredOnce::Heading& heading, size_t seed = 0);
