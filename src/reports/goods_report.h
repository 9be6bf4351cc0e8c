// The data side of the goods-donation report frm_K_G_Kala: its filter rows and its view
// V_tmp_Faktor over the goods-note lines of the hub's population, and the audience of its
// messages.
#pragma once

#include "reports/detail_view.h"
#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

// The report's rows as the window shows them, in the order their conditions are written.
QList<ReportRow> MDL_Goods_Report_Rows();

// Rebuilds this connection's V_tmp_Faktor. False after a reported failure.
bool MDL_Make_Faktor_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);

// The donors of the listed lines: one row per note and unit price.
SmsAudience MDL_Goods_Audience();
