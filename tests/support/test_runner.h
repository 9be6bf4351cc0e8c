// The test runner around every test: the program-wide state of a new process, a program folder
// of its own ($VELMARIS_HOME, the settings store), and a prompter that fails the test (and
// answers "cancel") on any prompt the test did not script. A real modal loop fails the test
// unless the test allowed it by the window's object name.
#pragma once

#include <QString>
#include <functional>

namespace TestRunner {

// Called once by the test binary's main, after the application exists.
void install();

// Lets the window of this object name run a real modal loop in the current test.
void allowModalLoop(const QString& objectName);

// The current test's program folder.
QString programFolder();

// Runs `cleanup` once every test of the binary has run (the templates' databases go this way).
void atEnd(std::function<void()> cleanup);

}
