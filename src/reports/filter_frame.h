// The filter rows of the report windows as data. A window lists its rows (tick box index, kind,
// the expression they test, in the order the conditions are written); the frame turns the
// ticked rows into conditions written by code with "?" for every value, and the values in
// order, so that nothing typed in a box ever becomes SQL text.
#pragma once

#include "report_engine/report_launch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

enum class FilterKind {
    CodeRange,     // two code or look-up boxes: their codes
    NumberRange,   // two boxes of digits: their numbers, an empty box 0
    NumberTextRange, // two boxes of digits over a text column: their numbers written back in decimal,
                     // compared as text, so "0100" to "0200" takes "100", "150" and "1500", not "0120"
    DateRange,     // two date boxes: their Persian date texts
    TextRange,     // two text boxes: the texts as typed
    MonthDayRange, // two date boxes: the "mm/dd" of each, compared with the expression's
    Lookup,        // one look-up box: its code
    Choice,        // one list: the value of the chosen item
    GroupSubtree,  // two group boxes: the groups whose path, cut to the from-path's length, lies between
    TextContains,  // one text box: the expression holds the trimmed text anywhere, as typed, "%" and "_"
                   // included, whichever keyboard typed ي or ك; an empty text matches every row
    Flag,          // no input: the expression is above 0
};

// Where a row's condition goes: on the rows, or on the groups of a grouped statement.
enum class FilterPlace { Where, Having };

struct FilterRowDef {
    int check = 0;           // the CheBox index of the row
    FilterKind kind = FilterKind::CodeRange;
    QString expression;      // written by code: a column with its table, or an expression
    FilterPlace place = FilterPlace::Where;
    QVariantList choiceValues;  // Choice rows: the value per list index; empty: the index + 1
};

// The kind of control a row's inputs are, each an array of the form by that name: Z_SH, Z_Date,
// Z_Select, Z_Groh, TxT, Combox, Z_Kala,
// Z_Price, or none for a row that is its tick box alone.
enum class RowControl { Code, Date, Select, Group, Text, Choice, Goods, Price, None };

// A row as a form shows it: its condition, caption (empty: the form captions it from the
// settings), controls and the "از"/"تا" labels by their indexes (-1: none).
struct ReportRow {
    FilterRowDef filter;
    const char* caption = "";
    RowControl control = RowControl::Code;
    int first = 0;
    int second = -1;
    int fromLabel = -1;
    int toLabel = -1;
};

// The conditions of a form's rows, in the same order.
QList<FilterRowDef> MDL_Filter_Defs(const QList<ReportRow>& rows);

// What a row's controls hold: whether it is ticked, and its one or two values as the controls
// give them (a code, a text, a list index).
struct FilterRowInput {
    bool on = false;
    QVariant from;
    QVariant to;
};

struct FilterConditions {
    ChartCondition where;   // each condition begins with " And "
    ChartCondition having;  // likewise
    bool isEmpty() const { return where.text.isEmpty() && having.text.isEmpty(); }
};

// The conditions of the ticked rows, in the rows' order; `inputs` holds one entry per row of
// `rows`, in the same order (a missing entry counts as not ticked).
FilterConditions MDL_Filter_Conditions(const QList<FilterRowDef>& rows, const QList<FilterRowInput>& inputs);

// The number a box of digits stands for: 0 when it is empty or holds anything but digits.
qint64 MDL_Filter_Number(const QString& typed);

// "mm/dd" of a Persian date text ("1394/06/01" gives "06/01"); empty for anything shorter.
QString MDL_Filter_Month_Day(const QString& date);

// What a hub hands to the detail report it opens: the conditions of its last filter run, and the
// population of the detail report while it is open (1 general, 2 participating, 3 both; 0 when
// none is open).
extern ChartCondition g_Where_Report;
extern qint16 g_Noe_Velmar;
void MDL_Reset_Report_Frame_State();
