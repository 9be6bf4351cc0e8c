#include "sms_windows.h"
#include "shot_helpers.h"

#include "core/connection.h"
#include "core/globals.h"
#include "sms/frm_sms_send.h"
#include "sms/frm_sms_setting_k.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

bool MDL_Shoot_Sms_Windows(const QString& out)
{
    frm_SMS_Send send;
    send.SMS_Number = QStringLiteral("09121234567");
    send.SMS_Matn = QStringLiteral("آقاي علي رضايي، كمك نقدي شما به مبلغ 1500000 ريال با رسيد 1024 در تاريخ 1394/06/25 دريافت شد. جمع كمكهاي شما: 4500000 ريال. با سپاس، ")
                    + g_Name_Company;
    send.SMS_Code_S = 12;
    send.Noe_Software = 10;
    send.L_Data();
    send.resize(520, 320);
    if (!shotWindow(&send, out + QStringLiteral("/sms-send.png")))
        return false;

    if (!shotExec(Con_H, QStringLiteral("UPDATE K_Setting SET SMS_K = 1, SMS_Matn_K = ? WHERE ID_SH = ?"),
                  {QStringLiteral("@ONVAN @NAME، كمك نقدي شما به مبلغ @PRICE ريال با رسيد @GHABZ در تاريخ @DATE دريافت شد. "
                                  "جمع كمكهاي شما: @SUM ريال. با سپاس، ") + g_Name_Company,
                   g_ID_SH}))
        return false;
    frm_SMS_Setting_K settings;
    settings.resize(700, 460);
    return shotWindow(&settings, out + QStringLiteral("/sms-settings.png"));
}
