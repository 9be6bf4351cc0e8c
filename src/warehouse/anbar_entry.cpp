/*
 * Carries requests into the warehouse windows and choices back out through globals, while the
 * windows are built by functions kept in one shared WarehouseWindows. A goods note is opened by
 * setting its kind and key before its window is built. A goods search hands the code over, shows
 * the finder or browser, and then reads what was left in the g_Sel variables. Where a builder is
 * empty, its window is not opened.
 */
#include "warehouse/anbar_entry.h"

#include "forms_common/form_show.h"
#include "lists/list_window.h"
#include "shell/users.h"

#include <QPointer>
#include <QWidget>

bool g_Havale_FromList = false;
QString g_Kala_Search;
bool g_Kala_Search_On = false;
qint32 g_Sel_ID_K = 0;
QString g_Sel_Code_K;
qint32 g_Sel_ID_AN = 0;
QString g_Sel_Code_AN;

namespace {

struct KindRow {
    qint32 kind;
    qint32 list;
    const char* caption;
};

constexpr KindRow Kinds[] = {
    {HavaleKind::Donated, 41, "كمك غير نقدي از ولمارين"},
    {HavaleKind::Issued, 21, "حواله كالا به مددجويان"},
    {HavaleKind::Basket, 22, "سبد كالا"},
    {HavaleKind::GroupIssued, 25, "حواله كالا به مددجويان"},
};

const KindRow* kindRow(qint32 kind)
{
    for (const KindRow& row : Kinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

constexpr qint32 NewNote = -1;

}

WarehouseWindows& warehouseWindows()
{
    static WarehouseWindows windows;
    return windows;
}

qint32 MDL_Anbar_List(qint32 kind)
{
    const KindRow* row = kindRow(kind);
    return row ? row->list : 0;
}

QString MDL_Anbar_Caption(qint32 kind)
{
    const KindRow* row = kindRow(kind);
    return row ? QString::fromUtf8(row->caption) : QString();
}

void MDL_Anbar_OpenList(QWidget* owner, qint32 kind, qint32 key)
{
    g_Havale_Mode = kind;
    const qint32 list = MDL_Anbar_List(kind);
    if (!MDL_Window_Allowed(list))
        return;
    if (key == 0) {
        MDL_Open_List(owner, list);
        return;
    }
    // The builder takes no key, so the note travels in this global, where 0 stands for a new one.
    g_Edit_A_Havale = key == NewNote ? 0 : key;
    const auto& build = warehouseWindows().noteWindow;
    if (!build)
        return;
    g_Havale_FromList = true;
    // The window clears the flag itself when it closes (or when its first line is written).
    QPointer<QWidget> window = build(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A refused window never closes, so neither its own clearing of the flag nor WA_DeleteOnClose
    // comes into play; both are made up for here.
    if (!MDL_Show_Child(window, Showing::Modal, RightsCheck::Check)) {
        g_Havale_FromList = false;
        delete window;
    }
}

bool MDL_Anbar_FindKala(QWidget* owner, QString& code, QVariant& goodsKey, bool finder)
{
    const auto& build = finder ? warehouseWindows().finder : warehouseWindows().browser;
    if (!build)
        return false;
    g_Kala_Search_On = true;
    g_Kala_Search = code;
    // Cleared first, so that 0 afterwards means nothing was chosen and not a choice left from an
    // earlier search.
    g_Sel_ID_K = 0;
    g_Sel_Code_K.clear();
    QWidget* window = build(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    MDL_Show_Child(window);
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
    if (g_Sel_ID_K == 0)
        return false;
    code = g_Sel_Code_K;
    goodsKey = g_Sel_ID_K;
    return true;
}

void MDL_Reset_Anbar_Entry()
{
    g_Havale_FromList = false;
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
    g_Sel_ID_K = 0;
    g_Sel_Code_K.clear();
    g_Sel_ID_AN = 0;
    g_Sel_Code_AN.clear();
}
