// Grouping a report's rows for the chart: one grouped SELECT that the database runs over the
// report's rows, its groups written into this workstation's rows of the common database's Chart
// table, and read back for drawing and printing.
#pragma once

#include "report_engine/report_launch.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

// A statement and the values bound to its "?" in order. Empty text when there is nothing to run.
struct ChartStatement {
    QString sql;
    QVariantList values;
};

// One group as the Chart table holds it.
struct ChartGroup {
    QString Onvan;      // label, at most 50 characters
    qint64 Jame = 0;    // rows counted, or the amounts summed
    qint32 CJame = 0;   // rows of the group
    QString CDate;      // month key "yyyy/mm" of a month dimension; '' otherwise
    QString Vahed;      // the kind's unit, with its leading blank
};

// The grouped SELECT of (kind, position in the kind's dimension table) over the report's rows
// and the condition: Onvan, Jame, CJame, CDate, Vahed, ID_Sys per group whose label is not null.
// `today` gives the current year to the age dimensions. Empty for a kind or position without an
// entry. Written in the SQL both engines run; every value is bound.
ChartStatement MDL_Chart_Select(qint16 kind, int position, const ChartCondition& condition, const QString& today,
                                qint32 workstation);

// The Chart table as a statement on the program database reaches it.
QString MDL_Chart_Table();

// Replaces this workstation's groups (g_ID_Sys) by those of the dimension, in one unit of work
// on the program database: a failure is reported and leaves the groups as they were. A kind or
// position without an entry is told to the user and changes nothing.
bool MDL_Chart_Group(qint16 kind, int position, const ChartCondition& condition);

// The workstation's groups, by date key, then label in Persian order, then value. False after a
// reported failure.
bool MDL_Chart_Rows(qint32 workstation, QList<ChartGroup>& groups);

// A value with its thousands grouped ("###,###,###,###,###"): 0 gives no digits.
QString MDL_Chart_Number(qint64 value);
// The legend entry of a group: label, " : ", value and unit.
QString MDL_Chart_Legend(const ChartGroup& group);
