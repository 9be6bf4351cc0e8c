#include "core/data_helpers.h"

#include "core/connections.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/msgbox.h"
#include "core/read_rows.h"
#include "core/transaction.h"
#include "db/dialect.h"
#include "db/value_kind.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Numbers of the failures that are ours rather than the driver's.
constexpr qint32 ItemNotFound = qint32(0x800A0CC1);     // the column asked for is not in the row
constexpr qint32 InvalidArgument = qint32(0x800A0BB9);  // a mode the routine does not know

// The connections whose databases may be created when they are reopened: the common and the
// program database, as start-up opens them; never the accounting database.
bool mayCreate(const QString& databaseName)
{
    return databaseName.compare(g_DBName, Qt::CaseInsensitive) == 0
        || databaseName.compare(g_DBName_H, Qt::CaseInsensitive) == 0;
}

// A lost connection is reopened on its own database, but never under an open transaction:
// its work is gone with the old session and must not silently go on in a new one.
bool reconnect(Connection& con, const AppError& error)
{
    const QString databaseName = con.databaseName();
    if (databaseName.isEmpty() || Transaction::isOpenOn(con))
        return false;
    MDL_Error_Log(MDL_Hidden_Form(), error.number, error.description, QStringLiteral("MDL_Open_Recordset"));
    return MDL_Open_Database(con, databaseName, mayCreate(databaseName));
}

// Runs a statement that returns no rows the caller reads.
bool execute(Connection& con, const QString& sql, const QVariantList& params, AppError* error, qint64* changed = nullptr)
{
    if (!con.isOpen()) {
        *error = AppError{ErrorNumber::Fail, QStringLiteral("The connection %1 is not open").arg(con.qtName()),
                          ErrorKind::Other};
        return false;
    }
    // A statement with values goes through PostgreSQL's own handle in one round trip; Qt's
    // driver prepares it, runs it and frees it again, three.
    if (!params.isEmpty()) {
        const PostgresRead direct = MDL_Read_Postgres_Rows(con.database(), sql, MDL_Bound_Values(params));
        if (direct.outcome == PostgresRead::Outcome::Read) {
            if (changed)
                *changed = direct.changed;
            return true;
        }
        if (direct.outcome == PostgresRead::Outcome::Failed) {
            *error = MDL_Statement_Error(con, direct.error, sql);
            return false;
        }
    }
    QSqlQuery query(con.database());
    if (MDL_Run_Statement(query, sql, params)) {
        if (changed)
            *changed = query.numRowsAffected();
        return true;
    }
    *error = MDL_Statement_Error(con, query.lastError(), sql);
    return false;
}

}

DataHelperForms& dataHelperForms()
{
    static DataHelperForms forms;
    return forms;
}

QWidget* MDL_Hidden_Form()
{
    // A program without windows (the schema tool) has no helper window to hand over.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? frmLoad() : nullptr;
}

QWidget* MDL_Main_Form()
{
    return dataHelperForms().mainForm ? dataHelperForms().mainForm() : nullptr;
}

WaitCursor::WaitCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_set)
        QApplication::restoreOverrideCursor();
}

bool MDL_Open_Recordset(Recordset& rs, Connection& con, const QString& sql, RecordsetMode mode,
                        const QVariantList& params)
{
    if (mode != RecordsetMode::Read && mode != RecordsetMode::Update) {
        rs.close();
        return true;
    }
    AppError error;
    bool opened = false;
    {
        WaitCursor wait;
        opened = rs.open(con, sql, params, mode == RecordsetMode::Update, &error);
    }
    if (!opened && error.kind == ErrorKind::ConnectionLost && reconnect(con, error)) {
        WaitCursor wait;
        opened = rs.open(con, sql, params, mode == RecordsetMode::Update, &error);
    }
    if (!opened)
        MDL_Error_Handler(g_Active_Form, error, QStringLiteral("MDL_Open_Recordset"));
    return opened;
}

bool MDL_Delete_Question(const QString& what)
{
    const QString question = QStringLiteral("آيا مايل به حذف ") + what + QStringLiteral(" هستيد؟");
    return MDL_Msgbox(question, MsgKind::Question, QStringLiteral("حذف")) == MsgAnswer::Yes;
}

bool MDL_Delete_Recordset(Connection& con, const QString& what, const QString& sql, const QVariantList& params)
{
    if (!MDL_Delete_Question(what))
        return false;
    AppError error;
    bool done = false;
    {
        WaitCursor wait;
        done = execute(con, sql, params, &error);
    }
    if (!done)
        MDL_Error_Handler(MDL_Main_Form(), error, QStringLiteral("MDL_Delete_Recordset"));
    return done;
}

bool MDL_Update_Recordset(Recordset& rs, SaveRows rows)
{
    AppError error;
    bool saved = false;
    if (rows != SaveRows::Current && rows != SaveRows::All) {
        error = AppError{InvalidArgument, QStringLiteral("Update mode %1 is neither 0 nor 1").arg(int(rows)),
                         ErrorKind::Other};
    } else {
        WaitCursor wait;
        saved = rs.save(rows == SaveRows::All, &error);
    }
    if (!saved)
        MDL_Error_Handler(MDL_Hidden_Form(), error, QStringLiteral("MDL_Update_Recordset"));
    return saved;
}

QVariant MDL_Find_Data(Connection& con, const QString& sql, const QVariantList& params)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params) || rs.eof())
        return {};
    return MDL_Null_To_Empty(rs.value(0));
}

