/*
 * Takes the payment of an order, for three kinds of order that differ in the tables, texts and
 * keys of their OrderPaymentKind. The constructor builds the boxes, then the layout and the Enter
 * steps that lead through them. L_Data reads a payment into the boxes and keeps a stamp of the
 * row; on saving, S_Data has writeRow open the row against that stamp, so a change made meanwhile
 * is reported and not overwritten. Two global keys per kind carry a code in from a list: one a
 * payment to open, the other an order to pay.
 */
#include "services/order_payment.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/choose_sharh.h"
#include "documents/taken_code.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "forms_common/standard_controls.h"
#include "print_rows/wreath_order_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace OrderPaymentTexts {
// Kept above the kinds, since Service and Sacrifice take OrderCode while the file's constants are
// initialised in order.
const QString Date = QStringLiteral(":تاريخ");
const QString Description = QStringLiteral(":شرح");
const QString OrderAmount = QStringLiteral("مبلغ سفارش: ");
const QString Rial = QStringLiteral(" ريال");
const QString OrderCode = QStringLiteral(":كد سفارش");
}

// Places in two separate control arrays: CodeBox and DescriptionBox in TxT, OrderBox and
// CashierBox in Z_SH, so equal numbers do not clash.
constexpr int CodeBox = 0;
constexpr int DescriptionBox = 1;
constexpr int OrderBox = 0;
constexpr int CashierBox = 1;
constexpr int CodeDigits = 9;
constexpr int DescriptionLength = 50;
// Horof and the Price column: the words are cut as the database's own routine cuts them, an
// amount the 32-bit column cannot hold is refused before anything is written.
constexpr int WordsLength = 100;
constexpr qint64 LargestAmount = std::numeric_limits<qint32>::max();

const OrderPaymentKind Wreath{
    .name = QStringLiteral("frm_KT_Pardakht"),
    .caption = QStringLiteral("تسويه تاج گل"),
    .table = "KT_Pardakht",
    .key = "Code_TP",
    .date = "Date_TP",
    .orderColumn = "Code_TJ",
    .editKey = &g_Edit_KT_Pardakht,
    .orderKey = &g_Edit_KT_Taj,
    .orderCaption = QStringLiteral(":كد مراسم"),
    // An order is named as its printouts name its orderer, then the donor text.
    .orderTable = Velmaris::wreathOrderNames(),
    .orderName = Velmaris::WreathOrderName,
    .orderList = 60,
    .sender = QStringLiteral("KT_Pardakht_Save"),
    .showsOrderAmount = false,
};

// orderName is an SQL expression: for order 1234 it gives the Persian words for "order number",
// then 1234 (a longer code is cut to nine characters), then Babat.
const OrderPaymentKind Service{
    .name = QStringLiteral("frm_KH_Pardakht"),
    .caption = QString(),
    .table = "KTH_Pardakht",
    .key = "Code_TPH",
    .date = "Date_TPH",
    .orderColumn = "Code_KTH",
    .editKey = &g_Edit_KH_Pardakht,
    .orderKey = &g_Edit_KH_Khadamat,
    .orderCaption = OrderPaymentTexts::OrderCode,
    .orderTable = QStringLiteral("KT_Khadamat"),
    .orderName = "'سفارش شماره ' || substr(CAST(Code_KTH AS VARCHAR(12)), 1, 9) || Babat",
    .orderList = 51,
    .sender = QStringLiteral("KT_Pardakht_Save"),
    .showsOrderAmount = false,
};

// The one kind that shows the order's amount, which is why showOrderAmount can name BB_Sefartvk
// and Code_BB outright.
const OrderPaymentKind Sacrifice{
    .name = QStringLiteral("frm_BB_Pardakht"),
    .caption = QStringLiteral("پرداخت وجه گوسفند قرباني"),
    .table = "BB_Pardakht",
    .key = "Code_BBP",
    .date = "Date_BBP",
    .orderColumn = "Code_BB",
    .editKey = &g_Edit_BB_Pardakht,
    .orderKey = &g_Edit_BB_Sefaresh,
    .orderCaption = OrderPaymentTexts::OrderCode,
    .orderTable = QStringLiteral("BB_Sefartvk"),
    .orderName = "'سفارش شماره ' || substr(CAST(Code_BB AS VARCHAR(12)), 1, 9) || Matn_BB",
    .orderList = 80,
    .sender = QStringLiteral("BB_Pardakht_Save"),
    .showsOrderAmount = true,
};

