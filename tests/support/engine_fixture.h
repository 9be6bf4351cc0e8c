// Database tests run on every engine: SQLite always, PostgreSQL when VELMARIS_TEST_PG holds a
// connection string. Each test has its own program folder (the test runner's) and its own
// database: empty, or a copy of a template the binary builds once per engine with the program's
// own routines (a file copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL).
#pragma once

#include "core/connection.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

std::vector<Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);

// The current test's program folder ($VELMARIS_HOME, with Data/ and Error/), which the test
// runner made for it and the globals point at.
class ProgramHome {
public:
    QString path() const;
    QString file(const QString& relative) const { return path() + QLatin1Char('/') + relative; }
};

// What a test's databases hold when they open.
enum class StartDatabase {
    Empty,     // nothing: the program creates the databases when it opens them
    New,       // a new database as the program creates it, before any dated step (1387/01/01)
    Upgraded,  // a new database brought through every dated step: what a running program sees
};

class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine engine() const { return GetParam(); }
    // Opens Con on the common and Con_H on the program database, from `start`.
    void openDatabases(StartDatabase start);
    void openCommonAndProgram() { openDatabases(StartDatabase::Empty); }
    // The connection string of this test's PostgreSQL database, for a tool in a process of its own.
    QString pgConninfo() const;

    std::unique_ptr<ProgramHome> home;
    QString pgDatabase;  // PostgreSQL: the database the test's server line names now

private:
    void createPgDatabase(const QString& templateName);

    QStringList m_pgDatabases;  // the databases of this test on PostgreSQL
};

// Runs one statement on the test server's admin database through a connection of its own;
// false (and a test failure) when it cannot.
bool pgAdminExec(const QString& sql);

#define VELMARIS_ON_EVERY_ENGINE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testEngines()), engineName)

// Names the engine in test output instead of printing its bytes.
inline void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
}
