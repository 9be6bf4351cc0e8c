// The base tables are data only; these checks keep the data sound without a database, and keep
// it in step with what the dated steps expect to find before they run.
#include "sql/base_tables.h"

#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <string>

namespace {

// Tables that the dated steps and the upgrade driver create: a base table may refer to them,
// and none of them may be a base table.
const std::set<std::string> kStepCreatedTables = {
    "Version", "Chart", "User_Opr", "SMS_Template", "K_Mantaghe", "K_X1", "KM_X1", "SMS_Noe", "SMS_Send",
    "K_C_Setting", "tmp_K_Cart", "KN_X1", "K_NG", "K_D_Ghabz", "K_Ghabz", "G_Groh", "KT_Noe", "KT_Taj",
    "KT_Marasem", "KT_Pardakht", "KT_Marhom", "K_NBedehi", "K_Bedehi", "K_Check", "KH_Khadamat",
    "KH_Khadamat_Dtl", "KH_Sharh", "K_Check_Dtl", "KT_Khadamat", "KT_Khadamat_Dtl", "KT_Sharh", "KTH_Pardakht",
    "K_Jazb", "BB_Noe", "BB_Ghasab", "BB_Sefartvk", "BB_Pardakht", "B_Tasvie"};

// Folds case, so K_SetN and k_setn count as one name. Each byte is read as one Latin-1 character,
// which suits names in plain ASCII.
std::string lower(const char* text)
{
    return QString::fromLatin1(text).toLower().toStdString();
}

// Identifies a table across databases by the enumerator's number, a dot and the folded name.
// A_Kala is listed for both the program and the accounting database, so a set keyed by name alone
// would report it as a duplicate.
std::string key(SchemaDatabase database, const char* table)
{
    return std::to_string(static_cast<int>(database)) + '.' + lower(table);
}

// Returns the first entry of that database whose name matches without regard to case, or null. The
// pointer refers to an entry of the list itself, so callers must test it before following it and
// not keep it beyond the list's life.
const TableDef* findTable(const char* name, SchemaDatabase database)
{
    for (const TableDef& table : baseTables()) {
        if (table.database == database && lower(table.name) == lower(name))
            return &table;
    }
    return nullptr;
}

// Null when no column matches, otherwise a pointer into the table's own column list. Null is the
// wanted answer in LeaveOutEveryColumnAStepAdds and a failure in expectColumnsExist.
const ColumnDef* findColumn(const TableDef& table, const char* name)
{
    for (const ColumnDef& column : table.columns) {
        if (lower(column.name) == lower(name))
            return &column;
    }
    return nullptr;
}

bool isInteger(ColType type)
{
    return type == ColType::Int || type == ColType::SmallInt || type == ColType::TinyInt || type == ColType::BigInt;
}

// Records failures without stopping, so one run reports each missing column. The text in `what`
// only labels the messages.
void expectColumnsExist(const TableDef& table, const std::vector<const char*>& columns, const std::string& what)
{
    // An empty list would pass the loop below without a single check, so it counts as a failure
    // itself. Callers for which an empty list is legitimate must test for that first.
    EXPECT_FALSE(columns.empty()) << table.name << ": " << what << " names no column";
    for (const char* column : columns)
        EXPECT_NE(findColumn(table, column), nullptr)
            << table.name << ": " << what << " names missing column " << column;
}

TEST(BaseTables, NamesAreUniqueWithinEachDatabase)
{
    std::set<std::string> tables;
    for (const TableDef& table : baseTables()) {
        // insert() gives false in `second` when the key is already there, so it is the later of
        // two equal names that gets reported.
        EXPECT_TRUE(tables.insert(key(table.database, table.name)).second) << "table listed twice: " << table.name;
        // A fresh set for each table: two tables may share a column name, but one table may not
        // repeat it, not even in another case.
        std::set<std::string> columns;
        for (const ColumnDef& column : table.columns)
            EXPECT_TRUE(columns.insert(lower(column.name)).second) << table.name << " repeats column " << column.name;
        EXPECT_FALSE(table.columns.empty()) << table.name;
    }
}

TEST(BaseTables, NoTableIsOneThatAStepCreates)
{
    // A name in the set is barred whichever database the base table belongs to, and it is matched
    // by exact spelling.
    for (const TableDef& table : baseTables())
        EXPECT_EQ(kStepCreatedTables.count(table.name), 0u) << table.name << " is created by a step";
}

TEST(BaseTables, KeysAndIndexesNameColumnsOfTheirTable)
{
    for (const TableDef& table : baseTables()) {
        // A table may go without a primary key, but expectColumnsExist fails on an empty list,
        // hence the condition.
        if (!table.primaryKey.empty())
            expectColumnsExist(table, table.primaryKey, "primary key");
        for (const UniqueDef& unique : table.unique) {
            // The name follows from the table's: one on K_SetN has to be IX_K_SetN. Two unique
            // constraints on one table would therefore have to share a name.
            EXPECT_EQ(std::string(unique.name), std::string("IX_") + table.name);
            expectColumnsExist(table, unique.columns, unique.name);
        }
        for (const IndexDef& index : table.indexes)
            expectColumnsExist(table, index.columns, index.name);
        for (const ForeignKeyDef& foreign : table.foreignKeys) {
            // The name joins both tables: a key from A_Kala to A_Groh would have to be
            // FK_A_Kala_A_Groh.
            EXPECT_EQ(std::string(foreign.name), std::string("FK_") + table.name + '_' + foreign.referencedTable);
            expectColumnsExist(table, foreign.columns, foreign.name);
            // Referencing and referenced columns pair up by position, so the two lists must be
            // equally long.
            EXPECT_EQ(foreign.columns.size(), foreign.referencedColumns.size()) << foreign.name;
        }
    }
}

TEST(BaseTables, ForeignKeysReferToEarlierOrStepCreatedTables)
{
    // Grows as the loop goes, so at each table it holds just those listed before. This makes the
    // order of the list part of its contract: a base table moved above one it refers to fails
    // here.
    std::set<std::string> seen;
    for (const TableDef& table : baseTables()) {
        for (const ForeignKeyDef& foreign : table.foreignKeys) {
            const bool earlier = seen.count(key(table.database, foreign.referencedTable)) > 0;
            EXPECT_TRUE(earlier || kStepCreatedTables.count(foreign.referencedTable) > 0)
                << foreign.name << " refers to " << foreign.referencedTable << ", neither earlier nor step-made";
            // A step-created table has no definition to look into, so the referenced columns are
            // checked only when the target is a base table of the same database.
            if (const TableDef* target = findTable(foreign.referencedTable, table.database))
                expectColumnsExist(*target, foreign.referencedColumns, foreign.name);
        }
        // Added after the table's own foreign keys were checked, so a base table that refers to
        // itself does not count as earlier.
        seen.insert(key(table.database, table.name));
    }
}

// SQLite numbers a column by itself only when it is the table's whole integer primary key.
TEST(BaseTables, IdentityColumnsAreWholeIntegerPrimaryKeys)
{
    for (const TableDef& table : baseTables()) {
        for (const ColumnDef& column : table.columns) {
            if (!column.identity)
                continue;
            EXPECT_TRUE(isInteger(column.type)) << table.name << '.' << column.name;
            EXPECT_FALSE(column.nullable) << table.name << '.' << column.name;
            // Has to end the test on failure, because front() below is undefined on an empty key.
            ASSERT_EQ(table.primaryKey.size(), 1u) << table.name << '.' << column.name;
            EXPECT_EQ(lower(table.primaryKey.front()), lower(column.name)) << table.name;
        }
    }
}

TEST(BaseTables, SizedTypesCarryTheirSize)
{
    for (const TableDef& table : baseTables()) {
        for (const ColumnDef& column : table.columns) {
            // Only these four types are held to a length above zero; the length of a column of
            // another type is not looked at.
            const bool sized = column.type == ColType::VarChar || column.type == ColType::NVarChar
                               || column.type == ColType::Char || column.type == ColType::Decimal;
            if (sized) {
                EXPECT_GT(column.length, 0) << table.name << '.' << column.name;
            }
        }
    }
}

// One table with the columns a check is about. The lists of added, read and referred-to columns
// share this type, and the test that walks a list decides whether a column should be present or
// absent.
struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
    // Last and defaulted, so that entries for the program database can leave it out.
    SchemaDatabase database = SchemaDatabase::Program;
};

