#pragma once

#include <QString>

namespace bench {

// The checkout the benchmarks were built from, named by the build in one generated file
// (bench/CMakeLists.txt), so that no benchmark's compile command carries the checkout's path and
// the compiler cache serves them to a clone in another folder.
QString sourceDir();

inline QString sourcePath(const QString& relative)
{
    return sourceDir() + QLatin1Char('/') + relative;
}

}
