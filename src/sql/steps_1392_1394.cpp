/*
 * Lists schema upgrades as ordered steps, each a label paired with a function that takes a
 * StepContext and returns whether it worked. Tables, keys and views are described as static data,
 * which the steps hand to the context or the helpers. Calls inside a step are chained with && or
 * checked in a loop, so the first failure ends it with false. Later steps alter what earlier ones
 * create: the sacrifice order table is created bare, then gets its keys, wider flags, a text tag
 * and its views. The order of the list therefore has to stand.
 */
#include "core/payment_ids.h"
#include "sql/posting_views.h"
#include "sql/schema_step.h"
#include "sql/step_helpers.h"

using namespace StepHelpers;

// Tables are written with designated initializers; the lists they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace TableShape;
using T = ColType;

// Weights were money columns; they hold fractions of a kilogram, which BIGINT rials cannot.
constexpr ColumnDef weight(const char* name, bool nullable)
{
    // Decimal takes length as its precision, so 19 and 4 leave 15 digits before the point and 4
    // after it: 2.5 kg is held as 2.5000. C++ wants designated initializers in the order ColumnDef
    // declares its fields.
    return {.name = name, .type = T::Decimal, .length = 19, .nullable = nullable, .scale = 4};
}

// --- Sacrifice orders -----------------------------------------------------------------------

TableDef lookUp(const char* table, const char* key, const char* name, const char* uniqueName)
{
    // The key is no identity column, so whoever inserts a row supplies its number, and the unique
    // key keeps a name from appearing twice. The definition holds the pointers it is given and no
    // copies of the text, so the arguments have to be literals or live as long as the definition.
    return {.name = table,
            .columns = {{.name = key, .type = T::SmallInt, .nullable = false},
                        {.name = name, .type = T::VarChar, .length = 50, .nullable = false}},
            .primaryKey = {key},
            .unique = {{.name = uniqueName, .columns = {name}}}};
}

// As created: the part flags are bits and the slaughter tag a number; later steps change them.
const TableDef& sacrificeOrders()
{
    // A local static is built on the first call and lives until the program ends, so the reference
    // handed out stays valid. No foreign keys stand here: widenPartFlags adds them in the
    // following step, once BB_Ghasab exists too. The bit flags and the nullable numeric tag have
    // to stay as written, because widenPartFlags and tagAsText start from them.
    static const TableDef table{
        .name = "BB_Sefartvk",
        .columns = {notNull("Code_BB", T::Int),
                    notNull("Date_BB", T::VarChar, 10),
                    notNull("ID_K_SetN", T::SmallInt),
                    nullable("Code_K", T::Int),
                    nullable("Code_KM", T::Int),
                    notNull("ID_BB_Noe", T::SmallInt),
                    weight("Vazn", false),
                    notNull("Price", T::Int),
                    notNull("Niat", T::VarChar, 50),
                    notNull("Sefartvk", T::VarChar, 50),
                    notNull("IS_Jigar", T::Bit),
                    notNull("IS_Kale", T::Bit),
                    notNull("IS_Ran", T::Bit),
                    notNull("IS_Shaghe", T::Bit),
                    weight("Gosht", false),
                    notNull("Mohal", T::TinyInt),
                    notNull("ADD_BB", T::VarChar, 100),
                    nullable("ID_KN_X1", T::SmallInt),
                    notNull("Matn_BB", T::VarChar, 100),
                    notNull("ID_U", T::SmallInt),
                    notNull("ID_SH", T::SmallInt),
                    notNull("BGN", T::TinyInt),
                    withDefault(notNull("BGV", T::TinyInt), "1"),
                    nullable("Zebh_Pelak", T::Int),
                    nullable("Zebh_Date", T::VarChar, 10),
                    nullable("ID_BB_Ghasab", T::SmallInt),
                    weight("Zebh_Vazn", true),
                    nullable("Zebh_Matn", T::VarChar, 50),
                    nullable("Tahvil_Name", T::VarChar, 50),
                    nullable("Tahvil_Date", T::VarChar, 10),
                    nullable("T_IS_Jigar", T::Bit),
                    nullable("T_IS_Kale", T::Bit),
                    nullable("T_IS_Ran", T::Bit),
                    nullable("T_IS_Shaghe", T::Bit),
                    weight("Tahvil_Vazn", true),
                    nullable("Tahvil_Matn", T::VarChar, 50)},
        .primaryKey = {"Code_BB"},
    };
    return table;
}

