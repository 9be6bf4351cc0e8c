// The order reports as data: each form a constant description (rows, look-ups, sort and layout
// lists, the view it rebuilds, what it prints, charts and messages, the payments report it
// opens) that OrderReport hands to the detail-report window.
#pragma once

#include "reports/report_table.h"

#include <span>

struct OrderReportDef {
    const char* key;
    const char* caption;
    QList<ReportRow> (*rows)();
    // True for a report a hub opens over its population (g_Noe_Velmar) and conditions.
    bool detail;
    ReportViewBuilder makeView;
    std::span<const LookupTable> selects;  // Z_Select(i) over selects[i]
    std::span<const CodeBinding> codes;
    int sortCombo;
    std::span<const SortChoice> sorts;
    int layoutCombo;
    std::span<const LayoutChoice> layouts;  // every name whole
    int firstRoute;  // the run mode of the first layout
    QString (*printSource)();
    const char* keepColumn;  // a layout prints the rows where it is above 0
    ReportData (*invoices)(const FilterConditions& own);  // null: no invoice layouts
    qint16 chart;  // 0: no chart
    qint32 smsKind;
    SmsAudience (*audience)();
    const char* payments;  // the payments report's key, or null
    const char* paymentsCaption;
    int paymentsRoute;  // 0: the button rebuilds and opens it; -3: the route opens it
    const char* firstDate;
    std::span<const int> fromDates;
    std::span<const int> toDates;
    void (*setUp)(TableReport& form);  // what the form has of its own; may be null
    // The lists Enter runs through after the rows, in order, before "تائيد"; none: both lists, in
    // the order they stand.
    std::span<const int> enterLists = {};
};

class OrderReport : public TableReport {
    Q_OBJECT
public:
    OrderReport(QWidget* parent, const OrderReportDef& def);

    const OrderReportDef& definition() const { return m_def; }

    // The description the window runs for `def`.
    static ReportTable reportTable(const OrderReportDef& def);

private:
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

// Every order report and payments report.
std::span<const OrderReportDef* const> MDL_Order_Reports();
