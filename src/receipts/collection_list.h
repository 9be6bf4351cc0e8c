// The open receipts of the collection list: the receipts that the collection filter chose, kept
// per workstation (MDL_Collection_View) and read live, so that a receipt marked collected or not
// paid leaves the list at its next fill and one marked to be revisited stays.
#pragma once

#include "receipts/issue_candidates.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

// The range criteria of the collection filter, in its order ("from" and "to" both included).
enum class CollectionRange { Receipt, Benefactor, Collector, IssueDate, Route, Region, RouteRow, Group, Document };
constexpr int CollectionRangeCount = 9;

struct DateRange {
    bool used = false;
    QString from;  // yyyy/mm/dd, compared as text
    QString to;
};

struct CollectionFilter {
    std::array<CodeRange, CollectionRangeCount> ranges{};  // the issue date's entry is not used
    DateRange issueDates;
    std::optional<qint32> period;  // Modat
    std::optional<qint32> state;   // BGM: 1 issued or 2 to be revisited

    CodeRange& range(CollectionRange row) { return ranges[size_t(row)]; }
    const CodeRange& range(CollectionRange row) const { return ranges[size_t(row)]; }
};

// The first criterion whose "from" lies after its "to"; none when every used one is in order.
std::optional<CollectionRange> MDL_Reversed_Collection_Range(const CollectionFilter& filter);

// Keeps the open receipts the filter lets through as the workstation's collection list. A
// benefactor without a street row keeps his receipts (only the region criterion needs the
// street). False after a reported failure.
bool MDL_Build_Collection_List(const CollectionFilter& filter);

// The same for any other choice of open receipts: `where` is a condition from code on the receipt
// G, the benefactor KM, the collector T and the street K (values bound from `values`).
bool MDL_Fill_Collection_List(const QString& where, const QVariantList& values);
