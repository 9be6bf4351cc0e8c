// The conditions a user puts on a list: the quick filter, the opener's filter and the advanced
// search, each a list of structured terms. A term names a column by an expression that comes
// from a list definition (never from typed text) and carries what the user typed as bound values,
// so no typed text ever reaches the statement's text.
#pragma once

#include "core/data_helpers.h"
#include "db/dialect.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

enum class FilterOp { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual, Like, NotLike, Between, NotBetween };

struct FilterTerm {
    QString expression;       // an SQL expression of a list definition
    FilterOp op = FilterOp::Equal;
    QVariantList values;      // one value; two for Between and Not Between
    bool orPrevious = false;  // joined to the term before it by OR rather than AND
    QString storedFold;       // Like terms: the expression kept folded in a column (SearchField)
    bool operator==(const FilterTerm&) const = default;
};

// Terms in order; AND binds before OR among them, as SQL has it.
using ListFilter = QList<FilterTerm>;

// The condition of the terms as one bracketed group, its values appended to `params`; empty for
// no terms. A Like term matches its pattern as the dialect matches text: folded, so that a name
// typed on either keyboard finds it.
QString MDL_Filter_Sql(const ListFilter& terms, QVariantList& params, const Dialect& dialect);

// A typed number as the program reads it (MDL_Val: "12abc" is 12, "abc" is 0), bound as a whole
// number when it is one.
QVariant MDL_Typed_Number(const QString& typed);

// The quick filter of the list window on one search field: for a numeric field the column equals
// the typed number, for a text field the column holds the typed text as typed (blanks kept).
// None when the text is blank or the field an empty slot.
std::optional<FilterTerm> MDL_Quick_Filter(const Search_Column& field, const QString& typed);

// The typed text as a Like pattern that finds it anywhere: "%", "_" and "\" typed are taken as
// themselves.
QString MDL_Like_Anywhere(const QString& typed);