// Columns that the dated steps add: present beforehand, the step's ALTER TABLE ... ADD fails.
const std::vector<TableColumns> kStepAddedColumns = {
    {"K_Velmar", {"ID_K_X1", "K_SM1", "Date_T", "ID_G_Groh", "ID_K_Jazb", "ADD_2"}},
    {"K_Velmar_M", {"ID_K_M", "ID_KM_X1", "KM_SM1", "Radif", "Date_T", "ID_G_Groh", "ID_K_Jazb", "ADD_2"}},
    {"K_Setting", {"SX1", "SXM1", "KMX1", "KMXM1", "KNX1", "SMS_Matn_K", "SMS_Matn_KM", "SMS_Matn_KA", "SMS_K",
                   "SMS_KA", "Code_H_KH", "Code_SF_KH", "Sharh_KH", "Code_H_KT", "Code_SF_KT", "Sharh_KT", "Sharh_KTP",
                   "Code_H_KTH", "Code_SF_KTH", "Sharh_KTH", "Sharh_Check", "SMS_KG", "SMS_Matn_KG", "Sharh_KB",
                   "Sharh_KBB", "Sharh_KBBP", "SMS_Z", "SMS_Matn_Z"}},
    {"A_Faktor", {"Dore", "Code_KM", "Noe_BG"}},
    {"B_Naghd", {"ID_KN_X1", "Horof", "Code_KM", "Noe_BG", "Fish"}},
    {"K_KM_Ghabz", {"ID_K_SetN", "Babat", "Fish", "Resid", "Noe_BG", "ID_UV", "Ghabz_Daste"}},
    {"PUser", {"BGN", "Date_BGN", "ID_BGN", "BMT"}, SchemaDatabase::Common},
};

