#include "shell/usage_log.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "db/dialect.h"
#include "forms_common/input_helpers.h"
#include "forms_common/persian_date.h"

#include <QDate>

namespace {

// Column widths of User_Opr and sysUse. A longer value is cut rather than losing the row: one
// engine would refuse it and the other store it whole.
constexpr int DateWidth = 10;
constexpr int ComputerWidth = 50;
constexpr int DatabaseWidth = 50;
constexpr int CodeWidth = 25;
constexpr int TextWidth = 150;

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

namespace {

// The kind a row is written with: a save of kind 4 with a positive code is kind 5.
qint32 writtenKind(qint32 kind, bool positiveCode)
{
    return kind == OperationKind::SaveNew && positiveCode ? OperationKind::SaveExisting : kind;
}

QString commonLog(const Connection& con)
{
    const Dialect& dialect = con.dialect();
    return dialect.qualified(dialect.schemaOf(g_DBName, false), QStringLiteral("User_Opr"));
}

// The row of MDL_Log_Operation into `table`; true when there is nobody to log.
bool logOperation(Connection& con, const QString& table, qint32 kind, const QVariant& code, const QString& text)
{
    if (!loggedUser())
        return true;
    const QString codeValue = codeText(code);
    const qint32 written = writtenKind(kind, MDL_Val(codeValue) > 0);
    return MDL_Command_Recordset(
        con,
        QStringLiteral("INSERT INTO ") + table
            + QStringLiteral(" (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) VALUES (?, ?, ?, ?, ?, ?)"),
        true,
        {g_ID_U, column(g_Today, DateWidth), column(g_Name_Com, ComputerWidth), column(codeValue, CodeWidth),
         column(text, TextWidth), written});
}

}

void MDL_Log_Operation(qint32 kind, const QVariant& code, const QString& text)
{
    logOperation(Con, QStringLiteral("User_Opr"), kind, code, text);
}

bool MDL_Log_Operation_On(Connection& con, qint32 kind, const QVariant& code, const QString& text)
{
    return logOperation(con, commonLog(con), kind, code, text);
}

bool MDL_Log_Operations_On(Connection& con, qint32 kind, const QString& codes, const QVariantList& params,
                           const QString& text)
{
    if (!loggedUser())
        return true;
    const QVariantList values = QVariantList{g_ID_U,
                                             column(g_Today, DateWidth),
                                             column(g_Name_Com, ComputerWidth),
                                             column(text, TextWidth),
                                             writtenKind(kind, true),
                                             kind}
                                + params;
    return MDL_Command_Recordset(
        con,
        QStringLiteral("INSERT INTO ") + commonLog(con)
            + QStringLiteral(" (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) SELECT CAST(? AS INTEGER), CAST(? AS TEXT), "
                             "CAST(? AS TEXT), CAST(X.Code AS TEXT), CAST(? AS TEXT), "
                             "CASE WHEN X.Code > 0 THEN CAST(? AS INTEGER) ELSE CAST(? AS INTEGER) END FROM (")
            + codes + QStringLiteral(") X ORDER BY X.Code"),
        true, values);
}
