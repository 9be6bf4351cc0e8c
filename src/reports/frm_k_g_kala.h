// frm_K_G_Kala: the goods-note lines of the benefactors a hub listed, narrowed by note number,
// unit price, date, kind of goods and goods code; printed plain, by donor or by goods, or
// messaged to the donors.
#pragma once

#include "reports/report_form.h"

class frm_K_G_Kala : public ReportDetail {
    Q_OBJECT
public:
    explicit frm_K_G_Kala(QWidget* parent = nullptr);

    // The column the lines are sorted by, as the sort list chooses, for the population.
    QString sortColumn(qint16 population) const;
    qint16 chartKind(qint16 population) const override;
    ReportRequest layout(int mode, qint16 population) const override;

public Q_SLOTS:
    void cmdSelect_Click();

protected:
    bool makeView(qint16 population, const ChartCondition& own) override;
    SmsAudience audience() const override;
};
