#include "core/connection.h"
#include "lists/list_filter.h"

#include <gtest/gtest.h>

namespace {

struct QuickCase {
    const char* typed;
    bool number;
    std::optional<FilterTerm> expected;
};

}

// Numbers are read from the start of the text; text is matched anywhere, blanks kept, the
// pattern characters "%", "_" and "\" taken as themselves.
TEST(ListFilter, QuickFilterTerms)
{
    const QString code = QStringLiteral("Code_U");
    const std::vector<QuickCase> cases = {
        {"12", true, FilterTerm{code, FilterOp::Equal, {qint64(12)}}},
        {"12abc", true, FilterTerm{code, FilterOp::Equal, {qint64(12)}}},
        {"abc", true, FilterTerm{code, FilterOp::Equal, {qint64(0)}}},
        {"۱۲", true, FilterTerm{code, FilterOp::Equal, {qint64(12)}}},
        {"   ", true, std::nullopt},
        {"", false, std::nullopt},
        {" ali", false, FilterTerm{code, FilterOp::Like, {QStringLiteral("% ali%")}}},
        {"50%_off\\", false, FilterTerm{code, FilterOp::Like, {QStringLiteral("%50\\%\\_off\\\\%")}}},
        {"O'Brien", false, FilterTerm{code, FilterOp::Like, {QStringLiteral("%O'Brien%")}}},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(MDL_Quick_Filter({code, QStringLiteral("x"), c.number}, QString::fromUtf8(c.typed)), c.expected);
    }
    EXPECT_EQ(MDL_Quick_Filter({QString(), QStringLiteral("x"), false}, QStringLiteral("a")), std::nullopt);
}

// The terms become one bracketed group whose OR stays inside it; values are bound in order and
// no value reaches the text.
TEST(ListFilter, TermsMakeOneBoundGroup)
{
    const ListFilter terms = {
        {QStringLiteral("Code_TJ"), FilterOp::Between, {100, 200}},
        {QStringLiteral("Mobile"), FilterOp::Like, {QStringLiteral("%0912%")}, true},
        {QStringLiteral("Price"), FilterOp::NotBetween, {5}},
    };
    QVariantList params{QStringLiteral("before")};
    const Dialect& dialect = Con_H.dialect();
    const QString sql = MDL_Filter_Sql(terms, params, dialect);
    EXPECT_EQ(sql, QStringLiteral("(Code_TJ BETWEEN ? AND ? OR ") + dialect.textMatch(QStringLiteral("Mobile"))
                       + QStringLiteral(" AND Price NOT BETWEEN ? AND ?)"));
    EXPECT_EQ(params, (QVariantList{QStringLiteral("before"), 100, 200, QStringLiteral("%0912%"), 5, QVariant()}));
    QVariantList none;
    EXPECT_TRUE(MDL_Filter_Sql({}, none, dialect).isEmpty());
    EXPECT_TRUE(none.isEmpty());
}
