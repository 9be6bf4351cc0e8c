/*
 * Checks how single values are picked out of a PostgreSQL connection string and how such a string
 * fills the server globals. The lookups return a value or a fallback, or just tell whether a key
 * is present; MDL_Use_Postgres then sets the engine, server name, login and password from the same
 * kind of text.
 */
#include "core/globals.h"
#include "core/pg_conninfo.h"

#include <gtest/gtest.h>

namespace {

TEST(Conninfo, ValuesAreReadByKeyWithTheLastOneWinning)
{
    // The double blank, the repeated port and the "=" inside the password are deliberate: a value
    // starts after the first "=", so password gives "a=b", and the later port 6000 beats 5433.
    const QString conninfo = QStringLiteral("host=db.example  port=5433 user=postgres password=a=b port=6000");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"host", "db.example"},
        {"port", "6000"},
        {"user", "postgres"},
        {"password", "a=b"},
        {"dbname", "fallback"},
        {"hos", "fallback"},
    };
    // "hos" must fall back although "host" is there: keys match whole, not by their beginning.
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Conninfo_Value(conninfo, QString::fromLatin1(c.key), QStringLiteral("fallback")),
                  QString::fromLatin1(c.value))
            << c.key;
    EXPECT_EQ(MDL_Conninfo_Value(QString(), QStringLiteral("host")), QString());
}

TEST(Conninfo, AKeyIsFoundEvenWithoutAValue)
{
    const struct {
        const char* conninfo;
        bool hasPassword;
    } cases[] = {
        {"host=h password=p", true},
        {"password= host=h", true},
        {"host=h password = p", true},
        {"host=h user=password", false},
        {"host=h passwordx=p", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Conninfo_Has(QString::fromLatin1(c.conninfo), QStringLiteral("password")), c.hasPassword)
            << c.conninfo;
}

TEST(Conninfo, PostgresGlobalsNameTheDatabaseOnTheServer)
{
    // The database comes from the second argument, so dbname=other leaves no trace in the server
    // name.
    MDL_Use_Postgres(QStringLiteral("host=10.0.0.5 port=5433 user=u password=p dbname=other"), QStringLiteral("charity"));
    EXPECT_EQ(g_Server_Engine, QStringLiteral("PostgreSQL"));
    EXPECT_EQ(g_ServerName, QStringLiteral("10.0.0.5:5433\\charity"));
    EXPECT_EQ(g_Server_UID, QStringLiteral("u"));
    EXPECT_EQ(g_Server_PWD, QStringLiteral("p"));

    // Runs on the globals left by the first call: the missing password must clear the old "p", and
    // the missing host and port become localhost and 5432.
    MDL_Use_Postgres(QStringLiteral("user=u"), QStringLiteral("charity"));
    EXPECT_EQ(g_ServerName, QStringLiteral("localhost:5432\\charity"));
    EXPECT_EQ(g_Server_PWD, QString());
}

}
