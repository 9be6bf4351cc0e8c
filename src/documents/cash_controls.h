// The look-up boxes the cash desk's and the order windows share, bound to their tables: the account (income
// heading, K_SetN), the extra code of cash, cheque and settlement records (KN_X1, captioned by
// the benefactor-side settings), the cashier (record box of list 24 on B_Kelvash) and the collector.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class Z_Select;
class Z_SH;

// A code table's box: its table, key and name columns and its caption.
void MDL_Bind_Code_Table(Z_Select* box, const char* table, const char* key, const char* name, const QString& caption);
void MDL_Bind_Account(Z_Select* box);
void MDL_Bind_Extra_Code(Z_Select* box, const QString& caption);
// The extra code counts only where the settings caption it: then Enter stops at its box (else it
// goes on to `otherwise`), and a save wants it filled (the user is told; false when it is not).
bool MDL_Extra_Code_In_Use(const Z_Select* box);
QWidget* MDL_Extra_Code_Or(Z_Select* box, QWidget* otherwise);
bool MDL_Check_Extra_Code(Z_Select* box);
void MDL_Bind_Cashier(Z_SH* box);
// The collector (record box of list 44 on K_Tahsildar), captioned " : تحصيلدار".
void MDL_Bind_Collector(Z_SH* box);

// The head of a receipt on `form`: the receipt code with the state of its sheet and the date on
// one row, `under` across the row below; the state takes the spare width.
QGridLayout* MDL_Receipt_Head(QWidget* form, QWidget* code, QLabel* state, QWidget* date, QWidget* under);
// The amount row on `row` of the grid: the caption, the amount box and "ريال", with the amount
// in words across `columns` columns of the row below.
void MDL_Lay_Out_Amount(QGridLayout* grid, int row, QWidget* amount, QLabel* words, int columns);
// The foot of a cash record's window, added below what `window` holds: the extra code in its
// captioned frame, then the purpose box with its caption beside it.
void MDL_Add_Cash_Record_Foot(QVBoxLayout* window, Z_Select* extra, QWidget* purpose);