void createFields(OrderPayment& w, const OrderPaymentKind& kind)
{
    QLineEdit* code = w.TxT.create(&w, CodeBox);
    code->setMaxLength(CodeDigits);
    MDL_Digits_Only(code);
    w.Z_Date.create(&w, 0);
    w.Z_SH.create(&w, OrderBox)
        ->ReadProperties({{QStringLiteral("z_Filde_Name"), kind.orderTable},
                          {QStringLiteral("z_ID_Name"), QLatin1String(kind.orderColumn)},
                          {QStringLiteral("z_Name_Name"), QString::fromUtf8(kind.orderName)},
                          {QStringLiteral("z_Caption"), kind.orderCaption},
                          {QStringLiteral("z_Noe"), kind.orderList}});
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof);
    MDL_Bind_Cashier(w.Z_SH.create(&w, CashierBox));
    w.TxT.create(&w, DescriptionBox)->setMaxLength(DescriptionLength);
    w.lblMande = MDL_New_Control<QLabel>(&w, QStringLiteral("lblMande"), QString());
    // Made for each kind and merely hidden, so the layout can place it without asking.
    w.lblMande->setVisible(kind.showsOrderAmount);
}

QVBoxLayout* fieldsLayout(OrderPayment& w)
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(CashTexts::Receipt, &w), 0, 0);
    fields->addWidget(w.TxT[CodeBox], 0, 1);
    fields->addWidget(new QLabel(OrderPaymentTexts::Date, &w), 0, 2);
    fields->addWidget(w.Z_Date[0], 0, 3);
    fields->addWidget(w.Z_SH[OrderBox], 1, 0, 1, 5);
    fields->addWidget(w.lblMande, 2, 0, 1, 5);
    MDL_Lay_Out_Amount(fields, 3, w.Z_Price[0], w.lblHorof[0], 5);
    fields->addWidget(w.Z_SH[CashierBox], 5, 0, 1, 5);
    fields->addWidget(new QLabel(OrderPaymentTexts::Description, &w), 6, 0);
    fields->addWidget(w.TxT[DescriptionBox], 6, 1, 1, 4);
    fields->setColumnStretch(4, 1);
    auto* window = new QVBoxLayout;
    window->addLayout(fields);
    window->addStretch(1);
    return window;
}

// The ordered weight times the price of a unit of weight: what the order comes to, not what it
// still owes.
void showOrderAmount(OrderPayment& w)
{
    // A weight of 40 at 1,000,000 a unit shows 40,000,000. The control's ID is cast to a whole
    // number to be bound as the order's code.
    const QVariant amount = MDL_Find_Data(Con_H, QStringLiteral("SELECT Vazn * Price FROM BB_Sefartvk WHERE Code_BB = ?"),
                                          {qint64(w.Z_SH[OrderBox]->z_ID())});
    w.lblMande->setText(OrderPaymentTexts::OrderAmount + MDL_Format_Number(amount) + OrderPaymentTexts::Rial);
}

// The steps are kept in m_enter and run after this function has returned, and they hold `w` and
// `kind` by reference; hence the constructor must pass its own m_kind and not a temporary.
QList<EnterStep> enterSteps(OrderPayment& w, const OrderPaymentKind& kind)
{
    QLineEdit* code = w.TxT[CodeBox];
    QLineEdit* description = w.TxT[DescriptionBox];
    return {
        MDL_Filled_Step(code, w.Z_Date[0]),
        {w.Z_Date[0], [&w] { return w.Z_SH[OrderBox]; }},
        {w.Z_SH[OrderBox],
         [&w, &kind] {
             if (kind.showsOrderAmount)
                 showOrderAmount(w);
             return w.Z_Price[0];
         }},
        {w.Z_Price[0], [&w] { return w.Z_SH[CashierBox]; }},
        {w.Z_SH[CashierBox], [&w] { return w.TxT[DescriptionBox]; }},
        MDL_Description_Step(&w, description, w.cmdSave),
    };
}
}

OrderPayment::OrderPayment(const OrderPaymentKind& kind, QWidget* parent)
    : MoneyEntryForm(parent, kind.name, kind.caption)
    , m_kind(kind)
{
    // The boxes come first, because the layout and the Enter steps look them up; the handed-over
    // payment comes last, when there is a finished form to show it in.
    createFields(*this, m_kind);
    createEntryButtons(ButtonOrder::SaveFirst);
    layOutEntry(fieldsLayout(*this), ButtonOrder::NewFirst, QSize(520, 330));
    m_enter.setSteps(enterSteps(*this, m_kind));
    openHandedOver(*m_kind.editKey);
}

// A payment deleted by another workstation after the list was filled leaves the window cleared,
// at rest.
bool OrderPayment::showOpened()
{
    // L_Data returns no result. It clears the form before it looks for the row, so an empty code
    // box afterwards means that none was found.
    L_Data(m_code);
    if (!TxT[CodeBox]->text().isEmpty())
        return true;
    MDL_Tell_Record_Gone(this);
    return false;
}

