/*
 * Renders the schemas of two databases as one text, program database first. For each connection
 * the dialect reads the relations through a SchemaContext, which also remembers whether a query
 * failed; the relations are then sorted and turned into indented lines, with function names after
 * them. One flag passes through both databases, and a failed read does not stop the listing.
 */
#include "sql/schema_listing.h"

#include "core/connection.h"
#include "core/error_handler.h"
#include "db/dialect.h"
#include "sql/database_functions.h"
#include "sql/schema_context.h"

#include <algorithm>

namespace {

constexpr auto SchemaListingSender = "MDL_Schema_Listing";

// Names that differ only in case fall back to the exact comparison, so "Ab" comes before "ab" on
// every run; std::sort alone keeps no order between equals.
bool lessNoCase(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

QString relationText(const CatalogueRelation& r)
{
    QString text = (r.isView ? QStringLiteral("  view ") : QStringLiteral("  table ")) + r.name + QLatin1Char('\n');
    for (const CatalogueColumn& c : r.columns) {
        text += QStringLiteral("    column ") + c.name;
        if (!r.isView)
            text += QLatin1Char(' ') + c.type + (c.notNull ? QStringLiteral(" not null") : QStringLiteral(" null"));
        text += QLatin1Char('\n');
    }
    if (!r.primaryKey.isEmpty())
        text += QStringLiteral("    primary key (%1)\n").arg(r.primaryKey.join(QStringLiteral(", ")));
    // Sorted in a copy, as the relation is const. Columns and key columns stay in catalogue order,
    // because their order is part of the schema.
    QStringList constraints = r.constraints;
    std::sort(constraints.begin(), constraints.end(), lessNoCase);
    for (const QString& constraint : constraints)
        text += QStringLiteral("    ") + constraint + QLatin1Char('\n');
    return text;
}

QString databaseListing(Connection& connection, bool withFunctions, bool& ok)
{
    const Dialect& dialect = connection.dialect();
    const QString schema = dialect.schemaOf(connection.databaseName(), true);
    SchemaContext reader(connection, connection, connection, QString::fromLatin1(SchemaListingSender));
    QList<CatalogueRelation> relations = dialect.catalogueRelations(reader, schema);
    // Tables come before views, each group by name.
    std::sort(relations.begin(), relations.end(), [](const CatalogueRelation& a, const CatalogueRelation& b) {
        return a.isView != b.isView ? !a.isView : lessNoCase(a.name, b.name);
    });
    QString text = QStringLiteral("database ") + connection.databaseName() + QLatin1Char('\n');
    for (const CatalogueRelation& r : relations)
        text += relationText(r);
    // Functions that live in the program belong to every connection: they are listed once, with
    // the program database.
    if (withFunctions || dialect.functionsInDatabase()) {
        QStringList functions = dialect.functionsInDatabase() ? dialect.catalogueFunctions(reader, schema)
                                                              : MDL_Database_Function_Names();
        // A name the catalogue returns more than once gets a single line.
        functions.removeDuplicates();
        std::sort(functions.begin(), functions.end(), lessNoCase);
        for (const QString& function : functions)
            text += QStringLiteral("  function ") + function + QLatin1Char('\n');
    }
    // Only ever lowers the flag, so a failure in one database survives a clean read of the other.
    ok = ok && !reader.hasFailed();
    return text;
}

}

QString MDL_Schema_Listing(Connection& program, Connection& common, bool* ok)
{
    bool allRead = true;
    const QString text = databaseListing(program, true, allRead) + databaseListing(common, false, allRead);
    if (ok)
        *ok = allRead;
    return text;
}
