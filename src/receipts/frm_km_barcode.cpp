/*
 * Works through a pile of records by number. Return in the number box leads through Form_KeyDown
 * to ADD_Ghabz, which looks the number up once and hands the result to addRow, or explains a
 * refusal in the status line. The mark buttons then act on the whole list through cmdVosol_Click,
 * and a successful action empties it. The model's rows, m_numbers and m_total describe the same
 * list and must change together. m_commitments is fixed at construction and chooses the queries,
 * headings and states for the window's life.
 */
#include "receipts/frm_km_barcode.h"

#include "controls/z_date.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/party_names.h"
#include "core/recordset.h"
#include "db/key_look_up.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/commitments.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/receipt_state.h"
#include "receipts/receipt_actions.h"
#include "receipts/receipt_marking.h"
#include "receipts/receipt_print.h"
#include "report_engine/grid_print.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QSqlError>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
namespace FrmKmBarcodeTexts {
const QString ReceiptCaption = QStringLiteral("عمليات قبوض مشاركت");
const QString CommitmentCaption = QStringLiteral("عمليات تعهدات ولمارين");
const QString Number = QStringLiteral(":شماره قبض");
const QString Delete = QStringLiteral("حذف");
const QString Reprint = QStringLiteral("چاپ مجدد");
const QString Exit = QStringLiteral("خروج");
// showStatus puts the number in %1 and the state's name in %2.
const QString StateOf = QStringLiteral("وضعيت قبض شماره %1 %2 است");
const QString Missing = QStringLiteral("قبض شماره %1 وجود ندارد");
const QString Count = QStringLiteral("تعداد: %1 مبلغ : %2");
const QString DeleteAsk = QStringLiteral("آيا مايل به حذف قبض \n%1\n هستيد");
const QString Months = QStringLiteral(" ماهه");
// The headings follow the columns of ReceiptRow from 0 to 7, then the number and row columns that
// the model supplies itself. The empty one belongs to the hidden key column. Moving a heading
// means moving the query column and the column constants with it.
const QStringList ReceiptHeaders = {QString(), QStringLiteral("وضعيت"), QStringLiteral("مبلغ"), QStringLiteral("تاريخ"),
                                    QStringLiteral("نام تحصيلدار"), QStringLiteral("شيوه پرداخت"),
                                    QStringLiteral("نام ولمار"), QStringLiteral("كدولمار"), QStringLiteral("شماره قبض"),
                                    QStringLiteral("رديف")};
const QStringList CommitmentHeaders = {QString(), QStringLiteral("وضعيت"), QStringLiteral("مبلغ"), QStringLiteral("تاريخ"),
                                       QStringLiteral("تحصيلدار"), QStringLiteral("نوع تعهد"),
                                       QStringLiteral("نام ولمار"), QStringLiteral("كد ولمار"), QStringLiteral("رسيد"),
                                       QStringLiteral("رديف")};
}

// One open record with what the grid shows of it. The benefactor, the collector and the kind
// are joined loosely: a record without one of them is still listed and acted on.
const QString ReceiptRow =
    QStringLiteral("SELECT G.ID_K_MG, Noe_Ghabz(G.BGM), G.Price, G.Date_S, T.Name_KT, KM.Modat, ")
    + MDL_Participating_Name(QStringLiteral("KM")) + QStringLiteral(", "
    "G.Code_KM FROM K_KM_Ghabz G LEFT JOIN K_Velmar_M KM ON KM.Code_KM = G.Code_KM "
    "LEFT JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT WHERE G.ID_K_MG = ? AND G.BGM IN (1, 2)");
// Gives its columns in the same order as ReceiptRow, so one model serves both modes; only column 5
// differs in kind, a name here and a number of months there. The party is found through Code_K or
// Code_KM, and COALESCE shows Code_K when both are set. States 1 and 2 are the open ones, so a
// closed commitment gives no row.
const QString CommitmentRow =
    QStringLiteral("SELECT N.Code_B, Noe_Ghabz(N.BGN), N.Price, N.Date_B, KT.Name_KT, S.Name_K_NBedehi, ") + MDL_Party_Name()
    + QStringLiteral(", COALESCE(N.Code_K, N.Code_KM) "
    "FROM K_Bedehi N LEFT JOIN K_Velmar K ON N.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON N.Code_KM = KM.Code_KM "
    "LEFT JOIN K_Tahsildar KT ON N.Code_KT = KT.Code_KT LEFT JOIN K_NBedehi S ON N.ID_K_NBedehi = S.ID_K_NBedehi "
    "WHERE N.Code_B = ? AND N.BGN IN (1, 2)");
