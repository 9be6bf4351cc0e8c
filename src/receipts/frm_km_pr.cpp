/*
 * Shows either the benefactors due for a receipt or the open receipts, lets the clerk search and
 * tick rows, and passes the ticked keys on. The mode is copied from g_KM_Pr_Mode once, at
 * construction, and chooses the column table, the view queried and the buttons made. A refill runs
 * from SMA to fill, which joins the column sources, the view and the search condition into one
 * query and puts a new model into the grid. The search condition outlives the refill, but the
 * ticks live in the model and are lost with it.
 */
#include "receipts/frm_km_pr.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/payment_ids.h"
#include "db/dialect.h"
#include "forms_common/column_widths.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_sodor_save.h"
#include "receipts/issue_candidates.h"
#include "receipts/receipt_actions.h"
#include "report_engine/grid_print.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace {

namespace FrmKmPrTexts {
const QString IssueCaption = QStringLiteral("صدور قبوض مشاركت ماهيانه");
const QString CollectionCaption = QStringLiteral("وصول قبوض مشاركت ماهيانه");
const QString TickNone = QStringLiteral("انتخاب هيچكدام");
const QString TickAll = QStringLiteral("انتخاب همه");
const QString Find = QStringLiteral("جستجو");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
const QString PrintGrid = QStringLiteral("چاپ ليست");
const QString Count = QStringLiteral("تعداد انتخابي : ");
const QString Sum = QStringLiteral(" ; مبلغ : ");
const QString PaymentId = QStringLiteral("كد شناسه بانك ملي");
const QString NothingChosen = QStringLiteral("هيچ قبضي انتخاب نشده است");
// sourceOf puts this between single quotes in the SQL text, so it must not contain a single quote.
const QString Months = QStringLiteral(" ماهه");
const QString Edit = QStringLiteral("اصلاح");
const QString Delete = QStringLiteral("حذف");
const QString Reprint = QStringLiteral("چاپ مجدد");
}

// The columns of a mode: header, what the list reads, its share of the grid's width, and the
// search item it gives (columns 1 to 8, searched from 8 down): how the typed text is compared.
enum class Match { None, Number, Text };
struct ListColumn {
    const char* header;
    // Null when sourceOf has to compose the SQL expression. Such a column must name searched,
    // because cmdFind_Click builds its condition from one or the other.
    const char* source;
    double width;
    Match match;
    const char* searched = nullptr;  // the column searched, when not the source
};
// Both column tables select the constant 0 here and in the next column to hold the places of the
// tick and the row number. The search items are counted back from this column.
constexpr int TickColumn = 9;
constexpr int NumberColumn = 10;
constexpr int ColumnCount = 11;

// Issue mode: the due benefactors. The row searches the benefactor's place on his route.
constexpr std::array<ListColumn, ColumnCount> IssueColumns{{
    {"Code_KM", "Code_KM", 0, Match::None},
    {"رديف", "Radif", 0.06, Match::Number},
    {"آدرس", "P_ADD", 0.35, Match::Text},
    {"مبلغ", "Price", 0.08, Match::Number},
    {"مدت", "Modat", 0.05, Match::Number},
    {"موعد", "Date_Next", 0.1, Match::Text},
    {"تلفن", "Tel", 0.07, Match::Text},
    {"نام ولمار", "Name_K", 0.16, Match::Text},
    {"كد ولمار", "Code_KM", 0.07, Match::Number},
    {"انتخاب", "0", 0.04, Match::None},
    {"رديف", "0", 0.04, Match::None},
}};

// Collection mode: the open receipts. The payment period searches the period itself.
constexpr std::array<ListColumn, ColumnCount> CollectionColumns{{
    {"ID_K_MG", "ID_K_MG", 0, Match::None},
    {"وضعيت", "Noe_Ghabz", 0.07, Match::Text},
    {"مبلغ", "Price", 0.1, Match::Number},
    {"تاريخ", "Date_S", 0.1, Match::Text},
    {"نام تحصيلدار", "Name_KT", 0.2, Match::Text},
    {"شيوه پرداخت", nullptr, 0.07, Match::Number, "Modat"},
    {"نام ولمار", "Name_K", 0.2, Match::Text},
    {"كدولمار", "Code_KM", 0.06, Match::Number},
    {"شماره قبض", "ID_K_MG", 0.07, Match::Number},
    {"انتخاب", "0", 0.05, Match::None},
    {"رديف", "0", 0.05, Match::None},
}};

const std::array<ListColumn, ColumnCount>& columnsOf(qint32 mode)
{
    return mode == ReceiptListMode::Collection ? CollectionColumns : IssueColumns;
}

