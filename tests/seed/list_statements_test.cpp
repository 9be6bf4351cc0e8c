// Every list on the generator's register reads the same rows through its rewritten statements as
// through the ones it replaced: the count without the shown columns against the count of the
// whole select, and the rows scrolled page by page from each page's last key against the whole
// list read at once in its order (rows of one key compared as a set, their order being free).
#include "seed.h"
#include "upgraded_register.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "db/person_name.h"
#include "forms_common/grid_query.h"
#include "lists/list_query.h"
#include "lists/list_filter.h"
#include "lists/list_registry.h"
#include "sql/name_keys.h"

#include <algorithm>

namespace {

class ListStatements : public UpgradedRegister {
protected:
    void SetUp() override
    {
        UpgradedRegister::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(seed::fill({seed::Scales[0], 1, QString::fromLatin1(seed::DefaultStaffPassword)}, {}));
        g_ID_U = 0;
        g_Is_Master = true;
        MDL_Install_Lists();
    }

    void TearDown() override
    {
        MDL_Reset_Lists();
        UpgradedRegister::TearDown();
    }
};

// The rows of a statement, each its values joined by "|".
QStringList rowsOf(const QString& sql, const QVariantList& params = {})
{
    Recordset rs;
    EXPECT_TRUE(MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, params)) << sql.toStdString();
    QStringList rows;
    for (const QVariantList& row : rs.takeRows()) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Rows as text, each run of one key sorted, the row-number column left out.
QStringList comparable(const QList<QVariantList>& rows, int rowNumberColumn)
{
    QStringList lines;
    QStringList run;
    QString runKey;
    const auto endRun = [&] {
        run.sort();
        lines += run;
        run.clear();
    };
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (int column = 0; column < row.size(); ++column)
            cells << (column == rowNumberColumn ? QString() : row.at(column).toString());
        if (cells.value(0) != runKey)
            endRun();
        runKey = cells.value(0);
        run << cells.join(QLatin1Char('|'));
    }
    endRun();
    return lines;
}

QList<QVariantList> scrolled(const GridQuery& query, int columns, int rowNumberColumn)
{
    GridLook look;
    look.rowNumberColumn = rowNumberColumn;
    QueryGridModel model(query, QStringList(columns, QString()), look);
    EXPECT_TRUE(model.load());
    QList<QVariantList> rows;
    for (int row = 0; row < model.totalRows(); ++row) {
        QVariantList values;
        for (int column = 0; column < columns; ++column)
            values << model.rawValue(row, column);
        rows << values;
    }
    return rows;
}

TEST_P(ListStatements, RewrittenStatementsReadTheRowsTheOldOnesRead)
{
    int keyset = 0;
    for (const int number : MDL_Defined_Lists()) {
        const ListDefinition& list = *MDL_List_Definition(number);
        // A list shaped by its window runs only as the window shapes it.
        if (list.hooks.shape)
            continue;
        for (const bool archived : {false, true}) {
            SCOPED_TRACE(number);
            ListQueryState state;
            state.archived = archived;
            state.rowLimit = 100000000;
            const GridQuery query = MDL_List_Query(list, state);
            const QString oldCount = QStringLiteral("SELECT COUNT(*) FROM (") + query.select
                                     + (query.limit >= 0 ? QStringLiteral(" LIMIT ?") : QString()) + QStringLiteral(") grid_rows");
            Recordset oldRows;
            AppError error;
            ASSERT_TRUE(oldRows.open(*query.connection, oldCount, query.limitedParams(), false, &error))
                << error.description.toStdString();
            Recordset newRows;
            ASSERT_TRUE(newRows.open(*query.connection, query.countStatement(), query.countParams(), false, &error))
                << error.description.toStdString();
            EXPECT_EQ(newRows.value(0).toLongLong(), oldRows.value(0).toLongLong());
            EXPECT_LT(oldRows.value(0).toLongLong(), state.rowLimit);
            if (!query.keyset)
                continue;
            ++keyset;
            QString oldOrder = list.orderBy.isEmpty() ? list.columns.at(0).expression
                                                      : list.orderBy + QStringLiteral(", ") + list.columns.at(0).expression;
            Recordset whole;
            ASSERT_TRUE(MDL_Open_Recordset(whole, *query.connection, query.select + QStringLiteral(" ORDER BY ") + oldOrder,
                                           RecordsetMode::Read, query.params))
                << g_Last_Err_Text.toStdString();
            const int rowNumber = MDL_List_Look(list).rowNumberColumn;
            const int columns = whole.fieldCount();
            EXPECT_EQ(comparable(scrolled(query, columns, rowNumber), rowNumber), comparable(whole.takeRows(), rowNumber));
        }
    }
    EXPECT_GT(keyset, 10);
}