// Without the state filter of the row queries, so a record that is no longer open can still have
// its state named.
const QString ReceiptStateName = QStringLiteral("SELECT Noe_Ghabz(BGM) FROM K_KM_Ghabz WHERE ID_K_MG = ?");
const QString CommitmentStateName = QStringLiteral("SELECT Noe_Ghabz(BGN) FROM K_Bedehi WHERE Code_B = ?");

// Positions in the view and, up to 7, in the look-up's values. NumberColumn and RowColumn lie past
// those values and are filled by the model.
constexpr int KeyColumn = 0;
constexpr int AmountColumn = 2;
constexpr int PeriodColumn = 5;
constexpr int NumberColumn = 8;
constexpr int RowColumn = 9;
// Fractions of the list's width, one for each heading. They add up to 0.97, which leaves a little
// room before setColumnWidths has to shrink a column; the 0 is the hidden key column.
constexpr double ColumnShares[] = {0, 0.08, 0.1, 0.1, 0.18, 0.09, 0.2, 0.08, 0.09, 0.05};
// The status line's red: dark on a light skin, light on a dark one, where dark red hardly reads.
const QColor StatusOnLight(0xb0, 0x00, 0x00);
const QColor StatusOnDark(0xff, 0x8a, 0x80);
constexpr int NumberDigits = 8;
constexpr int CollectButton = 0;
// Indexed by the number of the cmdVosol button, so the order here must stay that of
// MDL_Receipt_Mark_Captions, and a further caption needs a further entry in both arrays.
constexpr qint32 ReceiptStates[] = {ReceiptState::Collected, ReceiptState::Revisit, ReceiptState::NotPaid};
constexpr qint32 CommitmentStates[] = {CommitmentState::Collected, CommitmentState::Revisit, CommitmentState::NotPaid};

// Shapes the text as one line and returns its glyphs with their positions; nothing is drawn. The
// line is given no width, so it takes the whole text and no break disturbs the comparison.
QList<QGlyphRun> glyphsOf(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Whether shaping gives any pair of Western, Persian or Arabic digits other glyphs or other places
// than the font's plain glyphs and advances (a font may kern its digits or substitute them).
bool shapingMovesDigits(const QFont& font, Qt::LayoutDirection direction)
{
    // Kept for the life of the program, so a later window with the same font and direction does
    // not shape the digits again. The direction is part of the key because it can change the
    // result. The table has no lock: call this from the GUI thread.
    static QHash<QString, bool> known;
    const QString key = font.key() + QString::number(int(direction));
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QFont plain = font;
    // Adds the flag to the font's own strategy instead of replacing it, so shaping is the one
    // difference between the two layouts.
    plain.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    bool moves = false;
    // In each of the three sets the digits are consecutive code points, so the zero plus n is the
    // digit n: U+06F0 plus 5 is U+06F5.
    for (const char16_t zero : {u'0', u'\u06F0', u'\u0660'}) {
        QString pairs;
        // Builds one string of 200 characters, 00 01 02 up to 99 without the spaces, in which each
        // digit stands next to each other digit and itself at least once.
        for (int first = 0; first < 10; ++first) {
            for (int second = 0; second < 10; ++second) {
                pairs += QChar(char16_t(zero + first));
                pairs += QChar(char16_t(zero + second));
            }
        }
        const QList<QGlyphRun> shaped = glyphsOf(pairs, font, direction);
        const QList<QGlyphRun> unshaped = glyphsOf(pairs, plain, direction);
        moves = moves || shaped.size() != unshaped.size();
        // Runs only while nothing differs, which also means both lists are equally long and
        // unshaped[run] exists. The family is compared too, because a glyph index has a meaning
        // only within its own font.
        for (qsizetype run = 0; !moves && run < shaped.size(); ++run)
            moves = shaped[run].glyphIndexes() != unshaped[run].glyphIndexes()
                    || shaped[run].positions() != unshaped[run].positions()
                    || shaped[run].rawFont().familyName() != unshaped[run].rawFont().familyName();
    }
    known.insert(key, moves);
    return moves;
}
}