QVariant MDL_Find_DualData(Connection& con, const QString& sql, const QVariantList& params, QVariant* v1,
                           QVariant* v2, QVariant* v3, QVariant* v4, QVariant* v5)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params) || rs.eof())
        return {};
    if (rs.fieldCount() < 2) {
        const AppError error{ItemNotFound,
                             QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                            "name or ordinal: the statement has one column"),
                             ErrorKind::Other};
        MDL_Error_Handler(g_Active_Form, error, QStringLiteral("MDL_Find_DualData"));
        return {};
    }
    QVariant* targets[] = {v1, v2, v3, v4, v5};
    for (int column = 1; column < rs.fieldCount() && column <= 5; ++column) {
        if (targets[column - 1])
            *targets[column - 1] = MDL_Null_To_Empty(rs.value(column));
    }
    return MDL_Null_To_Empty(rs.value(0));
}

bool MDL_Command_Recordset(Connection& con, const QString& sql, bool report, const QVariantList& params)
{
    AppError error;
    bool done = false;
    {
        WaitCursor wait;
        done = execute(con, sql, params, &error);
    }
    if (!done && report)
        MDL_Error_Handler(g_Active_Form, error, QStringLiteral("MDL_Command_Recordset"));
    return done;
}

bool runOnProgram(const QString& sql, const QVariantList& params)
{
    return MDL_Command_Recordset(Con_H, sql, true, params);
}

std::optional<qint64> MDL_Command_Changed(Connection& con, const QString& sql, const QVariantList& params)
{
    AppError error;
    qint64 changed = 0;
    bool done = false;
    {
        WaitCursor wait;
        done = execute(con, sql, params, &error, &changed);
    }
    if (!done) {
        MDL_Error_Handler(g_Active_Form, error, QStringLiteral("MDL_Command_Recordset"));
        return std::nullopt;
    }
    return changed;
}

namespace {

// The databases besides its own whose write lock a unit takes when it begins: the operation
// log's, while a user is logged in (most units log what they did), and those the caller names.
QStringList lockedAtBegin(const Connection& con, const QStringList& named)
{
    QStringList schemas;
    const auto add = [&](const QString& database) {
        if (!database.isEmpty() && con.databaseName().compare(database, Qt::CaseInsensitive) != 0)
            schemas << con.dialect().schemaOf(database, false);
    };
    if (g_ID_U > 0)
        add(g_DBName);
    for (const QString& database : named)
        add(database);
    return schemas;
}

}

bool MDL_Run_In_Transaction(Connection& con, const QString& sender, const std::function<bool()>& work)
{
    return MDL_Run_In_Transaction(con, sender, {}, work);
}

bool MDL_Run_In_Transaction(Connection& con, const QString& sender, const QStringList& alsoWritten,
                            const std::function<bool()>& work)
{
    const QStringList locked = lockedAtBegin(con, alsoWritten);
    return Transaction::againWhileGivingWay([&](const Transaction::Turn& turn) {
        // A save reads before it writes (a recordset, a next code): begun deferred, it would be
        // refused at once when it came to write while another workstation writes.
        Transaction unit(con, Transaction::Start::Written, locked);
        if (!unit.isActive()) {
            MDL_Error_Handler(g_Active_Form, unit.lastError(), QStringLiteral("BEGIN"), sender);
            return Transaction::Attempt::Failed;
        }
        turn.holdBack();
        if (!work())
            return Transaction::Attempt::Failed;
        if (unit.commit(Transaction::Readers::GiveWay))
            return Transaction::Attempt::Committed;
        if (unit.gaveWay() && !turn.last())
            return Transaction::Attempt::GaveWay;
        MDL_Error_Handler(g_Active_Form, unit.lastError(), QStringLiteral("COMMIT"), sender);
        return Transaction::Attempt::Failed;
    });
}

QVariant MDL_Max_Data(Connection& con, const QString& keyColumn, const QString& rest, const QVariant& start,
                      const QVariantList& params)
{
    const QString sql = QStringLiteral("Select NewCode(Max(") + keyColumn + QStringLiteral(")) From ") + rest;
    Recordset rs;
    // A failed statement gives no code at all: proposing the start value then would offer a
    // code that is probably taken.
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, params))
        return {};
    const QVariant next = rs.eof() ? QVariant() : MDL_Null_To_Empty(rs.value(0));
    if (!next.isValid())
        return start;
    bool numeric = false;
    const double value = next.toDouble(&numeric);
    if (!numeric) {
        const AppError error{ErrorNumber::Fail, QStringLiteral("NewCode gave %1, not a number").arg(next.toString()),
                             ErrorKind::Other};
        MDL_Error_Handler(g_Active_Form, error, QStringLiteral("MDL_Max_Data"));
        return {};
    }
    return value > 1 ? next : start;
}

QVariant MDL_Null_To_Empty(const QVariant& value)
{
    return value.isNull() ? QVariant() : value;
}

QString MDL_Text_Or_Empty(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariant MDL_Empty_To_Null(const QVariant& value)
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.isNull())
        return value;
    const QMetaType type = value.metaType();
    if (type.id() == QMetaType::QString)
        return value.toString().isEmpty() ? QVariant(type) : value;
    const ValueKind kind = MDL_Value_Kind(value);
    if (kind == ValueKind::Integer || kind == ValueKind::Real)
        return value.toDouble() == 0 ? QVariant(type) : value;
    return value;
}

void MDL_Set_Triple(Search_Column& entry, const QString& columnName, const QString& caption, bool isNumber)
{
    entry.Column_Name = columnName;
    entry.Column_Caption = caption;
    entry.Is_Number = isNumber;
}

QVariant MDL_Empty_Variant(QWidget*)
{
    return {};
}
