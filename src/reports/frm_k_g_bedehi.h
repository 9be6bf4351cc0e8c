// frm_K_G_Bedehi: the pledges of the benefactors a hub listed, narrowed by receipt number,
// amount, dates, income heading, kind, collector and state; printed as a list or as slips,
// charted, or messaged with a payment identifier per pledge.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Bedehi : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Bedehi(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};

QList<ReportRow> MDL_Pledge_Report_Rows();
// Rebuilds this connection's V_tmp_Bedehi. False after a reported failure.
bool MDL_Make_Bedehi_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);
// The pledgers: one row per pledge, with its payment identifier.
SmsAudience MDL_Pledge_Audience();
