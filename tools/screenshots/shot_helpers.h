// What every picture of the screenshot driver needs: time for a window to draw, a failure told
// on stderr, and a statement run with bound values.
#pragma once

#include "core/connection.h"

#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <cstdio>

inline void settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool fail(const QString& what)
{
    std::fprintf(stderr, "velmaris-screenshots: %s\n", qPrintable(what));
    return false;
}

inline bool exec(Connection& connection, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(connection.database());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || fail(sql + QStringLiteral(": ") + query.lastError().text());
}
