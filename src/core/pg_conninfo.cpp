/*
 * Reads single values out of a connection string and fills the server globals from them. Pairs are
 * cut at blanks and quotes have no special meaning, so a value must not contain a blank.
 */
#include "core/pg_conninfo.h"

#include "core/globals.h"

#include <QStringList>
#include <algorithm>

QString MDL_Conninfo_Value(const QString& conninfo, const QString& key, const QString& fallback)
{
    QString value = fallback;
    for (const QString& pair : conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Only the first '=' separates: "password=a=b" gives "a=b". A key with an empty value
        // gives an empty text, not the fallback.
        if (pair.section(QLatin1Char('='), 0, 0) == key)
            value = pair.section(QLatin1Char('='), 1);
    }
    return value;
}

bool MDL_Conninfo_Has(const QString& conninfo, const QString& key)
{
    const QStringList pairs = conninfo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::any_of(pairs.cbegin(), pairs.cend(),
                       [&key](const QString& pair) { return pair.section(QLatin1Char('='), 0, 0).trimmed() == key; });
}

void MDL_Use_Postgres(const QString& conninfo, const QString& database)
{
    g_Server_Engine = QStringLiteral("PostgreSQL");
    // Builds "host:port\database", for example "localhost:5432\name". All three values go into one
    // arg call, so a "%1" inside a value is not replaced in turn.
    g_ServerName = QStringLiteral("%1:%2\\%3")
                       .arg(MDL_Conninfo_Value(conninfo, QStringLiteral("host"), QStringLiteral("localhost")),
                            MDL_Conninfo_Value(conninfo, QStringLiteral("port"), QStringLiteral("5432")), database);
    g_Server_UID = MDL_Conninfo_Value(conninfo, QStringLiteral("user"));
    g_Server_PWD = MDL_Conninfo_Value(conninfo, QStringLiteral("password"));
}
