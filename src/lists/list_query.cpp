/*
 * Turns a list definition and the state of its window into SQL text and parameters for the grid,
 * and into the grid's look, headers and column numbers. MDL_List_Query collects conditions in two
 * Clause objects, WHERE and HAVING, and builds from them the row statement, the row count, the
 * order and, for plain lists, a statement that starts a page at a given key. Parameters are kept
 * beside the text, so conditions must be added in the order in which their placeholders appear.
 * Column 0 is taken as the record's key throughout.
 */
#include "lists/list_query.h"

namespace {

// Column 3 becomes c3; a name by position stays unique even when two columns share an expression.
QString alias(int column)
{
    return QStringLiteral("c") + QString::number(column);
}

// The conditions of one clause (WHERE or HAVING), joined by AND.
struct Clause {
    const Dialect& dialect;
    QStringList conditions;
    QVariantList params;

    void add(const QString& condition) { conditions << condition; }
    void add(const ListFilter& filter)
    {
        // The filter's values go into params in the same call that makes its text, so values and
        // conditions keep one order; a filter that gives no text adds no condition.
        const QString sql = MDL_Filter_Sql(filter, params, dialect);
        if (!sql.isEmpty())
            conditions << sql;
    }
    QString text(const QString& keyword) const
    {
        // An empty clause gives no keyword either, so the caller can append the result without a
        // test.
        return conditions.isEmpty() ? QString() : keyword + conditions.join(QStringLiteral(" AND "));
    }
};

// Takes the third word: "LEFT JOIN City ON City.Id = P.City" gives City. The join has to be
// written with two words and single spaces before the table name.
QString joinedTable(const QString& join)
{
    return join.section(QLatin1Char(' '), 2, 2);
}

// The FROM of the row count: the list's, without the joins it may leave out that `conditions`
// do not name.
QString countFrom(const ListDefinition& definition, const QString& conditions)
{
    QString from = definition.from;
    // A join is removed only as exact text with one space before it. A longer table name that ends
    // alike, such as OldCity for City, keeps the join, which costs time but not correctness. The
    // joins in countLeftOut must neither add nor drop rows.
    for (const QString& join : definition.countLeftOut) {
        if (!conditions.contains(joinedTable(join) + QLatin1Char('.')))
            from.remove(QLatin1Char(' ') + join);
    }
    return from;
}

// The row count of a list without GROUP BY: per key of its counted lookup, then the keys looked
// up, where that is the faster way and no condition names the lookup table; otherwise COUNT(*).
QString ungroupedCount(const ListDefinition& definition, const Dialect& dialect, const QString& conditions)
{
    QString from = countFrom(definition, conditions);
    const auto& lookup = definition.countLookup;
    const QString table = lookup ? joinedTable(lookup->join) : QString();
    // The join must still stand in the FROM with its exact text: countFrom may have taken it out
    // already, and then the plain COUNT(*) is enough.
    if (!lookup || dialect.engine() != Engine::SQLite || conditions.contains(table + QLatin1Char('.'))
        || !from.contains(QLatin1Char(' ') + lookup->join))
        return QStringLiteral("SELECT COUNT(*) FROM ") + from + conditions;
    from.remove(QLatin1Char(' ') + lookup->join);
    // With 1000 rows over 5 keys the table is looked up 5 times, not 1000. The inner join drops
    // keys without a match, so the two ways agree only if lookup->join does the same and its key
    // is unique. SUM over no rows is NULL, which COALESCE turns into 0.
    return QStringLiteral("SELECT COALESCE(SUM(counted.n), 0) FROM (SELECT ") + lookup->column
           + QStringLiteral(" AS lookup_key, COUNT(*) AS n FROM ") + from + conditions + QStringLiteral(" GROUP BY ")
           + lookup->column + QStringLiteral(") counted INNER JOIN ") + table + QStringLiteral(" ON counted.lookup_key = ")
           + lookup->key;
}

// The lines of the row as one text: each line by its key, then the version the engine keeps of a
// row where it keeps one, else the value of each of its columns, its length first, so that no two
// different sets of lines read alike.
QString linesVersion(const ListDefinition& definition, const Dialect& dialect)
{
    // The caller must have checked that lines is set and that there is a first column. On SQLite a
    // line with key 7 whose columns hold ab and NULL reads 7:2/ab:-, on PostgreSQL it is 7 and the
    // xmin of the row, the transaction that wrote it. A record without lines gives NULL.
    const ListLines& lines = *definition.lines;
    const auto text = [](const QString& column) {
        return QStringLiteral("CAST(version_line.") + column + QStringLiteral(" AS TEXT)");
    };
    const QString own = QStringLiteral(" FROM ") + lines.table + QStringLiteral(" version_line WHERE version_line.")
                        + lines.parent + QStringLiteral(" = ") + definition.columns.first().expression;
    const QString order = QStringLiteral("version_line.") + lines.key;
    QString values = text(lines.key);
    for (const QString& column : lines.columns)
        values += QStringLiteral(" || ':' || COALESCE(LENGTH(") + text(column) + QStringLiteral(") || '/' || ")
                  + text(column) + QStringLiteral(", '-')");
    // group_concat takes the rows as the inner SELECT delivers them, so the order is set there,
    // while string_agg has its own ORDER BY. Without a fixed order unchanged lines could read as
    // changed.
    return dialect.choose(QStringLiteral("(SELECT group_concat(line, ',') FROM (SELECT ") + values
                              + QStringLiteral(" AS line") + own + QStringLiteral(" ORDER BY ") + order
                              + QStringLiteral(") version_lines)"),
                          QStringLiteral("(SELECT string_agg(") + text(lines.key) + QStringLiteral(" || ':' || ")
                              + text(QStringLiteral("xmin")) + QStringLiteral(", ',' ORDER BY ") + order
                              + QStringLiteral(")") + own + QStringLiteral(")"));
}

}

