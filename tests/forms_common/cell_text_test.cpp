#include "forms_common/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

// The grid's delegate with the style drawing each cell's text itself, as it draws any item.
class StyleDrawnDelegate : public GridDelegate {
public:
    using GridDelegate::GridDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

struct CellCase {
    const char* name;
    Qt::LayoutDirection direction;
    int columnWidth;
    int rowHeight;
    bool selectFirstRow;
};

// The grid drawn with the delegate the factory makes; `again` draws it a second time, which must
// look the same and lay out no more texts.
template <typename Delegate>
QImage drawn(const CellCase& c, bool again = false)
{
    const GridLook look{.highlight = true, .firstAmountColumn = 1, .lastColumnFlag = true, .rowNumberColumn = 3};
    QList<QVariantList> rows{
        {QStringLiteral("بهزاد سپهري"), 1234567, QStringLiteral("1389/01/01"), 0},
        {QStringLiteral("كانون نيكوكاران شهر و روستا با نامي بسيار بلند"), -25, QStringLiteral("09125217996"), 0},
        {QStringLiteral("a mixed line: تماس قبل از مراجعه"), QVariant(), QStringLiteral("one\u2028two\u2028three"), 0},
        {QString(), 0, QStringLiteral("   "), 0},
    };
    QTableView grid;
    grid.setLayoutDirection(c.direction);
    grid.resize(560, 260);
    auto* model = new GridModel({QStringLiteral("نام"), QStringLiteral("مبلغ"), QStringLiteral("تاريخ"), QStringLiteral("رديف")},
                                rows, look, &grid);
    MDL_Grid_Show(&grid, model, look);
    auto* delegate = new Delegate(look, &grid);
    grid.setItemDelegate(delegate);
    for (int column = 0; column < model->columnCount(); ++column)
        grid.setColumnWidth(column, c.columnWidth);
    grid.verticalHeader()->setDefaultSectionSize(c.rowHeight);
    if (c.selectFirstRow)
        grid.setCurrentIndex(model->index(0, 1));
    const QImage image = grid.grab().toImage();
    if (again) {
        const int texts = delegate->keptTexts();
        EXPECT_GT(texts, 0) << c.name;
        EXPECT_EQ(grid.grab().toImage(), image) << c.name;
        EXPECT_EQ(delegate->keptTexts(), texts) << c.name;
    }
    return image;
}

}

// Every cell looks as the style draws it: aligned, coloured, in its font, elided where it is too
// wide or its lines too many, in both directions, selected or not.
TEST(CellTexts, CellsLookAsTheStyleDrawsThem)
{
    const CellCase cases[] = {
        {"right to left, wide columns", Qt::RightToLeft, 160, 30, false},
        {"right to left, narrow columns elide", Qt::RightToLeft, 60, 30, true},
        {"left to right", Qt::LeftToRight, 120, 30, true},
        {"rows too short for every line", Qt::RightToLeft, 120, 18, false},
    };
    for (const CellCase& c : cases) {
        const QImage kept = drawn<GridDelegate>(c, true);
        const QImage style = drawn<StyleDrawnDelegate>(c);
        EXPECT_EQ(kept, style) << c.name;
    }
}
