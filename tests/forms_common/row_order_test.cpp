// The sort of a report's rows by its sort columns: rows already in order stay as they are, equal
// keys keep their order, nulls come before numbers and numbers before texts, and a later column
// orders rows the first leaves equal. A report's kept rows sort their places the same way.
#include "forms_common/row_order.h"
#include "report_engine/report_data.h"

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

// The same for a report's rows, whose last column is the id.
QList<int> reportIds(const ReportRows& rows)
{
    QList<int> ids;
    for (int row = 0; row < rows.count(); ++row)
        ids << rows.value(row, int(rows.columns.size()) - 1).toInt();
    return ids;
}

ReportRows reportRows(const QList<QVariantList>& rows)
{
    QStringList names;
    for (qsizetype column = 0; column < (rows.isEmpty() ? 0 : rows.first().size()); ++column)
        names << QStringLiteral("c") + QString::number(column);
    return {names, rows};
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
        {"whole and fractional numbers in order, a null first", {{Null, 0}, {1, 1}, {1.5, 2}, {2, 3}}, {0}, {0, 1, 2, 3}},
        {"equal first keys, the second out of order", {{1, 2, 0}, {1, 1, 1}, {2, 0, 2}}, {0, 1}, {1, 0, 2}},
        {"no rows", {}, {0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortedIds(c.rows, c.columns), c.expected) << c.name;
        ReportRows report = reportRows(c.rows);
        report.sort(c.columns);
        EXPECT_EQ(reportIds(report), c.expected) << c.name;
    }
}

// A layout's groups sort rows the read already sorted: the second sort starts from the order the
// first left, as sorting the rows themselves twice would; copies made before keep their order.
TEST(RowOrder, AReportsSecondSortStartsFromTheFirstsOrder)
{
    const QList<QVariantList> rows = {{2, QStringLiteral("ب"), 0}, {1, QStringLiteral("ب"), 1},
                                      {2, QStringLiteral("الف"), 2}, {1, QStringLiteral("الف"), 3}};
    ReportRows report = reportRows(rows);
    const ReportRows unsorted = report;
    report.sort({0});
    EXPECT_EQ(reportIds(report), (QList<int>{1, 3, 0, 2}));
    const ReportRows once = report;
    report.sort({1});
    QList<QVariantList> twice = rows;
    MDL_Sort_Rows(twice, {0});
    MDL_Sort_Rows(twice, {1});
    QList<int> expected;
    for (const QVariantList& row : twice)
        expected << row.constLast().toInt();
    EXPECT_EQ(reportIds(report), expected);
    EXPECT_EQ(reportIds(report), (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(reportIds(once), (QList<int>{1, 3, 0, 2}));
    EXPECT_EQ(reportIds(unsorted), (QList<int>{0, 1, 2, 3}));
    // A column out of range reads as no value, as a short row's missing cells do.
    EXPECT_FALSE(report.value(0, 3).isValid());
    EXPECT_FALSE(report.value(0, -1).isValid());
    const ReportRows shortRow({QStringLiteral("a"), QStringLiteral("b")}, {{1}});
    EXPECT_FALSE(shortRow.value(0, 1).isValid());
    EXPECT_EQ(shortRow.value(0, 0).toInt(), 1);
}
