/*
 * Runs the hub window for participating benefactors: it sets up the filter controls, turns the
 * ticked rows into one condition and sends the result to print, charts, messages or a detail
 * report. S_Data is the centre: except for a detail report, it first rebuilds V_tmp_Velmar_M, and
 * each output then reads that view. Modes, layout names and list items are tied together by
 * position, so the tables at the top have to change together. The detail reports get the condition
 * through the global g_Where_Report.
 */
#include "reports/frm_km_g_velmar.h"

#include "controls/z_select.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "receipt_common/payment_periods.h"
#include "report_engine/report_launch.h"
#include "reports/benefactor_view.h"
#include "reports/participating_hub.h"
#include "reports/route_totals.h"
#include "sms/frm_sms.h"
#include "sms/sms_audience.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

namespace FrmKmGVelmarTexts {
const QString Caption = QStringLiteral("گزارش كل ولمارين مشاركتي");
const QStringList Archive = {QStringLiteral("1-فعال"), QStringLiteral("2-بايگاني")};
// These nine items hold positions 0 to 8, which sortColumns switches on; the extra fields follow
// from 9.
const QStringList Sorts = {QStringLiteral("1 - كد ولمار"), QStringLiteral("2 - نام ولمار"), QStringLiteral("3 - تاريخ شروع"),
                           QStringLiteral("4 - شغل ولمار"), QStringLiteral("5 - تلفن"),      QStringLiteral("6 - آدرس"),
                           QStringLiteral("7 - مسير"),      QStringLiteral("8 - گروه"),      QStringLiteral("9 - رديف")};
// Same order as LayoutNames, since the chosen position decides the run mode.
const QStringList Layouts = {QStringLiteral("1 - گزارش ساده"),    QStringLiteral("2 - كارت عضويت"),
                             QStringLiteral("3 - گزارش تاريخ دار"), QStringLiteral("4 - آدرس پستي"),
                             QStringLiteral("5 - گزارش رديف دار"),  QStringLiteral("6 - گزارش همراه دار"),
                             QStringLiteral("7 - گزارش گروهها"),    QStringLiteral("8 - گزارش مجموع"),
                             QStringLiteral("9 - گزارش ايميل")};
const QString Chart = QStringLiteral("آمار");
const QString MoneyChart = QStringLiteral("آمار ريالي");
const QString SortCaption = QStringLiteral(":ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
}

// The number is the button's index, the last text the key of the window it opens.
constexpr DetailReport DetailReports[] = {
    {0, "قبوض", "frm_KM_G_Ghabz"},          {1, "كل كمك ها", "frm_K_G_Kol"},
    {2, "كمك هاي نقدي", "frm_K_G_Naghd"},   {3, "كمك هاي غير نقدي", "frm_K_G_Kala"},
    {4, "خدمات دريافتي", "frm_K_G_Khadamat"}, {5, "چكهاي دريافتي", "frm_K_G_Checks"},
    {6, "سفارش خدمات", "frm_K_GH_Khadamat"}, {7, "تعهدات", "frm_K_G_Bedehi"},
};

// By run mode - 1.
const char* const LayoutNames[] = {"KM_Velmar",  "KM_Cart",    "KM_Velmar2", "KM_Name",   "KM_Velmar3",
                                   "KM_Velmar4", "KM_Velmar5", "KM_GRP",     "KM_Velmar6"};
// A run mode, counted from 1: its entry in LayoutNames is at index 7, KM_GRP.
constexpr int TotalsMode = 8;
constexpr char Key[] = "frm_KM_G_Velmar";
constexpr qint16 Population = 2;
// The chart modes are the button index less 5, as cmdChart_Click works them out: button 0 gives
// -5, button 1 gives -4.
constexpr int HeadChartMode = -5;
constexpr int MoneyChartMode = -4;
constexpr int HeadChartKind = 8;
constexpr int MoneyChartKind = 23;
constexpr int SmsKind = 11;
constexpr int PeriodCombo = 1;
constexpr int BenefactorList = 42;

// The look-up boxes by index.
constexpr LookupTable SelectTables[] = {
    {"K_Jop", "ID_K_Jop", "Name_K_Jop"},     {"K_Jop", "ID_K_Jop", "Name_K_Jop"},
    {"K_SetN", "ID_K_SetN", "Name_K_SetN"},  {"K_SetN", "ID_K_SetN", "Name_K_SetN"},
    {"K_Mantaghe", "ID_K_M", "Name_K_M"},    {"K_Mantaghe", "ID_K_M", "Name_K_M"},
    {"AD_Mantaghe", "ID_AM", "Name_AM"},     {"AD_Koche", "ID_AK", "Name_AK"},
    {"KM_X1", "ID_KM_X1", "Name_KM_X1"},     {"KM_X1", "ID_KM_X1", "Name_KM_X1"},
    {"K_Jazb", "ID_K_Jazb", "Name_K_Jazb"},  {"K_Jazb", "ID_K_Jazb", "Name_K_Jazb"},
};
// Select boxes 6 and 7 are the AD_Mantaghe and AD_Koche entries of SelectTables; inserting a table
// ahead of them means changing these numbers too.
constexpr HubControls Controls{
    .selects = SelectTables, .regionSelect = 6, .streetSelect = 7, .regionCheck = 7, .genderCombo = 4};
constexpr int SortCombo = Controls.sortCombo;

}  // namespace

