// Database tests run on every engine: SQLite always, PostgreSQL when VELMARIS_TEST_PG holds a
// connection string. Each test gets its own program folder and its own empty database.
#pragma once

#include "core/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

std::vector<Engine> testEngines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);

// A program folder of its own ($VELMARIS_HOME, Data/, Error/) and the globals pointing at it.
class ProgramHome {
public:
    ProgramHome();
    ~ProgramHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
};

class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine engine() const { return GetParam(); }
    // Opens Con on the common and Con_H on the program database, creating them.
    void openCommonAndProgram();
    // The connection string of this test's PostgreSQL database, for a tool in a process of its own.
    QString pgConninfo() const;

    std::unique_ptr<ProgramHome> home;
    QString pgDatabase;  // the throwaway database of this test on PostgreSQL
};

// Runs one statement on the test server's admin database; false (and a test failure) when it
// cannot.
bool pgAdminExec(const QString& sql);

#define VELMARIS_ON_EVERY_ENGINE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testEngines()), engineName)

// Names the engine in test output instead of printing its bytes.
inline void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite");
}
