// The schema a new database reaches after every dated step, compared with the listing kept in
// the repository (one per engine). A difference means a step, a base table or a function
// changed the schema: review the diff, and when the change is meant, rewrite the listings with
//   VELMARIS_UPDATE_EXPECTED=1 test_sql --gtest_filter='*SchemaCheck*'
// (with VELMARIS_TEST_PG set, so that both engines' listings are written).
#include "core/globals.h"
#include "sql/schema_listing.h"
#include "schema_fixture.h"
#include "sql/schema_upgrade.h"
#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <vector>

namespace {

// The lines that differ, in the manner of a unified diff without context: "-" only expected,
// "+" only actual, each with its line number. At most `limit` lines.
QString lineDiff(const QStringList& expected, const QStringList& actual, int limit = 200)
{
    const qsizetype n = expected.size();
    const qsizetype m = actual.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    qsizetype i = 0;
    qsizetype j = 0;
    while ((i < n || j < m) && out.size() < limit) {
        if (i < n && j < m && expected[i] == actual[j]) {
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            out << QStringLiteral("+%1: %2").arg(j + 1).arg(actual[j]);
            ++j;
        } else {
            out << QStringLiteral("-%1: %2").arg(i + 1).arg(expected[i]);
            ++i;
        }
    }
    return out.join(QLatin1Char('\n'));
}

class SchemaCheck : public EngineTest {
protected:
    ScriptedPrompter prompter;
};

TEST_P(SchemaCheck, TheUpgradedSchemaIsTheOneKeptInTheRepository)
{
    openCommonAndProgram();
    ASSERT_TRUE(MdlUpdate_CreateUserOpr()) << g_Last_Err_Text.toStdString();
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << g_Last_Err_Text.toStdString();

    bool listed = false;
    const QString listing = MDL_Schema_Listing(Con_H, Con, &listed);
    ASSERT_TRUE(listed) << g_Last_Err_Text.toStdString();
    const QString path = expectedListingPath(engine());

    if (qEnvironmentVariable("VELMARIS_UPDATE_EXPECTED") == QLatin1String("1")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(listing.toUtf8());
        std::cout << "rewrote " << path.toStdString() << '\n';
        return;
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << path.toStdString() << " is missing; write it with VELMARIS_UPDATE_EXPECTED=1 and review it";
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == listing)
        return;
    ADD_FAILURE() << "the upgraded schema differs from " << path.toStdString() << ":\n"
                  << lineDiff(expected.split(QLatin1Char('\n')), listing.split(QLatin1Char('\n'))).toStdString()
                  << "\nIf the change is meant, rewrite the listing with VELMARIS_UPDATE_EXPECTED=1 and review its diff.";
}

VELMARIS_ON_EVERY_ENGINE(SchemaCheck);

}
