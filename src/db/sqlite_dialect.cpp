// SQLite: the types and texts of the embedded engine, and the schema changes it cannot make in
// place, made by rebuilding the table from its stored definition.
#include "db/dialects.h"
#include "db/text_order.h"

#include <QRegularExpression>
#include <functional>

using namespace DialectParts;

namespace {

// Splits the part of a CREATE TABLE between its outer parentheses at the top-level commas.
bool splitCreateTable(const QString& sql, QStringList& elements)
{
    // The outer parentheses are the first "(" and the last ")", so those of types, keys and checks
    // lie between them.
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return false;
    // Commas count only at depth 0: the one in DECIMAL(10,2) or in PRIMARY KEY (a, b) stays inside
    // its element.
    int depth = 0;
    QChar quote;
    QString current;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // A doubled quote closes and at once opens again. Both characters are kept, so 'it''s'
            // comes through unchanged without a case of its own.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            // From here the closing bracket is what ends the quoted name.
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            elements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last element has no comma after it and is added here.
    if (!current.trimmed().isEmpty())
        elements << current.trimmed();
    return !elements.isEmpty();
}

// Takes the quote characters off both ends, so that names from a stored definition compare with
// the bare names the callers give.
QString unquoted(QString name)
{
    static const QString quotes = QStringLiteral("\"`[]");
    while (!name.isEmpty() && quotes.contains(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && quotes.contains(name.back()))
        name.chop(1);
    return name;
}

// The column an element defines, or empty for a table constraint.
QString elementColumn(const QString& element)
{
    static const QStringList constraintWords{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                             QStringLiteral("UNIQUE"), QStringLiteral("FOREIGN"),
                                             QStringLiteral("CHECK")};
    // The first word decides: "Id INTEGER NOT NULL" defines Id, while "CONSTRAINT FK_a FOREIGN KEY
    // (a) ..." defines no column and gives an empty text.
    const QString first = element.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    if (constraintWords.contains(first, Qt::CaseInsensitive))
        return {};
    return unquoted(first);
}

// The local column list of a table constraint: the first parenthesised list.
QStringList constraintColumns(const QString& element)
{
    // The local columns come first: FOREIGN KEY (a, b) REFERENCES t (c, d) gives a and b, not c
    // and d.
    const qsizetype open = element.indexOf(QLatin1Char('('));
    const qsizetype close = element.indexOf(QLatin1Char(')'), open);
    if (open < 0 || close < 0)
        return {};
    QStringList columns;
    // Only the first word of each part is the name, so "a DESC" gives a.
    for (const QString& part : element.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        columns << unquoted(part.trimmed().section(QLatin1Char(' '), 0, 0));
    return columns;
}

qsizetype columnIndex(const QStringList& elements, const QString& column)
{
    // The index counts all elements, table constraints included, so it can be used on the list as
    // it is. A constraint gives an empty name and matches no real column.
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (elementColumn(elements.at(i)).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString missingColumn(const QString& column, const QString& table)
{
    return QStringLiteral("ستون %1 در جدول %2 نيست").arg(column, table);
}

using ElementEdit = std::function<bool(QStringList& elements)>;

// Re-creates the table from its stored definition after `edit` changed the list of columns and
// table constraints; copies the rows by column name, keeps the column order and recreates the
// indexes and triggers (except those on `droppedColumn`).
bool rebuildTable(const Dialect& dialect, SchemaRunner& run, const QString& schema, const QString& table,
                  const ElementEdit& edit, const QString& droppedColumn = QString())
{
    // The schema table of the right file is asked, as an attached database has its own.
    const QString master = dialect.qualified(schema, QStringLiteral("sqlite_master"));
    const auto stored =
        run.rows(QStringLiteral("SELECT sql FROM %1 WHERE type = 'table' AND lower(name) = lower(?)").arg(master), {table});
    if (!stored)
        return false;
    QStringList elements;
    // A missing table and a definition that cannot be split are reported with the same message.
    if (stored->isEmpty() || !splitCreateTable(stored->constFirst().value(0).toString(), elements))
        return run.fail(QStringLiteral("جدول %1 وجود ندارد").arg(table));
    // The columns are read while the old table still stands; they decide below what is copied. Up
    // to here and through `edit` the database is only read, so a failure leaves it as it was.
    const auto oldColumns = run.rows(dialect.columnsQuery(), {schema, table});
    if (!oldColumns || !edit(elements))
        return false;

    // Indexes and triggers are dropped with the table; keep their texts to make them again.
    const auto dependents = run.rows(QStringLiteral("SELECT name, sql FROM %1 WHERE type IN ('index', 'trigger') "
                                                    "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL")
                                         .arg(master),
                                     {table});
    if (!dependents)
        return false;
    QStringList recreate;
    for (const QVariantList& dependent : *dependents) {
        if (!droppedColumn.isEmpty()
            && run.value(QStringLiteral("SELECT 1 FROM pragma_index_info(?, ?) WHERE lower(name) = lower(?)"),
                         {dependent.at(0), schema, droppedColumn})
                   .isValid())
            continue;
        QString sql = dependent.at(1).toString();
        // SQLite stores the text without the schema, and run as it is it would go to main. For the
        // schema "old", "CREATE UNIQUE INDEX IX_a ON t (a)" becomes "CREATE UNIQUE INDEX old.IX_a
        // ON t (a)".
        if (schema != QLatin1String("main"))
            sql.replace(QRegularExpression(QStringLiteral("^(CREATE\\s+(UNIQUE\\s+)?(INDEX|TRIGGER)\\s+)"),
                                           QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("\\1%1.").arg(schema));
        recreate << sql;
    }

    // The new table stands beside the old one under this name until the rows are over, so the name
    // must be free in the schema.
    const QString rebuilt = table + QStringLiteral("__rebuild");
    if (!run.exec(QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                      .arg(dialect.qualified(schema, rebuilt), elements.join(QStringLiteral(",\n  ")))))
        return false;
    // The engine is asked which columns the new table has, rather than relying on the edited
    // texts.
    const auto newColumns = run.rows(dialect.columnsQuery(), {schema, rebuilt});
    if (!newColumns)
        return false;
    QStringList kept;
    for (const QVariantList& column : *newColumns)
        kept << column.at(0).toString();
    // Columns found in both tables are copied. A dropped one is missing from the new table and
    // falls out here.
    QStringList copied;
    for (const QVariantList& column : *oldColumns)
        if (kept.contains(column.at(0).toString(), Qt::CaseInsensitive))
            copied << column.at(0).toString();
    // The same list names the columns on both sides of the INSERT, so each value lands in its own
    // column whatever the order.
    const QString list = copied.join(QStringLiteral(", "));
    // Legacy renaming leaves views and other tables' references naming the table as they are.
    const bool done = run.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                   .arg(dialect.qualified(schema, rebuilt), list, dialect.qualified(schema, table)))
                      && run.exec(QStringLiteral("DROP TABLE %1").arg(dialect.qualified(schema, table)))
                      && run.exec(QStringLiteral("PRAGMA legacy_alter_table=ON"))
                      && run.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(dialect.qualified(schema, rebuilt), table));
    // The setting belongs to the connection and would outlast this call, so it is turned off after
    // a failure too.
    run.exec(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    if (!done)
        return false;
    // This comes after the rename because the texts name the table by its own name, and after the
    // drop because the old indexes held the same names until then.
    for (const QString& sql : recreate)
        if (!run.exec(sql))
            return false;
    return true;
}

CatalogueRelation catalogueRelation(SchemaRunner& run, const QString& schema, const QString& name, bool isView)
{
    CatalogueRelation r{name, isView, {}, {}, {}};
    QList<QPair<int, QString>> key;
    for (const QVariantList& c : catalogueRows(run, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?, ?)"),
                                      {name, schema})) {
        r.columns << CatalogueColumn{c[0].toString(), c[1].toString(), c[2].toInt() != 0};
        if (c[3].toInt() > 0)
            key << qMakePair(c[3].toInt(), c[0].toString());
    }
    // The key's own order may differ from the table's: for columns a, b and PRIMARY KEY (b, a) the
    // pairs (2, a), (1, b) sort to b, a.
    std::sort(key.begin(), key.end());
    for (const auto& part : key)
        r.primaryKey << part.second;
    // A view has no indexes or foreign keys to ask for.
    if (isView)
        return r;
    // The index behind the primary key is left out, as the key is listed already. Unique indexes
    // made by CREATE INDEX are listed like UNIQUE constraints.
    for (const QVariantList& index :
         catalogueRows(run, QStringLiteral("SELECT name FROM pragma_index_list(?, ?) WHERE \"unique\" = 1 AND origin <> 'pk'"),
              {name, schema})) {
        QStringList columns;
        for (const QVariantList& c :
             catalogueRows(run, QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"), {index[0], schema}))
            columns << c[0].toString();
        r.constraints << QStringLiteral("unique (%1)").arg(columns.join(QStringLiteral(", ")));
    }
    QMap<int, QList<QVariantList>> keys;
    for (const QVariantList& k : catalogueRows(run, QStringLiteral("SELECT id, seq, \"table\", \"from\", \"to\", on_update, "
                                                     "on_delete FROM pragma_foreign_key_list(?, ?)"),
                                      {name, schema}))
        keys[k[0].toInt()] << k;
    for (const auto& parts : keys) {
        QStringList from, to;
        for (const QVariantList& part : parts) {
            from << part[3].toString();
            to << part[4].toString();
        }
        // The referenced table and the two actions are the same on each row of a key, so the first
        // row serves.
        r.constraints << foreignKeyLine(from.join(QStringLiteral(", ")), parts.first()[2].toString(),
                                        to.join(QStringLiteral(", ")), parts.first()[5].toString(),
                                        parts.first()[6].toString());
    }
    return r;
}

}

namespace {

// SQLite's answers to the questions a Dialect is asked. It holds no state: the texts are built
// from the arguments, and the methods that touch the database do so through the runner they are
// given. Changes to columns and constraints go through rebuildTable.
class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SQLite; }
    QString schemaOf(const QString& databaseName, bool ownDatabase) const override
    {
        // SQLite calls the file a connection was opened on main; another file goes by the name it
        // is attached under.
        return ownDatabase ? QStringLiteral("main") : databaseName;
    }

    QString referencedTable(const QString&, const QString& table) const override
    {
        // REFERENCES takes no schema in SQLite, as a foreign key cannot leave its own file.
        return table;
    }

    QString defaultExpression(const QString& portable) const override
    {
        // SQLite wants a default that is an expression in parentheses, so the current time becomes
        // (datetime('now','localtime')); other defaults pass unchanged.
        return isNow(portable) ? QStringLiteral("(%1)").arg(nowExpression()) : portable;
    }

    QString nowExpression() const override
    {
        return QStringLiteral("datetime('now','localtime')");
    }

    QString timeOfDay(const QString& expression) const override
    {
        return QStringLiteral("strftime('%H:%M:%S', ") + expression + QLatin1Char(')');
    }

    QString columnDefinition(const ColumnDef& column, const QString& inlineKey) const override
    {
        // AUTOINCREMENT exists only on the rowid key, so it is spelt INTEGER and carries the key.
        if (!inlineKey.isEmpty())
            return QStringLiteral("%1 INTEGER NOT NULL CONSTRAINT %2 PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(column.name), inlineKey);
        // This form is for columns that do not carry the key themselves; rebuildTable's edits use
        // it as well, so a column altered later is written the same way.
        QString text = QLatin1String(column.name) + QLatin1Char(' ') + typeName(column);
        if (!column.nullable)
            text += QStringLiteral(" NOT NULL");
        // A null pointer means no default at all, which is not the same as an empty text.
        if (column.defaultValue)
            text += QStringLiteral(" DEFAULT ") + defaultExpression(QLatin1String(column.defaultValue));
        return text;
    }

    // Only the rowid key numbers itself, so an identity column is that key: when it is the table's
    // whole key, or when the table has no key at all.
    QString inlineKeyName(const TableDef& table, const ColumnDef& column) const override
    {
        // For a table T whose key is Id alone, an identity column Id gets PK_T. With the key (Id,
        // Line) the answer is empty, and columnDefinition writes Id as an ordinary column.
        const bool soleKey = table.primaryKey.size() == 1
                             && QString::fromLatin1(table.primaryKey.front()).compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0;
        if (column.identity && (soleKey || table.primaryKey.empty()))
            return QStringLiteral("PK_") + QLatin1String(table.name);
        return {};
    }

    QString createIndex(const QString& schema, const QString& table, const IndexDef& index, bool unique) const override
    {
        // SQLite takes the schema on the index's name, not after ON; the index always lies in the
        // same file as its table.
        return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), qualified(schema, QLatin1String(index.name)), table,
                 joined(index.columns));
    }

    QString objectKindsQuery(int names) const override
    {
        // The first "?" is the schema and one more follows for each name: with two names the list
        // is lower(?),lower(?). Names and answers are in lower case, so the caller must compare
        // them so.
        return QStringLiteral("SELECT lower(name), type FROM pragma_table_list WHERE schema = ? AND lower(name) IN (%1)")
            .arg(QStringList(names, QStringLiteral("lower(?)")).join(QLatin1Char(',')));
    }

    QString columnExistsQuery() const override
    {
        return QStringLiteral("WITH q(s, t, c) AS (SELECT ?, ?, ?) "
                              "SELECT 1 FROM q, pragma_table_info(q.t, q.s) p WHERE lower(p.name) = lower(q.c)");
    }

    QString columnsQuery() const override
    {
        // One name a row, in the table's own order; rebuildTable reads both the old and the new
        // table through this, binding schema and table.
        return QStringLiteral("WITH q(s, t) AS (SELECT ?, ?) "
                              "SELECT p.name FROM q, pragma_table_info(q.t, q.s) p ORDER BY p.cid");
    }

    // SQL functions live in the program, not in the file.
    QString dropStatement(const QString& kind, const QString& qualifiedName) const override
    {
        return dropTableOrView(kind, qualifiedName);
    }

    QList<CatalogueRelation> catalogueRelations(SchemaRunner& run, const QString&) const override
    {
        QList<CatalogueRelation> result;
        // TEMP views are the ones that join the databases; they belong to this connection's listing.
        for (const QString& schema : {QStringLiteral("main"), QStringLiteral("temp")}) {
            // In LIKE a bare "_" matches any character. Escaped with "!" it stands for itself, so
            // sqlite_sequence is left out but a table named sqlites is listed.
            const auto objects = catalogueRows(run,
                                               QStringLiteral("SELECT name, type FROM %1.sqlite_master WHERE type IN "
                                                              "('table', 'view') AND name NOT LIKE 'sqlite!_%' ESCAPE '!'")
                                                   .arg(schema),
                                               {});
            for (const QVariantList& object : objects)
                result << catalogueRelation(run, schema, object[0].toString(), object[1].toString() == QLatin1String("view"));
        }
        return result;
    }

    QStringList catalogueFunctions(SchemaRunner&, const QString&) const override { return {}; }

    bool alterColumn(SchemaRunner& run, const QString& schema, const QString& table,
                     const ColumnDef& column) const override
    {
        const QString name = QLatin1String(column.name);
        // The edit captures by reference, which holds because rebuildTable calls it before it
        // returns.
        return rebuildTable(*this, run, schema, table, [&](QStringList& elements) {
            const qsizetype at = columnIndex(elements, name);
            if (at < 0)
                return run.fail(missingColumn(name, table));
            // A self-numbering key is written on its column; it stays the key.
            static const QRegularExpression inlineKey(QStringLiteral("CONSTRAINT\\s+(\\S+)\\s+PRIMARY\\s+KEY"),
                                                      QRegularExpression::CaseInsensitiveOption);
            // On "Id INTEGER NOT NULL CONSTRAINT PK_T PRIMARY KEY AUTOINCREMENT" this captures
            // PK_T.
            const QRegularExpressionMatch key = inlineKey.match(elements.at(at));
            // Writing the column without its numbering would take the table's key away with it, so
            // this is refused before anything is changed.
            if (key.hasMatch() && !column.identity)
                return run.fail(QStringLiteral("ستون %1 كليد خود شمار جدول %2 است").arg(name, table));
            // With the captured name the column is written as the key again under the same name;
            // without one it becomes an ordinary column.
            elements[at] = columnDefinition(column, key.hasMatch() ? key.captured(1) : QString());
            return true;
        });
    }

    bool dropColumn(SchemaRunner& run, const QString& schema, const QString& table,
                    const QString& column) const override
    {
        // The column is also passed as the last argument, so that rebuildTable leaves out the
        // indexes that hold it.
        return rebuildTable(
            *this, run, schema, table,
            [&](QStringList& elements) {
                const qsizetype at = columnIndex(elements, column);
                if (at < 0)
                    return run.fail(missingColumn(column, table));
                elements.removeAt(at);
                // The constraints on the column go with it, as on the other engine.
                elements.removeIf([&](const QString& element) {
                    // A constraint goes whole, even when it names other columns too: dropping b
                    // removes UNIQUE (a, b). The first test keeps column definitions out of this.
                    return elementColumn(element).isEmpty() && constraintColumns(element).contains(column, Qt::CaseInsensitive);
                });
                return true;
            },
            column);
    }

    bool addConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                       const QString& clause) const override
    {
        return rebuildTable(*this, run, schema, table, [&](QStringList& elements) {
            // Table constraints must follow all columns in SQLite, so the clause goes to the end.
            // Copying the rows tests a UNIQUE or CHECK clause, and a row that breaks it fails the
            // rebuild.
            elements << clause;
            return true;
        });
    }

    // A key joins a table by a rebuild, which copies the rows as they are.
    bool addUncheckedConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                                const QString& clause) const override
    {
        return addConstraint(run, schema, table, clause);
    }

    bool functionsInDatabase() const override { return false; }
    // Foreign keys are off during the steps (stepsBegin), and turning them on again does not test
    // the rows already there, so broken keys have to be looked for with keyViolations.
    bool checksKeysAfterSteps() const override { return true; }

    bool keyReferences(SchemaRunner& run, const QString& schema, QList<QPair<QString, QString>>& found) const override
    {
        // Gives pairs of the table that holds the key and the table it points at. DISTINCT leaves
        // one pair where a key has several columns or two keys point at the same table. The pairs
        // are added to what `found` already holds.
        const auto keys = run.rows(QStringLiteral("SELECT DISTINCT m.name, f.\"table\" FROM %1 m, "
                                                  "pragma_foreign_key_list(m.name, ?) f WHERE m.type = 'table'")
                                       .arg(qualified(schema, QStringLiteral("sqlite_master"))),
                                   {schema});
        if (!keys)
            return false;
        for (const QVariantList& key : *keys)
            found << qMakePair(key.value(0).toString(), key.value(1).toString());
        return true;
    }

    bool keyViolations(SchemaRunner& run, const QString& schema, const QString& table, const QStringList& pointing,
                       QHash<QString, int>& found) const override
    {
        // Asks for the table's stored spelling. It may not exist, and then only the tables in
        // `pointing` are checked.
        const auto own = run.rows(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = ? AND lower(name) = lower(?) "
                                                 "AND type = 'table'"),
                                  {schema, table});
        if (!own)
            return false;
        QStringList children = pointing;
        if (!own->isEmpty())
            children.prepend(own->constFirst().value(0).toString());
        for (const QString& child : children) {
            // Each row is one broken reference: the row's id, the table it should find its parent
            // in, and the number of the key.
            const auto broken = run.rows(QStringLiteral("SELECT rowid, parent, fkid FROM pragma_foreign_key_check(?, ?)"),
                                         {child, schema});
            if (!broken)
                return false;
            for (const QVariantList& violation : *broken) {
                const QString parent = violation.value(1).toString();
                // A table that points here may have other foreign keys as well; their broken rows
                // are not this table's matter. Of the table itself all keys count.
                if (child.compare(table, Qt::CaseInsensitive) != 0 && parent.compare(table, Qt::CaseInsensitive) != 0)
                    continue;
                const auto columns = run.rows(QStringLiteral("SELECT \"from\" FROM pragma_foreign_key_list(?, ?) "
                                                             "WHERE id = ? ORDER BY seq"),
                                              {child, schema, violation.value(2)});
                if (!columns)
                    return false;
                QStringList names;
                for (const QVariantList& column : *columns)
                    names << column.value(0).toString();
                const auto values = run.rows(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                 .arg(names.join(QStringLiteral(", ")), qualified(schema, child)),
                                             {violation.value(0)});
                if (!values)
                    return false;
                QStringList texts;
                for (const QVariant& value : values->value(0))
                    texts << value.toString();
                // Rows with the same broken value share one entry: two rows of Lines whose OrderId
                // 7 is not in Orders give "Lines|Orders|OrderId|7" with the count 2. Counts add to
                // what `found` already holds.
                found[QStringList{child, parent, names.join(QLatin1Char(',')), texts.join(QLatin1Char(','))}.join(
                    QLatin1Char('|'))] += 1;
            }
        }
        return true;
    }

