// The cash desk over a program database as a running program has it: a user logged in with every
// right and every window (his saves are logged), today 1394/06/01, the look-up rows the windows
// choose from (account 1, receipt kind 1, extra code 1), a cashier, a collector, a general and a
// participating benefactor, and windows shown without a modal loop. Printed receipt books are
// made to measure.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"
#include "support/first_rows.h"
#include "support/keyboard.h"
#include "support/running_master.h"
#include "support/test_users.h"
#include "support/workstation_processes.h"

#include "cash/frm_k_ghabz.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "shell/users.h"
#include "sql/database_functions.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Enter pressed in the control that has the focus.
inline void pressEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Whether the focus is in the control or in a box inside it.
inline bool focusWithin(const QWidget* control)
{
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (widget == control)
            return true;
    return false;
}

class CashDatabase : public EngineTest {
protected:
    static constexpr qint32 Cashier = 3;
    static constexpr qint32 Collector = 7;
    static constexpr qint32 General = 25;
    static constexpr qint32 Participating = 30;

    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        logInAsRunningMaster(QStringLiteral("1394/06/01"));
        g_Name_Company = QStringLiteral("خيريه نمونه");
        g_EN_Add = g_EN_Edit = g_EN_Delete = g_EN_Report = true;
        seed();
    }

    static void seed()
    {
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", QStringLiteral("كمكهاي مردمي")}});
        ensureFirstRow("K_NG", "ID_K_NG", {{"Name_K_NG", QStringLiteral("قبض عمومي")}});
        ensureFirstRow("KN_X1", "ID_KN_X1", {{"Name_KN_X1", QStringLiteral("طرح اول")}});
        ensureFirstRows({{"K_Jazb", "ID_K_Jazb"}, {"K_X1", "ID_K_X1"}, {"KM_X1", "ID_KM_X1"}, {"K_Mantaghe", "ID_K_M"},
                         {"G_Groh", "ID_G_Groh"}});
        insert("B_Kelvash", {{"Code_SN", Cashier}, {"Name_SN", QStringLiteral("مريم")}, {"Fame_SN", QStringLiteral("صندوقي")},
                             {"BGN", 1}});
        insert("K_Tahsildar", {{"Code_KT", Collector}, {"Name_KT", QStringLiteral("حسن تحصيلدار")}, {"BGN", 1}});
        insert("K_Velmar", {{"Code_K", General}, {"Name_K", QStringLiteral("علي")}, {"Fame_K", QStringLiteral("رضايي")},
                            {"BGN", 1}});
        insert("K_Velmar_M", {{"Code_KM", Participating}, {"Name_KM", QStringLiteral("زهرا")},
                              {"Fame_KM", QStringLiteral("كريمي")}, {"BGN", 1}});
    }

    // A book of sheets first..last at the institution, as the book editor saves it.
    static void addBook(qint32 book, qint64 first, qint64 last)
    {
        insert("K_D_Ghabz", {{"ID_K_D_Ghabz", book}, {"Name_K_D_Ghabz", QStringLiteral("دسته ") + QString::number(book)},
                             {"ID_K_NG", 1}, {"Code_SN", Cashier}, {"Date_G", QStringLiteral("1394/05/01")},
                             {"BGN", 1}, {"ID_SH", 100}, {"ID_U", 12}, {"MN", first}, {"MX", last}});
        ASSERT_TRUE(MDL_Create_Sheets(book, first, last));
    }

    // Puts the sheets of the serials into a state, as the windows leave them.
    static void setSheets(qint32 book, qint64 first, qint64 last, qint32 state)
    {
        exec(QStringLiteral("UPDATE K_Ghabz SET BGN = ?, Code_KT = ?, Date_T = ? WHERE ID_K_D_Ghabz = ? AND SN BETWEEN ? AND ?"),
             {state, Collector, QStringLiteral("1394/05/10"), book, first, last});
    }

    // "state:count" per state of the book's sheets, in the order of the states.
    static QStringList stateCounts(qint32 book)
    {
        return rows(QStringLiteral("SELECT BGN, COUNT(*) FROM K_Ghabz WHERE ID_K_D_Ghabz = ") + QString::number(book)
                    + QStringLiteral(" GROUP BY BGN"));
    }

    // Builds the window as a menu or list opens it, shown and active.
    template <typename Window>
    std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    static QStringList loggedSaves()
    {
        return rows(QStringLiteral("SELECT Noe_SU, Code_SU FROM User_Opr WHERE Noe_SU IN (4, 5)"), Con);
    }

    ScriptedPrompter prompter;
};

// In a workstation process: opens the parent's databases as workstation `number`, logged in as
// the fixture's user with the rights to add and edit, today as the fixture has it, windows shown
// without a modal loop.
inline void openAsWorkstation(int number)
{
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_ID_Sys = number;
    g_ID_SH = 100;
    g_Today = QStringLiteral("1394/06/01");
    g_Name_Com = QStringLiteral("WS-") + QString::number(number);
    g_Code_U = 12;
    MDL_Register_Rights_Check();
    g_ID_U = scalar(QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = 12"), {}, Con).toInt();
    g_Is_Login = true;
    g_Is_Master = true;
    g_EN_Add = g_EN_Edit = true;
    MDL_Set_Modal_Showing(false);
    // All begin their work once all are open: on SQLite a workstation still opening reads the
    // common database between the others' commits, and commits back to back can keep it
    // waiting past its lock wait on a loaded machine.
    EXPECT_TRUE(meetAt("opened", workstationCount())) << "another workstation did not open";
}