// Columns that the dated steps, their views and their functions read, convert or alter.
const std::vector<TableColumns> kStepReadColumns = {
    {"K_Velmar", {"Code_K", "Jens", "Name_K", "Fame_K", "Mobile", "Tel"}},
    {"K_Velmar_M", {"Code_KM", "ID_K_SetN", "ID_SH", "Modat", "Date_S", "Jens", "Name_KM", "Fame_KM", "Mobile", "Tel"}},
    {"K_Setting", {"ID_SH", "Dore", "TOP_Select", "SharhVM", "SharhBM"}},
    {"A_Faktor", {"Code_F", "Date_F", "Code_K", "ID_K_SetK", "Matn", "BGN", "ID_SH", "ID_U"}},
    {"A_FFaktor", {"ID_FF", "Code_F", "ID_K", "Num_K", "Code_K", "Price"}},
    {"B_Naghd", {"Code_K", "Price", "ID_U", "Date_N"}},
    {"K_KM_Ghabz", {"ID_K_MG", "Code_KM", "Code_KT", "Price", "Date_S", "BGM", "Date_V", "ID_SH", "BGN"}},
    {"K_SetN", {"ID_K_SetN", "Code_H", "Code_SF", "Code_Pr", "Code_Hz"}},
    {"B_Kelvash", {"Code_SN", "Code_H", "Code_SFH"}},
    {"K_Tahsildar", {"Code_KT", "Code_H", "Code_SF", "Code_Hz", "Code_SFz"}},
    {"A_Kala", {"ID_K", "Name_K"}},
    {"PUser", {"ID_U", "Code_U", "EN_M", "EN_K", "EN_R", "EN_S"}, SchemaDatabase::Common},
};

TEST(BaseTables, LeaveOutEveryColumnAStepAdds)
{
    for (const TableColumns& entry : kStepAddedColumns) {
        const TableDef* table = findTable(entry.table, entry.database);
        // Ends the test when the table itself is missing, since the loop below dereferences the
        // pointer.
        ASSERT_NE(table, nullptr) << entry.table;
        for (const char* column : entry.columns)
            EXPECT_EQ(findColumn(*table, column), nullptr) << entry.table << '.' << column << " is added by a step";
    }
}

TEST(BaseTables, HoldEveryColumnAStepReads)
{
    for (const TableColumns& entry : kStepReadColumns) {
        const TableDef* table = findTable(entry.table, entry.database);
        ASSERT_NE(table, nullptr) << entry.table;
        // The label gives messages such as "K_SetN: a step names missing column Code_H".
        expectColumnsExist(*table, entry.columns, "a step");
    }
}

