/*
 * Fills table views from queries, paints their cells and reads them back by row number.
 * MDL_Grid_Fill turns a recordset into a GridModel, and MDL_Grid_Show hands that model to the view
 * and the same GridLook to its delegate. The model offers its rows to the view in batches, while
 * the delegate applies colours, fonts and digit grouping as it paints, so the model keeps raw
 * values. The reading functions count the header as row 0 and go through proxies to the GridRows
 * below, which also reach rows not yet offered. GridLines builds on them to walk a plain or a
 * grouped grid line by line.
 */
#include "forms_common/grid.h"

#include "core/colour_contrast.h"
#include "core/data_helpers.h"
#include "core/rials.h"
#include "forms_common/input_helpers.h"
#include "forms_common/row_order.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <vector>

const QColor GridLook::Grey(200, 200, 200);
const QColor GridLook::PaleYellow(255, 255, 241);
const QColor GridLook::AmountBlue(0, 0, 255);
const QColor GridLook::AmountRed(224, 0, 0);
const QColor GridLook::AmountDarkRed(193, 0, 0);
const QStringList GridLook::FontFamilies{QStringLiteral("H_Traffic"), QStringLiteral("B Traffic"),
                                         QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")};

namespace {

// The colour as it is painted: eight bits a channel.
QColor painted(const QColor& colour)
{
    // QColor keeps more than eight bits a channel for a colour made from HSL. Rounding first means
    // the contrast is measured on the very colour that reaches the screen.
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

}

QColor GridLook::readableOn(const QColor& text, const QColor& ground)
{
    if (wcagContrast(text, ground) >= LeastTextContrast)
        return text;
    // The direction follows the ground, not the text: on a light ground the text is darkened, on a
    // dark one lightened, with its hue and saturation kept.
    const bool darker = wcagContrast(Qt::black, ground) >= wcagContrast(Qt::white, ground);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 1;
    text.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    const auto shade = [&](float at) { return painted(QColor::fromHslF(hue, saturation, at, alpha)); };
    // Between the lightness that does not reach and the one that does, halved until a step apart.
    // Black or white, whichever stands out more, reaches on any ground (at least 4.58:1).
    float fails = lightness;
    float reaches = darker ? 0 : 1;
    // The gap is at most 1 at the start and halves each round, so about nine rounds bring it down
    // to 1/512.
    while (std::abs(reaches - fails) > 1.0f / 512) {
        const float middle = (fails + reaches) / 2;
        (wcagContrast(shade(middle), ground) >= LeastTextContrast ? reaches : fails) = middle;
    }
    // The end that passes is returned, not the middle, because the last middle tried may have
    // failed the contrast test.
    return shade(reaches);
}

bool GridLook::isAmount(int column) const
{
    // The test for column >= 0 keeps an invalid column of -1 from matching an amount column that
    // is itself set to a negative number.
    return column >= 0 && (column == firstAmountColumn || column == secondAmountColumn);
}

bool GridLook::usesGridFont(int column, int columnCount) const
{
    // fontColumns counts from the last column backwards: with 8 columns and fontColumns 3, columns
    // 5, 6 and 7 get the grid font.
    return isAmount(column) || (fontColumns > 0 && column >= columnCount - fontColumns);
}

std::optional<QColor> GridLook::textColour(int column) const
{
    if (column < 0)
        return std::nullopt;
    // One column may be named as both amounts. This case has to come before the two single ones,
    // or the column would be taken for the first amount and turn blue.
    if (column == firstAmountColumn && column == secondAmountColumn)
        return AmountDarkRed;
    if (column == firstAmountColumn)
        return AmountBlue;
    if (column == secondAmountColumn)
        return AmountRed;
    return std::nullopt;
}

std::optional<QColor> GridLook::cellBackground(int column, int columnCount) const
{
    if (lastColumnFlag && column == columnCount - 1)
        return Grey;
    return std::nullopt;
}

// The last column (the row number of the lists) is always set apart in the header.
std::optional<QColor> GridLook::headerBackground(int column, int columnCount) const
{
    if (column == columnCount - 1)
        return Grey;
    return std::nullopt;
}

QFont GridLook::gridFont(const QFont& base) const
{
    QFont font(base);
    font.setFamilies(FontFamilies);
    return font;
}

bool GridLook::hasOwnFont(int column, int columnCount) const
{
    return usesGridFont(column, columnCount) || columnStyles.contains(column);
}

QFont GridLook::cellFont(const QFont& base, int column, int columnCount) const
{
    // A column without an entry gets a default ColumnStyle here, so the tests below need no
    // separate check for a missing style.
    const ColumnStyle style = columnStyles.value(column);
    QFont font = usesGridFont(column, columnCount) || style.gridFont ? gridFont(base) : base;
    if (style.bold)
        font.setBold(true);
    if (style.pointSize > 0)
        font.setPointSizeF(style.pointSize);
    // The column's own family takes the place of the first grid family, and the others stay behind
    // it as fallbacks. This replaces the families chosen above but leaves boldness and size as
    // they are.
    if (!style.family.isEmpty())
        font.setFamilies(QStringList{style.family} + FontFamilies.mid(1));
    return font;
}

QString GridLook::cellText(int column, const QVariant& value) const
{
    return isAmount(column) || groupedColumns.contains(column) ? MDL_Format_Amount(value) : value.toString();
}

void GridLook::applyTo(QTableView* view) const
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lists carry their own row-number column.
    view->verticalHeader()->hide();
    QPalette palette = view->palette();
    if (highlight) {
        palette.setColor(QPalette::Highlight, PaleYellow);
        palette.setColor(QPalette::HighlightedText, QColor(Qt::black));
    } else {
        // A view can be given a new look while it still carries the pale highlight of an earlier
        // one, so the style's own colours are written back instead of leaving the palette alone.
        const QPalette standard = view->style()->standardPalette();
        palette.setColor(QPalette::Highlight, standard.color(QPalette::Highlight));
        palette.setColor(QPalette::HighlightedText, standard.color(QPalette::HighlightedText));
    }
    view->setPalette(palette);
}

QString MDL_Format_Amount(const QVariant& value)
{
    // A null amount shows as an empty cell. Without this test it could not be told from a real
    // zero.
    if (!value.isValid() || value.isNull())
        return {};
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    // Text that is no number passes through unchanged, so a word in an amount column is still
    // shown.
    if (!numeric)
        return value.toString();
    return MDL_Group_Digits(MDL_Round_Rials(number));
}

GridTableModel::GridTableModel(QStringList headers, GridLook look, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_look(std::move(look))
{
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_look.headerCell(m_headers, section, role);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    return GridLook::cellFlags(index);
}

bool GridTableModel::showsCell(const QModelIndex& index, int role) const
{
    // Rows from m_shown on may exist in storage, but the view has not been told of them yet, so
    // they yield nothing through data().
    return index.isValid() && index.row() < m_shown && (role == Qt::DisplayRole || role == Qt::EditRole);
}

void GridTableModel::offerRows(int shown)
{
    // The range given to Qt is inclusive: going from 100 rows to 150 announces rows 100 to 149.
    // `shown` must therefore be greater than m_shown, which fetchMore ensures by asking
    // canFetchMore first. m_shown changes only between the begin and end calls, as Qt requires of
    // a model.
    beginInsertRows(QModelIndex(), m_shown, shown - 1);
    m_shown = shown;
    endInsertRows();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!showsCell(index, role))
        return {};
    return rawValue(index.row(), index.column());
}

bool GridTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_shown < totalRows();
}

void GridTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The last batch is cut to the rows that are left, so m_shown does not pass totalRows().
    offerRows(std::min(totalRows(), m_shown + BatchSize));
}

GridModel::GridModel(QStringList headers, QList<QVariantList> rows, GridLook look, QObject* parent)
    : GridTableModel(std::move(headers), std::move(look), parent)
    , m_rows(std::move(rows))
{
    m_shown = firstBatch();
}

QVariant GridModel::rawValue(int row, int column) const
{
    // The limit is all stored rows, not m_shown, so the reading functions can fetch a value the
    // view has not been offered yet.
    if (row < 0 || row >= m_rows.size())
        return {};
    // The row number comes from the present position and not from the stored row, so after a sort
    // the column still counts 1, 2, 3 downwards.
    if (column == m_look.rowNumberColumn)
        return row + 1;
    return m_rows.at(row).value(column);
}

QVariant GridLook::headerCell(const QStringList& headers, int section, int role) const
{
    if (role == Qt::DisplayRole)
        return headers.value(section);
    if (role == Qt::BackgroundRole) {
        if (const auto colour = headerBackground(section, int(headers.size())))
            return *colour;
    }
    return {};
}

Qt::ItemFlags GridLook::cellFlags(const QModelIndex& index)
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // All stored rows are sorted, not just the offered ones, so the first batch shows the true
    // start of the order. sorted[i] is the old row that moves to position i.
    const std::vector<int> sorted = MDL_Row_Order(m_rows, {column}, order);

    // This signal has to go out before any row moves: selections and views use it to save their
    // places as persistent indexes, which are translated below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(sorted.size());
    QList<QVariantList> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        // newRow is the inverse of sorted. If sorted is {2, 0, 1}, old row 2 goes to 0, old row 0
        // to 1 and old row 1 to 2. Each old row must appear exactly once, since its contents are
        // moved out on the next line.
        newRow[sorted[i]] = int(i);
        rows.append(std::move(m_rows[sorted[i]]));
    }
    m_rows = std::move(rows);
    rowsSorted(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int row = newRow[index.row()];
        // A row that lands beyond the offered batch has no index the view could use, so its
        // persistent index becomes invalid and a selection on it is dropped.
        after.append(row < m_shown ? createIndex(row, index.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

GridReadModel::GridReadModel(GridLook look, QObject* parent)
    : GridTableModel({}, std::move(look), parent)
{
}

void GridReadModel::refill(QStringList headers, std::unique_ptr<ReadRows> rows)
{
    // Headers and rows change together inside one reset, so the view does not see new columns over
    // old rows. The number of offered rows starts again from the first batch, which must be worked
    // out after the new rows are in place.
    beginResetModel();
    m_headers = std::move(headers);
    m_rows = std::move(rows);
    m_shown = firstBatch();
    endResetModel();
}

QVariant GridReadModel::rawValue(int row, int column) const
{
    // Before the first refill the header list is empty, so no column passes this test and the
    // value call on m_rows below is not reached.
    if (row < 0 || row >= totalRows() || column < 0 || column >= m_headers.size())
        return {};
    if (column == m_look.rowNumberColumn)
        return row + 1;
    return m_rows->value(row, column);
}

GridDelegate::GridDelegate(GridLook look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(std::move(look))
{
}

QStyleOptionViewItem GridDelegate::cellOption(const QModelIndex& index) const
{
    // The option starts blank, without a view's rectangle, state or widget, so the result carries
    // just what the model and the look give the cell.
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills in the model's text, font and brushes first; everything below overrides
    // it, so this call must stay at the top.
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell shows one line: a text longer than its cell ends in the view's "…" at its end (the
    // left in a right-to-left grid), where wrapped it would lose its last words below the row.
    option->features &= ~QStyleOptionViewItem::WrapText;
    const int column = index.column();
    const int columnCount = index.model() ? index.model()->columnCount() : 0;
    if (m_look.isAmount(column) || m_look.groupedColumns.contains(column))
        option->text = m_look.cellText(column, index.data(Qt::DisplayRole));
    // A chosen row keeps the highlight's own text colour, the one chosen to be read on it: an
    // amount's blue or red on a blue or dark highlight is hardly there.
    if (const auto colour = m_look.textColour(column))
        option->palette.setColor(QPalette::Text, *colour);
    if (const auto colour = m_look.cellBackground(column, columnCount))
        option->backgroundBrush = *colour;
    // The row's colour is set after the column's and so wins over the grey of a flagged last
    // column. It is chosen by the text in rowColourColumn of the same row, whichever cell is being
    // painted.
    if (m_look.rowColourColumn >= 0 && m_look.rowColour) {
        if (const auto colour = m_look.rowColour(index.siblingAtColumn(m_look.rowColourColumn).data().toString()))
            option->backgroundBrush = *colour;
    }
    // A row's or a column's own ground, or the view's, decides how dark the text must be (a
    // disabled grid keeps its greyed text).
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = option->backgroundBrush.style() != Qt::NoBrush ? option->backgroundBrush.color()
                              : option->features & QStyleOptionViewItem::Alternate
                                  ? option->palette.color(group, QPalette::AlternateBase)
                                  : option->palette.color(group, QPalette::Base);
        // This must follow every choice of text colour and background above, because the contrast
        // is worked out against the ground finally used.
        option->palette.setColor(group, QPalette::Text, GridLook::readableOn(option->palette.color(group, QPalette::Text), ground));
    }
    if (m_look.hasOwnFont(column, columnCount))
        option->font = m_look.cellFont(option->font, column, columnCount);
}

// The style draws the cell without its text (background, selection, focus), and the text is
// drawn as the style would draw it, from its kept layout. Cells the style lays out otherwise (an
// icon, a check box, the text rectangle narrower than the cell, an editor open, a text it would
// wrap or elide) are left to the style whole.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The cached layout is used when all these conditions hold; one that fails sends the cell to
    // the style, which then draws the text as well.
    const bool plain = !cell.text.isEmpty() && cell.showDecorationSelected
                       && !(cell.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator))
                       && (cell.decorationPosition == QStyleOptionViewItem::Left
                           || cell.decorationPosition == QStyleOptionViewItem::Right)
                       && !(cell.state & QStyle::State_Editing) && m_texts.fits(cell, cell.rect);
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // With the text taken out, the style paints just the ground, selection and focus. It is put
    // back afterwards because m_texts draws from the same option, and leaving it in would paint
    // the words twice.
    QString text = std::exchange(cell.text, QString());
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    cell.text = std::move(text);

    // A selected row in a window without focus uses the Inactive colours, and a disabled grid the
    // Disabled ones, so the text matches the ground the style has just drawn.
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // The view paints its other cells with the same painter, so the clip and pen set here must not
    // outlast this cell.
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    m_texts.draw(painter, cell, cell.rect);
    painter->restore();
}

void MDL_Grid_Show(QTableView* grid, QAbstractItemModel* model, const GridLook& look)
{
    QAbstractItemModel* previous = grid->model();
    // Both are remembered before setModel, after which the view no longer leads to them.
    QItemSelectionModel* previousSelection = grid->selectionModel();
    // Hidden before the rows come: a shown row header would measure the number of each of the
    // first and last hundred rows as the view lays the new rows out.
    grid->verticalHeader()->hide();
    grid->setModel(model);
    if (previousSelection)
        previousSelection->deleteLater();
    // The old model is deleted only if the grid is its parent and it is a GridRows. A proxy, or a
    // model with another parent, is left to its owner.
    if (previous && previous != model && previous->parent() == grid && dynamic_cast<GridRows*>(previous))
        previous->deleteLater();

    if (auto* delegate = qobject_cast<GridDelegate*>(grid->itemDelegate()))
        delegate->setLook(look);
    else
        grid->setItemDelegate(new GridDelegate(look, grid));
    // The delegate and look are set before the columns are measured, since their fonts and digit
    // grouping change how wide a cell's contents are.
    look.applyTo(grid);
    if (look.sizedColumns.isEmpty()) {
        grid->resizeColumnsToContents();
        return;
    }
    // Columns listed in sizedColumns keep their present width and the others are fitted: with 0
    // and 3 listed among five columns, 1, 2 and 4 are resized.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!look.sizedColumns.contains(column))
            grid->resizeColumnToContents(column);
    }
}