    // The first table of that name in the connection's search order: its own file, then the
    // attached ones.
    QString schemaOfTable(SchemaRunner& run, const QString& table) const override
    {
        // The comparison in ORDER BY gives 0 for main and 1 for the others, so main comes first.
        // Where no table matches, the result is an empty text.
        return run.value(QStringLiteral("SELECT schema FROM pragma_table_list WHERE lower(name) = lower(?) AND type = 'table' "
                                        "AND schema <> 'temp' ORDER BY schema <> 'main'"),
                         {table})
            .toString();
    }

    // IMMEDIATE takes the write lock at the start, so another writer is met here and not at the
    // first change in the middle of the work.
    QString lockingBegin() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // The lock comes with lockingBegin and goes with the end of its transaction, so there is no
    // statement for taking or releasing one.
    QString tryLockStatement() const override { return {}; }
    QString unlockStatement() const override { return {}; }
    QString lockWaitStatement(int milliseconds) const override
    {
        // The engine itself tries again for this long before it reports that the database is busy.
        return QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds);
    }
    bool lockedByAnother(const QString& nativeErrorCode) const override
    {
        constexpr int SqliteBusy = 5;
        bool numeric = false;
        const int code = nativeErrorCode.toInt(&numeric);
        // Example: 517 is 2 * 256 + 5, so its low byte is 5 and it counts as busy. A text that is
        // not a number gives false.
        return numeric && (code & 0xFF) == SqliteBusy;  // extended codes keep the primary in the low byte
    }

    QStringList stepsBegin() const override
    {
        return {QStringLiteral("PRAGMA foreign_keys=OFF")};
    }

    QStringList stepsEnd() const override
    {
        // This too has no effect inside a transaction and must run after it has ended; otherwise
        // the connection goes on without checking keys.
        return {QStringLiteral("PRAGMA foreign_keys=ON")};
    }

    QStringList newDatabaseBegin(const QStringList& schemas) const override
    {
        // With OFF the engine does not wait for the disk, which makes filling a new file faster,
        // but a power cut may leave that file damaged. The setting is per schema and lasts until
        // newDatabaseEnd is run with the same list.
        QStringList statements;
        for (const QString& schema : schemas)
            statements << QStringLiteral("PRAGMA %1.synchronous=OFF").arg(schema);
        return statements;
    }

    QStringList newDatabaseEnd(const QStringList& schemas) const override
    {
        // SQLite refuses to change this setting inside a transaction, so the filling must be
        // committed first.
        QStringList statements;
        for (const QString& schema : schemas)
            statements << QStringLiteral("PRAGMA %1.synchronous=FULL").arg(schema);
        return statements;
    }

    QString readOnlyStatement(bool on) const override
    {
        // The setting stays on the connection until it is turned off, so whoever turns it on must
        // turn it off before the next change.
        return on ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF");
    }

    QString foldedText(const QString& expression) const override
    {
        // The function is the program's own, so the connection must have it registered before a
        // statement with this expression runs.
        return QLatin1String(TextFoldFunctionName) + QLatin1Char('(') + expression + QLatin1Char(')');
    }

    QString createTextCollation(const QString&) const override { return {}; }
};

}

const Dialect& DialectParts::sqliteDialect()
{
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // callers that hold it. One object can serve all connections because it has no fields.
    static const SqliteDialect dialect;
    return dialect;
}