// A step that makes a column nullable, widens it or changes its type starts from the old form.
TEST(BaseTables, ColumnsAStepChangesHaveTheirEarlierForm)
{
    // Looks up one column and returns a copy. The fatal ASSERT macros cannot be used in a function
    // that returns a value, so a miss is recorded with EXPECT and the test goes on.
    const auto column = [](const char* table, const char* name, SchemaDatabase database = SchemaDatabase::Program) {
        const TableDef* def = findTable(table, database);
        const ColumnDef* found = def ? findColumn(*def, name) : nullptr;
        EXPECT_NE(found, nullptr) << table << '.' << name;
        // Returned on a miss only to spare the checks below a null pointer; the test has already
        // failed by then, whatever they make of it.
        return found ? *found : ColumnDef{.name = name, .type = ColType::Text};
    };
    EXPECT_FALSE(column("B_Naghd", "Code_K").nullable);
    EXPECT_FALSE(column("A_Faktor", "Code_K").nullable);
    // Only inequality is asked for: any type but the new one leaves the step a change to make.
    EXPECT_NE(column("K_Setting", "TOP_Select").type, ColType::Int);
    for (const char* table : {"B_Naghd", "A_Faktor"})
        EXPECT_NE(column(table, "ID_U").type, ColType::SmallInt) << table;
    for (const char* name : {"EN_S", "EN_M", "EN_K", "EN_R"}) {
        const ColumnDef list = column("PUser", name, SchemaDatabase::Common);
        EXPECT_EQ(list.type, ColType::VarChar) << name;
        // A length of 149 passes and 150 fails, so the earlier form has to be the narrower one.
        EXPECT_LT(list.length, 150) << name;
    }
}

// The archive columns are added only to a user table of fewer than sixteen columns, counted
// after the status column has been added.
TEST(BaseTables, UserTableLeavesRoomForTheArchiveColumns)
{
    const TableDef* users = findTable("PUser", SchemaDatabase::Common);
    ASSERT_NE(users, nullptr);
    // The one added stands for the status column. With 14 base columns the sum is 15 and passes; a
    // fifteenth makes it 16 and fails.
    EXPECT_LT(users->columns.size() + 1, 16u);
    // Guards the indexes 1 and 2 below, which pin the second and third columns by position.
    ASSERT_GE(users->columns.size(), 3u);
    EXPECT_EQ(lower(users->columns[1].name), "code_u");
    EXPECT_EQ(lower(users->columns[2].name), "name_u");
}

// Steps add foreign keys to these columns; PostgreSQL accepts a foreign key only onto a key.
TEST(BaseTables, ColumnsThatStepsReferToAreKeys)
{
    const std::vector<TableColumns> targets = {
        {"K_Velmar", {"Code_K"}},
        {"K_Velmar_M", {"Code_KM"}},
        {"K_SetN", {"ID_K_SetN"}},
        {"B_Kelvash", {"Code_SN"}},
        {"K_Tahsildar", {"Code_KT"}},
        {"AD_Koche", {"ID_AKx"}},
        {"PUser", {"ID_U"}, SchemaDatabase::Common},
        {"Hesab", {"ID_H"}, SchemaDatabase::Accounting},
        {"H_Sarfasl_H", {"ID_SFH"}, SchemaDatabase::Accounting},
        {"H_Project", {"ID_Pr"}, SchemaDatabase::Accounting},
        {"H_Hazine", {"ID_Hz"}, SchemaDatabase::Accounting},
        {"H_THesab", {"ID_HT"}, SchemaDatabase::Accounting},
        {"A_Kala", {"ID_K"}, SchemaDatabase::Accounting},
    };
    for (const TableColumns& target : targets) {
        const TableDef* table = findTable(target.table, target.database);
        ASSERT_NE(table, nullptr) << target.table;
        // The sizes must be equal: a wider primary key that merely contains the column would not
        // make it unique by itself, and PostgreSQL would refuse the reference.
        ASSERT_EQ(table->primaryKey.size(), target.columns.size()) << target.table;
        for (size_t i = 0; i < target.columns.size(); ++i)
            EXPECT_EQ(lower(table->primaryKey[i]), lower(target.columns[i])) << target.table;
    }
}

// The goods catalogue lives in the program database until an accounting year is set, and in
// the accounting database after: both copies must have the same shape.
TEST(BaseTables, CatalogueHasTheSameShapeInBothDatabases)
{
    for (const char* name : {"A_T_Vahed", "A_TAnbar", "A_SathGroh", "A_Groh", "A_Kala"}) {
        const TableDef* program = findTable(name, SchemaDatabase::Program);
        const TableDef* accounting = findTable(name, SchemaDatabase::Accounting);
        ASSERT_NE(program, nullptr) << name;
        ASSERT_NE(accounting, nullptr) << name;
        // Has to hold before the loop, which uses one index for both column lists.
        ASSERT_EQ(program->columns.size(), accounting->columns.size()) << name;
        for (size_t i = 0; i < program->columns.size(); ++i) {
            // Position counts as well as name, so the same columns in another order fail. Lengths
            // and nullability are not compared.
            EXPECT_EQ(lower(program->columns[i].name), lower(accounting->columns[i].name)) << name;
            EXPECT_EQ(program->columns[i].type, accounting->columns[i].type) << name;
        }
    }
}

}