// The work list: each row's values as the look-up gave them, made into texts only when the view
// asks for a cell (a pile of thousands shows a screenful); the row column counts itself, so a
// removal renumbers nothing and a scan adds one row and nothing else.
class ScanListModel : public QAbstractTableModel {
public:
    ScanListModel(QStringList headers, bool commitments, QObject* parent)
        : QAbstractTableModel(parent)
        , m_headers(std::move(headers))
        , m_commitments(commitments)
    {
    }

    // A flat table: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_headers.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Roles other than the text are left empty, so alignment and colours are up to the view
        // and its delegate. An index past the last row gives an empty value instead of reading
        // outside the list.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return text(index.row(), index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The number, the amount and the row count come from the model; other columns show the
    // look-up's value as it is. In receipt mode a period of 12 gets the months suffix, and a null
    // period stays empty instead of showing the suffix alone. In commitment mode the same column
    // holds a name and falls through to the last line.
    QString text(int row, int column) const
    {
        const Row& listed = m_rows[row];
        switch (column) {
        case RowColumn:
            return QString::number(row + 1);
        case NumberColumn:
            return QString::number(listed.number);
        case AmountColumn:
            return MDL_Group_Digits(listed.amount);
        case PeriodColumn:
            if (!m_commitments && !listed.values.value(PeriodColumn).isNull())
                return listed.values.value(PeriodColumn).toString() + FrmKmBarcodeTexts::Months;
            break;
        default:
            break;
        }
        return MDL_Null_To_Empty(listed.values.value(column)).toString();
    }
    qint64 number(int row) const { return m_rows[row].number; }
    qint64 amount(int row) const { return m_rows[row].amount; }

    void append(qint64 number, qint64 amount, QList<QVariant> values)
    {
        // Taken before the list grows: with three rows listed, the new one is row 3. The view must
        // be told of the insertion before the list changes.
        const int row = rowCount();
        beginInsertRows({}, row, row);
        m_rows.append({number, amount, std::move(values)});
        endInsertRows();
    }

    // The row must exist; the caller checks it. Later rows move up by one, and so do the numbers
    // shown in their row column.
    void remove(int row)
    {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

    void clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

private:
    // The number and amount are held as integers beside the raw values, so listing, totalling and
    // removing need no conversion from the display values.
    struct Row {
        qint64 number;
        qint64 amount;
        QList<QVariant> values;  // the look-up's columns, before the number and row columns
    };
    QStringList m_headers;
    // Decides whether column 5 is a period that takes the months suffix.
    bool m_commitments;
    QList<Row> m_rows;
};

// The base class gets its caption from g_Barcode_Mode because m_commitments is not yet set when
// the base is built. The controls must exist before layOut places them, and the model before SMA
// counts its rows. A later change of the global does not affect an open window.
frm_KM_Barcode::frm_KM_Barcode(QWidget* parent)
    : ExitForm(parent, QStringLiteral("frm_KM_Barcode"), g_Barcode_Mode ? FrmKmBarcodeTexts::CommitmentCaption : FrmKmBarcodeTexts::ReceiptCaption)
    , m_commitments(g_Barcode_Mode)
{
    createControls();
    layOut();
    Form_Load();
    cmdPrint->setVisible(!m_commitments);
    Z_Date[0]->setText(g_Today);
    SMA();
}

// Defined here, where KeyLookUp is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frm_KM_Barcode::~frm_KM_Barcode() = default;

void frm_KM_Barcode::createControls()
{
    QLineEdit* number = TxT.create(this, 0);
    number->setMaxLength(NumberDigits);
    MDL_Digits_Only(number);
    QFont large = number->font();
    // A box font of 10 points becomes 18.
    large.setPointSizeF(large.pointSizeF() * 1.8);
    // The box is laid out anew at every key and every scan, and shaping took a third of a scan's
    // work on the widgets: it is left out where it moves no digit.
    if (!shapingMovesDigits(large, number->layoutDirection()))
        large.setStyleStrategy(QFont::StyleStrategy(large.styleStrategy() | QFont::PreferNoShaping));
    number->setFont(large);
    Z_Date.create(this, 0);
    txtError = MDL_New_Control<QLabel>(this, QStringLiteral("txtError"), QString());
    txtError->hide();
    txtNUM = MDL_New_Control<QLabel>(this, QStringLiteral("txtNUM"), QString());
    // Refilled at every scan: plain text spares the guess whether it is rich text.
    txtNUM->setTextFormat(Qt::PlainText);
    // Owned by the window, since setModel does not take the model over.
    m_model = new ScanListModel(m_commitments ? FrmKmBarcodeTexts::CommitmentHeaders : FrmKmBarcodeTexts::ReceiptHeaders, m_commitments, this);
    MSH = MDL_New_Control<QTableView>(this, QStringLiteral("MSH"));
    MSH->setModel(m_model);
    MSH->setItemDelegate(new GridDelegate({}, MSH));
    MSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single current row is what cmdDelete_Click works on.
    MSH->setSelectionMode(QAbstractItemView::SingleSelection);
    MSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSH->verticalHeader()->hide();
    // Hidden and not left out, so the view's column numbers stay equal to those of the look-up. It
    // has to come after setModel, as a header without sections ignores the call.
    MSH->setColumnHidden(KeyColumn, true);
    // The index given here is the one cmdVosol_Click expects and uses to choose the state.
    for (int index = 0; index < MDL_Receipt_Mark_Captions().size(); ++index)
        cmdVosol.create(this, index, MDL_Receipt_Mark_Captions()[index]);
    cmdDelete = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdDelete"), FrmKmBarcodeTexts::Delete);
    cmdPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPrint"), FrmKmBarcodeTexts::Reprint);
    cmd_MSHPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmd_MSHPrint"), QString());
    cmd_MSHPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), FrmKmBarcodeTexts::Exit);
}

