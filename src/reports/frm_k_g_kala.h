// frm_K_G_Kala: the goods-note lines of the benefactors a hub listed, narrowed by note number,
// unit price, date, kind of goods and goods code; printed plain, by donor or by goods, or
// messaged to the donors.
#pragma once

#include "reports/report_table.h"

class frm_K_G_Kala : public TableReport {
    Q_OBJECT
public:
    explicit frm_K_G_Kala(QWidget* parent = nullptr);

    // The description the window runs.
    static ReportTable reportTable();
};
