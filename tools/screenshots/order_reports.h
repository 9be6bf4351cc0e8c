// The pictures of the report windows: the participating benefactors' hub, the cash donations
// report, and the wreath orders report with the printed page of its orders and their remaining
// amounts.
#pragma once

#include <QString>

// Writes report-participating-hub.png, report-cash.png, report-wreaths-window.png and
// report-wreaths.pdf into `out`. False (and a message on stderr) when it could not.
bool MDL_Shoot_Order_Reports(const QString& out);
