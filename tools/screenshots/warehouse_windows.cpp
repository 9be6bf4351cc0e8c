/*
 * Builds a small goods catalogue, then pictures a goods note, the catalogue browser and the goods
 * finder working on it. The rows are written through Con_H, while ConH is opened on the same
 * database name for the windows to read. The order matters: the catalogue comes first because the
 * note's lines name its goods codes, and the note is saved before the browser is drawn. Inputs
 * reach the windows partly through globals, which are set just before a window is constructed. The
 * entry point changes the user's level and rights for the run and puts them back at the end.
 */
#include "../stderr_prompter.h"
#include "shot_helpers.h"
#include "warehouse_windows.h"

#include "controls/z_kala.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "documents/lines_panel.h"
#include "forms_common/form_show.h"
#include "shell/users.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_find_kala.h"
#include "warehouse/frm_a_havale.h"
#include "warehouse/frm_a_nkala.h"
#include "warehouse/frm_a_selkala.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr qint32 WarehouseGeneral = 1001;

// A store, two group levels and a few goods of rice and oil, read through ConH as with no
// accounting year set.
bool addGoodsCatalogue()
{
    // These run in array order, and the DELETE clears the levels before new ones go in. The
    // lengths 2 and 3 are the digits each level adds to a code: store 01, group 01 and subgroup
    // 001 make 0101001. The groups below use ID_SG 1 and 2, not the Code_SG values 10 and 20.
    const char* const statements[] = {
        "DELETE FROM A_SathGroh",
        "INSERT INTO A_SathGroh (Code_SG, Name_SG, Len_SG) VALUES (10, 'گروه', 2), (20, 'زير گروه', 3)",
        "INSERT INTO A_T_Vahed (ID_VH, Name_VH) VALUES (1, 'كيلوگرم'), (2, 'بسته'), (3, 'عدد')",
        "INSERT INTO K_SetK (ID_K_SetK, Name_K_SetK) VALUES (1, 'اقلام اهدايي')",
        "INSERT INTO A_TAnbar (Code_AN, Name_AN, BGN) VALUES ('01', 'انبار مركزي', 0), ('02', 'انبار پوشاك', 0)",
    };
    for (const char* sql : statements)
        if (!shotExec(Con_H, QString::fromUtf8(sql)))
            return false;
    // The INSERT above leaves ID_AN to the database, so it is looked up by the store's code.
    const qint64 store = MDL_Find_Data(Con_H, QStringLiteral("SELECT ID_AN FROM A_TAnbar WHERE Code_AN = '01'")).toLongLong();
    if (!shotExec(Con_H,
                  QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG, ID_AN, Code_AN) VALUES "
                                 "('0101', '01', 'مواد غذايي', '', 1, ?, '01'), ('0102', '02', 'بهداشتي', '', 1, ?, '01')"),
                  {store, store})
        || !shotExec(Con_H, QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG) VALUES "
                                           "('0101001', '001', 'برنج', '0101', 2), ('0101002', '002', 'روغن', '0101', 2)")))
        return false;
    // Each goods code is its group's code plus three digits, so 0101001 and 003 make 0101001003.
    // The code and group columns must agree, as nothing here checks them.
    const struct {
        const char* code;
        const char* group;
        const char* name;
        int unit;
        qint64 price;
    } goods[] = {{"0101001001", "0101001", "برنج هاشمي", 1, 950000},  {"0101001002", "0101001", "برنج طارم", 1, 820000},
                 {"0101001003", "0101001", "برنج دم سياه", 1, 1100000}, {"0101001004", "0101001", "برنج پاكستاني", 1, 540000},
                 {"0101002001", "0101002", "روغن مايع", 3, 680000},      {"0101002002", "0101002", "روغن جامد", 3, 720000}};
    for (const auto& g : goods) {
        const QString code = QLatin1String(g.code);
        // The groups must already be stored, because the goods row holds both this ID and the
        // group's code.
        const QVariant group = MDL_Find_Data(Con_H, QStringLiteral("SELECT ID_G FROM A_Groh WHERE Code_G = ?"), {QLatin1String(g.group)});
        // Seven values fill the question marks in order; code.right(3) stores 003 for 0101001003.
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO A_Kala (Code_K, Code_KT, SN, Name_K, Matn_K, ID_VH, ID_G, BGN, Code_G, Num_J, "
                                     "ID_VH_J, Had, Price_1, Price_2, Price_3, Vazn) VALUES (?, ?, '', ?, '', ?, ?, 0, ?, 10, 2, 0, ?, 0, 0, 1)"),
                      {code, code.right(3), QString::fromUtf8(g.name), g.unit, group, QLatin1String(g.group), g.price}))
            return false;
    }
    return true;
}

