#include "lists/list_filter.h"

#include "forms_common/input_helpers.h"
#include "sql/name_keys.h"

#include <cmath>

namespace {

QString comparison(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return QStringLiteral(" = ?");
    case FilterOp::NotEqual: return QStringLiteral(" <> ?");
    case FilterOp::Greater: return QStringLiteral(" > ?");
    case FilterOp::GreaterOrEqual: return QStringLiteral(" >= ?");
    case FilterOp::Less: return QStringLiteral(" < ?");
    case FilterOp::LessOrEqual: return QStringLiteral(" <= ?");
    case FilterOp::Between: return QStringLiteral(" BETWEEN ? AND ?");
    case FilterOp::NotBetween: return QStringLiteral(" NOT BETWEEN ? AND ?");
    case FilterOp::Like:
    case FilterOp::NotLike: break;
    }
    return {};
}

// A Like term on its stored folded copy where the engine keeps one.
QString textMatch(const FilterTerm& term, const Dialect& dialect)
{
    return !term.storedFold.isEmpty() && MDL_Name_Keys_Stored(dialect) ? dialect.foldedMatch(term.storedFold)
                                                                       : dialect.textMatch(term.expression);
}

int valueCount(FilterOp op)
{
    return op == FilterOp::Between || op == FilterOp::NotBetween ? 2 : 1;
}

}

QString MDL_Filter_Sql(const ListFilter& terms, QVariantList& params, const Dialect& dialect)
{
    QString sql;
    for (const FilterTerm& term : terms) {
        if (!sql.isEmpty())
            sql += term.orPrevious ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        if (term.op == FilterOp::Like)
            sql += textMatch(term, dialect);
        else if (term.op == FilterOp::NotLike)
            sql += QStringLiteral("NOT ") + textMatch(term, dialect);
        else
            sql += term.expression + comparison(term.op);
        QVariantList values = term.values;
        while (values.size() < valueCount(term.op))
            values << QVariant();
        params += values.mid(0, valueCount(term.op));
    }
    return sql.isEmpty() ? sql : QLatin1Char('(') + sql + QLatin1Char(')');
}

QVariant MDL_Typed_Number(const QString& typed)
{
    const double number = MDL_Val(typed);
    constexpr double Largest = 9007199254740992.0;  // whole numbers a double holds exactly
    if (number == std::trunc(number) && std::fabs(number) <= Largest)
        return qint64(number);
    return number;
}

QString MDL_Like_Anywhere(const QString& typed)
{
    return QLatin1Char('%') + Dialect::likeLiteral(typed) + QLatin1Char('%');
}

std::optional<FilterTerm> MDL_Quick_Filter(const Search_Column& field, const QString& typed)
{
    if (typed.trimmed().isEmpty() || field.Column_Name.isEmpty())
        return std::nullopt;
    if (field.Is_Number)
        return FilterTerm{field.Column_Name, FilterOp::Equal, {MDL_Typed_Number(typed)}};
    return FilterTerm{field.Column_Name, FilterOp::Like, {MDL_Like_Anywhere(typed)}, false, field.Stored_Fold};
}