// The columns besides the last three that show their figures in the grid's digits font.
QList<int> digitColumns(qint32 mode)
{
    return mode == ReceiptListMode::Collection ? QList<int>{3, 5, 7} : QList<int>{1, 4, 5, 6};
}

int amountColumn(qint32 mode)
{
    return mode == ReceiptListMode::Collection ? 2 : 3;
}

// The payment identifier a list finds: the benefactor's own in the issue mode (the list has no
// receipt yet), the receipt's in the collection mode.
QString paymentIdOf(qint32 mode)
{
    return mode == ReceiptListMode::Collection ? MDL_PayId_Ghabz(true, {}) : MDL_PayId_Velmar_M(true, {});
}

// The payment period's text is put together by the database, so a Modat of 3 is listed as 3
// followed by the Months text.
QString sourceOf(const ListColumn& column)
{
    return column.source ? QLatin1String(column.source)
                         : QStringLiteral("CAST(Modat AS TEXT) || '") + FrmKmPrTexts::Months + QLatin1Char('\'');
}

// The number a typed text starts with, as the search compares numbers.
qint64 typedNumber(const QString& text)
{
    return qint64(MDL_Val(text));
}

}

// The order matters: createControls needs m_mode to choose the buttons, and SMA needs the grid and
// the search box that createControls makes.
frm_KM_Pr::frm_KM_Pr(QWidget* parent)
    : ExitForm(parent)
    , m_mode(g_KM_Pr_Mode)
{
    setObjectName(QStringLiteral("frm_KM_Pr"));
    createControls();
    Form_Load();
    SMA();
    applyMode();
    showCount();
}

void frm_KM_Pr::createControls()
{
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->setItemDelegate(new GridDelegate({}, MSH));
    // The columns take their shares of the grid's width whenever it changes.
    MSH->viewport()->installEventFilter(this);
    // An empty model to begin with, so that m_model is already set for showCount and the actions
    // if the first query fails.
    showRows({}, {});
    MSH->verticalHeader()->hide();
    MSH->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSH->verticalHeader()->setDefaultSectionSize(MSH->fontMetrics().height() + 8);
    // Qt sorts at once by the indicator's section when sorting is switched on; -1 means no
    // section, so the rows keep the order they came in.
    MSH->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    MSH->setSortingEnabled(true);
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdSel.create(this, 0, FrmKmPrTexts::TickNone);
    cmdSel.create(this, 1, FrmKmPrTexts::TickAll);
    txtNUM = MDL_New_Control<QLineEdit>(this, QStringLiteral("txtNUM"));
    txtNUM->setReadOnly(true);
    txtNUM->setFocusPolicy(Qt::NoFocus);
    Combox.create(this, 0);
    TxT.create(this, 0);
    cmdFind = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdFind"), FrmKmPrTexts::Find);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), FrmKmPrTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmKmPrTexts::Exit);
    cmd_MSHPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_MSHPrint"));
    cmd_MSHPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_MSHPrint->setToolTip(FrmKmPrTexts::PrintGrid);

    auto* actions = new QHBoxLayout;
    actions->addWidget(cmdSave);
    // In the issue mode these controls are not made at all: Z_Date[0] and the cmdVosol buttons do
    // not exist, and cmdEdit, cmdDelete and cmdPrint stay null, so code that touches them must
    // check the mode first.
    if (m_mode == ReceiptListMode::Collection)
        createCollectionControls(actions);
    layOut(actions);
}

void frm_KM_Pr::createCollectionControls(QHBoxLayout* actions)
{
    actions->addWidget(Z_Date.create(this, 0));
    for (int mark = 0; mark < MDL_Receipt_Mark_Captions().size(); ++mark)
        actions->addWidget(cmdVosol.create(this, mark, MDL_Receipt_Mark_Captions().at(mark)));
    cmdEdit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdEdit"), FrmKmPrTexts::Edit);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), FrmKmPrTexts::Delete);
    cmdPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPrint"), FrmKmPrTexts::Reprint);
    for (QPushButton* button : {cmdEdit, cmdDelete, cmdPrint})
        actions->addWidget(button);
}

void frm_KM_Pr::layOut(QHBoxLayout* actions)
{
    auto* search = new QHBoxLayout;
    search->addWidget(Combox[0], 1);
    search->addWidget(TxT[0], 2);
    search->addWidget(cmdFind);
    search->addStretch(1);
    search->addWidget(txtNUM, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSel[1]);
    buttons->addWidget(cmdSel[0]);
    buttons->addWidget(cmd_MSHPrint);
    buttons->addStretch(1);
    // The actions layout comes without a parent; adding it here hands its ownership to the row,
    // and through it to the window.
    buttons->addLayout(actions);
    buttons->addWidget(cmdExit);

    auto* window = new QVBoxLayout(this);
    window->addLayout(search);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(1000, 600);
}