void frm_KM_Barcode::layOut()
{
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(FrmKmBarcodeTexts::Number, this), 0, 0);
    entry->addWidget(TxT[0], 0, 1);
    entry->addWidget(Z_Date[0], 0, 3);
    // Spans the row under the number box. The label is hidden until a number is refused and takes
    // no height before that.
    entry->addWidget(txtError, 1, 0, 1, 4);
    // The empty column between the number box and the date takes the spare width.
    entry->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    for (int index = 0; index < MDL_Receipt_Mark_Captions().size(); ++index)
        buttons->addWidget(cmdVosol[index]);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmd_MSHPrint);
    buttons->addStretch(1);
    buttons->addWidget(txtNUM);
    buttons->addWidget(cmdExit);

    auto* window = new QVBoxLayout(this);
    window->addLayout(entry);
    window->addWidget(MSH, 1);
    window->addLayout(buttons);
    resize(900, 560);
}

// Each column its share of the width, but never narrower than its heading; what the headings
// add is taken from the widest column, so the list still fits without scrolling sideways.
void frm_KM_Barcode::setColumnWidths()
{
    // The viewport's width leaves out a vertical scroll bar, so the columns fit beside it.
    const int width = MSH->viewport()->width();
    const QHeaderView* header = MSH->horizontalHeader();
    constexpr int Columns = int(std::size(ColumnShares));
    int widths[Columns];
    int total = 0;
    int widest = 0;
    for (int column = 0; column < Columns; ++column) {
        // The fraction is dropped: 0.08 of 890 is 71.2 and gives 71, which a heading that needs 80
        // raises to 80. A share of 0 stays 0 and does not ask for the heading's width.
        const int share = int(ColumnShares[column] * width);
        widths[column] = share > 0 ? std::max(share, header->sectionSizeHint(column)) : 0;
        total += widths[column];
        if (widths[column] > widths[widest])
            widest = column;
    }
    // With a width of 900 and a total of 930, a widest column of 180 gives up 30 and becomes 150.
    // It stops at its own heading's width, and then the columns together may still be wider than
    // the list.
    if (total > width)
        widths[widest] = std::max(header->sectionSizeHint(widest), widths[widest] - (total - width));
    for (int column = 0; column < Columns; ++column)
        MSH->setColumnWidth(column, widths[column]);
}