bool MDL_Grid_Fill(QTableView* grid, Connection& con, const QString& sql, const GridLook& look,
                   const QVariantList& params)
{
    Recordset rs;
    // When the query cannot be opened the grid is not touched, so it goes on showing its earlier
    // rows.
    if (!grid || !MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return false;

    WaitCursor wait;
    const QStringList headers = rs.fieldNames();
    // The model is made a child of the grid, which is what lets the next MDL_Grid_Show recognise
    // it as the grid's own and delete it.
    MDL_Grid_Show(grid, new GridModel(headers, rs.takeRows(), look, grid), look);
    return true;
}

namespace {

// The rows under a model and the row of them that its row `row` shows (through the proxies
// between them); nullptr when the model stands on no GridRows.
const GridRows* rowsUnder(const QAbstractItemModel* model, int* row)
{
    // Each proxy translates the row one step down. A row it cannot map becomes -1 and stays -1
    // through the remaining proxies. Callers that want just the rows object pass a null `row`.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        if (row && *row >= 0)
            *row = proxy->mapToSource(proxy->index(*row, 0)).row();
        model = proxy->sourceModel();
    }
    return dynamic_cast<const GridRows*>(model);
}

// The same for data row `row` of the view.
const GridRows* rowsBehind(const QTableView* grid, int* row)
{
    return grid ? rowsUnder(grid->model(), row) : nullptr;
}

// Any other model is asked for all its rows first.
int dataRowCount(const QTableView* grid)
{
    if (!grid || !grid->model())
        return 0;
    QAbstractItemModel* model = grid->model();
    // A proxy may filter or group rows, so the total of the rows beneath it would be wrong for the
    // view. The short way is therefore taken only when the view stands on GridRows directly.
    if (qobject_cast<const QAbstractProxyModel*>(model) == nullptr) {
        if (const GridRows* rows = MDL_Grid_Rows(grid))
            return rows->totalRows();
    }
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return model->rowCount();
}

}

