// The candidates of the monthly issue run: every active participating benefactor whose next due
// date (DateNext) falls in or before the run's month, narrowed by the filter window's ranges,
// in the order the user chose. They are written into the workstation's own table
// (MDL_Issue_View), which the receipt list reads in its issue mode and the issue reads from.
#pragma once

#include "report_engine/report_document.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// The rows of the filter window, each a range of one column ("from" and "to" both included).
enum class IssueRange { Benefactor, Heading, Route, Region, Extra, RouteRow, DayOfMonth, Group };
constexpr int IssueRangeCount = 8;

struct CodeRange {
    bool used = false;
    qint64 from = 0;
    qint64 to = 0;
};

// The orders of the print-order box, in its order.
enum class IssueOrder { Benefactor, Route, Address, Amount, Period, RouteRow };

struct IssueFilter {
    QString monthKey;  // "yyyy/mm"
    std::array<CodeRange, IssueRangeCount> ranges{};
    std::optional<qint32> period;  // Modat
    IssueOrder order = IssueOrder::Benefactor;

    CodeRange& range(IssueRange row) { return ranges[size_t(row)]; }
    const CodeRange& range(IssueRange row) const { return ranges[size_t(row)]; }
};

// "yyyy/mm" of a month (1 to 12) and a year as typed; empty when the year is not four digits.
QString MDL_Issue_Month_Key(const QString& year, int month);

// The first range whose "from" lies after its "to"; none when every used range is in order.
std::optional<IssueRange> MDL_Reversed_Range(const IssueFilter& filter);

// Makes the workstation's candidate table, empty, when this connection has none yet. False after
// a reported failure.
bool MDL_Make_Issue_View();

// Rebuilds the workstation's candidate table for the filter. A benefactor whose due date cannot
// be read (a malformed start date or last receipt date) is left out and named in Log.log. The
// work runs in blocks, each told to `progress`, which may stop it (the table is then empty).
// Sets g_KM_Month. False when stopped or after a reported failure.
bool MDL_Build_Issue_Candidates(const IssueFilter& filter, const ReportProgress& progress = {});