void OrderPayment::L_Data(qint64 code)
{
    MDL_Form_Clear(this);
    // Forgotten before the read, so that a missing row does not leave the stamp of the payment
    // shown before.
    m_read.forget();
    Recordset rs;
    if (!MDL_Open_Row(rs, m_kind.table, m_kind.key, code))
        return;
    m_read.takeRow(rs);
    const auto value = [&rs](const char* column) { return rs.value(QLatin1String(column)); };
    TxT[CodeBox]->setText(value(m_kind.key).toString());
    Z_Date[0]->setText(value(m_kind.date).toString());
    Z_SH[OrderBox]->setZ_ID(value(m_kind.orderColumn).toDouble());
    Z_Price[0]->setPrice(value("Price").toLongLong());
    // Worked out again from the amount, as the stored Horof may have been cut at 100 characters.
    lblHorof[0]->setText(Z_Price[0]->Horof());
    Z_SH[CashierBox]->setZ_ID(value("Code_SN").toDouble());
    TxT[DescriptionBox]->setText(MDL_Null_To_Empty(value("Matn")).toString());
}

void OrderPayment::cmdNew_Click()
{
    *m_kind.editKey = 0;
    clearForNew();
    // Proposed after the clearing, which would empty the box again.
    MDL_Show_Next_Code(TxT[CodeBox], QLatin1String(m_kind.key), QLatin1String(m_kind.table));
    // Reached through an order list's "پرداخت": the first new payment is of that order.
    if (*m_kind.orderKey > 0) {
        Z_SH[OrderBox]->setZ_ID(*m_kind.orderKey);
        *m_kind.orderKey = 0;
    }
}

bool OrderPayment::checkInput()
{
    QLineEdit* code = TxT[CodeBox];
    // The checks stop at the first that fails. An amount of 2,147,483,647 passes, and
    // 2,147,483,648 is refused before a transaction starts.
    return MDL_Check_Required(code, CheckRule::Positive)
           && MDL_Check_At_Most(code, MDL_Box_Number(code), std::numeric_limits<qint32>::max())
           && MDL_Check_Required(Z_SH[OrderBox], CheckRule::NotEmpty)
           && MDL_Check_Required(Z_Price[0], CheckRule::NotEmpty)
           && MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), LargestAmount)
           && MDL_Check_Required(Z_SH[CashierBox], CheckRule::NotEmpty);
}

RowWrite OrderPayment::writeRow(qint64 code, ReadStamp& stored)
{
    Recordset rs;
    // The row is looked up by its stored code and then given the code in the box, so the two may
    // differ. m_read lets the opening answer Changed when the row is no longer as it was read.
    const RowWrite opened = MDL_Open_Row_For_Write(rs, m_kind.table, m_kind.key, code, m_read);
    if (opened != RowWrite::Written)
        return opened;
    rs.setValue(QLatin1String(m_kind.key), MDL_Box_Number(TxT[CodeBox]));
    rs.setValue(QLatin1String(m_kind.date), Z_Date[0]->Text());
    rs.setValue(QLatin1String(m_kind.orderColumn), qint64(Z_SH[OrderBox]->z_ID()));
    rs.setValue(QStringLiteral("Price"), Z_Price[0]->Price());
    rs.setValue(QStringLiteral("Code_SN"), qint64(Z_SH[CashierBox]->z_ID()));
    rs.setValue(QStringLiteral("Horof"), lblHorof[0]->text().left(WordsLength));
    rs.setValue(QStringLiteral("Matn"), MDL_Stored_Letters(TxT[DescriptionBox]->text().trimmed()));
    rs.setValue(QStringLiteral("ID_U"), g_Code_U);
    rs.setValue(QStringLiteral("BGN"), 1);
    const RowWrite written = MDL_Save_Row(rs, this, m_kind.sender);
    if (written == RowWrite::Written)
        stored.takeRow(rs);
    return written;
}

bool OrderPayment::S_Data(qint64 code)
{
    // Failed to begin with, so a transaction that cannot start is not taken for a written row.
    RowWrite written = RowWrite::Failed;
    ReadStamp stored;  // the row as this save leaves it, named by the next one
    const bool saved = MDL_Run_In_Transaction(Con_H, m_kind.sender, [&] {
        written = writeRow(code, stored);
        return written == RowWrite::Written;
    });
    if (!saved) {
        if (written == RowWrite::Changed)
            showChangedMeanwhile();
        else
            MDL_Tell_Row_Write(this, written, TxT[CodeBox], m_kind.key, m_kind.table, TakenCodeTexts::Receipt);
        return false;
    }
    // Taken over only after the transaction has succeeded: a save that was rolled back must keep
    // the stamp of the row as it was read.
    m_read = stored;
    g_Is_Save = true;
    MDL_Form_Mode(this);
    return true;
}

// The kinds are constants at namespace scope, so they stay alive while a window built on one
// works.
frm_KT_Pardakht::frm_KT_Pardakht(QWidget* parent)
    : OrderPayment(Wreath, parent)
{
}

frm_KH_Pardakht::frm_KH_Pardakht(QWidget* parent)
    : OrderPayment(Service, parent)
{
}

frm_BB_Pardakht::frm_BB_Pardakht(QWidget* parent)
    : OrderPayment(Sacrifice, parent)
{
}