const GridRows* MDL_Grid_Rows(const QTableView* grid)
{
    return rowsBehind(grid, nullptr);
}

int MDL_Grid_Row_Count(const QTableView* grid)
{
    // The header counts as a row: 20 data rows give 21, an empty model gives 1, and 0 means there
    // is no grid or no model.
    return grid && grid->model() ? 1 + dataRowCount(grid) : 0;
}

int MDL_Grid_Column_Count(const QTableView* grid)
{
    return grid && grid->model() ? grid->model()->columnCount() : 0;
}

QVariant MDL_Grid_Value(const QTableView* grid, int row, int column)
{
    if (!grid || !grid->model())
        return {};
    if (row == 0)
        return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole);
    // Row 1 of the caller is row 0 of the model. Only the row is translated through the proxies;
    // the column is used as it stands.
    int sourceRow = row - 1;
    if (const GridRows* rows = rowsBehind(grid, &sourceRow))
        return rows->rawValue(sourceRow, column);
    return grid->model()->index(row - 1, column).data(Qt::DisplayRole);
}

QString MDL_Grid_Text(const QTableView* grid, int row, int column)
{
    const QVariant value = MDL_Grid_Value(grid, row, column);
    const GridRows* rows = MDL_Grid_Rows(grid);
    // Header texts skip the look's formatting, so a heading made of digits is not grouped like an
    // amount.
    return row > 0 && rows ? rows->look().cellText(column, value) : value.toString();
}