void frm_KM_Pr::applyMode()
{
    const bool issue = m_mode != ReceiptListMode::Collection;
    setWindowTitle(issue ? FrmKmPrTexts::IssueCaption : FrmKmPrTexts::CollectionCaption);
    cmdSave->setVisible(issue);
    if (!issue)
        Z_Date[0]->setText(g_Today);
}

bool frm_KM_Pr::SMA()
{
    return m_mode == ReceiptListMode::Collection ? SMA_KM_Vosol() : SMA_KM_Sodor();
}

bool frm_KM_Pr::SMA_KM_Sodor()
{
    // Opened before any run on this workstation, the list is empty rather than missing.
    return MDL_Make_Issue_View() && fill(MDL_Issue_View() + QStringLiteral(" WHERE Code_KM > 0"), QStringLiteral(" ORDER BY Position"));
}

bool frm_KM_Pr::SMA_KM_Vosol()
{
    return fill(MDL_Collection_View() + QStringLiteral(" WHERE Price > 0"), QStringLiteral(" ORDER BY ID_K_MG"));
}

// The caller's text must already hold a WHERE, because m_filter begins with AND and is put
// straight behind it. A search for benefactor 15 in the collection mode ends in WHERE Price > 0
// AND Code_KM = ? ORDER BY ID_K_MG, with 15 bound to the question mark. When the query fails, the
// earlier rows and their ticks stay in the grid.
bool frm_KM_Pr::fill(const QString& from, const QString& order)
{
    const auto& columns = columnsOf(m_mode);
    QStringList sources;
    QStringList headers;
    for (const ListColumn& column : columns) {
        sources << sourceOf(column);
        headers << QString::fromUtf8(column.header);
    }
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT ") + sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                + from + m_filter + order,
                            RecordsetMode::Read, m_filterValues))
        return false;
    WaitCursor wait;
    showRows(headers, rs.takeRows());
    fillSearchItems();
    applyWidths();
    showCount();
    return true;
}

// Each call makes a new model and points m_model at it, so a pointer taken from model() before a
// refill no longer belongs to the list on screen. The column numbers handed to the model and the
// look must agree with the mode's column table.
void frm_KM_Pr::showRows(const QStringList& headers, QList<QVariantList> rows)
{
    GridLook look{.highlight = true, .firstAmountColumn = amountColumn(m_mode), .fontColumns = 3,
                  .lastColumnFlag = true, .rowNumberColumn = NumberColumn};
    for (const int column : digitColumns(m_mode))
        look.columnStyles.insert(column, {.gridFont = true});
    auto* model = new TickListModel(headers, std::move(rows),
                                    {.key = 0, .amount = amountColumn(m_mode), .tick = TickColumn}, look, MSH);
    connect(model, &TickListModel::ticksChanged, this, &frm_KM_Pr::showCount);
    MDL_Grid_Show(MSH, model, look);
    m_model = model;
    // Both settings come after MDL_Grid_Show so that they have the last word. Clearing the
    // indicator keeps the arrow of an earlier sort off rows that stand in the query's order.
    MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSH->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

// Filled after the first successful query only, so a refill leaves the clerk's choice of column
// alone.
void frm_KM_Pr::fillSearchItems()
{
    if (Combox[0]->count() > 0)
        return;
    const auto& columns = columnsOf(m_mode);
    // Item i stands for column 8 - i: item 0 is column 8 and item 7 is column 1. The payment
    // identifier follows as item 8, which works out to column 0, and cmdFind_Click relies on this.
    for (int column = TickColumn - 1; column >= 1; --column)
        Combox[0]->addItem(QString::fromUtf8(columns[size_t(column)].header));
    Combox[0]->addItem(FrmKmPrTexts::PaymentId);
    // With no item chosen, as the issue mode starts, cmdFind_Click sets no condition and asks for
    // the whole list.
    Combox[0]->setCurrentIndex(m_mode == ReceiptListMode::Collection ? 0 : -1);
}

void frm_KM_Pr::applyWidths()
{
    const auto& columns = columnsOf(m_mode);
    // The issue shares add up to 1.02, so the address gets 0.35 / 1.02, about 0.343 of the width;
    // the collection shares add up to 0.97 and are stretched in the same way.
    double whole = 0;
    for (const ListColumn& column : columns)
        whole += column.width;
    // The shares as parts of the whole width, so that no column is pushed out of sight.
    QList<double> shares;
    for (int column = 0; column < ColumnCount; ++column) {
        shares << columns[size_t(column)].width / whole;
        // A width of 0 marks the key in column 0: it is read and kept in the model but not shown.
        MSH->setColumnHidden(column, columns[size_t(column)].width == 0);
    }
    MDL_Share_Columns(MSH, shares);
}

bool frm_KM_Pr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSH->viewport() && event->type() == QEvent::Resize)
        applyWidths();
    return Form::eventFilter(watched, event);
}

