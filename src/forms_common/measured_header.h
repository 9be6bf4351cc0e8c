// A grid's column header that measures each heading once. Every fill of a grid resets its header,
// and the view asks the header's height and the columns' widths again and again as it lays the
// grid out; measuring a Persian heading shapes its text anew each time. Every list window makes
// its header anew over the same headings: what one header measured, the next one reads.
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class HeadingsMeasuredOnce : public QHeaderView {
public:
    // A heading's size depends on its text, the header's font and whether the sort arrow takes
    // room beside it.
    struct Heading {
        QString text;
        QFont font;
        bool arrow = false;
        bool operator==(const Heading& other) const
        {
            return arrow == other.arrow && text == other.text && font == other.font;
        }
    };

    // As a table view's own column header.
    explicit HeadingsMeasuredOnce(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // The sizes this header may read and keep: those of every header in the same style, or its
    // own where a style sheet may set its margins apart.
    QHash<Heading, QSize>& knownSizes() const;

    mutable QHash<Heading, QSize> m_own;
};

size_t qHash(const HeadingsMeasuredOnce::Heading& heading, size_t seed = 0);
