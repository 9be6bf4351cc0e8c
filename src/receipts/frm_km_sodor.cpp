/*
 * Collects the month, the ticked ranges and the print order for a run of monthly receipts and
 * builds the list of benefactors due. criterion() names the controls of each row and filter()
 * reads the same controls into an IssueFilter, so the two must agree on which control belongs to
 * which row. checkInput tests such a filter, and S_Data reads a fresh one for
 * MDL_Build_Issue_Candidates. After a successful run S_Data sets g_KM_Pr_Mode, which the receipt
 * list window reads when it is constructed.
 */
#include "receipts/frm_km_sodor.h"

#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/receipt_input.h"
#include "receipt_common/receipt_state.h"
#include "report_engine/report_printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace FrmKmSodorTexts {
const QString Caption = QStringLiteral("صدور قبوض مشاركت ماهيانه");
// In the order of the rows. The fifth is empty because loadDefaults takes its text from g_KMX1.
const QStringList Rows = {QStringLiteral("كد ولمار"), QStringLiteral("حساب"),      QStringLiteral("مسير"),
                          QStringLiteral("منطقه"),    QString(),                   QStringLiteral("رديف"),
                          QStringLiteral("روز تخليه"), QStringLiteral("گروه"),      QStringLiteral("شيوه پرداخت")};
const QStringList Months = {QStringLiteral("1 - فروردين"), QStringLiteral("2 - ارديبهشت"), QStringLiteral("3 - خرداد"),
                            QStringLiteral("4 - تير"),     QStringLiteral("5 - مرداد"),    QStringLiteral("6 - شهريور"),
                            QStringLiteral("7 - مهر"),     QStringLiteral("8 - آبان"),     QStringLiteral("9 - آذر"),
                            QStringLiteral("10- دي"),      QStringLiteral("11- بهمن"),     QStringLiteral("12- اسفند")};
// The place in this list is cast straight to IssueOrder, so the two must keep the same order.
const QStringList Orders = {QStringLiteral("1 - كد ولمار"), QStringLiteral("2 - مسير"),          QStringLiteral("3 - آدرس"),
                            QStringLiteral("4 - مبلغ"),     QStringLiteral("5 - شيوه پرداخت"), QStringLiteral("6 - رديف آدرس")};
const QString Month = QStringLiteral(":ماه");
const QString Year = QStringLiteral(":سال");
const QString Order = QStringLiteral(":ترتيب چاپ");
const QString Ranges = QStringLiteral("محدوده ها");
const QString YearDigits = QStringLiteral("سال را با چهار رقم وارد كنيد");
const QString Reversed = QStringLiteral("در رديف «%1» مقدار «از» بزرگتر از «تا» است؛ هيچ ولماري در اين محدوده نيست");
const QString Finding = QStringLiteral("در حال يافتن ولمارين سررسيد شده ...");
}

constexpr int Rows = 9;
constexpr int RangeRows = 7;  // rows with from and to labels
constexpr int PeriodRow = 8;
constexpr int MonthCombo = 0;
constexpr int PeriodCombo = 1;
constexpr int OrderCombo = 2;
constexpr int YearBox = 0;

// The look-up rows 1 to 4, each a from and a to box.
constexpr LookupTable SelectTables[] = {{"K_SetN", "ID_K_SetN", "Name_K_SetN"},
                                        {"K_Mantaghe", "ID_K_M", "Name_K_M"},
                                        {"AD_Mantaghe", "ID_AM", "Name_AM"},
                                        {"KM_X1", "ID_KM_X1", "Name_KM_X1"}};

}

frm_KM_Sodor::frm_KM_Sodor(QWidget* parent)
    : CriteriaWindow(parent, QStringLiteral("frm_KM_Sodor"), FrmKmSodorTexts::Caption)
{
    createControls();
    layOut();
    setEnterSteps();
    Form_Load();
    loadDefaults();
}

void frm_KM_Sodor::createControls()
{
    createCriteria(FrmKmSodorTexts::Rows, RangeRows);
    for (int end = 0; end < 2; ++end) {
        MDL_Benefactor_Box(Z_SH.create(this, end));
        Z_Groh.create(this, end)->setZ_Caption(QString());
    }
    // Two boxes to a look-up row: boxes 4 and 5 both give 2 when halved, which is the third table,
    // and criterion() hands them out for row 3.
    for (int select = 0; select < 8; ++select) {
        MDL_Look_Up_In(Z_Select.create(this, select), SelectTables[select / 2]);
    }
    for (int box = 0; box <= 4; ++box)
        MDL_Digits_Only(TxT.create(this, box));
    TxT[YearBox]->setMaxLength(4);
    Combox.create(this, MonthCombo)->addItems(FrmKmSodorTexts::Months);
    Combox.create(this, PeriodCombo)->addItems(MDL_Payment_Periods());
    Combox.create(this, OrderCombo)->addItems(FrmKmSodorTexts::Orders);
    createButtons();
}

CriterionRow frm_KM_Sodor::criterion(int row) const
{
    const auto inputs = [this, row]() -> QList<QWidget*> {
        switch (row) {
        case 0: return {Z_SH[0], Z_SH[1]};
        case 1:
        case 2:
        case 3:
        case 4: return {Z_Select[(row - 1) * 2], Z_Select[(row - 1) * 2 + 1]};
        case 5: return {TxT[1], TxT[2]};
        case 6: return {TxT[3], TxT[4]};
        case 7: return {Z_Groh[0], Z_Groh[1]};
        default: return {Combox[PeriodCombo]};
        }
    };
    // The group row has two ends as well, but it lies beyond RangeRows, the number of labelled
    // rows given to createCriteria, so it goes without the from and to labels.
    if (row < RangeRows)
        return {CheBox[row], inputs(), lblAZ[row], lblTa[row]};
    return {CheBox[row], inputs()};
}

