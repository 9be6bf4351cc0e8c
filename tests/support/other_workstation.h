// Another workstation on the program database, in this process: a connection of its own to the
// database the test's Con_H is open on, on either engine. What it writes is committed at once and
// reaches the windows under test only through the database, as another workstation's work does.
//
//   OtherWorkstation other;
//   other.exec("UPDATE K_Bedehi SET BGN = 9 WHERE Code_B = ?", {60});
#pragma once

#include "core/connection.h"

#include <QString>
#include <QVariantList>

class OtherWorkstation {
public:
    // On the program database, or on the database `databaseName` names (g_DBName_Hesab ...).
    explicit OtherWorkstation(const QString& databaseName = QString());
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    Connection& connection() { return m_connection; }
    // Runs one statement with its values bound; a failure fails the test.
    void exec(const QString& sql, const QVariantList& params = {});

private:
    Connection m_connection;
};
