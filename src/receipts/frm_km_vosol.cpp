/*
 * Turns eleven tick-box criteria into a CollectionFilter and has the matching receipts kept as a
 * list. The row number ties everything together: it is the index of the tick box, the case in
 * criterion() and the value of the CollectionRange entry that filter() fills. Both checkInput and
 * S_Data call filter() afresh, so the controls are the only place where the choice is held. S_Data
 * switches the shared g_KM_Pr_Mode to collection only after the list has been built.
 */
#include "receipts/frm_km_vosol.h"

#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/receipt_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace FrmKmVosolTexts {
const QString Caption = QStringLiteral("وصول قبوض مشاركت ماهيانه");
const QStringList Rows = {QStringLiteral("شماره قبض"), QStringLiteral("ولمار"),      QStringLiteral("تحصيلدار"),
                          QStringLiteral("تاريخ صدور"), QStringLiteral("مسير"),       QStringLiteral("منطقه"),
                          QStringLiteral("رديف"),      QStringLiteral("گروه"),       QStringLiteral("سند"),
                          QStringLiteral("شيوه پرداخت"), QStringLiteral("وضعيت قبوض")};
const QStringList States = {QStringLiteral("صدوري"), QStringLiteral("مراجعه مجدد")};
const QString Criteria = QStringLiteral("شرايط انتخاب قبوض");
// %1 takes the name of the row whose range is reversed.
const QString Reversed = QStringLiteral("در رديف «%1» مقدار «از» بزرگتر از «تا» است؛ هيچ قبضي در اين محدوده نيست");
}

constexpr int Rows = 11;
// Rows 0 to 8 have two ends; rows 9 and 10 have one combo box each and no from and to labels.
constexpr int RangeRows = 9;  // criteria with from and to
constexpr int PeriodRow = 9;
constexpr int StateRow = 10;
constexpr int PeriodCombo = 0;
constexpr int StateCombo = 1;

// The text boxes of criteria 0, 6 and 8 (from, to) and their widths.
struct NumberBoxes {
    // The row documents which criterion the boxes serve; the creation loop reads only the other
    // two fields.
    int row;
    int from;
    int maxLength;
};
// {6, 2, 7} reads as: criterion 6 uses TxT[2] and TxT[3], each limited to 7 characters. The same
// pairs appear in criterion() and filter(), so a change here has to be made there too.
constexpr NumberBoxes NumberRows[] = {{0, 0, 6}, {6, 2, 7}, {8, 4, 7}};

}

frm_KM_Vosol::frm_KM_Vosol(QWidget* parent)
    : CriteriaWindow(parent, QStringLiteral("frm_KM_Vosol"), FrmKmVosolTexts::Caption)
{
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
    // Only the upper end of the issue dates gets a starting value here, after Form_Load has run.
    Z_Date[1]->setText(g_Today);
    followCriteria();
}

void frm_KM_Vosol::createControls()
{
    createCriteria(FrmKmVosolTexts::Rows, RangeRows);
    for (const NumberBoxes& boxes : NumberRows) {
        // Each entry creates its from box and the one after it, so the three entries together make
        // TxT[0] to TxT[5].
        for (int box = boxes.from; box <= boxes.from + 1; ++box)
            TxT.create(this, box)->setMaxLength(boxes.maxLength);
    }
    // The first document box takes any key, as the document numbers were typed before.
    for (int box : {0, 1, 2, 3, 5})
        MDL_Digits_Only(TxT[box]);
    for (int end = 0; end < 2; ++end)
        MDL_Benefactor_Box(Z_SH.create(this, end));
    // Z_SH holds two kinds of person: 0 and 1 look up benefactors, 2 and 3 collectors. Swapping
    // the indexes would filter by the wrong kind of code.
    for (int end = 2; end < 4; ++end)
        MDL_Collector_Box(Z_SH.create(this, end));
    for (int end = 0; end < 2; ++end) {
        Z_Date.create(this, end);
        Z_Groh.create(this, end)->setZ_Caption(QString());
        // Z_Select 0 and 1 list the routes of criterion 4 from K_Mantaghe; 2 and 3 below list the
        // regions of criterion 5 from AD_Mantaghe.
        Z_Select.create(this, end)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_Mantaghe")},
                                                    {QStringLiteral("z_ID_Name"), QStringLiteral("ID_K_M")},
                                                    {QStringLiteral("z_Name_Name"), QStringLiteral("Name_K_M")},
                                                    {QStringLiteral("z_Caption"), QString()}});
    }
    for (int end = 2; end < 4; ++end) {
        Z_Select.create(this, end)->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("AD_Mantaghe")},
                                                    {QStringLiteral("z_ID_Name"), QStringLiteral("ID_AM")},
                                                    {QStringLiteral("z_Name_Name"), QStringLiteral("Name_AM")},
                                                    {QStringLiteral("z_Caption"), QString()}});
    }
    Combox.create(this, PeriodCombo)->addItems(MDL_Payment_Periods());
    Combox.create(this, StateCombo)->addItems(FrmKmVosolTexts::States);
    createButtons();
}

