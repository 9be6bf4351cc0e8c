// The record editors over a program database as a running program has it, a user logged in with
// every right (his saves are logged), the look-up rows a new benefactor's defaults point to, and
// windows shown without a modal loop.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"
#include "support/test_users.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "shell/users.h"

#include <QApplication>
#include <QTest>
#include <memory>

class EditorDatabase : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Com = QStringLiteral("WS-1");
        g_Code_U = 12;
        MDL_Register_Rights_Check();
        g_ID_U = addUser({.code = 12});
        // The collector editor checks its window right (13) itself.
        g_EN_List = QStringList{QStringLiteral("013")};
        g_Is_Login = true;
        g_EN_Add = g_EN_Edit = g_EN_Delete = true;
        MDL_Set_Modal_Showing(false);
        // Entry 1 of the look-ups the defaults button fills in, where the database has none yet.
        for (const QString table : {QStringLiteral("K_Jazb"), QStringLiteral("K_X1"), QStringLiteral("KM_X1")}) {
            exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (ID_") + table + QStringLiteral(", Name_") + table
                     + QStringLiteral(") SELECT 1, ? WHERE NOT EXISTS (SELECT 1 FROM ") + table + QStringLiteral(" WHERE ID_")
                     + table + QStringLiteral(" = 1)"),
                 {QStringLiteral("نامشخص")});
        }
    }

    // Builds the editor as the list opens it, shown and active.
    template <typename Editor>
    std::unique_ptr<Editor> open()
    {
        auto editor = std::make_unique<Editor>();
        editor->show();
        QApplication::setActiveWindow(editor.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }

    static QStringList loggedSaves()
    {
        return rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr WHERE Noe_SU IN (4, 5)"), Con);
    }

    ScriptedPrompter prompter;
};
