/*
 * Builds the message that follows a saved transaction and opens the send window with it.
 * MdlSMS_Compose_Transaction goes from the transaction kind to the office's switch and template,
 * then to the party and the kind of total, then to one query that brings the party's data, and
 * last fills the placeholders. It gives up at the first step that yields nothing usable, and
 * MdlSMS_SendTransactionSms then shows no window. The SQL is put together from the constant names
 * in PartyQuery and KindSetting, while codes are bound as values.
 */
#include "sms/sms_transaction.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/payment_ids.h"
#include "db/person_name.h"
#include "forms_common/form_show.h"
#include "sms/frm_sms_send.h"
#include "sms/sms_placeholders.h"

#include <QPointer>

namespace {

// A party: general (K_Velmar) or participating (K_Velmar_M) benefactor, with what his "@SUM"
// totals. The party is found whether or not he has given anything: the total is a sum of his
// own rows, 0 when there are none.
struct PartyQuery {
    PayKind payKind;
    // Table and column names cannot be bound, so they are joined into the SQL text; keep them
    // constants and never fill them from input.
    const char* table;
    const char* key;
    const char* name;
    const char* family;
    // Handed on to the send window as Noe_Software.
    qint32 audienceKind;
};
constexpr PartyQuery General{PayKind::Velmar, "K_Velmar", "Code_K", "Name_K", "Fame_K", 10};
constexpr PartyQuery Participating{PayKind::Velmar_M, "K_Velmar_M", "Code_KM", "Name_KM", "Fame_KM", 11};

enum class Total { Cash, Goods, Sacrifice };

// Gives one SQL expression for partySql's select list, not a whole query. It relies on the aliases
// there: K is the party's row, and for Sacrifice F is the joined order.
QString totalOf(Total total, const PartyQuery& party)
{
    const QString key = QLatin1String(party.key);
    switch (total) {
    case Total::Cash:
        // SUM over no rows is null in SQL; COALESCE makes it 0, so "@SUM" shows 0 and not an empty
        // text.
        return QStringLiteral("COALESCE((SELECT SUM(N.Price) FROM B_Naghd N WHERE N.") + key + QStringLiteral(" = K.") + key
               + QStringLiteral("), 0)");
    case Total::Goods:
        // Adds price times quantity over all lines of the party's notes: 3 at 100 and 2 at 50 give
        // 400. F here is the note inside the subquery.
        return QStringLiteral("COALESCE((SELECT SUM(FF.Price * FF.Num_K) FROM A_Faktor F INNER JOIN A_FFaktor FF ON F.Code_F = FF.Code_F WHERE F.")
               + key + QStringLiteral(" = K.") + key + QStringLiteral("), 0)");
    case Total::Sacrifice:
        // The amount of this one order, price times Zebh_Vazn, and not a sum over the party's
        // orders.
        return QStringLiteral("F.Price * F.Zebh_Vazn");
    }
    return QString();
}

// The party row: Code_S, Payment_ID_Meli, Mobile, Name_S, Tel, Sum_Price, Onvan, ADD_P. Its one
// value is the party's code (for a slaughter, the order's), bound.
QString partySql(const PartyQuery& party, Total total)
{
    const QString key = QLatin1String(party.key);
    // No comma is written before what MDL_PayId returns, so that piece must bring its own or be
    // empty. K. is the alias its columns need in this query.
    QString sql = QStringLiteral("SELECT K.") + key + QStringLiteral(" AS Code_S ") + MDL_PayId(party.payKind, false, QStringLiteral("K."))
                  + QStringLiteral(", K.Mobile, COALESCE(")
                  + MDL_Name_Sql({QStringLiteral("K.") + QLatin1String(party.name),
                                  QStringLiteral("K.") + QLatin1String(party.family)})
                  + QStringLiteral(", '') AS Name_S, K.Tel, ") + totalOf(total, party)
                  + QStringLiteral(" AS Sum_Price, Jens(K.Jens) AS Onvan, Get_Add(K.ID_AKx, K.P_ADD) AS ADD_P FROM ")
                  + QLatin1String(party.table) + QStringLiteral(" K ");
    // The bound value is an order code here, so the party is reached through the join; in the
    // other kinds it is the party's own key.
    if (total == Total::Sacrifice)
        return sql + QStringLiteral("INNER JOIN BB_Sefartvk F ON K.") + key + QStringLiteral(" = F.") + key
               + QStringLiteral(" WHERE F.Code_BB = ?");
    return sql + QStringLiteral("WHERE K.") + key + QStringLiteral(" = ?");
}

// The two K_Setting columns of a kind: the message template and the switch that turns it on.
struct KindSetting {
    const char* textColumn;
    const char* switchColumn;
};

// General and participating benefactors share a template and a switch, so kinds 2 and 4 read the
// same columns, as do 5 and 6. An unknown kind gives nullopt, which ends the composing before any
// query.
std::optional<KindSetting> settingOf(qint32 kind)
{
    switch (kind) {
    case SmsTransaction::CashGeneral:
    case SmsTransaction::CashParticipating:
        return KindSetting{"SMS_Matn_K", "SMS_K"};
    case SmsTransaction::GoodsGeneral:
    case SmsTransaction::GoodsParticipating:
        return KindSetting{"SMS_Matn_KA", "SMS_KA"};
    case SmsTransaction::Slaughter:
        return KindSetting{"SMS_Matn_Z", "SMS_Z"};
    default:
        return std::nullopt;
    }
}

// The party and the total of the kind; for a slaughter, the order's benefactor: participating
// when the order names one, else general.
bool partyOf(qint32 kind, qint64 partyCode, const PartyQuery*& party, Total& total)
{
    switch (kind) {
    case SmsTransaction::CashGeneral:
        party = &General;
        total = Total::Cash;
        return true;
    case SmsTransaction::CashParticipating:
        party = &Participating;
        total = Total::Cash;
        return true;
    case SmsTransaction::GoodsGeneral:
        party = &General;
        total = Total::Goods;
        return true;
    case SmsTransaction::GoodsParticipating:
        party = &Participating;
        total = Total::Goods;
        return true;
    case SmsTransaction::Slaughter: {
        // A null or missing Code_KM converts to 0 and so means the general benefactor.
        const QVariant participating = MDL_Find_Data(Con_H, QStringLiteral("Select Code_KM From BB_Sefartvk Where Code_BB = ?"), {partyCode});
        party = participating.toLongLong() != 0 ? &Participating : &General;
        total = Total::Sacrifice;
        return true;
    }
    default:
        return false;
    }
}

bool isBlankMessage(const QString& text)
{
    return text.trimmed().isEmpty();
}

}

