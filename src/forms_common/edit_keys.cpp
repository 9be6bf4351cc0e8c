/*
 * Defines the program-wide keys through which windows pass records to editors, and a function that
 * clears them together with the saved flag. They are plain variables without a lock, and nothing
 * here ties a key to its editor's life, so the window that sets one must also clear it.
 */
#include "forms_common/edit_keys.h"

qint32 g_Edit_B_Kelvash = 0;
qint32 g_Edit_K_Velmar = 0;
qint32 g_Edit_A_Havale = 0;
qint32 g_Havale_Mode = 0;
qint32 g_Edit_KM_Velmar = 0;
qint32 g_Edit_B_Naghd = 0;
qint32 g_Edit_K_Tahsildar = 0;
qint32 g_Edit_K_Check = 0;
qint32 g_Edit_K_Khadamat = 0;
qint32 g_Edit_KH_Khadamat = 0;
qint32 g_Edit_KH_Pardakht = 0;
qint32 g_Edit_K_Bedehi = 0;
qint32 g_Edit_KT_Taj = 0;
qint32 g_Edit_KT_Pardakht = 0;
qint32 g_Edit_B_Tasvie = 0;
qint32 g_Edit_BB_Sefaresh = 0;
qint32 g_Edit_BB_Pardakht = 0;
qint32 g_Edit_BB_Zebh = 0;
qint32 g_Edit_BB_Tahvil = 0;
qint32 g_Edit_TUser = 0;
qint32 g_Edit_M_Norel = 0;
qint32 g_Edit_KM_Ghabz = 0;

void MDL_Reset_Edit_Keys()
{
    g_Is_Save = false;
    // The list is kept by hand: a new key needs its declaration, its definition and an entry here,
    // or it keeps its value through a reset. It holds addresses so that the assignment reaches the
    // variables themselves.
    for (qint32* key : {&g_Edit_B_Kelvash, &g_Edit_K_Velmar, &g_Edit_A_Havale, &g_Havale_Mode, &g_Edit_KM_Velmar,
                        &g_Edit_B_Naghd, &g_Edit_K_Tahsildar, &g_Edit_K_Check, &g_Edit_K_Khadamat, &g_Edit_KH_Khadamat,
                        &g_Edit_KH_Pardakht, &g_Edit_K_Bedehi, &g_Edit_KT_Taj, &g_Edit_KT_Pardakht, &g_Edit_B_Tasvie,
                        &g_Edit_BB_Sefaresh, &g_Edit_BB_Pardakht, &g_Edit_BB_Zebh, &g_Edit_BB_Tahvil, &g_Edit_TUser,
                        &g_Edit_M_Norel, &g_Edit_KM_Ghabz})
        *key = 0;
}
