// frm_K_G_Ghabz: the sheets of the printed receipt books, each with its book, from the book's
// hand-over to a cashier through the sheet's hand-over to a collector to its settlement;
// narrowed by book, receipt kind, serial, cashier, collector, heading, dates, amount and state;
// printed or charted.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Ghabz : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Ghabz(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};

QList<ReportRow> MDL_Receipt_Books_Rows();
// Rebuilds this connection's V_tmp_K_Ghabz under the report's conditions; the sheets belong to
// no benefactor, so there is no hub's. False after a reported failure.
bool MDL_Make_K_Ghabz_View(qint16 population, const ChartCondition& hub, const ChartCondition& own);
