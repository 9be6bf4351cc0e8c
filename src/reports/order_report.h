// The order reports as data of the frame: each form is a table (rows, look-ups, sort and layout
// lists, the view it rebuilds, what it prints, charts and messages, the payments report it
// opens) read by one window class. Routes: -3 the payments report, -2 bulk SMS, -1 chart, then
// the layouts from the form's first route on; any other route rebuilds the view only.
#pragma once

#include "receipts/criteria_rows.h"
#include "reports/report_form.h"

#include <span>

// An item of the sort list: the columns sorted by (in order, joined by ","), and others for the
// participating population.
struct OrderSort {
    const char* item;
    const char* column;
    const char* participating = nullptr;
};

// An item of the layout list: the layout, printed over the report's rows or as an invoice (the
// report preview through the signatures, without sort).
struct OrderLayout {
    const char* item;
    const char* name;
    bool invoice = false;
};

// A record-number look-up box: its table, key, name expression and list.
struct CodeLookUp {
    int box;
    const char* table;
    const char* key;
    const char* name;
    int list;
};

class OrderReport;

struct OrderReportDef {
    const char* key;
    const char* caption;
    QList<ReportRow> (*rows)();
    // True for a report a hub opens over its population (g_Noe_Velmar) and conditions.
    bool detail;
    bool (*makeView)(qint16 population, const ChartCondition& hub, const FilterConditions& own);
    std::span<const LookupTable> selects;  // Z_Select(i) over selects[i]
    std::span<const CodeLookUp> codes;
    int sortCombo;
    std::span<const OrderSort> sorts;
    int layoutCombo;
    std::span<const OrderLayout> layouts;
    int firstRoute;  // the route of the first layout
    QString (*printSource)();
    const char* keepColumn;  // a layout prints the rows where it is above 0
    QString (*invoiceSource)();
    qint16 chart;  // 0: no chart
    qint32 smsKind;
    SmsAudience (*audience)();
    const char* payments;  // the payments report's key, or null
    const char* paymentsCaption;
    int paymentsRoute;  // 0: the button rebuilds and opens it; -3: the route opens it
    const char* firstDate;
    std::span<const int> fromDates;
    std::span<const int> toDates;
    void (*setUp)(OrderReport& form);  // what the form has of its own; may be null
};

class OrderReport : public ReportForm {
    Q_OBJECT
public:
    OrderReport(QWidget* parent, const OrderReportDef& def);

    QPushButton* cmdChart = nullptr;
    ControlArray<QPushButton> cmdReport{"cmdReport"};

    const OrderReportDef& definition() const { return m_def; }
    // The columns the layouts sort by, as the sort list chooses, for the population.
    QStringList sortColumns(qint16 population) const;
    // The report of a route for the population; an empty name for a route without a layout.
    ReportRequest layout(int route, qint16 population) const;

    using ReportForm::digitBoxes;
    using ReportForm::streetsOfRegion;

public Q_SLOTS:
    bool S_Data(int mode) override;
    void cmdSelect_Click();
    void cmdChart_Click();
    void cmdReport_Click(int Index);

private:
    void openPayments();

    const OrderReportDef& m_def;
};

// The definitions, by window key.
extern const OrderReportDef frm_KT_G_Reprot;
extern const OrderReportDef frm_K_G_Khadamat;
extern const OrderReportDef frm_K_GH_Khadamat;
extern const OrderReportDef frm_K_G_BB;
extern const OrderReportDef frm_KT_G_Pardakht;
extern const OrderReportDef frm_K_GH_Pardakht;
extern const OrderReportDef frm_G_BB_Pardakht;

// Registers the order reports' windows by their keys.
void MDL_Install_Order_Reports();
