#include "forms_common/grid.h"
#include "report_engine/recording_device.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEngine>
#include <QPainter>
#include <QStandardItemModel>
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

// The texts a paint puts down, each as the paint engine is handed it.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }

    QStringList texts;
};

// A grid that tells the option it draws a cell with.
class OptionGrid : public QTableView {
public:
    QStyleOptionViewItem cellOption(const QModelIndex& cell)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(cell);
        return option;
    }
};

// What each cell of the grid's first row shows, as its delegate draws it.
QStringList shownCells(OptionGrid& grid)
{
    QStringList shown;
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        const QModelIndex cell = grid.model()->index(0, column);
        RecordingDevice<TextRecorder> device(grid.logicalDpiY());
        QPainter painter(&device);
        grid.itemDelegate()->paint(&painter, grid.cellOption(cell), cell);
        painter.end();
        shown << device.recorder().texts.join(QString());
    }
    return shown;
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

// A cell narrower than its text shows it on one line cut at its end, where "…" stands (the left of
// a right-to-left grid), also in a grid that wraps its texts and whose rows have room for their
// lines; a cell wide enough shows it whole.
TEST(CellTexts, ACutTextEndsInAnEllipsis)
{
    const QString text = QStringLiteral("مراسم ختم و پذيرايي كامل");
    QStandardItemModel model(1, 2);
    for (int column = 0; column < model.columnCount(); ++column)
        model.setItem(0, column, new QStandardItem(text));
    OptionGrid grid;
    grid.setLayoutDirection(Qt::RightToLeft);
    grid.setModel(&model);
    grid.setItemDelegate(new GridDelegate({}, &grid));
    ASSERT_TRUE(grid.wordWrap());
    grid.resize(600, 200);
    const int advance = grid.fontMetrics().horizontalAdvance(text);
    grid.setColumnWidth(0, advance * 2 / 3);
    grid.setColumnWidth(1, advance + 2 * grid.fontMetrics().averageCharWidth());
    grid.verticalHeader()->setDefaultSectionSize(3 * grid.fontMetrics().lineSpacing());
    grid.show();

    const QStringList shown = shownCells(grid);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("مراسم ختم"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith(QChar(0x2026))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], text);
}