// Fills the open dialog and saves it as one line; the same dialog then serves the next call. The
// quantity is passed as text, so 12.5 goes in as it would be typed, while the price is a whole
// number.
void typeLine(frm_A_NKala* dialog, const QString& code, const QString& quantity, qint64 price)
{
    dialog->Z_Kala[0]->setCode_K(code);
    dialog->TxT[0]->setText(quantity);
    dialog->Z_Price[0]->setPrice(price);
    dialog->CmdSave_Click();
}

// The note with three lines, the dialog open on a fourth, drawn over the window's lower part.
bool shootNote(const QString& out)
{
    // The window's constructor takes no arguments, so the kind of note and the edit key are set
    // beforehand.
    g_Havale_Mode = HavaleKind::Donated;
    g_Edit_A_Havale = 0;
    Frm_A_Havale window;
    window.Z_Select[0]->setZ_ID(1);
    window.payer().choose(true);
    window.Z_SH[0]->setZ_ID(WarehouseGeneral);
    window.TxT[1]->setText(QStringLiteral("اهدايي جشن نيكوكاري"));
    window.show();
    window.cmdSNew_Click();
    // With modal showing switched off by the entry point, the click returns while the dialog stays
    // open, and control can reach it here.
    frm_A_NKala* dialog = window.lineDialog();
    if (!dialog)
        return shotFail(QStringLiteral("the goods-line dialog did not open"));
    typeLine(dialog, QStringLiteral("0101001001"), QStringLiteral("50"), 950000);
    typeLine(dialog, QStringLiteral("0101001003"), QStringLiteral("12.5"), 1100000);
    typeLine(dialog, QStringLiteral("0101002001"), QStringLiteral("24"), 680000);
    // The fourth line is filled but not saved, so its values are still in the dialog when the
    // picture is taken.
    dialog->Z_Kala[0]->setCode_K(QStringLiteral("0101002002"));
    dialog->TxT[0]->setText(QStringLiteral("10"));
    dialog->Z_Price[0]->setPrice(720000);
    shotSettle(400);
    // Both widgets are grabbed while they are open; the file itself is written after they are
    // gone.
    const QImage picture = shotWithDialog(&window, dialog);
    dialog->close();
    window.CmdSave_Click();
    window.hide();
    return picture.save(out + QStringLiteral("/goods-note.png")) || shotFail(QStringLiteral("cannot write goods-note.png"));
}

// Opened at a goods code, as the goods box's finder opens it: walked down to the rice.
bool shootBrowser(const QString& out)
{
    g_Kala_Search = QStringLiteral("0101001003");
    g_Kala_Search_On = true;
    frm_A_SelKala browser;
    // The search globals are needed only while the browser is constructed. Clearing them at once
    // keeps them from steering a goods window opened later.
    g_Kala_Search.clear();
    g_Kala_Search_On = false;
    browser.resize(640, 420);
    return shotWindow(&browser, out + QStringLiteral("/goods-browser.png"));
}

}

// The first goods in code order with their stock, the rice named in the search box.
bool shootFinder(const QString& out)
{
    frm_A_Find_Kala finder;
    finder.TxT[0]->setText(QStringLiteral("برنج"));
    finder.resize(760, 420);
    return shotWindow(&finder, out + QStringLiteral("/goods-finder.png"));
}

bool MDL_Shoot_Warehouse_Windows(const QString& out)
{
    StderrPrompter prompter;
    // Kept so that the user's level and master flag can be put back below.
    const qint32 level = g_User_Noe_BG;
    const bool master = g_Is_Master;
    g_User_Noe_BG = 2;
    // The note is saved, so the browser shows its stock: the driver's user may open every window.
    g_Is_Master = true;
    g_Dore = 0;
    g_DBName_Hesab = g_DBName_H;
    MDL_Set_Modal_Showing(false);
    // The steps are chained in one expression rather than returning early, so the lines that
    // restore modal showing and the user's rights run after a failure too.
    const bool made = (MDL_Open_On_Engine(ConH, g_DBName_H, false).ok || shotFail(QStringLiteral("cannot open the catalogue")))
                      && addGoodsCatalogue() && shootNote(out) && shootBrowser(out) && shootFinder(out);
    MDL_Set_Modal_Showing(true);
    g_Is_Master = master;
    g_User_Noe_BG = level;
    return made;
}
