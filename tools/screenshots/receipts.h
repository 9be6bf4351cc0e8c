// The pictures of the monthly issue run: the filter window, the receipt list with some rows
// ticked, the issue dialog, the receipt print settings, and the printed receipts as a PDF.
#pragma once

#include <QString>

// Writes receipt-filter.png, receipt-list.png, receipt-issue.png, receipt-settings.png and
// receipt-page.pdf (the script turns its first page into receipt-page.png) into `out`. False
// (and a message on stderr) when one could not be made.
bool MDL_Shoot_Receipts(const QString& out);
