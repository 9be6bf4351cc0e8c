#include "lists/list_filter.h"

#include "forms_common/input_helpers.h"
#include "sql/name_keys.h"

#include <cmath>
#include <optional>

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

// The text a pattern looks for anywhere ("%text%", with no other wildcard in the text), its escapes
// taken off; none for any other pattern.
std::optional<QString> textAnywhere(const QVariant& pattern)
{
    if (pattern.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = pattern.toString();
    if (text.size() < 2 || !text.startsWith(QLatin1Char('%')) || !text.endsWith(QLatin1Char('%')))
        return std::nullopt;
    QString plain;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            return std::nullopt;
        if (c == QLatin1Char('\\')) {
            if (++i == text.size() - 1)
                return std::nullopt;
        }
        plain += text.at(i);
    }
    // An empty text would be bound as a null, which is in nothing.
    if (plain.isEmpty())
        return std::nullopt;
    return plain;
}

// A Like term on its stored folded copy where the engine keeps one. There a search for a text
// anywhere is a plain substring test, which the engine runs faster than the pattern match: its
// value becomes the text itself.
QString textMatch(const FilterTerm& term, const Dialect& dialect, QVariantList& values)
{
    if (term.storedFold.isEmpty() || !MDL_Name_Keys_Stored(dialect))
        return dialect.textMatch(term.expression);
    if (const std::optional<QString> text = textAnywhere(values.value(0))) {
        values[0] = *text;
        return QStringLiteral("instr(") + term.storedFold + QStringLiteral(", ") + dialect.foldedText(QStringLiteral("?"))
               + QStringLiteral(") > 0");
    }
    return dialect.foldedMatch(term.storedFold);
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
        QVariantList values;
        for (const QVariant& value : term.values)
            values << Dialect::conditionValue(value);
        while (values.size() < valueCount(term.op))
            values << QVariant();
        values = values.mid(0, valueCount(term.op));
        if (term.op == FilterOp::Like)
            sql += textMatch(term, dialect, values);
        else if (term.op == FilterOp::NotLike)
            sql += QStringLiteral("NOT ") + textMatch(term, dialect, values);
        else
            sql += term.expression + comparison(term.op);
        params += values;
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
