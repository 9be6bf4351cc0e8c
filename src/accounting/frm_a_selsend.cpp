#include "accounting/frm_a_selsend.h"

#include "accounting/frm_a_sanad.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Caption = QStringLiteral("صدور حواله ها به انبار");
const QString Numbers = QStringLiteral("شماره حواله");
const QString Kinds = QStringLiteral("حساب");
const QString Dates = QStringLiteral("تاريخ رسيد");
const QString From = QStringLiteral("از");
const QString To = QStringLiteral("تا");
const QString Select = QStringLiteral("تائيد");
const QString Exit = QStringLiteral("خروج");
const QString FirstDate = QStringLiteral("1387/01/01");
}
constexpr int NumberRow = 0;
constexpr int KindRow = 1;
constexpr int DateRow = 2;
constexpr int NumberDigits = 6;
}

frm_A_SelSend::frm_A_SelSend(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frm_A_SelSend"));
    setWindowTitle(Texts::Caption);
    const QString ranges[] = {Texts::Numbers, Texts::Kinds, Texts::Dates};
    for (int box : {0, 1}) {
        QLineEdit* number = TxT.create(this, box);
        number->setMaxLength(NumberDigits);
        MDL_Digits_Only(number);
        Z_Select.create(this, box)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_SetK")},
                                                    {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_SetK")},
                                                    {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_SetK")}});
        Z_Date.create(this, box);
    }
    cmdSelect = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSelect"), Texts::Select);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), Texts::Exit);
    auto* grid = new QGridLayout;
    for (int row : {NumberRow, KindRow, DateRow}) {
        CheBox.create(this, row, ranges[row]);
        lblAZ.create(this, row, Texts::From);
        lblTa.create(this, row, Texts::To);
        connect(CheBox[row], &QCheckBox::toggled, this, [this, row] { rangeTicked(row); });
        grid->addWidget(CheBox[row], row, 0);
        grid->addWidget(lblAZ[row], row, 1);
        grid->addWidget(first(row), row, 2);
        grid->addWidget(lblTa[row], row, 3);
        grid->addWidget(last(row), row, 4);
        rangeTicked(row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(grid);
    window->addLayout(buttons);

    connect(Z_Select[0], &::Z_Select::Selected, this, [this] { Z_Select[1]->setFocus(Qt::OtherFocusReason); });
    connect(Z_Select[1], &::Z_Select::Selected, this, [this] { CheBox[DateRow]->setFocus(Qt::OtherFocusReason); });
    const auto nextRow = [this](int row, QWidget* otherwise) {
        return [this, row, otherwise]() -> QWidget* { return first(row)->isEnabled() ? first(row) : otherwise; };
    };
    const auto whenGiven = [this](int box, QWidget* next) {
        return [this, box, next]() -> QWidget* { return TxT[box]->text().isEmpty() ? nullptr : next; };
    };
    m_enter.setSteps({
        {CheBox[NumberRow], nextRow(NumberRow, CheBox[KindRow])},
        {CheBox[KindRow], nextRow(KindRow, CheBox[DateRow])},
        {CheBox[DateRow], nextRow(DateRow, cmdSelect)},
        {TxT[0], whenGiven(0, TxT[1])},
        {TxT[1], whenGiven(1, CheBox[KindRow])},
        {Z_Date[0], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return cmdSelect; }},
    });
    Form_Load();
    MDL_Set_Cancel_Button(this, cmdExit);
    Z_Date[0]->setText(Texts::FirstDate);
    Z_Date[1]->setText(g_Today);
}

QWidget* frm_A_SelSend::first(int row) const
{
    return row == NumberRow ? static_cast<QWidget*>(TxT[0])
           : row == KindRow ? static_cast<QWidget*>(Z_Select[0])
                            : Z_Date[0];
}

QWidget* frm_A_SelSend::last(int row) const
{
    return row == NumberRow ? static_cast<QWidget*>(TxT[1])
           : row == KindRow ? static_cast<QWidget*>(Z_Select[1])
                            : Z_Date[1];
}

void frm_A_SelSend::rangeTicked(int row)
{
    const bool on = CheBox[row]->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(lblAZ[row]), static_cast<QWidget*>(lblTa[row]), first(row), last(row)})
        control->setEnabled(on);
}

GoodsNoteSelection frm_A_SelSend::selection() const
{
    GoodsNoteSelection chosen;
    if (CheBox[NumberRow]->isChecked()) {
        chosen.numberRange = true;
        chosen.numberFrom = TxT[0]->text().toLongLong();
        chosen.numberTo = TxT[1]->text().toLongLong();
    }
    if (CheBox[KindRow]->isChecked()) {
        chosen.kindRange = true;
        chosen.kindFrom = Z_Select[0]->z_ID();
        chosen.kindTo = Z_Select[1]->z_ID();
    }
    if (CheBox[DateRow]->isChecked()) {
        chosen.dateRange = true;
        chosen.dateFrom = Z_Date[0]->Text();
        chosen.dateTo = Z_Date[1]->Text();
    }
    return chosen;
}

bool frm_A_SelSend::S_Data()
{
    auto* preview = new frm_A_Sanad(selection(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    MDL_Show_Child(preview, Showing::Modal, RightsCheck::None);
    return true;
}

void frm_A_SelSend::cmdSelect_Click()
{
    S_Data();
}

void frm_A_SelSend::cmdExit_Click()
{
    MDL_Form_Close(this);
}

bool frm_A_SelSend::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}
