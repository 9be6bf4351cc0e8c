// Message audiences: the recipients of the bulk and instant message window, kept per workstation
// and per connection in the view V_tmp_SMS_<n>. Whoever builds an audience (a report, the
// birthday greeting, the instant mode for one record) hands one SELECT with bound values and the
// names of the columns it gives; the rows land in a table of the connection and the view shows
// exactly those columns in that order, so the window can tell by their names whether the
// audience has amounts, payment identifiers and which party columns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

// The columns an audience may give; anything else is refused by the builder.
namespace SmsAudienceColumn {
inline const QString Code_S = QStringLiteral("Code_S");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Tel = QStringLiteral("Tel");
inline const QString Name_S = QStringLiteral("Name_S");
inline const QString P_ADD = QStringLiteral("P_ADD");
inline const QString Onvan = QStringLiteral("Onvan");
inline const QString Price = QStringLiteral("Price");
inline const QString Date_S = QStringLiteral("Date_S");
inline const QString Payment_ID_Meli = QStringLiteral("Payment_ID_Meli");
inline const QString Code_SS = QStringLiteral("Code_SS");
}

// The party columns, as a queue row can carry them.
const QStringList& MdlSMS_Party_Columns();

struct SmsAudience {
    QStringList columns;  // in the view's order; Code_S, Mobile, Tel, Name_S and P_ADD at least
    QString select;       // gives `columns` in that order; "?" bound from `values`; from code only
    QVariantList values;
};

// V_tmp_SMS_ and the workstation number.
QString MdlSMS_Audience_View();
// The condition a reachable recipient's row holds (an 11-character mobile beginning "09"), on the
// audience row `alias` ("A.") or unqualified (empty).
QString MdlSMS_Reachable(const QString& alias = QString());

// Replaces the workstation's audience with the rows of `audience`. A Code_S that is not a whole
// number of digits is refused with a message and leaves no audience. False after a reported
// failure.
bool MdlSMS_Build_Audience(const SmsAudience& audience);

// Whether an audience kind (Noe_Software) has an instant audience: 10 to 18 and 100.
bool MdlSMS_Has_Instant_Audience(qint32 kind);
// The instant audience of one record of a kind; none for a kind without one.
std::optional<SmsAudience> MdlSMS_Instant_Audience(qint32 kind, qint64 code);

// The active benefactors (general, or participating with `participating`) born on the month and
// day of `today`, whether or not their street is known, as the birthday greeting messages them;
// none still on the birthday nobody gave (sql/birthday_marks.h).
SmsAudience MdlSMS_Birthday_Audience(bool participating, const QString& today);
// How many benefactors that audience holds; empty after a reported failure.
std::optional<qint64> MdlSMS_Birthday_Count(bool participating, const QString& today);

// The columns the workstation's audience view gives, in order; none after a reported failure.
std::optional<QStringList> MdlSMS_Audience_Columns();

// One batch of messages: the text with its placeholders for every chosen recipient.
struct SmsBatch {
    QString text;
    QString date;
    QString title;
    qint32 kind = 1;      // ID_S_SMS
    qint32 audience = 0;  // Noe_Software: 12 puts the box (Code_SS) into the queue row
    // Told how many rows were written, before they are kept.
    std::function<void(qint64 written)> written = {};
};

// The recipients chosen from the audience: every reachable row, or the rows of these record
// codes (kept in a table of the connection, never in the statement's text).
struct SmsRecipients {
    bool all = false;
    QList<qint64> codes;
};

// Queues one message for each reachable chosen recipient, personalised, all of them or none, in
// one unit of work. The number queued (0: nobody reachable was chosen); empty after a reported
// failure, a text that grew past 500 characters for some recipient included.
std::optional<qint64> MdlSMS_Queue_Batch(const SmsBatch& batch, const SmsRecipients& recipients);
// The personalised text of the first reachable chosen recipient, as the server returns them, and
// that recipient's mobile; an empty mobile when there is none; empty after a reported failure.
struct SmsFirstMessage {
    QString text;
    QString mobile;
};
std::optional<SmsFirstMessage> MdlSMS_First_Message(const QString& text, const SmsRecipients& recipients);
