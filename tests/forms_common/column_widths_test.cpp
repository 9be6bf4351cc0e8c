// Column widths as fractions of the grid, never narrower than the caption.
#include "forms_common/column_widths.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A column whose share falls below its least width is fixed at that least, and the others divide
// what remains by their shares, cut to whole pixels. With 0.7, 0.2 and 0.1 of 1000, the third is
// raised from 100 to 150; of the remaining 850 the second would get 188, below its 190, so it is
// raised too and the first gets 660.
TEST(ColumnWidths, SharesRaisedToTheirCaptions)
{
    const struct {
        const char* what;
        int available;
        QList<double> shares;
        QList<int> least;
        QList<int> widths;
    } cases[] = {
        {"room for every caption", 1000, {0.5, 0.3, 0.2}, {50, 50, 50}, {500, 300, 200}},
        {"fractions short of the whole leave the rest free", 1000, {0.2, 0.2}, {10, 10}, {200, 200}},
        {"a narrow share takes its caption's width from the others", 1000, {0.6, 0.36, 0.04}, {50, 50, 100},
         {562, 337, 100}},
        {"raising one pushes another below its caption", 1000, {0.7, 0.2, 0.1}, {50, 190, 150}, {660, 190, 150}},
        {"captions wider than the grid: every column its caption", 100, {0.5, 0.5}, {80, 90}, {80, 90}},
        {"no share: left alone", 1000, {0, 0.5, -1}, {70, 10, 70}, {0, 500, 0}},
        {"an empty grid", 0, {0.5, 0.5}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Column_Widths(c.available, c.shares, c.least), c.widths) << c.what;
}

// On the grid: a long caption with a small share keeps its whole text; the other columns give
// way and the columns still fill the grid.
TEST(ColumnWidths, GridColumnsShowTheirWholeCaptions)
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("نام"), QStringLiteral("نحوه پرداخت ماهانه ولمار"), QStringLiteral("مبلغ")});
    QTableView grid;
    grid.setModel(&model);
    grid.resize(400, 200);
    grid.show();
    const QList<double> shares{0.6, 0.05, 0.35};
    MDL_Share_Columns(&grid, shares);
    QHeaderView* header = grid.horizontalHeader();
    const int viewport = grid.viewport()->width();
    EXPECT_GE(grid.columnWidth(1), header->sectionSizeHint(1));
    // Proves the case is a real one: 5% of the viewport is too narrow for this caption, so the
    // check above can't pass on the plain share.
    EXPECT_GT(header->sectionSizeHint(1), int(shares[1] * viewport));
    // Cutting three widths to whole pixels may leave a few pixels over.
    EXPECT_NEAR(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), viewport, 3);
    EXPECT_NEAR(double(grid.columnWidth(0)) / grid.columnWidth(2), 0.6 / 0.35, 0.05);
}

}
