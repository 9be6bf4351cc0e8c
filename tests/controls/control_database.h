// The input controls and the code-table picker over a program database as a running program has
// it: every dated step done and the starting rows in, the accounting connection on the program
// database, a user logged in with every right (his saves and deletions are logged), and the host
// window built on it.
#pragma once

#include "host_fixture.h"
#include "support/engine_fixture.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/recordset.h"
#include "core/schema_upgrade.h"
#include "forms_common/code_picker.h"
#include "forms_common/form_show.h"
#include "forms_common/service_hooks.h"
#include "shell/users.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTableView>

class ControlDatabase : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
        ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, false).ok);
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Com = QStringLiteral("WS-1");
        MDL_Register_Rights_Check();
        logIn();
        MDL_Set_Modal_Showing(true);
    }

    void TearDown() override
    {
        form.reset();
        serviceHooks() = {};
        MDL_Reset_Picker_Values();
        MDL_Reset_User();
        EngineTest::TearDown();
    }

    // A user with a row (so that his operations are logged) and every right.
    static void logIn()
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO PUser (Code_U, Name_U, User_Noe_BG) VALUES (12, 'Sara', 0)"), {}, Con));
        g_ID_U = scalar(QStringLiteral("SELECT MAX(ID_U) FROM PUser"), {}, Con).toInt();
        g_Is_Login = true;
        g_EN_Add = g_EN_Edit = g_EN_Delete = true;
    }

    void buildHost(const QHash<QString, QVariantMap>& settings = {})
    {
        form = std::make_unique<HostForm>(settings);
        ASSERT_TRUE(showActive(form.get()));
    }

    static bool exec(const QString& sql, const QVariantList& params = {}, Connection& connection = Con_H)
    {
        QSqlQuery query(connection.database());
        const bool done = MDL_Run_Statement(query, sql, params);
        if (!done)
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return done;
    }

    static QVariant scalar(const QString& sql, const QVariantList& params = {}, Connection& connection = Con_H)
    {
        QSqlQuery query(connection.database());
        if (!MDL_Run_Statement(query, sql, params)) {
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            return {};
        }
        return query.next() ? query.value(0) : QVariant();
    }

    // The rows of a query, each as its values joined by "|", in the query's order.
    static QStringList rows(const QString& sql, Connection& connection = Con_H)
    {
        QSqlQuery query(connection.database());
        QStringList all;
        if (!query.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            return all;
        }
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            all << values.join(QLatin1Char('|'));
        }
        return all;
    }

    // Adds code rows (code, name) to a code table.
    static void addCodes(const char* table, const char* key, const char* name,
                         std::initializer_list<std::pair<int, const char*>> codes)
    {
        for (const auto& [code, text] : codes)
            exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(QLatin1String(table), QLatin1String(key), QLatin1String(name)),
                 {code, QString::fromUtf8(text)});
    }

    // The kinds of the operation-log rows written so far, with their codes.
    static QStringList loggedOperations()
    {
        return rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr WHERE Noe_SU IN (3, 4, 5) ORDER BY ID_SU"), Con);
    }

    // A modal window closed at once, as its Cancel button closes it.
    static int rejectWindow(QDialog* dialog)
    {
        dialog->reject();
        return QDialog::Rejected;
    }

    ScriptedPrompter prompter;
    std::unique_ptr<HostForm> form;
};
