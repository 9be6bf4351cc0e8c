/*
 * Runs the cheque receipt window on top of DocumentForm, which is told through Store where the
 * header and the lines live. SMA reads the two parts separately, showHeader filling the boxes and
 * loadLines the grid; for a save, writeHeader and lineValues turn the boxes and the grid back into
 * column values. Between load and save the grid holds the cheques, and the line dialog works on
 * its cells. Column positions are therefore shared by the column list, loadLines, lineValues and
 * the dialog, and have to change together.
 */
#include "cash/frm_k_check.h"

#include "cash/frm_k_check_dtl.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/choose_sharh.h"
#include "documents/lines_panel.h"
#include "documents/payer_choice.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "receipt_common/sheet_label.h"
#include "shell/users.h"
#include "sql/amount_words.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
namespace FrmKCheckTexts {
const QString Caption = QStringLiteral("دريافت چك از ولمارين");
const QString Extra = QStringLiteral("اطلاعات اختصاصي");
const QString Description = QStringLiteral(":بابت");
const QString Cheque = QStringLiteral("چك ");
const QStringList LineButtons = {QStringLiteral("چك جديد"), QStringLiteral("اصلاح چك"), QStringLiteral("حذف چك")};
const QString Sender = QStringLiteral("Check_CH_Save");
}

// Column 0 is the row number; the eight cells that loadLines and the dialog supply fill columns 1
// to 8. The last column, untitled and of no width, carries the key of the heading whose name
// stands in column 6.
const QList<LineColumn> Columns = {
    {QStringLiteral("رديف"), 400},         {QStringLiteral("شماره چك"), 1000}, {QStringLiteral("تاريخ سررسيد"), 1000},
    {QStringLiteral("شماره حساب"), 1500},  {QStringLiteral("بانك و شعبه"), 1000}, {QStringLiteral("بابت"), 3000},
    {QStringLiteral("حساب"), 1000},        {QStringLiteral("مبلغ"), 1000},     {QString(), 0},
};
// Positions in the list above; inserting a column there shifts them.
constexpr int NumberColumn = 1;
constexpr int AmountColumn = 7;
constexpr int HeadingColumn = 8;
constexpr int NoCountColumn = -1;

constexpr int CodeBox = 0;
constexpr int DescriptionBox = 1;
// Z_SH 0 and 1 are the benefactor boxes.
constexpr int CashierBox = 2;
constexpr int CodeDigits = 6;
// K_Check.Matn holds 50 characters; the box takes no more.
constexpr int DescriptionLength = 50;
constexpr int WordsLength = 100;

// The eight line columns pair by position with the eight values lineValues gives for each line:
// Price is sixth, ID_K_Setn seventh, Horof eighth. This is not the grid's order, where the
// heading's name comes before the amount.
const DocumentStore Store{"K_Check", "Code_Ch",
                          LinesTable{QStringLiteral("K_Check_Dtl"), QStringLiteral("ID_Check"), QStringLiteral("Code_Ch"),
                                     {QStringLiteral("SN_Ch"), QStringLiteral("Date_SC"), QStringLiteral("Hesab_Ch"),
                                      QStringLiteral("Bank_Ch"), QStringLiteral("Matn"), QStringLiteral("Price"),
                                      QStringLiteral("ID_K_Setn"), QStringLiteral("Horof")}},
                          FrmKCheckTexts::Sender, TakenCodeTexts::Receipt};
}

frm_K_Check::frm_K_Check(QWidget* parent)
    : DocumentForm(parent, QStringLiteral("frm_K_Check"), FrmKCheckTexts::Caption, Store)
{
    // The controls have to exist first, since the layout and the Enter steps both use them. The
    // receipt handed over is shown last, when there are boxes and a grid to fill.
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
    MDL_Form_Rest_As_Built(this);
    Z_Select[0]->setZ_Caption(g_KNX1);
    showHandedOver(g_Edit_K_Check);
}

