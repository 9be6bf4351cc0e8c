#include "reports/frm_k_g_naghd.h"

#include "controls/z_select.h"
#include "core/globals.h"
#include "reports/cash_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("گزارش كل كمكهاي نقدي از ولمارين");
const QStringList Sorts = {QStringLiteral("كد ولمار"), QStringLiteral("نام ولمار"), QStringLiteral("شماره رسيد"),
                           QStringLiteral("تاريخ رسيد"), QStringLiteral("مبلغ"), QStringLiteral("حساب"),
                           QStringLiteral("صندوقدار")};
const QStringList Layouts = {QStringLiteral("1 - گزارش ساده"), QStringLiteral("2 - گزارش نوع 2"),
                             QStringLiteral("3 - گزارش ماهيانه"), QStringLiteral("4 - گزارش فيش بانكي")};
const QString Chart = QStringLiteral("آمار");
const QString SortCaption = QStringLiteral(":ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
}

constexpr int SortCombo = 0;
constexpr int LayoutCombo = 1;
constexpr int CashierList = 24;
constexpr int ExtraCodeCheck = 5;
// By population 1, 2, 3.
constexpr qint16 ChartKinds[] = {14, 16, 20};

// The layouts by run mode: the suffix after "K" and the population's prefix, or a name of its
// own; whether the layout is handed the caption of the extra code field.
struct CashLayout {
    const char* suffix;
    const char* fixedName;
    bool extraCaption;
};
constexpr CashLayout Layouts[] = {
    {"_Naghd", nullptr, false},
    {"_Naghd2", nullptr, true},
    {"_Naghd_Mah", nullptr, true},
    {nullptr, "KT_Naghd_Fish", true},
};

constexpr LookupTable SelectTables[] = {{"K_SetN", "ID_K_SetN", "Name_K_SetN"}, {"K_SetN", "ID_K_SetN", "Name_K_SetN"},
                                        {"KN_X1", "ID_KN_X1", "Name_KN_X1"},    {"KN_X1", "ID_KN_X1", "Name_KN_X1"}};

}  // namespace

frm_K_G_Naghd::frm_K_G_Naghd(QWidget* parent)
    : ReportDetail(parent, QStringLiteral("frm_K_G_Naghd"), Texts::Caption, MDL_Cash_Report_Rows())
{
    createRows();
    lookUpCodes("B_Kelvash", "Code_SN", QStringLiteral("Name_SN || ' ' || Fame_SN"), CashierList);
    for (int select = 0; select < int(std::size(SelectTables)); ++select)
        MDL_Look_Up_In(Z_Select[select], SelectTables[select]);
    digitBoxes({0, 1, 2, 3, 4, 5}, 15);
    Combox.create(this, SortCombo)->addItems(Texts::Sorts);
    Combox.create(this, LayoutCombo)->addItems(Texts::Layouts);
    cmdChart = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdChart"), Texts::Chart);
    layOut({{Texts::SortCaption, Combox[SortCombo]}, {Texts::LayoutCaption, Combox[LayoutCombo]}}, {},
           {cmdSelect, cmdChart, cmdSMS, cmdExit});
    resize(640, 420);
    setEnterSteps({Combox[SortCombo], cmdSelect});
    Form_Load();
    startDates({0}, QStringLiteral("1387/01/01"), {1});
    CheBox[ExtraCodeCheck]->setText(g_KNX1);
    Combox[SortCombo]->setCurrentIndex(0);
    Combox[LayoutCombo]->setCurrentIndex(0);
    switchRowsOff();
}

QString frm_K_G_Naghd::sortColumn(qint16 population) const
{
    switch (Combox[SortCombo]->currentIndex()) {
    case 1: return QStringLiteral("Name_S");
    case 2: return QStringLiteral("Code_N");
    case 3: return QStringLiteral("Date_N");
    case 4: return QStringLiteral("Price");
    case 5: return QStringLiteral("Name_K_SetN");
    case 6: return QStringLiteral("Code_SN");
    default: return population == 2 ? QStringLiteral("Code_KM") : QStringLiteral("Code_K");
    }
}

bool frm_K_G_Naghd::makeView(qint16 population, const ChartCondition& own)
{
    return MDL_Make_Naghd_View(population, g_Where_Report, own);
}

qint16 frm_K_G_Naghd::chartKind(qint16 population) const
{
    return population >= 1 && population <= 3 ? ChartKinds[population - 1] : 0;
}

SmsAudience frm_K_G_Naghd::audience() const
{
    return MDL_Cash_Audience();
}

ReportRequest frm_K_G_Naghd::layout(int mode, qint16 population) const
{
    ReportRequest request;
    if (mode < 0 || mode >= int(std::size(Layouts)))
        return request;
    const CashLayout& chosen = Layouts[mode];
    request.name = chosen.fixedName ? QLatin1String(chosen.fixedName)
                                    : QStringLiteral("K") + layoutPrefix(population) + QLatin1String(chosen.suffix);
    if (chosen.extraCaption)
        request.values = {{QStringLiteral("Rezerv"), g_KNX1}};
    request.data.source = MDL_Cash_Print_Source();
    request.data.where = {{QStringLiteral("BGN"), ReportOperator::Greater, {0}}};
    request.data.sort = {sortColumn(population)};
    return request;
}

void frm_K_G_Naghd::cmdSelect_Click()
{
    S_Data(Combox[LayoutCombo]->currentIndex());
}

void frm_K_G_Naghd::cmdChart_Click()
{
    S_Data(-1);
}
