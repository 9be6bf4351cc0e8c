// The printed participation receipt: the layout "K_Ghabz" over the receipts asked for, in the
// order of their numbers (an issue run numbers its receipts in the order the user chose), with
// the office's receipt texts (KM_Setting), the organisation's name, the benefactor, the amount
// in figures and words, the receipt's payment identifier (kind 12), the collector and the
// background picture of the print settings (K_C_Setting row -10) as the picture "Ghabz".
#pragma once

#include "report_engine/report_launch.h"

#include <QList>

// The report of the receipts, ready for MDL_Print_Report; writes the receipts into the range
// table (key_tables.h). False after a reported failure.
bool MDL_Receipt_Report(QWidget* owner, const QString& title, const QList<qint64>& receipts, ReportRequest& request);

// The layout of the printed receipts.
QString MDL_Receipt_Layout();

// The printer dialog, then the preview of the receipts (MDL_Print_Report: the report right
// first). Nothing is printed for an empty list.
void MDL_Print_Receipts(QWidget* owner, const QString& title, const QList<qint64>& receipts);
