#include "sql/base_tables.h"

#include "sql/aid_list_schema.h"

#include <cstring>

// Where an entry says "types not given; from usage", its types were chosen from how the program
// reads and writes the columns: keys Int, look-up codes SmallInt, names VarChar(50),
// dates VarChar(10), amounts Money, statuses TinyInt, text widths from the input boxes.

// Entries leave out the key lists they do not use; those members are meant to start empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace TableShape;
using T = ColType;
using DB = SchemaDatabase;

// Identity keys are always the table's whole primary key: SQLite numbers only its rowid key.

ColumnDef quantity(const char* name)
{
    return decimal(name, 18, 3, false);
}

// A table of codes and names picked through the code-table picker: the picker reads the code as
// the first column and the name as the second. A unique name constraint is named IX_<table>.
TableDef codeTable(const char* table, const char* key, const char* name, const char* uniqueName = nullptr,
                   DB database = DB::Program)
{
    TableDef def{.name = table,
                 .database = database,
                 .columns = {notNull(key, T::SmallInt), notNull(name, T::VarChar, 50)},
                 .primaryKey = {key}};
    if (uniqueName)
        def.unique.push_back({.name = uniqueName, .columns = {name}});
    return def;
}

void append(std::vector<TableDef>& to, std::vector<TableDef> from)
{
    for (TableDef& table : from)
        to.push_back(std::move(table));
}

// --- Common database ----------------------------------------------------------------------

std::vector<TableDef> commonTables()
{
    return {
        // Users of the suite with their password, access level and per-program rights.
        // Code_U and Name_U are read as the second and third columns. Fourteen columns: with the
        // status column a later step adds, the table stays under sixteen, which is what makes the
        // step after it add the archive columns. The window lists (EN_*) have the width a later
        // step widens. Types not given except User_Noe_BG; from usage.
        {.name = "PUser",
         .database = DB::Common,
         .columns = {identity("ID_U", T::SmallInt),
                     notNull("Code_U", T::Int),
                     notNull("Name_U", T::VarChar, 50),
                     nullable("ID_S", T::VarChar, 150),
                     nullable("Pass", T::VarChar, 36),
                     nullable("EN_S", T::VarChar, 100),
                     nullable("SLW", T::VarChar, 10),
                     nullable("EN_M", T::VarChar, 100),
                     nullable("MLW", T::VarChar, 10),
                     nullable("EN_K", T::VarChar, 100),
                     nullable("KLW", T::VarChar, 10),
                     nullable("EN_R", T::VarChar, 100),
                     nullable("RLW", T::VarChar, 10),
                     notNull("User_Noe_BG", T::TinyInt)},
         .primaryKey = {"ID_U"}},

        // The organisation's single row: its code, name and address.
        // Types not given except Code_Company; from usage.
        {.name = "Setting",
         .database = DB::Common,
         .columns = {notNull("Code_Company", T::Int),
                     nullable("Name_Company", T::VarChar, 50),
                     nullable("Matn", T::VarChar, 250),
                     nullable("Company_Add", T::VarChar, 250),
                     nullable("ServerName", T::VarChar, 50)}},

        // Usage log: one row when a user logs in and one when the program closes.
        // Types not given; from usage.
        {.name = "sysUse",
         .database = DB::Common,
         .columns = {notNull("ID_U", T::SmallInt),
                     notNull("DTF", T::VarChar, 10),
                     notNull("Name_Com", T::VarChar, 50),
                     notNull("Name_Pr", T::VarChar, 50),
                     notNull("Noe", T::TinyInt)}},

        // Shortcut buttons of each user per program kind.
        // The columns after the first are read by position. Types not given; from usage.
        {.name = "User_SC",
         .database = DB::Common,
         .columns = {identity("ID_SC"),
                     notNull("ID_U", T::Int),
                     notNull("Index_Sc", T::SmallInt),
                     notNull("Caption", T::VarChar, 50),
                     notNull("ToolTip", T::VarChar, 50),
                     notNull("Name_Form", T::VarChar, 50),
                     notNull("Noe_Pr", T::Int)},
         .primaryKey = {"ID_SC"},
         .unique = {{.name = "IX_User_SC", .columns = {"ID_U", "Noe_Pr", "Index_Sc"}}}},
    };
}

// --- Goods catalogue (program database and accounting database) ---------------------------
// Codes are unique and a goods item's group and unit, and a first-level group's store, must
// exist: the editors leave refusing a duplicate code or the deletion of a row in use to the
// database.

