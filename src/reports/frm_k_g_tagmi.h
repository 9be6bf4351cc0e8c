// frm_K_G_Tagmi: both kinds of benefactor as one list, narrowed by cooperation dates, job, group,
// recruiter, region and street, birthday, state, gender and registering user; printed in four
// layouts, charted, messaged, and the hub of eight detail reports over exactly those benefactors.
#pragma once

#include "reports/report_form.h"

class frm_K_G_Tagmi : public ChartedHub {
    Q_OBJECT
public:
    explicit frm_K_G_Tagmi(QWidget* parent = nullptr);

    // Its layouts and detail reports.
    static HubLayouts hubLayouts();

    QStringList sortColumns() const override;

public Q_SLOTS:
    // -2 bulk SMS, -1 chart, 0 the conditions for a detail report, 1 to 4 the layouts; false
    // when the list could not be made.
    bool S_Data(int mode) override;
};

QList<ReportRow> MDL_Aggregated_Report_Rows();
// Rebuilds this connection's V_tmp_Velmar_TG: both kinds of benefactor under the alias K with a
// group and a street, narrowed by `where`. False after a reported failure.
bool MDL_Make_Velmar_TG_View(const ChartCondition& where);
// The statement the layouts print: the list with the job, region, street and user names and the
// birthday's month and day (Date_TT).
QString MDL_Aggregated_Print_Source();
// The listed benefactors, one row each, with the payment identifier of their kind.
SmsAudience MDL_Aggregated_Audience();
