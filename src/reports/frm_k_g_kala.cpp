/*
 * Sets up the goods report around shared parts: the rows, the view V_tmp_Faktor and the audience
 * are named here but come from outside, while the sorts, layouts and start dates are set here. The
 * goodsCodeRow hook adds the one step a table cannot express, enabling the goods code row
 * according to the loaded levels.
 */
#include "reports/frm_k_g_kala.h"

#include "controls/z_kala.h"
#include "core/globals.h"
#include "reports/goods_report.h"
#include "warehouse/goods_levels.h"

#include <QCheckBox>

namespace {

// Must follow the goods code row's check box if MDL_Goods_Report_Rows is reordered.
constexpr int GoodsCheck = 4;

// A goods code is only whole once the warehouse has loaded its levels.
void goodsCodeRow(TableReport& form)
{
    // Comes before the test of g_Len_Kala; a length of 0 leaves the check box disabled.
    MDL_Fill_Levels();
    form.CheBox[GoodsCheck]->setEnabled(g_Len_Kala > 0);
}

// The same lookup fills selects 0 and 1, one for each end of the range.
ReportTable goodsTable()
{
    return {
        .key = "frm_K_G_Kala",
        .caption = QStringLiteral("گزارش كمكهاي غير نقدي از ولمارين"),
        .rows = MDL_Goods_Report_Rows(),
        .selects = {{0, {"K_SetK", "ID_K_SetK", "Name_K_SetK"}}, {1, {"K_SetK", "ID_K_SetK", "Name_K_SetK"}}},
        .digits = {2, 3},
        .shortDigits = {0, 1},
        .sortCombo = 1,
        .layoutCombo = 0,
        .sorts = {{"كد ولمار", "Code_K", "Code_KM"},
                  {"نام ولمار", "Name_S", MDL_Participating_Surname},
                  {"شماره حواله", "Code_F"},
                  {"مبلغ", "Price"},
                  {"تعداد", "Num_K"},
                  {"تاريخ حواله", "Date_F"},
                  {"حساب", "Name_K_SetK"},
                  {"كد كالا", "Code_KL"},
                  {"نام كالا", "Name_Kala"}},
        .layouts = {{"گزارش ساده", "_Havale2"}, {"گزارش گروهي ولمار", "_Havale"}, {"گزارش گروهي كالا", "_Havale_G"}},
        .firstMode = 0,
        .enterLists = {0, 1},
        .fromDates = {0},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1},
        .makeView = MDL_Where_Only<MDL_Make_Faktor_View>,
        .audience = MDL_Goods_Audience,
        .printSource = QStringLiteral("V_tmp_Faktor"),
        .setUp = goodsCodeRow,
    };
}

}  // namespace

ReportTable frm_K_G_Kala::reportTable()
{
    return goodsTable();
}

frm_K_G_Kala::frm_K_G_Kala(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
