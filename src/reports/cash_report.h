// The data side of the cash-donation report frm_K_G_Naghd: its filter rows and its view
// V_tmp_Naghd over the donations of the hub's population, and the audience of its messages.
#pragma once

#include "reports/detail_view.h"
#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

// The report's rows as the window shows them, in the order their conditions are written.
QList<ReportRow> MDL_Cash_Report_Rows();

// Rebuilds this connection's V_tmp_Naghd. False after a reported failure.
bool MDL_Make_Naghd_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);

// The statement the layouts print: the view's columns and the month of each donation (Mah_N).
QString MDL_Cash_Print_Source();

// The payers of the listed donations: one row per donation.
SmsAudience MDL_Cash_Audience();
