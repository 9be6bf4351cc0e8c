/*
 * Lists both kinds of benefactors together and serves as the hub from which the detail reports
 * start. S_Data turns the filter rows into conditions, rebuilds V_tmp_Velmar_TG under them, and
 * then messages, charts, prints or leaves the conditions in g_Where_Report, depending on its mode.
 * The view is a union of one select per half, narrowed through keys chosen beforehand, and the
 * print source and audience read it under one set of column names.
 */
#include "reports/frm_k_g_tagmi.h"

#include "controls/z_date.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "reports/benefactor_view.h"
#include "reports/detail_view.h"
#include "reports/general_hub.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

namespace FrmKGTagmiTexts {
const QString Caption = QStringLiteral("گزارش تجميعي ولمارين");
// The position counts: sortColumns treats the seventh item separately and passes the others on by
// index.
const QStringList Sorts = {QStringLiteral("1 - كد خير"),    QStringLiteral("2 - نام خير"), QStringLiteral("3 - تلريخ شروع"),
                           QStringLiteral("4 - شغل خير"),    QStringLiteral("5 - تلفن"),    QStringLiteral("6 - آدرس"),
                           QStringLiteral("7 - تاريخ تولد")};
// Same order as LayoutNames, since the printed name is looked up by position.
const QStringList Layouts = {QStringLiteral("1 - گزارش ساده"), QStringLiteral("2 - گزارش همراه دار"),
                             QStringLiteral("3 - گزارش تاريخ تولد"), QStringLiteral("4 - گزارش كاربر")};
const QString SortCaption = QStringLiteral(":به ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
// This and the next text become the Noe_Velmar column and are put between single quotes as they
// are, so neither may contain one.
const QString General = QStringLiteral("ولمارين عمومي");
const QString Participating = QStringLiteral("ولمارين مشاركتي");
}

// The last field is the key of the report to open, such as frm_K_G_Kol, and has to match the key
// in that report's own table.
constexpr DetailReport DetailReports[] = {
    {0, "كل كمك ها", "frm_K_G_Kol"},         {1, "كمك هاي نقدي", "frm_K_G_Naghd"},
    {2, "كمك هاي غير نقدي", "frm_K_G_Kala"}, {3, "خدمات دريافتي", "frm_K_G_Khadamat"},
    {4, "چكهاي دريافتي", "frm_K_G_Checks"},  {5, "سفارش خدمات", "frm_K_GH_Khadamat"},
    {6, "تعهدات", "frm_K_G_Bedehi"},         {7, "ذبح", "frm_K_G_BB"},
};

const char* const LayoutNames[] = {"K_Velmar_T", "K_Velmar_T2", "K_Velmar_T3", "K_Velmar_T4"};
constexpr char Key[] = "frm_K_G_Tagmi";
constexpr qint16 Population = 3;
constexpr qint16 ChartKind = 18;
constexpr int UserList = 98;

// The position is the select control's number: 0 and 1 for the job range, 2 for the area, 3 for
// the street, 4 and 5 for the last range. MDL_Aggregated_Report_Rows refers to these numbers.
constexpr LookupTable SelectTables[] = {{"K_Jop", "ID_K_Jop", "Name_K_Jop"},   {"K_Jop", "ID_K_Jop", "Name_K_Jop"},
                                        {"AD_Mantaghe", "ID_AM", "Name_AM"},   {"AD_Koche", "ID_AK", "Name_AK"},
                                        {"K_Jazb", "ID_K_Jazb", "Name_K_Jazb"}, {"K_Jazb", "ID_K_Jazb", "Name_K_Jazb"}};
constexpr HubControls Controls{.selects = SelectTables};
// Taken from Controls so that sortColumns reads the same list that setUpHub was told to use.
constexpr int SortCombo = Controls.sortCombo;

// A half's benefactors with their group and street.
QString benefactors(const DetailHalf& half)
{
    // Either table is called K, so one set of filter conditions fits both halves. A benefactor
    // without a matching group or street is left out by the inner joins.
    return QStringLiteral(" FROM ") + half.table
        + QStringLiteral(" AS K INNER JOIN G_Groh ON K.ID_G_Groh = G_Groh.ID_G_Groh INNER JOIN AD_Koche ON K.ID_AKx = AD_Koche.ID_AKx");
}

}  // namespace

