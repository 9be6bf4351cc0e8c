// frm_KM_G_Velmar: the report hub over the participating benefactors. Ticked rows narrow the
// list; the hub prints it in nine layouts (the totals by route and payment period among them),
// charts it by heads or by pledged sums, messages it, and opens the detail reports of the listed
// benefactors.
#pragma once

#include "reports/report_form.h"

class frm_KM_G_Velmar : public ReportHub {
    Q_OBJECT
public:
    explicit frm_KM_G_Velmar(QWidget* parent = nullptr);

    // Its layouts and detail reports.
    static HubLayouts hubLayouts();

    ControlArray<QPushButton> cmdChart{"cmdChart"};  // 0 "آمار", 1 "آمار ريالي"

    // The columns the list is sorted by, as the sort list chooses.
    QStringList sortColumns() const;

public Q_SLOTS:
    // -5 and -4 the two charts, -2 bulk SMS, 0 the conditions for a detail report (no list
    // made), 1 to 9 the layouts; false when a statement failed.
    bool S_Data(int mode) override;
    void cmdChart_Click(int Index);

protected:
    void beforeDetail() override;

private:
    void setUpControls();
    void loadDefaults();
};
