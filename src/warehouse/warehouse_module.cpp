/*
 * Gives the rest of the program its ways into the warehouse windows, as callbacks put into the
 * window table, the form and window registers and the service hooks. Installing opens nothing; a
 * window is made when its callback runs.
 */
#include "warehouse/warehouse_module.h"

#include "forms_common/form_show.h"
#include "forms_common/service_hooks.h"
#include "lists/list_services.h"
#include "shell/window_table.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_find_kala.h"
#include "warehouse/frm_a_havale.h"
#include "warehouse/frm_a_selkala.h"
#include "warehouse/frm_a_tkala.h"
#include "warehouse/goods_levels.h"

void MDL_Install_Warehouse()
{
    WarehouseWindows& windows = warehouseWindows();
    windows.noteWindow = [](QWidget* owner) { return new Frm_A_Havale(owner); };
    windows.finder = [](QWidget* owner) { return new frm_A_Find_Kala(owner); };
    windows.browser = [](QWidget* owner) { return new frm_A_SelKala(owner); };
    // The goods editor has no window number of its own: the window check lets only the master
    // login open it from the finder.
    windows.goodsEditor = [](QWidget* owner, qint64 key) {
        GoodsHandOver handOver = MDL_Goods_Hand_Over(key);
        // Goods lie one level below the last group level, so two group levels make this 3. The
        // count is read at each opening and follows the levels loaded by then.
        handOver.level = g_Level_Count + 1;
        auto* editor = new frm_A_Tkala(handOver, owner);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        // An editor that was not shown is never closed, so WA_DeleteOnClose would not free it.
        if (!MDL_Show_Child(editor, Showing::Modal, RightsCheck::Check))
            delete editor;
    };
    MDL_Register_Form(QStringLiteral("Frm_A_Havale"), [](QWidget* owner) {
        // Both globals are set before the window is made, so a kind or edit key left from earlier
        // use does not reach it.
        g_Havale_Mode = HavaleKind::Donated;
        g_Edit_A_Havale = 0;
        return new Frm_A_Havale(owner);
    });
    MDL_Register_Window(QStringLiteral("zn_A_KHavale"),
                        [] { MDL_Anbar_OpenList(MDL_Window_Owner(), HavaleKind::Donated, 0); });
    MDL_Register_Window(QStringLiteral("MDL_Anbar_FindKala"), [] {
        // Both variables end with this call, so whatever the finder leaves in them is dropped.
        QString code = QStringLiteral("0");
        QVariant key;
        MDL_Anbar_FindKala(MDL_Window_Owner(), code, key, false);
    });
    listServices().anbarOpenList = &MDL_Anbar_OpenList;
    serviceHooks().findGoods = &MDL_Anbar_FindKala;
}

void MDL_Reset_Warehouse_State()
{
    MDL_Reset_Levels();
    MDL_Reset_Anbar_Entry();
    // Empties every callback in the table; MDL_Install_Warehouse must run again before one is
    // called.
    warehouseWindows() = {};
}
