// One run of the program inside a test or benchmark process: the state a new process starts
// with, typing into the login window, and ending a run as the program would.
#pragma once

#include "core/connection.h"
#include "core/globals.h"
#include "core/workstation.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/users.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

// What a new process of the program holds before Main: nothing of an earlier run.
inline void freshProcess()
{
    MDL_Reset_User();
    g_ServerName.clear();
    g_Server_Engine.clear();
    g_Code_Company = 0;
    g_Name_Company.clear();
    g_DBName_Hesab.clear();
    g_Dore = 0;
    g_Today.clear();
    g_Is_Restarted = false;
    g_Restore_Pending = false;
    g_End_Requested = false;
    g_Last_Err_Number = 0;
    g_Last_Err_Text.clear();
}

// Ends a run: the main window closes and the connections and the workstation number go.
inline void closeRun()
{
    if (MDIMainForm* window = MDL_Main_Window()) {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Con.close();
    Con_H.close();
    ConH.close();
    MDL_Release_Workstation();
}

// Types a code and password into the login window and presses its select button.
inline int typeIntoLogin(QDialog* dialog, const QString& code, const QString& password)
{
    auto* splash = static_cast<frmSplash*>(dialog);
    splash->TxT[0]->setText(code);
    splash->TxT[1]->setText(password);
    splash->cmdSelect_Click();
    return dialog->result();
}