void frm_KM_Barcode::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    setColumnWidths();
}

// The constructor set the widths before the window was on screen, so they are worked out again
// from the size it is shown with.
void frm_KM_Barcode::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    setColumnWidths();
}

// Returned as the abstract type because ScanListModel is defined only in this source file. The
// window keeps ownership.
QAbstractItemModel* frm_KM_Barcode::model() const
{
    return m_model;
}

QList<qint64> frm_KM_Barcode::listed() const
{
    QList<qint64> numbers;
    numbers.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row)
        numbers.append(m_model->number(row));
    return numbers;
}

// Listed numbers 12 and 15 give "12,15"; an empty list gives an empty string.
QString frm_KM_Barcode::Ghabz_Select() const
{
    QStringList numbers;
    for (qint64 number : listed())
        numbers.append(QString::number(number));
    return numbers.join(QLatin1Char(','));
}

// Called at opening and after a removal or an emptying, when m_total must already be up to date. A
// scan calls showCount alone and so skips the column widths.
void frm_KM_Barcode::SMA()
{
    cmdDelete->show();
    setColumnWidths();
    showCount();
}

// Shows the running m_total without adding up the rows, so its cost does not grow with the list.
void frm_KM_Barcode::showCount()
{
    txtNUM->setText(FrmKmBarcodeTexts::Count.arg(QString::number(m_model->rowCount()), MDL_Group_Digits(m_total)));
}

bool frm_KM_Barcode::lookUp(qint64 number, QList<QVariant>& row)
{
    // Made at the first scan and then reused. The statement can be kept because the mode never
    // changes while the window lives.
    if (!m_lookUp)
        m_lookUp = std::make_unique<KeyLookUp>(Con_H.database().connectionName(), m_commitments ? CommitmentRow : ReceiptRow);
    QSqlError error;
    const KeyLookUp::Result result = m_lookUp->run(number, row, error);
    // A failure is reported here, while a number without an open record is not. Both return false,
    // and ADD_Ghabz then goes on to showStatus.
    if (result == KeyLookUp::Result::Failed)
        MDL_Error_Handler(this, MDL_Statement_Error(Con_H, error, m_commitments ? CommitmentRow : ReceiptRow),
                          QStringLiteral("ADD_Ghabz"));
    return result == KeyLookUp::Result::Row;
}

// The one place where a row enters the list, so that rows, m_numbers and m_total grow together.
// The number is the record's own key from the look-up, not the text of the box.
void frm_KM_Barcode::addRow(const QList<QVariant>& values)
{
    const qint64 number = values.value(KeyColumn).toLongLong();
    const qint64 amount = values.value(AmountColumn).toLongLong();
    m_model->append(number, amount, values);
    m_numbers.insert(number);
    m_total += amount;
}

void frm_KM_Barcode::ADD_Ghabz()
{
    txtError->hide();
    const qint64 number = MDL_Box_Number(TxT[0]);
    QList<QVariant> row;
    // The tests in memory come first, so a repeated number costs no look-up here and its amount
    // cannot be added twice. A number that fails any of the three tests goes to showStatus.
    if (number > 0 && !m_numbers.contains(number) && lookUp(number, row)) {
        // One row more and nothing else (the rows number themselves), so a scan costs the same
        // however long the list has grown.
        addRow(row);
        showCount();
        TxT[0]->clear();
        return;
    }
    showStatus(number);
}

// Tells why a number was not listed. When the state query gives no valid value the number is
// reported as not existing; otherwise its state is named, also for a number that is already in the
// list. The box is emptied in either case, ready for the next one.
void frm_KM_Barcode::showStatus(qint64 number)
{
    const QVariant state = MDL_Find_Data(Con_H, m_commitments ? CommitmentStateName : ReceiptStateName, {number});
    const QString shown = QString::number(number);
    txtError->setText(state.isValid() ? FrmKmBarcodeTexts::StateOf.arg(shown, state.toString()) : FrmKmBarcodeTexts::Missing.arg(shown));
    // The palette is read next, and it has the skin's colours only once the widget is polished.
    ensurePolished();
    // Light window text means a dark background; lightness runs from 0 to 255, so 128 is the
    // middle.
    const bool darkSkin = palette().color(QPalette::WindowText).lightness() > 128;
    const QString sheet = QStringLiteral("color: %1;").arg((darkSkin ? StatusOnDark : StatusOnLight).name());
    // Setting a style sheet makes Qt style the label again, so it is done only when the colour
    // changes, as on the first refusal or after a change of skin.
    if (txtError->styleSheet() != sheet)
        txtError->setStyleSheet(sheet);
    txtError->show();
    TxT[0]->clear();
}

