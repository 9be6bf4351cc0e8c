#include "db/read_ahead.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "core/transaction.h"
#include "db/key_look_up.h"
#include "support/engine_fixture.h"
#include "support/other_workstation.h"
#include "support/scripted_prompter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Read = QStringLiteral("SELECT Name_K FROM T WHERE Code_K = ?");

class ReadAheadTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE T (Code_K INTEGER PRIMARY KEY, Name_K VARCHAR(20))"), true));
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO T VALUES (1, 'sent'), (2, 'other')"), true));
        other = std::make_unique<OtherWorkstation>();
    }

    void TearDown() override
    {
        other.reset();
        EngineTest::TearDown();
    }

    // The name as a read of the statement sent ahead finds it; "<failed>" when the read failed.
    static QString readName(qint64 code = 1, const QString& sql = Read)
    {
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, {code}))
            return QStringLiteral("<failed>");
        return rs.eof() ? QString() : rs.value(0).toString();
    }

    bool sent() const { return engine() == Engine::PostgreSQL; }

    // The rows taken in, then the row renamed by another workstation: a read sent ahead still
    // gives the name as it was, a read run now the new one.
    void renameAfterTakingIn(const QString& name = QStringLiteral("renamed"))
    {
        Con_H.database();
        other->exec(QStringLiteral("UPDATE T SET Name_K = ? WHERE Code_K = 1"), {name});
    }

    std::unique_ptr<OtherWorkstation> other;
    ScriptedPrompter prompter;
};

}

// On PostgreSQL the read of the very statement and values sent ahead gets the rows as the server
// read them when it was sent, once; another statement, other values and a second read run as
// usual. Elsewhere nothing is sent.
TEST_P(ReadAheadTest, TheSameReadGetsTheRowsSentAheadOnce)
{
    ReadAhead ahead;
    ahead.send(Con_H.database(), Read, {1});
    renameAfterTakingIn();
    EXPECT_EQ(readName(2), QStringLiteral("other"));
    EXPECT_EQ(readName(1, QStringLiteral("SELECT Name_K FROM T WHERE Code_K = ? ")), QStringLiteral("renamed"));
    EXPECT_EQ(readName(), sent() ? QStringLiteral("sent") : QStringLiteral("renamed"));
    EXPECT_EQ(readName(), QStringLiteral("renamed"));
}

// Whatever runs first on the connection while the rows are on their way (a look-up by key, a
// statement of Qt's, a read, a write or a unit of work of the program's) gets its own rows, and
// the rows sent for wait for their read: it gets them as the server read them when they were sent.
TEST_P(ReadAheadTest, OtherStatementsRunWhileTheRowsAreOnTheirWay)
{
    const QString write = QStringLiteral("UPDATE T SET Name_K = ? WHERE Code_K = ?");
    const struct {
        const char* name;
        std::function<QString()> run;  // what the statement itself gave
        QString own;
    } cases[] = {
        {"a look-up by key",
         [] {
             KeyLookUp lookUp(Con_H.qtName(), Read);
             QList<QVariant> row;
             QSqlError error;
             const KeyLookUp::Result result = lookUp.run(2, row, error);
             return result == KeyLookUp::Result::Row ? row.value(0).toString() : error.text();
         },
         QStringLiteral("other")},
        {"a statement of Qt's",
         [] {
             QSqlQuery query(Con_H.database());
             query.setForwardOnly(true);
             return query.exec(QStringLiteral("SELECT COUNT(*) FROM T")) && query.next() ? query.value(0).toString()
                                                                                         : query.lastError().text();
         },
         QStringLiteral("2")},
        {"a read", [] { return readName(2); }, QStringLiteral("other")},
        {"a write",
         [&] {
             const std::optional<qint64> changed = MDL_Command_Changed(Con_H, write, {QStringLiteral("mine"), 2});
             return changed ? QString::number(*changed) : QStringLiteral("<failed>");
         },
         QStringLiteral("1")},
        {"a unit of work",
         [&] {
             const bool done = MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
                 return MDL_Command_Recordset(Con_H, write, true, {QStringLiteral("mine"), 2});
             });
             return done ? readName(2) : QStringLiteral("<failed>");
         },
         QStringLiteral("mine")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        other->exec(QStringLiteral("UPDATE T SET Name_K = CASE Code_K WHEN 1 THEN 'sent' ELSE 'other' END"));
        ReadAhead ahead;
        ahead.send(Con_H.database(), Read, {1});
        EXPECT_EQ(c.run(), c.own);
        other->exec(QStringLiteral("UPDATE T SET Name_K = 'renamed' WHERE Code_K = 1"));
        EXPECT_EQ(readName(), sent() ? QStringLiteral("sent") : QStringLiteral("renamed"));
    }
}

// A read inside a transaction sees what committed before it began and the transaction's own
// writes, never rows read before it began; rows left unread go with the ReadAhead, and a later
// read asks the server again.
TEST_P(ReadAheadTest, RowsAreNotTakenInsideATransactionNorAfterTheyWereDropped)
{
    const auto readInside = [](const QString& write) {
        QString inside;
        EXPECT_TRUE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
            if (!write.isEmpty() && !MDL_Command_Recordset(Con_H, write, true))
                return false;
            inside = readName();
            return true;
        }));
        return inside;
    };
    {
        ReadAhead ahead;
        ahead.send(Con_H.database(), Read, {1});
        renameAfterTakingIn();
        EXPECT_EQ(readInside({}), QStringLiteral("renamed"));
    }
    {
        ReadAhead ahead;
        ahead.send(Con_H.database(), Read, {1});
        Con_H.database();  // the rows are in before the transaction begins, however it begins
        EXPECT_EQ(readInside(QStringLiteral("UPDATE T SET Name_K = 'mine' WHERE Code_K = 1")), QStringLiteral("mine"));
    }
    {
        ReadAhead ahead;
        ahead.send(Con_H.database(), Read, {1});
        renameAfterTakingIn(QStringLiteral("again"));
        ahead.drop();
        EXPECT_EQ(readName(), QStringLiteral("again"));
    }
    ReadAhead dropped;
    dropped.send(Con_H.database(), Read, {1});
    dropped.drop();
    EXPECT_EQ(readName(), QStringLiteral("again"));
}

// A read the server refuses is asked again and fails as any other read; one ReadAhead at a time
// is sent, and a connection closed with rows on their way drops them.
TEST_P(ReadAheadTest, RefusedReadsFailAsUsualAndClosingDropsTheRows)
{
    prompter.reject({"frmError"});
    const QString missing = QStringLiteral("SELECT Name_K FROM Missing WHERE Code_K = ?");
    {
        ReadAhead refused;
        refused.send(Con_H.database(), missing, {1});
        ReadAhead second;
        second.send(Con_H.database(), Read, {1});
        renameAfterTakingIn();
        EXPECT_EQ(readName(1, missing), QStringLiteral("<failed>"));
        EXPECT_EQ(readName(), QStringLiteral("renamed"));
    }
    ReadAhead closed;
    closed.send(Con_H.database(), Read, {1});
    Con_H.close();
    closed.drop();
    EXPECT_FALSE(Con_H.isOpen());
}

VELMARIS_ON_EVERY_ENGINE(ReadAheadTest);
