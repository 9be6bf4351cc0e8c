// The chart kinds: what each report hands the chart window, as data. A kind names the rows it
// groups (its source: a report view or table with its look-ups and its own condition), what it
// measures (the rows, or the sum of an amount), its unit, and the ordered list of dimensions
// the window offers; a dimension is a caption and the way its label (and, for a month, its
// date key) is taken from a column.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// How a dimension makes the label of a source row.
enum class ChartFamily {
    Column,      // the column itself
    Title,       // the salutation of a gender code (Jens)
    Status,      // the text of a record status (Get_BGN)
    Month,       // "(yyyy/mm) " and the month's name with its year; grouped by the month
    Age,         // "ساله" and this year less the year of the date
    Period,      // a payment period in months, 13 unspecified
    Amount,      // the amount's first ten digits and "ريالي"
    SheetState,  // the state of a printed receipt sheet (Noe_PGhabz)
    Cashier,     // the cashier's name and family name
};

struct ChartDimension {
    QString caption;
    ChartFamily family = ChartFamily::Column;
    QString column;  // the column (or date column) the label is made of; from code only
    // Offered only when the office has captioned its extra field; the caption is then that text.
    const QString* captionSetting = nullptr;
};

struct ChartKind {
    qint16 kind = 0;
    QString source;  // FROM part: tables, joins and the kind's own WHERE condition
    QString unit;    // with its leading blank
    QString amount;  // the summed column; empty for a kind that counts rows
    QList<ChartDimension> dimensions;

    bool counts() const { return amount.isEmpty(); }
};

// The kind's entry; nullptr for a kind no report opens the chart with.
const ChartKind* MDL_Chart_Kind(qint16 kind);

// The dimensions the window offers for the kind, in list order: the fixed ones, then an
// optional one whose setting holds a caption. Empty for a kind without an entry.
QList<ChartDimension> MDL_Chart_Dimensions(qint16 kind);

// Their captions, as the window's dimension list shows them.
QStringList MDL_Chart_Captions(qint16 kind);

// Every kind with an entry, ascending.
QList<qint16> MDL_Chart_Kinds();
