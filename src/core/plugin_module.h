// Parts of the program that need a heavy library (sound, the three-dimensional chart) live in
// modules of their own, loaded the first time they are used, so that the start of the program
// does not load and relocate those libraries and everything they pull in.
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <memory>

// The exported function of a module beside the program (its folder or the one above, where the
// tests and benchmarks of a build find it); nullptr when the module or the function is missing.
// A loaded module stays loaded.
QFunctionPointer MDL_Module_Function(const QString& module, const char* function);
// An object made by a module's exported `T* function(Args...)`; nullptr when the module or the
// function is missing.
template <typename T, typename... Args>
std::unique_ptr<T> MDL_Module_Make(const QString& module, const char* function, Args... args)
{
    using Make = T* (*)(Args...);
    const auto make = reinterpret_cast<Make>(MDL_Module_Function(module, function));
    return std::unique_ptr<T>(make ? make(args...) : nullptr);
}

// What the user is told when `module` is not beside the program.
QString MDL_Module_Missing_Text(const QString& module);
