#include "forms_common/cell_text.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>

struct CellTexts::Text {
    QTextLayout layout;
    bool fits = false;  // one line, no wider and no taller than the text rectangle
    int height = 0;     // of the line, as the style rounds it to align it
};

namespace {

// The style's text rectangle: the item's, less the focus frame's margin on either side.
QRect textRectangle(const QStyleOptionViewItem& option, const QRect& rect)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return rect.adjusted(margin, 0, -margin, 0);
}

std::shared_ptr<const CellTexts::Text> layOut(const CellTexts::Key& key)
{
    auto text = std::make_shared<CellTexts::Text>();
    QTextOption option;
    option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LayoutDirection(key.direction));
    option.setAlignment(QStyle::visualAlignment(Qt::LayoutDirection(key.direction), Qt::Alignment(key.alignment)));
    QTextLayout& layout = text->layout;
    layout.setText(key.text);
    layout.setFont(key.font);
    layout.setTextOption(option);
    // Keeps the shaped glyphs after the layout, for every later paint.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(key.width);
        line.setPosition(QPointF(0, 0));
    }
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    text->height = layout.boundingRect().size().toSize().height();
    text->fits = oneLine && line.naturalTextWidth() <= key.width && text->height <= key.height;
    return text;
}

}

size_t qHash(const CellTexts::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.width, key.height, key.direction, key.alignment, key.elideMode,
                      key.wrap);
}

CellTexts::CellTexts() = default;
CellTexts::~CellTexts() = default;

const CellTexts::Text& CellTexts::laidOut(const QStyleOptionViewItem& option, const QRect& rect)
{
    const QRect textRect = textRectangle(option, rect);
    Key key{option.text,
            option.font,
            textRect.width(),
            textRect.height(),
            int(option.direction),
            int(option.displayAlignment),
            int(option.textElideMode),
            option.features.testFlag(QStyleOptionViewItem::WrapText)};
    auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd()) {
        if (m_texts.size() >= MostTexts)
            m_texts.clear();
        found = m_texts.insert(key, layOut(key));
    }
    return **found;
}

bool CellTexts::fits(const QStyleOptionViewItem& option, const QRect& rect)
{
    return laidOut(option, rect).fits;
}

bool CellTexts::draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect)
{
    const Text& text = laidOut(option, rect);
    if (!text.fits)
        return false;
    // The line spans the rectangle's width (its own alignment places the text along it); the
    // rectangle's vertical alignment places the line.
    const QRect textRect = textRectangle(option, rect);
    const QRect line = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment & Qt::AlignVertical_Mask,
                                           QSize(textRect.width(), text.height), textRect);
    text.layout.draw(painter, QPointF(textRect.x(), line.top()));
    return true;
}
