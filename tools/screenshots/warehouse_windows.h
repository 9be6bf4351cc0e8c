// The pictures of the warehouse: a goods note with its lines and the line dialog open over it,
// and the catalogue browser at the goods of one group.
#pragma once

#include <QString>

// Writes goods-note.png and goods-browser.png into `out`. False (and a message on stderr) when
// one could not be made.
bool MDL_Shoot_Warehouse_Windows(const QString& out);
