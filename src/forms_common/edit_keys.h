// How windows hand a record to one another: one program-wide key per record editor, set by the
// window that opens the editor and read by the editor while it loads (0 asks for a new record, a
// positive value is the key of the record to load); and the flag an editor raises after it
// saved. The opener puts a key back to 0 once the editor has closed, so a key holds a value only
// while its editor is on screen. The key a list picked for its caller is Sel_ID (code_picker.h).
#pragma once

#include "core/globals.h"  // g_Is_Save

#include <QtGlobal>

extern qint32 g_Edit_B_Kelvash;
extern qint32 g_Edit_K_Velmar;
extern qint32 g_Edit_A_Havale;
// The kind of goods note the note window opens as (warehouse/anbar_entry.h), handed over with its key.
extern qint32 g_Havale_Mode;
extern qint32 g_Edit_KM_Velmar;
extern qint32 g_Edit_B_Naghd;
extern qint32 g_Edit_K_Tahsildar;
extern qint32 g_Edit_K_Check;
extern qint32 g_Edit_K_Khadamat;
extern qint32 g_Edit_KH_Khadamat;
extern qint32 g_Edit_KH_Pardakht;
extern qint32 g_Edit_K_Bedehi;
extern qint32 g_Edit_KT_Taj;
extern qint32 g_Edit_KT_Pardakht;
extern qint32 g_Edit_B_Tasvie;
extern qint32 g_Edit_BB_Sefaresh;
extern qint32 g_Edit_BB_Pardakht;
extern qint32 g_Edit_BB_Zebh;
extern qint32 g_Edit_BB_Tahvil;
extern qint32 g_Edit_TUser;
extern qint32 g_Edit_M_Norel;
extern qint32 g_Edit_KM_Ghabz;

// Every value above as a new process holds it: 0 and false.
void MDL_Reset_Edit_Keys();
