// How the rest of the program enters the warehouse: the goods notes of a kind (their record list
// or the note window), the caption of a kind, and the goods finder and catalogue browser that
// hand a chosen goods item back.
#pragma once

#include "forms_common/edit_keys.h"  // g_Edit_A_Havale and g_Havale_Mode: the note the window opens and its kind

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// Goods note kinds: 1 goods donated by benefactors (this program's), 2 and 4 goods issued to aid
// recipients, 3 the goods basket.
namespace HavaleKind {
constexpr qint32 Donated = 1;
constexpr qint32 Issued = 2;
constexpr qint32 Basket = 3;
constexpr qint32 GroupIssued = 4;
}

extern bool g_Havale_FromList;    // a note window opened from a list is up and has no line yet
extern QString g_Kala_Search;     // code handed to the finder or the browser
extern bool g_Kala_Search_On;     // a finder or browser opened from here is up
extern qint32 g_Sel_ID_K;         // goods chosen in a finder or browser, 0 when none
extern QString g_Sel_Code_K;
extern qint32 g_Sel_ID_AN;        // the store the browser last descended from
extern QString g_Sel_Code_AN;

// The list of a kind (41, 21, 22, 25; 0 for any other) and its caption (empty for any other).
qint32 MDL_Anbar_List(qint32 kind);
QString MDL_Anbar_Caption(qint32 kind);

// Key 0 opens the kind's record list; -1 a note window for a new note; any other number the note
// window for that note. Nothing opens when the user may not open the kind's list.
void MDL_Anbar_OpenList(QWidget* owner, qint32 kind, qint32 key);

// The goods finder (`finder`) or the catalogue browser, opened at `code`; true when goods were
// chosen, their code then written into `code` and their key into `goodsKey`.
bool MDL_Anbar_FindKala(QWidget* owner, QString& code, QVariant& goodsKey, bool finder);

// The windows the entry opens, each built by the warehouse when it is installed.
struct WarehouseWindows {
    std::function<QWidget*(QWidget* owner)> noteWindow;
    std::function<QWidget*(QWidget* owner)> finder;
    std::function<QWidget*(QWidget* owner)> browser;
    // Opens the goods editor on goods `key` modally (the finder's Edit).
    std::function<void(QWidget* owner, qint64 key)> goodsEditor;
};
WarehouseWindows& warehouseWindows();

// Back to a new process's state.
void MDL_Reset_Anbar_Entry();
