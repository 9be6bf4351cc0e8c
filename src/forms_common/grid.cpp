#include "forms_common/grid.h"

#include "core/data_helpers.h"
#include "forms_common/input_helpers.h"
#include "forms_common/row_order.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>
#include <QStyle>
#include <QTableView>
#include <vector>

const QColor GridLook::Grey(200, 200, 200);
const QColor GridLook::PaleYellow(255, 255, 241);
const QColor GridLook::AmountBlue(0, 0, 255);
const QColor GridLook::AmountRed(255, 0, 0);
const QColor GridLook::AmountDarkRed(193, 0, 0);
const QStringList GridLook::FontFamilies{QStringLiteral("H_Traffic"), QStringLiteral("B Traffic"),
                                         QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")};

bool GridLook::isAmount(int column) const
{
    return column >= 0 && (column == firstAmountColumn || column == secondAmountColumn);
}

bool GridLook::usesGridFont(int column, int columnCount) const
{
    return isAmount(column) || (fontColumns > 0 && column >= columnCount - fontColumns);
}

std::optional<QColor> GridLook::textColour(int column) const
{
    if (column < 0)
        return std::nullopt;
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

QString GridLook::cellText(int column, const QVariant& value) const
{
    return isAmount(column) ? MDL_Format_Amount(value) : value.toString();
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
        const QPalette standard = view->style()->standardPalette();
        palette.setColor(QPalette::Highlight, standard.color(QPalette::Highlight));
        palette.setColor(QPalette::HighlightedText, standard.color(QPalette::HighlightedText));
    }
    view->setPalette(palette);
}

QString MDL_Format_Amount(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    if (!numeric)
        return value.toString();
    return MDL_Group_Digits(qRound64(number));
}

GridModel::GridModel(QStringList headers, QList<QVariantList> rows, GridLook look, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_rows(std::move(rows))
    , m_shown(int(std::min<qsizetype>(m_rows.size(), BatchSize)))
    , m_look(std::move(look))
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant GridModel::rawValue(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(column);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rawValue(index.row(), index.column());
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::BackgroundRole) {
        if (const auto colour = m_look.headerBackground(section, columnCount()))
            return *colour;
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_shown < m_rows.size();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int next = int(std::min<qsizetype>(m_rows.size(), m_shown + BatchSize));
    beginInsertRows(QModelIndex(), m_shown, next - 1);
    m_shown = next;
    endInsertRows();
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const std::vector<int> sorted = MDL_Row_Order(m_rows, {column}, order);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(sorted.size());
    QList<QVariantList> rows;
    rows.reserve(m_rows.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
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
        after.append(row < m_shown ? createIndex(row, index.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

GridDelegate::GridDelegate(GridLook look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(std::move(look))
{
}

QStyleOptionViewItem GridDelegate::cellOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = index.column();
    const int columnCount = index.model() ? index.model()->columnCount() : 0;
    if (m_look.isAmount(column))
        option->text = m_look.cellText(column, index.data(Qt::DisplayRole));
    if (const auto colour = m_look.textColour(column)) {
        option->palette.setColor(QPalette::Text, *colour);
        option->palette.setColor(QPalette::HighlightedText, *colour);
    }
    if (const auto colour = m_look.cellBackground(column, columnCount))
        option->backgroundBrush = *colour;
    if (m_look.usesGridFont(column, columnCount))
        option->font = m_look.gridFont(option->font);
}

bool MDL_Grid_Fill(QTableView* grid, Connection& con, const QString& sql, const GridLook& look,
                   const QVariantList& params)
{
    Recordset rs;
    if (!grid || !MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return false;

    WaitCursor wait;
    const QStringList headers = rs.fieldNames();
    auto* model = new GridModel(headers, rs.takeRows(), look, grid);
    QAbstractItemModel* previous = grid->model();
    QItemSelectionModel* previousSelection = grid->selectionModel();
    grid->setModel(model);
    if (previousSelection)
        previousSelection->deleteLater();
    if (previous && previous->parent() == grid && qobject_cast<GridModel*>(previous))
        previous->deleteLater();

    if (auto* delegate = qobject_cast<GridDelegate*>(grid->itemDelegate()))
        delegate->setLook(look);
    else
        grid->setItemDelegate(new GridDelegate(look, grid));
    look.applyTo(grid);
    grid->resizeColumnsToContents();
    return true;
}

namespace {

const GridModel* gridModel(const QTableView* grid)
{
    return grid ? qobject_cast<const GridModel*>(grid->model()) : nullptr;
}

// Any other model is asked for all its rows first.
int dataRowCount(const QTableView* grid)
{
    if (!grid || !grid->model())
        return 0;
    if (const GridModel* model = gridModel(grid))
        return model->totalRows();
    QAbstractItemModel* model = grid->model();
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return model->rowCount();
}

}

int MDL_Grid_Row_Count(const QTableView* grid)
{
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
    if (const GridModel* model = gridModel(grid))
        return model->rawValue(row - 1, column);
    return grid->model()->index(row - 1, column).data(Qt::DisplayRole);
}

QString MDL_Grid_Text(const QTableView* grid, int row, int column)
{
    const QVariant value = MDL_Grid_Value(grid, row, column);
    const GridModel* model = gridModel(grid);
    return row > 0 && model ? model->look().cellText(column, value) : value.toString();
}
