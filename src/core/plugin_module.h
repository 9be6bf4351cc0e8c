// Parts of the program that need a heavy library (sound, the three-dimensional chart) live in
// modules of their own, loaded the first time they are used, so that the start of the program
// does not load and relocate those libraries and everything they pull in.
#pragma once

#include <QFunctionPointer>
#include <QString>

// The exported function of a module beside the program (its folder or the one above, where the
// tests and benchmarks of a build find it); nullptr when the module or the function is missing.
// A loaded module stays loaded.
QFunctionPointer MDL_Module_Function(const QString& module, const char* function);
