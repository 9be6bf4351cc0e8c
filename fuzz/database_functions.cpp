// Differential: the database functions as SQL on SQLite calls them (the text bound or cast from
// an integer column, as the schema's UPDATE does) against the C++ routines called directly, for
// the same input. Any difference is the marshalling between the two losing or changing a value.
#include "fuzz_support.h"

#include "core/sql_functions.h"
#include "sql/amount_words.h"
#include "sql/database_functions.h"
#include "sql/persian_date_functions.h"

#include <cstring>
#include <sqlite3.h>

namespace {

sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        Fuzz::require(sqlite3_open(":memory:", &opened) == SQLITE_OK, "no in-memory database");
        MDL_Register_Database_Functions();
        Fuzz::require(MDL_Install_Sqlite_Functions(opened), "the functions do not install");
        return opened;
    }();
    return db;
}

QVariant sqlValue(const QString& sql, const QVariantList& params)
{
    QVariantList row;
    QString error;
    Fuzz::require(MDL_Sqlite_First_Row(database(), sql, params, row, error), "a function call failed");
    return row.value(0);
}

QVariant cppValue(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

bool same(const QVariant& a, const QVariant& b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a.toString() == b.toString());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    qint64 number = 0;
    std::memcpy(&number, data, std::min(size, sizeof number));
    // The text as it reaches the database: UTF-8 there and back.
    const QString text = size > sizeof number ? Fuzz::utf8(data + sizeof number, size - sizeof number) : QString();
    const QString unit = QStringLiteral("ريال");

    Fuzz::require(same(sqlValue(QStringLiteral("SELECT Get_AH_Harf(?, ?)"), {text, unit}),
                       cppValue(MDL_Get_AH_Harf(text, unit))),
                  "Get_AH_Harf of a text differs");
    Fuzz::require(same(sqlValue(QStringLiteral("SELECT Get_AH_Harf(CAST(? AS VARCHAR(20)), ?)"), {number, unit}),
                       cppValue(MDL_Get_AH_Harf(QString::number(number), unit))),
                  "Get_AH_Harf of an integer differs");
    Fuzz::require(same(sqlValue(QStringLiteral("SELECT Date_ADD(?, ?)"), {text, number}),
                       cppValue(MDL_Date_ADD(text, number))),
                  "Date_ADD differs");
    Fuzz::require(same(sqlValue(QStringLiteral("SELECT Get_Mah(?)"), {text}), QVariant(MDL_Get_Mah(text))),
                  "Get_Mah differs");
    return 0;
}
