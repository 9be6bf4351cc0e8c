// The common database tables the shell writes (users, usage and operation logs, shortcut
// buttons), a program folder with its own settings file, and the run's globals reset around
// each test: the fixture of the main window and shortcut bar tests.
#pragma once

#include "sql/schema_fixture.h"
#include "support/scripted_prompter.h"

#include "core/globals.h"
#include "core/schema_upgrade.h"
#include "forms_common/form_show.h"
#include "shell/users.h"
#include "shell/window_table.h"

#include <QSettings>

class ShellDatabase : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (HasFatalFailure())
            return;
        SchemaContext context(Con_H, Con_H, Con);
        for (const TableDef& table : baseTables())
            if (table.database == SchemaDatabase::Common)
                ASSERT_TRUE(context.createTable(table)) << table.name;
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path());
        resetRun();
        MDL_Set_Modal_Showing(true);
    }

    void TearDown() override
    {
        MDL_Unregister_All_Windows();
        resetRun();
        SchemaTest::TearDown();
    }

    static void resetRun()
    {
        MDL_Reset_User();
        g_Noe_Pr = 3;
        g_Dore = 0;
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Com = QStringLiteral("WS-1");
        g_End_Requested = false;
    }

    // A PUser row; its key.
    static qint32 addUser(qint32 code)
    {
        QSqlQuery query(Con.database());
        query.prepare(QStringLiteral("INSERT INTO PUser (Code_U, Name_U, User_Noe_BG) VALUES (?, ?, 0)"));
        query.addBindValue(code);
        query.addBindValue(QStringLiteral("سارا"));
        if (!query.exec())
            return 0;
        query.prepare(QStringLiteral("SELECT MAX(ID_U) FROM PUser WHERE Code_U = ?"));
        query.addBindValue(code);
        return query.exec() && query.next() ? query.value(0).toInt() : 0;
    }

    // A logged-in user (no row of his own unless the test adds one) with the given allowed windows.
    static void logIn(qint32 id, const QStringList& windows = {})
    {
        g_ID_U = id;
        g_Name_U = QStringLiteral("سارا");
        g_Is_Login = true;
        g_EN_List = windows;
    }

    static void logInAsMaster()
    {
        MDL_Master_Login_Apply();
        g_Is_Login = true;
    }

    static QStringList operationRows()
    {
        return rows(QStringLiteral("SELECT ID_U, Noe_SU FROM User_Opr"), Con);
    }

    ScriptedPrompter prompter;
};
