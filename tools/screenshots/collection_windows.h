// The pictures of the collection of participation receipts, over a few sample receipts.
#pragma once

#include <QString>

// Writes collection-filter.png, collection-list.png, collection-dialog.png, receipt-editor.png
// and receipt-reactivation.png into `out`. False (and a message on stderr) when a picture could
// not be taken.
bool MDL_Shoot_Collection_Windows(const QString& out);
