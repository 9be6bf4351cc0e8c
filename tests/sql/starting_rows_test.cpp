// A new program database starts with the rows its windows expect; an older database brought
// up to date keeps the rows it had and gets none of them.
#include "schema_fixture.h"
#include "support/scripted_prompter.h"

#include "core/startup.h"
#include "sql/starting_rows.h"

namespace {

class StartingRows : public SchemaTest {
protected:
    // The values of a starting row as the database holds them, joined by "|".
    static QString stored(const StartingRow& row)
    {
        QStringList columns;
        for (const auto& [column, value] : row.values)
            columns << QLatin1String(column);
        const QStringList found =
            rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                     .arg(columns.join(QStringLiteral(", ")), QLatin1String(row.table), columns.first(),
                          row.values.front().second.toString()));
        return found.value(0);
    }

    static QString expected(const StartingRow& row)
    {
        QStringList values;
        for (const auto& [column, value] : row.values)
            values << value.toString();
        return values.join(QLatin1Char('|'));
    }

    ScriptedPrompter prompter;
};

TEST_P(StartingRows, ANewDatabaseHoldsThemWithTheColumnsLaterStepsAdded)
{
    ASSERT_TRUE(MdlUpdate_CreateUserOpr());
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    for (const StartingRow& row : MDL_Starting_Rows())
        EXPECT_EQ(stored(row), expected(row)) << row.table;
    // The office's row went through every step, as an older database's did.
    EXPECT_EQ(rows(QStringLiteral("SELECT SX1, SMS_Matn_K, SMS_K, SMS_KA FROM K_Setting")), QStringList{QStringLiteral("||0|0")});

    g_TOP_Select = 0;
    MDL_Load_K_Setting();
    EXPECT_EQ(g_TOP_Select, 200);
    EXPECT_EQ(g_Dore, 0);
}

TEST_P(StartingRows, AnOlderDatabaseKeepsItsOwnRows)
{
    createBaseDatabase();
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO K_Jop (ID_K_Jop, Name_K_Jop) VALUES (5, 'x')")));
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_Jop, Name_K_Jop FROM K_Jop")), QStringList{QStringLiteral("5|x")});
    for (const char* table : {"K_Setting", "KM_Setting", "K_SetN", "AD_Mantaghe", "AD_Koche", "A_SathGroh", "SMS_Noe"})
        EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table)).isEmpty()) << table;
}

VELMARIS_ON_EVERY_ENGINE(StartingRows);

}
