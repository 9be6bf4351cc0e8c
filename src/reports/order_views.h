// The data side of the order reports: the filter rows and the views of the wreath orders, the
// services donated, the service orders and the sacrifice orders, and of the payments of the
// three kinds of order; each view belongs to the connection and holds the rows whose keys one
// bound statement chose, so workstations never see one another's and nothing typed becomes SQL.
#pragma once

#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

// Wreath orders (V_tmp_Khadamat with Price_M, the part of each order not yet paid).
QList<ReportRow> MDL_Wreath_Report_Rows();
bool MDL_Make_Wreath_View(const FilterConditions& own);
QString MDL_Wreath_Print_Source();
SmsAudience MDL_Wreath_Audience();

// Services donated (V_tmp_Khadamat, one row per line) and service orders (V_tmp_KT_Khadamat),
// for the population a hub lists under its conditions.
QList<ReportRow> MDL_Services_Report_Rows();
bool MDL_Make_Services_View(qint16 population, const ChartCondition& hub, const FilterConditions& own);
SmsAudience MDL_Services_Audience();
QList<ReportRow> MDL_Service_Orders_Report_Rows();
bool MDL_Make_Service_Orders_View(qint16 population, const ChartCondition& hub, const FilterConditions& own);
SmsAudience MDL_Service_Orders_Audience();
// The invoices, in the shape the order list prints them: the lines of every service order that
// the report's own rows choose, whichever benefactor ordered it. The hub's conditions and
// population narrow the list, never the invoices; a line price or a service chosen in the rows
// leaves out the order's other lines.
ReportData MDL_Service_Invoices(const FilterConditions& own);

// Sacrifice orders (V_tmp_Sefaresh), in the shape the order list prints one order.
QList<ReportRow> MDL_Sacrifice_Report_Rows();
bool MDL_Make_Sefaresh_View(qint16 population, const ChartCondition& hub, const FilterConditions& own);
SmsAudience MDL_Sacrifice_Audience();

// The payments of the orders an order report has just listed.
enum class PaymentsMember { Wreath, Service, Sacrifice };
QList<ReportRow> MDL_Payments_Rows(PaymentsMember member);
bool MDL_Make_Payments_View(PaymentsMember member, const FilterConditions& own);
QString MDL_Payments_View(PaymentsMember member);
// What the payments layouts print: the view's payments with the order's party and the cashier.
QString MDL_Payments_Print_Source(PaymentsMember member);
SmsAudience MDL_Payments_Audience(PaymentsMember member);
