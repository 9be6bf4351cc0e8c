// The criteria of the filter and selection windows: a row per criterion, its tick box and its
// inputs, a range row with the "از" and "تا" labels before its two inputs. A row counts, and its
// inputs and labels are enabled, only while it is ticked; the inputs keep their values meanwhile.
#pragma once

#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QWidget;
class Z_Select;

struct CriterionRow {
    QCheckBox* tick = nullptr;
    QList<QWidget*> inputs;  // one, or from and to
    QLabel* from = nullptr;  // range rows only
    QLabel* to = nullptr;
};

// Lays the rows out in the grid's columns: tick, "از", from, "تا", to. A row without labels
// spreads its one input, or each of its two, over two columns.
void MDL_Lay_Out_Criteria(QGridLayout* grid, const QList<CriterionRow>& rows);
// Lays one range row out on `line` of the grid: tick, "از", from, "تا", to.
void MDL_Lay_Out_Range(QGridLayout* grid, int line, const CriterionRow& row);

// Enables the row's inputs and labels as far as its tick box is ticked.
void MDL_Follow_Criterion(const CriterionRow& row);
// The row follows its tick box from now on, starting with the state it has now.
void MDL_Tie_Criterion(const CriterionRow& row);

// The table a look-up box of a criterion offers: its name, key column and name column.
struct LookupTable {
    const char* table;
    const char* key;
    const char* name;
};

// Sets the look-up box to offer the table's rows, without a caption of its own.
void MDL_Look_Up_In(Z_Select* box, const LookupTable& table);
