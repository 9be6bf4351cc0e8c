// frm_K_G_Checks: the cheques the benefactors a hub listed have handed in, one row per cheque,
// narrowed by receipt, amount, cheque and account number, dates, income heading, cashier and the
// office's extra code; printed in three layouts, charted, or messaged to their givers.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Checks : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Checks(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};

QList<ReportRow> MDL_Check_Report_Rows();
// Rebuilds this connection's V_tmp_Check. False after a reported failure.
bool MDL_Make_Check_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);
// The givers of the listed cheques: one row per cheque.
SmsAudience MDL_Check_Audience();
