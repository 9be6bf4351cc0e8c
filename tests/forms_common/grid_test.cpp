/*
 * Covers the list grid from query to painted cell: filling from a statement, handing rows to the
 * view in batches, sorting, formatting amounts and choosing readable colours. The GridFill tests
 * run on the database engines against a small table G, while the rest build their models in
 * memory. Cell appearance is read from GridDelegate::cellOption, the style option for a cell, so
 * nothing has to be painted or compared as an image. Models know their full number of rows through
 * totalRows(), while rowCount() tells only what has been handed to the view so far.
 */
#include "core/data_helpers.h"
#include "core/globals.h"
#include "forms_common/grid.h"
#include "forms_common/row_order.h"
#include "support/engine_fixture.h"
#include "support/persian_names.h"
#include "core/colour_contrast.h"
#include "support/scripted_prompter.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

// Gives each test an open database with an empty table G on the connection Con_H. The base SetUp
// has to run first, since the connections are opened on what it prepares.
class GridFill : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE G (Code INTEGER PRIMARY KEY, "
                                                                "Name VARCHAR(40), Price BIGINT, Price2 BIGINT)"),
                                          true));
    }

    // Counts from 1 to rows inside the database, so ten thousand rows cost one statement. Row i
    // gets Price i * 1000 and Price2 -i: row 2 holds 2000 and -2. The first SELECT has no
    // condition, so even fillRows(0) inserts one row.
    void fillRows(int rows)
    {
        ASSERT_TRUE(MDL_Command_Recordset(
            Con_H,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO G (Code, Name, Price, Price2) SELECT i, 'نام', i * 1000, -i FROM n"),
            true, {rows}))
            << g_Last_Err_Text.toStdString();
    }

    ScriptedPrompter prompter;
};

}

TEST_P(GridFill, TenThousandRowsReachTheViewInBatches)
{
    fillRows(10000);
    QTableView grid;
    grid.resize(600, 400);
    // Column numbers in the look count from 0 in the order of the SELECT, so 1 is Price, 2 is
    // Price2 and the flagged last column, 3, is Code.
    ASSERT_TRUE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select Name, Price, Price2, Code From G Order By Code"),
                              {.highlight = true, .firstAmountColumn = 1, .secondAmountColumn = 2, .fontColumns = 1,
                               .lastColumnFlag = true}));
    auto* model = qobject_cast<GridModel*>(grid.model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->totalRows(), 10000);
    // The view starts with one batch, though totalRows() already reports all 10000.
    EXPECT_EQ(model->rowCount(), GridModel::BatchSize);
    EXPECT_EQ(model->columnCount(), 4);
    // Compared in lower case because engines differ in the case they give column names.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toLower(), QStringLiteral("price"));
    EXPECT_EQ(model->data(model->index(0, 3)).toInt(), 1);

    ASSERT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 2 * GridModel::BatchSize);

    // Scrolling to the end makes the view ask for more.
    grid.show();
    // Taken after show(), since the view may already have fetched rows while being laid out.
    const int before = model->rowCount();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    // The view asks for more rows in answer to events, so they have to be processed before the
    // count is read again.
    QCoreApplication::processEvents();
    EXPECT_GT(model->rowCount(), before);
    EXPECT_LE(model->rowCount(), 10000);
}

