/*
 * Answers SQL function calls by running small queries on the calling SQLite handle. The query text
 * names the program database as "%1", which firstRow fills with its quoted schema, while the
 * values travel as bound parameters. A result is left empty when no row is found, and its error is
 * set when a query fails. The goods functions look in the program database first and then let a
 * row from a second database replace what they found. The link function reads the stored period
 * before anything else, since that decides which database holds the key.
 */
#include "sql/reading_functions.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "db/person_name.h"
#include "sql/function_texts.h"
#include "sql/persian_date_functions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace {

// Drops double quotes from the name, so that the whole of it stays one identifier between the
// quotes added here.
QString quotedIdentifier(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).remove(QLatin1Char('"')) + QLatin1Char('"');
}

// The program database on this handle: attached under its name, or the handle's own file.
QString programSchema(sqlite3* db)
{
    const QString schema = MDL_Sqlite_Schema_Of(db, g_DBName_H);
    return quotedIdentifier(schema.isEmpty() ? QStringLiteral("main") : schema);
}

// Runs `sql` ("%1" standing for the program database) and gives its first row.
bool firstRow(sqlite3* db, const QString& sql, const QVariantList& params, QVariantList& row, QString& error)
{
    // arg() fills each "%1" in the text at once, which the two-table join in MDL_Get_Add relies
    // on.
    return MDL_Sqlite_First_Row(db, sql.arg(programSchema(db)), params, row, error);
}

// Null stays null, so a SUM over no rows comes out null and not 0. A fractional value is rounded
// with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
QVariant wholeNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    if (value.typeId() == QMetaType::Double)
        return QVariant::fromValue<qint64>(std::llround(value.toDouble()));
    return QVariant::fromValue<qint64>(value.toLongLong());
}

// Null stays null here too, rather than turning into an empty text.
QVariant leftOf(const QVariant& value, int width)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    return value.toString().left(width);
}

// A bare QVariant, for the functions whose value is the column as it stands.
QVariant asStored(const QVariant& value)
{
    return value;
}

// The first column of the statement's first row, as `convert` makes it; empty without a row.
SqlFunctionResult firstValue(sqlite3* db, const QString& sql, const QVariantList& params,
                             QVariant (*convert)(const QVariant&))
{
    SqlFunctionResult result;
    QVariantList row;
    // value(0) on an empty list gives an empty QVariant, where row[0] would be out of range; the
    // converters pass an empty value through.
    if (firstRow(db, sql, params, row, result.error))
        result.value = convert(row.value(0));
    return result;
}

