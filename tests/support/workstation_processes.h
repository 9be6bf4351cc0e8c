// Workstations started together, each a process of its own: the test binary run again on one
// disabled test that plays a workstation, told by the environment where the databases are, its
// own number and when to begin, so that all of them reach the database at the same moment.
//
//   TEST_P(Settings, TwoAndThreeWorkstationsSaveTogether) {
//       runWorkstations("SettingsWorkstation.DISABLED_Saves", 3);   // in the parent test
//   }
//   TEST(SettingsWorkstation, DISABLED_Saves) {
//       const int number = joinAsWorkstation();                     // in each process
//       if (number == 0) GTEST_SKIP();
//       ... open Con_H on g_DBName_H and work as workstation `number` ...
//   }
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <functional>

// Starts this test binary again, running only the disabled test `test` ("Suite.DISABLED_Name"),
// with `environment` less the sharding variables: a sharded run would give that one test to
// another shard, and the process would run nothing.
void startTestProcess(QProcess& process, QProcessEnvironment environment, const QString& test);

// Starts `count` processes of the disabled test `test` ("Suite.DISABLED_Name") of this binary,
// each with the database place of the calling test and its number 1..count, lets them begin
// together and waits for all to end; a process that fails fails the calling test.
void runWorkstations(const char* test, int count);

// Starts one process of the disabled test `test` as workstation `number`, told to begin at once,
// with the database place of the calling test; the caller waits for it or ends it.
void startWorkstation(QProcess& process, const char* test, int number);

// Starts workstation 1 of the disabled test `test` and kills it as soon as it says, through
// holdHalfWay(), that it is half-way. False, with the process's output told, when it ended or
// had not said so within three minutes.
bool killWorkstationHalfWay(const char* test);

// In the process killWorkstationHalfWay started: says it is half-way and waits to be killed.
[[noreturn]] void holdHalfWay();

// In a workstation process: waits for the signal to begin, points the program's settings
// (engine, server, data folder, login, database names) at the parent's databases and returns
// the workstation's number; 0 when the process was not started by runWorkstations.
int joinAsWorkstation();

// In a workstation process: how many workstations runWorkstations started, so that each can
// take its share of the work.
int workstationCount();

// In a workstation process: says that this workstation has reached `step` (a word of the
// test's own), for the others to see through reachedBy(); nothing for one started alone.
void reach(const char* step);
// In a workstation process: how many of the workstations started together have reached `step`.
int reachedBy(const char* step);
// In a workstation process: says it has reached `step` and waits until `count` workstations have
// (at most a minute); false when they did not come.
bool meetAt(const char* step, int count);

// In a workstation process: runs `action` again for as long as it fails only because the database
// stayed locked by other workstations past this one's lock wait, and returns what it returned
// then. The workstations take turns, but one still waits for a unit of each that was there
// before it, which on a loaded machine can outlast its lock wait; the refused unit wrote nothing,
// and the clerk told so tries again. The claims of the tests are about what the actions leave,
// not about who waits.
bool againWhileLockedOut(const std::function<bool()>& action);