TEST_P(GridFill, AmountsAreGroupedAndColoured)
{
    fillRows(2);
    // Replaces the 2000 of row 2 with a number long enough to need two separators.
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE G SET Price = ? WHERE Code = 2"), true, {1234567}));
    QTableView grid;
    ASSERT_TRUE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select Name, Price, Price2, Code From G Order By Code"),
                              {.highlight = true, .firstAmountColumn = 1, .secondAmountColumn = 2, .fontColumns = 1,
                               .lastColumnFlag = true}));
    auto* delegate = qobject_cast<GridDelegate*>(grid.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QAbstractItemModel* model = grid.model();

    const QStyleOptionViewItem price = delegate->cellOption(model->index(1, 1));
    EXPECT_EQ(price.text, QStringLiteral("1,234,567"));
    EXPECT_EQ(price.palette.color(QPalette::Text), GridLook::AmountBlue);
    // On a chosen row the amount is written in the highlight's own text colour.
    EXPECT_NE(price.palette.color(QPalette::HighlightedText), GridLook::AmountBlue);
    EXPECT_EQ(price.font.families().value(0), QStringLiteral("H_Traffic"));

    const QStyleOptionViewItem second = delegate->cellOption(model->index(1, 2));
    // The negative amount is wrapped in a left-to-right isolate, U+2066 to U+2069, so that the
    // minus sign stays before the digits in right-to-left text.
    EXPECT_EQ(second.text, QStringLiteral("\u2066-2\u2069"));
    EXPECT_EQ(second.palette.color(QPalette::Text), GridLook::AmountRed);

    const QStyleOptionViewItem last = delegate->cellOption(model->index(0, 3));
    EXPECT_EQ(last.backgroundBrush.color(), GridLook::Grey);
    EXPECT_EQ(last.font.families().value(0), QStringLiteral("H_Traffic"));
    // The grey of the flagged column covers its heading as well as its cells.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), GridLook::Grey);

    const QStyleOptionViewItem name = delegate->cellOption(model->index(0, 0));
    EXPECT_EQ(name.text, QStringLiteral("نام"));
    // With fontColumns at 1 the number font is found on columns 1 and 3, while column 0 keeps its
    // own.
    EXPECT_NE(name.font.families().value(0), QStringLiteral("H_Traffic"));
    EXPECT_EQ(grid.palette().color(QPalette::Highlight), GridLook::PaleYellow);

    // One column named twice is dark red; without the flag the last column keeps its back colour.
    ASSERT_TRUE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select Name, Price, Code From G"),
                              {.firstAmountColumn = 1, .secondAmountColumn = 1}));
    // The delegate fetched before the second fill is still used here, so the test relies on a fill
    // keeping that object alive and having it follow the new look.
    EXPECT_EQ(delegate->cellOption(grid.model()->index(0, 1)).palette.color(QPalette::Text), GridLook::AmountDarkRed);
    EXPECT_EQ(delegate->cellOption(grid.model()->index(0, 2)).backgroundBrush.style(), Qt::NoBrush);
    EXPECT_GT(grid.columnWidth(0), 0);
}

TEST_P(GridFill, FailingStatementLeavesTheGridAsItWas)
{
    fillRows(3);
    QTableView grid;
    ASSERT_TRUE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select * From G")));
    const QAbstractItemModel* before = grid.model();
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    EXPECT_FALSE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select * From NoSuchTable")));
    // The same model object must still be in place; a fill that swapped in an empty model before
    // running the statement would fail here.
    EXPECT_EQ(grid.model(), before);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_NE(g_Last_Err_Number, 0);
}

// The column sort orders text as a Persian reader expects, numbers by value and nulls first; the
// current row moves with its row.
TEST_P(GridFill, ColumnSortFollowsPersianOrderAndNumbers)
{
    // With n names the first gets code n and the last code 1, so the fill lists them backwards and
    // a sort that did nothing could not pass.
    const QStringList names = persianNamesInOrder();
    for (int i = 0; i < names.size(); ++i) {
        // Codes rise as the names fall, and as text "10" would come before "9".
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO G (Code, Name) VALUES (?, ?)"), true,
                                          {int(names.size()) - i, names[i]}));
    }
    // Only the code is given, so the name is null. The high code puts this row last in the fill,
    // and the sort has to bring it to the front.
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO G (Code) VALUES (?)"), true, {1000}));
    QTableView grid;
    ASSERT_TRUE(MDL_Grid_Fill(&grid, Con_H, QStringLiteral("Select Name, Code From G Order By Code")));
    auto* model = qobject_cast<GridModel*>(grid.model());
    ASSERT_NE(model, nullptr);
    // Reads through totalRows() and rawValue(), so it sees the whole model and not just the
    // batches given to the view.
    const auto column = [&](int c) {
        QVariantList values;
        for (int row = 0; row < model->totalRows(); ++row)
            values << model->rawValue(row, c);
        return values;
    };
    // Looked up before the sort; afterwards the current index must have followed this name to its
    // new row.
    const int yusefRow = int(column(0).indexOf(QStringLiteral("يوسف")));
    grid.setCurrentIndex(model->index(yusefRow, 1));

    grid.sortByColumn(0, Qt::AscendingOrder);
    QVariantList expected{QVariant()};
    for (const QString& name : names)
        expected << name;
    // An assertion that ends the test, because the loop below indexes both lists by the same row.
    ASSERT_EQ(column(0).size(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(column(0)[row].toString(), expected[row].toString()) << row;
    EXPECT_TRUE(column(0).first().isNull());
    EXPECT_EQ(model->rawValue(grid.currentIndex().row(), 0).toString(), QStringLiteral("يوسف"));

    grid.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(column(0).first().toString(), names.last());
    // Descending is the full reverse, so the null goes from first to last.
    EXPECT_TRUE(column(0).last().isNull());

    grid.sortByColumn(1, Qt::AscendingOrder);
    QVariantList codes = column(1);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end(),
                               [](const QVariant& a, const QVariant& b) { return a.toLongLong() < b.toLongLong(); }));
    EXPECT_EQ(MDL_Compare_Cells(9, 10), -1);
    // By code point the answer would be the opposite, since گ is U+06AF and ل is U+0644; only the
    // Persian alphabet puts گ first.
    EXPECT_EQ(MDL_Compare_Cells(QStringLiteral("گلناز"), QStringLiteral("ليلا")), -1);
    // A null sorts before 0 and is not treated as equal to it.
    EXPECT_EQ(MDL_Compare_Cells(QVariant(), 0), -1);
}

