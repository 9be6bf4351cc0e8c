// The picture of the general benefactors' report hub with two of its rows ticked.
#pragma once

#include <QString>

// Writes report-hub.png into `out`. False (and a message on stderr) when it could not.
bool MDL_Shoot_Report_Hub(const QString& out);
