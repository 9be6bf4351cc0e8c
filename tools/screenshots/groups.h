// The pictures of the benefactor groups and the grouping grid: the group tree over a few groups
// of the program database, and a list grouped by two columns.
#pragma once

#include <QString>

// Writes group-tree.png and grouped-grid.png into `out`. False (and a message on stderr) when a
// picture could not be taken.
bool MDL_Shoot_Groups(const QString& out);