// Both keys follow a changed code in the referenced table, but a delete there does not cascade.
// The key to BB_Sefartvk is part of the definition, so that table has to be created first.
const TableDef& sacrificePayments()
{
    static const TableDef table{
        .name = "BB_Pardakht",
        .columns = {notNull("Code_BBP", T::Int),
                    notNull("Date_BBP", T::VarChar, 10),
                    notNull("Price", T::Int),
                    notNull("Code_SN", T::SmallInt),
                    notNull("Code_BB", T::Int),
                    notNull("Matn", T::VarChar, 100),
                    notNull("BGN", T::TinyInt),
                    notNull("ID_U", T::SmallInt),
                    notNull("Horof", T::VarChar, 100)},
        .primaryKey = {"Code_BBP"},
        .foreignKeys = {{.name = "FK_BB_Pardakht_B_Kelvash", .columns = {"Code_SN"}, .referencedTable = "B_Kelvash",
                         .referencedColumns = {"Code_SN"}, .cascadeUpdate = true},
                        {.name = "FK_BB_Pardakht_BB_Sefartvk", .columns = {"Code_BB"}, .referencedTable = "BB_Sefartvk",
                         .referencedColumns = {"Code_BB"}, .cascadeUpdate = true}},
    };
    return table;
}

// SQL does not check a key that is NULL, so an order may leave Code_K, Code_KM, ID_KN_X1 and
// ID_BB_Ghasab open; ID_K_SetN is required and has to name a row. The keys to BB_Ghasab and
// K_Velmar cascade a changed code, the other three set no cascade.
const std::vector<ForeignKeyDef>& sacrificeOrderKeys()
{
    static const std::vector<ForeignKeyDef> keys{
        {.name = "FK_BB_Sefartvk_BB_Ghasab", .columns = {"ID_BB_Ghasab"}, .referencedTable = "BB_Ghasab",
         .referencedColumns = {"ID_BB_Ghasab"}, .cascadeUpdate = true},
        {.name = "FK_BB_Sefartvk_K_Velmar", .columns = {"Code_K"}, .referencedTable = "K_Velmar",
         .referencedColumns = {"Code_K"}, .cascadeUpdate = true},
        {.name = "FK_BB_Sefartvk_K_Velmar_M", .columns = {"Code_KM"}, .referencedTable = "K_Velmar_M",
         .referencedColumns = {"Code_KM"}},
        {.name = "FK_BB_Sefartvk_K_SetN", .columns = {"ID_K_SetN"}, .referencedTable = "K_SetN",
         .referencedColumns = {"ID_K_SetN"}},
        {.name = "FK_BB_Sefartvk_KN_X1", .columns = {"ID_KN_X1"}, .referencedTable = "KN_X1",
         .referencedColumns = {"ID_KN_X1"}},
    };
    return keys;
}

// The requested parts stay required, the delivered parts stay open until delivery.
bool widenPartFlags(StepContext& c)
{
    for (const ForeignKeyDef& key : sacrificeOrderKeys()) {
        if (!c.addForeignKey("BB_Sefartvk", key))
            return false;
    }
    // nullable is spelled out because ColumnDef defaults it to true; the loop for the delivered
    // parts relies on that default.
    for (const char* flag : {"IS_Jigar", "IS_Kale", "IS_Ran", "IS_Shaghe"}) {
        if (!c.alterColumn("BB_Sefartvk", {.name = flag, .type = T::TinyInt, .nullable = false}))
            return false;
    }
    for (const char* flag : {"T_IS_Jigar", "T_IS_Kale", "T_IS_Ran", "T_IS_Shaghe"}) {
        if (!c.alterColumn("BB_Sefartvk", {.name = flag, .type = T::TinyInt}))
            return false;
    }
    return true;
}

// The slaughter tag becomes text; an order without a tag ends with '' rather than '0'.
bool tagAsText(StepContext& c)
{
    // The order matters. NULL tags become 0 first, because the altered column is NOT NULL; the
    // change of type then turns numbers into text; the last update empties the '0' texts. NULL
    // passes through 0 and '0' to '', a tag of 125 ends as '125', and a stored 0 ends as '' like a
    // missing one.
    return c.exec(QStringLiteral("UPDATE BB_Sefartvk SET Zebh_Pelak = 0 WHERE Zebh_Pelak IS NULL"))
        && c.alterColumn("BB_Sefartvk", notNull("Zebh_Pelak", T::VarChar, 50))
        && c.exec(QStringLiteral("UPDATE BB_Sefartvk SET Zebh_Pelak = '' WHERE Zebh_Pelak = '0'"));
}