void frm_K_Check::createControls()
{
    createNumberBox(CodeDigits);
    // Lets eventFilter see the focus leave the code box.
    TxT[CodeBox]->installEventFilter(this);
    Z_Date.create(this, 0);
    createPayer();
    MDL_Bind_Cashier(Z_SH.create(this, CashierBox));
    MDL_Bind_Extra_Code(Z_Select.create(this, 0), QString());
    TxT.create(this, DescriptionBox)->setMaxLength(DescriptionLength);
    lbl_Code = MDL_New_Control<QLabel>(this, QStringLiteral("lbl_Code"), QString());
    createLines(Columns, AmountColumn, NoCountColumn, FrmKCheckTexts::LineButtons, AfterLineCommand::NumberElseNewLine, NumberColumn,
                FrmKCheckTexts::Cheque);
    // The user sees the heading's name in column 6; its key stays in the row for lineValues and
    // the dialog to read.
    m_lines->grid()->setColumnHidden(HeadingColumn, true);
    createTotal();
    createEntryButtons(ButtonOrder::NewFirst);
    m_dialog = new frm_K_Check_Dtl(this);
    // A function rather than a value, so the dialog compares a due date with the receipt date as
    // it stands at that moment. For a receipt dated in 1402, due dates before the same day of 1401
    // are asked about.
    m_dialog->receiptDate = [this] { return Z_Date[0]->Text(); };
    attachLineDialog(m_dialog);
}

void frm_K_Check::layOut()
{
    QGridLayout* head = MDL_Receipt_Head(this, TxT[CodeBox], lbl_Code, Z_Date[0], Z_SH[CashierBox]);

    auto* extra = new QGroupBox(FrmKCheckTexts::Extra, this);
    (new QVBoxLayout(extra))->addWidget(Z_Select[0]);

    layOutDocument(head, extra, descriptionTotalFoot(FrmKCheckTexts::Description), {760, 600});
}

void frm_K_Check::setEnterSteps()
{
    QLineEdit* code = TxT[CodeBox];
    QLineEdit* description = TxT[DescriptionBox];
    m_enter.setSteps(QList<EnterStep>{
        MDL_Filled_Step(code, Z_Date[0]),
        {Z_Date[0],
         [this]() -> QWidget* {
             ::Z_SH* general = m_payer->box(true);
             // Looked up when Enter is pressed: while the general benefactor's box is hidden,
             // Enter goes to the description instead.
             return general->isHidden() ? static_cast<QWidget*>(TxT[DescriptionBox]) : general;
         }},
        {Z_SH[CashierBox], [this] { return m_lines->newButton(); }},
        {Z_Select[0], [this] { return m_lines->newButton(); }},
        MDL_Description_Step(this, description, cmdSave),
    } + m_payer->steps(Z_SH[CashierBox]));
}

// A receipt handed over that another workstation deleted meanwhile opens cleared, with a word.
// The header is read by its own key, so a receipt whose lines are missing still shows its header
// (and a save then keeps it, rather than writing a blank header over it).
void frm_K_Check::SMA()
{
    showCurrentLinesApart({}, [this](const Recordset& rs) { showHeader(rs); }, [this](qint64 code) { loadLines(code); });
}

void frm_K_Check::loadLines(qint64 code)
{
    Recordset rs;
    // The left join keeps a cheque whose heading is not found in K_SetN; it is listed with an
    // empty name. An inner join would drop it from the grid, and a later save, which takes its
    // lines from the grid, would lose it.
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT D.SN_Ch, D.Date_SC, D.Hesab_Ch, D.Bank_Ch, D.Matn, S.Name_K_SetN, D.Price, "
                                           "D.ID_K_Setn FROM K_Check_Dtl D LEFT JOIN K_SetN S ON D.ID_K_Setn = S.ID_K_SetN "
                                           "WHERE D.Code_Ch = ? ORDER BY D.ID_Check"),
                            RecordsetMode::Read, {code}))
        return;
    QList<QStringList> lines;
    lines.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // The first six fields, number to heading name, go over as text, with null shown as empty.
        // The amount is formatted for display and the heading key comes last, which puts them in
        // columns 7 and 8.
        for (int column = 0; column < 6; ++column)
            cells.append(MDL_Null_To_Empty(rs.value(column)).toString());
        cells.append(MDL_Format_Number(rs.value(6).toLongLong()));
        cells.append(rs.value(7).toString());
        lines.append(cells);
    }
    showLines(lines);
}

// Reads the header only; the cheques are loaded through SMA. A code whose row cannot be opened
// leaves the window cleared.
void frm_K_Check::L_Data(qint64 code)
{
    Recordset rs;
    if (MDL_Open_Row(rs, store().table, store().key, code)) {
        showHeader(rs);
        return;
    }
    MDL_Form_Clear(this);
}

