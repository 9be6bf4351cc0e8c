// The message after a saved transaction: the kind's switch and template from this office's
// K_Setting row, the party with his mobile number and totals, the template's placeholders
// filled, and the prefilled send window shown modally. Nothing is sent or queued here: the user
// decides in that window.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Transaction kinds a saving window hands over.
namespace SmsTransaction {
constexpr qint32 CashGeneral = 2;        // cash donation or sacrifice order, general benefactor
constexpr qint32 CashParticipating = 4;  // the same, participating benefactor
constexpr qint32 GoodsGeneral = 5;       // goods donation note, general benefactor
constexpr qint32 GoodsParticipating = 6; // the same, participating benefactor
constexpr qint32 Slaughter = 8;          // slaughter of a sacrifice order; party code = the order's Code_BB
}

// The message text and the window's values, when the kind's switch is on, its template is not
// blank, the party is found with an 11-character mobile number beginning "09" and the filled
// text is not blank.
struct SmsTransactionMessage {
    QString mobile;
    QString text;
    qint64 partyCode = 0;
    qint32 audienceKind = 0;  // 10 general, 11 participating benefactor
};
bool MdlSMS_Compose_Transaction(SmsTransactionMessage& message, qint64 receiptCode, const QString& description,
                                double amount, const QString& date, qint64 partyCode, qint32 kind);

// MdlSMS_SendTransactionSms: composes the message and, when there is one, shows frm_SMS_Send
// prefilled with it over `owner`; returns once the window has closed. Any other kind, a switch
// that is off, a blank template, no party row or an unusable mobile number shows nothing.
void MdlSMS_SendTransactionSms(QWidget* owner, qint64 receiptCode, const QString& description, double amount,
                               const QString& date, qint64 partyCode, qint32 kind);
