/*
 * Lets the user narrow down goods notes by number, kind and date, and turns the ticked rows into a
 * GoodsNoteSelection. Each criterion is a check box with a first and a last control, placed
 * together by addRange. The constructor fills the rows and sets the path of the Enter key through
 * them before it calls finishLoad. On confirming, S_Data reads the controls through selection()
 * and hands the result to a new preview. An unticked row is left out, so its part of the selection
 * keeps its default.
 */
#include "accounting/frm_a_selsend.h"

#include "accounting/frm_a_sanad.h"
#include "controls/z_date.h"
#include "controls/z_select.h"
#include "forms_common/input_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace FrmASelsendTexts {
const QString Caption = QStringLiteral("صدور حواله ها به انبار");
const QString Numbers = QStringLiteral("شماره حواله");
const QString Kinds = QStringLiteral("حساب");
const QString Dates = QStringLiteral("تاريخ رسيد");
}
// These are also the indexes into CheBox, so the layout, the Enter steps and selection() agree
// only as long as they share them.
constexpr int NumberRow = 0;
constexpr int KindRow = 1;
constexpr int DateRow = 2;
// Six digits always fit the 64-bit numbers that selection() makes of them.
constexpr int NumberDigits = 6;
}

frm_A_SelSend::frm_A_SelSend(QWidget* parent)
    : PostingSelection(QStringLiteral("frm_A_SelSend"), FrmASelsendTexts::Caption, parent)
{
    for (int box : {0, 1}) {
        QLineEdit* number = TxT.create(this, box);
        number->setMaxLength(NumberDigits);
        MDL_Digits_Only(number);
        Z_Select[box]->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_SetK")},
                                       {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_SetK")},
                                       {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_SetK")}});
    }
    auto* grid = new QGridLayout;
    addRange(grid, 0, NumberRow, FrmASelsendTexts::Numbers, TxT[0], TxT[1]);
    addRange(grid, 1, KindRow, FrmASelsendTexts::Kinds, Z_Select[0], Z_Select[1]);
    addRange(grid, 2, DateRow, FrmASelsendTexts::Dates, Z_Date[0], Z_Date[1]);

    connect(Z_Select[0], &::Z_Select::Selected, this, [this] { Z_Select[1]->setFocus(Qt::OtherFocusReason); });
    connect(Z_Select[1], &::Z_Select::Selected, this, [this] { CheBox[DateRow]->setFocus(Qt::OtherFocusReason); });
    // The target is worked out when the step runs, not while it is set up: with TxT[0] disabled,
    // the number check box leads straight to the kinds check box.
    const auto nextRow = [](QWidget* first, QWidget* otherwise) {
        return [first, otherwise]() -> QWidget* { return first->isEnabled() ? first : otherwise; };
    };
    const auto whenGiven = [this](int box, QWidget* next) {
        return [this, box, next]() -> QWidget* { return TxT[box]->text().isEmpty() ? nullptr : next; };
    };
    m_enter.setSteps({
        {CheBox[NumberRow], nextRow(TxT[0], CheBox[KindRow])},
        {CheBox[KindRow], nextRow(Z_Select[0], CheBox[DateRow])},
        {CheBox[DateRow], nextRow(Z_Date[0], cmdSelect)},
        {TxT[0], whenGiven(0, TxT[1])},
        {TxT[1], whenGiven(1, CheBox[KindRow])},
        {Z_Date[0], [this] { return Z_Date[1]; }},
        {Z_Date[1], [this] { return cmdSelect; }},
    });
    finishLoad(grid);
}

GoodsNoteSelection frm_A_SelSend::selection() const
{
    // Number boxes are read as integers, so 000123 becomes 123 and an empty box becomes 0.
    GoodsNoteSelection chosen;
    if (CheBox[NumberRow]->isChecked())
        chosen.number = {true, TxT[0]->text().toLongLong(), TxT[1]->text().toLongLong()};
    if (CheBox[KindRow]->isChecked())
        chosen.kind = {true, Z_Select[0]->z_ID(), Z_Select[1]->z_ID()};
    if (CheBox[DateRow]->isChecked())
        chosen.date = {true, Z_Date[0]->Text(), Z_Date[1]->Text()};
    return chosen;
}

bool frm_A_SelSend::S_Data()
{
    return openPreview(new frm_A_Sanad(selection(), this));
}
