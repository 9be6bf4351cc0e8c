#include "core/connection.h"

#include "core/aside_reader.h"
#include "core/read_rows.h"
#include "db/dialect.h"
#include "db/read_ahead.h"

#include <QSqlIndex>
#include <QSqlQuery>

Connection Con(QStringLiteral("Con"));
Connection Con_H(QStringLiteral("Con_H"));
Connection ConH(QStringLiteral("ConH"));

Connection::Connection(QString qtName)
    : m_qtName(std::move(qtName))
{
}

const Dialect& Connection::dialect() const
{
    return Dialect::forEngine(m_engine);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    // A read sent ahead on the connection is taken in before anything else runs on it.
    MDL_Settle_Read_Ahead(m_qtName);
    return QSqlDatabase::database(m_qtName, false);
}

void Connection::setLockWait(int milliseconds)
{
    const QString sql = dialect().lockWaitStatement(milliseconds);
    if (!sql.isEmpty())
        QSqlQuery(database()).exec(sql);
}

QStringList Connection::primaryKey(const QString& table) const
{
    const QString name = table.toLower();
    if (const auto known = m_primaryKeys.constFind(name); known != m_primaryKeys.constEnd())
        return *known;
    // Qt's PostgreSQL driver looks the table up by the name as given, and the server keeps an
    // unquoted name folded to lower case: asked as written, a table had no key there.
    const QSqlIndex primary = database().primaryIndex(m_engine == Engine::PostgreSQL ? name : table);
    QStringList keys;
    for (int i = 0; i < primary.count(); ++i)
        keys << primary.fieldName(i);
    if (!keys.isEmpty())
        m_primaryKeys.insert(name, keys);
    return keys;
}

void Connection::setOpened(const QString& databaseName, Engine engine)
{
    m_primaryKeys.clear();
    m_databaseName = databaseName;
    m_engine = engine;
}

void Connection::close()
{
    m_primaryKeys.clear();
    MDL_Drop_Read_Ahead(m_qtName);
    MDL_Close_Aside(*this);
    if (QSqlDatabase::contains(m_qtName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
            MDL_Forget_Kept_Statements(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_qtName);
    }
    m_databaseName.clear();
}
