/*
 * Plugs the message functions into the hooks of start-up, the helper object, the services, the
 * lists and the main window, which can then call them without depending on this folder.
 * MDL_Install_Sms has to run before those hooks are used.
 */
#include "sms/sms_module.h"

#include "core/helper_object.h"
#include "core/startup.h"
#include "forms_common/service_hooks.h"
#include "lists/list_services.h"
#include "shell/main_window.h"
#include "shell/window_table.h"
#include "sms/frm_sms.h"
#include "sms/frm_sms_setting_k.h"
#include "sms/sms_birthday.h"
#include "sms/sms_gateway.h"
#include "sms/sms_templates.h"
#include "sms/sms_transaction.h"

#include <QCoreApplication>
#include <QDialog>

void MDL_Install_Sms()
{
    startupHooks().initSmsSocket = &MdlSMS_InitSocket;
    // The box waits until the socket's event has returned: a modal box inside it would hold
    // every later datagram until the user answers.
    helperObjectHooks().MdlSMS_ShowSendResult = [](const QString& reply) {
        // The reply is captured by value because the queued call runs later, from the event loop,
        // when the caller's string may be gone.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [reply] { MdlSMS_ShowSendResult(reply); }, Qt::QueuedConnection);
    };
    serviceHooks().templateEditor = [](QWidget* owner) -> QDialog* { return new frm_SMS_Template(owner); };
    serviceHooks().sendTransactionSms = &MdlSMS_SendTransactionSms;
    listServices().showInstantSms = &MdlSMS_ShowInstantSms;
    // Wrapped to drop the result, which is always false.
    mainWindowHooks().birthdaySms = [](QWidget* main) { MDL_Birthday_SMS(main); };
    MDL_Register_Form(QStringLiteral("frm_SMS_Setting_K"), [](QWidget* owner) { return new frm_SMS_Setting_K(owner); });
}

// Clears the gateway settings only; the installed hooks stay.
void MDL_Reset_Sms_State()
{
    MDL_Reset_Sms_Gateway();
}
