// One run of the program inside a test or benchmark process: the state a new process starts
// with, typing into the login window, and ending a run as the program would.
#pragma once

#include "core/connection.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/workstation.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/users.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

// What a new process of the program holds before Main: nothing of an earlier run. The modules
// stay installed, as the new process installs them again.
inline void freshProcess()
{
    MDL_Reset_Globals();
    MDL_Reset_Msgbox_Values();
    MDL_Reset_User();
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
