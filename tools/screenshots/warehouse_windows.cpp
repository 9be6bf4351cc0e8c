#include "warehouse_windows.h"
#include "shot_helpers.h"

#include "controls/z_kala.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_havale.h"
#include "warehouse/frm_a_nkala.h"
#include "warehouse/frm_a_selkala.h"

#include <QLineEdit>

namespace {

constexpr qint32 General = 1001;

bool addCatalogue()
{
    return shotExec(Con_H, QStringLiteral("INSERT INTO A_T_Vahed (ID_VH, Name_VH) VALUES (901, 'كيسه'), (902, 'حلب'), (903, 'عدد')"))
           && shotExec(Con_H, QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN, BGN) VALUES ('01', 'انبار مركزي', 0), "
                                             "('02', 'انبار پوشاك', 0)"))
           && shotExec(Con_H, QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG, ID_AN, Code_AN) "
                                             "SELECT '0105', '05', 'مواد غذايي', '', 1, ID_AN, '01' FROM A_TAnbar WHERE Code_AN = '01'"))
           && shotExec(Con_H,
                       QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, SN, Name_K, Matn_K, ID_VH, ID_G, BGN, Code_G, Num_J, "
                                      "ID_VH_J, Had, Price_1, Price_2, Price_3, Vazn) "
                                      "SELECT '0105' || c, c, '', n, '', u, G.ID_G, 0, '0105', 1, u, 0, 0, 0, 0, 0 FROM A_Groh G, "
                                      "(SELECT '001' AS c, 'برنج هاشمي' AS n, 901 AS u UNION ALL SELECT '002', 'روغن مايع', 902 "
                                      "UNION ALL SELECT '003', 'حبوبات', 901 UNION ALL SELECT '004', 'كنسرو ماهي', 903) X "
                                      "WHERE G.Code_G = '0105'"));
}

void typeLine(frm_A_NKala* dialog, const QString& code, const QString& quantity, qint64 price)
{
    dialog->Z_Kala[0]->setCode_K(code);
    dialog->TxT[0]->setText(quantity);
    dialog->Z_Price[0]->setPrice(price);
    dialog->CmdSave_Click();
}

bool shootNote(const QString& out)
{
    g_Havale_Mode = HavaleKind::Donated;
    g_Edit_A_Havale = 0;
    Frm_A_Havale window;
    window.Z_Select[0]->setZ_ID(1);
    window.Z_SH[0]->setZ_ID(General);
    window.TxT[1]->setText(QStringLiteral("اهداي عيد نوروز"));
    window.show();
    window.cmdSNew_Click();
    frm_A_NKala* dialog = window.lineDialog();
    typeLine(dialog, QStringLiteral("0105001"), QStringLiteral("10"), 1200000);
    typeLine(dialog, QStringLiteral("0105002"), QStringLiteral("2.5"), 850000);
    typeLine(dialog, QStringLiteral("0105004"), QStringLiteral("24"), 95000);
    dialog->close();
    window.CmdSave_Click();
    const bool shot = shotWindow(&window, out + QStringLiteral("/goods-note.png"));
    window.close();
    return shot;
}

bool shootBrowser(const QString& out)
{
    g_Kala_Search = QStringLiteral("0105002");
    g_Kala_Search_On = true;
    frm_A_SelKala browser;
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
    const bool shot = shotWindow(&browser, out + QStringLiteral("/goods-browser.png"));
    browser.close();
    return shot;
}

}

// The catalogue is read on the accounting connection, which is the program database while no
// accounting year is chosen.
bool MDL_Shoot_Warehouse_Windows(const QString& out)
{
    g_Dore = 0;
    g_DBName_Hesab = g_DBName_H;
    if (!ConH.isOpen() && !MDL_Open_On_Engine(ConH, g_DBName_H, true).ok)
        return shotFail(QStringLiteral("cannot open the catalogue"));
    return addCatalogue() && shootNote(out) && shootBrowser(out);
}
