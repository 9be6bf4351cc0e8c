/*
 * Checks outgoing messages and writes them as rows of SMS_Send. MdlSMS_Queue goes over the rows
 * twice: first each one passes MdlSMS_Message_Refusal and the title limit, then insertRow writes
 * them inside one transaction, so a bad row is reported before anything is inserted. The column
 * list of an INSERT depends on the row's party, which a caller can derive from an audience kind
 * with MdlSMS_Party_Of_Audience.
 */
#include "sms/sms_queue.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "sms/sms_gateway.h"

namespace {

namespace SmsQueueTexts {
const QString InvalidMobile = QStringLiteral("شماره همراه نا معتبر است");
const QString EmptyText = QStringLiteral("متن پيامك خالي است");
const QString LongText = QStringLiteral("متن پيامك بيش از 500 حرف است");
const QString LongTitle = QStringLiteral("عنوان پيامك بيش از 50 حرف است");
}

const QString SmsQueueSender = QStringLiteral("MdlSMS_Queue");
constexpr qint32 QueueInvalidArgument = 5;

// Gives null for SmsParty::None, which insertRow takes as "no party column". The names go into the
// SQL text as they stand, so they must match the columns of SMS_Send.
const char* partyColumn(SmsParty party)
{
    switch (party) {
    case SmsParty::Code_K:
        return "Code_K";
    case SmsParty::Code_KM:
        return "Code_KM";
    case SmsParty::Code_S:
        return "Code_S";
    case SmsParty::Code_M:
        return "Code_M";
    case SmsParty::Code_MH:
        return "Code_MH";
    case SmsParty::Code_TJ:
        return "Code_TJ";
    case SmsParty::None:
        break;
    }
    return nullptr;
}

bool insertRow(Connection& con, const SmsQueueRow& row)
{
    QString columns = QStringLiteral("Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN");
    // The values are bound by position, so their order must follow the column list above; the
    // closing 1 is BGN.
    QVariantList values{row.Date_Send, row.Onvan, row.ID_S_SMS, row.Mobile.trimmed(), row.Matn_SMS.trimmed(), 1};
    if (const char* column = partyColumn(row.party)) {
        columns += QStringLiteral(", ") + QLatin1String(column);
        values << row.partyCode;
    }
    // With party Code_S the column is already in the list, and naming it twice would make the
    // INSERT fail.
    if (row.boxCode.isValid() && row.party != SmsParty::Code_S) {
        columns += QStringLiteral(", Code_S");
        values << row.boxCode;
    }
    QString marks = QStringLiteral("?");
    // One mark per value: six for a row without party or box code, eight for a row with both.
    for (qsizetype i = 1; i < values.size(); ++i)
        marks += QStringLiteral(", ?");
    return MDL_Command_Recordset(con, QStringLiteral("INSERT INTO SMS_Send (") + columns + QStringLiteral(") VALUES (") + marks
                                          + QLatin1Char(')'),
                                 true, values);
}

}

SmsParty MdlSMS_Party_Of_Audience(qint32 audienceKind)
{
    switch (audienceKind) {
    case 10:
        return SmsParty::Code_K;
    case 11:
        return SmsParty::Code_KM;
    case 12:
        return SmsParty::Code_S;
    default:
        return SmsParty::None;
    }
}

QString MdlSMS_Message_Refusal(const QString& mobile, const QString& text)
{
    if (!MdlSMS_Is_Valid_Mobile(mobile.trimmed()))
        return SmsQueueTexts::InvalidMobile;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return SmsQueueTexts::EmptyText;
    // Measured after trimming, as insertRow stores it: 500 letters with a blank on either side
    // still pass.
    if (trimmed.size() > SmsLongestText)
        return SmsQueueTexts::LongText;
    return QString();
}

bool MdlSMS_Queue(Connection& con, const QList<SmsQueueRow>& rows)
{
    for (const SmsQueueRow& row : rows) {
        QString refusal = MdlSMS_Message_Refusal(row.Mobile, row.Matn_SMS);
        // The title is measured untrimmed because it is stored that way.
        if (refusal.isEmpty() && row.Onvan.size() > SmsLongestTitle)
            refusal = SmsQueueTexts::LongTitle;
        if (!refusal.isEmpty()) {
            MDL_Error_Handler(MDL_Hidden_Form(), QueueInvalidArgument, refusal, SmsQueueSender);
            return false;
        }
    }
    return MDL_Run_In_Transaction(con, SmsQueueSender, [&con, &rows] {
        for (const SmsQueueRow& row : rows) {
            if (!insertRow(con, row))
                return false;
        }
        return true;
    });
}