// Conditions may name only K, G_Groh and AD_Koche, the tables benefactors joins, and a K column
// must exist in both halves' tables.
QList<ReportRow> MDL_Aggregated_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    return {
        {{0, K::DateRange, QStringLiteral("K.Date_S")}, "شروع همكاري", C::Date, 0, 1, 0, 0},
        {{1, K::DateRange, QStringLiteral("K.Date_E")}, "اتمام همكاري", C::Date, 2, 3, 1, 1},
        {{2, K::CodeRange, QStringLiteral("K.ID_K_Jop")}, "شغل خير", C::Select, 0, 1, 2, 2},
        {{3, K::GroupSubtree, QStringLiteral("G_Groh.Code_GC")}, "گروه", C::Group, 0, 1, 3, 3},
        {{9, K::CodeRange, QStringLiteral("K.ID_K_Jazb")}, "جذب كننده", C::Select, 4, 5, 5, 5},
        {{4, K::Lookup, QStringLiteral("AD_Koche.ID_AM")}, "منطقه", C::Select, 2},
        {{5, K::Lookup, QStringLiteral("AD_Koche.ID_AK")}, "خيابان", C::Select, 3},
        {{6, K::MonthDayRange, QStringLiteral("K.Date_T")}, "تاريخ تولد", C::Date, 4, 5, 4, 4},
        {{7, K::Choice, QStringLiteral("K.BGN")}, "بايگاني", C::Choice, 0},
        {{8, K::Choice, QStringLiteral("K.Jens")}, "جنسيت", C::Choice, 1},
        {{10, K::Lookup, QStringLiteral("K.ID_U")}, "كاربر:", C::Code, 0},
    };
}

// Builds two statements side by side, one choosing keys under the conditions and one showing the
// rows for those keys.
bool MDL_Make_Velmar_TG_View(const ChartCondition& where)
{
    QStringList chosen;
    QStringList shown;
    QVariantList values;
    for (const DetailHalf& half : MDL_Detail_Halves(3)) {
        const QString noe = QString::number(half.population);
        const QString code = QStringLiteral("K.") + half.key;
        const bool general = half.population == 1;
        // The half's number is kept beside the code because both halves may have, say, a
        // benefactor 15. The test above 0 gives the appended conditions a WHERE to follow.
        chosen << QStringLiteral("SELECT ") + code + QStringLiteral(", ") + noe + benefactors(half) + QStringLiteral(" WHERE ")
                + code + QStringLiteral(" > 0") + where.text;
        // The condition text is repeated for each half, so its values must be too: two halves with
        // three values bind six, in the order of the text.
        values << where.values;
        // UNION ALL matches by position, so both halves must list the same columns in the same
        // order. General benefactor 15 gives Code_K 15, Code_Ks 15, Code_KM NULL and Noe_Pay 10;
        // participating benefactor 15 gives Code_K 15, Code_Ks NULL, Code_KM 15 and Noe_Pay 11.
        shown << QStringLiteral("SELECT ") + code + QStringLiteral(" AS Code_K, '") + (general ? FrmKGTagmiTexts::General : FrmKGTagmiTexts::Participating)
                + QStringLiteral("' AS Noe_Velmar, K.") + (general ? QStringLiteral("Name_K") : QStringLiteral("Name_KM"))
                + QStringLiteral(" AS Name_K, K.") + (general ? QStringLiteral("Fame_K") : QStringLiteral("Fame_KM"))
                + QStringLiteral(" AS Fame_K, K.Jens, K.Date_S, K.Date_E, K.Tel, K.Fax, K.Mobile, AD_Koche.ID_AKx, K.P_ADD, K.ID_K_Jop, "
                                 "K.Email, K.Matn, K.ID_SH, K.BGN, K.ID_U, K.Date_T, G_Groh.ID_G_Groh, K.ID_K_Jazb, ")
                + (general ? code : QStringLiteral("CAST(NULL AS INTEGER)")) + QStringLiteral(" AS Code_Ks, ")
                + (general ? QStringLiteral("CAST(NULL AS INTEGER)") : code) + QStringLiteral(" AS Code_KM, ")
                + (general ? QStringLiteral("10") : QStringLiteral("11")) + QStringLiteral(" AS Noe_Pay") + benefactors(half)
                + QStringLiteral(" INNER JOIN tmp_Velmar_TG_Keys T ON T.Row_Key = ") + code + QStringLiteral(" AND T.Noe = ") + noe;
    }
    const QString all = QStringLiteral(" UNION ALL ");
    return MDL_Make_Keyed_View(QStringLiteral("V_tmp_Velmar_TG"), QStringLiteral("tmp_Velmar_TG_Keys"), chosen.join(all), values,
                               shown.join(all));
}

// Left joins keep a benefactor whose job, area or user is not found. Date_TT is the month and day
// of birth, so 1365/04/12 gives 04/12.
QString MDL_Aggregated_Print_Source()
{
    return QStringLiteral(
        "SELECT V.*, K_Jop.Name_K_Jop, AD_Mantaghe.Name_AM, AD_Koche.Name_AK, substr(V.Date_T, 6, 5) AS Date_TT, U.Name_U "
        "FROM V_tmp_Velmar_TG V LEFT JOIN K_Jop ON V.ID_K_Jop = K_Jop.ID_K_Jop LEFT JOIN AD_Koche ON V.ID_AKx = AD_Koche.ID_AKx "
        "LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM LEFT JOIN E_Sorvane.PUser U ON V.ID_U = U.Code_U");
}

