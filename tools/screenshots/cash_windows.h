// The pictures of the cash desk: a cash donation being entered over a sheet a collector holds,
// and the acknowledgement a collector signs for the sheets handed to him, as it prints.
#pragma once

#include <QString>

// Writes cash-donation.png and acknowledgement.png into `out`. False (and a message on stderr)
// when one could not be made.
bool MDL_Shoot_Cash_Windows(const QString& out);
