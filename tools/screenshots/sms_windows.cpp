/*
 * Fills the SMS windows with sample text and saves a picture of each, from a single message
 * through the stored template to a bulk message and the alert. The first function ends by calling
 * the second, so one call makes all four pictures, while the second can also be called alone. Each
 * step returns at its first failure, and the later pictures are then not made. The bulk window
 * depends on an audience built from a generated SELECT, which has to succeed before that window is
 * constructed.
 */
#include "sms_windows.h"
#include "shot_helpers.h"

#include "core/connection.h"
#include "controls/z_select.h"
#include "core/globals.h"
#include "receipts/frm_km_alert.h"
#include "sms/frm_sms.h"
#include "sms/frm_sms_send.h"
#include "sms/sms_audience.h"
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

    // The template with its @ marks is stored before the settings window is constructed, in the
    // row named by g_ID_SH.
    if (!shotExec(Con_H, QStringLiteral("UPDATE K_Setting SET SMS_K = 1, SMS_Matn_K = ? WHERE ID_SH = ?"),
                  {QStringLiteral("@ONVAN @NAME، كمك نقدي شما به مبلغ @PRICE ريال با رسيد @GHABZ در تاريخ @DATE دريافت شد. "
                                  "جمع كمكهاي شما: @SUM ريال. با سپاس، ") + g_Name_Company,
                   g_ID_SH}))
        return false;
    frm_SMS_Setting_K settings;
    settings.resize(700, 460);
    if (!shotWindow(&settings, out + QStringLiteral("/sms-settings.png")))
        return false;
    return MDL_Shoot_Bulk_Sms(out);
}

namespace {

// Ten people of a report, two of them without a mobile that takes messages.
SmsAudience sampleAudience()
{
    // The loop below indexes this list from 0 to 9 without a check, so the two must change
    // together.
    const char* const names[] = {"علي رضايي", "مريم احمدي", "حسن كريمي", "زهرا نوري", "رضا صالحي",
                                 "سارا اميني", "مهدي توكلي", "فاطمه كاظمي", "امير حسيني", "ليلا مرادي"};
    QStringList rows;
    QVariantList values;
    for (int i = 0; i < 10; ++i) {
        // Each pass adds one SELECT with six question marks and appends six values in the same
        // order, 60 in all. The casts give the two empty columns a BIGINT type, which a bare NULL
        // would lack.
        rows << QStringLiteral("SELECT ?, CAST(NULL AS BIGINT), CAST(NULL AS BIGINT), ?, ?, ?, ?, ?");
        // Row 0 gets 09123456780 and row 9 gets 09123466779, while row 3 gets the seven-digit
        // 0912555. The form of address alternates with the index, matching the alternating men's
        // and women's names.
        values << 1000 + i << (i == 3 ? QStringLiteral("0912555") : QStringLiteral("0912%1").arg(3456780 + i * 1111))
               << QStringLiteral("0213344%1").arg(5500 + i) << QString::fromUtf8(names[i]) << QStringLiteral("تهران")
               << QString::fromUtf8(i % 2 ? "سركار خانم" : "جناب آقاي");
    }
    // These eight names match the SELECT expressions by position.
    return {{QStringLiteral("Code_S"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"), QStringLiteral("Mobile"),
             QStringLiteral("Tel"), QStringLiteral("Name_S"), QStringLiteral("P_ADD"), QStringLiteral("Onvan")},
            rows.join(QStringLiteral(" UNION ALL ")),
            values};
}

}

bool MDL_Shoot_Bulk_Sms(const QString& out)
{
    if (!MdlSMS_Build_Audience(sampleAudience()))
        return shotFail(QStringLiteral("bulk SMS audience"));
    frm_SMS bulk;
    bulk.Noe_Software = 10;
    bulk.title()->setText(QStringLiteral("تبريك سالگرد تولد"));
    bulk.Form_Open();
    bulk.Z_Select[0]->setZ_ID(1);
    // The text has to be in the box before cmdPer_Click runs on it.
    bulk.text()->setPlainText(QStringLiteral("@ONVAN @NAME، سالروز تولدتان را تبريك مي گوييم. ") + g_Name_Company);
    bulk.cmdPer_Click();
    if (!shotWindow(&bulk, out + QStringLiteral("/sms-bulk.png")))
        return false;
    frm_KM_Alert alert;
    return shotWindow(&alert, out + QStringLiteral("/overdue-alert.png"));
}