// The lists pair by position, so the view's Code_K fills Code_S and its Code_Ks fills Code_K,
// which is NULL for a participating benefactor.
SmsAudience MDL_Aggregated_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD, A::Onvan,
             A::Payment_ID_Meli},
            QStringLiteral("SELECT Code_K, Code_Ks, Code_KM, Mobile, Tel, ") + MDL_General_Name({})
                + QStringLiteral(", Get_Add(ID_AKx, P_ADD), Jens(Jens), ")
                + MDL_PayId_Kind(QStringLiteral("Noe_Pay"), true, {}) + QStringLiteral(" FROM V_tmp_Velmar_TG WHERE Code_K > -1"),
            {}};
}

HubLayouts frm_K_G_Tagmi::hubLayouts()
{
    return {Key, Population, {std::begin(LayoutNames), std::end(LayoutNames)}, DetailReports};
}

frm_K_G_Tagmi::frm_K_G_Tagmi(QWidget* parent)
    : ChartedHub(parent, QLatin1String(Key), FrmKGTagmiTexts::Caption, MDL_Aggregated_Report_Rows(), DetailReports, Population)
{
    setUpHub(Controls, MDL_General_Archive_Items(), FrmKGTagmiTexts::Sorts, FrmKGTagmiTexts::Layouts);
    Z_SH[0]->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("E_Sorvane.PUser")},
                             {QStringLiteral("z_ID_Name"), QStringLiteral("Code_U")},
                             {QStringLiteral("z_Name_Name"), QStringLiteral("Name_U")},
                             {QStringLiteral("z_Caption"), QString()},
                             {QStringLiteral("z_Noe"), UserList}});
    // The birthday row takes months and days.
    Z_Date[4]->setIS_Sal(false);
    Z_Date[5]->setIS_Sal(false);
    // Comes before layOutHub, which is handed cmdChart by value in its button list.
    createChartButton();
    layOutHub(FrmKGTagmiTexts::SortCaption, FrmKGTagmiTexts::LayoutCaption, {cmdSelect, cmdChart, cmdSMS, cmdExit}, {760, 600});
    Form_Load();
    startDates({0, 2}, QStringLiteral("1390/01/01"), {1, 3, 5});
    // startDates is not given date 4, so the birthday range gets its start here: the first of the
    // current month, 1402/05/17 becoming 1402/05/01.
    Z_Date[4]->setText(g_Today.left(8) + QStringLiteral("01"));
    for (int combo = 0; combo < 4; ++combo)
        Combox[combo]->setCurrentIndex(0);
    switchRowsOff();
}

QStringList frm_K_G_Tagmi::sortColumns() const
{
    // With nothing selected the index is -1, which is raised to 0 and sorts as the first item.
    // Date_TT exists in the print source and not in the view, so this order suits printing alone.
    const int index = Combox[SortCombo]->currentIndex();
    // The seventh item: by month and day of birth.
    return index == 6 ? QStringList{QStringLiteral("Date_TT")}
                      : MDL_Benefactor_Sort(qMax(index, 0), QStringLiteral("Code_K"), QStringLiteral("Fame_K"));
}

// Mode -2 messages, -1 charts, 0 hands over the conditions, and 1 to 4 print a layout. False means
// the view could not be built.
bool frm_K_G_Tagmi::S_Data(int mode)
{
    const FilterConditions filter = conditions();
    // Rebuilt for each mode, so what follows reads rows that fit the current filter. On failure
    // g_Where_Report keeps its former value.
    if (!MDL_Make_Velmar_TG_View(filter.where))
        return false;
    switch (mode) {
    case -2:
        // The message window opens only if the audience was built; the result is true either way.
        if (MdlSMS_Build_Audience(MDL_Aggregated_Audience()))
            MdlSMS_ShowBulkSms(this, 100, false);
        return true;
    case -1:
        MDL_Open_Chart(this, ChartKind);
        return true;
    case 0:
        g_Where_Report = filter.where;
        return true;
    default: break;
    }
    // Guards the array index below. A mode outside the layouts prints nothing and still counts as
    // success.
    if (mode < 1 || mode > int(std::size(LayoutNames)))
        return true;
    // Layouts count from 1, so mode 1 prints K_Velmar_T.
    printRows(QLatin1String(LayoutNames[mode - 1]), MDL_Aggregated_Print_Source(), QStringLiteral("Code_K"), sortColumns());
    return true;
}
