// Audiences and bulk saves of several workstations at once, each a process of its own: every
// workstation reads only its own audience and queues its whole batch, none lost or doubled; a
// workstation killed during its Save leaves no row of its batch.
#include "audience_database.h"

#include "core/engine_open.h"
#include "sms/sms_audience.h"
#include "sms/sms_module.h"
#include "support/workstation_processes.h"

namespace {

constexpr const char* Workstation = "BulkWorkstation.DISABLED_BuildsAndSaves";
constexpr const char* Dying = "BulkWorkstation.DISABLED_DiesDuringSave";
constexpr int People = 300;

class BulkWorkstations : public AudienceDatabase {};

// `count` people of workstation `number`, each with a mobile and a name of that workstation.
SmsAudience peopleOf(int number, int count)
{
    return {{QStringLiteral("Code_S"), QStringLiteral("Mobile"), QStringLiteral("Tel"), QStringLiteral("Name_S"), QStringLiteral("P_ADD"),
             QStringLiteral("Onvan")},
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "SELECT i, '0' || CAST(9100000000 + i AS TEXT), '', CAST(? AS TEXT), '', '' FROM n"),
            {count, QStringLiteral("ws%1").arg(number)}};
}

void openAsWorkstation(int number)
{
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    MDL_Install_Sms();
    g_ID_Sys = number;
    g_Today = QStringLiteral("1394/06/25");
}

}

TEST_P(BulkWorkstations, TwoAndThreeSavingTogetherEachQueueTheirWholeBatch)
{
    for (const int count : {2, 3}) {
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM SMS_Send")));
        runWorkstations(Workstation, count);
        QStringList expected;
        for (int number = 1; number <= count; ++number)
            expected << QStringLiteral("ws%1|%2|%2").arg(number).arg(People);
        EXPECT_EQ(rows(QStringLiteral("SELECT Onvan, COUNT(*), COUNT(DISTINCT Mobile) FROM SMS_Send GROUP BY Onvan")), expected);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send WHERE Matn_SMS <> Onvan || ' ' || Onvan")).toInt(), 0);
    }
}

TEST_P(BulkWorkstations, AWorkstationKilledDuringItsSaveLeavesNoRowOfItsBatch)
{
    ASSERT_TRUE(killWorkstationHalfWay(Dying));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
    ASSERT_TRUE(MdlSMS_Build_Audience(peopleOf(9, 3)));
    EXPECT_EQ(MdlSMS_Queue_Batch({QStringLiteral("@NAME"), g_Today, QStringLiteral("ws9"), 1, 0}, {.all = true}), 3);
}

VELMARIS_ON_EVERY_ENGINE(BulkWorkstations);

// Each workstation builds its audience at the same moment as the others, finds only its own
// people in it and queues every one of them in one Save.
TEST(BulkWorkstation, DISABLED_BuildsAndSaves)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by BulkWorkstations only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    ASSERT_TRUE(MdlSMS_Build_Audience(peopleOf(number, People)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MdlSMS_Audience_View() + QStringLiteral(" WHERE Name_S = ?"),
                     {QStringLiteral("ws%1").arg(number)})
                  .toInt(),
              People);
    const QString own = QStringLiteral("ws%1").arg(number);
    EXPECT_EQ(MdlSMS_Queue_Batch({QStringLiteral("@NAME ") + own, g_Today, own, 1, 0}, {.all = true}), People);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MdlSMS_Audience_View()).toInt(), People);
    Con_H.close();
}

TEST(BulkWorkstation, DISABLED_DiesDuringSave)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by BulkWorkstations only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    ASSERT_TRUE(MdlSMS_Build_Audience(peopleOf(number, People)));
    SmsBatch batch{QStringLiteral("@NAME"), g_Today, QStringLiteral("ws1"), 1, 0};
    batch.written = [](qint64) { holdHalfWay(); };
    MdlSMS_Queue_Batch(batch, {.all = true});
    ADD_FAILURE() << "the save went on past its insert";
}
