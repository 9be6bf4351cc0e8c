// The picture of the voucher preview over the register's transactions not yet sent.
#pragma once

#include <QString>

// Writes voucher.png into `out`. False (and a message on stderr) when it could not be made.
bool MDL_Shoot_Accounting_Windows(const QString& out);