std::vector<TableDef> catalogueTables(DB database)
{
    return {
        // Units of goods.
        codeTable("A_T_Vahed", "ID_VH", "Name_VH", nullptr, database),

        // Stores of the warehouse; BGN 0 marks an active store.
        // Types not given; from usage.
        {.name = "A_TAnbar",
         .database = database,
         .columns = {identity("ID_AN"),
                     notNull("Code_AN", T::VarChar, 2),
                     notNull("Name_AN", T::VarChar, 50),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"ID_AN"},
         .unique = {{.name = "IX_A_TAnbar", .columns = {"Code_AN"}}}},

        // Levels of the goods-group tree and the digits of a group's own code on each.
        // Types not given; from usage.
        {.name = "A_SathGroh",
         .database = database,
         .columns = {identity("ID_SG"),
                     notNull("Code_SG", T::SmallInt),
                     notNull("Name_SG", T::VarChar, 50),
                     notNull("Len_SG", T::TinyInt)},
         .primaryKey = {"ID_SG"}},

        // Goods groups; a first-level group also names its store.
        // Types not given; from usage.
        {.name = "A_Groh",
         .database = database,
         .columns = {identity("ID_G"),
                     notNull("Code_G", T::VarChar, 50),
                     notNull("Code_GT", T::VarChar, 10),
                     notNull("Name_G", T::VarChar, 50),
                     notNull("Code_GG", T::VarChar, 50),
                     notNull("ID_SG", T::SmallInt),
                     nullable("ID_AN", T::Int),
                     nullable("Code_AN", T::VarChar, 2)},
         .primaryKey = {"ID_G"},
         .unique = {{.name = "IX_A_Groh", .columns = {"Code_G"}}},
         .foreignKeys = {{.name = "FK_A_Groh_A_TAnbar", .columns = {"ID_AN"}, .referencedTable = "A_TAnbar",
                          .referencedColumns = {"ID_AN"}}}},

        // Goods with their units, pack size, reorder level, prices and unit weight.
        // BGN 0 marks an active item. Types not given; from usage.
        {.name = "A_Kala",
         .database = database,
         .columns = {identity("ID_K"),
                     notNull("Code_K", T::VarChar, 20),
                     notNull("Code_KT", T::VarChar, 3),
                     notNull("SN", T::VarChar, 15),
                     notNull("Name_K", T::VarChar, 50),
                     notNull("Matn_K", T::VarChar, 50),
                     notNull("ID_VH", T::Int),
                     notNull("ID_G", T::Int),
                     notNull("BGN", T::TinyInt),
                     notNull("Code_G", T::VarChar, 50),
                     quantity("Num_J"),
                     notNull("ID_VH_J", T::Int),
                     notNull("Had", T::Int),
                     notNull("Price_1", T::Money),
                     notNull("Price_2", T::Money),
                     notNull("Price_3", T::Money),
                     quantity("Vazn")},
         .primaryKey = {"ID_K"},
         .unique = {{.name = "IX_A_Kala", .columns = {"Code_K"}}},
         .foreignKeys = {{.name = "FK_A_Kala_A_Groh", .columns = {"ID_G"}, .referencedTable = "A_Groh",
                          .referencedColumns = {"ID_G"}},
                         {.name = "FK_A_Kala_A_T_Vahed", .columns = {"ID_VH"}, .referencedTable = "A_T_Vahed",
                          .referencedColumns = {"ID_VH"}}}},
    };
}

// --- Program database ---------------------------------------------------------------------

