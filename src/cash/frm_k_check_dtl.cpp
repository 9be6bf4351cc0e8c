#include "cash/frm_k_check_dtl.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "documents/cash_controls.h"
#include "documents/cash_texts.h"
#include "documents/choose_sharh.h"
#include "documents/document_lines.h"
#include "forms_common/input_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace FrmKCheckDtlTexts {
const QString Caption = QStringLiteral("ثبت دريافت چك از ولمارين");
const QString Number = QStringLiteral(":شماره چك");
const QString Due = QStringLiteral(":تاريخ سررسيد");
const QString Account = QStringLiteral(":شماره حساب");
const QString Bank = QStringLiteral(":بانك و شعبه");
const QString Purpose = QStringLiteral(":توضيحات");
// Our own: a due date typed a century back (two digits over the year "1387") is asked about.
const QString LongBefore = QStringLiteral("تاريخ سررسيد %1 بيش از يك سال پيش از تاريخ دريافت %2 است؛ آيا درست است؟");
}

constexpr int NumberBox = 0;
constexpr int AccountBox = 1;
constexpr int BankBox = 2;
constexpr int PurposeBox = 3;
// The widths of SN_Ch, Hesab_Ch, Bank_Ch and Matn of K_Check_Dtl.
constexpr int BoxLengths[] = {15, 22, 50, 50};
// Price is a 32-bit column: a larger amount is refused here, before the receipt is saved.
constexpr qint64 LargestAmount = std::numeric_limits<qint32>::max();

void createFields(frm_K_Check_Dtl& w)
{
    for (int box = NumberBox; box <= PurposeBox; ++box)
        w.TxT.create(&w, box)->setMaxLength(BoxLengths[box]);
    MDL_Digits_Only(w.TxT[NumberBox]);
    MDL_Digits_Only(w.TxT[AccountBox]);
    w.Z_Date.create(&w, 0);
    MDL_Create_Amount(&w, w.Z_Price, w.lblHorof)->setIS_Empty(false);
    MDL_Bind_Account(w.Z_Select.create(&w, 0));
}

QGridLayout* fieldsLayout(frm_K_Check_Dtl& w)
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(FrmKCheckDtlTexts::Number, &w), 0, 0);
    fields->addWidget(w.TxT[NumberBox], 0, 1);
    fields->addWidget(new QLabel(FrmKCheckDtlTexts::Due, &w), 0, 2);
    fields->addWidget(w.Z_Date[0], 0, 3);
    MDL_Lay_Out_Amount(fields, 1, w.Z_Price[0], w.lblHorof[0], 4);
    fields->addWidget(w.Z_Select[0], 3, 0, 1, 4);
    fields->addWidget(new QLabel(FrmKCheckDtlTexts::Account, &w), 4, 0);
    fields->addWidget(w.TxT[AccountBox], 4, 1, 1, 3);
    fields->addWidget(new QLabel(FrmKCheckDtlTexts::Bank, &w), 5, 0);
    fields->addWidget(w.TxT[BankBox], 5, 1, 1, 3);
    fields->addWidget(new QLabel(FrmKCheckDtlTexts::Purpose, &w), 6, 0);
    fields->addWidget(w.TxT[PurposeBox], 6, 1, 1, 3);
    return fields;
}

QList<EnterStep> enterSteps(frm_K_Check_Dtl& w)
{
    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    QLineEdit* purpose = w.TxT[PurposeBox];
    return {
        {w.TxT[NumberBox], [&w] { return w.Z_Date[0]; }, filled(w.TxT[NumberBox])},
        {w.Z_Date[0], [&w] { return w.Z_Price[0]; }},
        {w.Z_Price[0], [&w] { return w.Z_Select[0]; }},
        {w.Z_Select[0], [&w] { return w.TxT[AccountBox]; }},
        {w.TxT[AccountBox], [&w] { return w.TxT[BankBox]; }, filled(w.TxT[AccountBox])},
        {w.TxT[BankBox], [&w] { return w.TxT[PurposeBox]; }, filled(w.TxT[BankBox])},
        MDL_Description_Step(&w, purpose, w.cmdSave),
    };
}
}

frm_K_Check_Dtl::frm_K_Check_Dtl(QWidget* parent)
    : LineDialog(parent, QStringLiteral("frm_K_Check_Dtl"), FrmKCheckDtlTexts::Caption)
{
    createFields(*this);
    createLineButtons();
    layOutLine(fieldsLayout(*this), QSize(520, 300));
    m_enter.setSteps(enterSteps(*this));
    Form_Load();
    // Two digits typed over the year keep the shown century: today's, not the box's own 1387.
    Z_Date[0]->setText(g_Today);
}

// A due date more than a year before the receipt's date is most likely a year mistyped; it is
// taken once the user says so.
bool frm_K_Check_Dtl::dueDateConfirmed()
{
    const QString receipt = receiptDate ? receiptDate() : QString();
    const QString due = Z_Date[0]->Text();
    if (receipt.size() != 10 || due.size() != 10)
        return true;
    const QString yearBefore = QString::number(receipt.left(4).toInt() - 1).rightJustified(4, QLatin1Char('0')) + receipt.mid(4);
    if (due >= yearBefore
        || MDL_Msgbox(FrmKCheckDtlTexts::LongBefore.arg(due, receipt), MsgKind::Question, windowTitle()) == MsgAnswer::Yes)
        return true;
    Z_Date[0]->setFocus(Qt::OtherFocusReason);
    return false;
}

// Cells from column 1: number, due date, account, bank, purpose, heading name, amount, heading key.
void frm_K_Check_Dtl::fill(const QStringList& cells)
{
    TxT[NumberBox]->setText(cells.value(0));
    Z_Date[0]->setText(cells.value(1));
    TxT[AccountBox]->setText(cells.value(2));
    TxT[BankBox]->setText(cells.value(3));
    TxT[PurposeBox]->setText(cells.value(4));
    Z_Price[0]->setPrice(MDL_To_Currency(cells.value(6)));
    lblHorof[0]->setText(Z_Price[0]->Horof());
    Z_Select[0]->setZ_ID(qint32(MDL_Cell_Number(cells.value(7))));
}

// The cheque number is kept as its number (leading zeros go); the account number as typed.
std::optional<QStringList> frm_K_Check_Dtl::entered()
{
    if (!MDL_Check_Required(TxT[NumberBox], CheckRule::NotEmpty) || !MDL_Check_Required(Z_Price[0], CheckRule::Positive)
        || !MDL_Check_At_Most(Z_Price[0], Z_Price[0]->Price(), LargestAmount)
        || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[AccountBox], CheckRule::Positive)
        || !dueDateConfirmed())
        return std::nullopt;
    return QStringList{QString::number(MDL_Box_Number(TxT[NumberBox])),
                       Z_Date[0]->Text(),
                       TxT[AccountBox]->text(),
                       MDL_Stored_Letters(TxT[BankBox]->text()),
                       MDL_Stored_Letters(TxT[PurposeBox]->text()),
                       Z_Select[0]->Text(),
                       MDL_Format_Number(Z_Price[0]->Price()),
                       QString::number(Z_Select[0]->z_ID())};
}

// Cheques of one receipt often fall due one after the other: the next starts from this due date.
QList<QWidget*> frm_K_Check_Dtl::keptForNextLine() const
{
    return {Z_Date[0]};
}

void frm_K_Check_Dtl::clearEntries()
{
    lblHorof[0]->clear();
    TxT[NumberBox]->setFocus(Qt::OtherFocusReason);
}