void frm_KM_Sodor::layOut()
{
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(FrmKmSodorTexts::Month, this));
    month->addWidget(Combox[MonthCombo], 1);
    month->addWidget(new QLabel(FrmKmSodorTexts::Year, this));
    month->addWidget(TxT[YearBox]);
    month->addWidget(new QLabel(FrmKmSodorTexts::Order, this));
    month->addWidget(Combox[OrderCombo], 1);
    layOutCriteria(FrmKmSodorTexts::Ranges, month, QSize(720, 520));
}

void frm_KM_Sodor::loadDefaults()
{
    // The month is read from the two characters at places 5 and 6, counted from 0: 07 there gives
    // index 6. A month that cannot be read gives 0 - 1 = -1, which selects nothing.
    Combox[MonthCombo]->setCurrentIndex(g_Today.mid(5, 2).toInt() - 1);
    TxT[YearBox]->setText(g_Today.left(4));
    Combox[PeriodCombo]->setCurrentIndex(0);
    Combox[OrderCombo]->setCurrentIndex(0);
    CheBox[4]->setText(g_KMX1);
    for (int row = 0; row < Rows; ++row)
        CheBox[row]->setChecked(false);
    // Called outright, because unticking a box that is already unticked sends no toggled signal.
    followCriteria();
}

void frm_KM_Sodor::setEnterSteps()
{
    QList<EnterStep> steps;
    const auto nextTick = [this](int row) -> QWidget* { return row + 1 < Rows ? static_cast<QWidget*>(CheBox[row + 1]) : Combox[MonthCombo]; };
    for (int row = 0; row < Rows; ++row)
        steps << rowSteps(row, nextTick(row), false);
    steps << EnterStep{Combox[PeriodCombo], [this] { return Combox[MonthCombo]; }};
    steps << EnterStep{Combox[MonthCombo], [this] { return TxT[YearBox]; }};
    steps << EnterStep{TxT[YearBox], [this] { return cmdSelect; }, [this] { return MDL_Box_Number(TxT[YearBox]) > 0; }};
    m_enter.setSteps(steps);
}

IssueFilter frm_KM_Sodor::filter() const
{
    IssueFilter filter;
    filter.monthKey = MDL_Issue_Month_Key(TxT[YearBox]->text(), Combox[MonthCombo]->currentIndex() + 1);
    // Both ends are stored even for an unticked row; the flag beside them carries the tick. The
    // value of the IssueRange is used as the row number, so the enum must follow the order of the
    // rows.
    const auto setRange = [&](IssueRange row, qint64 from, qint64 to) {
        filter.range(row) = {CheBox[int(row)]->isChecked(), from, to};
    };
    setRange(IssueRange::Benefactor, qint64(Z_SH[0]->z_ID()), qint64(Z_SH[1]->z_ID()));
    for (const IssueRange row : {IssueRange::Heading, IssueRange::Route, IssueRange::Region, IssueRange::Extra}) {
        // The same sum as in criterion(): a row of 2 gives first = 2 and so boxes 2 and 3.
        const int first = (int(row) - 1) * 2;
        setRange(row, Z_Select[first]->z_ID(), Z_Select[first + 1]->z_ID());
    }
    setRange(IssueRange::RouteRow, MDL_Box_Number(TxT[1]), MDL_Box_Number(TxT[2]));
    setRange(IssueRange::DayOfMonth, MDL_Box_Number(TxT[3]), MDL_Box_Number(TxT[4]));
    setRange(IssueRange::Group, Z_Groh[0]->z_ID(), Z_Groh[1]->z_ID());
    if (CheBox[PeriodRow]->isChecked())
        filter.period = MDL_Period_Months(Combox[PeriodCombo]);
    // currentIndex is -1 when nothing is chosen; max turns that into 0, the first order in the
    // list.
    filter.order = IssueOrder(std::max(0, Combox[OrderCombo]->currentIndex()));
    return filter;
}

bool frm_KM_Sodor::checkInput()
{
    if (!MDL_Check_Required(Combox[MonthCombo], CheckRule::NotEmpty)
        || !MDL_Check_Required(TxT[YearBox], CheckRule::Positive))
        return false;
    const IssueFilter chosen = filter();
    // A year such as 99 passes the Positive check above, and the box's maximum length only stops
    // longer texts; an empty month key is what tells here that the year was not usable.
    if (chosen.monthKey.isEmpty()) {
        MDL_Msgbox(FrmKmSodorTexts::YearDigits, MsgKind::Warning, windowTitle());
        TxT[YearBox]->setFocus();
        return false;
    }
    return !refuseReversed(MDL_Reversed_Range(chosen), FrmKmSodorTexts::Reversed);
}

// The mode is set only after the candidates are built, so a failed run leaves g_KM_Pr_Mode as it
// was. It has to be set before the list window is made, which copies it in its constructor.
bool frm_KM_Sodor::S_Data()
{
    // Kept alive until the function returns, because the callback handed to the run comes from it.
    ReportProgressWindow progress(this, FrmKmSodorTexts::Finding);
    if (!MDL_Build_Issue_Candidates(filter(), progress.callback()))
        return false;
    g_KM_Pr_Mode = ReceiptListMode::Issue;
    return true;
}

void frm_KM_Sodor::beforeList()
{
    g_KM_Title = Combox[MonthCombo]->currentText().mid(2).trimmed() + QLatin1Char(' ') + TxT[YearBox]->text();
}
