// The data side of the participating-benefactor report hub frm_KM_G_Velmar: its filter rows, its
// report view V_tmp_Velmar_M (the connection's own, as the general hub's) and the audience of its
// bulk messages.
#pragma once

#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

// The hub's rows as the window shows them, in the order their conditions are written.
QList<ReportRow> MDL_Participating_Hub_Rows();

// Rebuilds this connection's V_tmp_Velmar_M: every participating benefactor with a code above 0,
// a group and an address street that passes `where`. False after a reported failure.
bool MDL_Make_Velmar_M_View(const ChartCondition& where);

// The listed benefactors as message recipients: code, mobile, telephone, name, address,
// salutation, monthly pledge, start of cooperation and bank payment identifier.
SmsAudience MDL_Participating_Audience();
