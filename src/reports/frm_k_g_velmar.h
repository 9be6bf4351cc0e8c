// frm_K_G_Velmar: the report hub over the general benefactors. Ticked rows narrow the list; the
// hub prints it in five layouts (membership cards among them), charts it, and opens the detail
// reports of the listed benefactors.
#pragma once

#include "report_engine/report_launch.h"
#include "reports/report_form.h"

class frm_K_G_Velmar : public ChartedHub {
    Q_OBJECT
public:
    explicit frm_K_G_Velmar(QWidget* parent = nullptr);

    // Its layouts and detail reports.
    static HubLayouts hubLayouts();

    QStringList sortColumns() const override;
    // The card sheet's report: this workstation's cards as MDL_Write_Cards left them.
    ReportRequest cardRequest();

public Q_SLOTS:
    // -2 bulk SMS, -1 chart, 0 the list for a detail report, 1 to 5 the layouts; false when the
    // list could not be made.
    bool S_Data(int mode) override;

private:
    void setUpControls();
    void loadDefaults();
    void printList(const QString& layout);
};
