/*
 * Runs the entry window for one B_Tasvie row. The file-local helpers create the boxes, lay them
 * out and chain the Enter key; L_Data then fills the boxes from a row and S_Data writes them back
 * inside one transaction. L_Data leaves a stamp of the row it read in m_read, and S_Data hands
 * that stamp over when it opens the row for writing, which is how a change made meanwhile comes to
 * light. A successful save renews the stamp, so the same window can save again without reloading.
 */
#include "cash/frm_b_tasvie.h"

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
#include "documents/row_write.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "forms_common/text_limit.h"
#include "shell/users.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmBTasvieTexts {
const QString Caption = QStringLiteral("دريافت وجه از تحصيلدار");
const QString Deposit = QStringLiteral(":شماره فيش");
const QString Sender = QStringLiteral("Tasvie_Save");
}

constexpr int CodeBox = 0;
constexpr int DepositBox = 1;
constexpr int DescriptionBox = 2;
constexpr int CollectorBox = 0;
constexpr int CashierBox = 1;
// Nine digits reach 999,999,999 at most, which fits a 32-bit column (2,147,483,647).
constexpr int CodeDigits = 9;
constexpr int DepositLength = 12;
constexpr int DescriptionLength = 50;
constexpr int WordsLength = 100;
// Code_BS and Price are 32-bit columns.
constexpr qint64 Largest = std::numeric_limits<qint32>::max();

// Must run before fieldsLayout and enterSteps, because both take the controls out of the arrays
// filled here.
void createFields(frm_B_Tasvie& w)
{
    auto* code = w.TxT.create<QLineEdit>(&w, CodeBox);
    code->setMaxLength(CodeDigits);
    MDL_Digits_Only(code);
    w.TxT.create<QLineEdit>(&w, DepositBox)->setMaxLength(DepositLength);
    auto* description = w.TxT.create<QPlainTextEdit>(&w, DescriptionBox);
    // QPlainTextEdit has no maximum length of its own, unlike the line edits above, so the limit
    // is attached separately.
    MDL_Limit_Text(description, DescriptionLength);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next control instead of putting a tab character into the description.
    description->setTabChangesFocus(true);
    w.Z_Date.create(&w, 0);
    MDL_Bind_Collector(w.Z_SH.create(&w, CollectorBox));
    MDL_Bind_Cashier(w.Z_SH.create(&w, CashierBox));
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof);
    MDL_Bind_Extra_Code(w.Z_Select.create(&w, 0), QString());
}

QVBoxLayout* fieldsLayout(frm_B_Tasvie& w)
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(CashTexts::Receipt, &w), 0, 0);
    fields->addWidget(w.TxT[CodeBox], 0, 1);
    fields->addWidget(new QLabel(CashTexts::Date, &w), 0, 2);
    fields->addWidget(w.Z_Date[0], 0, 3);
    fields->addWidget(new QLabel(FrmBTasvieTexts::Deposit, &w), 1, 0);
    fields->addWidget(w.TxT[DepositBox], 1, 1);
    fields->addWidget(w.Z_SH[CollectorBox], 2, 0, 1, 4);
    MDL_Lay_Out_Amount(fields, 3, w.Z_Price[0], w.lblHorof[0], 4);
    fields->addWidget(w.Z_SH[CashierBox], 5, 0, 1, 4);
    fields->setColumnStretch(3, 1);

    auto* window = new QVBoxLayout;
    window->addLayout(fields);
    MDL_Add_Cash_Record_Foot(window, w.Z_Select[0], w.TxT[DescriptionBox]);
    return window;
}

// The targets are functions, called when the step is taken rather than now. The step after the
// cashier depends on this: it goes to the extra code box or straight to the description, according
// to the state at that moment.
QList<EnterStep> enterSteps(frm_B_Tasvie& w)
{
    return {
        MDL_Filled_Step(w.codeBox(), w.Z_Date[0]),
        {w.Z_Date[0], [&w] { return w.TxT[DepositBox]; }},
        {w.TxT[DepositBox], [&w] { return w.Z_SH[CollectorBox]; }},
        {w.Z_SH[CollectorBox], [&w] { return w.Z_Price[0]; }},
        {w.Z_Price[0], [&w] { return w.Z_SH[CashierBox]; }},
        {w.Z_SH[CashierBox], [&w] { return MDL_Extra_Code_Or(w.Z_Select[0], w.TxT[DescriptionBox]); }},
        {w.Z_Select[0], [&w] { return w.TxT[DescriptionBox]; }},
        MDL_Description_Step(&w, w.descriptionBox(), w.cmdSave),
    };
}
}

frm_B_Tasvie::frm_B_Tasvie(QWidget* parent)
    : MoneyEntryForm(parent, QStringLiteral("frm_B_Tasvie"), FrmBTasvieTexts::Caption, &g_Edit_B_Tasvie)
{
    createFields(*this);
    createEntryButtons(ButtonOrder::NewFirst);
    layOutEntry(fieldsLayout(*this), ButtonOrder::NewFirst, QSize(520, 420));
    m_enter.setSteps(enterSteps(*this));
    // When the guard refuses, the controls exist but nothing is loaded, and g_Is_Save keeps the
    // value it had.
    if (!MDL_Form_Guard(this))
        return;
    // S_Data sets this to true once a row is written, so it has to start as false for each window.
    g_Is_Save = false;
    Z_Select[0]->setZ_Caption(g_KNX1);
    openHandedOver(g_Edit_B_Tasvie);
}

