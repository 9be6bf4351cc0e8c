#include "reports/frm_k_g_kala.h"

#include "controls/z_kala.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "reports/goods_report.h"
#include "warehouse/goods_levels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <iterator>

namespace {

namespace Texts {
const QString Caption = QStringLiteral("گزارش كل كمكهاي غير نقدي از ولمارين");
const QStringList Layouts = {QStringLiteral("گزارش ساده"), QStringLiteral("گزارش گروهي ولمار"),
                             QStringLiteral("گزارش گروهي كالا")};
const QStringList Sorts = {QStringLiteral("كد ولمار"), QStringLiteral("نام ولمار"), QStringLiteral("شماره حواله"),
                           QStringLiteral("مبلغ"),      QStringLiteral("تعداد"),     QStringLiteral("تاريخ حواله"),
                           QStringLiteral("حساب"),      QStringLiteral("كد كالا"),   QStringLiteral("نام كالا")};
const QString SortCaption = QStringLiteral(":به ترتيب");
const QString LayoutCaption = QStringLiteral(":نوع گزارش");
}

constexpr int LayoutCombo = 0;
constexpr int SortCombo = 1;
constexpr int GoodsCheck = 4;
const char* const LayoutSuffixes[] = {"_Havale2", "_Havale", "_Havale_G"};

constexpr LookupTable SelectTables[] = {{"K_SetK", "ID_K_SetK", "Name_K_SetK"}, {"K_SetK", "ID_K_SetK", "Name_K_SetK"}};

}  // namespace

frm_K_G_Kala::frm_K_G_Kala(QWidget* parent)
    : ReportDetail(parent, QStringLiteral("frm_K_G_Kala"), Texts::Caption, MDL_Goods_Report_Rows())
{
    createRows();
    for (int select = 0; select < int(std::size(SelectTables)); ++select)
        MDL_Look_Up_In(Z_Select[select], SelectTables[select]);
    digitBoxes({0, 1}, 6);
    digitBoxes({2, 3}, 15);
    Combox.create(this, LayoutCombo)->addItems(Texts::Layouts);
    Combox.create(this, SortCombo)->addItems(Texts::Sorts);
    layOut({{Texts::LayoutCaption, Combox[LayoutCombo]}, {Texts::SortCaption, Combox[SortCombo]}}, {},
           {cmdSelect, cmdSMS, cmdExit});
    resize(640, 360);
    setEnterSteps({Combox[LayoutCombo], Combox[SortCombo], cmdSelect});
    Form_Load();
    startDates({0}, QStringLiteral("1387/01/01"), {1});
    Combox[LayoutCombo]->setCurrentIndex(0);
    Combox[SortCombo]->setCurrentIndex(0);
    switchRowsOff();
    // A goods code is only whole once the warehouse has loaded its levels.
    MDL_Fill_Levels();
    CheBox[GoodsCheck]->setEnabled(g_Len_Kala > 0);
}

QString frm_K_G_Kala::sortColumn(qint16 population) const
{
    switch (Combox[SortCombo]->currentIndex()) {
    case 1: return QStringLiteral("Name_S");
    case 2: return QStringLiteral("Code_F");
    case 3: return QStringLiteral("Price");
    case 4: return QStringLiteral("Num_K");
    case 5: return QStringLiteral("Date_F");
    case 6: return QStringLiteral("Name_K_SetK");
    case 7: return QStringLiteral("Code_KL");
    case 8: return QStringLiteral("Name_Kala");
    default: return population == 2 ? QStringLiteral("Code_KM") : QStringLiteral("Code_K");
    }
}

bool frm_K_G_Kala::makeView(qint16 population, const ChartCondition& own)
{
    return MDL_Make_Faktor_View(population, g_Where_Report, own);
}

qint16 frm_K_G_Kala::chartKind(qint16) const
{
    return 0;
}

SmsAudience frm_K_G_Kala::audience() const
{
    return MDL_Goods_Audience();
}

ReportRequest frm_K_G_Kala::layout(int mode, qint16 population) const
{
    ReportRequest request;
    if (mode < 0 || mode >= int(std::size(LayoutSuffixes)))
        return request;
    request.name = QStringLiteral("K") + layoutPrefix(population) + QLatin1String(LayoutSuffixes[mode]);
    request.data.source = QStringLiteral("V_tmp_Faktor");
    request.data.where = {{QStringLiteral("BGN"), ReportOperator::Greater, {0}}};
    request.data.sort = {sortColumn(population)};
    return request;
}

void frm_K_G_Kala::cmdSelect_Click()
{
    S_Data(Combox[LayoutCombo]->currentIndex());
}
