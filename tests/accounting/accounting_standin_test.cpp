// The stand-in accounting database as the schema tool makes it: on either engine, beside the
// program's databases, filled with what the program's records name, and made again without
// doubling a row.
#include "accounting_fixture.h"
#include "support/build_paths.h"

#include <QProcess>

namespace {

class AccountingStandIn : public AccountingDatabase {
protected:
    // The tool's exit code for these arguments after the target.
    int runTool(const QStringList& more)
    {
        const QStringList target = engine() == Engine::SQLite
                                       ? QStringList{QStringLiteral("--sqlite"), g_Path_Data}
                                       : QStringList{QStringLiteral("--pg"), pgConninfo()};
        QProcess tool;
        tool.start(BuildPaths::schemaTool(), target + more);
        EXPECT_TRUE(tool.waitForFinished(240000));
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
};

TEST_P(AccountingStandIn, MadeAndFilledByTheSchemaTool)
{
    insert("K_SetN", {{"ID_K_SetN", 5}, {"Name_K_SetN", QStringLiteral("صدقات")}, {"Code_H", QStringLiteral("4105")},
                      {"Code_SF", 41}});
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runTool({QStringLiteral("--accounting"), QStringLiteral("94")}), 0);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_H, COUNT(*) FROM %1 GROUP BY Code_H").arg(standin("Hesab"))),
                  (QStringList{QStringLiteral("1101|1"), QStringLiteral("2101|1"), QStringLiteral("4101|1"),
                               QStringLiteral("4102|1"), QStringLiteral("4105|1")}));
    }
    // A period not made before is made whole.
    ASSERT_EQ(runTool({QStringLiteral("--accounting"), QStringLiteral("93")}), 0);
    g_DBName_Hesab = MDL_Accounting_Database(93);
    MDL_Attach_Accounting();
    EXPECT_TRUE(MDL_Accounting_Reachable(Con_H, g_DBName_Hesab));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                         .arg(MDL_Accounting_Table(Con_H, g_DBName_Hesab, QStringLiteral("Sanad")))).toInt(), 0);
    // A period the accounting procedures cannot take is refused.
    for (const char* period : {"100", "0", "9a"})
        EXPECT_EQ(runTool({QStringLiteral("--accounting"), QLatin1String(period)}), 2) << period;
}

VELMARIS_ON_EVERY_ENGINE(AccountingStandIn);

}