// Only the list entry goes; the record itself is untouched.
void frm_KM_Barcode::cmdDelete_Click()
{
    // Without a current row the index is invalid and its row is -1, which the next test turns
    // away.
    const int row = MSH->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const qint64 number = m_model->number(row);
    if (MDL_Msgbox(FrmKmBarcodeTexts::DeleteAsk.arg(number), MsgKind::WarningQuestion) != MsgAnswer::Yes)
        return;
    // The amount has to be read before the row goes: afterwards the same index would mean the next
    // row, or none.
    m_total -= m_model->amount(row);
    m_numbers.remove(number);
    m_model->remove(row);
    SMA();
}

void frm_KM_Barcode::cmdVosol_Click(int index)
{
    // The index is checked here because the state arrays are read with it further on without
    // another test.
    if (index < 0 || index >= MDL_Receipt_Mark_Captions().size() || m_model->rowCount() == 0 || !MDL_Can_Edit())
        return;
    if (!MDL_Ask_Mark(cmdVosol[index]->text(), m_model->rowCount(), windowTitle()))
        return;
    // Every action stamps the date of the box, in either mode, but the receipts' collection,
    // whose dialog takes and checks its own date.
    const bool ownDate = m_commitments || index != CollectButton;
    if (ownDate && !MDL_Check_Action_Date(Z_Date[0], windowTitle()))
        return;
    // The list is emptied only after success. When the action returns false the numbers stay
    // listed and can be tried again without a new scan.
    if (m_commitments ? markCommitments(index) : markReceipts(index))
        emptyList();
}

// The call reports in marked how many records it changed. With 20 listed and 18 marked,
// MDL_Tell_Unchanged gets both counts and can tell of the 2 left as they were.
bool frm_KM_Barcode::markCommitments(int index)
{
    const QList<qint64> numbers = listed();
    qint64 marked = 0;
    if (!MDL_Mark_Commitments(numbers, CommitmentStates[index], Z_Date[0]->Text(), marked))
        return false;
    MDL_Tell_Unchanged(numbers.size(), marked, windowTitle());
    return true;
}

bool frm_KM_Barcode::markReceipts(int index)
{
    const QList<qint64> numbers = listed();
    // Collection goes through its own dialog, so neither the date box nor the notice below applies
    // to it; its result alone decides whether the list is emptied.
    if (index == CollectButton)
        return MDL_Collect_Receipts(this, numbers);
    qint64 marked = 0;
    if (!MDL_Mark_Receipts(numbers, ReceiptStates[index], Z_Date[0]->Text(), marked))
        return false;
    MDL_Tell_Unchanged(numbers.size(), marked, windowTitle());
    return true;
}

// Clears the three parts of the list together. SMA comes last, since the count line reads the
// model and m_total.
void frm_KM_Barcode::emptyList()
{
    m_model->clear();
    m_numbers.clear();
    m_total = 0;
    SMA();
}

void frm_KM_Barcode::cmdPrint_Click()
{
    // The button is hidden for commitments, but the slot is public and so checks the mode itself.
    if (m_commitments || m_model->rowCount() == 0)
        return;
    MDL_Print_Receipts(this, windowTitle(), listed());
}

// Prints the list as a table, in either mode, whereas cmdPrint_Click prints the listed receipts
// themselves.
void frm_KM_Barcode::cmd_MSHPrint_Click()
{
    QString caption = windowTitle();
    MDL_Grid_Print(MSH, caption, true, 1);
}

bool frm_KM_Barcode::Form_KeyDown(QKeyEvent* event)
{
    // Acts only when the number box has the focus. Returning true marks the key as handled; other
    // keys go on to the base class.
    if (focusWidget() == TxT[0] && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        ADD_Ghabz();
        return true;
    }
    return Form::Form_KeyDown(event);
}
