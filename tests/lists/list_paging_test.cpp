// Scrolling a list reads each page from the last key of the page before it: every row comes once,
// in key order, also where a key repeats across the edge of a page (a joined list) and where a
// whole page holds one key; the row count is the rows'.
#include "list_fixture.h"

#include "forms_common/grid_query.h"
#include "lists/list_query.h"

#include <algorithm>

namespace {

class ListPaging : public ListFixture {};

// Every row of the grid, read down from the first as a scroll does.
QStringList scrolledRows(const GridQuery& query)
{
    QueryGridModel model(query, {QStringLiteral("key"), QStringLiteral("text")}, GridLook());
    EXPECT_TRUE(model.load());
    QStringList rows;
    for (int row = 0; row < model.totalRows(); ++row)
        rows << model.rawValue(row, 0).toString() + QLatin1Char(':') + model.rawValue(row, 1).toString();
    return rows;
}

TEST_P(ListPaging, EveryRowOnceInKeyOrder)
{
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Paging_Rows (Code INTEGER NOT NULL, Name VARCHAR(20) NOT NULL)")));
    // Keys three times each, so that page edges (256, 768, ...) fall inside a run of one key; then
    // one key on more rows than a page; then single keys.
    QStringList expected;
    QStringList values;
    QVariantList params;
    const auto add = [&](int key, int row) {
        const QString name = QStringLiteral("r") + QString::number(row);
        values << QStringLiteral("(?, ?)");
        params << key << name;
        expected << QString::number(key) + QLatin1Char(':') + name;
    };
    int row = 0;
    for (; row < 900; ++row)
        add(row / 3, row);
    for (; row < 1500; ++row)
        add(300, row);
    for (; row < 2100; ++row)
        add(row, row);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Paging_Rows VALUES ") + values.join(QLatin1Char(',')), params));

    ListDefinition list;
    list.columns = {{QStringLiteral("Code"), {}, 0, Key}, {QStringLiteral("Name"), QStringLiteral("name")}};
    list.from = QStringLiteral("Paging_Rows");
    list.orderBy = QStringLiteral("Code");
    ListQueryState state;
    state.rowLimit = 100000;
    const GridQuery query = MDL_List_Query(list, state);
    ASSERT_TRUE(query.keyset.has_value());

    const QStringList scrolled = scrolledRows(query);
    ASSERT_EQ(scrolled.size(), expected.size());
    QStringList keys;
    for (const QString& read : scrolled)
        keys << read.section(QLatin1Char(':'), 0, 0);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); }));
    QStringList sorted = scrolled;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);

    // A row limit inside a page.
    state.rowLimit = 1000;
    EXPECT_EQ(scrolledRows(MDL_List_Query(list, state)).size(), 1000);
}

}

VELMARIS_ON_EVERY_ENGINE(ListPaging);