Connection& MDL_List_Connection(const ListDefinition& definition)
{
    return definition.database == ListDatabase::Common ? Con : Con_H;
}

GridQuery MDL_List_Query(const ListDefinition& definition, const ListQueryState& state)
{
    GridQuery query;
    query.connection = &MDL_List_Connection(definition);
    QStringList items;
    for (int column = 0; column < definition.columns.size(); ++column) {
        items << definition.columns.at(column).expression + QStringLiteral(" AS ") + alias(column);
        query.aliases << alias(column);
    }
    const Dialect& dialect = query.connection->dialect();
    // It gets no entry in query.aliases. MDL_List_Shown_Columns relies on this place and on this
    // same condition.
    if (definition.lines && !definition.columns.isEmpty())
        items << linesVersion(definition, dialect) + QStringLiteral(" AS lines_version");

    Clause where{dialect};
    Clause having{dialect};
    // The brackets keep an OR inside the definition's condition from reaching past it once others
    // are joined with AND.
    if (!definition.where.isEmpty())
        where.add(QLatin1Char('(') + definition.where + QLatin1Char(')'));
    if (!definition.having.isEmpty())
        having.add(QLatin1Char('(') + definition.having + QLatin1Char(')'));
    // The pages read the list in key order, which an index on the status column must not
    // displace; the count reads that index.
    const QString comparison = state.archived ? QStringLiteral(" <> 1") : QStringLiteral(" = 1");
    // The place of the status condition in WHERE, for the count to swap in the plain form: 1 when
    // definition.where stands before it, otherwise 0. It stays -1 without a status or with one in
    // HAVING.
    qsizetype statusAt = -1;
    if (!definition.status.isEmpty() && definition.statusInHaving) {
        having.add(definition.status + comparison);
    } else if (!definition.status.isEmpty()) {
        statusAt = where.conditions.size();
        where.add(dialect.unindexed(definition.status) + comparison);
    }
    where.add(state.own);
    if (state.record && !definition.columns.isEmpty())
        where.add(ListFilter{FilterTerm{definition.columns.first().expression, FilterOp::Equal, {*state.record}}});
    // Only the three filters of the window follow filtersInHaving; the own conditions and the
    // record stay in WHERE.
    Clause& filters = definition.filtersInHaving ? having : where;
    for (const ListFilter* filter : {&state.quick, &state.opener, &state.advanced})
        filters.add(*filter);
    // Copied before the key condition joins where further down, so that the count covers the whole
    // list and not the rest from one page on.
    Clause counted = where;
    if (statusAt >= 0)
        counted.conditions[statusAt] = definition.status + comparison;

    QString grouped;
    if (!definition.groupBy.isEmpty())
        grouped += QStringLiteral(" GROUP BY ") + definition.groupBy;
    // A HAVING without GROUP BY also fills this text, and so rules out the plain count and the
    // keyset.
    grouped += having.text(QStringLiteral(" HAVING "));
    const QString from = QStringLiteral(" FROM ") + definition.from;
    query.select = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + from + where.text(QStringLiteral(" WHERE ")) + grouped;
    const QString countedText = counted.text(QStringLiteral(" WHERE "));
    // Each group is one row of the grid, so the grouped statement is counted from outside.
    query.countSelect = grouped.isEmpty() ? ungroupedCount(definition, dialect, countedText)
                                          : QStringLiteral("SELECT COUNT(*) FROM (SELECT 1") + from + countedText + grouped
                                                + QStringLiteral(") grid_rows");
    // WHERE precedes HAVING in the text, so its values come first. The value of the key condition
    // added below is not among them.
    query.params = where.params + having.params;

    const QString key = definition.columns.value(0).expression;
    const bool byKeyAlone = definition.orderBy.isEmpty() || definition.orderBy == key;
    // Ordered by T.Date alone, rows of one day have no fixed order; T.Date, T.Id settles it.
    query.orderBy = byKeyAlone ? key : definition.orderBy + QStringLiteral(", ") + key;
    // A page's last key is a place to start the next page from only where nothing is added
    // after the conditions: with a GROUP BY the key would have to join the HAVING.
    if (byKeyAlone && grouped.isEmpty() && !key.isEmpty()) {
        where.add(key + QStringLiteral(" >= ?"));
        // The added placeholder is the last one in this text, so the start key has to follow
        // query.params.
        query.keyset = GridQuery::Keyset{key, 0, QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + from
                                                     + where.text(QStringLiteral(" WHERE "))};
    }
    if (definition.rowLimit)
        query.limit = state.rowLimit;
    return query;
}

