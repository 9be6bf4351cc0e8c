/*
 * Builds the INSERT statements of both logs and runs them with bound values; only the table name
 * and the caller's code query enter the SQL as text. Each writing routine first checks that a user
 * is logged in and passes its texts through column(). The single operation row goes through the
 * given connection, with the shorter overload supplying Con, while MDL_Log_Operations lets the
 * database produce many rows from one SELECT.
 */
#include "shell/usage_log.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "db/dialect.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "forms_common/persian_date.h"

#include <QDate>

namespace {

// Column widths of User_Opr and sysUse. A longer value is cut rather than losing the row: one
// engine would refuse it and the other store it whole.
constexpr int DateWidth = 10;
constexpr int ComputerWidth = 50;
constexpr int DatabaseWidth = 50;
constexpr int LogCodeWidth = 25;
constexpr int LogTextWidth = 150;

bool loggedUser()
{
    return g_ID_U > 0;
}

// The log's text columns are NOT NULL, and the drivers bind a null text as NULL.
QString column(const QString& value, int width)
{
    return value.isNull() ? QStringLiteral("") : value.left(width);
}

QString codeText(const QVariant& code)
{
    // A record without a code is logged with an empty text, never with NULL.
    if (!code.isValid() || code.isNull())
        return QStringLiteral("");
    return code.toString();
}

}

void MDL_Log_Use(qint32 kind)
{
    if (!loggedUser())
        return;
    MDL_Command_Recordset(Con,
                          QStringLiteral("INSERT INTO sysUse (ID_U, DTF, Name_Com, Name_Pr, Noe) VALUES (?, ?, ?, ?, ?)"),
                          true,
                          {g_ID_U, column(persianDate(QDate::currentDate()), DateWidth), column(g_Name_Com, ComputerWidth),
                           column(g_DBName_H, DatabaseWidth), kind});
}

void MDL_Log_Operation(qint32 kind, const QVariant& code, const QString& text)
{
    MDL_Log_Operation(Con, kind, code, text);
}

namespace {

// A save (kind 4) of a record with a positive code is written as kind 5.
qint32 writtenKind(qint32 kind, bool positiveCode)
{
    return kind == OperationKind::SaveNew && positiveCode ? OperationKind::SaveExisting : kind;
}

// The operation log as `con` reaches it.
QString logTable(const Connection& con)
{
    // Tells the dialect whether `con` stands on the common database itself or has to reach the log
    // from another one. Case is ignored in comparing the names.
    const bool own = con.databaseName().compare(g_DBName, Qt::CaseInsensitive) == 0;
    return con.dialect().qualified(con.dialect().schemaOf(g_DBName, own), QStringLiteral("User_Opr"));
}

}

bool MDL_Log_Operation(Connection& con, qint32 kind, const QVariant& code, const QString& text)
{
    if (!loggedUser())
        return true;
    const QString codeValue = codeText(code);
    // The sign is judged on the full code, before column() cuts it to 25 characters for storing.
    const qint32 written = writtenKind(kind, MDL_Val(codeValue) > 0);
    return MDL_Command_Recordset(
        con,
        QStringLiteral("INSERT INTO ") + logTable(con) + QStringLiteral(" (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) VALUES (?, ?, ?, ?, ?, ?)"),
        true,
        {g_ID_U, column(g_Today, DateWidth), column(g_Name_Com, ComputerWidth), column(codeValue, LogCodeWidth),
         column(text, LogTextWidth), written});
}

bool MDL_Log_Operations(Connection& con, qint32 kind, const QString& codes, const QVariantList& params,
                        const QString& text)
{
    if (!loggedUser())
        return true;
    // The order must follow the placeholders in the text: four values of the select list, the two
    // kinds of the CASE, then the parameters of `codes`, whose subquery comes last. For kind 4,
    // code 7 is written as 5 and code 0 stays 4.
    const QVariantList values = QVariantList{g_ID_U,
                                             column(g_Today, DateWidth),
                                             column(g_Name_Com, ComputerWidth),
                                             column(text, LogTextWidth),
                                             writtenKind(kind, true),
                                             kind}
                                + params;
    // A bare placeholder in a select list has no column to take its type from, so each one is
    // cast.
    return MDL_Command_Recordset(
        con,
        QStringLiteral("INSERT INTO ") + logTable(con)
            + QStringLiteral(" (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) SELECT CAST(? AS INTEGER), CAST(? AS TEXT), "
                             "CAST(? AS TEXT), CAST(X.Code AS TEXT), CAST(? AS TEXT), "
                             "CASE WHEN X.Code > 0 THEN CAST(? AS INTEGER) ELSE CAST(? AS INTEGER) END FROM (")
            + codes + QStringLiteral(") X ORDER BY X.Code"),
        true, values);
}