int MDL_Grid_Record_Of_Row(const QTableView* grid, int row)
{
    // The upper limit is the rows the view has now, not the full total that MDL_Grid_Row_Count
    // gives, so a row not yet offered returns -1.
    if (!grid || !grid->model() || row < 1 || row > grid->model()->rowCount())
        return -1;
    int sourceRow = row - 1;
    rowsBehind(grid, &sourceRow);
    // Records count from 1 in the order of the lowest model. In a grid sorted by a proxy, view row
    // 1 standing on source row 6 returns record 7; a row with no source row returns -1.
    return sourceRow >= 0 ? sourceRow + 1 : -1;
}

int MDL_Grid_Row_Of_Record(const QTableView* grid, int record)
{
    if (!grid || !grid->model() || record < 1)
        return -1;
    QList<const QAbstractProxyModel*> proxies;
    QAbstractItemModel* source = grid->model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source)) {
        // Prepending puts the proxy nearest the source first, which is the order mapFromSource
        // needs on the way back up to the view.
        proxies.prepend(proxy);
        source = proxy->sourceModel();
    }
    if (!source)
        return -1;
    // The record may lie in a batch not offered yet, so batches are fetched until it is there or
    // the source has no more.
    while (record > source->rowCount() && source->canFetchMore(QModelIndex()))
        source->fetchMore(QModelIndex());
    QModelIndex index = source->index(record - 1, 0);
    for (const QAbstractProxyModel* proxy : proxies)
        index = proxy->mapFromSource(index);
    // A record that a proxy filters out has no index in the view, which gives -1.
    return index.isValid() ? index.row() + 1 : -1;
}

GridLines::GridLines(const QTableView* grid)
    : m_grid(grid)
{
    if (const auto* groups = dynamic_cast<const GridGroups*>(grid)) {
        m_lines = groups->unfoldedLines();
        m_source = groups->groupedSource();
        // Without a source the grouped lines could not be read. Clearing them sends value() and
        // text() down the plain path, which they choose by m_lines being empty.
        if (!m_source)
            m_lines.clear();
        // Levels count from 0, so a deepest level of 2 makes m_levels 3.
        for (const GridGroups::Line& line : m_lines)
            m_levels = std::max(m_levels, line.level + 1);
    }
    // The header row is taken off the count. The lower bound matters for a grid without a model,
    // whose count of 0 would otherwise give -1.
    if (m_lines.empty())
        m_plainRows = std::max(0, MDL_Grid_Row_Count(grid) - 1);
}

QVariant GridLines::value(int line, int column) const
{
    if (m_lines.empty())
        return MDL_Grid_Value(m_grid, line + 1, column);
    if (isCaption(line))
        return {};
    // sourceRow belongs to the grouped source, which may itself be a proxy, so it is translated
    // once more before the raw value is read.
    int row = m_lines[line].sourceRow;
    if (const GridRows* rows = rowsUnder(m_source, &row))
        return rows->rawValue(row, column);
    return m_source->index(m_lines[line].sourceRow, column).data(Qt::DisplayRole);
}

QString GridLines::text(int line, int column) const
{
    if (m_lines.empty())
        return MDL_Grid_Text(m_grid, line + 1, column);
    // A caption line has no value, and both ways of turning that into text give an empty string.
    const QVariant shown = value(line, column);
    const GridRows* rows = MDL_Grid_Rows(m_grid);
    return rows ? rows->look().cellText(column, shown) : shown.toString();
}
