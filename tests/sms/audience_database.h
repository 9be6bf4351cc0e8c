// The fixture of the tests of audiences and of the bulk and instant message window: the SMS
// database fixture on workstation 3, and audiences made of literal rows as a report would hand
// them over.
#pragma once

#include "sms_database.h"

#include "sms/sms_audience.h"

#include <QStringList>

class AudienceDatabase : public SmsDatabase {
protected:
    void SetUp() override
    {
        SmsDatabase::SetUp();
        g_ID_Sys = 3;
        g_ID_U = 0;
        g_Name_Company = QStringLiteral("موسسه خيريه");
    }

    // An audience of the rows given as SQL literals ("NULL" as "CAST(NULL AS BIGINT)" for codes),
    // one row a text of comma-separated literals in the order of `columns`.
    static bool buildLiteral(const QStringList& columns, const QStringList& rows)
    {
        QStringList selects;
        for (const QString& row : rows)
            selects << QStringLiteral("SELECT ") + row;
        return MdlSMS_Build_Audience({columns, selects.join(QStringLiteral(" UNION ALL ")), {}});
    }

    // The rows of the workstation's audience: the columns asked for, "|" between, sorted.
    static QStringList audienceRows(const QString& columns)
    {
        return rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + MdlSMS_Audience_View());
    }

    static QStringList queueTexts()
    {
        return rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send"));
    }
};
