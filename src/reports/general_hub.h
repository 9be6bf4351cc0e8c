// The data side of the general-benefactor report hub frm_K_G_Velmar: its filter rows, its report
// view and its membership cards. The view V_tmp_Velmar belongs to the connection (a temporary
// view over a temporary table of the chosen benefactors' codes), so workstations never read or
// replace one another's.
#pragma once

#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

// The items of the archive row of a hub over general benefactors (K_Velmar.BGN 1 to 4): active,
// withdrawn, expelled, unknown.
const QStringList& MDL_General_Archive_Items();

// The hub's rows as the window shows them, in the order their conditions are written.
QList<ReportRow> MDL_General_Hub_Report_Rows();
// The hub's rows in the order their conditions are written and Enter moves: benefactor code,
// start and end of cooperation, job, region, street, the extra text field, the extra code field,
// group, archive state, gender.
QList<FilterRowDef> MDL_General_Hub_Rows();

// Rebuilds this connection's V_tmp_Velmar: every benefactor with a code above 0, a group and an
// address street that passes `where`. False after a reported failure.
bool MDL_Make_Velmar_View(const ChartCondition& where);

// Replaces the workstation's card rows with one per benefactor of V_tmp_Velmar, in code order,
// two cards to a pair: Radif counts the pairs from 2, xZoj is 0 for the first card of a pair and
// 1 for the second. One unit of work: the old rows are gone only when the new ones are written.
bool MDL_Write_Cards(qint32 workstation);

// The statement the card sheet prints, one row per card of the workstation (bound value): its
// Radif, xZoj, Code_K, Name_K, Fame_K, Date_S and ID_K_X1. The layout sets the cards of a pair
// side by side, so the last pair of an odd count is one card, never an empty second.
QString MDL_Cards_Select();

// The listed benefactors as the audience of bulk messages: no amounts, their payment identifier.
SmsAudience MDL_General_Hub_Audience();
