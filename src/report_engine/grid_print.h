// Printing any grid as it stands on screen, without a report layout: the preview P_frm_MSH with
// the organisation's name and the window's caption above and the page numbers below.
#pragma once

#include "report_engine/report_document.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class QTableView;

// Opens the preview of the grid for a user with the report right. An empty caption becomes the
// caption of the grid's window. `transparentBack` prints the heading cells without their grey;
// `landscape` other than 0 turns the page (callers pass 1).
void MDL_Grid_Print(QTableView* grid, QString& caption, bool transparentBack = true, qint32 landscape = 1);

// The report the preview shows: the visible columns in their order on screen, texts as shown.
std::unique_ptr<ReportDocument> MDL_Grid_Report(const QTableView* grid, const QString& caption, bool transparentBack,
                                                qint32 landscape);