// A text that is empty once its trailing blanks are dropped (the database compares text so).
bool isBlank(const std::optional<QString>& text)
{
    if (!text)
        return true;
    // Only the plain space counts as blank: a text holding a tab is not blank.
    for (QChar c : *text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

// False means either that the table is absent or that the look-up failed; callers tell the two
// apart by whether `error` is empty. Views count as tables, and the name is matched without regard
// to case.
bool tableExists(sqlite3* db, const QString& schema, const QString& table, QString& error)
{
    QVariantList row;
    if (!MDL_Sqlite_First_Row(db,
                              QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') "
                                             "AND name = ? COLLATE NOCASE")
                                  .arg(quotedIdentifier(schema)),
                              {table}, row, error))
        return false;
    return !row.isEmpty();
}

// Reads the first row of "SELECT <column> FROM <database>.<table> WHERE ID_K = ?" from a
// logical database that may be the handle's own, attached, or a file of its own. `found` stays
// false when the database or the table is not there, or there is no such row.
bool readGoods(sqlite3* db, const QString& database, const QString& table, const QString& column,
               const QVariant& goodsKey, QVariant& value, bool& found, QString& error)
{
    found = false;
    const QString select = QStringLiteral("SELECT %1 FROM %2.%3 WHERE ID_K = ?");
    const QString schema = MDL_Sqlite_Schema_Of(db, database);
    QVariantList row;
    if (!schema.isEmpty()) {
        if (!tableExists(db, schema, table, error)) {
            // A table that is not there is no failure: the call succeeds with `found` false. Only
            // a failed look-up returns false.
            return error.isEmpty();
        }
        if (!MDL_Sqlite_First_Row(db, select.arg(column, quotedIdentifier(schema), table), {goodsKey}, row, error))
            return false;
    } else {
        const QString file = MDL_Sqlite_File(database);
        // Tested before opening, because a read-only open of a file that does not exist is an
        // error, while here it simply means that there is no row.
        if (!QFileInfo::exists(file))
            return true;
        sqlite3* other = nullptr;
        const QByteArray path = file.toUtf8();
        if (sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when the open fails. It carries the
            // message, so it is read first and closed after, and it has to be closed on this path
            // as well.
            error = QString::fromUtf8(sqlite3_errmsg(other));
            sqlite3_close(other);
            return false;
        }
        sqlite3_busy_timeout(other, Connection::UsualLockWaitMilliseconds);
        // SQLite registers functions per handle, so this new one starts without the program's own.
        // A view read here, which tableExists accepts, could not call them otherwise.
        MDL_Install_Sqlite_Functions(other);
        bool ok = true;
        if (tableExists(other, QStringLiteral("main"), table, error))
            ok = MDL_Sqlite_First_Row(other, select.arg(column, QStringLiteral("main"), table), {goodsKey}, row, error);
        else
            ok = error.isEmpty();
        // Closed before `ok` is looked at, so that success and failure both release the handle.
        sqlite3_close(other);
        if (!ok)
            return false;
    }
    // `found` tells of the row and not of its value: a row whose column is null still counts as
    // found.
    if (!row.isEmpty()) {
        value = row.first();
        found = true;
    }
    return true;
}

// The database a goods function reads besides the program database's own table, or empty.
QString goodsDatabase(const std::optional<QString>& database)
{
    if (!database)
        return QString();
    // Only the first 15 characters count, and trailing blanks are dropped. "e_rq_90 " thus gives
    // "E_RQ_90", while "E_RQ_83" lies before the first year and gives the empty text. The name is
    // rebuilt from its checked parts, so no other text goes on into a schema or file name.
    QString name = database->left(15);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.compare(QLatin1String("E_Velmaris"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("E_Velmaris");
    static const QRegularExpression yearly(QStringLiteral("^E_RQ_([0-9]{2})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = yearly.match(name);
    if (!match.hasMatch())
        return QString();
    const int year = match.captured(1).toInt();
    if (year < GoodsFirstYear || year > GoodsLastYear)
        return QString();
    return QStringLiteral("E_RQ_") + match.captured(1);
}

SqlFunctionResult goodsText(sqlite3* db, const QString& table, const QString& column, const QVariant& goodsKey,
                            const std::optional<QString>& database)
{
    SqlFunctionResult result;
    QVariantList row;
    // Passing "%1" as its own replacement keeps that place open; firstRow fills it later with the
    // schema.
    if (!firstRow(db, QStringLiteral("SELECT %2 FROM %1.%3 WHERE ID_K = ?").arg(QStringLiteral("%1"), column, table),
                  {goodsKey}, row, result.error))
        return result;
    QVariant value = row.isEmpty() ? QVariant() : row.first();
    const QString other = goodsDatabase(database);
    if (!other.isEmpty()) {
        bool found = false;
        QVariant yearly;
        if (!readGoods(db, other, table, column, goodsKey, yearly, found, result.error))
            return result;
        // The second database wins whenever it has the row, even if the column there is null.
        // Without such a row the program database's value stands.
        if (found)
            value = yearly;
    }
    result.value = leftOf(value, 50);
    return result;
}

}

// Adds up the payments recorded for the order; an order without payments gives null, not 0.
SqlFunctionResult MDL_KT_Mande(sqlite3* db, const QVariant& orderCode)
{
    return firstValue(db, QStringLiteral("SELECT SUM(Price) FROM %1.KT_Pardakht WHERE Code_TJ = ?"), {orderCode},
                      wholeNumber);
}

SqlFunctionResult MDL_Sum_Faktor(sqlite3* db, const QVariant& noteCode)
{
    // The total is rounded once, after the sum: two lines of 1.4 make 2.8 and so 3, where rounding
    // each line first would give 2.
    return firstValue(db, QStringLiteral("SELECT SUM(Price * Num_K) FROM %1.A_FFaktor WHERE Code_F = ?"), {noteCode},
                      wholeNumber);
}

SqlFunctionResult MDL_Get_Add(sqlite3* db, const QVariant& streetKey, const std::optional<QString>& rest,
                              const std::optional<QString>& plate)
{
    constexpr int MaxAddress = 110;
    SqlFunctionResult result;
    QVariantList row;
    // The inner join means that a street whose region is missing yields no row, and so no address.
    if (!firstRow(db,
                  QStringLiteral("SELECT M.Name_AM, K.Name_AK FROM %1.AD_Koche K INNER JOIN %1.AD_Mantaghe M "
                                 "ON K.ID_AM = M.ID_AM WHERE K.ID_AKx = ?"),
                  {streetKey}, row, result.error))
        return result;
    // An unknown street, or one without names, has no address, as a text joined with null is null.
    if (row.isEmpty() || row[0].isNull() || row[1].isNull())
        return result;
    QString address = row[0].toString() + QStringLiteral(" - ") + row[1].toString();
    // The test ignores blanks, but the text is joined as it was given, with its own blanks.
    if (!isBlank(rest))
        address += QStringLiteral(" - ") + *rest;
    if (!isBlank(plate))
        address += QString::fromUtf8(FunctionTexts::Plate) + *plate;
    // The cut falls at the end, so in a long address the plate is lost first, then the rest, while
    // region and street stay.
    result.value = address.left(MaxAddress);
    return result;
}

// Runs both queries before using either, so an error in one of them ends the call with no value. A
// benefactor that is not found has neither period nor start date, and without a dated receipt the
// result is then empty.
SqlFunctionResult MDL_DateNext(sqlite3* db, const QVariant& benefactorCode)
{
    SqlFunctionResult result;
    QVariantList last;
    QVariantList benefactor;
    if (!firstRow(db, QStringLiteral("SELECT COALESCE(MAX(Date_S), '') FROM %1.K_KM_Ghabz WHERE Code_KM = ?"),
                  {benefactorCode}, last, result.error)
        || !firstRow(db, QStringLiteral("SELECT Modat, Date_S FROM %1.K_Velmar_M WHERE Code_KM = ?"),
                     {benefactorCode}, benefactor, result.error))
        return result;
    const QString lastDate = last.value(0).toString().trimmed();
    if (lastDate.isEmpty()) {
        result.value = leftOf(benefactor.value(1), 10);
        return result;
    }
    const QVariant period = benefactor.value(0);
    // A missing period is passed on as "no value" instead of 0, which leaves its meaning to
    // MDL_Date_ADD.
    const std::optional<QString> next =
        MDL_Date_ADD(lastDate, period.isNull() || !period.isValid() ? std::nullopt : std::optional<qint64>(period.toLongLong()));
    if (next)
        result.value = *next;
    return result;
}

SqlFunctionResult MDL_Get_NameKala(sqlite3* db, const QVariant& goodsKey, const std::optional<QString>& database)
{
    return goodsText(db, QStringLiteral("A_Kala"), QStringLiteral("Name_K"), goodsKey, database);
}

SqlFunctionResult MDL_Get_VahedKala(sqlite3* db, const QVariant& goodsKey, const std::optional<QString>& database)
{
    return goodsText(db, QStringLiteral("AN_Kala"), QStringLiteral("Name_VH"), goodsKey, database);
}

SqlFunctionResult MDL_Link_Key(sqlite3* db, LinkKey which, const QVariant& code)
{
    struct Lookup {
        const char* table;
        const char* key;
        const char* code;
    };
    // Indexed by the number of the LinkKey, so the rows must keep the order of its enumerators:
    // Goods, Project, CostCentre, PartyAccount.
    static const Lookup lookups[] = {{"A_Kala", "ID_K", "Code_K"},
                                     {"H_Project", "ID_Pr", "Code_Pr"},
                                     {"H_Hazine", "ID_Hz", "Code_Hz"},
                                     {"H_THesab", "ID_HT", "Code_HT"}};
    constexpr int OfficeRow = 100;
    constexpr int LastPeriod = 99;
    const Lookup& lookup = lookups[int(which)];
    SqlFunctionResult result;
    QVariantList row;
    if (!firstRow(db, QStringLiteral("SELECT Dore FROM %1.K_Setting WHERE ID_SH = ?"), {OfficeRow}, row, result.error))
        return result;
    // A missing settings row or a null period reads as 0, and is therefore treated as no period.
    const qint64 period = row.value(0).toLongLong();
    QString schema;
    if (period == 0) {
        if (which == LinkKey::PartyAccount)
            result.value = 0;
        else if (which != LinkKey::Goods)
            result.value = QString();
        // Only goods go on from here, to be looked up in the program database's own table.
        if (which != LinkKey::Goods)
            return result;
        schema = programSchema(db);
    } else {
        // The number is written without padding: period 94 looks for "E_RQ_94" and period 5 for
        // "E_RQ_5". A period outside 1 to 99 leaves the schema empty and the result null.
        schema = period > 0 && period <= LastPeriod
                     ? MDL_Sqlite_Schema_Of(db, QStringLiteral("E_RQ_") + QString::number(period))
                     : QString();
        if (schema.isEmpty() || !tableExists(db, schema, QLatin1String(lookup.table), result.error))
            return result;
        // Quoted only now, because tableExists quotes the plain name itself; programSchema above
        // already returns a quoted one.
        schema = quotedIdentifier(schema);
    }
    // The row still holds the period, which must not be taken for the key when the code matches
    // nothing.
    row.clear();
    if (MDL_Sqlite_First_Row(db,
                             QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4 = ?")
                                 .arg(QLatin1String(lookup.key), schema, QLatin1String(lookup.table), QLatin1String(lookup.code)),
                             {code}, row, result.error)
        && !row.isEmpty()) {
        // Project and cost centre keys are given as text, the same type as the empty text they
        // give without a period. A null key stays null.
        const bool asText = which == LinkKey::Project || which == LinkKey::CostCentre;
        result.value = asText && !row[0].isNull() ? QVariant(row[0].toString()) : row[0];
    }
    return result;
}

QString MDL_Aid_Member_Name()
{
    return MDL_Name_Sql({QStringLiteral("Name_AM"), QStringLiteral("Fame_AM")});
}

SqlFunctionResult MDL_Name_Norel(sqlite3* db, const QVariant& fileCode)
{
    // The sort puts relation 1 first and anything else, a null relation included, after it; the
    // member code then decides among equals.
    return firstValue(db,
                      QStringLiteral("SELECT ") + MDL_Aid_Member_Name()
                          + QStringLiteral(" FROM %1.M_Afrad WHERE Code_M = ? "
                                           "ORDER BY CASE WHEN ID_M_Nesbat = 1 THEN 0 ELSE 1 END, Code_AM LIMIT 1"),
                      {fileCode}, asStored);
}

SqlFunctionResult MDL_Num_Afrad(sqlite3* db, const QVariant& fileCode, const QVariant& kind)
{
    // A null kind counts as "any other kind" and leaves out the head.
    const bool everyone = !kind.isNull() && kind.toLongLong() == 1;
    // COALESCE keeps members without a relation in the count: null <> 1 is null in SQL, and WHERE
    // would drop them.
    const QString sql = everyone ? QStringLiteral("SELECT COUNT(*) FROM %1.M_Afrad WHERE Code_M = ?")
                                 : QStringLiteral("SELECT COUNT(*) FROM %1.M_Afrad WHERE Code_M = ? "
                                                  "AND COALESCE(ID_M_Nesbat, 0) <> 1");
    return firstValue(db, sql, {fileCode}, wholeNumber);
}

SqlFunctionResult MDL_Name_Afrad(sqlite3* db, const QVariant& memberCode)
{
    return firstValue(db,
                      QStringLiteral("SELECT ") + MDL_Aid_Member_Name() + QStringLiteral(" FROM %1.M_Afrad WHERE Code_AM = ?"),
                      {memberCode}, asStored);
}

SqlFunctionResult MDL_Get_MXM(sqlite3* db, const QVariant& fileCode)
{
    // The sort is done in the inner SELECT because group_concat joins the names in the order in
    // which rows reach it.
    return firstValue(db,
                      QStringLiteral("SELECT group_concat(Name_MXM, ', ') FROM (SELECT Name_MXM FROM %1.MM_MXM "
                                     "WHERE Code_M = ? AND Name_MXM IS NOT NULL ORDER BY Name_MXM)"),
                      {fileCode}, asStored);
}

SqlFunctionResult MDL_Num_Doctor(sqlite3* db, const QVariant& doctorCode, const QVariant& month)
{
    // The first seven characters of a date such as "1394/06/15" are "1394/06", so the month must
    // come with two digits: "1394/6" matches nothing. Without letters the count is 0, not null.
    return firstValue(db,
                      QStringLiteral("SELECT COUNT(*) FROM %1.D_Moarefi WHERE Code_D = ? AND substr(Date_DM, 1, 7) = ? "
                                     "AND BGN = 1"),
                      {doctorCode, month}, wholeNumber);
}
