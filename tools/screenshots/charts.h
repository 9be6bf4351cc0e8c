// The picture of the chart window: the general benefactors grouped by the month they joined.
#pragma once

#include <QString>

// Writes chart-window.png into `out`. False (and a message on stderr) when it could not.
bool MDL_Shoot_Chart(const QString& out);