// Static, so the layouts and detail reports can be read without opening the window.
HubLayouts frm_KM_G_Velmar::hubLayouts()
{
    // The totals mode prints through the route totals, under their own layout's name.
    QStringList layouts{std::begin(LayoutNames), std::end(LayoutNames)};
    layouts[TotalsMode - 1] = MDL_Route_Totals_Layout();
    return {Key, Population, layouts, DetailReports};
}

frm_KM_G_Velmar::frm_KM_G_Velmar(QWidget* parent)
    : ReportHub(parent, QLatin1String(Key), FrmKmGVelmarTexts::Caption, MDL_Participating_Hub_Rows(), DetailReports, Population)
{
    // Unlike the other report windows, its boxes keep their weight with the focus.
    setBoldFocusLook(false);
    // The order matters: layOutHub places the chart buttons that setUpControls creates, and
    // loadDefaults selects items in lists that have to be filled by then.
    setUpControls();
    layOutHub(FrmKmGVelmarTexts::SortCaption, FrmKmGVelmarTexts::LayoutCaption, {cmdSelect, cmdChart[0], cmdChart[1], cmdSMS, cmdExit}, {820, 690});
    Form_Load();
    loadDefaults();
}

void frm_KM_G_Velmar::setUpControls()
{
    setUpHub(Controls, FrmKmGVelmarTexts::Archive, FrmKmGVelmarTexts::Sorts, FrmKmGVelmarTexts::Layouts);
    lookUpCodes("K_Velmar_M", "Code_KM", MDL_Participating_Name({}), BenefactorList);
    digitBoxes({0, 1}, 15);
    digitBoxes({2, 3, 4, 5}, 50);
    // Addresses take any text.
    TxT[6]->setMaxLength(50);
    TxT[7]->setMaxLength(50);
    // Filled here and not by setUpHub, and before loadDefaults picks its first item.
    Combox[PeriodCombo]->addItems(MDL_Payment_Periods());
    cmdChart.create(this, 0, FrmKmGVelmarTexts::Chart);
    cmdChart.create(this, 1, FrmKmGVelmarTexts::MoneyChart);
}

void frm_KM_G_Velmar::loadDefaults()
{
    startDates({0, 2}, QStringLiteral("1370/01/01"), {1, 3});
    // The two extra fields take their captions from the settings and are offered in the sort list
    // too, behind the nine fixed items; sortColumns relies on that order.
    extraFields(9, g_KMXM1, 10, g_KMX1, Combox[SortCombo]);
    for (int combo = 0; combo < 5; ++combo)
        Combox[combo]->setCurrentIndex(0);
    switchRowsOff();
}

// Positions 0 to 5 go to the sort shared with the general hub, under this kind's column names.
// With nothing chosen the index is -1, which qMax turns into 0, the benefactor code.
QStringList frm_KM_G_Velmar::sortColumns() const
{
    switch (Combox[SortCombo]->currentIndex()) {
    case 6: return {QStringLiteral("ID_K_M")};
    case 7: return {QStringLiteral("ID_G_Groh")};
    case 8: return {QStringLiteral("Radif")};
    // An extra field without a caption has no item, so the next one moves up. With both named, 9
    // is KM_SM1 and 10 is ID_KM_X1; with only the second named, 9 is already ID_KM_X1.
    case 9: return {g_KMXM1.isEmpty() ? QStringLiteral("ID_KM_X1") : QStringLiteral("KM_SM1")};
    case 10: return {QStringLiteral("ID_KM_X1")};
    default:
        return MDL_Benefactor_Sort(qMax(Combox[SortCombo]->currentIndex(), 0), QStringLiteral("Code_KM"), QStringLiteral("Fame_KM"));
    }
}

bool frm_KM_G_Velmar::S_Data(int mode)
{
    // Read once, so the view or the detail report gets the rows as they stood when the run began.
    const FilterConditions filter = conditions();
    if (mode == 0) {
        // A detail report joins the benefactors itself under these conditions; no list is made.
        g_Where_Report = filter.where;
        return true;
    }
    // Past this point the view holds the current list; on failure no output may run, as it would
    // read an earlier one.
    if (!MDL_Make_Velmar_M_View(filter.where))
        return false;
    if (mode == HeadChartMode || mode == MoneyChartMode) {
        // Both kinds read the list just made.
        MDL_Open_Chart(this, mode == HeadChartMode ? HeadChartKind : MoneyChartKind);
        return true;
    }
    if (mode == -2) {
        if (MdlSMS_Build_Audience(MDL_Participating_Audience()))
            MdlSMS_ShowBulkSms(this, SmsKind, true);
        return true;
    }
    // Has to come before the general print below, which would otherwise accept mode 8 and print it
    // as a plain benefactor list.
    if (mode == TotalsMode)
        return MDL_Print_Route_Totals(this, g_ID_Sys, QStringLiteral("V_tmp_Velmar_M"));
    // Guards the index mode - 1: with nine layouts, 1 to 9 pass. Other modes, such as -1 or 10,
    // print nothing but leave the view rebuilt.
    if (mode < 1 || mode > int(std::size(LayoutNames)))
        return true;

    // Only the plain list takes the preview's fixed display.
    printRows(QLatin1String(LayoutNames[mode - 1]), MDL_Benefactor_List_Source(ParticipatingBenefactors),
              QStringLiteral("Code_KM"), sortColumns(), mode != 1);
    return true;
}

// Empties the shared condition that S_Data(0) fills, so that one from an earlier detail report
// does not linger.
void frm_KM_G_Velmar::beforeDetail()
{
    g_Where_Report = {};
}

void frm_KM_G_Velmar::cmdChart_Click(int Index)
{
    S_Data(Index - 5);
}
