// The sort of a report's rows by its sort columns: rows already in order stay as they are, equal
// keys keep their order, nulls come before numbers and numbers before texts, and a later column
// orders rows the first leaves equal.
#include "forms_common/row_order.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

const QVariant Null = QVariant(QMetaType::fromType<QString>());

// The rows' last cells (each row's number in the input) in the order the sort leaves them.
QList<int> sortedIds(const QList<QVariantList>& input, const QList<int>& columns)
{
    QList<QVariantList> rows = input;
    MDL_Sort_Rows(rows, columns);
    QList<int> ids;
    for (const QVariantList& row : rows)
        ids << row.constLast().toInt();
    return ids;
}

}  // namespace

TEST(RowOrder, SortsStablyByKindThenValueThenTheNextColumn)
{
    struct Case {
        const char* name;
        QList<QVariantList> rows;  // key cells..., id
        QList<int> columns;
        QList<int> expected;
    };
    const Case cases[] = {
        {"already in order, ties included", {{1, 0}, {2, 1}, {2, 2}, {5, 3}}, {0}, {0, 1, 2, 3}},
        {"reversed, equal keys keep their order", {{5, 0}, {2, 1}, {2, 2}, {1, 3}}, {0}, {3, 1, 2, 0}},
        {"nulls, then numbers, then texts", {{QStringLiteral("b"), 0}, {3, 1}, {Null, 2}, {QStringLiteral("a"), 3}, {2.5, 4}},
         {0}, {2, 4, 1, 3, 0}},
        {"the second column orders equal first keys",
         {{1, QStringLiteral("b"), 0}, {1, QStringLiteral("a"), 1}, {0, QStringLiteral("c"), 2}}, {0, 1}, {2, 1, 0}},
        {"one unordered row at the end", {{1, 0}, {2, 1}, {3, 2}, {0, 3}}, {0}, {3, 0, 1, 2}},
        {"no rows", {}, {0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedIds(c.rows, c.columns), c.expected) << c.name;
}
