// A whole common and program database with users in PUser, and the current user reset around
// each test: the fixture of the user, log and login tests.
#pragma once

#include "sql/schema_fixture.h"
#include "support/scripted_prompter.h"

#include "core/globals.h"
#include "shell/passwords.h"
#include "shell/users.h"

#include <QSettings>

class UserDatabase : public SchemaTest {
protected:
    struct User {
        qint32 code = 12;
        QString name = QStringLiteral("سارا");
        QString password = QStringLiteral("secret");
        QVariant flags = QStringLiteral("110000    ");
        QVariant windows = QStringLiteral("001040103");
        QVariant status = 1;  // BGN
        qint32 level = 0;
    };

    void SetUp() override
    {
        SchemaTest::SetUp();
        if (HasFatalFailure())
            return;
        createBaseDatabase();
        bool ok = false;
        upgradeToEnd(&ok);
        ASSERT_TRUE(ok) << g_Last_Err_Text.toStdString();
        // The master login's settings go to this test's own folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home->path());
        resetRun();
    }

    void TearDown() override
    {
        resetRun();
        SchemaTest::TearDown();
    }

    static void resetRun()
    {
        MDL_Reset_User();
        g_Noe_Pr = 3;
        g_Today.clear();
        g_Name_Com = QStringLiteral("WS-1");
        g_Name_Company.clear();
        g_End_Requested = false;
    }

    // Adds the user and returns his row key.
    static qint32 addUser(const User& user)
    {
        const qint32 id = nextUserKey();
        // Lower case: PostgreSQL's driver looks the table's columns up by the name as given.
        insert(Con, "puser",
               {{"ID_U", id},
                {"Code_U", user.code},
                {"Name_U", user.name},
                {"ID_S", MDL_Password_Hash(user.password)},
                {"KLW", user.flags},
                {"EN_K", user.windows},
                {"BGN", user.status},
                {"User_Noe_BG", user.level}});
        return id;
    }

    // The fixture's insert does not see PostgreSQL's identity columns as filled by the database.
    static qint32 nextUserKey()
    {
        QSqlQuery query(QStringLiteral("SELECT COALESCE(MAX(ID_U), 0) + 1 FROM PUser"), Con.database());
        return query.next() ? query.value(0).toInt() : 1;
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
