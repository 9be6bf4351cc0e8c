#include "cash/frm_k_check_dtl.h"

#include "cash/cash_controls.h"
#include "cash/cash_texts.h"
#include "cash/choose_sharh.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "forms_common/document_lines.h"
#include "forms_common/input_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("ثبت دريافت چك از ولمارين");
const QString Number = QStringLiteral(":شماره چك");
const QString Due = QStringLiteral(":تاريخ سررسيد");
const QString Account = QStringLiteral(":شماره حساب");
const QString Bank = QStringLiteral(":بانك و شعبه");
const QString Purpose = QStringLiteral(":توضيحات");
}

constexpr int NumberBox = 0;
constexpr int AccountBox = 1;
constexpr int BankBox = 2;
constexpr int PurposeBox = 3;
// The widths of SN_Ch, Hesab_Ch, Bank_Ch and Matn of K_Check_Dtl.
constexpr int BoxLengths[] = {15, 22, 50, 50};
// Price is a 32-bit column: a larger amount is refused here, before the receipt is saved.
constexpr qint64 LargestAmount = std::numeric_limits<qint32>::max();
}

frm_K_Check_Dtl::frm_K_Check_Dtl(QWidget* parent)
    : LineDialog(parent, QStringLiteral("frm_K_Check_Dtl"), Texts::Caption)
{
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
}

void frm_K_Check_Dtl::createControls()
{
    for (int box = NumberBox; box <= PurposeBox; ++box)
        TxT.create(this, box)->setMaxLength(BoxLengths[box]);
    MDL_Digits_Only(TxT[NumberBox]);
    MDL_Digits_Only(TxT[AccountBox]);
    Z_Date.create(this, 0);
    MDL_Create_Amount(this, Z_Price, lblHorof)->setIS_Empty(false);
    MDL_Bind_Account(Z_Select.create(this, 0));
    createLineButtons();
}

void frm_K_Check_Dtl::layOut()
{
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(Texts::Number, this), 0, 0);
    fields->addWidget(TxT[NumberBox], 0, 1);
    fields->addWidget(new QLabel(Texts::Due, this), 0, 2);
    fields->addWidget(Z_Date[0], 0, 3);
    fields->addWidget(new QLabel(CashTexts::Amount, this), 1, 0);
    fields->addWidget(Z_Price[0], 1, 1);
    fields->addWidget(new QLabel(CashTexts::Rial, this), 1, 2);
    fields->addWidget(lblHorof[0], 2, 0, 1, 4);
    fields->addWidget(Z_Select[0], 3, 0, 1, 4);
    fields->addWidget(new QLabel(Texts::Account, this), 4, 0);
    fields->addWidget(TxT[AccountBox], 4, 1, 1, 3);
    fields->addWidget(new QLabel(Texts::Bank, this), 5, 0);
    fields->addWidget(TxT[BankBox], 5, 1, 1, 3);
    fields->addWidget(new QLabel(Texts::Purpose, this), 6, 0);
    fields->addWidget(TxT[PurposeBox], 6, 1, 1, 3);
    layOutLine(fields, QSize(520, 300));
}

void frm_K_Check_Dtl::setEnterSteps()
{
    const auto filled = [](QLineEdit* box) { return [box] { return !box->text().isEmpty(); }; };
    QLineEdit* purpose = TxT[PurposeBox];
    m_enter.setSteps({
        {TxT[NumberBox], [this] { return Z_Date[0]; }, filled(TxT[NumberBox])},
        {Z_Date[0], [this] { return Z_Price[0]; }},
        {Z_Price[0], [this] { return Z_Select[0]; }},
        {Z_Select[0], [this] { return TxT[AccountBox]; }},
        {TxT[AccountBox], [this] { return TxT[BankBox]; }, filled(TxT[AccountBox])},
        {TxT[BankBox], [this] { return TxT[PurposeBox]; }, filled(TxT[BankBox])},
        MDL_Description_Step(this, purpose, cmdSave),
    });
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
        || !MDL_Check_Required(Z_Select[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[AccountBox], CheckRule::Positive))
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

void frm_K_Check_Dtl::clearEntries()
{
    Z_Select[0]->Clear();
    for (int box = NumberBox; box <= PurposeBox; ++box)
        TxT[box]->clear();
    Z_Price[0]->setText(QString());
    lblHorof[0]->clear();
    TxT[NumberBox]->setFocus(Qt::OtherFocusReason);
}
