/*
 * Fills one list grid, sizes its columns and finds rows in it as codes are typed. createList has
 * to run first, because the other methods use MSH, m_list and Timer1 without testing them.
 * fillList passes a statement's rows to the model, then sizes the columns from those rows and
 * selects the first. typeAhead searches the same rows and shares m_typed with the timer, which
 * empties it after a pause.
 */
#include "warehouse/goods_list_form.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/named_controls.h"
#include "core/recordset.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/measured_header.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

GoodsListForm::GoodsListForm(QWidget* parent)
    : ExitForm(parent)
{
}

void GoodsListForm::createList()
{
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->installEventFilter(this);
    MSH->setHorizontalHeader(new HeadingsMeasuredOnce(MSH));
    GridLook look;
    look.rowNumberColumn = 0;
    m_list = new GridReadModel(look, MSH);
    MDL_Grid_Show(MSH, m_list, look);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TypeAheadMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &GoodsListForm::Timer1_Timer);
}

bool GoodsListForm::fillList(const QString& sql, const QVariantList& params, const QList<int>& twips)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, ConH, sql, RecordsetMode::Read, params))
        return false;
    QStringList headers = rs.fieldNames();
    m_list->refill(std::move(headers), rs.takeReadRows());
    sizeColumns(twips);
    if (rowCount() > 0)
        selectRow(0);
    return true;
}

int GoodsListForm::rowCount() const
{
    return m_list->totalRows();
}

int GoodsListForm::currentRow() const
{
    // With nothing current the index has row -1, which fails the range test just as a row past the
    // end does. A caller must expect -1 before asking for a key or code.
    const int row = MSH->currentIndex().row();
    return row >= 0 && row < rowCount() ? row : (rowCount() > 0 ? 0 : -1);
}

void GoodsListForm::selectRow(int row)
{
    MSH->setCurrentIndex(m_list->index(row, CodeColumn));
}

qint64 GoodsListForm::key(int row) const
{
    return m_list->rawValue(row, KeyColumn).toLongLong();
}

QString GoodsListForm::code(int row) const
{
    return m_list->rawValue(row, CodeColumn).toString();
}

QString GoodsListForm::name(int row) const
{
    return m_list->rawValue(row, NameColumn).toString();
}

// A reset model leaves the header's sections as new: every width and hidden column is set again.
void GoodsListForm::sizeColumns(const QList<int>& twips)
{
    constexpr int TwipsPerPixel = 15;
    for (int column = 0; column < twips.size(); ++column) {
        // Whole-number division: 1500 twips give 100 pixels, while anything below 15 gives 0 and
        // hides the column.
        const int width = twips[column] / TwipsPerPixel;
        // Called for visible columns too, so that one hidden by an earlier list appears again.
        MSH->setColumnHidden(column, width == 0);
        if (width == 0)
            continue;
        // The given width is only a wish: 900 twips are 60 pixels, but a heading that needs 72
        // makes the column 72.
        const int least = std::max(MSH->horizontalHeader()->sectionSizeHint(column), column == CodeColumn ? longestCodeWidth() : 0);
        MSH->setColumnWidth(column, std::max(width, least));
    }
}

// The width the longest code needs, measured on its own cell: codes are digits, so the longest is
// the widest, and measuring every row would lay out the text of each.
int GoodsListForm::longestCodeWidth()
{
    // Starting the length at -1 lets even an empty code count as the longest so far, so `longest`
    // stays -1 only for an empty list.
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
    const auto known = m_codeWidths.constFind(length);
    if (known != m_codeWidths.constEnd())
        return *known;
    // The extra pixel is for the grid line, which takes its room from the column's width.
    const int width = MSH->sizeHintForIndex(m_list->index(longest, CodeColumn)).width() + (MSH->showGrid() ? 1 : 0);
    m_codeWidths.insert(length, width);
    return width;
}

void GoodsListForm::Timer1_Timer()
{
    m_typed.clear();
    // A QTimer repeats until stopped; the next typed character starts it again.
    Timer1->stop();
}

void GoodsListForm::typeAhead(const QString& character,
                              const std::function<bool(const QString& code, const QString& typed)>& matches)
{
    m_typed += character;
    // Starting a running timer begins its interval anew, so the pause counts from the last
    // character: 1 and then 2 within 700 ms search for 12. Without a match the character stays in
    // m_typed, and the selection and focus do not move.
    Timer1->start();
    for (int row = 0; row < rowCount(); ++row) {
        if (matches(code(row), m_typed)) {
            MSH->setFocus(Qt::OtherFocusReason);
            selectRow(row);
            return;
        }
    }
}