// --- Collector settlements ------------------------------------------------------------------

const TableDef& collectorSettlements()
{
    // Code_KT and ID_KN_X1 may be NULL, so a settlement can stand without either. The key to KN_X1
    // cascades deletes as well as updates: removing a KN_X1 row removes the settlements that name
    // it, which no other key in this file does.
    static const TableDef table{
        .name = "B_Tasvie",
        .columns = {notNull("Code_BS", T::Int),
                    notNull("Date_BS", T::VarChar, 10),
                    notNull("SN_BS", T::VarChar, 15),
                    nullable("Code_KT", T::SmallInt),
                    notNull("Price", T::Int),
                    notNull("Code_SN", T::SmallInt),
                    notNull("Matn", T::VarChar, 50),
                    notNull("ID_SH", T::TinyInt),
                    notNull("BGN", T::TinyInt),
                    notNull("ID_U", T::SmallInt),
                    nullable("ID_KN_X1", T::SmallInt),
                    nullable("Horof", T::VarChar, 100)},
        .primaryKey = {"Code_BS"},
        .foreignKeys = {{.name = "FK_B_Tasvie_K_Tahsildar", .columns = {"Code_KT"}, .referencedTable = "K_Tahsildar",
                         .referencedColumns = {"Code_KT"}, .cascadeUpdate = true},
                        {.name = "FK_B_Tasvie_B_Kelvash", .columns = {"Code_SN"}, .referencedTable = "B_Kelvash",
                         .referencedColumns = {"Code_SN"}, .cascadeUpdate = true},
                        {.name = "FK_B_Tasvie_KN_X1", .columns = {"ID_KN_X1"}, .referencedTable = "KN_X1",
                         .referencedColumns = {"ID_KN_X1"}, .cascadeUpdate = true, .cascadeDelete = true}},
        .indexes = {{.name = "IX_B_Tasvie_1", .columns = {"Date_BS"}}},
    };
    return table;
}

// --- Users (common database) ----------------------------------------------------------------

// A user column is added only where it is missing: these columns may already have come with
// the common database, which other programs of the suite share.
bool addUserColumn(StepContext& c, const ColumnDef& column)
{
    // A column that is present counts as success, so the && chains of the callers go on. Its type
    // and length are not compared with the definition.
    if (c.columnExists("PUser", column.name, SchemaDatabase::Common))
        return true;
    return c.addColumn("PUser", column, SchemaDatabase::Common);
}

// The column comes first because the UPDATE names it. exec is given no database, unlike addColumn,
// so commonTable supplies the name under which PUser is reached.
bool activateUsers(StepContext& c)
{
    return addUserColumn(c, nullable("BGN", T::TinyInt))
        && c.exec(QStringLiteral("UPDATE %1 SET BGN = 1").arg(commonTable(c, "PUser")));
}

// No value is written, so users already there hold NULL in a newly added column. Present columns
// are passed over, so a second run after a failure halfway goes on with the first one still
// missing.
bool addUserArchiveColumns(StepContext& c)
{
    return addUserColumn(c, nullable("Date_BGN", T::VarChar, 10))
        && addUserColumn(c, nullable("ID_BGN", T::Int))
        && addUserColumn(c, nullable("BMT", T::VarChar, 50));
}

// --- Payment identifiers --------------------------------------------------------------------

struct PaymentIdView {
    const char* name;
    const char* key;
    // Returns the SQL text of the identifier column. createPaymentIdViews calls each builder with
    // false and an empty string, so a new one needs this same signature.
    QString (*column)(bool, const QString&);
    const char* from;  // the builders that end in a blank need none before the clause
};

// A new view needs only a row here, but the table in its clause has to exist by the time the views
// are created; BB_Sefartvk comes from an earlier step.
const PaymentIdView kPaymentIdViews[] = {
    {"V_ID_Velmar", "Code_K", MDL_PayId_Velmar, " from K_Velmar"},
    {"V_ID_Velmar_M", "Code_KM", MDL_PayId_Velmar_M, " from K_Velmar_M"},
    {"V_ID_Ghabz", "id_k_mg", MDL_PayId_Ghabz, " from K_KM_Ghabz"},
    {"V_ID_Bedehi", "code_b", MDL_PayId_Bedehi, " from K_Bedehi"},
    {"V_ID_Taj_Gol", "code_tj", MDL_PayId_Taj, "from KT_Marasem"},
    {"V_ID_Khadamat", "Code_KTH", MDL_PayId_Khadamat, "from KT_Khadamat"},
    {"V_ID_Zebh", "Code_BB", MDL_PayId_BB, "from BB_Sefartvk"},
};

