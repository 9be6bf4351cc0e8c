#include "reports/frm_k_g_velmar.h"

#include "controls/z_select.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "report_engine/report_launch.h"
#include "reports/benefactor_view.h"
#include "reports/general_hub.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

namespace FrmKGVelmarTexts {
const QString Caption = QStringLiteral("گزارش كل ولمارين");
const QStringList Sorts = {QStringLiteral("1 - كد ولمار"), QStringLiteral("2 - نام ولمار"), QStringLiteral("3 - تلريخ شروع"),
                           QStringLiteral("4 - شغل ولمار"), QStringLiteral("5 - تلفن"),      QStringLiteral("6 - آدرس")};
const QStringList Layouts = {QStringLiteral("1 - گزارش ساده"), QStringLiteral("2 - كارت عضويت"),
                             QStringLiteral("3 - گزارش همراه دار"), QStringLiteral("4 - پاكت نامه"),
                             QStringLiteral("5 - آدرس پستي")};
const QString CardTitle = QStringLiteral("كارت شناسايي");
const QString SortCaption = QStringLiteral(":ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
}

// The detail reports by button index: caption and window key; index 3 has none.
constexpr DetailReport DetailReports[] = {
    {0, "كل كمك ها", "frm_K_G_Kol"},           {1, "كمك هاي نقدي", "frm_K_G_Naghd"},
    {2, "كمك هاي غير نقدي", "frm_K_G_Kala"},   {4, "چكهاي دريافتي", "frm_K_G_Checks"},
    {5, "سفارش خدمات", "frm_K_GH_Khadamat"},  {6, "تعهدات", "frm_K_G_Bedehi"},
};

const char* const LayoutNames[] = {"K_Velmar", "K_Cart", "K_Velmar2", "K_Pakat", "K_Name"};
constexpr int CardMode = 2;
constexpr char Key[] = "frm_K_G_Velmar";
constexpr qint16 Population = 1;
constexpr int ChartKind = 4;
constexpr int BenefactorList = 40;

// The look-up boxes by index: job from and to, region, street, extra code from and to.
constexpr LookupTable SelectTables[] = {{"K_Jop", "ID_K_Jop", "Name_K_Jop"}, {"K_Jop", "ID_K_Jop", "Name_K_Jop"},
                                        {"AD_Mantaghe", "ID_AM", "Name_AM"}, {"AD_Koche", "ID_AK", "Name_AK"},
                                        {"K_X1", "ID_K_X1", "Name_K_X1"},    {"K_X1", "ID_K_X1", "Name_K_X1"}};
constexpr HubControls Controls{.selects = SelectTables};
constexpr int SortCombo = Controls.sortCombo;

}  // namespace

HubLayouts frm_K_G_Velmar::hubLayouts()
{
    return {Key, Population, {std::begin(LayoutNames), std::end(LayoutNames)}, DetailReports};
}

frm_K_G_Velmar::frm_K_G_Velmar(QWidget* parent)
    : ChartedHub(parent, QLatin1String(Key), FrmKGVelmarTexts::Caption, MDL_General_Hub_Report_Rows(), DetailReports, Population)
{
    setUpControls();
    layOutHub(FrmKGVelmarTexts::SortCaption, FrmKGVelmarTexts::LayoutCaption, {cmdSelect, cmdChart, cmdSMS, cmdExit}, {760, 600});
    Form_Load();
    loadDefaults();
}

void frm_K_G_Velmar::setUpControls()
{
    setUpHub(Controls, MDL_General_Archive_Items(), FrmKGVelmarTexts::Sorts, FrmKGVelmarTexts::Layouts);
    lookUpCodes("K_Velmar", "Code_K", MDL_General_Name({}), BenefactorList);
    createChartButton();
}

void frm_K_G_Velmar::loadDefaults()
{
    startDates({0, 2}, QStringLiteral("1370/01/01"), {1, 3});
    extraFields(6, g_SXM1, 7, g_SX1, Combox[SortCombo]);
    for (int combo = 0; combo < 4; ++combo)
        Combox[combo]->setCurrentIndex(0);
    switchRowsOff();
}

QStringList frm_K_G_Velmar::sortColumns() const
{
    switch (Combox[SortCombo]->currentIndex()) {
    case 6: return {g_SXM1.isEmpty() ? QStringLiteral("ID_K_X1") : QStringLiteral("K_SM1")};
    case 7: return {QStringLiteral("ID_K_X1")};
    default: return MDL_Benefactor_Sort(qMax(Combox[SortCombo]->currentIndex(), 0), QStringLiteral("Code_K"), QStringLiteral("Fame_K"));
    }
}

bool frm_K_G_Velmar::S_Data(int mode)
{
    const FilterConditions filter = conditions();
    if (mode == -1) {
        // The chart groups the benefactor table itself under the same conditions.
        MDL_Open_Chart(this, ChartKind, filter.where);
        return true;
    }
    // A mode the hub has no output for still leaves the view as the rows say.
    if (!MDL_Make_Velmar_View(filter.where))
        return false;
    if (mode < -2 || mode > 5)
        return true;
    if (mode == -2) {
        // Kind 10: the listed benefactors, without amounts.
        if (MdlSMS_Build_Audience(MDL_General_Hub_Audience()))
            MdlSMS_ShowBulkSms(this, 10, false);
        return true;
    }

    if (mode == 0) {
        g_Where_Report = filter.where;
        return true;
    }
    if (mode == CardMode) {
        if (!MDL_Write_Cards(g_ID_Sys))
            return false;
        MDL_Print_Report(cardRequest());
        return true;
    }
    printList(QLatin1String(LayoutNames[mode - 1]));
    return true;
}

void frm_K_G_Velmar::printList(const QString& layout)
{
    printRows(layout, MDL_Benefactor_List_Source(GeneralBenefactors), QStringLiteral("Code_K"), sortColumns());
}

ReportRequest frm_K_G_Velmar::cardRequest()
{
    ReportRequest request;
    request.owner = this;
    request.title = FrmKGVelmarTexts::CardTitle;
    request.name = QLatin1String(LayoutNames[CardMode - 1]);
    // The card sheet is laid out for its paper: the preview keeps its window.
    request.keepWindow = true;
    // Only this workstation's cards, whatever other workstations printed meanwhile, in their pairs'
    // order; the layout sets a pair to a line.
    request.data.source = MDL_Cards_Select();
    request.data.params = {g_ID_Sys};
    request.data.sort = {QStringLiteral("Radif"), QStringLiteral("xZoj")};
    return request;
}
