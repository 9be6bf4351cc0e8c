/*
 * Makes the program's functions callable from SQL, each registered under a name with its argument
 * count and a lambda that adapts the arguments. Values arrive as QVariants; small converters turn
 * them into optional texts or whole numbers, and a missing result goes back as an invalid
 * QVariant. Functions that only compute go through one helper, those that need the sqlite3 handle
 * through another. One entry point runs the registration groups in turn, and the two name lists at
 * the end repeat some of the registered names.
 */
#include "sql/database_functions.h"

#include "core/sql_functions.h"
#include "sql/amount_words.h"
#include "sql/code_functions.h"
#include "sql/payment_id.h"
#include "sql/persian_date_functions.h"
#include "sql/reading_functions.h"

#include <cmath>

namespace {

// Both tests are needed: a QVariant can hold no type at all, or have a type and still be null.
bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// A SQL value as text, the way the database turns a number into a text parameter.
std::optional<QString> text(const QVariant& value)
{
    if (isNullValue(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A whole double is printed through qint64 so that it carries no exponent: 1e15 becomes
        // "1000000000000000", where the 'g' format below would give "1e+15". The limit keeps the
        // cast in range; 2.5 goes on to the 'g' format.
        if (std::trunc(number) == number && std::abs(number) < 9.0e18)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    return value.toString();
}

// For functions that take a plain QString: null and empty text become the same here, so use text()
// where the difference matters.
QString textOrEmpty(const QVariant& value)
{
    return text(value).value_or(QString());
}

// A SQL value as a whole number; a fraction is cut, a text that is not a number is null.
std::optional<qint64> whole(const QVariant& value)
{
    if (isNullValue(value))
        return std::nullopt;
    // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3.
    if (value.typeId() == QMetaType::Double)
        return qint64(std::trunc(value.toDouble()));
    bool ok = false;
    // Integers take this path too, by way of their text. A fraction is cut only when it arrives as
    // a double; the text "3.9" fails the conversion and gives null.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The way back from the converters: nullopt becomes an invalid QVariant, which isNullValue also
// counts as null.
template <typename T>
QVariant sqlValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A function whose answer depends on its arguments only.
void add(const char* name, int arguments, std::function<QVariant(const QVariantList&)> body)
{
    // The last field stays empty; exactly one of the two body fields is filled, here the one
    // without a database handle.
    MDL_Register_Sql_Function({QString::fromLatin1(name), arguments, std::move(body), {}});
}

// A function that reads tables of the program database.
void addReading(const char* name, int arguments, std::function<SqlFunctionResult(sqlite3*, const QVariantList&)> body)
{
    // The third field is left empty and the body goes into the fourth, whose signature also
    // receives the connection's handle and returns a SqlFunctionResult.
    MDL_Register_Sql_Function({QString::fromLatin1(name), arguments, {}, std::move(body)});
}

void registerWordFunctions()
{
    add("Get_AH_Yek", 1, [](const QVariantList& a) { return sqlValue(MDL_Get_AH_Yek(textOrEmpty(a[0]))); });
    add("Get_AH_Dah", 2, [](const QVariantList& a) {
        return sqlValue(MDL_Get_AH_Dah(textOrEmpty(a[0]), textOrEmpty(a[1])));
    });
    add("Get_AH_Sad", 1, [](const QVariantList& a) { return sqlValue(MDL_Get_AH_Sad(textOrEmpty(a[0]))); });
    add("Get_AH_Harf", 2, [](const QVariantList& a) {
        const std::optional<QString> amount = text(a[0]);
        const std::optional<QString> unit = text(a[1]);
        // Unlike the three functions above, which read null as empty text, a null amount or unit
        // makes the whole answer null.
        if (!amount || !unit)
            return QVariant();
        return sqlValue(MDL_Get_AH_Harf(*amount, *unit));
    });
}

void registerCodeFunctions()
{
    add("PaymentId_Meli", 3, [](const QVariantList& a) {
        return sqlValue(MDL_PaymentId_Meli(whole(a[0]), text(a[1]), text(a[2])));
    });
    add("Jens", 1, [](const QVariantList& a) { return sqlValue(MDL_Jens(whole(a[0]))); });
    add("Get_BGN", 1, [](const QVariantList& a) { return sqlValue(MDL_Get_BGN(whole(a[0]))); });
    // This function and the next return a plain QString instead of an optional, so they are
    // wrapped directly and not through sqlValue.
    add("Noe_PGhabz", 1, [](const QVariantList& a) { return QVariant(MDL_Noe_PGhabz(whole(a[0]))); });
    add("Noe_Ghabz", 1, [](const QVariantList& a) { return QVariant(MDL_Noe_Ghabz(whole(a[0]))); });
    // The value is passed on unconverted because MDL_NewCode judges its type itself: whole() would
    // cut 12.5 to 12 and yield 13 where null is due.
    add("NewCode", 1, [](const QVariantList& a) { return sqlValue(MDL_NewCode(a[0])); });
}

void registerDateFunctions()
{
    add("Get_Mah", 1, [](const QVariantList& a) { return QVariant(MDL_Get_Mah(text(a[0]))); });
    add("Date_ADD", 2, [](const QVariantList& a) { return sqlValue(MDL_Date_ADD(text(a[0]), whole(a[1]))); });
}

void registerReadingFunctions()
{
    // Keys are handed to the reading functions as they came, without text() or whole(), so their
    // type is still visible there.
    addReading("KT_Mande", 1, [](sqlite3* db, const QVariantList& a) { return MDL_KT_Mande(db, a[0]); });
    addReading("Sum_Faktor", 1, [](sqlite3* db, const QVariantList& a) { return MDL_Sum_Faktor(db, a[0]); });
    addReading("DateNext", 1, [](sqlite3* db, const QVariantList& a) { return MDL_DateNext(db, a[0]); });
    addReading("Get_NameKala", 2, [](sqlite3* db, const QVariantList& a) {
        return MDL_Get_NameKala(db, a[0], text(a[1]));
    });
    addReading("Get_VahedKala", 2, [](sqlite3* db, const QVariantList& a) {
        return MDL_Get_VahedKala(db, a[0], text(a[1]));
    });
    // Four SQL names share one lookup and differ only in the LinkKey. The init capture copies that
    // key into each lambda, which is called long after the loop variable is gone.
    for (const auto& [name, which] : {std::pair{"Get_IDKala", LinkKey::Goods}, std::pair{"Get_ID_Pr", LinkKey::Project},
                                      std::pair{"Get_ID_Hz", LinkKey::CostCentre},
                                      std::pair{"Get_ID_HT", LinkKey::PartyAccount}})
        addReading(name, 1, [which = which](sqlite3* db, const QVariantList& a) { return MDL_Link_Key(db, which, a[0]); });
    // The street key, the rest of the address and, in the three-argument form, the plate.
    addReading("Get_Add", -1, [](sqlite3* db, const QVariantList& a) {
        // Registered with -1 instead of a fixed count, so the body has to check the number itself
        // before it indexes the list; another count returns the message as the result's second
        // field.
        if (a.size() != 2 && a.size() != 3)
            return SqlFunctionResult{{}, QStringLiteral("takes two or three arguments")};
        // The two-argument form passes nullopt as the plate, the same as a null third argument
        // does.
        return MDL_Get_Add(db, a[0], text(a[1]), a.size() == 3 ? text(a[2]) : std::nullopt);
    });
}

// The aid side's names and counts that the suite lists show.
void registerAidFunctions()
{
    addReading("Name_Norel", 1, [](sqlite3* db, const QVariantList& a) { return MDL_Name_Norel(db, a[0]); });
    addReading("Num_Afrad", 2, [](sqlite3* db, const QVariantList& a) { return MDL_Num_Afrad(db, a[0], a[1]); });
    addReading("Get_MXM", 1, [](sqlite3* db, const QVariantList& a) { return MDL_Get_MXM(db, a[0]); });
    addReading("Name_Afrad", 1, [](sqlite3* db, const QVariantList& a) { return MDL_Name_Afrad(db, a[0]); });
    addReading("Num_Doctor", 2, [](sqlite3* db, const QVariantList& a) {
        // The second argument goes through text() and back into a QVariant, so a double 7.0
        // arrives as the text "7" and null stays null.
        return MDL_Num_Doctor(db, a[0], sqlValue(text(a[1])));
    });
}

}

void MDL_Register_Database_Functions()
{
    registerWordFunctions();
    registerCodeFunctions();
    registerDateFunctions();
    registerReadingFunctions();
    registerAidFunctions();
}

// These names are typed again by hand, so renaming a function in the groups above means changing
// it here as well. The code, date and reading groups are represented, the word and aid groups are
// not.
QStringList MDL_Base_Function_Names()
{
    return {QStringLiteral("NewCode"),      QStringLiteral("Date_ADD"),     QStringLiteral("DateNext"),
            QStringLiteral("Jens"),         QStringLiteral("Noe_Ghabz"),    QStringLiteral("Get_Add"),
            QStringLiteral("Sum_Faktor"),   QStringLiteral("Get_NameKala"), QStringLiteral("Get_VahedKala")};
}

// Get_BGN is listed here and not among the base names, so the two lists do not overlap.
QStringList MDL_Common_Function_Names()
{
    return {QStringLiteral("Get_BGN")};
}