bool createPaymentIdViews(StepContext& c)
{
    for (const PaymentIdView& view : kPaymentIdViews) {
        // The last row gives "Select Code_BB ", then the text of MDL_PayId_BB, then "from
        // BB_Sefartvk". Without a blank on either side of the join, the expression and the clause
        // would run together and break the SQL.
        const QString select = QStringLiteral("Select %1 ").arg(QLatin1String(view.key))
                             + view.column(false, QString()) + QLatin1String(view.from);
        if (!c.createView(view.name, select))
            return false;
    }
    return true;
}

// "benefactors' pledges ", "sacrifice order ", "settlement of sacrifice order ".
constexpr const char* kPledgeText = "تعهدات ولمارين ";
// K_Setting keeps these texts in VarChar(50) columns, so a replacement has to fit in 50
// characters, the closing blank included.
constexpr const char* kSacrificeOrderText = "سفارش قرباني ";
constexpr const char* kSacrificeSettlementText = "تسويه سفارش قرباني ";

// PaymentId_Meli is installed ahead of the identifier views. Sharh_KB is added and filled before
// the Bedehi posting view is created, Sharh_KBB and Sharh_KBBP before the two sacrifice views, so
// the columns are there when the views are made. setEveryRow in turn needs its columns from the
// call before it.
bool postPledgesAndSacrifices(StepContext& c)
{
    return c.installFunction("PaymentId_Meli") && createPaymentIdViews(c)
        && c.addColumn("K_Setting", nullable("Sharh_KB", T::VarChar, 50))
        && setEveryRow(c, "K_Setting", {{"Sharh_KB", QString::fromUtf8(kPledgeText)}})
        && MDL_Create_Posting_View(c, PostingView::Bedehi)
        && addColumns(c, "K_Setting",
                      {nullable("Sharh_KBB", T::VarChar, 50),
                       nullable("Sharh_KBBP", T::VarChar, 50)})
        && setEveryRow(c, "K_Setting", {{"Sharh_KBB", QString::fromUtf8(kSacrificeOrderText)},
                                        {"Sharh_KBBP", QString::fromUtf8(kSacrificeSettlementText)}})
        && createViews(c, {PostingView::BB_Sefartvk, PostingView::BB_Pardakht});
}

// The tables that record the access level of the user who saved a row.
constexpr const char* kAccessLevelTables[] = {"B_Naghd", "K_Check", "A_Faktor", "K_Bedehi", "KH_Khadamat", "K_KM_Ghabz"};

}

