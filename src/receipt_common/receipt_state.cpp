/*
 * Holds the state that the receipt windows pass to one another and builds the names of the
 * workstation's temporary tables and views. The reset restores the values the globals start with
 * here.
 */
#include "receipt_common/receipt_state.h"

#include "core/globals.h"

qint32 g_KM_Pr_Mode = ReceiptListMode::Issue;
QString g_KM_Month;
QString g_KM_Title;
QList<qint64> g_List_ID;
bool g_Barcode_Mode = false;

void MDL_Reset_Receipt_State()
{
    g_KM_Pr_Mode = ReceiptListMode::Issue;
    g_KM_Month.clear();
    g_KM_Title.clear();
    g_List_ID.clear();
    g_Barcode_Mode = false;
}

namespace {

// With g_ID_Sys 7 the issue view is V_tmp_KM_Sodor7; the name is built anew on each call.
QString ofWorkstation(const char* name)
{
    return QLatin1String(name) + QString::number(g_ID_Sys);
}

}

QString MDL_Issue_View()
{
    return ofWorkstation("V_tmp_KM_Sodor");
}

QString MDL_Collection_View()
{
    return ofWorkstation("V_tmp_KM_Vosol");
}

QString MDL_Chosen_Table()
{
    return ofWorkstation("V_tmp_KM_Chosen");
}

QString MDL_Receipt_Numbers_Table()
{
    return ofWorkstation("V_tmp_KM_Receipts");
}

QString MDL_Receipt_Range_Table()
{
    return ofWorkstation("V_tmp_KM_Ranges");
}
