// The input controls and the code-table picker over a program database as a running program has
// it (every dated step done, the starting rows in), the accounting connection on the program
// database, a user logged in with every right (his saves and deletions are logged), and the host
// window built on it.
#pragma once

#include "host_fixture.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/test_users.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "forms_common/code_picker.h"
#include "forms_common/service_hooks.h"
#include "shell/users.h"

#include <QTableView>

class ControlDatabase : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, false).ok);
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Com = QStringLiteral("WS-1");
        MDL_Register_Rights_Check();
        g_ID_U = addUser({});
        g_Is_Login = true;
        g_EN_Add = g_EN_Edit = g_EN_Delete = true;
    }

    void TearDown() override
    {
        form.reset();
        EngineTest::TearDown();
    }

    void buildHost(const QHash<QString, QVariantMap>& settings = {})
    {
        form = std::make_unique<HostForm>(settings);
        ASSERT_TRUE(showActive(form.get()));
    }

    // Adds code rows (code, name) to a code table.
    static void addCodes(const char* table, const char* key, const char* name,
                         std::initializer_list<std::pair<int, const char*>> codes)
    {
        for (const auto& [code, text] : codes)
            insert(table, {{key, code}, {name, QString::fromUtf8(text)}});
    }

    // The kinds of the operation-log rows of deletions and saves, with their codes.
    static QStringList loggedOperations()
    {
        return rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr WHERE Noe_SU IN (3, 4, 5)"), Con);
    }

    ScriptedPrompter prompter;
    std::unique_ptr<HostForm> form;
};