// The entries are plain functions or lambdas without captures, so a step works from nothing but
// the context it is handed and this file's constants. A new step belongs after the steps that
// create what it touches.
std::vector<SchemaStep> schemaSteps1392To1394()
{
    return {
        {"1392/01/05", [](StepContext& c) {
             return addFilledColumn(c, "K_KM_Ghabz", nullable("Resid", T::Int), 0);
         }},
        {"1392/02/01", [](StepContext& c) { return installFunctions(c, {"Get_NameKala", "Get_VahedKala"}); }},
        {"1392/02/05", [](StepContext& c) {
             // A failure returns at once, and the tables after it in the list are not tried.
             for (const char* table : kAccessLevelTables) {
                 if (!addFilledColumn(c, table, nullable("Noe_BG", T::TinyInt), 0))
                     return false;
             }
             return true;
         }},
        {"1392/02/20", [](StepContext& c) {
             // KT_Marasem gets its two columns before the keys that use them. They are nullable
             // and get no value, so the rows already there hold NULL and cannot violate the new
             // keys.
             return addFilledColumn(c, "K_Velmar", nullable("ADD_2", T::VarChar, 100), emptyText())
                 && addFilledColumn(c, "K_Velmar_M", nullable("ADD_2", T::VarChar, 100), emptyText())
                 && addColumns(c, "KT_Marasem", {nullable("Code_K", T::Int), nullable("Code_KM", T::Int)})
                 && c.addForeignKey("KT_Marasem", {.name = "FK_KT_Marasem_K_Velmar", .columns = {"Code_K"},
                                                   .referencedTable = "K_Velmar", .referencedColumns = {"Code_K"}})
                 && c.addForeignKey("KT_Marasem", {.name = "FK_KT_Marasem_K_Velmar_M", .columns = {"Code_KM"},
                                                   .referencedTable = "K_Velmar_M", .referencedColumns = {"Code_KM"}})
                 && c.addColumn("K_Bedehi", nullable("Date_V", T::VarChar, 10));
         }},
        {"1392/03/10", [](StepContext& c) {
             return addFilledColumn(c, "KT_Marasem", nullable("ADD_TJ", T::VarChar, 100), emptyText())
                 && c.addColumn("K_KM_Ghabz", nullable("ID_UV", T::SmallInt));
         }},
        {"1392/05/10", [](StepContext& c) {
             return c.addIndex("B_Naghd", {.name = "IX_B_Naghd_1", .columns = {"Date_N"}})
                 && c.addIndex("B_Naghd", {.name = "IX_B_Naghd_2", .columns = {"Code_KM"}});
         }},
        {"1392/07/20", [](StepContext& c) {
             // BB_Sefartvk has to come before the payments table, whose definition holds a key to
             // it. The look-up tables may stand anywhere in the chain, since no key ties them yet.
             return c.createTable(lookUp("BB_Noe", "ID_BB_Noe", "Name_BB_Noe", "IX_BB_Noe")) && c.createTable(sacrificeOrders())
                 && c.createTable(lookUp("BB_Ghasab", "ID_BB_Ghasab", "Name_BB_Ghasab", "IX_BB_Ghasab"))
                 && c.createTable(sacrificePayments());
         }},
        {"1392/07/21", widenPartFlags},
        {"1392/08/05", tagAsText},
        {"1392/08/25", activateUsers},
        {"1392/08/26", [](StepContext& c) { return c.createTable(collectorSettlements()); }},
        {"1392/09/05", [](StepContext& c) {
             // Fish is a text column, so its fill value is the text "0" and not the number.
             return addFilledColumn(c, "B_Naghd", nullable("Fish", T::VarChar, 15), QStringLiteral("0"));
         }},
        // The rows already there are not checked: receipts of a benefactor who is gone are named to
        // the user and kept.
        {"1392/12/20", [](StepContext& c) {
             // ID_K_MG, passed as the last argument, is the column V_ID_Ghabz also selects as the
             // key of these receipts. Later changes of Code_KM in K_Velmar_M cascade to them.
             return c.addForeignKeyUnchecked("K_KM_Ghabz",
                                             {.name = "FK_K_KM_Ghabz_K_Velmar_M", .columns = {"Code_KM"},
                                              .referencedTable = "K_Velmar_M", .referencedColumns = {"Code_KM"},
                                              .cascadeUpdate = true},
                                             {QStringLiteral("ID_K_MG")});
         }},
        {"1393/02/25", [](StepContext& c) {
             return addFilledColumn(c, "BB_Sefartvk", nullable("Num_Zebh", T::TinyInt), 1)
                 && addFilledColumn(c, "K_KM_Ghabz", nullable("Ghabz_Daste", T::Int), 0);
         }},
        {"1393/08/25", [](StepContext& c) {
             // The Sharh columns of K_Setting are added only by the next step, which then creates
             // the views without the First suffix.
             return createViews(c, {PostingView::BB_SefartvkFirst, PostingView::BB_PardakhtFirst, PostingView::BedehiFirst});
         }},
        {"1393/10/10", postPledgesAndSacrifices},
        {"1394/03/28", [](StepContext& c) {
             // Both columns are added before setEveryRow writes them, so no settings row keeps a
             // NULL in either.
             return addColumns(c, "K_Setting",
                               {nullable("SMS_Z", T::TinyInt), nullable("SMS_Matn_Z", T::NVarChar, 500)})
                 && setEveryRow(c, "K_Setting", {{"SMS_Matn_Z", emptyText()}, {"SMS_Z", 0}})
                 && addUserArchiveColumns(c);
         }},
        // A benefactor's next due date is read from his latest receipt, for every benefactor of an
        // issue run: without this index each read went through all receipts.
        {"1394/06/01", [](StepContext& c) {
             // With Code_KM first, a read for one benefactor goes straight to his entries, which
             // lie sorted by Date_S with the latest at the end. The other way round, his receipts
             // would be scattered among everyone's dates.
             return c.addIndex("K_KM_Ghabz", {.name = "IX_K_KM_Ghabz", .columns = {"Code_KM", "Date_S"}});
         }},
        // The queue's party columns of the suite's other parties: a charity box, an aid recipient and
        // a sponsor. Their tables belong to other programs of the suite, so no key ties them.
        {"1394/06/20", [](StepContext& c) {
             return addColumns(c, "SMS_Send",
                               {nullable("Code_S", T::Int), nullable("Code_M", T::Int), nullable("Code_MH", T::Int)});
         }},
    };
}