// The benefactors' names read in Persian order through the stored keys come in the order of the
// collation on the names, and the search on the stored folded names finds the rows the folded
// names find, for texts that fold (ی/ي, ک/ك, digits, case, the non-joiner) and that do not.
TEST_P(ListStatements, StoredNameCopiesOrderAndFindAsTheNames)
{
    struct Table {
        const char* table;
        const char* key;
        const char* given;
        const char* family;
    };
    const Dialect& dialect = Con_H.dialect();
    for (const Table& t : {Table{"K_Velmar", "Code_K", "Name_K", "Fame_K"}, Table{"K_Velmar_M", "Code_KM", "Name_KM", "Fame_KM"}}) {
        SCOPED_TRACE(t.table);
        const QString names = QStringLiteral("SELECT K.%1, K.%2 FROM %3 K ORDER BY ")
                                  .arg(QLatin1String(t.family), QLatin1String(t.given), QLatin1String(t.table));
        const QStringList byKey = rowsOf(names + MDL_Name_Order(dialect, QLatin1String(t.table), QStringLiteral("K")));
        const QStringList byCollation =
            rowsOf(names + dialect.textOrder(QStringLiteral("K.") + QLatin1String(t.family)) + QStringLiteral(", ")
                       + dialect.textOrder(QStringLiteral("K.") + QLatin1String(t.given)));
        EXPECT_GT(byKey.size(), 100);
        EXPECT_EQ(byKey, byCollation);

        const QString name =
            MDL_Name_Sql({QStringLiteral("K.") + QLatin1String(t.given), QStringLiteral("K.") + QLatin1String(t.family)});
        const QString codes = QStringLiteral("SELECT K.%1 FROM %2 K WHERE ").arg(QLatin1String(t.key), QLatin1String(t.table));
        // Texts searched anywhere (the quick filter), wildcards typed among them, and patterns of
        // the advanced search that are not a plain text anywhere.
        QStringList patterns;
        for (const QString& typed : {QStringLiteral("رضا"), QStringLiteral("ی"), QStringLiteral("كريم"), QStringLiteral("زاده"),
                                     QStringLiteral("A"), QStringLiteral("۱"), QStringLiteral("\u200c"), QStringLiteral("ي ر"),
                                     QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\\"), QStringLiteral("رضا%")})
            patterns << MDL_Like_Anywhere(typed);
        patterns << QStringLiteral("رضا%") << QStringLiteral("%رضا") << QStringLiteral("%ر_ا%") << QStringLiteral("%%")
                 << QStringLiteral("%رضا\\%");
        for (const QString& pattern : patterns) {
            SCOPED_TRACE(pattern.toStdString());
            QVariantList params;
            const QString stored = MDL_Filter_Sql(
                {FilterTerm{name, FilterOp::Like, {pattern}, false, QStringLiteral("K.Name_Fold")}}, params, dialect);
            EXPECT_EQ(rowsOf(codes + stored + QStringLiteral(" ORDER BY 1"), params),
                      rowsOf(codes + dialect.textMatch(name) + QStringLiteral(" ORDER BY 1"), {pattern}));
        }
    }
}

}

VELMARIS_ON_EVERY_ENGINE(ListStatements);