CriterionRow frm_KM_Vosol::criterion(int row) const
{
    // Gives the inputs belonging to a row, from before to. The default branch serves the state
    // row, so a newly added row needs its own case or it would get the state combo.
    const auto inputs = [this, row]() -> QList<QWidget*> {
        switch (row) {
        case 0: return {TxT[0], TxT[1]};
        case 1: return {Z_SH[0], Z_SH[1]};
        case 2: return {Z_SH[2], Z_SH[3]};
        case 3: return {Z_Date[0], Z_Date[1]};
        case 4: return {Z_Select[0], Z_Select[1]};
        case 5: return {Z_Select[2], Z_Select[3]};
        case 6: return {TxT[2], TxT[3]};
        case 7: return {Z_Groh[0], Z_Groh[1]};
        case 8: return {TxT[4], TxT[5]};
        case PeriodRow: return {Combox[PeriodCombo]};
        default: return {Combox[StateCombo]};
        }
    };
    // Range rows also hand over their from and to labels, which the two combo rows do not have.
    if (row < RangeRows)
        return {CheBox[row], inputs(), lblAZ[row], lblTa[row]};
    return {CheBox[row], inputs()};
}

void frm_KM_Vosol::layOut()
{
    layOutCriteria(FrmKmVosolTexts::Criteria, nullptr, QSize(760, 560));
}

void frm_KM_Vosol::setEnterSteps()
{
    QList<EnterStep> steps;
    // Each row leads on to the tick box of the next, and row 10 to the confirm button. The cast
    // gives both branches of the conditional the common type QWidget*.
    for (int row = 0; row < Rows; ++row)
        steps << rowSteps(row, row + 1 < Rows ? static_cast<QWidget*>(CheBox[row + 1]) : cmdSelect, true);
    // The two combos get steps of their own: the period leads to the state's tick box, the state
    // to the confirm button.
    steps << EnterStep{Combox[PeriodCombo], [this] { return CheBox[StateRow]; }};
    steps << EnterStep{Combox[StateCombo], [this] { return cmdSelect; }};
    m_enter.setSteps(steps);
}

CollectionFilter frm_KM_Vosol::filter() const
{
    CollectionFilter filter;
    // The enum value is used directly as the tick box index, so the order of CollectionRange must
    // stay that of the rows. Both ends are stored even when the row is not ticked; the flag beside
    // them tells whether they count.
    const auto setRange = [&](CollectionRange row, qint64 from, qint64 to) {
        filter.range(row) = {CheBox[int(row)]->isChecked(), from, to};
    };
    setRange(CollectionRange::Receipt, MDL_Box_Number(TxT[0]), MDL_Box_Number(TxT[1]));
    setRange(CollectionRange::Benefactor, qint64(Z_SH[0]->z_ID()), qint64(Z_SH[1]->z_ID()));
    setRange(CollectionRange::Collector, qint64(Z_SH[2]->z_ID()), qint64(Z_SH[3]->z_ID()));
    // Dates are held as text, so they have a field of their own and do not pass through setRange,
    // which takes numbers.
    filter.issueDates = {CheBox[int(CollectionRange::IssueDate)]->isChecked(), Z_Date[0]->Text(), Z_Date[1]->Text()};
    setRange(CollectionRange::Route, Z_Select[0]->z_ID(), Z_Select[1]->z_ID());
    setRange(CollectionRange::Region, Z_Select[2]->z_ID(), Z_Select[3]->z_ID());
    setRange(CollectionRange::RouteRow, MDL_Box_Number(TxT[2]), MDL_Box_Number(TxT[3]));
    setRange(CollectionRange::Group, Z_Groh[0]->z_ID(), Z_Groh[1]->z_ID());
    setRange(CollectionRange::Document, MDL_Box_Number(TxT[4]), MDL_Box_Number(TxT[5]));
    // Unticked, the period keeps the value a new CollectionFilter starts with; the same holds for
    // the state below.
    if (CheBox[PeriodRow]->isChecked())
        filter.period = MDL_Period_Months(Combox[PeriodCombo]);
    // The combo counts from 0 and the filter from 1: the first entry gives state 1, the second
    // state 2.
    if (CheBox[StateRow]->isChecked())
        filter.state = Combox[StateCombo]->currentIndex() + 1;
    return filter;
}

bool frm_KM_Vosol::checkInput()
{
    // refuseReversed answers true when it turns the input down, hence the negation. A receipt
    // range from 500 to 200 is such a case.
    return !refuseReversed(MDL_Reversed_Collection_Range(filter()), FrmKmVosolTexts::Reversed);
}

bool frm_KM_Vosol::S_Data()
{
    // A failed build leaves g_KM_Pr_Mode as it was, so the mode does not change without a new
    // list.
    if (!MDL_Build_Collection_List(filter()))
        return false;
    g_KM_Pr_Mode = ReceiptListMode::Collection;
    return true;
}