GridLook MDL_List_Look(const ListDefinition& definition)
{
    GridLook look;
    look.highlight = true;
    look.lastColumnFlag = true;
    look.fontColumns = definition.fontColumns;
    look.rowColourColumn = definition.rowColourColumn;
    look.rowColour = definition.rowColour;
    for (int column = 0; column < definition.columns.size(); ++column) {
        const GridColumn& grid = definition.columns.at(column);
        if (column == 0 || grid.width > 0)
            look.sizedColumns.insert(column);
        // Set only while negative, so the first Amount column is kept, and likewise the first
        // SecondAmount; a later RowNumber column replaces an earlier one.
        if ((grid.look & Amount) && look.firstAmountColumn < 0)
            look.firstAmountColumn = column;
        if ((grid.look & SecondAmount) && look.secondAmountColumn < 0)
            look.secondAmountColumn = column;
        if (grid.look & Grouped)
            look.groupedColumns.insert(column);
        if (grid.look & RowNumber)
            look.rowNumberColumn = column;
        if ((grid.look & (NumberFont | Bold)) || grid.fontSize > 0 || !grid.fontName.isEmpty())
            look.columnStyles.insert(column, ColumnStyle{.gridFont = bool(grid.look & NumberFont),
                                                         .bold = bool(grid.look & Bold),
                                                         .pointSize = grid.fontSize,
                                                         .family = grid.fontName});
    }
    return look;
}

// The key column has its header too, so header positions equal column positions.
QStringList MDL_List_Headers(const ListDefinition& definition)
{
    QStringList headers;
    for (const GridColumn& column : definition.columns)
        headers << column.header;
    return headers;
}

QList<int> MDL_List_Shown_Columns(const ListDefinition& definition)
{
    QList<int> shown;
    for (int column = 0; column < definition.columns.size(); ++column) {
        if (!(definition.columns.at(column).look & RowNumber))
            shown << column;
    }
    // With 5 columns, 0 to 4, the version is at index 5, where MDL_List_Query appended it.
    if (definition.lines && !definition.columns.isEmpty())
        shown << int(definition.columns.size());
    return shown;
}
