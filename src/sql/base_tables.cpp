#include "sql/base_tables.h"

// Where an entry says "types not given; from usage", its types were chosen from how the program
// reads and writes the columns: keys Int, look-up codes SmallInt, names VarChar(50),
// dates VarChar(10), amounts Money, statuses TinyInt, text widths from the input boxes.

// Entries leave out the key lists they do not use; those members are meant to start empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using T = ColType;
using DB = SchemaDatabase;

ColumnDef required(const char* name, ColType type, int length = 0)
{
    return {.name = name, .type = type, .length = length, .nullable = false};
}

ColumnDef optional(const char* name, ColType type, int length = 0)
{
    return {.name = name, .type = type, .length = length};
}

// Identity keys are always the table's whole primary key: SQLite numbers only its rowid key.
ColumnDef counter(const char* name, ColType type = T::Int)
{
    return {.name = name, .type = type, .nullable = false, .identity = true};
}

ColumnDef quantity(const char* name)
{
    return {.name = name, .type = T::Decimal, .length = 18, .nullable = false, .scale = 3};
}

// A table of codes and names picked through the code-table picker: the picker reads the code as
// the first column and the name as the second. A unique name constraint is named IX_<table>.
TableDef codeTable(const char* table, const char* key, const char* name, const char* uniqueName = nullptr,
                   DB database = DB::Program)
{
    TableDef def{.name = table,
                 .database = database,
                 .columns = {required(key, T::SmallInt), required(name, T::VarChar, 50)},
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
         .columns = {counter("ID_U", T::SmallInt),
                     required("Code_U", T::Int),
                     required("Name_U", T::VarChar, 50),
                     optional("ID_S", T::VarChar, 150),
                     optional("Pass", T::VarChar, 36),
                     optional("EN_S", T::VarChar, 100),
                     optional("SLW", T::VarChar, 10),
                     optional("EN_M", T::VarChar, 100),
                     optional("MLW", T::VarChar, 10),
                     optional("EN_K", T::VarChar, 100),
                     optional("KLW", T::VarChar, 10),
                     optional("EN_R", T::VarChar, 100),
                     optional("RLW", T::VarChar, 10),
                     required("User_Noe_BG", T::TinyInt)},
         .primaryKey = {"ID_U"}},

        // The organisation's single row: its code, name and address.
        // Types not given except Code_Company; from usage.
        {.name = "Setting",
         .database = DB::Common,
         .columns = {required("Code_Company", T::Int),
                     optional("Name_Company", T::VarChar, 50),
                     optional("Matn", T::VarChar, 250),
                     optional("Company_Add", T::VarChar, 250),
                     optional("ServerName", T::VarChar, 50)}},

        // Usage log: one row when a user logs in and one when the program closes.
        // Types not given; from usage.
        {.name = "sysUse",
         .database = DB::Common,
         .columns = {required("ID_U", T::SmallInt),
                     required("DTF", T::VarChar, 10),
                     required("Name_Com", T::VarChar, 50),
                     required("Name_Pr", T::VarChar, 50),
                     required("Noe", T::TinyInt)}},

        // Shortcut buttons of each user per program kind.
        // The columns after the first are read by position. Types not given; from usage.
        {.name = "User_SC",
         .database = DB::Common,
         .columns = {counter("ID_SC"),
                     required("ID_U", T::Int),
                     required("Index_Sc", T::SmallInt),
                     required("Caption", T::VarChar, 50),
                     required("ToolTip", T::VarChar, 50),
                     required("Name_Form", T::VarChar, 50),
                     required("Noe_Pr", T::Int)},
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
         .columns = {counter("ID_AN"),
                     required("Code_AN", T::VarChar, 2),
                     required("Name_AN", T::VarChar, 50),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"ID_AN"},
         .unique = {{.name = "IX_A_TAnbar", .columns = {"Code_AN"}}}},

        // Levels of the goods-group tree and the digits of a group's own code on each.
        // Types not given; from usage.
        {.name = "A_SathGroh",
         .database = database,
         .columns = {counter("ID_SG"),
                     required("Code_SG", T::SmallInt),
                     required("Name_SG", T::VarChar, 50),
                     required("Len_SG", T::TinyInt)},
         .primaryKey = {"ID_SG"}},

        // Goods groups; a first-level group also names its store.
        // Types not given; from usage.
        {.name = "A_Groh",
         .database = database,
         .columns = {counter("ID_G"),
                     required("Code_G", T::VarChar, 50),
                     required("Code_GT", T::VarChar, 10),
                     required("Name_G", T::VarChar, 50),
                     required("Code_GG", T::VarChar, 50),
                     required("ID_SG", T::SmallInt),
                     optional("ID_AN", T::Int),
                     optional("Code_AN", T::VarChar, 2)},
         .primaryKey = {"ID_G"},
         .unique = {{.name = "IX_A_Groh", .columns = {"Code_G"}}},
         .foreignKeys = {{.name = "FK_A_Groh_A_TAnbar", .columns = {"ID_AN"}, .referencedTable = "A_TAnbar",
                          .referencedColumns = {"ID_AN"}}}},

        // Goods with their units, pack size, reorder level, prices and unit weight.
        // BGN 0 marks an active item. Types not given; from usage.
        {.name = "A_Kala",
         .database = database,
         .columns = {counter("ID_K"),
                     required("Code_K", T::VarChar, 20),
                     required("Code_KT", T::VarChar, 3),
                     required("SN", T::VarChar, 15),
                     required("Name_K", T::VarChar, 50),
                     required("Matn_K", T::VarChar, 50),
                     required("ID_VH", T::Int),
                     required("ID_G", T::Int),
                     required("BGN", T::TinyInt),
                     required("Code_G", T::VarChar, 50),
                     quantity("Num_J"),
                     required("ID_VH_J", T::Int),
                     required("Had", T::Int),
                     required("Price_1", T::Money),
                     required("Price_2", T::Money),
                     required("Price_3", T::Money),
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
         .columns = {required("ID_AK", T::SmallInt),
                     required("Name_AK", T::VarChar, 50),
                     counter("ID_AKx"),
                     required("ID_AM", T::SmallInt),
                     optional("Code_AMK", T::VarChar, 20),
                     optional("Name_AMK", T::VarChar, 60)},
         .primaryKey = {"ID_AKx"},
         .unique = {{.name = "IX_AD_Koche", .columns = {"ID_AM", "ID_AK"}}}},

        // Jobs of benefactors.
        codeTable("K_Jop", "ID_K_Jop", "Name_K_Jop", "IX_K_Jop"),

        // Income headings of the benefactor side with the accounts they post to.
        // Types not given; from usage.
        {.name = "K_SetN",
         .columns = {required("ID_K_SetN", T::SmallInt),
                     required("Name_K_SetN", T::VarChar, 50),
                     optional("Code_H", T::VarChar, 25),
                     optional("Code_SF", T::Int),
                     optional("Code_Pr", T::Int),
                     optional("Code_Hz", T::Int)},
         .primaryKey = {"ID_K_SetN"}},

        // Kinds of donated goods with the party account, project and cost centre they post to.
        // Types not given; from usage.
        {.name = "K_SetK",
         .columns = {required("ID_K_SetK", T::SmallInt),
                     required("Name_K_SetK", T::VarChar, 50),
                     optional("Code_HT", T::Int),
                     optional("Code_Pr", T::Int),
                     optional("Code_Hz", T::Int)},
         .primaryKey = {"ID_K_SetK"}},

        // Cashiers: the cash boxes with their holders and accounts.
        // The first seven columns are written by position. Types not given; from usage.
        {.name = "B_Kelvash",
         .columns = {required("Code_SN", T::SmallInt),
                     optional("Name_SN", T::VarChar, 50),
                     required("Fame_SN", T::VarChar, 50),
                     optional("Min_SN", T::Money),
                     optional("Max_SN", T::Money),
                     optional("Code_H", T::VarChar, 25),
                     optional("Code_SFH", T::Int),
                     optional("ID_U", T::SmallInt),
                     required("BGN", T::TinyInt),
                     optional("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_SN"}},

        // Collectors with their commission and their two accounts.
        // The first nine columns are written by position. Heading codes are numbers, as the
        // posting views put them beside the other headings. Types not given except Code_KT;
        // from usage.
        {.name = "K_Tahsildar",
         .columns = {required("Code_KT", T::SmallInt),
                     required("Name_KT", T::VarChar, 50),
                     optional("Tel", T::VarChar, 10),
                     optional("Mobile", T::VarChar, 11),
                     optional("Darsad_KT", T::TinyInt),
                     optional("Code_H", T::VarChar, 20),
                     optional("Code_SF", T::BigInt),
                     optional("Code_Hz", T::VarChar, 20),
                     optional("Code_SFz", T::BigInt),
                     optional("ID_U", T::SmallInt),
                     required("BGN", T::TinyInt),
                     optional("ID_SH", T::SmallInt)},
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
         .columns = {required("ID_SH", T::Int),
                     optional("TOP_Select", T::SmallInt),
                     optional("BackDir", T::VarChar, 100),
                     optional("Dore", T::Int),
                     optional("SharhS", T::VarChar, 50),
                     optional("SharhSM", T::VarChar, 50),
                     optional("SharhVM", T::VarChar, 50),
                     optional("SharhBM", T::VarChar, 50),
                     optional("ID_U", T::Int)},
         .primaryKey = {"ID_SH"}},

        // Fixed texts printed on participation receipts, one row per office.
        // The texts are read by position after the office number. Types not given; widths from
        // the input boxes.
        {.name = "KM_Setting",
         .columns = {required("ID_SH", T::Int),
                     optional("Matn_G0", T::VarChar, 50),
                     optional("Matn_G1", T::VarChar, 250),
                     optional("Matn_G2", T::VarChar, 50),
                     optional("Matn_G3", T::VarChar, 50),
                     optional("Matn_G4", T::VarChar, 250),
                     optional("Matn_G5", T::VarChar, 100),
                     optional("Matn_G6", T::VarChar, 100),
                     optional("Matn_G7", T::VarChar, 100),
                     optional("Matn_G8", T::VarChar, 100),
                     optional("Matn_G9", T::VarChar, 250),
                     optional("Matn_G10", T::VarChar, 250)},
         .primaryKey = {"ID_SH"}},
    };
}

std::vector<TableDef> programBenefactors()
{
    return {
        // General benefactors.
        // The first fourteen columns are read and written by position. Types not given; from usage.
        {.name = "K_Velmar",
         .columns = {required("Code_K", T::Int),
                     required("Name_K", T::VarChar, 50),
                     required("Fame_K", T::VarChar, 50),
                     required("Jens", T::TinyInt),
                     required("Date_S", T::VarChar, 10),
                     optional("Date_E", T::VarChar, 10),
                     optional("Tel", T::VarChar, 11),
                     optional("Fax", T::VarChar, 11),
                     optional("Mobile", T::VarChar, 11),
                     required("ID_AKx", T::Int),
                     optional("P_ADD", T::VarChar, 200),
                     required("ID_K_Jop", T::SmallInt),
                     optional("Email", T::VarChar, 50),
                     optional("Matn", T::VarChar, 250),
                     optional("ID_U", T::SmallInt),
                     required("BGN", T::TinyInt),
                     optional("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_K"}},

        // Participating benefactors with their monthly pledge and its period in months.
        // The first seventeen columns are read and written by position. Types not given; from usage.
        {.name = "K_Velmar_M",
         .columns = {required("Code_KM", T::Int),
                     required("Name_KM", T::VarChar, 50),
                     required("Fame_KM", T::VarChar, 50),
                     required("Jens", T::TinyInt),
                     required("Date_S", T::VarChar, 10),
                     optional("Date_E", T::VarChar, 10),
                     optional("Tel", T::VarChar, 11),
                     optional("Fax", T::VarChar, 11),
                     optional("Mobile", T::VarChar, 11),
                     required("ID_AKx", T::Int),
                     optional("P_ADD", T::VarChar, 200),
                     required("ID_K_Jop", T::SmallInt),
                     required("ID_K_SetN", T::SmallInt),
                     optional("Email", T::VarChar, 50),
                     optional("Matn", T::VarChar, 250),
                     required("Price", T::Money),
                     required("Modat", T::TinyInt),
                     optional("ID_U", T::SmallInt),
                     required("BGN", T::TinyInt),
                     optional("ID_SH", T::SmallInt)},
         .primaryKey = {"Code_KM"}},

        // Participation receipts issued to participating benefactors, with state (BGM) and collector.
        // Types not given except Code_KT, Price, ID_SH and Date_V; from usage.
        {.name = "K_KM_Ghabz",
         .columns = {counter("ID_K_MG"),
                     required("Code_KM", T::Int),
                     required("Code_KT", T::Int),
                     required("Price", T::Int),
                     required("Date_S", T::VarChar, 10),
                     required("BGM", T::TinyInt),
                     optional("Date_V", T::VarChar, 10),
                     optional("ID_SH", T::Int),
                     required("BGN", T::TinyInt),
                     optional("ID_U", T::SmallInt)},
         .primaryKey = {"ID_K_MG"}},

        // Cash donations received by a cashier.
        // The first six columns are read by position. Code_K is required until a later step lets
        // participating benefactors pay; ID_U has the narrower type a later step widens. Types
        // not given; from usage.
        {.name = "B_Naghd",
         .columns = {required("Code_N", T::Int),
                     required("Date_N", T::VarChar, 10),
                     required("ID_K_SetN", T::SmallInt),
                     required("Code_K", T::Int),
                     required("Price", T::Money),
                     required("Code_SN", T::SmallInt),
                     required("Matn", T::VarChar, 50),
                     required("ID_U", T::TinyInt),
                     required("BGN", T::TinyInt),
                     required("ID_SH", T::SmallInt)},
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
         .columns = {required("Code_F", T::Int),
                     required("Date_F", T::VarChar, 10),
                     required("Code_K", T::Int),
                     required("ID_K_SetK", T::SmallInt),
                     optional("Matn", T::VarChar, 100),
                     required("BGN", T::TinyInt),
                     optional("ID_SH", T::Int),
                     required("ID_U", T::TinyInt),
                     optional("Code_M", T::Int)},
         .primaryKey = {"Code_F"}},

        // Lines of a goods note: goods key and code, quantity and unit price.
        // Types not given; from usage.
        {.name = "A_FFaktor",
         .columns = {counter("ID_FF"),
                     required("Code_F", T::Int),
                     required("ID_K", T::Int),
                     required("Num_K", T::Float),
                     required("Code_K", T::VarChar, 20),
                     required("Price", T::Money)},
         .primaryKey = {"ID_FF"}},

        // Goods-invoice headers each workstation (ID_S) prepares for the accounting database.
        // Types not given; from usage.
        {.name = "Tmp_Faktor",
         .columns = {counter("ID_F"),
                     required("Code_F", T::Int),
                     required("Date_F", T::VarChar, 10),
                     required("SN_F", T::VarChar, 10),
                     optional("ID_HT", T::Int),
                     required("Takhfif_Kol", T::Money),
                     required("Matn", T::VarChar, 100),
                     required("Noe_F", T::TinyInt),
                     required("ID_U", T::SmallInt),
                     required("SN", T::Int),
                     optional("ID_S", T::Int),
                     optional("ID_Pr", T::SmallInt),
                     optional("ID_hz", T::SmallInt)},
         .primaryKey = {"ID_F"}},

        // Goods-invoice lines each workstation (ID_Sys) prepares for the accounting database.
        // Types not given; from usage.
        {.name = "Tmp_FFaktor",
         .columns = {counter("ID_FF"),
                     required("ID_F", T::Int),
                     optional("ID_K", T::Int),
                     required("Num_K", T::Float),
                     required("Price", T::Money),
                     required("Takhfif", T::Money),
                     required("Noe_FF", T::TinyInt),
                     required("Price_M", T::Money),
                     required("ID_Sys", T::Int),
                     required("Date_F", T::VarChar, 10)},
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
         .columns = {required("Code_S", T::Int),
                     optional("Code_SS", T::Int),
                     required("Name_S", T::VarChar, 50),
                     required("Fame_S", T::VarChar, 50),
                     optional("Jens", T::TinyInt),
                     required("ID_S_M", T::SmallInt),
                     required("ID_S_N", T::SmallInt),
                     optional("Name_S_NM", T::VarChar, 50),
                     required("ID_G_Groh", T::Int),
                     optional("ID_S_X1", T::SmallInt),
                     optional("S_SM1", T::VarChar, 50),
                     optional("ID_AKx", T::Int),
                     optional("P_ADD", T::VarChar, 200),
                     optional("Pelak", T::VarChar, 10),
                     optional("Mobile", T::VarChar, 11),
                     optional("Tel", T::VarChar, 11),
                     optional("Modat", T::TinyInt),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_S"}},

        // Kinds of emptying operation.
        codeTable("Noe_T", "ID_Noe_T", "Name_Noe_T"),

        // Collectors who empty the charity boxes.
        {.name = "S_Tahsildar",
         .columns = {required("Code_ST", T::SmallInt),
                     required("Name_ST", T::VarChar, 50),
                     optional("Mobile", T::VarChar, 11),
                     optional("Tel", T::VarChar, 11),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_ST"}},

        // Emptyings of charity boxes with the amount found and its receipt number.
        {.name = "S_Takhlie",
         .columns = {required("ID_S_T", T::Int),
                     required("Code_S", T::Int),
                     optional("Code_SS", T::Int),
                     required("Date_T", T::VarChar, 10),
                     required("ID_Noe_T", T::SmallInt),
                     required("Code_ST", T::SmallInt),
                     optional("Ghabz", T::Int),
                     required("Price", T::Money),
                     optional("STMX1", T::VarChar, 50),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"ID_S_T"}},

        // Coin vouchers: coins taken in (Noe_SP 1) or given out (0).
        {.name = "SP_Pol",
         .columns = {required("Code_SP", T::Int),
                     required("Noe_SP", T::TinyInt),
                     required("Date_SP", T::VarChar, 10),
                     optional("BABAT", T::VarChar, 100),
                     optional("Code_ST", T::SmallInt),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_SP"}},

        // Lines of a coin voucher: a coin's value and how many.
        {.name = "SP_Pol_DTL",
         .columns = {required("Code_SP", T::Int), required("Price", T::Money), required("NUM", T::Int)}},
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
         .columns = {required("Code_M", T::Int),
                     optional("Matn", T::VarChar, 250),
                     optional("ID_AKx", T::Int),
                     optional("P_ADD", T::VarChar, 200),
                     optional("Mobile", T::VarChar, 11),
                     optional("Tel", T::VarChar, 11),
                     required("ID_M_Khadamat", T::SmallInt),
                     required("ID_M_Sahm", T::SmallInt),
                     required("ID_M_Parvandeh", T::SmallInt),
                     required("ID_M_Elat", T::SmallInt),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_M"}},

        // Facilities recorded for an aid file.
        {.name = "MM_Emkan", .columns = {required("Code_M", T::Int)}},
        // Names linked to an aid file.
        {.name = "MM_MXM", .columns = {required("Code_M", T::Int)}},

        // Family members of aid files.
        {.name = "M_Afrad",
         .columns = {required("Code_AM", T::Int),
                     required("Code_M", T::Int),
                     required("Name_AM", T::VarChar, 50),
                     required("Fame_AM", T::VarChar, 50),
                     optional("Jens", T::TinyInt),
                     optional("Date_T", T::VarChar, 10),
                     optional("ID_M_Nesbat", T::SmallInt),
                     optional("Matn", T::VarChar, 250)},
         .primaryKey = {"Code_AM"}},

        // Copies of a file's family members made for one run of the program (ID_SYS).
        {.name = "tmp_Afrad",
         .columns = {required("ID_SYS", T::Int),
                     required("Code_AM", T::Int),
                     required("Code_M", T::Int),
                     required("Name_AM", T::VarChar, 50),
                     required("Fame_AM", T::VarChar, 50),
                     optional("Jens", T::TinyInt),
                     optional("Date_T", T::VarChar, 10),
                     optional("ID_M_Nesbat", T::SmallInt),
                     optional("Matn", T::VarChar, 250)}},

        // Diabetes records of family members; types as the list's own copy of them.
        {.name = "M_Dyabet",
         .columns = {optional("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Sale_Et", T::SmallInt),
                     required("ID_M_Bime", T::SmallInt),
                     required("Sale_Ozv", T::SmallInt),
                     required("Mobtala", T::VarChar, 15),
                     required("Avarez", T::VarChar, 10),
                     required("Daro", T::VarChar, 10),
                     required("Bimary", T::VarChar, 20),
                     required("Olaviat", T::TinyInt),
                     required("Control", T::TinyInt),
                     required("Price", T::Int),
                     required("Code_D", T::Int),
                     required("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)}},

        // Files attached to family members; types as the list's own copy of them.
        {.name = "M_Peyvast",
         .columns = {optional("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Noe_P", T::SmallInt),
                     required("Dir_P", T::VarChar, 150),
                     required("Matn", T::VarChar, 250)}},

        // Investigators who visit aid files and applicants.
        {.name = "M_Mohaghegh",
         .columns = {required("Code_MH", T::Int),
                     required("Name_MH", T::VarChar, 50),
                     optional("Mobile", T::VarChar, 11),
                     optional("Tel", T::VarChar, 11),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MH"}},

        // Income headings of the aid side with the accounts they post to.
        {.name = "M_SetN",
         .columns = {required("ID_M_SetN", T::SmallInt),
                     required("Name_M_SetN", T::VarChar, 50),
                     optional("Code_H", T::VarChar, 25),
                     optional("Code_SF", T::Int),
                     optional("Code_Pr", T::Int),
                     optional("Code_Hz", T::Int)},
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
         .columns = {required("Code_MG", T::Int),
                     required("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Date_MG", T::VarChar, 10),
                     required("ID_M_MG", T::SmallInt),
                     required("Code_MH", T::Int),
                     optional("Tahghigh", T::VarChar, 500),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MG"}},

        // Credit allocated to family members.
        {.name = "M_Etebar",
         .columns = {required("Code_ET", T::Int),
                     required("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Date_ET", T::VarChar, 10),
                     required("Price", T::Money),
                     required("Code_MH", T::Int),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_ET"}},

        // Cheques paid to aid files.
        {.name = "M_Check",
         .columns = {required("Code_Ch", T::Int),
                     required("Date_Ch", T::VarChar, 10),
                     required("Code_M", T::Int),
                     required("ID_M_SetN", T::SmallInt),
                     required("Price", T::Money),
                     required("SN_Ch", T::VarChar, 15),
                     required("Date_SC", T::VarChar, 10),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_Ch"}},

        // Goods baskets handed to aid files.
        {.name = "A_Sabad",
         .columns = {required("Code_Sb", T::Int),
                     required("Name_Sb", T::VarChar, 50),
                     required("Date_Sb", T::VarChar, 10),
                     optional("Matn", T::VarChar, 250),
                     optional("ID_U", T::SmallInt),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_Sb"}},

        // Scheduled visits of aid files at the distribution of goods.
        {.name = "A_Tozie",
         .columns = {required("Code_TZ", T::Int),
                     required("Code_M", T::Int),
                     required("Date_TZ", T::VarChar, 10),
                     required("Date_TG", T::VarChar, 10),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_TZ"}},

        // Doctors who admit aid recipients, with their monthly number of admissions.
        {.name = "D_Doctor",
         .columns = {required("Code_D", T::Int),
                     required("Name_Do", T::VarChar, 50),
                     optional("ADD_D", T::VarChar, 200),
                     optional("Tel", T::VarChar, 11),
                     required("Num_D", T::SmallInt),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_D"}},

        // Referral letters that send a family member to a doctor.
        {.name = "D_Moarefi",
         .columns = {required("Code_DM", T::Int),
                     required("Code_D", T::Int),
                     required("Code_M", T::Int),
                     optional("Code_AM", T::Int),
                     required("Date_DM", T::VarChar, 10),
                     optional("Tashkhis", T::VarChar, 100),
                     required("Price", T::Money),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_DM"}},

        // Fields in which institutions cooperate.
        codeTable("M_Nahad", "ID_M_Nahad", "Name_M_Nahad"),

        // Institutions that cooperate with the charity.
        {.name = "M_Moasese",
         .columns = {required("Code_MM", T::Int),
                     required("Name_MM", T::VarChar, 50),
                     optional("Name_Modir", T::VarChar, 50),
                     required("ID_M_Nahad", T::SmallInt),
                     optional("Date_S", T::VarChar, 10),
                     optional("Tel", T::VarChar, 11),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MM"}},

        // Referrals of family members to institutions.
        {.name = "M_Moarefi",
         .columns = {required("Code_MR", T::Int),
                     required("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Code_MM", T::Int),
                     required("Date_MR", T::VarChar, 10),
                     required("Price", T::Money),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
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
         .columns = {required("Code_V", T::Int),
                     required("Code_M", T::Int),
                     required("Date_S", T::VarChar, 10),
                     required("ID_V_Mored", T::SmallInt),
                     required("ID_M_SetN", T::SmallInt),
                     optional("Name_Z", T::VarChar, 50),
                     optional("Fame_Z", T::VarChar, 50),
                     required("Price_V", T::Money),
                     required("Num_G", T::SmallInt),
                     required("Price_B", T::Money),
                     required("BGN", T::TinyInt),
                     required("BGM", T::TinyInt)},
         .primaryKey = {"Code_V"}},

        // Instalments paid back on a loan.
        {.name = "G_Ghest", .columns = {required("Code_V", T::Int), required("Price", T::Money)}},

        // Jobs of orphan sponsors.
        codeTable("M_JOP", "ID_M_JOP", "Name_M_Jop"),

        // Sponsors of orphans.
        {.name = "M_Hami",
         .columns = {required("Code_MH", T::Int),
                     required("Name_MH", T::VarChar, 50),
                     required("Fame_MH", T::VarChar, 50),
                     optional("Jensiat", T::TinyInt),
                     required("ID_M_JOP", T::SmallInt),
                     optional("Date_SMH", T::VarChar, 10),
                     optional("Date_EMH", T::VarChar, 10),
                     optional("Tel", T::VarChar, 11),
                     optional("Mobile", T::VarChar, 11),
                     optional("ID_AKx", T::Int),
                     optional("P_ADD", T::VarChar, 200),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MH"}},

        // Links of a sponsor to an orphan with the amount pledged.
        {.name = "M_Hami_E",
         .columns = {required("Code_MHE", T::Int),
                     required("Code_MH", T::Int),
                     required("Code_AM", T::Int),
                     required("Code_M", T::Int),
                     required("Price", T::Money),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MHE"}},

        // Payments received from sponsors on a link; BGM 1 marks a valid payment.
        {.name = "M_Hami_D",
         .columns = {required("Code_MHD", T::Int),
                     required("Code_MHE", T::Int),
                     required("Price_D", T::Money),
                     optional("Matn", T::VarChar, 250),
                     required("BGM", T::TinyInt)},
         .primaryKey = {"Code_MHD"}},

        // Admissions of applicants; BGM 1 marks an open admission.
        {.name = "MP_Paziresh",
         .columns = {required("Code_MP", T::Int),
                     required("Name_MP", T::VarChar, 50),
                     required("Fame_MP", T::VarChar, 50),
                     optional("Hamsar_MP", T::VarChar, 50),
                     optional("Shenasname_MP", T::VarChar, 15),
                     required("Date_MP", T::VarChar, 10),
                     optional("Matn_MP", T::VarChar, 250),
                     required("Code_MH", T::Int),
                     required("BGM", T::TinyInt),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MP"}},

        // Results of investigations of applicants.
        codeTable("M_Natije", "ID_M_Natije", "Name_M_Natije"),

        // Investigations of applicants.
        {.name = "MP_Tahghigh",
         .columns = {required("Code_MPT", T::Int),
                     required("Code_MP", T::Int),
                     required("Code_MH", T::Int),
                     required("ID_M_Natije", T::SmallInt),
                     required("Date_MPT", T::VarChar, 10),
                     optional("Tahghigh", T::VarChar, 500),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_MPT"}},

        // Deductions from and additions to pensions of family members.
        {.name = "M_HG_Kasr",
         .columns = {required("Code_HGK", T::Int),
                     required("Code_AM", T::Int),
                     required("Code_M", T::Int),
                     required("Date_ET", T::VarChar, 10),
                     required("Price", T::Money),
                     required("IS_Block", T::TinyInt),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_HGK"}},

        // Payment factors of pensions by family size and period.
        {.name = "M_HG_Avamel",
         .columns = {required("Code_HGA", T::Int),
                     required("Name_HGA", T::VarChar, 50),
                     required("Price_HGA", T::Money),
                     required("Date_HGA_AZ", T::VarChar, 10),
                     required("Date_HGA_TA", T::VarChar, 10),
                     required("Num_HGA", T::TinyInt),
                     optional("Matn_HGA", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
         .primaryKey = {"Code_HGA"}},

        // Results of the review of a request.
        codeTable("M_SNatije", "ID_M_SNatije", "Name_M_SNatije"),

        // Requests of aid files with their review and the amount allocated.
        {.name = "M_Darkhast",
         .columns = {required("Code_ED", T::Int),
                     required("Code_M", T::Int),
                     required("Code_AM", T::Int),
                     required("Code_MH", T::Int),
                     required("ID_M_MG", T::SmallInt),
                     required("ID_M_SNatije", T::SmallInt),
                     required("Date_ED", T::VarChar, 10),
                     required("Price", T::Money),
                     optional("Matn", T::VarChar, 250),
                     required("BGN", T::TinyInt)},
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
         .columns = {counter("ID_H"), required("Code_H", T::VarChar, 25)},
         .primaryKey = {"ID_H"}},

        // Ledger headings.
        {.name = "H_Sarfasl_H",
         .database = DB::Accounting,
         .columns = {counter("ID_SFH"), required("Code_SF", T::VarChar, 10)},
         .primaryKey = {"ID_SFH"}},

        // Which ledger heading each account stands under.
        {.name = "H_Sarfasl_Hesab",
         .database = DB::Accounting,
         .columns = {required("ID_SFH", T::Int),
                     required("Code_SF", T::VarChar, 10),
                     required("Code_H", T::VarChar, 25)}},

        // Projects.
        {.name = "H_Project",
         .database = DB::Accounting,
         .columns = {counter("ID_Pr", T::SmallInt), required("Code_Pr", T::Int)},
         .primaryKey = {"ID_Pr"}},

        // Cost centres.
        {.name = "H_Hazine",
         .database = DB::Accounting,
         .columns = {counter("ID_Hz", T::SmallInt), required("Code_Hz", T::Int)},
         .primaryKey = {"ID_Hz"}},

        // Party accounts that goods invoices are drawn on.
        {.name = "H_THesab",
         .database = DB::Accounting,
         .columns = {counter("ID_HT"), required("Code_HT", T::Int), optional("Name_HT", T::VarChar, 50)},
         .primaryKey = {"ID_HT"}},

        // Ready-made voucher descriptions offered to the user.
        // The key is read as the first column and the text as the second.
        {.name = "H_TSHarh",
         .database = DB::Accounting,
         .columns = {counter("ID_HSH"), required("SHarh", T::VarChar, 250)},
         .primaryKey = {"ID_HSH"}},
    };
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