std::vector<TableDef> programLookups()
{
    return {
        // Regions of addresses.
        codeTable("AD_Mantaghe", "ID_AM", "Name_AM", "IX_AD_Mantaghe"),

        // Streets of each region.
        // The street code counts within its region; ID_AKx is the key every address holds. The
        // row editor writes the last two columns as the region joined to the street's code and
        // to its name. Types not given; from usage.
        {.name = "AD_Koche",
         .columns = {notNull("ID_AK", T::SmallInt),
                     notNull("Name_AK", T::VarChar, 50),
                     identity("ID_AKx"),
                     notNull("ID_AM", T::SmallInt),
                     nullable("Code_AMK", T::VarChar, 20),
                     nullable("Name_AMK", T::VarChar, 60)},
         .primaryKey = {"ID_AKx"},
         .unique = {{.name = "IX_AD_Koche", .columns = {"ID_AM", "ID_AK"}}}},

        // Jobs of benefactors.
        codeTable("K_Jop", "ID_K_Jop", "Name_K_Jop", "IX_K_Jop"),

        // Income headings of the benefactor side with the accounts they post to.
        // Types not given; from usage.
        {.name = "K_SetN",
         .columns = {notNull("ID_K_SetN", T::SmallInt),
                     notNull("Name_K_SetN", T::VarChar, 50),
                     nullable("Code_H", T::VarChar, 25),
                     nullable("Code_SF", T::Int),
                     nullable("Code_Pr", T::Int),
                     nullable("Code_Hz", T::Int)},
         .primaryKey = {"ID_K_SetN"}},

        // Kinds of donated goods with the party account, project and cost centre they post to.
        // Types not given; from usage.
        {.name = "K_SetK",
         .columns = {notNull("ID_K_SetK", T::SmallInt),
                     notNull("Name_K_SetK", T::VarChar, 50),
                     nullable("Code_HT", T::Int),
                     nullable("Code_Pr", T::Int),
                     nullable("Code_Hz", T::Int)},
         .primaryKey = {"ID_K_SetK"}},

        // Cashiers: the cash boxes with their holders and accounts.
        // The first seven columns are written by position. Types not given; from usage.
        {.name = "B_Kelvash",
         .columns = {notNull("Code_SN", T::SmallInt),
                     nullable("Name_SN", T::VarChar, 50),
                     notNull("Fame_SN", T::VarChar, 50),
                     nullable("Min_SN", T::Money),
                     nullable("Max_SN", T::Money),
                     nullable("Code_H", T::VarChar, 25),
                     nullable("Code_SFH", T::Int),
                     nullable("ID_U", T::SmallInt),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_SN"}},

        // Collectors with their commission and their two accounts.
        // The first nine columns are written by position. Heading codes are numbers, as the
        // posting views put them beside the other headings. Types not given except Code_KT;
        // from usage.
        {.name = "K_Tahsildar",
         .columns = {notNull("Code_KT", T::SmallInt),
                     notNull("Name_KT", T::VarChar, 50),
                     nullable("Tel", T::VarChar, 10),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("Darsad_KT", T::TinyInt),
                     nullable("Code_H", T::VarChar, 20),
                     nullable("Code_SF", T::BigInt),
                     nullable("Code_Hz", T::VarChar, 20),
                     nullable("Code_SFz", T::BigInt),
                     nullable("ID_U", T::SmallInt),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_KT"}},
    };
}

std::vector<TableDef> programSettings()
{
    return {
        // Settings of each office: list row limit, backup folder, accounting year, voucher texts.
        // TOP_Select has the smaller type a later step widens. Types not given except ID_SH and
        // ID_U; from usage.
        {.name = "K_Setting",
         .columns = {notNull("ID_SH", T::Int),
                     nullable("TOP_Select", T::SmallInt),
                     nullable("BackDir", T::VarChar, 100),
                     nullable("Dore", T::Int),
                     nullable("SharhS", T::VarChar, 50),
                     nullable("SharhSM", T::VarChar, 50),
                     nullable("SharhVM", T::VarChar, 50),
                     nullable("SharhBM", T::VarChar, 50),
                     nullable("ID_U", T::Int)},
         .primaryKey = {"ID_SH"}},

        // Fixed texts printed on participation receipts, one row per office.
        // The texts are read by position after the office number. Types not given; widths from
        // the input boxes.
        {.name = "KM_Setting",
         .columns = {notNull("ID_SH", T::Int),
                     nullable("Matn_G0", T::VarChar, 50),
                     nullable("Matn_G1", T::VarChar, 250),
                     nullable("Matn_G2", T::VarChar, 50),
                     nullable("Matn_G3", T::VarChar, 50),
                     nullable("Matn_G4", T::VarChar, 250),
                     nullable("Matn_G5", T::VarChar, 100),
                     nullable("Matn_G6", T::VarChar, 100),
                     nullable("Matn_G7", T::VarChar, 100),
                     nullable("Matn_G8", T::VarChar, 100),
                     nullable("Matn_G9", T::VarChar, 250),
                     nullable("Matn_G10", T::VarChar, 250)},
         .primaryKey = {"ID_SH"}},
    };
}

std::vector<TableDef> programBenefactors()
{
    return {
        // General benefactors.
        // The first fourteen columns are read and written by position. Types not given; from usage.
        {.name = "K_Velmar",
         .columns = {notNull("Code_K", T::Int),
                     notNull("Name_K", T::VarChar, 50),
                     notNull("Fame_K", T::VarChar, 50),
                     notNull("Jens", T::TinyInt),
                     notNull("Date_S", T::VarChar, 10),
                     nullable("Date_E", T::VarChar, 10),
                     nullable("Tel", T::VarChar, 11),
                     nullable("Fax", T::VarChar, 11),
                     nullable("Mobile", T::VarChar, 11),
                     notNull("ID_AKx", T::Int),
                     nullable("P_ADD", T::VarChar, 200),
                     notNull("ID_K_Jop", T::SmallInt),
                     nullable("Email", T::VarChar, 50),
                     nullable("Matn", T::VarChar, 250),
                     nullable("ID_U", T::SmallInt),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_K"}},

        // Participating benefactors with their monthly pledge and its period in months.
        // The first seventeen columns are read and written by position. Types not given; from usage.
        {.name = "K_Velmar_M",
         .columns = {notNull("Code_KM", T::Int),
                     notNull("Name_KM", T::VarChar, 50),
                     notNull("Fame_KM", T::VarChar, 50),
                     notNull("Jens", T::TinyInt),
                     notNull("Date_S", T::VarChar, 10),
                     nullable("Date_E", T::VarChar, 10),
                     nullable("Tel", T::VarChar, 11),
                     nullable("Fax", T::VarChar, 11),
                     nullable("Mobile", T::VarChar, 11),
                     notNull("ID_AKx", T::Int),
                     nullable("P_ADD", T::VarChar, 200),
                     notNull("ID_K_Jop", T::SmallInt),
                     notNull("ID_K_SetN", T::SmallInt),
                     nullable("Email", T::VarChar, 50),
                     nullable("Matn", T::VarChar, 250),
                     notNull("Price", T::Money),
                     notNull("Modat", T::TinyInt),
                     nullable("ID_U", T::SmallInt),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_KM"}},

        // Participation receipts issued to participating benefactors, with state (BGM) and collector.
        // Types not given except Code_KT, Price, ID_SH and Date_V; from usage.
        {.name = "K_KM_Ghabz",
         .columns = {identity("ID_K_MG"),
                     notNull("Code_KM", T::Int),
                     notNull("Code_KT", T::Int),
                     notNull("Price", T::Int),
                     notNull("Date_S", T::VarChar, 10),
                     notNull("BGM", T::TinyInt),
                     nullable("Date_V", T::VarChar, 10),
                     nullable("ID_SH", T::Int),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_U", T::SmallInt)},
         .primaryKey = {"ID_K_MG"}},

        // Cash donations received by a cashier.
        // The first six columns are read by position. Code_K is required until a later step lets
        // participating benefactors pay; ID_U has the narrower type a later step widens. Types
        // not given; from usage.
        {.name = "B_Naghd",
         .columns = {notNull("Code_N", T::Int),
                     notNull("Date_N", T::VarChar, 10),
                     notNull("ID_K_SetN", T::SmallInt),
                     notNull("Code_K", T::Int),
                     notNull("Price", T::Money),
                     notNull("Code_SN", T::SmallInt),
                     notNull("Matn", T::VarChar, 50),
                     notNull("ID_U", T::TinyInt),
                     notNull("BGN", T::TinyInt),
                     notNull("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_N"}},
    };
}

std::vector<TableDef> programGoodsNotes()
{
    return {
        // Goods notes: goods given by a benefactor, or on the aid side issued to an aid file.
        // Code_K is required and ID_U narrower until later steps change them; Code_M is the aid
        // file, which the aid side's lists read. Types not given except ID_SH; from usage.
        {.name = "A_Faktor",
         .columns = {notNull("Code_F", T::Int),
                     notNull("Date_F", T::VarChar, 10),
                     notNull("Code_K", T::Int),
                     notNull("ID_K_SetK", T::SmallInt),
                     nullable("Matn", T::VarChar, 100),
                     notNull("BGN", T::TinyInt),
                     nullable("ID_SH", T::Int),
                     notNull("ID_U", T::TinyInt),
                     nullable("Code_M", T::Int)},
         .primaryKey = {"Code_F"}},

        // Lines of a goods note: goods key and code, quantity and unit price.
        // Types not given; from usage.
        {.name = "A_FFaktor",
         .columns = {identity("ID_FF"),
                     notNull("Code_F", T::Int),
                     notNull("ID_K", T::Int),
                     notNull("Num_K", T::Float),
                     notNull("Code_K", T::VarChar, 20),
                     notNull("Price", T::Money)},
         .primaryKey = {"ID_FF"}},

        // Goods-invoice headers each workstation (ID_S) prepares for the accounting database.
        // Types not given; from usage.
        {.name = "Tmp_Faktor",
         .columns = {identity("ID_F"),
                     notNull("Code_F", T::Int),
                     notNull("Date_F", T::VarChar, 10),
                     notNull("SN_F", T::VarChar, 10),
                     nullable("ID_HT", T::Int),
                     notNull("Takhfif_Kol", T::Money),
                     notNull("Matn", T::VarChar, 100),
                     notNull("Noe_F", T::TinyInt),
                     notNull("ID_U", T::SmallInt),
                     notNull("SN", T::Int),
                     nullable("ID_S", T::Int),
                     nullable("ID_Pr", T::SmallInt),
                     nullable("ID_hz", T::SmallInt)},
         .primaryKey = {"ID_F"}},

        // Goods-invoice lines each workstation (ID_Sys) prepares for the accounting database.
        // Types not given; from usage.
        {.name = "Tmp_FFaktor",
         .columns = {identity("ID_FF"),
                     notNull("ID_F", T::Int),
                     nullable("ID_K", T::Int),
                     notNull("Num_K", T::Float),
                     notNull("Price", T::Money),
                     notNull("Takhfif", T::Money),
                     notNull("Noe_FF", T::TinyInt),
                     notNull("Price_M", T::Money),
                     notNull("ID_Sys", T::Int),
                     notNull("Date_F", T::VarChar, 10)},
         .primaryKey = {"ID_FF"}},
    };
}

// --- Tables of the suite's other programs that the lists and message audiences read ---------
// Only the columns those queries name; a column name that a query uses without a table prefix
// stands in exactly one of the tables it joins. Types not given; from usage.

std::vector<TableDef> charityBoxTables()
{
    return {
        // Collection routes of charity boxes.
        codeTable("S_Mantaghe", "ID_S_M", "Name_S_M"),
        // Kinds of charity box.
        codeTable("S_Noe", "ID_S_N", "Name_S_N"),
        // Values of the boxes' user-captioned look-up field.
        codeTable("S_X1", "ID_S_X1", "Name_S_X1"),

        // Charity boxes with their custodian, place, route and emptying period (13 unspecified).
        {.name = "S_KELVASH",
         .columns = {notNull("Code_S", T::Int),
                     nullable("Code_SS", T::Int),
                     notNull("Name_S", T::VarChar, 50),
                     notNull("Fame_S", T::VarChar, 50),
                     nullable("Jens", T::TinyInt),
                     notNull("ID_S_M", T::SmallInt),
                     notNull("ID_S_N", T::SmallInt),
                     nullable("Name_S_NM", T::VarChar, 50),
                     notNull("ID_G_Groh", T::Int),
                     nullable("ID_S_X1", T::SmallInt),
                     nullable("S_SM1", T::VarChar, 50),
                     nullable("ID_AKx", T::Int),
                     nullable("P_ADD", T::VarChar, 200),
                     nullable("Pelak", T::VarChar, 10),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("Tel", T::VarChar, 11),
                     nullable("Modat", T::TinyInt),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_S"}},

        // Kinds of emptying operation.
        codeTable("Noe_T", "ID_Noe_T", "Name_Noe_T"),

        // Collectors who empty the charity boxes.
        {.name = "S_Tahsildar",
         .columns = {notNull("Code_ST", T::SmallInt),
                     notNull("Name_ST", T::VarChar, 50),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("Tel", T::VarChar, 11),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_ST"}},

        // Emptyings of charity boxes with the amount found and its receipt number.
        {.name = "S_Takhlie",
         .columns = {notNull("ID_S_T", T::Int),
                     notNull("Code_S", T::Int),
                     nullable("Code_SS", T::Int),
                     notNull("Date_T", T::VarChar, 10),
                     notNull("ID_Noe_T", T::SmallInt),
                     notNull("Code_ST", T::SmallInt),
                     nullable("Ghabz", T::Int),
                     notNull("Price", T::Money),
                     nullable("STMX1", T::VarChar, 50),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"ID_S_T"}},

        // Coin vouchers: coins taken in (Noe_SP 1) or given out (0).
        {.name = "SP_Pol",
         .columns = {notNull("Code_SP", T::Int),
                     notNull("Noe_SP", T::TinyInt),
                     notNull("Date_SP", T::VarChar, 10),
                     nullable("BABAT", T::VarChar, 100),
                     nullable("Code_ST", T::SmallInt),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_SP"}},

        // Lines of a coin voucher: a coin's value and how many.
        {.name = "SP_Pol_DTL",
         .columns = {notNull("Code_SP", T::Int), notNull("Price", T::Money), notNull("NUM", T::Int)}},
    };
}

std::vector<TableDef> aidFileTables()
{
    return {
        // Kinds of services an aid file receives.
        codeTable("M_Khadamat", "ID_M_Khadamat", "Name_M_Khadamat"),
        // Shares of aid files.
        codeTable("M_Sahm", "ID_M_Sahm", "Name_M_Sahm"),
        // Kinds of aid file.
        codeTable("M_Parvandeh", "ID_M_Parvandeh", "Name_M_Parvandeh"),
        // Reasons for taking a file into care.
        codeTable("M_Elat", "ID_M_Elat", "Name_M_Elat"),

        // Aid-recipient files with their address and look-ups.
        {.name = "M_Norel",
         .columns = {notNull("Code_M", T::Int),
                     nullable("Matn", T::VarChar, 250),
                     nullable("ID_AKx", T::Int),
                     nullable("P_ADD", T::VarChar, 200),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("Tel", T::VarChar, 11),
                     notNull("ID_M_Khadamat", T::SmallInt),
                     notNull("ID_M_Sahm", T::SmallInt),
                     notNull("ID_M_Parvandeh", T::SmallInt),
                     notNull("ID_M_Elat", T::SmallInt),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_M"}},

        // Facilities recorded for an aid file.
        {.name = "MM_Emkan", .columns = {notNull("Code_M", T::Int)}},
        // Names linked to an aid file.
        {.name = "MM_MXM", .columns = {notNull("Code_M", T::Int)}},

        // Family members of aid files.
        {.name = "M_Afrad",
         .columns = {notNull("Code_AM", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Name_AM", T::VarChar, 50),
                     notNull("Fame_AM", T::VarChar, 50),
                     nullable("Jens", T::TinyInt),
                     nullable("Date_T", T::VarChar, 10),
                     nullable("ID_M_Nesbat", T::SmallInt),
                     nullable("Matn", T::VarChar, 250)},
         .primaryKey = {"Code_AM"}},

        // Copies of a file's family members made for one run of the program (ID_SYS).
        {.name = "tmp_Afrad",
         .columns = {notNull("ID_SYS", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Name_AM", T::VarChar, 50),
                     notNull("Fame_AM", T::VarChar, 50),
                     nullable("Jens", T::TinyInt),
                     nullable("Date_T", T::VarChar, 10),
                     nullable("ID_M_Nesbat", T::SmallInt),
                     nullable("Matn", T::VarChar, 250)}},

        // Diabetes records of family members; types as the list's own copy of them.
        {.name = "M_Dyabet",
         .columns = {nullable("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Sale_Et", T::SmallInt),
                     notNull("ID_M_Bime", T::SmallInt),
                     notNull("Sale_Ozv", T::SmallInt),
                     notNull("Mobtala", T::VarChar, 15),
                     notNull("Avarez", T::VarChar, 10),
                     notNull("Daro", T::VarChar, 10),
                     notNull("Bimary", T::VarChar, 20),
                     notNull("Olaviat", T::TinyInt),
                     notNull("Control", T::TinyInt),
                     notNull("Price", T::Int),
                     notNull("Code_D", T::Int),
                     notNull("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)}},

        // Files attached to family members; types as the list's own copy of them.
        {.name = "M_Peyvast",
         .columns = {nullable("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Noe_P", T::SmallInt),
                     notNull("Dir_P", T::VarChar, 150),
                     notNull("Matn", T::VarChar, 250)}},

        // Investigators who visit aid files and applicants.
        {.name = "M_Mohaghegh",
         .columns = {notNull("Code_MH", T::Int),
                     notNull("Name_MH", T::VarChar, 50),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("Tel", T::VarChar, 11),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MH"}},

        // Income headings of the aid side with the accounts they post to.
        {.name = "M_SetN",
         .columns = {notNull("ID_M_SetN", T::SmallInt),
                     notNull("Name_M_SetN", T::VarChar, 50),
                     nullable("Code_H", T::VarChar, 25),
                     nullable("Code_SF", T::Int),
                     nullable("Code_Pr", T::Int),
                     nullable("Code_Hz", T::Int)},
         .primaryKey = {"ID_M_SetN"}},
    };
}

std::vector<TableDef> aidCaseTables()
{
    return {
        // Kinds of investigation and of request.
        codeTable("M_MG", "ID_M_MG", "Name_M_MG"),

        // Investigations of aid files.
        {.name = "M_Tahghigh",
         .columns = {notNull("Code_MG", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Date_MG", T::VarChar, 10),
                     notNull("ID_M_MG", T::SmallInt),
                     notNull("Code_MH", T::Int),
                     nullable("Tahghigh", T::VarChar, 500),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MG"}},

        // Credit allocated to family members.
        {.name = "M_Etebar",
         .columns = {notNull("Code_ET", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Date_ET", T::VarChar, 10),
                     notNull("Price", T::Money),
                     notNull("Code_MH", T::Int),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_ET"}},

        // Cheques paid to aid files.
        {.name = "M_Check",
         .columns = {notNull("Code_Ch", T::Int),
                     notNull("Date_Ch", T::VarChar, 10),
                     notNull("Code_M", T::Int),
                     notNull("ID_M_SetN", T::SmallInt),
                     notNull("Price", T::Money),
                     notNull("SN_Ch", T::VarChar, 15),
                     notNull("Date_SC", T::VarChar, 10),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_Ch"}},

        // Goods baskets handed to aid files.
        {.name = "A_Sabad",
         .columns = {notNull("Code_Sb", T::Int),
                     notNull("Name_Sb", T::VarChar, 50),
                     notNull("Date_Sb", T::VarChar, 10),
                     nullable("Matn", T::VarChar, 250),
                     nullable("ID_U", T::SmallInt),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_Sb"}},

        // Scheduled visits of aid files at the distribution of goods.
        {.name = "A_Tozie",
         .columns = {notNull("Code_TZ", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Date_TZ", T::VarChar, 10),
                     notNull("Date_TG", T::VarChar, 10),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_TZ"}},

        // Doctors who admit aid recipients, with their monthly number of admissions.
        {.name = "D_Doctor",
         .columns = {notNull("Code_D", T::Int),
                     notNull("Name_Do", T::VarChar, 50),
                     nullable("ADD_D", T::VarChar, 200),
                     nullable("Tel", T::VarChar, 11),
                     notNull("Num_D", T::SmallInt),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_D"}},

        // Referral letters that send a family member to a doctor.
        {.name = "D_Moarefi",
         .columns = {notNull("Code_DM", T::Int),
                     notNull("Code_D", T::Int),
                     notNull("Code_M", T::Int),
                     nullable("Code_AM", T::Int),
                     notNull("Date_DM", T::VarChar, 10),
                     nullable("Tashkhis", T::VarChar, 100),
                     notNull("Price", T::Money),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_DM"}},

        // Fields in which institutions cooperate.
        codeTable("M_Nahad", "ID_M_Nahad", "Name_M_Nahad"),

        // Institutions that cooperate with the charity.
        {.name = "M_Moasese",
         .columns = {notNull("Code_MM", T::Int),
                     notNull("Name_MM", T::VarChar, 50),
                     nullable("Name_Modir", T::VarChar, 50),
                     notNull("ID_M_Nahad", T::SmallInt),
                     nullable("Date_S", T::VarChar, 10),
                     nullable("Tel", T::VarChar, 11),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MM"}},

        // Referrals of family members to institutions.
        {.name = "M_Moarefi",
         .columns = {notNull("Code_MR", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Code_MM", T::Int),
                     notNull("Date_MR", T::VarChar, 10),
                     notNull("Price", T::Money),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MR"}},
    };
}

std::vector<TableDef> aidSupportTables()
{
    return {
        // Uses of interest-free loans.
        codeTable("G_Mored", "ID_V_Mored", "Name_V_Mored"),

        // Interest-free loans to aid files with their guarantor; BGM 1 marks a running loan.
        {.name = "G_Vam",
         .columns = {notNull("Code_V", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Date_S", T::VarChar, 10),
                     notNull("ID_V_Mored", T::SmallInt),
                     notNull("ID_M_SetN", T::SmallInt),
                     nullable("Name_Z", T::VarChar, 50),
                     nullable("Fame_Z", T::VarChar, 50),
                     notNull("Price_V", T::Money),
                     notNull("Num_G", T::SmallInt),
                     notNull("Price_B", T::Money),
                     notNull("BGN", T::TinyInt),
                     notNull("BGM", T::TinyInt)},
         .primaryKey = {"Code_V"}},

        // Instalments paid back on a loan.
        {.name = "G_Ghest", .columns = {notNull("Code_V", T::Int), notNull("Price", T::Money)}},

        // Jobs of orphan sponsors.
        codeTable("M_JOP", "ID_M_JOP", "Name_M_Jop"),

        // Sponsors of orphans.
        {.name = "M_Hami",
         .columns = {notNull("Code_MH", T::Int),
                     notNull("Name_MH", T::VarChar, 50),
                     notNull("Fame_MH", T::VarChar, 50),
                     nullable("Jensiat", T::TinyInt),
                     notNull("ID_M_JOP", T::SmallInt),
                     nullable("Date_SMH", T::VarChar, 10),
                     nullable("Date_EMH", T::VarChar, 10),
                     nullable("Tel", T::VarChar, 11),
                     nullable("Mobile", T::VarChar, 11),
                     nullable("ID_AKx", T::Int),
                     nullable("P_ADD", T::VarChar, 200),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MH"}},

        // Links of a sponsor to an orphan with the amount pledged.
        {.name = "M_Hami_E",
         .columns = {notNull("Code_MHE", T::Int),
                     notNull("Code_MH", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Price", T::Money),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MHE"}},

        // Payments received from sponsors on a link; BGM 1 marks a valid payment.
        {.name = "M_Hami_D",
         .columns = {notNull("Code_MHD", T::Int),
                     notNull("Code_MHE", T::Int),
                     notNull("Price_D", T::Money),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGM", T::TinyInt)},
         .primaryKey = {"Code_MHD"}},

        // Admissions of applicants; BGM 1 marks an open admission.
        {.name = "MP_Paziresh",
         .columns = {notNull("Code_MP", T::Int),
                     notNull("Name_MP", T::VarChar, 50),
                     notNull("Fame_MP", T::VarChar, 50),
                     nullable("Hamsar_MP", T::VarChar, 50),
                     nullable("Shenasname_MP", T::VarChar, 15),
                     notNull("Date_MP", T::VarChar, 10),
                     nullable("Matn_MP", T::VarChar, 250),
                     notNull("Code_MH", T::Int),
                     notNull("BGM", T::TinyInt),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MP"}},

        // Results of investigations of applicants.
        codeTable("M_Natije", "ID_M_Natije", "Name_M_Natije"),

        // Investigations of applicants.
        {.name = "MP_Tahghigh",
         .columns = {notNull("Code_MPT", T::Int),
                     notNull("Code_MP", T::Int),
                     notNull("Code_MH", T::Int),
                     notNull("ID_M_Natije", T::SmallInt),
                     notNull("Date_MPT", T::VarChar, 10),
                     nullable("Tahghigh", T::VarChar, 500),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_MPT"}},

        // Deductions from and additions to pensions of family members.
        {.name = "M_HG_Kasr",
         .columns = {notNull("Code_HGK", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Date_ET", T::VarChar, 10),
                     notNull("Price", T::Money),
                     notNull("IS_Block", T::TinyInt),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_HGK"}},

        // Payment factors of pensions by family size and period.
        {.name = "M_HG_Avamel",
         .columns = {notNull("Code_HGA", T::Int),
                     notNull("Name_HGA", T::VarChar, 50),
                     notNull("Price_HGA", T::Money),
                     notNull("Date_HGA_AZ", T::VarChar, 10),
                     notNull("Date_HGA_TA", T::VarChar, 10),
                     notNull("Num_HGA", T::TinyInt),
                     nullable("Matn_HGA", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_HGA"}},

        // Results of the review of a request.
        codeTable("M_SNatije", "ID_M_SNatije", "Name_M_SNatije"),

        // Requests of aid files with their review and the amount allocated.
        {.name = "M_Darkhast",
         .columns = {notNull("Code_ED", T::Int),
                     notNull("Code_M", T::Int),
                     notNull("Code_AM", T::Int),
                     notNull("Code_MH", T::Int),
                     notNull("ID_M_MG", T::SmallInt),
                     notNull("ID_M_SNatije", T::SmallInt),
                     notNull("Date_ED", T::VarChar, 10),
                     notNull("Price", T::Money),
                     nullable("Matn", T::VarChar, 250),
                     notNull("BGN", T::TinyInt)},
         .primaryKey = {"Code_ED"}},
    };
}

// --- Accounting database ------------------------------------------------------------------
// Only the tables and columns the posting procedures and the link functions name; the
// accounting software owns the rest. Types not given; from usage.

std::vector<TableDef> accountingTables()
{
    return {
        // Accounts by their code.
        {.name = "Hesab",
         .database = DB::Accounting,
         .columns = {identity("ID_H"), notNull("Code_H", T::VarChar, 25)},
         .primaryKey = {"ID_H"}},

        // Ledger headings.
        {.name = "H_Sarfasl_H",
         .database = DB::Accounting,
         .columns = {identity("ID_SFH"), notNull("Code_SF", T::VarChar, 10)},
         .primaryKey = {"ID_SFH"}},

        // Which ledger heading each account stands under.
        {.name = "H_Sarfasl_Hesab",
         .database = DB::Accounting,
         .columns = {notNull("ID_SFH", T::Int),
                     notNull("Code_SF", T::VarChar, 10),
                     notNull("Code_H", T::VarChar, 25)}},

        // Projects.
        {.name = "H_Project",
         .database = DB::Accounting,
         .columns = {identity("ID_Pr", T::SmallInt), notNull("Code_Pr", T::Int)},
         .primaryKey = {"ID_Pr"}},

        // Cost centres.
        {.name = "H_Hazine",
         .database = DB::Accounting,
         .columns = {identity("ID_Hz", T::SmallInt), notNull("Code_Hz", T::Int)},
         .primaryKey = {"ID_Hz"}},

        // Party accounts that goods invoices are drawn on.
        {.name = "H_THesab",
         .database = DB::Accounting,
         .columns = {identity("ID_HT"), notNull("Code_HT", T::Int), nullable("Name_HT", T::VarChar, 50)},
         .primaryKey = {"ID_HT"}},

        // Ready-made voucher descriptions offered to the user.
        // The key is read as the first column and the text as the second.
        {.name = "H_TSHarh",
         .database = DB::Accounting,
         .columns = {identity("ID_HSH"), notNull("SHarh", T::VarChar, 250)},
         .primaryKey = {"ID_HSH"}},
    };
}

// The aid-side tables and columns of the suite lists, beside the aid tables above.
void appendAidListSchema(std::vector<TableDef>& tables)
{
    append(tables, MDL_Aid_List_Tables());
    for (const AidListColumn& added : MDL_Aid_List_Columns()) {
        for (TableDef& table : tables) {
            if (std::strcmp(table.name, added.table) == 0)
                table.columns.push_back(added.column);
        }
    }
}

std::vector<TableDef> buildBaseTables()
{
    std::vector<TableDef> tables;
    append(tables, commonTables());
    append(tables, programLookups());
    append(tables, programSettings());
    append(tables, programBenefactors());
    append(tables, catalogueTables(DB::Program));
    append(tables, programGoodsNotes());
    append(tables, charityBoxTables());
    append(tables, aidFileTables());
    append(tables, aidCaseTables());
    append(tables, aidSupportTables());
    appendAidListSchema(tables);
    append(tables, accountingTables());
    append(tables, catalogueTables(DB::Accounting));
    return tables;
}

}

const std::vector<TableDef>& baseTables()
{
    static const std::vector<TableDef> tables = buildBaseTables();
    return tables;
}

std::vector<TableDef> accountingBaseTables()
{
    std::vector<TableDef> tables;
    for (const TableDef& table : baseTables())
        if (table.database == SchemaDatabase::Accounting)
            tables.push_back(table);
    return tables;
}
