// frm_K_G_Naghd: the cash donations of the benefactors a hub listed, narrowed by receipt number,
// amount, date, income heading, cashier, the office's extra code and bank slip; printed in four
// layouts, charted, or messaged to their payers.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Naghd : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Naghd(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};