void frm_KM_Pr::showCount()
{
    txtNUM->setText(FrmKmPrTexts::Count + QString::number(m_model->tickedCount()) + FrmKmPrTexts::Sum
                    + MDL_Format_Number(m_model->tickedSum()));
    txtNUM->setProperty("Tag", m_model->tickedCount());
}

QList<qint64> frm_KM_Pr::frm_KM_Pr_SelectedList()
{
    showCount();
    return m_model->tickedKeys();
}

bool frm_KM_Pr::tickedReceipts(QList<qint64>& chosen)
{
    chosen = frm_KM_Pr_SelectedList();
    if (m_model->rowCount() > 0 && !chosen.isEmpty())
        return true;
    MDL_Msgbox(FrmKmPrTexts::NothingChosen, MsgKind::Warning, windowTitle());
    return false;
}

void frm_KM_Pr::cmdSel_Click(int Index)
{
    m_model->setAllTicked(Index == 1);
}

// An empty text or no chosen item leaves the filter cleared, so the refill asks for the whole list
// again. The condition and its values are reset and set as a pair, since the values fill the
// question marks.
void frm_KM_Pr::cmdFind_Click()
{
    m_filter.clear();
    m_filterValues.clear();
    const QString typed = TxT[0]->text().trimmed();
    const int item = Combox[0]->currentIndex();
    if (!typed.isEmpty() && item >= 0) {
        // In the collection mode item 3 gives column 5, which is searched through Modat as a
        // number.
        const int column = TickColumn - 1 - item;
        if (column >= 1) {
            const ListColumn& searched = columnsOf(m_mode)[size_t(column)];
            const QString expression = QLatin1String(searched.searched ? searched.searched : searched.source);
            if (searched.match == Match::Number) {
                m_filter = QStringLiteral(" AND ") + expression + QStringLiteral(" = ?");
                m_filterValues = {typedNumber(typed)};
            } else {
                m_filter = QStringLiteral(" AND ") + Con_H.dialect().textMatch(expression);
                // The percent signs go on after likeLiteral has worked on the typed text, so they
                // act as wildcards and the text is found anywhere in the column.
                m_filterValues = {QLatin1Char('%') + Dialect::likeLiteral(MDL_Stored_Letters(typed)) + QLatin1Char('%')};
            }
        } else {
            m_filter = QStringLiteral(" AND ") + paymentIdOf(m_mode) + QStringLiteral(" = ?");
            m_filterValues = {typedNumber(typed)};
        }
    }
    SMA();
}

void frm_KM_Pr::CmdSave_Click()
{
    if (m_mode == ReceiptListMode::Collection || !cmdSave->isEnabled())
        return;
    cmdSave->setFocus();
    QList<qint64> chosen;
    if (!tickedReceipts(chosen))
        return;
    // The keys travel to the dialog through the global g_List_ID, which is cleared once the dialog
    // is gone, so that later code does not find this choice in it.
    g_List_ID = chosen;
    {
        frm_KM_Sodor_Save dialog(this);
        MDL_Show_Child(&dialog);
    }
    g_List_ID.clear();
    // The refill drops the ticks, so it happens only when g_Is_Save is set; otherwise the clerk's
    // choice stays for another try.
    if (g_Is_Save)
        SMA();
}

void frm_KM_Pr::cmd_MSHPrint_Click()
{
    QString caption;
    MDL_Grid_Print(MSH, caption, true, 1);
}

void frm_KM_Pr::cmdVosol_Click(int Index)
{
    MDL_Receipt_List_Mark(*this, Index);
}

void frm_KM_Pr::cmdEdit_Click()
{
    MDL_Receipt_List_Edit(*this);
}

void frm_KM_Pr::cmdDelete_Click()
{
    MDL_Receipt_List_Delete(*this);
}

void frm_KM_Pr::cmdPrint_Click()
{
    MDL_Receipt_List_Reprint(*this);
}

// Return and the keypad's Enter start the search only from the search text and without a modifier;
// other keys go to the base class.
bool frm_KM_Pr::Form_KeyDown(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == TxT[0]) {
        cmdFind_Click();
        return true;
    }
    return Form::Form_KeyDown(event);
}
