/*
 * Gathers the people a message goes to, personalises its text in SQL and writes the messages into
 * SMS_Send. An SmsAudience (column names, a select and its bound values) goes to
 * MdlSMS_Build_Audience, which loads the rows into a temporary table and puts a view over the
 * given columns. MdlSMS_First_Message and MdlSMS_Queue_Batch read that view, so a build must have
 * succeeded before either. The rows, the longest lengths and the chosen codes sit in temporary
 * tables named after the view.
 */
#include "sms/sms_audience.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "db/person_name.h"
#include "print_rows/wreath_order_rows.h"
#include "receipt_common/key_tables.h"
#include "sms/sms_placeholders.h"
#include "sms/sms_queue.h"
#include "sql/birthday_marks.h"

#include <QSet>

namespace {

namespace SmsAudienceTexts {
const QString CodeNotNumber = QStringLiteral("كد مخاطب بايد عدد باشد؛ فهرست مخاطبين ساخته نشد");
// The 500 is written into the sentence while the check itself uses SmsLongestText, so the two have
// to change together.
const QString TooLong = QStringLiteral("متن پيامك براي بعضي از مخاطبين بيش از 500 حرف مي شود؛ پيامي ذخيره نشد");
}

const QString BuildSender = QStringLiteral("MdlSMS_Build_Audience");
const QString QueueSender = QStringLiteral("MdlSMS_Queue_Batch");
constexpr qint32 AudienceInvalidArgument = 5;

// Every column an audience may give, with its type in the connection's table.
struct AudienceColumnType {
    const char* name;
    const char* type;
};
// Code_S is text while the other codes are numbers, so a code with letters can be loaded and then
// found by badCodeCondition instead of failing the insert. A new audience column has to be added
// here first, because knownColumn accepts no other names.
constexpr AudienceColumnType AllColumns[] = {
    {"Code_S", "VARCHAR(50)"}, {"Code_K", "BIGINT"},   {"Code_KM", "BIGINT"},         {"Code_TJ", "BIGINT"},
    {"Code_M", "BIGINT"},      {"Code_MH", "BIGINT"},  {"Code_SS", "BIGINT"},         {"Mobile", "TEXT"},
    {"Tel", "TEXT"},           {"Name_S", "TEXT"},     {"P_ADD", "TEXT"},             {"Onvan", "TEXT"},
    {"Price", "BIGINT"},       {"Date_S", "TEXT"},     {"Payment_ID_Meli", "TEXT"},
};

QString rowsTable()
{
    return MdlSMS_Audience_View() + QStringLiteral("_Rows");
}

QString audienceChosenTable()
{
    return MdlSMS_Audience_View() + QStringLiteral("_Chosen");
}

bool knownColumn(const QString& name)
{
    for (const AudienceColumnType& column : AllColumns) {
        if (name == QLatin1String(column.name))
            return true;
    }
    return false;
}

// One table serves all audiences; a column that an audience does not give stays null in its rows.
// The table outlives a build and is emptied by the next one, so finding it already there is no
// error.
bool createRowsTable()
{
    QStringList columns;
    for (const AudienceColumnType& column : AllColumns)
        columns << QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.type);
    return runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + rowsTable() + QStringLiteral(" (")
               + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// A code the selection compares as a number: digits only, at least one.
QString badCodeCondition()
{
    // TRIM strips digits from both ends: 1204 leaves the empty text and passes, while 12a4 leaves
    // "a" and counts as bad. Null and the empty text need their own tests, since the comparison
    // after trimming would not catch them.
    return QStringLiteral("Code_S IS NULL OR Code_S = '' OR TRIM(Code_S, '0123456789') <> ''");
}

// ---- Instant audiences ------------------------------------------------------------------

struct Column {
    const char* name;
    QString expression;
};

// Names and expressions are collected in the same pass because the insert in MdlSMS_Build_Audience
// matches them by position alone. `from` carries everything after the select list, its WHERE
// included.
SmsAudience audienceOf(const QList<Column>& columns, const QString& from, const QVariantList& values)
{
    SmsAudience audience;
    QStringList select;
    for (const Column& column : columns) {
        audience.columns << QLatin1String(column.name);
        select << column.expression;
    }
    audience.select = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QLatin1Char(' ') + from;
    audience.values = values;
    return audience;
}

// A general or participating benefactor: their tables differ only in the names of the key and
// the name columns and in the kind of payment identifier.
SmsAudience benefactor(bool participating, qint64 code)
{
    // The key is given twice: as Code_S, which selects recipients and fills the code placeholder,
    // and under its own name, which ties the queued message to the benefactor through
    // partyColumnsOf.
    const char* key = participating ? "Code_KM" : "Code_K";
    return audienceOf({{key, QLatin1String(key)},
                       {"Code_S", QLatin1String(key)},
                       {"Mobile", QStringLiteral("Mobile")},
                       {"Tel", QStringLiteral("Tel")},
                       {"Name_S", participating ? MDL_Participating_Name({}) : MDL_General_Name({})},
                       {"P_ADD", QStringLiteral("Get_Add(ID_AKx, P_ADD)")},
                       {"Onvan", QStringLiteral("Jens(Jens)")},
                       {"Payment_ID_Meli", participating ? MDL_PayId_Velmar_M(true, {}) : MDL_PayId_Velmar(true, {})}},
                      QStringLiteral("FROM ") + (participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar"))
                          + QStringLiteral(" WHERE ") + QLatin1String(key) + QStringLiteral(" = ?"),
                      {code});
}

// A box whose street is unknown is still messaged, its address without the street.
SmsAudience charityBox(qint64 code)
{
    // Code_SS repeats the box's code because a box is not among the party columns;
    // MdlSMS_Queue_Batch copies it into the queue's Code_S for audience 12.
    return audienceOf({{"Code_S", QStringLiteral("Code_S")},
                       {"Code_SS", QStringLiteral("Code_S")},
                       {"Mobile", QStringLiteral("Mobile")},
                       {"Tel", QStringLiteral("Tel")},
                       {"Name_S", MDL_Name_Sql({QStringLiteral("Name_S"), QStringLiteral("Fame_S")})},
                       {"P_ADD", QStringLiteral("Get_Add(ID_AKx, P_ADD, Pelak)")},
                       {"Onvan", QStringLiteral("Jens(Jens)")},
                       {"Payment_ID_Meli", MDL_PayId_SMS(true, {})}},
                      QStringLiteral("FROM S_KELVASH WHERE Code_S = ?"), {code});
}

// The file's salutation is its head's (the member of relation 1, else the first member), so the
// file is one row whatever its members are.
SmsAudience aidFile(qint64 code)
{
    // The salutation comes from a one-row subquery because a join to M_Afrad would repeat the file
    // for each member. With member 5 of relation 3 and member 9 of relation 1, the sort puts 9
    // first.
    return audienceOf({{"Code_S", QStringLiteral("N.Code_M")},
                       {"Code_M", QStringLiteral("N.Code_M")},
                       {"Mobile", QStringLiteral("N.Mobile")},
                       {"Name_S", QStringLiteral("Name_Norel(N.Code_M)")},
                       {"Tel", QStringLiteral("N.Tel")},
                       {"P_ADD", QStringLiteral("Get_Add(N.ID_AKx, N.P_ADD)")},
                       {"Onvan", QStringLiteral("Jens((SELECT A.Jens FROM M_Afrad A WHERE A.Code_M = N.Code_M "
                                                "ORDER BY CASE WHEN A.ID_M_Nesbat = 1 THEN 0 ELSE 1 END, A.Code_AM LIMIT 1))")},
                       {"Payment_ID_Meli", MDL_PayId_None(true, {})}},
                      QStringLiteral("FROM M_Norel N WHERE N.Code_M = ?"), {code});
}

SmsAudience sponsor(qint64 code)
{
    return audienceOf({{"Code_S", QStringLiteral("Code_MH")},
                       {"Code_MH", QStringLiteral("Code_MH")},
                       {"Mobile", QStringLiteral("Mobile")},
                       {"Name_S", MDL_Name_Sql({QStringLiteral("Name_MH"), QStringLiteral("Fame_MH")})},
                       {"Tel", QStringLiteral("Tel")},
                       {"P_ADD", QStringLiteral("Get_Add(ID_AKx, P_ADD)")},
                       {"Onvan", QStringLiteral("Jens(Jensiat)")},
                       {"Payment_ID_Meli", MDL_PayId_MH(true, {})}},
                      QStringLiteral("FROM M_Hami WHERE Code_MH = ?"), {code});
}

// A wreath order's message greets whoever ordered it, as its printouts name him: a benefactor who
// ordered left no free name. The mobile and the rest stay the order's own.
SmsAudience wreathOrder(qint64 code)
{
    // An empty Onvan is still a column, so its placeholder is replaced by nothing; without the
    // column, messageExpression would leave the placeholder standing in the text.
    return audienceOf({{"Code_TJ", QStringLiteral("T.Code_TJ")},
                       {"Code_S", QStringLiteral("T.Code_TJ")},
                       {"Mobile", QStringLiteral("T.Mobile")},
                       {"Price", QStringLiteral("T.Price")},
                       {"Date_S", QStringLiteral("T.Date_TJ")},
                       {"Tel", QStringLiteral("T.Tel")},
                       {"Name_S", Velmaris::wreathOrdererName(QStringLiteral("T"))},
                       {"P_ADD", QStringLiteral("Get_Add(T.ID_AKx, T.P_ADD)")},
                       {"Onvan", QStringLiteral("''")},
                       {"Payment_ID_Meli", MDL_PayId_Taj(true, QStringLiteral("T."))}},
                      QStringLiteral("FROM KT_Marasem T") + Velmaris::wreathOrdererJoins(QStringLiteral("T"))
                          + QStringLiteral(" WHERE T.Code_TJ = ?"),
                      {code});
}

// "@CODE" is the payment's, the payment identifier the order's; the name is the order's orderer.
SmsAudience wreathPayment(qint64 code)
{
    return audienceOf({{"Code_S", QStringLiteral("P.Code_TP")},
                       {"Mobile", QStringLiteral("T.Mobile")},
                       {"Price", QStringLiteral("P.Price")},
                       {"Date_S", QStringLiteral("P.Date_TP")},
                       {"Tel", QStringLiteral("T.Tel")},
                       {"Name_S", Velmaris::wreathOrdererName(QStringLiteral("T"))},
                       {"P_ADD", QStringLiteral("Get_Add(T.ID_AKx, T.P_ADD)")},
                       {"Onvan", QStringLiteral("''")},
                       {"Payment_ID_Meli", MDL_PayId_Taj(true, QStringLiteral("T."))}},
                      QStringLiteral("FROM KT_Pardakht P INNER JOIN KT_Marasem T ON P.Code_TJ = T.Code_TJ")
                          + Velmaris::wreathOrdererJoins(QStringLiteral("T")) + QStringLiteral(" WHERE P.Code_TP = ?"),
                      {code});
}

// The party of a sacrifice order: its general benefactor, else its participating one.
QList<Column> sacrificeParty()
{
    // The address depends on whether a general benefactor was joined, so both its parts come from
    // one person. Title, phone and mobile fall back one by one, wherever the general benefactor's
    // value is null.
    return {{"Onvan", QStringLiteral("COALESCE(Jens(K.Jens), Jens(KM.Jens))")},
            {"Tel", QStringLiteral("COALESCE(K.Tel, KM.Tel)")},
            {"Mobile", QStringLiteral("COALESCE(K.Mobile, KM.Mobile)")},
            {"Name_S", MDL_Party_Name()},
            {"P_ADD", QStringLiteral("CASE WHEN K.Code_K IS NOT NULL THEN Get_Add(K.ID_AKx, K.P_ADD) "
                                     "ELSE Get_Add(KM.ID_AKx, KM.P_ADD) END")}};
}

// Left joins keep an order that has only one of the two benefactors, or neither. With neither, the
// mobile is null and MdlSMS_Reachable leaves the order out of the recipients.
const QString SacrificeParties = QStringLiteral(
    " LEFT JOIN K_Velmar K ON BB.Code_K = K.Code_K LEFT JOIN K_Velmar_M KM ON BB.Code_KM = KM.Code_KM");

// The amount is the price per unit times the slaughter weight, times the ordered weight while the
// slaughter weight is 0, rounded to whole rials; none while no slaughter weight is recorded.
SmsAudience sacrificeOrder(qint64 code)
{
    // At 300000 per unit and an ordered weight of 20.5, the amount is 6150000 while Zebh_Vazn is
    // 0, and 5700000 once it is 19. A null Zebh_Vazn reaches the ELSE branch, where the product is
    // null and the placeholder becomes the empty text.
    QList<Column> columns{{"Code_S", QStringLiteral("BB.Code_BB")},
                          {"Price", QStringLiteral("CASE WHEN BB.Zebh_Vazn = 0 THEN CAST(ROUND(BB.Price * BB.Vazn) AS BIGINT) "
                                                   "ELSE CAST(ROUND(BB.Price * BB.Zebh_Vazn) AS BIGINT) END")},
                          {"Date_S", QStringLiteral("BB.Date_BB")}};
    columns << sacrificeParty();
    columns << Column{"Payment_ID_Meli", MDL_PayId_BB(true, QStringLiteral("BB."))};
    return audienceOf(columns, QStringLiteral("FROM BB_Sefartvk BB") + SacrificeParties + QStringLiteral(" WHERE BB.Code_BB = ?"),
                      {code});
}

SmsAudience sacrificePayment(qint64 code)
{
    // Code, amount and date are the payment's own, while the party comes from its order; BB must
    // therefore be joined before SacrificeParties, whose conditions name it.
    QList<Column> columns{{"Code_S", QStringLiteral("BP.Code_BBP")},
                          {"Price", QStringLiteral("BP.Price")},
                          {"Date_S", QStringLiteral("BP.Date_BBP")}};
    columns << sacrificeParty();
    columns << Column{"Payment_ID_Meli", MDL_PayId_BB(true, QStringLiteral("BP."))};
    return audienceOf(columns,
                      QStringLiteral("FROM BB_Pardakht BP INNER JOIN BB_Sefartvk BB ON BP.Code_BB = BB.Code_BB") + SacrificeParties
                          + QStringLiteral(" WHERE BP.Code_BBP = ?"),
                      {code});
}

// ---- Messages ---------------------------------------------------------------------------

// The placeholders a message fills from the audience, in the order they are replaced, and the
// column each reads; the amount and its date only when the audience has amounts.
struct Filled {
    const QString& placeholder;
    const QString& column;
    bool amount = false;
};
// The order matters because a value put in early is searched again for later placeholders: a name
// that contains the phone placeholder would have the number put into it. keepLimits counts values
// with "@" for this reason.
const Filled FillOrder[] = {
    {SmsPlaceholder::Code, SmsAudienceColumn::Code_S},
    {SmsPlaceholder::Onvan, SmsAudienceColumn::Onvan},
    {SmsPlaceholder::Name, SmsAudienceColumn::Name_S},
    {SmsPlaceholder::Tel, SmsAudienceColumn::Tel},
    {SmsPlaceholder::Add, SmsAudienceColumn::P_ADD},
    {SmsPlaceholder::PayMeli, SmsAudienceColumn::Payment_ID_Meli},
    {SmsPlaceholder::Price, SmsAudienceColumn::Price, true},
    {SmsPlaceholder::Date, SmsAudienceColumn::Date_S, true},
};

bool hasColumn(const QStringList& columns, const QString& name)
{
    return columns.contains(name, Qt::CaseInsensitive);
}

// The personalised text of the row A: the text (bound first) with each placeholder whose column
// the audience has replaced in turn, a null giving the empty text; amounts as plain digits.
QString messageExpression(const QStringList& columns)
{
    // Each pass wraps another REPLACE around the last, so with Code_S and Name_S the code is
    // replaced innermost and the name after it. Price decides for both amount placeholders: an
    // audience with Date_S but no Price keeps the date placeholder as typed.
    const bool amounts = hasColumn(columns, SmsAudienceColumn::Price);
    QString text = QStringLiteral("CAST(? AS TEXT)");
    for (const Filled& filled : FillOrder) {
        if (!hasColumn(columns, filled.column) || (filled.amount && !amounts))
            continue;
        // COALESCE is needed because REPLACE with a null argument gives null, so one missing phone
        // number would wipe out that recipient's whole message.
        QString value = QStringLiteral("CAST(A.") + filled.column + QStringLiteral(" AS TEXT)");
        text = QStringLiteral("REPLACE(") + text + QStringLiteral(", '") + filled.placeholder + QStringLiteral("', COALESCE(")
               + value + QStringLiteral(", ''))");
    }
    return text;
}

// Even a recipient chosen by code is left out unless the mobile passes MdlSMS_Reachable. The cast
// relies on MdlSMS_Build_Audience having refused codes that are not digits, and it lets 0012 match
// the chosen code 12.
QString recipientsCondition(const SmsRecipients& recipients)
{
    QString where = QStringLiteral(" WHERE ") + MdlSMS_Reachable(QStringLiteral("A."));
    if (!recipients.all)
        where += QStringLiteral(" AND CAST(A.Code_S AS BIGINT) IN (SELECT Code FROM ") + audienceChosenTable() + QLatin1Char(')');
    return where;
}

// Has to run before a statement that uses recipientsCondition, which reads the table filled here.
// When `all` is set, nothing is filled and that table is not read.
bool chooseRecipients(const SmsRecipients& recipients)
{
    return recipients.all || MDL_Fill_Key_Table(audienceChosenTable(), QStringLiteral("Code"), recipients.codes);
}

// The audience's party columns in its order: each row fills the first of them that holds a
// code, and leaves the others empty.
QStringList partyColumnsOf(const QStringList& columns)
{
    // The outer loop walks the audience's columns, so the audience's order, not that of
    // MdlSMS_Party_Columns, decides which party comes first.
    QStringList parties;
    for (const QString& column : columns) {
        for (const QString& party : MdlSMS_Party_Columns()) {
            if (column.compare(party, Qt::CaseInsensitive) == 0)
                parties << party;
        }
    }
    return parties;
}

// The null test makes this false, not unknown, for an empty column. Otherwise the NOT in
// firstPartyExpression would be unknown too, and a later party's code would be lost.
QString holdsCode(const QString& column)
{
    return QStringLiteral("(A.") + column + QStringLiteral(" IS NOT NULL AND A.") + column + QStringLiteral(" <> 0)");
}

// For Code_K followed by Code_KM, index 1 gives Code_KM only where Code_K is null or 0. Without an
// ELSE the CASE yields null, so a queued row carries at most one party code.
QString firstPartyExpression(const QStringList& parties, int index)
{
    QString condition = holdsCode(parties[index]);
    for (int before = 0; before < index; ++before)
        condition += QStringLiteral(" AND NOT ") + holdsCode(parties[before]);
    return QStringLiteral("CASE WHEN ") + condition + QStringLiteral(" THEN A.") + parties[index] + QStringLiteral(" END");
}

QString limitsTable()
{
    return MdlSMS_Audience_View() + QStringLiteral("_Limits");
}

// The longest value of each column a placeholder reads, and how many rows hold "@" in one of
// them, kept with the audience: they bound how long any chosen recipient's message can grow.
bool keepLimits()
{
    // A column that the audience lacks is null throughout and counts as length 0 through COALESCE.
    // The aggregate gives one row even for an empty audience. The insert names no columns, so the
    // lengths must stay in FillOrder's order with Marked last.
    QStringList longest;
    QStringList marked;
    QStringList columns;
    for (const Filled& filled : FillOrder) {
        const QString value = QStringLiteral("CAST(") + filled.column + QStringLiteral(" AS TEXT)");
        columns << filled.column + QStringLiteral(" BIGINT");
        longest << QStringLiteral("COALESCE(MAX(LENGTH(") + value + QStringLiteral(")), 0)");
        marked << value + QStringLiteral(" LIKE '%@%'");
    }
    return runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + limitsTable() + QStringLiteral(" (")
               + columns.join(QStringLiteral(", ")) + QStringLiteral(", Marked BIGINT)"))
           && runOnProgram(QStringLiteral("DELETE FROM ") + limitsTable())
           && runOnProgram(QStringLiteral("INSERT INTO ") + limitsTable() + QStringLiteral(" SELECT ") + longest.join(QStringLiteral(", "))
                  + QStringLiteral(", COUNT(CASE WHEN ") + marked.join(QStringLiteral(" OR ")) + QStringLiteral(" THEN 1 END) FROM ")
                  + rowsTable());
}

// Whether some chosen recipient's message would be longer than the queue holds. The audience's
// longest values bound how far the text can grow; only when they allow more than the queue
// holds, or a value holds a placeholder of its own, is every message measured.
std::optional<bool> growsPastLimit(const QStringList& columns, const QString& text, const SmsRecipients& recipients)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM ") + limitsTable(), RecordsetMode::Read))
        return std::nullopt;
    const bool amounts = hasColumn(columns, SmsAudienceColumn::Price);
    // Each occurrence of a placeholder adds the longest value of its column, and the placeholder's
    // own letters are not taken off, so the bound errs on the high side. A text of 460 letters
    // that names the recipient twice, with a longest name of 25, gives 460 + 2 * 25 = 510.
    qsizetype bound = text.size();
    for (const Filled& filled : FillOrder) {
        if (hasColumn(columns, filled.column) && (!filled.amount || amounts))
            bound += text.count(filled.placeholder) * rs.value(filled.column).toLongLong();
    }
    if (!rs.eof() && bound <= SmsLongestText && rs.value(QStringLiteral("Marked")).toLongLong() == 0)
        return false;
    // The bound also covers people who are unreachable or not chosen, so exceeding it proves
    // nothing yet. This counts only actual recipients, with the text trimmed as it will be queued.
    const QVariant overlong = MDL_Find_Data(Con_H,
                                            QStringLiteral("SELECT COUNT(*) FROM ") + MdlSMS_Audience_View()
                                                + QStringLiteral(" A") + recipientsCondition(recipients)
                                                + QStringLiteral(" AND LENGTH(TRIM(") + messageExpression(columns)
                                                + QStringLiteral(")) > ?"),
                                            {text, SmsLongestText});
    if (!overlong.isValid())
        return std::nullopt;
    return overlong.toLongLong() > 0;
}

}

