/*
 * Turns a constant OrderReportDef into the ReportTable that the TableReport window runs on. The
 * conversion calls the definition's row and print-source functions at once, while the view
 * builder, audience, invoices and set-up are passed on as functions for later. The constructor and
 * reportTable share it, so both describe the same window.
 */
#include "reports/order_report.h"

namespace {

ReportTable orderTable(const OrderReportDef& def)
{
    ReportTable table{.key = def.key, .caption = QString::fromUtf8(def.caption), .rows = def.rows()};
    for (int select = 0; select < int(def.selects.size()); ++select)
        table.selects.append({select, def.selects[select]});
    table.codes = {def.codes.begin(), def.codes.end()};
    table.sortCombo = def.sortCombo;
    table.layoutCombo = def.layoutCombo;
    table.sorts = {def.sorts.begin(), def.sorts.end()};
    table.layouts = {def.layouts.begin(), def.layouts.end()};
    table.firstMode = def.firstRoute;
    // Without an explicit list, Enter follows combo order: sort 1 and layout 0 give {0, 1}, layout
    // first.
    if (!def.enterLists.empty())
        table.enterLists = {def.enterLists.begin(), def.enterLists.end()};
    else
        table.enterLists = def.layoutCombo < def.sortCombo ? QList<int>{def.layoutCombo, def.sortCombo}
                                                           : QList<int>{def.sortCombo, def.layoutCombo};
    table.fromDates = {def.fromDates.begin(), def.fromDates.end()};
    table.firstDate = QString::fromUtf8(def.firstDate);
    table.toDates = {def.toDates.begin(), def.toDates.end()};
    table.smsKind = def.smsKind;
    if (def.chart)
        table.chartKinds = {def.chart};
    table.standalone = !def.detail;
    table.makeView = def.makeView;
    table.audience = def.audience;
    // Called without a null test, like rows(), so a definition must provide both.
    table.printSource = def.printSource();
    table.keepColumn = QLatin1String(def.keepColumn);
    table.invoices = def.invoices;
    table.payments = def.payments;
    if (def.paymentsCaption)
        table.paymentsCaption = QString::fromUtf8(def.paymentsCaption);
    table.paymentsMode = def.paymentsRoute;
    table.setUp = def.setUp;
    return table;
}

}  // namespace

ReportTable OrderReport::reportTable(const OrderReportDef& def)
{
    return orderTable(def);
}

// m_def is a reference, so the definition must outlive the window, as the namespace-level
// constants do.
OrderReport::OrderReport(QWidget* parent, const OrderReportDef& def)
    : TableReport(parent, orderTable(def))
    , m_def(def)
{
}
