// The windows of a start answered as a user would: what the start-up tests script before Main.
#pragma once

#include "support/program_run.h"
#include "support/scripted_prompter.h"

#include "shell/organisation_dialog.h"

#include <QLineEdit>
#include <QString>

struct StartLogin {
    QString code;
    QString password;
};

// The master login's built-in password, and the organisation a first start names.
inline const QString MasterPassword = QStringLiteral("MK/PUB");
inline const QString OrganisationName = QStringLiteral("خيريه نمونه");

// The SMS gateway's name, asked once when the program folder has no SMS_Server.Inf.
inline const QString SmsGatewayQuestion = QStringLiteral("لطفاً نام اس ام اس سرور را وارد نماييد (سيستمي كه مودم به آن متصل است)");

// The connection window comes and goes, every question is answered yes, the login window takes
// the code and password, the organisation dialog the name, the gateway question this machine;
// the overdue-receipt alert the main window opens is closed.
inline void scriptStartWindows(ScriptedPrompter& prompter, const StartLogin& login)
{
    prompter.inputsByLabel[SmsGatewayQuestion] = QStringLiteral("127.0.0.1");
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frm_ST_DataOpen", "frm_KM_Alert"});
    prompter.windows[QStringLiteral("frmSplash")] = [login](QDialog* dialog) {
        return typeIntoLogin(dialog, login.code, login.password);
    };
    prompter.windows[QStringLiteral("frmTSetting")] = [](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("TxT_5"))->setText(OrganisationName);
        static_cast<frmTSetting*>(dialog)->CmdSave_Click();
        return dialog->result();
    };
}
