// The list grid: a table view over a read-only model that hands its rows to the view in
// batches, and one delegate that draws amounts, colours and fonts as the grid filler asks, and
// every cell on one line, a text too long for it ending in "…". Every grid of the program draws
// its cells with it.
#pragma once

#include "core/connection.h"
#include "core/read_rows.h"
#include "forms_common/cell_text.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTableView;

// A column drawn apart from the others: in the grid font, bold, in another size or family.
struct ColumnStyle {
    bool gridFont = false;
    bool bold = false;
    qreal pointSize = 0;  // 0: the grid's size
    QString family;       // empty: the grid's family
};

// Everything that decides how a filled grid looks; the model, the delegate and the view all
// ask it, so the look lives here and nowhere else.
class GridLook {
public:
    bool highlight = false;
    int firstAmountColumn = -1;   // -1: none
    int secondAmountColumn = -1;  // -1: none
    int fontColumns = 0;          // the last N columns take the grid font
    bool lastColumnFlag = false;  // the last column's cells take the grey back colour too
    int rowNumberColumn = -1;     // shows 1, 2, 3 ... down the rows, whatever the statement gave
    QHash<int, ColumnStyle> columnStyles;
    // Columns that show their numbers grouped as amounts do, in the ordinary text colour.
    QSet<int> groupedColumns;
    // Columns whose width the window sets itself: the grid does not measure their cells.
    QSet<int> sizedColumns;
    // Each row's back colour by the text of one of its cells (a state); -1: rows are not coloured.
    int rowColourColumn = -1;
    std::function<std::optional<QColor>(const QString& text)> rowColour;

    static const QColor Grey;            // &HC8C8C8
    static const QColor PaleYellow;      // &HF1FFFF
    static const QColor AmountBlue;      // &HFF0000
    static const QColor AmountRed;       // &HE0: &HFF is too light to read on white
    static const QColor AmountDarkRed;   // &HC1
    static const QStringList FontFamilies;  // "H_Traffic" first, then installed Persian fonts

    // WCAG 2's least contrast for text of ordinary size: every cell's text reaches it against the
    // ground it is painted on.
    static constexpr double LeastTextContrast = 4.5;
    // `text` where it stands out from `ground` that much, otherwise the same hue darker on a light
    // ground or lighter on a dark one, no further than it must (a red stays a red).
    static QColor readableOn(const QColor& text, const QColor& ground);

    bool isAmount(int column) const;
    bool usesGridFont(int column, int columnCount) const;
    std::optional<QColor> textColour(int column) const;
    std::optional<QColor> cellBackground(int column, int columnCount) const;
    std::optional<QColor> headerBackground(int column, int columnCount) const;
    QFont gridFont(const QFont& base) const;
    // The font of a cell of the column: `base` with the grid font and the column's style applied.
    QFont cellFont(const QFont& base, int column, int columnCount) const;
    bool hasOwnFont(int column, int columnCount) const;
    // A grid model's horizontal header: the column's heading and its back colour.
    QVariant headerCell(const QStringList& headers, int section, int role) const;
    // Cells are chosen, never edited.
    static Qt::ItemFlags cellFlags(const QModelIndex& index);
    // The text a cell shows: amounts grouped, everything else as it is.
    QString cellText(int column, const QVariant& value) const;
    // The view-wide settings: highlight colour, selection, read-only.
    void applyTo(QTableView* view) const;
};

// "###,###,###,##0": whole number with thousands grouped by ",", a fraction brought to whole
// rials as the windows bring it (MDL_Round_Rials); text that is not a number is shown as it is,
// a null as nothing.
QString MDL_Format_Amount(const QVariant& value);

// The rows behind a grid, as the grid control's users read them: every data row the statement
// gave, whether the view has asked for it yet or not. Both grid models offer it; printing, the
// export and the windows read a grid through it (MDL_Grid_Row_Count and friends below).
class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int totalRows() const = 0;
    // The value of data row `row` (from 0) as the statement gave it; empty outside the rows.
    virtual QVariant rawValue(int row, int column) const = 0;
    virtual const GridLook& look() const = 0;
};

// What both grid models share: the headings, the look, and the rows offered to the view so far;
// each model says how it reads a cell and how far the view may go.
class GridTableModel : public QAbstractTableModel, public GridRows {
    Q_OBJECT
public:
    // Rows held in memory are offered to the view this many at a time.
    static constexpr int BatchSize = 256;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    const GridLook& look() const override { return m_look; }
    // A cell is its raw value; the rows of totalRows() are offered in batches.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

protected:
    GridTableModel(QStringList headers, GridLook look, QObject* parent);
    // A displayed cell of a row already offered to the view.
    bool showsCell(const QModelIndex& index, int role) const;
    // Offers the view the rows below `shown`.
    void offerRows(int shown);
    // The rows the view is offered at first: one batch.
    int firstBatch() const { return std::min(totalRows(), BatchSize); }

    QStringList m_headers;
    GridLook m_look;
    int m_shown = 0;
};

class GridModel : public GridTableModel {
    Q_OBJECT
public:
    GridModel(QStringList headers, QList<QVariantList> rows, GridLook look, QObject* parent = nullptr);

