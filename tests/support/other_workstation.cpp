/*
 * Keeps a second named connection open for the object's lifetime and passes statements to the
 * shared exec helper on it.
 */
#include "support/other_workstation.h"

#include "support/database_rows.h"

#include "core/engine_open.h"
#include "core/globals.h"

#include <gtest/gtest.h>

OtherWorkstation::OtherWorkstation(const QString& databaseName)
    : m_connection(QStringLiteral("other_workstation"))
{
    const OpenResult opened =
        MDL_Open_On_Engine(m_connection, databaseName.isEmpty() ? g_DBName_H : databaseName, false);
    // A failed open marks the test failed but does not stop it.
    EXPECT_TRUE(opened.ok) << opened.error.description.toStdString();
}

OtherWorkstation::~OtherWorkstation()
{
    m_connection.close();
}

void OtherWorkstation::exec(const QString& sql, const QVariantList& params)
{
    ::exec(sql, params, m_connection);
}