const QStringList& MdlSMS_Party_Columns()
{
    static const QStringList columns{QStringLiteral("Code_K"), QStringLiteral("Code_MH"), QStringLiteral("Code_KM"),
                                     QStringLiteral("Code_M"), QStringLiteral("Code_TJ")};
    return columns;
}

// With g_ID_Sys 7 this is V_tmp_SMS_7. The number is read on each call, so it must not change
// between building an audience and queueing it.
QString MdlSMS_Audience_View()
{
    return QStringLiteral("V_tmp_SMS_") + QString::number(g_ID_Sys);
}

// `alias` carries its own dot, as in "A.". A null mobile makes the test unknown, which a WHERE
// treats as not reachable; a number that starts with a country code instead of 09 fails as well.
QString MdlSMS_Reachable(const QString& alias)
{
    return QStringLiteral("LENGTH(") + alias + QStringLiteral("Mobile) = 11 AND SUBSTR(") + alias
           + QStringLiteral("Mobile, 1, 2) = '09'");
}

bool MdlSMS_Build_Audience(const SmsAudience& audience)
{
    QSet<QString> seen;
    for (const QString& column : audience.columns) {
        // An unknown or repeated column stops the build before anything is dropped, so the
        // previous audience stays as it was.
        if (!knownColumn(column) || seen.contains(column)) {
            MDL_Error_Handler(MDL_Hidden_Form(), AudienceInvalidArgument, column, BuildSender);
            return false;
        }
        seen.insert(column);
    }
    WaitCursor wait;
    const QString view = MdlSMS_Audience_View();
    const QString rows = rowsTable();
    // The view is dropped first and made again only in the last step. A build that fails in
    // between leaves no view, so later calls fail instead of reading half-loaded rows as the
    // earlier audience.
    if (!runOnProgram(QStringLiteral("DROP VIEW IF EXISTS ") + view) || !createRowsTable()
        || !runOnProgram(QStringLiteral("DELETE FROM ") + rows)
        || !runOnProgram(QStringLiteral("INSERT INTO ") + rows + QStringLiteral(" (") + audience.columns.join(QStringLiteral(", "))
                    + QStringLiteral(") ") + audience.select,
                audience.values))
        return false;
    const QVariant badCodes = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM ") + rows + QStringLiteral(" WHERE ")
                                                       + badCodeCondition());
    if (!badCodes.isValid())
        return false;
    // An audience that does not give Code_S has null there and is refused as soon as it has a row.
    // One without rows passes, with 0 bad codes.
    if (badCodes.toLongLong() > 0) {
        runOnProgram(QStringLiteral("DELETE FROM ") + rows);
        MDL_Msgbox(SmsAudienceTexts::CodeNotNumber, MsgKind::Notice);
        return false;
    }
    // ANALYZE refreshes the planner's statistics for the newly filled table. The view lists just
    // the columns the audience gave, which is how later steps tell a missing column from one whose
    // values are null.
    return runOnProgram(QStringLiteral("ANALYZE ") + rows) && keepLimits()
           && runOnProgram(QStringLiteral("CREATE TEMPORARY VIEW ") + view + QStringLiteral(" AS SELECT ")
                  + audience.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + rows);
}

