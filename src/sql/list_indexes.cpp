// Indexes for the benefactor lists: the row count of the open list reads a covering index of the
// status and the joined keys instead of the rows; on PostgreSQL the names are kept in Persian
// order by an index in the collation, and the folded name is searched through a trigram index
// over the name as the lists join it (first over the parts and a blank, whatever they held; a
// later step makes it over the name as MDL_Name_Sql joins it).
//
// SQLite keeps neither of the last two: an index naming the program's collation or folding
// function would make the files fail PRAGMA quick_check, and refuse writes, in any tool without
// the program's functions (the backup's check among them).
#include "sql/list_indexes.h"

#include "core/connection.h"
#include "db/person_name.h"
#include "sql/schema_step.h"

namespace {

struct BenefactorTable {
    const char* table;
    IndexDef status;  // the list's status test and the columns its joins need (the count reads it alone)
    const char* firstSearched;  // the name as the first form of the search index joined it
    const char* nameOrder;
    const char* nameSearch;
    const char* family;
    const char* given;
};

const BenefactorTable Benefactors[] = {
    {"K_Velmar", {"IX_K_Velmar_BGN", {"BGN", "ID_K_Jop", "ID_K_X1"}}, "Name_K || ' ' || Fame_K", "IX_K_Velmar_Name",
     "IX_K_Velmar_Search", "Fame_K", "Name_K"},
    {"K_Velmar_M", {"IX_K_Velmar_M_BGN", {"BGN", "ID_K_Jop", "ID_K_SetN", "ID_K_M", "ID_KM_X1"}}, "Name_KM || ' ' || Fame_KM",
     "IX_K_Velmar_M_Name", "IX_K_Velmar_M_Search", "Fame_KM", "Name_KM"},
};

// The schema that holds pg_trgm, installing it in "public" (on every connection's search path)
// when the server has it and this login may; empty when the search must do without it.
QString trigramSchema(StepContext& c)
{
    const QString installed = c.value(QStringLiteral(
        "SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'")).toString();
    if (!installed.isEmpty())
        return installed;
    const bool installable =
        c.value(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm') "
                               "AND (EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper) "
                               "OR (has_database_privilege(current_database(), 'CREATE') "
                               "AND has_schema_privilege('public', 'CREATE')))"))
            .toBool();
    if (!installable || !c.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public")))
        return {};
    return QStringLiteral("public");
}

QString programSchema(StepContext& c)
{
    return c.dialect().schemaOf(c.program().databaseName(), true);
}

// The trigram index of the folded name `searched` over the benefactors. Without pg_trgm the
// search still finds the same rows, reading every name.
bool addSearchIndex(StepContext& c, const BenefactorTable& benefactors, const QString& searched)
{
    const QString trigrams = trigramSchema(c);
    if (trigrams.isEmpty())
        return true;
    const Dialect& dialect = c.dialect();
    return c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin ((%3) %4)")
                      .arg(QLatin1String(benefactors.nameSearch),
                           dialect.qualified(programSchema(c), QLatin1String(benefactors.table)), dialect.foldedText(searched),
                           dialect.qualified(trigrams, QStringLiteral("gin_trgm_ops"))));
}

bool addPostgresIndexes(StepContext& c, const BenefactorTable& benefactors)
{
    const Dialect& dialect = c.dialect();
    const QString schema = programSchema(c);
    const QString collation = dialect.qualified(schema, Dialect::textCollation());
    return c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3 COLLATE %4, %5 COLLATE %4)")
                      .arg(QLatin1String(benefactors.nameOrder), dialect.qualified(schema, QLatin1String(benefactors.table)),
                           QLatin1String(benefactors.family), collation, QLatin1String(benefactors.given)))
           && addSearchIndex(c, benefactors, QLatin1String(benefactors.firstSearched));
}

bool addListIndexes(StepContext& c)
{
    for (const BenefactorTable& benefactors : Benefactors) {
        if (!c.addIndex(benefactors.table, benefactors.status))
            return false;
        if (c.dialect().engine() == Engine::PostgreSQL && !addPostgresIndexes(c, benefactors))
            return false;
    }
    return true;
}

}

bool MDL_Renew_Name_Search_Indexes(StepContext& c)
{
    if (c.dialect().engine() != Engine::PostgreSQL)
        return true;
    for (const BenefactorTable& benefactors : Benefactors) {
        if (!c.exec(QStringLiteral("DROP INDEX IF EXISTS ")
                    + c.dialect().qualified(programSchema(c), QLatin1String(benefactors.nameSearch)))
            || !addSearchIndex(c, benefactors,
                               MDL_Name_Sql({QLatin1String(benefactors.given), QLatin1String(benefactors.family)})))
            return false;
    }
    return true;
}

std::vector<SchemaStep> schemaStepsListIndexes()
{
    return {{"1394/06/23", addListIndexes}};
}
