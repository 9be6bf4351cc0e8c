// The pictures of the voucher preview and of the goods invoice preview over the register's
// transactions and goods notes not yet sent.
#pragma once

#include <QString>

// Writes voucher.png into `out`. False (and a message on stderr) when it could not be made.
bool MDL_Shoot_Accounting_Windows(const QString& out);
// Writes goods-invoice.png into `out`, over the goods notes the register holds.
bool MDL_Shoot_Goods_Invoice(const QString& out);