bool MdlSMS_Has_Instant_Audience(qint32 kind)
{
    // Has to name the same kinds as the switch in MdlSMS_Instant_Audience; a kind accepted only
    // here would get nullopt there.
    return (kind >= 10 && kind <= 18) || kind == 100;
}

std::optional<SmsAudience> MdlSMS_Instant_Audience(qint32 kind, qint64 code)
{
    switch (kind) {
    case 10:
    case 100:
        return benefactor(false, code);
    case 11:
        return benefactor(true, code);
    case 12:
        return charityBox(code);
    case 13:
        return aidFile(code);
    case 14:
        return sponsor(code);
    case 15:
        return wreathOrder(code);
    case 16:
        return wreathPayment(code);
    case 17:
        return sacrificeOrder(code);
    case 18:
        return sacrificePayment(code);
    default:
        return std::nullopt;
    }
}

namespace {

// Month and day of a Persian date text: its last five characters.
QString monthDay(const QString& today)
{
    return today.right(5);
}

// A benefactor still on the birthday nobody gave is no one's birthday: left in, every one of them
// would be greeted each Esfand 30th.
QString birthdayCondition()
{
    // SUBSTR counts from 1, so in a ten-character date such as 1403/07/05 it starts at 6 and
    // yields 07/05; the year plays no part. birthdayValues fills the two question marks in this
    // order. A null Date_T matches nothing.
    return QStringLiteral(" WHERE BGN = 1 AND SUBSTR(Date_T, LENGTH(Date_T) - 4) = ? AND Date_T <> ?");
}

QVariantList birthdayValues(const QString& today)
{
    return QVariantList{monthDay(today), BirthdayMark::Stored};
}

}

