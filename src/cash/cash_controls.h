// The look-up boxes the cash desk's windows share, bound to their tables: the account (income
// heading, K_SetN), the extra code of cash, cheque and settlement records (KN_X1, captioned by
// the benefactor-side settings), the cashier (record box of list 24 on B_Kelvash) and the collector.
#pragma once

#include <QString>

class Z_Select;
class Z_SH;

void MDL_Bind_Account(Z_Select* box);
void MDL_Bind_Extra_Code(Z_Select* box, const QString& caption);
void MDL_Bind_Cashier(Z_SH* box);
// The collector (record box of list 44 on K_Tahsildar), captioned " : تحصيلدار".
void MDL_Bind_Collector(Z_SH* box);
