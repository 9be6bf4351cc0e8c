// The outgoing queue SMS_Send: one row per message waiting for the sender program, which sends
// the rows whose BGN is 1. The single-message window queues one row, the bulk message window one
// per recipient; both write through MdlSMS_Queue, so every queued row is checked the same way.
#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>
#include <QVariant>

// The queue column that names the party a message is about.
enum class SmsParty { None, Code_K, Code_KM, Code_S, Code_M, Code_MH, Code_TJ };

// The party column of an audience kind (Noe_Software): 10 general benefactor, 11 participating
// benefactor, 12 charity box; any other kind names none.
SmsParty MdlSMS_Party_Of_Audience(qint32 audienceKind);

struct SmsQueueRow {
    QString Date_Send;   // Persian date text of the day the row is queued
    QString Onvan;       // title, at most 50 characters
    qint32 ID_S_SMS = 1; // kind of message (SMS_Noe); 1 when none was chosen
    QString Mobile;      // trimmed by the writer
    QString Matn_SMS;    // placeholders already filled; trimmed by the writer
    SmsParty party = SmsParty::None;
    QVariant partyCode;  // written into the party column
    QVariant boxCode;    // Code_S beside another party column (a charity box's audience row)
};

constexpr int SmsLongestText = 500;
constexpr int SmsLongestTitle = 50;

// Why a message cannot be sent or queued, as the user is told: a mobile that is not 11 digits
// beginning "09" (blanks around it do not count), a text that is empty or only blanks, a text
// longer than 500 characters. Empty when it can.
QString MdlSMS_Message_Refusal(const QString& mobile, const QString& text);

// Adds the rows, each with BGN 1, all of them or none: a row that MdlSMS_Message_Refusal
// refuses, or a title that is too long, is reported and nothing is written. True once written.
bool MdlSMS_Queue(Connection& con, const QList<SmsQueueRow>& rows);
