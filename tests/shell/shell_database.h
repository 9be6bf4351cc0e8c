// The fixture of the shell's tests: a common and a program database as a running program has them
// (a copy of the binary's upgraded template), this workstation's name, users in PUser and the
// logs they leave.
#pragma once

#include "core/globals.h"
#include "shell/users.h"
#include "sql/schema_fixture.h"
#include "support/scripted_prompter.h"
#include "support/test_users.h"

class ShellDatabase : public SchemaTest {
protected:
    using User = TestUser;

    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        g_Name_Com = QStringLiteral("WS-1");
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

    // Operation log: ID_U|DTF|Name_Com|Code_SU|Matn_SU|Noe_SU; usage log: ID_U|DTF|Name_Com|Name_Pr|Noe.
    static QStringList operationRows()
    {
        return rows(QStringLiteral("SELECT ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU FROM User_Opr"), Con);
    }
    static QStringList usageRows()
    {
        return rows(QStringLiteral("SELECT ID_U, DTF, Name_Com, Name_Pr, Noe FROM sysUse"), Con);
    }

    ScriptedPrompter prompter;
};
