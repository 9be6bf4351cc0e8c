// The pictures of the cheque receipt with its cheques, and of the number window with a pile of
// scanned receipts.
#pragma once

#include <QString>

// Writes cheque-receipt.png and receipt-numbers.png into `out`. False (and a message on stderr)
// when one could not be made.
bool MDL_Shoot_Cheque_Windows(const QString& out);