// Writes to the message only after every check has passed, so on false the caller's message is
// unchanged.
bool MdlSMS_Compose_Transaction(SmsTransactionMessage& message, qint64 receiptCode, const QString& description,
                                double amount, const QString& date, qint64 partyCode, qint32 kind)
{
    const std::optional<KindSetting> setting = settingOf(kind);
    if (!setting)
        return false;
    QVariant switchValue;
    // One query brings both columns: the template is returned, and the switch comes back through
    // switchValue.
    const QVariant templateText = MDL_Find_DualData(
        Con_H,
        QStringLiteral("Select ") + QLatin1String(setting->textColumn) + QStringLiteral(", ") + QLatin1String(setting->switchColumn)
            + QStringLiteral(" From K_Setting Where ID_SH = ?"),
        {g_ID_SH}, &switchValue);
    // The party's row sums all he gave: it is read only for a message that will go.
    const QString text = MdlSMS_Placeholder_Text(templateText);
    // A null switch counts as 0, so it is off, and a null template reads as blank.
    if (switchValue.toLongLong() == 0 || isBlankMessage(text))
        return false;
    const PartyQuery* party = nullptr;
    Total total = Total::Cash;
    if (!partyOf(kind, partyCode, party, total))
        return false;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, partySql(*party, total), RecordsetMode::Read, {partyCode}) || rs.eof())
        return false;
    const QString mobile = MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Mobile")));
    // Tested as stored, without trimming: "09" and nine more characters pass, while a blank in
    // front fails.
    if (mobile.size() != 11 || !mobile.startsWith(QLatin1String("09")))
        return false;

    // The order matters, since a value put in early is searched again for the later placeholders:
    // "@NAME" inside the description is filled, but "@BABAT" inside a name stays as it is.
    QList<SmsPlaceholderValue> values{
        {SmsPlaceholder::Onvan, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Onvan")))},
        {SmsPlaceholder::Code, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Code_S")))},
        {SmsPlaceholder::Ghabz, QString::number(receiptCode)},
        {SmsPlaceholder::Babat, description},
        {SmsPlaceholder::Date, date},
        {SmsPlaceholder::Price, MdlSMS_Amount_Text(amount)},
        {SmsPlaceholder::Name, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Name_S")))},
        {SmsPlaceholder::Tel, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Tel")))},
        {SmsPlaceholder::Sum, MdlSMS_Amount_Text(rs.value(QStringLiteral("Sum_Price")))},
        {SmsPlaceholder::Add, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("ADD_P")))},
    };
    // The query does not have this column in every case; without it, "@PAY_MELI" stays in the text
    // as written.
    if (rs.fieldIndex(QStringLiteral("Payment_ID_Meli")) >= 0)
        values.append({SmsPlaceholder::PayMeli, MdlSMS_Placeholder_Text(rs.value(QStringLiteral("Payment_ID_Meli")))});
    const QString filled = MdlSMS_Fill_Placeholders(text, values);
    // A template that is not blank can still become so, for example "@BABAT" alone with an empty
    // description.
    if (isBlankMessage(filled))
        return false;
    message.mobile = mobile;
    message.text = filled;
    // Taken from the row and not from the argument: for a slaughter the argument is the order, say
    // 700, while the row holds its benefactor, say 42.
    message.partyCode = rs.value(QStringLiteral("Code_S")).toLongLong();
    message.audienceKind = party->audienceKind;
    return true;
}

void MdlSMS_SendTransactionSms(QWidget* owner, qint64 receiptCode, const QString& description, double amount,
                               const QString& date, qint64 partyCode, qint32 kind)
{
    SmsTransactionMessage message;
    if (!MdlSMS_Compose_Transaction(message, receiptCode, description, amount, date, partyCode, kind))
        return;
    // Becomes null by itself if the window is destroyed while shown, for instance together with
    // its owner, so the check below does not touch a dead object.
    QPointer<frm_SMS_Send> window = new frm_SMS_Send(owner);
    // Closing must not delete the window, because this function still asks whether it is visible
    // and deletes it itself.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->SMS_Number = message.mobile;
    window->SMS_Matn = message.text;
    // A double holds whole codes exactly up to 2^53.
    window->SMS_Code_S = double(message.partyCode);
    window->Noe_Software = message.audienceKind;
    window->L_Data();
    MDL_Show_Child(window);
    // Shown modally the window has closed by now; shown as a test shows it, it stays until closed.
    if (window && !window->isVisible())
        delete window.data();
}