// A model refilled in place offers the new rows in batches and keeps nothing of the rows before:
// not their number, their columns, their headings nor their values.
TEST(GridReadModel, RefillKeepsNothingOfTheRowsBefore)
{
    // Each value spells its own place, such as "299/3" for row 299, column 3, so a value left from
    // an earlier fill or read from the wrong cell is recognised.
    const auto rows = [](int count, int columns) {
        QList<QVariantList> listed;
        for (int row = 0; row < count; ++row) {
            QVariantList values;
            for (int column = 0; column < columns; ++column)
                values << QString::number(row) + QLatin1Char('/') + QString::number(column);
            listed << values;
        }
        return std::make_unique<ListedRows>(listed);
    };
    GridLook look;
    look.rowNumberColumn = 0;
    GridReadModel model(look);
    QTableView view;
    // Attached before the first refill, so the view learns of the new shape only from the model's
    // signals.
    view.setModel(&model);
    model.refill({"#", "a", "b", "c"}, rows(300, 4));
    EXPECT_EQ(model.totalRows(), 300);
    // The 300 rows have to take exactly two batches, so this test holds for a batch size from 150
    // to 299.
    EXPECT_EQ(model.rowCount(), GridTableModel::BatchSize);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 300);
    EXPECT_FALSE(model.canFetchMore({}));
    // The row number column shows the row's position counted from 1, so row 299 gives 300 and not
    // its stored "299/0".
    EXPECT_EQ(model.data(model.index(299, 0)).toInt(), 300);
    EXPECT_EQ(model.data(model.index(299, 3)).toString(), QStringLiteral("299/3"));

    model.refill({"#", "x"}, rows(2, 2));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(view.horizontalHeader()->count(), 2);
    // MDL_Grid_Row_Count and MDL_Grid_Value count the heading as row 0. Two rows therefore give 3,
    // and row 2 here is the model's row 1, which holds "1/1".
    EXPECT_EQ(MDL_Grid_Row_Count(&view), 3);
    EXPECT_EQ(MDL_Grid_Value(&view, 0, 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(MDL_Grid_Value(&view, 2, 1).toString(), QStringLiteral("1/1"));
    // Both places were filled in the first refill but lie outside the new two by two shape, so
    // they must now give an invalid value.
    EXPECT_FALSE(model.rawValue(2, 1).isValid());
    EXPECT_FALSE(model.rawValue(0, 3).isValid());
    EXPECT_FALSE(model.data(model.index(0, 3)).isValid());
}

TEST(AmountFormat, GroupsWholeNumbers)
{
    struct Case {
        QVariant value;
        const char* text;
    };
    // Fractions are rounded, so 1234.6 gives 1,235. Text made of digits is grouped like a number,
    // other text passes unchanged, and a null gives an empty string whether or not it carries a
    // type.
    const Case cases[] = {
        {1234567, "1,234,567"},
        {qint64(123456789012), "123,456,789,012"},
        {0, "0"},
        {-1234, "\u2066-1,234\u2069"},
        {1234.6, "1,235"},
        {QStringLiteral("9876543"), "9,876,543"},
        {QStringLiteral("abc"), "abc"},
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<qint64>()), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDL_Format_Amount(c.value), QString::fromUtf8(c.text)) << c.text;
}

