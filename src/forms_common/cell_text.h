// The text of a grid cell, laid out once and drawn from that layout at every paint. The style
// lays a cell's text out afresh for every paint, twice (to place it, then to draw it), and shaping
// Persian text is most of a grid's paint; a grid repaints the same few hundred texts as it
// scrolls and its current row moves. Only a text that fits its cell on one line is drawn here,
// where and as the style draws it (margins, alignment, direction); one the style would wrap or
// elide is left to the style.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

class QPainter;
class QRect;
class QStyleOptionViewItem;
class QTextLayout;

class CellTexts {
public:
    // Texts kept at most; past this the cache starts afresh (a screen of cells is a few hundred).
    static constexpr int MostTexts = 4096;

    CellTexts();
    ~CellTexts();
    CellTexts(const CellTexts&) = delete;
    CellTexts& operator=(const CellTexts&) = delete;

    // Draws the option's text in `rect` (the item's text rectangle) with the painter's pen; false,
    // with nothing drawn, when the text does not fit the rectangle on one line.
    bool draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect);
    // Whether draw() would draw the text.
    bool fits(const QStyleOptionViewItem& option, const QRect& rect);
    int count() const { return int(m_texts.size()); }

    struct Key {
        QString text;
        QFont font;
        int width = 0;
        int height = 0;
        int direction = 0;
        int alignment = 0;
        int elideMode = 0;
        bool wrap = false;
        bool operator==(const Key& other) const = default;
    };
    struct Text;

private:
    const Text& laidOut(const QStyleOptionViewItem& option, const QRect& rect);

    QHash<Key, std::shared_ptr<const Text>> m_texts;
};

size_t qHash(const CellTexts::Key& key, size_t seed = 0) noexcept;
