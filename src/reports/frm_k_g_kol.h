// frm_K_G_Kol: everything the benefactors a hub listed have given or pledged (cash, goods,
// services, cheques, collected participation receipts, pledges, service, wreath and sacrifice
// orders), one row per record, narrowed by amount, date, heading, user and kind; printed in
// seven layouts, charted, or messaged per record.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Kol : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Kol(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};

QList<ReportRow> MDL_Aid_Report_Rows();
// Rebuilds this connection's V_tmp_Kol_P (every donation of the population's kind of
// benefactor, unfiltered) and V_tmp_Kol. False after a reported failure.
bool MDL_Make_Kol_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);
// The givers: one row per record, keyed by the kind's digit and the record's number.
SmsAudience MDL_Aid_Audience();