// A text colour that does not stand out from its ground 4.5:1 is made just dark or light enough,
// keeping its hue; one that does is left as it is.
TEST(GridColours, TextIsReadableOnItsGround)
{
    // What readableOn is expected to do to the text colour of a case.
    enum Change { Kept, Darker, Lighter };
    // Red #FF0000 on white has a contrast of about 4.0:1, below 4.5, so it has to be darkened.
    // Blue #0000FF on white has about 8.6:1 and is kept.
    const struct {
        const char* text;
        const char* ground;
        Change change;
    } cases[] = {
        {"#1A1A1A", "#FFFFFF", Kept},    // ordinary text on the grid's base
        {"#0000FF", "#FFFFFF", Kept},    // a first amount
        {"#E00000", "#FFFFFF", Kept},    // a second amount
        {"#E00000", "#F4F6F8", Kept},    // on the alternate base
        {"#FF0000", "#FFFFFF", Darker},  // the red amounts were once written in
        {"#0000FF", "#648D91", Darker},  // an amount on a pledge to be revisited
        {"#E00000", "#648D91", Darker},
        {"#E00000", "#00FF00", Darker},  // on a pledge not paid
        {"#C10000", "#C8C8C8", Darker},  // in the grey last column
        {"#0000FF", "#1C1F30", Lighter}, // on a dark ground
        {"#E00000", "#2B2F45", Lighter},
        {"#1A1A1A", "#30363B", Lighter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on " + c.ground);
        const QColor text(QLatin1String(c.text));
        const QColor ground(QLatin1String(c.ground));
        const QColor chosen = GridLook::readableOn(text, ground);
        EXPECT_GE(wcagContrast(chosen, ground), GridLook::LeastTextContrast);
        switch (c.change) {
        case Kept:
            EXPECT_EQ(chosen, text);
            break;
        case Darker:
            EXPECT_LT(chosen.lightnessF(), text.lightnessF());
            break;
        case Lighter:
            EXPECT_GT(chosen.lightnessF(), text.lightnessF());
            break;
        }
        // The hue check leaves out greys such as #1A1A1A, for which hslHue() returns -1. The upper
        // limit, 0.1 above the least contrast, catches a colour pushed further than needed, such
        // as plain black.
        if (c.change != Kept) {
            // Still the same colour: a red stays a red, and it went no further than it had to.
            if (text.hslHue() >= 0)
                EXPECT_NEAR(chosen.hslHue(), text.hslHue(), 2);
            EXPECT_LT(wcagContrast(chosen, ground), GridLook::LeastTextContrast + 0.1);
        }
    }
}

// The grid writes each cell in a colour read on the ground it paints under it: the row's own
// colour, the flagged last column's grey, the view's base; a chosen row in the highlight's text.
TEST(GridColours, CellsChooseTheirTextAgainstTheirGround)
{
    const QColor revisit(100, 141, 145);
    GridLook look{.firstAmountColumn = 1, .secondAmountColumn = 2, .lastColumnFlag = true, .rowColourColumn = 0};
    // Only the state "b" has a colour, so row 1 is painted in it and row 0 falls back on the
    // view's base or the last column's grey.
    look.rowColour = [revisit](const QString& state) { return state == QStringLiteral("b") ? std::optional<QColor>(revisit) : std::nullopt; };
    QTableView grid;
    auto* model = new GridModel({"state", "first", "second", "last"}, {{"a", 100, 200, 1}, {"b", 100, 200, 2}}, look, &grid);
    MDL_Grid_Show(&grid, model, look);
    auto* delegate = qobject_cast<GridDelegate*>(grid.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(row).arg(column).toStdString());
            const QStyleOptionViewItem cell = delegate->cellOption(model->index(row, column));
            // A cell without a brush of its own is painted on the view's base, so that is the
            // ground to measure against.
            const QColor ground = cell.backgroundBrush.style() == Qt::NoBrush ? cell.palette.color(QPalette::Base)
                                                                              : cell.backgroundBrush.color();
            // Qt takes the Inactive colours when the window loses focus, so a text colour set for
            // the Active group alone would be unreadable then.
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                EXPECT_GE(wcagContrast(cell.palette.color(group, QPalette::Text), ground), GridLook::LeastTextContrast);
        }
    }
    // The amounts keep their colours where the view's own base is their ground.
    EXPECT_EQ(delegate->cellOption(model->index(0, 1)).palette.color(QPalette::Text), GridLook::AmountBlue);
    EXPECT_EQ(delegate->cellOption(model->index(0, 2)).palette.color(QPalette::Text), GridLook::AmountRed);
    EXPECT_EQ(delegate->cellOption(model->index(1, 1)).backgroundBrush.color(), revisit);
}

// Runs the TEST_P cases of GridFill once per engine; the plain TEST cases need no database and run
// once.
VELMARIS_ON_EVERY_ENGINE(GridFill);