void frm_K_Check::showHeader(const Recordset& header)
{
    // Cleared first, so that nothing of the receipt shown before remains in a box this header does
    // not fill.
    MDL_Form_Clear(this);
    showHeaderRow(header, {"Date_Ch", "ID_KN_X1", "Matn"}, [this](const Recordset& rs) {
        Z_SH[CashierBox]->setZ_ID(rs.value(QStringLiteral("Code_SN")).toDouble());
        // Once hidden, Save stays hidden while the window is open.
        if (!cmdSave->isHidden())
            cmdSave->setVisible(MDL_Check_Level(rs.value(QStringLiteral("Noe_BG")).toInt()));
    });
}

void frm_K_Check::cmdNew_Click()
{
    // Asked before anything is cleared, so a user who may not add keeps the receipt on screen.
    if (!MDL_Can_Add())
        return;
    newDocument();
}

// Stops at the first check that fails, the benefactor coming last. The cheques are not checked
// again here, because the dialog checks each one as it is entered. The code needs no upper limit,
// as its box takes six digits, 999,999 at most.
bool frm_K_Check::checkInput()
{
    return MDL_Check_Required(TxT[CodeBox], CheckRule::Positive)
           && MDL_Check_Required(Z_SH[CashierBox], CheckRule::NotEmpty)
           && MDL_Check_Extra_Code(Z_Select[0]) && m_payer->checkRequired();
}

// Each line: number, due date, account, bank, purpose, amount, heading, the amount in words.
QList<QVariantList> frm_K_Check::lineValues() const
{
    const DocumentLines& lines = m_lines->lines();
    QList<QVariantList> values;
    values.reserve(lines.lineCount());
    for (int line = 0; line < lines.lineCount(); ++line) {
        // The cell holds the amount as formatted text, so it is turned back into a number before
        // it is stored or put into words.
        const qint64 amount = MDL_To_Currency(lines.cell(line, AmountColumn));
        // Column 6, the heading's name, is left out, since only its key from column 8 is stored.
        // The words are made afresh from the amount because the grid does not carry them, and are
        // cut to 100 characters.
        values.append({lines.cell(line, 1), lines.cell(line, 2), lines.cell(line, 3), lines.cell(line, 4),
                       lines.cell(line, 5), amount, MDL_Cell_Number(lines.cell(line, HeadingColumn)),
                       MDL_Amount_Words(amount).left(WordsLength)});
    }
    return values;
}

// Sets every header column of this form except the key, Code_Ch, which Store names for the base
// class. The payer choice writes its own columns.
void frm_K_Check::writeHeader(Recordset& rs)
{
    rs.setValue(QStringLiteral("Date_Ch"), Z_Date[0]->Text());
    if (MDL_Extra_Code_In_Use(Z_Select[0]))
        rs.setValue(QStringLiteral("ID_KN_X1"), Z_Select[0]->z_ID());
    m_payer->write(rs);
    rs.setValue(QStringLiteral("Matn"), MDL_Stored_Letters(TxT[DescriptionBox]->text()));
    rs.setValue(QStringLiteral("ID_U"), g_Code_U);
    rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
    rs.setValue(QStringLiteral("Code_SN"), qint32(Z_SH[CashierBox]->z_ID()));
    rs.setValue(QStringLiteral("BGN"), 1);
    // Each save replaces the level with that of the user saving, and showHeader later decides by
    // it whether Save is shown.
    rs.setValue(QStringLiteral("Noe_BG"), MDL_Access_Level());
}

void frm_K_Check::showStored()
{
    SMA();
    // No receipt is open after the load, so the total is set to zero rather than left at an
    // earlier receipt's sum.
    if (m_code == 0)
        TxTJame->setPrice(0);
}

bool frm_K_Check::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet's state is looked up when the focus leaves the box, not at each digit, so a
    // half-typed number is not looked up. The event is passed on, not consumed, because the box
    // needs it for its own focus handling.
    if (watched == TxT[CodeBox] && event->type() == QEvent::FocusOut)
        MDL_Show_Sheet_Label(lbl_Code, MDL_Box_Number(TxT[CodeBox]), SheetState::AtInstitution);
    return Form::eventFilter(watched, event);
}
