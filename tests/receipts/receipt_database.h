// The receipt cycle over a program database as a running program has it: a user logged in with
// every right (his runs are logged), today 1394/06/15, a collector, the look-up rows a
// participating benefactor points to, windows shown without a modal loop, and participating
// benefactors made to measure.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"
#include "support/running_master.h"
#include "support/scripted_prompter.h"
#include "support/test_users.h"
#include "support/workstation_processes.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "forms_common/form_show.h"
#include "receipt_common/receipt_state.h"
#include "receipts/issue_candidates.h"
#include "receipts/receipt_issue.h"
#include "shell/users.h"
#include "sql/database_functions.h"

#include <QString>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

struct Benefactor {
    qint32 code;
    qint64 price = 100000;
    qint32 period = 1;                  // Modat
    QString start = QStringLiteral("1394/01/10");  // Date_S
    QString mobile = QStringLiteral("09120000000");
    QString name = QStringLiteral("علي");
    QString family = QStringLiteral("رضايي");
    qint32 route = 1;
    qint32 routeRow = 1;
    qint32 heading = 1;
    qint32 group = 1;
    qint32 status = 1;  // BGN
};

class ReceiptDatabase : public EngineTest {
protected:
    static constexpr qint32 Collector = 7;

    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        logInAsRunningMaster(QStringLiteral("1394/06/15"));
        ensureFirstRows({{"K_Jazb", "ID_K_Jazb"}, {"KM_X1", "ID_KM_X1"}, {"K_Mantaghe", "ID_K_M"}, {"G_Groh", "ID_G_Groh"}});
        insert("K_Tahsildar", {{"Code_KT", Collector}, {"Name_KT", QStringLiteral("حسن تحصيلدار")}});
    }

    static void add(const Benefactor& b)
    {
        insert("K_Velmar_M", {{"Code_KM", b.code},
                              {"Name_KM", b.name},
                              {"Fame_KM", b.family},
                              {"Date_S", b.start},
                              {"Mobile", b.mobile},
                              {"Tel", QStringLiteral("3322")},
                              {"Price", b.price},
                              {"Modat", b.period},
                              {"ID_K_M", b.route},
                              {"Radif", b.routeRow},
                              {"ID_K_SetN", b.heading},
                              {"ID_G_Groh", b.group},
                              {"BGN", b.status}});
    }

    // A receipt issued earlier, as an issue run leaves it.
    static void addReceipt(qint32 benefactor, const QString& date, qint64 price = 100000)
    {
        insert("K_KM_Ghabz", {{"Code_KM", benefactor},
                              {"Code_KT", Collector},
                              {"Price", price},
                              {"Date_S", date},
                              {"BGM", 1},
                              {"BGN", 1},
                              {"Babat", QStringLiteral("")}});
    }

    // Builds the candidates of the month with the filter's other settings.
    static bool build(const QString& monthKey, IssueFilter filter = {})
    {
        filter.monthKey = monthKey;
        return MDL_Build_Issue_Candidates(filter);
    }

    // The candidates' codes in the list's order.
    static QStringList candidates()
    {
        QStringList codes;
        Recordset rs;
        rs.open(Con_H, QStringLiteral("SELECT Code_KM FROM ") + MDL_Issue_View() + QStringLiteral(" ORDER BY Position"), {},
                false, nullptr);
        for (; !rs.eof(); rs.moveNext())
            codes << rs.value(0).toString();
        return codes;
    }

    static ReceiptIssue issueOf(const QList<qint64>& benefactors)
    {
        return {.collector = Collector,
                .issueDate = QStringLiteral("1394/06/15"),
                .description = QStringLiteral("بابت قبض مشاركت - شهريور 1394"),
                .documentNumber = 0,
                .benefactors = benefactors};
    }

    ScriptedPrompter prompter;
};

// In a workstation process: opens the parent's databases as workstation `number`, logged in as
// the fixture's user with every right, today as the fixture has it.
inline void openAsWorkstation(int number)
{
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_ID_Sys = number;
    g_ID_SH = 100;
    g_Today = QStringLiteral("1394/06/15");
    g_Name_Com = QStringLiteral("WS-") + QString::number(number);
    g_Code_U = 12;
    g_ID_U = scalar(QStringLiteral("SELECT ID_U FROM PUser WHERE Code_U = 12"), {}, Con).toInt();
    g_Is_Login = true;
    g_EN_Delete = true;
    g_EN_Edit = true;
    // All begin their work once all are open: on SQLite a workstation still opening reads the
    // common database between the others' commits, and commits back to back can keep it
    // waiting past its lock wait on a loaded machine.
    EXPECT_TRUE(meetAt("opened", workstationCount())) << "another workstation did not open";
}