QLineEdit* frm_B_Tasvie::codeBox() const
{
    // TxT holds plain QWidget pointers because one of its boxes is a QPlainTextEdit. The cast is
    // unchecked and relies on createFields having made a QLineEdit at this index; change both
    // together.
    return static_cast<QLineEdit*>(TxT[CodeBox]);
}

QLineEdit* frm_B_Tasvie::depositBox() const
{
    return static_cast<QLineEdit*>(TxT[DepositBox]);
}

QPlainTextEdit* frm_B_Tasvie::descriptionBox() const
{
    return static_cast<QPlainTextEdit*>(TxT[DescriptionBox]);
}

void frm_B_Tasvie::cmdNew_Click()
{
    // Clearing comes first, so that the next code is put into an emptied window.
    clearForNew();
    MDL_Show_Next_Code(codeBox(), QStringLiteral("Code_BS"), QStringLiteral("B_Tasvie"));
}

void frm_B_Tasvie::L_Data(qint64 code)
{
    // The window and the old stamp are dropped before the query. A code that is not found
    // therefore leaves empty boxes, and no stamp of the row shown before can reach a later save.
    MDL_Form_Clear(this);
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM B_Tasvie WHERE Code_BS = ?"), RecordsetMode::Read, {code})
        || rs.eof())
        return;
    // Taken from the same recordset that fills the boxes, so the stamp describes the values the
    // user sees.
    m_read.takeRow(rs);
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    codeBox()->setText(value("Code_BS").toString());
    Z_Date[0]->setText(value("Date_BS").toString());
    depositBox()->setText(MDL_Null_To_Empty(value("SN_BS")).toString());
    Z_SH[CollectorBox]->setZ_ID(value("Code_KT").toDouble());
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // The words come from the price box, not from the stored Horof column, so the price has to be
    // set first.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    Z_SH[CashierBox]->setZ_ID(value("Code_SN").toDouble());
    descriptionBox()->setPlainText(MDL_Null_To_Empty(value("Matn")).toString());
    if (MDL_Extra_Code_In_Use(Z_Select[0]))
        Z_Select[0]->setZ_ID(value("ID_KN_X1").toInt());
}

// The checks stop at the first that fails, so their order decides which field is dealt with first.
// An amount of 2,147,483,647 passes the limit and 2,147,483,648 does not. The deposit number and
// the description may stay empty.
bool frm_B_Tasvie::checkInput()
{
    return MDL_Check_Required(codeBox(), CheckRule::Positive)
           && MDL_Check_At_Most(codeBox(), MDL_Box_Number(codeBox()), Largest)
           && MDL_Check_Required(Z_SH[CollectorBox], CheckRule::NotEmpty)
           && MDL_Check_Required(Z_SH[CashierBox], CheckRule::NotEmpty)
           && MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty)
           && MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), Largest)
           && MDL_Check_Extra_Code(Z_Select[0]);
}

bool frm_B_Tasvie::S_Data(qint64 code)
{
    // The parameter names the row to open, the box gives the code to store in it, and the two may
    // differ. Opening row 12 with 15 in the box writes 15 into Code_BS of that row, and m_code
    // becomes 15 afterwards.
    const qint64 typed = MDL_Box_Number(codeBox());
    // Starts as a failure, so a transaction that ends before the row is opened is reported as one.
    RowWrite written = RowWrite::Failed;
    ReadStamp stored;  // the row as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, FrmBTasvieTexts::Sender, [&] {
        Recordset rs;
        written = MDL_Open_Row_For_Write(rs, "B_Tasvie", "Code_BS", code, m_read);
        if (written != RowWrite::Written)
            return false;
        rs.setValue(QStringLiteral("Code_BS"), typed);
        rs.setValue(QStringLiteral("Date_BS"), Z_Date[0]->Text());
        rs.setValue(QStringLiteral("SN_BS"), MDL_Stored_Letters(depositBox()->text().trimmed()));
        rs.setValue(QStringLiteral("Code_KT"), qint32(Z_SH[CollectorBox]->z_ID()));
        rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
        rs.setValue(QStringLiteral("Code_SN"), qint32(Z_SH[CashierBox]->z_ID()));
        if (MDL_Extra_Code_In_Use(Z_Select[0]))
            rs.setValue(QStringLiteral("ID_KN_X1"), Z_Select[0]->z_ID());
        rs.setValue(QStringLiteral("Matn"), MDL_Stored_Letters(descriptionBox()->toPlainText().trimmed()));
        rs.setValue(QStringLiteral("Horof"), lblHorof[0]->text().left(WordsLength));
        rs.setValue(QStringLiteral("ID_U"), g_Code_U);
        rs.setValue(QStringLiteral("BGN"), 1);
        rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
        written = MDL_Save_Row(rs, this, FrmBTasvieTexts::Sender);
        // Kept in a local until the transaction has succeeded. Were m_read overwritten here, a
        // failed commit would leave it describing a row that was never stored.
        if (written == RowWrite::Written)
            stored.takeRow(rs);
        return written == RowWrite::Written;
    });
    if (!saved) {
        // A row changed by someone else gets its own handling; the other outcomes go to the shared
        // message, which is given the key column and table for the case of a code already taken.
        if (written == RowWrite::Changed)
            showChangedMeanwhile();
        else
            MDL_Tell_Row_Write(this, written, codeBox(), "Code_BS", "B_Tasvie", TakenCodeTexts::Receipt);
        return false;
    }
    // Reached only after a successful transaction. A failed save returns above with m_code, m_read
    // and both globals untouched, so the same entry can be tried again.
    m_code = typed;
    m_read = stored;
    g_Edit_B_Tasvie = 0;
    g_Is_Save = true;
    MDL_Form_Mode(this);
    return true;
}

