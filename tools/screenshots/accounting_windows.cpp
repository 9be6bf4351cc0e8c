#include "accounting_windows.h"
#include "shot_helpers.h"
#include "../stderr_prompter.h"

#include "accounting/accounting_database.h"
#include "accounting/frm_a_sanad.h"
#include "accounting/frm_h_sanad.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/form_show.h"

namespace {
constexpr int Period = 94;

// Two goods notes of today over the catalogue's goods, when the register holds none.
bool addNotes()
{
    // Notes already in the register are left alone, so a second call inserts nothing.
    if (MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM A_Faktor")).toLongLong() > 0)
        return true;
    const QVariant benefactor = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(Code_K) FROM K_Velmar"));
    for (int note : {1, 2}) {
        // The line values are computed from ID_K: the good with ID_K 3 gets Num_K 31 and Price
        // 200000 in note 1, then 32 and 250000 in note 2.
        if (!MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, Code_K, ID_K_SetK, Matn, BGN, ID_SH, "
                                                         "ID_U, Dore, Noe_BG) VALUES (?, ?, ?, 1, ?, 1, 100, 1, ?, 1)"),
                                   true, {note, g_Today, benefactor, QStringLiteral("اهدايي جشن نيكوكاري"), g_DBName_H})
            || !MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO A_FFaktor (Code_F, ID_K, Num_K, Code_K, Price) "
                                                            "SELECT ?, ID_K, 10 * ID_K + ?, Code_K, 50000 * (ID_K + ?) FROM A_Kala"),
                                      true, {note, note, note}))
            return false;
    }
    return true;
}
}

// The goods notes of the register's last month, sent to a stand-in of the period that knows
// every kind of goods by a party account of its own.
bool MDL_Shoot_Goods_Invoice(const QString& out)
{
    StderrPrompter prompter;
    MDL_Set_Modal_Showing(false);
    const qint16 period = g_Dore;
    g_Dore = Period;
    const QString hesab = g_DBName_Hesab;
    // The WHERE keeps codes that are already set; ID_K_SetK 1 without one gets Code_HT 501.
    bool shot = addNotes() && MDL_Command_Recordset(Con_H,
                                      QStringLiteral("UPDATE K_SetK SET Code_HT = 500 + ID_K_SetK, Code_Pr = 7, Code_Hz = 8 "
                                                     "WHERE Code_HT IS NULL"),
                                      true)
                && MDL_Make_Accounting_Standin(Period);
    // The name changes even when a step above failed, which is why the restoring lines below run
    // unconditionally.
    g_DBName_Hesab = MDL_Accounting_Database(Period);
    MDL_Attach_Accounting();
    if (shot && MDL_Fill_Accounting_Standin(g_DBName_Hesab)) {
        // A latest date of 1394/06/15 gives 1394/06, so the window covers 1394/06/01 to
        // 1394/06/31; 31 is the longest a month can be. The window lives in this block so that it
        // is destroyed before the database is switched back.
        const QString month = MDL_Find_Data(Con_H, QStringLiteral("SELECT substr(MAX(Date_F), 1, 7) FROM A_Faktor")).toString();
        frm_A_Sanad window({.date = {true, month + QStringLiteral("/01"), month + QStringLiteral("/31")}});
        window.resize(1100, 620);
        shot = shotWindow(&window, out + QStringLiteral("/goods-invoice.png"));
    }
    g_DBName_Hesab = hesab;
    g_Dore = period;
    MDL_Set_Modal_Showing(true);
    // The reopening stands left of the && so that it runs even when the picture failed.
    return MDL_Open_On_Engine(ConH, hesab, false).ok && shot;
}

bool MDL_Shoot_Accounting_Windows(const QString& out)
{
    StderrPrompter prompter;
    MDL_Set_Modal_Showing(false);
    const qint16 period = g_Dore;
    g_Dore = Period;
    frm_H_Sanad window(VoucherSelection{});
    window.resize(1100, 620);
    const bool shot = shotWindow(&window, out + QStringLiteral("/voucher.png"));
    g_Dore = period;
    MDL_Set_Modal_Showing(true);
    return shot;
}
