// frm_KM_G_Ghabz: the participation receipts of the participating benefactors the hub listed,
// narrowed by number, amount, dates, heading, collector, voucher, acknowledgement, batch and
// state; printed in eight layouts (among them the totals by collection route and payment
// period), charted, or messaged per receipt with its payment identifier.
#pragma once

#include "reports/report_table.h"

class frm_KM_G_Ghabz : public TableReport {
    Q_OBJECT
public:
    explicit frm_KM_G_Ghabz(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();

public Q_SLOTS:
    bool S_Data(int mode) override;
};

QList<ReportRow> MDL_Receipts_Report_Rows();
// Rebuilds this connection's V_tmp_Ghabz: the receipts of the participating benefactors under
// the hub's conditions and the report's own. False after a reported failure.
bool MDL_Make_Ghabz_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);
// The payers: one row per receipt, with its payment identifier.
SmsAudience MDL_Receipts_Audience();