SmsAudience MdlSMS_Birthday_Audience(bool participating, const QString& today)
{
    const QString key = participating ? QStringLiteral("Code_KM") : QStringLiteral("Code_K");
    SmsAudience audience;
    // Both key columns are given whichever table is read, the other one as null, and holdsCode
    // passes over the empty one. The select below has to follow this order.
    audience.columns = QStringList{QStringLiteral("Code_S"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"),
                                   QStringLiteral("Mobile"), QStringLiteral("Name_S"), QStringLiteral("Tel"),
                                   QStringLiteral("P_ADD"), QStringLiteral("Onvan")};
    audience.select = QStringLiteral("SELECT ") + key + QStringLiteral(", ")
                      + (participating ? QStringLiteral("NULL, Code_KM") : QStringLiteral("Code_K, NULL"))
                      + QStringLiteral(", Mobile, ") + (participating ? MDL_Participating_Name({}) : MDL_General_Name({}))
                      + QStringLiteral(", Tel, Get_Add(ID_AKx, P_ADD), Jens(Jens) FROM ")
                      + (participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar"))
                      + birthdayCondition();
    audience.values = birthdayValues(today);
    return audience;
}

std::optional<qint64> MdlSMS_Birthday_Count(bool participating, const QString& today)
{
    // Shares its condition and values with the audience, so both agree on whose birthday it is.
    // Mobiles are not looked at, so fewer messages than this may be queued. A failed query gives
    // nullopt, not 0.
    const QVariant count = MDL_Find_Data(Con_H,
                                         QStringLiteral("SELECT COUNT(*) FROM ")
                                             + (participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar"))
                                             + birthdayCondition(),
                                         birthdayValues(today));
    if (!count.isValid())
        return std::nullopt;
    return count.toLongLong();
}

std::optional<QStringList> MdlSMS_Audience_Columns()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM ") + MdlSMS_Audience_View() + QStringLiteral(" LIMIT 0"),
                            RecordsetMode::Read))
        return std::nullopt;
    return rs.fieldNames();
}

