// The accounting link over a program database as a running program has it and our stand-in for
// the accounting database of period 94: user 12 logged in with every right, today 1394/06/01,
// two income headings (accounts 4101 and 4102), a cashier (account 1101), a general benefactor,
// the link's description texts, and the stand-in filled with what these records name.
#pragma once

#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/first_rows.h"
#include "support/running_master.h"
#include "support/scripted_prompter.h"
#include "support/server_session.h"
#include "support/workstation_processes.h"

#include "accounting/accounting_database.h"
#include "accounting/posting_preview.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "shell/users.h"
#include "sql/database_functions.h"

#include <QLineEdit>
#include <QSqlDriver>
#include <QString>
#include <chrono>
#include <functional>
#include <ostream>
#include <sqlite3.h>
#include <thread>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

constexpr int Period = 94;
constexpr qint32 Cashier = 3;
constexpr qint32 General = 25;

// A table of the stand-in, as statements on Con_H name it.
inline QString standin(const char* table)
{
    return MDL_Accounting_Table(Con_H, MDL_Accounting_Database(Period), QLatin1String(table));
}

// Another workstation's unit as it ends on SQLite: it has let go of the program database (an
// ending unit lets go of its own database first) and still holds the write lock of the period's
// accounting database. It lets that go the first time Con_H waits for a lock: SQLite asks the
// connection's busy handler each time it waits, while a statement refused at once never asks.
class EndingUnit {
public:
    EndingUnit()
    {
        const QByteArray file = MDL_Sqlite_File(MDL_Accounting_Database(Period)).toUtf8();
        m_holds = sqlite3_open_v2(file.constData(), &m_other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                  && sqlite3_exec(m_other, "BEGIN; DELETE FROM Hesab WHERE 1 = 0", nullptr, nullptr, nullptr) == SQLITE_OK;
        m_waiter = *static_cast<sqlite3* const*>(Con_H.database().driver()->handle().data());
        sqlite3_busy_handler(m_waiter, &EndingUnit::waited, this);
    }
    ~EndingUnit()
    {
        sqlite3_busy_timeout(m_waiter, Connection::UsualLockWaitMilliseconds);
        letGo();
        sqlite3_close(m_other);
    }
    EndingUnit(const EndingUnit&) = delete;
    EndingUnit& operator=(const EndingUnit&) = delete;

    bool holds() const { return m_holds; }
    // Con_H waited for the lock, and the unit let go then.
    bool waitedFor() const { return m_waitedFor; }

private:
    static int waited(void* self, int tries)
    {
        auto* unit = static_cast<EndingUnit*>(self);
        unit->m_waitedFor = true;
        unit->letGo();
        // Whatever else Con_H might wait for is no part of this: a bounded wait as usual.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return tries < 1000;
    }
    void letGo()
    {
        if (m_holds)
            sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
        m_holds = false;
    }

    sqlite3* m_other = nullptr;
    sqlite3* m_waiter = nullptr;
    bool m_holds = false;
    bool m_waitedFor = false;
};

class AccountingDatabase : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        logInAsRunningMaster(QStringLiteral("1394/06/01"));
        g_EN_Add = g_EN_Edit = g_EN_Delete = g_EN_Report = g_EN_Archive = true;
        g_ID_Sys = 1;
        seedProgram();
        g_Dore = Period;
        g_DBName_Hesab = MDL_Accounting_Database(Period);
        ASSERT_TRUE(MDL_Make_Accounting_Standin(Period));
        ASSERT_TRUE(MDL_Fill_Accounting_Standin(g_DBName_Hesab));
    }

    void TearDown() override
    {
        ConH.close();
        EngineTest::TearDown();
    }

    static void seedProgram()
    {
        exec(QStringLiteral("UPDATE K_Setting SET SharhS = ?, Sharh_KT = ?, Sharh_KB = ?, Code_H_KT = ?, Code_SF_KT = ?"),
             {QStringLiteral("كمك نقدي"), QStringLiteral("تعهد"), QStringLiteral("تعهد"), QStringLiteral("2101"), 21});
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", QStringLiteral("كمكهاي مردمي")}});
        exec(QStringLiteral("UPDATE K_SetN SET Code_H = '4101', Code_SF = 41, Code_Pr = 7, Code_Hz = 8 WHERE ID_K_SetN = 1"));
        insert("K_SetN", {{"ID_K_SetN", 2}, {"Name_K_SetN", QStringLiteral("زكات")}, {"Code_H", QStringLiteral("4102")},
                          {"Code_SF", 41}});
        ensureFirstRows({{"K_Jazb", "ID_K_Jazb"}, {"K_X1", "ID_K_X1"}, {"KN_X1", "ID_KN_X1"}, {"K_NBedehi", "ID_K_NBedehi"},
                         {"G_Groh", "ID_G_Groh"}});
        insert("B_Kelvash", {{"Code_SN", Cashier}, {"Name_SN", QStringLiteral("مريم")}, {"Fame_SN", QStringLiteral("صندوقي")},
                             {"Code_H", QStringLiteral("1101")}, {"Code_SFH", 11}, {"BGN", 1}});
        insert("K_Velmar", {{"Code_K", General}, {"Name_K", QStringLiteral("علي")}, {"Fame_K", QStringLiteral("رضايي")},
                            {"BGN", 1}});
    }

    // A cash donation not yet sent.
    static void addCash(qint64 code, const QString& date, qint64 price, int heading = 1)
    {
        insert("B_Naghd", {{"Code_N", code}, {"Date_N", date}, {"ID_K_SetN", heading}, {"Code_K", General}, {"Price", price},
                           {"Code_SN", Cashier}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    }

    // A commitment not yet sent.
    static void addCommitment(qint64 code, const QString& date, qint64 price, int heading = 1)
    {
        insert("K_Bedehi", {{"Code_B", code}, {"Date_B", date}, {"ID_K_SetN", heading}, {"Code_K", General}, {"Price", price},
                            {"ID_K_NBedehi", 1}, {"Matn", QStringLiteral("تعهد")}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    }

    // The stand-in's vouchers and lines: "number|debit total|credit total" per voucher.
    static QStringList postedVouchers()
    {
        return rows(QStringLiteral("SELECT S.Code_S, SUM(D.Bed), SUM(D.Bes) FROM %1 S INNER JOIN %2 D ON D.ID_Sanad = S.ID_Sanad "
                                   "GROUP BY S.Code_S")
                        .arg(standin("Sanad"), standin("Sanad_Dtl")));
    }

    ScriptedPrompter prompter;
};

// What the clerk is shown by two sends in a row from one preview whose number box holds `typed`,
// `between` run between them: the message after each send's question, and the number box after
// each.
struct TwoSends {
    QStringList told;
    QStringList box;
};

// The message of a send that went, the window's own text `sent` and the number the send got;
// and that of a send refused the number typed, closed by the window's `nothingSent`.
inline QString toldSent(const QString& sent, qint64 number)
{
    return sent + QStringLiteral("\nشماره سند: ") + QString::number(number);
}

inline QString toldTaken(qint64 number, const QString& nothingSent)
{
    return QStringLiteral("سند شماره %1 در حسابداري وجود دارد؛ %2\nبا شماره 0 سند شماره بعدي حسابداري را مي گيرد")
        .arg(number)
        .arg(nothingSent);
}

// Two sends in a row with the number box holding `typed`: the messages after the first and the
// second, the documents then in the accounting database ("number|..." as the test reads them)
// and the records of the selection left unsent.
struct TwoSendsCase {
    const char* typed;
    QString first;
    QString second;
    QStringList documents;
    int left;
};

inline TwoSends sendTwice(PostingPreview& window, ScriptedPrompter& prompter, const QString& typed,
                          const std::function<void()>& between)
{
    TwoSends seen;
    window.TxT[1]->setText(typed);
    for (int send = 1; send <= 2; ++send) {
        if (send == 2)
            between();
        prompter.messages.clear();
        window.CmdSave_Click();
        seen.told << prompter.texts().value(1);
        seen.box << window.TxT[1]->text();
    }
    return seen;
}

// In a workstation process: the program's connections opened on the parent test's databases as
// workstation `number` of period 94, once every workstation started together has opened.
inline void openAsWorkstation(int number)
{
    MDL_Register_Database_Functions();
    g_DBName_Hesab = MDL_Accounting_Database(Period);
    g_Dore = Period;
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_ID_Sys = number;
    g_ID_SH = 100;
    g_Today = QStringLiteral("1394/06/01");
    g_Code_U = 12;
    EXPECT_TRUE(meetAt("opened", workstationCount())) << "another workstation did not open";
}

// The number another workstation's send gives (0: the next), told to its process.
constexpr const char* OtherNumberVariable = "VELMARIS_OTHER_SEND_NUMBER";

inline qint64 otherSendNumber()
{
    return qEnvironmentVariableIntValue(OtherNumberVariable);
}

// On PostgreSQL: another workstation's send into the period, begun while this workstation's send
// is held once its document is made (the send's half-way step): this send goes on only once the
// other waits for a lock, so that both reach the period's numbers as when they meet. The other
// is workstation 2 of the disabled test `test`, which gives the number `number`.
class SendMeetingAnother {
public:
    SendMeetingAnother(const char* test, qint64 number, const QString& database)
        : m_test(test)
        , m_number(number)
        , m_server(database)
    {
    }

    std::function<void()> halfWay()
    {
        return [this] {
            qputenv(OtherNumberVariable, QByteArray::number(m_number));
            startWorkstation(m_process, m_test, 2);
            qunsetenv(OtherNumberVariable);
            m_waited = m_server.waitForLockWaiters(1, m_process);
        };
    }

    // Waits for the other's end: it waited for this send and ended well.
    void finish()
    {
        ASSERT_TRUE(processEnded(m_process));
        const std::string output = m_process.readAll().toStdString();
        EXPECT_TRUE(m_waited) << "the other workstation went on while this one held its send: " << output;
        EXPECT_EQ(m_process.exitCode(), 0) << output;
        EXPECT_NE(output.find("[       OK ]"), std::string::npos) << output;
    }

private:
    const char* m_test;
    qint64 m_number;
    ServerSession m_server;
    QProcess m_process;
    bool m_waited = false;
};
