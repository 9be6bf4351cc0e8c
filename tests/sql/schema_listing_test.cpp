// The schema listing reads keys, columns, views and functions from each engine's catalogue and
// prints them in one shape: with the engine's own type names left out, both engines list the
// same schema as the same text.
#include "core/connection.h"
#include "core/sql_functions.h"
#include "sql/database_functions.h"
#include "sql/schema_listing.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The listing in lower case with each column's type left out.
QString withoutTypes(const QString& listing)
{
    // Keeps the column's name and its nullness and drops what stands between: "    column id_g
    // integer null" becomes "    column id_g null". The lazy match stops before "not null", so the
    // "not" is never taken for a part of the type. A view's column has no nullness at its end and
    // passes through unchanged.
    static const QRegularExpression column(QStringLiteral("^(    column \\S+) .*? (not null|null)$"),
                                           QRegularExpression::MultilineOption);
    return listing.toLower().replace(column, QStringLiteral("\\1 \\2"));
}

class SchemaListingTest : public EngineTest {};

TEST_P(SchemaListingTest, ListsKeysColumnsViewsAndFunctionsAlikeOnEveryEngine)
{
    openCommonAndProgram();
    // Items names its primary key as (Code_B, Code_A) against the order of its columns, so the
    // listing has to follow the key's own order. ID_G and Note say nothing about NULL and must
    // come out as nullable.
    const QStringList program{
        "CREATE TABLE Groups (ID_G INT NOT NULL, Name_G VARCHAR(50) NOT NULL, "
        "CONSTRAINT PK_Groups PRIMARY KEY (ID_G), CONSTRAINT IX_Groups UNIQUE (Name_G))",
        "CREATE TABLE Items (ID_I INT NOT NULL, ID_G INT, Code_A INT NOT NULL, Code_B INT NOT NULL, Note VARCHAR(20), "
        "CONSTRAINT PK_Items PRIMARY KEY (Code_B, Code_A), CONSTRAINT FK_Items_Groups FOREIGN KEY (ID_G) "
        "REFERENCES Groups (ID_G) ON UPDATE CASCADE ON DELETE CASCADE)",
        "CREATE VIEW V_Items AS SELECT I.ID_I, G.Name_G FROM Items I INNER JOIN Groups G ON G.ID_G = I.ID_G",
    };
    for (const QString& statement : program)
        ASSERT_TRUE(exec(statement, {}, Con_H));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE PUser (ID_U SMALLINT NOT NULL PRIMARY KEY, Name_U VARCHAR(50))"), {}, Con));
    // On SQLite no statement makes the functions, yet they are expected in the listing all the
    // same.
    if (engine() == Engine::PostgreSQL) {
        for (const QString& name : MDL_Database_Function_Names()) {
            for (const QString& statement : MDL_Function_Pg_Twin(name))
                ASSERT_TRUE(exec(statement, {}, Con_H));
        }
    }

    // The common database's functions are listed with it where they live in the database.
    QStringList functions = MDL_Database_Function_Names();
    if (engine() == Engine::PostgreSQL)
        for (const QString& name : MDL_Common_Function_Names())
            functions.removeAll(name);
    // Without regard to case, because the names are only lowered afterwards: a plain sort would
    // put every capital before the small letters.
    std::sort(functions.begin(), functions.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Compared character for character, with the indentation and the line break at the end.
    QString expected = QStringLiteral(R"(database e_velmaris
  table groups
    column id_g not null
    column name_g not null
    primary key (id_g)
    unique (name_g)
  table items
    column id_i not null
    column id_g null
    column code_a not null
    column code_b not null
    column note null
    primary key (code_b, code_a)
    foreign key (id_g) references groups (id_g) on update cascade on delete cascade
  view v_items
    column id_i
    column name_g
)");
    for (const QString& function : functions)
        expected += QStringLiteral("  function ") + function.toLower() + QLatin1Char('\n');
    expected += QStringLiteral(R"(database e_sorvane
  table puser
    column id_u not null
    column name_u null
    primary key (id_u)
)");
    // These names are not sorted here: the order MDL_Common_Function_Names gives them in has to be
    // the listing's own.
    if (engine() == Engine::PostgreSQL)
        for (const QString& name : MDL_Common_Function_Names())
            expected += QStringLiteral("  function ") + name.toLower() + QLatin1Char('\n');

    // Starts as false, so that a listing which never sets it fails the test.
    bool ok = false;
    const QString listing = MDL_Schema_Listing(Con_H, Con, &ok);
    EXPECT_TRUE(ok);
    // As std::string, a difference is printed by GoogleTest line by line.
    EXPECT_EQ(withoutTypes(listing).toStdString(), expected.toStdString());
}

}

VELMARIS_ON_EVERY_ENGINE(SchemaListingTest);
