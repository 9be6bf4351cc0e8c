// frm_K_G_Naghd: the cash donations of the benefactors a hub listed, narrowed by receipt number,
// amount, date, income heading, cashier, the office's extra code and bank slip; printed in four
// layouts, charted, or messaged to their payers.
#pragma once

#include "reports/report_form.h"

class frm_K_G_Naghd : public ReportDetail {
    Q_OBJECT
public:
    explicit frm_K_G_Naghd(QWidget* parent = nullptr);

    QPushButton* cmdChart = nullptr;

    // The column the donations are sorted by, as the sort list chooses, for the population.
    QString sortColumn(qint16 population) const;
    qint16 chartKind(qint16 population) const override;
    ReportRequest layout(int mode, qint16 population) const override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdChart_Click();

protected:
    bool makeView(qint16 population, const ChartCondition& own) override;
    SmsAudience audience() const override;
};