std::optional<qint64> MdlSMS_Queue_Batch(const SmsBatch& batch, const SmsRecipients& recipients)
{
    if (batch.title.size() > SmsLongestTitle) {
        MDL_Error_Handler(MDL_Hidden_Form(), AudienceInvalidArgument, QStringLiteral("عنوان پيامك بيش از 50 حرف است"), QueueSender);
        return std::nullopt;
    }
    const std::optional<QStringList> columns = MdlSMS_Audience_Columns();
    if (!columns)
        return std::nullopt;
    // `into` and `select` grow in step because the insert pairs them by position. The question
    // marks stand in the order date, title, kind, text, and `values` must keep it; the party
    // expressions add none.
    QStringList into{QStringLiteral("Date_Send"), QStringLiteral("Onvan"), QStringLiteral("ID_S_SMS"), QStringLiteral("Mobile"),
                     QStringLiteral("Matn_SMS"), QStringLiteral("BGN")};
    QStringList select{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("A.Mobile"),
                       QStringLiteral("TRIM(") + messageExpression(*columns) + QLatin1Char(')'), QStringLiteral("1")};
    const QStringList parties = partyColumnsOf(*columns);
    for (int index = 0; index < parties.size(); ++index) {
        into << parties[index];
        select << firstPartyExpression(parties, index);
    }
    if (batch.audience == 12 && hasColumn(*columns, SmsAudienceColumn::Code_SS)) {
        into << QStringLiteral("Code_S");
        select << QStringLiteral("A.Code_SS");
    }
    const QString insert = QStringLiteral("INSERT INTO SMS_Send (") + into.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                           + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + MdlSMS_Audience_View()
                           + QStringLiteral(" A") + recipientsCondition(recipients);
    // A null text would be bound as NULL; the queue's columns take the empty text.
    const auto notNull = [](const QString& text) { return text.isNull() ? QStringLiteral("") : text; };
    const QVariantList values{notNull(batch.date), notNull(batch.title), batch.kind, notNull(batch.text)};
    WaitCursor wait;
    qint64 queued = 0;
    bool tooLong = false;
    const bool done = MDL_Run_In_Transaction(Con_H, QueueSender, [&] {
        if (!chooseRecipients(recipients))
            return false;
        // The recipients are chosen first because this check and the insert both read that table.
        // The text is taken as the last of `values`, so nothing may be appended after it.
        const std::optional<bool> overlong = growsPastLimit(*columns, values.last().toString(), recipients);
        if (!overlong)
            return false;
        tooLong = *overlong;
        if (tooLong)
            return false;
        const std::optional<qint64> written = MDL_Command_Changed(Con_H, insert, values);
        queued = written.value_or(0);
        // Called inside the transaction, straight after the insert, and with 0 when no recipient
        // was reachable.
        if (written && batch.written)
            batch.written(*written);
        return written.has_value();
    });
    // `tooLong` tells this refusal from a database failure, since both give nullopt. The box opens
    // after the transaction call has returned, so the transaction does not wait for the user.
    if (tooLong)
        MDL_Msgbox(SmsAudienceTexts::TooLong, MsgKind::Notice);
    if (!done)
        return std::nullopt;
    return queued;
}

std::optional<SmsFirstMessage> MdlSMS_First_Message(const QString& text, const SmsRecipients& recipients)
{
    const std::optional<QStringList> columns = MdlSMS_Audience_Columns();
    if (!columns || !chooseRecipients(recipients))
        return std::nullopt;
    Recordset rs;
    // No order is set, so the database decides which recipient is shown.
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT ") + messageExpression(*columns) + QStringLiteral(", A.Mobile FROM ")
                                + MdlSMS_Audience_View() + QStringLiteral(" A") + recipientsCondition(recipients)
                                + QStringLiteral(" LIMIT 1"),
                            RecordsetMode::Read, {text}))
        return std::nullopt;
    // No matching recipient gives an empty message, while nullopt means that a step failed.
    if (rs.eof())
        return SmsFirstMessage{};
    return SmsFirstMessage{MdlSMS_Placeholder_Text(rs.value(0)), MdlSMS_Placeholder_Text(rs.value(1))};
}