    // Sorts every row, shown or not yet, by the column (forms_common/row_order.h); rows that
    // compare equal keep their order. The view's current and selected rows move with their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int totalRows() const override { return int(m_rows.size()); }
    QVariant rawValue(int row, int column) const override;

protected:
    // After a sort: the row now at position i was at `sorted[i]`. A model that keeps something
    // of its own per row moves it along.
    virtual void rowsSorted(const std::vector<int>& sorted) { Q_UNUSED(sorted); }

private:
    QList<QVariantList> m_rows;
};

// The model of a list that its window fills again and again: made once with the view, each
// fill's rows kept as the engine handed them over, a value made only when it is asked for.
class GridReadModel : public GridTableModel {
    Q_OBJECT
public:
    explicit GridReadModel(GridLook look, QObject* parent = nullptr);

    // The view is told of a reset; its column widths are set again by the window.
    void refill(QStringList headers, std::unique_ptr<ReadRows> rows);

    int totalRows() const override { return m_rows ? m_rows->count() : 0; }
    QVariant rawValue(int row, int column) const override;

private:
    std::unique_ptr<ReadRows> m_rows;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(GridLook look, QObject* parent = nullptr);
    void setLook(const GridLook& look) { m_look = look; }
    const GridLook& look() const { return m_look; }

    // The option a cell is drawn with: text formatted, colours and font set.
    QStyleOptionViewItem cellOption(const QModelIndex& index) const;

    // As the style draws a cell, with the text drawn from its layout kept between paints.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The cell texts laid out so far.
    int keptTexts() const { return m_texts.count(); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    GridLook m_look;
    mutable CellTexts m_texts;
};

// Fills the grid from the statement ("?" placeholders bound from `params`) with the look asked
// for: GridLook{.highlight = true, .firstAmountColumn = 2}. The grid keeps its own copy of the
// rows; column headers are the statement's column names. False when the statement failed
// (reported); the grid then stays as it was.
bool MDL_Grid_Fill(QTableView* grid, Connection& con, const QString& sql, const GridLook& look = {},
                   const QVariantList& params = {});

// Puts a filled model on the grid with the look: the delegate, the view's settings, columns
// sized to their contents (but for the look's sized columns). The grid's previous grid model goes.
void MDL_Grid_Show(QTableView* grid, QAbstractItemModel* model, const GridLook& look);

// The rows of the grid's model, or of the model a sorting or filtering proxy shows; nullptr
// for any other model.
const GridRows* MDL_Grid_Rows(const QTableView* grid);

// The grid as printing and the export read it, in the grid control's terms: row 0 is the header
// row, then every row the statement gave, also those the view has not fetched yet; columns in
// the model's order. Texts as the grid shows them; values as the statement gave them (a header
// cell's value is its text).
int MDL_Grid_Row_Count(const QTableView* grid);
int MDL_Grid_Column_Count(const QTableView* grid);
QString MDL_Grid_Text(const QTableView* grid, int row, int column);
QVariant MDL_Grid_Value(const QTableView* grid, int row, int column);

// A grid view that shows its rows in groups (the grouping grid) offers them to printing and the
// export with every group unfolded, each group's caption on a line of its own before what it
// holds, as the grid shows them.
class GridGroups {
public:
    struct Line {
        int level = -1;      // a caption's level (0 the outermost); -1 on a data line
        QString caption;     // a caption as the grid shows it: the value and the row count
        int sourceRow = -1;  // a data line's row of groupedSource()
    };
    virtual ~GridGroups() = default;
    // Empty while the rows are not grouped.
    virtual std::vector<Line> unfoldedLines() const = 0;
    virtual const QAbstractItemModel* groupedSource() const = 0;
};

// What printing and the export write of a grid: every line of it in the order shown, a grouped
// grid's captions among its data lines with every group unfolded (no group's rows left out),
// another grid's data rows (also those the view has not fetched yet). Columns in the model's
// order; texts as the grid shows them, values as the statement gave them.
class GridLines {
public:
    explicit GridLines(const QTableView* grid);

    int lineCount() const { return m_lines.empty() ? m_plainRows : int(m_lines.size()); }
    // Levels of grouping; 0 for a grid that is not grouped.
    int levels() const { return m_levels; }
    bool isCaption(int line) const { return !m_lines.empty() && m_lines[line].level >= 0; }
    int captionLevel(int line) const { return isCaption(line) ? m_lines[line].level : -1; }
    QString caption(int line) const { return isCaption(line) ? m_lines[line].caption : QString(); }
    // Empty on a caption line.
    QVariant value(int line, int column) const;
    QString text(int line, int column) const;

private:
    const QTableView* m_grid;
    std::vector<GridGroups::Line> m_lines;
    const QAbstractItemModel* m_source = nullptr;
    int m_levels = 0;
    int m_plainRows = 0;
};

// Between the rows the view shows and the rows the statement gave (the records), through the
// proxies between them (a grouping puts group rows among the records and folds some away).
// Both in the grid control's terms, from 1: the record data row `row` shows, and the data row
// that shows `record`; -1 for a row that shows no record (a group row) and a record no row shows.
int MDL_Grid_Record_Of_Row(const QTableView* grid, int row);
int MDL_Grid_Row_Of_Record(const QTableView* grid, int record);
