#include "warehouse/goods_list_form.h"

#include "core/named_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

GoodsListForm::GoodsListForm(QWidget* parent)
    : Form(parent)
{
}

void GoodsListForm::createList()
{
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->installEventFilter(this);
    MSH->verticalHeader()->hide();
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TypeAheadMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &GoodsListForm::Timer1_Timer);
}

int GoodsListForm::rowCount() const
{
    return MDL_Grid_Row_Count(MSH) - 1;
}

int GoodsListForm::currentRow() const
{
    const int row = MSH->currentIndex().row();
    return row >= 0 && row < rowCount() ? row : (rowCount() > 0 ? 0 : -1);
}

void GoodsListForm::selectRow(int row)
{
    MSH->setCurrentIndex(MSH->model()->index(row, CodeColumn));
}

qint64 GoodsListForm::key(int row) const
{
    return MDL_Grid_Value(MSH, row + 1, KeyColumn).toLongLong();
}

QString GoodsListForm::code(int row) const
{
    return MDL_Grid_Value(MSH, row + 1, CodeColumn).toString();
}

QString GoodsListForm::name(int row) const
{
    return MDL_Grid_Value(MSH, row + 1, NameColumn).toString();
}

void GoodsListForm::sizeColumns(const QList<int>& twips)
{
    constexpr int TwipsPerPixel = 15;
    const QHeaderView* header = MSH->horizontalHeader();
    for (int column = 0; column < twips.size(); ++column) {
        const int width = twips[column] / TwipsPerPixel;
        MSH->setColumnHidden(column, width == 0);
        if (width == 0)
            continue;
        const int least = std::max(header->sectionSizeHint(column), column == CodeColumn ? longestCodeWidth() : 0);
        MSH->setColumnWidth(column, std::max(width, least));
    }
}

// The width the longest code needs, measured on its own cell: codes are digits, so the longest is
// the widest, and measuring every row would lay out the text of each.
int GoodsListForm::longestCodeWidth() const
{
    int longest = -1;
    qsizetype length = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const qsizetype size = code(row).size();
        if (size > length) {
            length = size;
            longest = row;
        }
    }
    if (longest < 0)
        return 0;
    return MSH->sizeHintForIndex(MSH->model()->index(longest, CodeColumn)).width() + (MSH->showGrid() ? 1 : 0);
}

void GoodsListForm::cmdExit_Click()
{
    MDL_Form_Close(this);
}

void GoodsListForm::Timer1_Timer()
{
    m_typed.clear();
    Timer1->stop();
}

void GoodsListForm::typeAhead(const QString& character,
                              const std::function<bool(const QString& code, const QString& typed)>& matches)
{
    m_typed += character;
    Timer1->start();
    for (int row = 0; row < rowCount(); ++row) {
        if (matches(code(row), m_typed)) {
            MSH->setFocus(Qt::OtherFocusReason);
            selectRow(row);
            return;
        }
    }
}
