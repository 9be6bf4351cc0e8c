#pragma once

#include <QString>

// The checkout and the programs the tests start, as the build names them in one generated file
// (tests/CMakeLists.txt). As compile definitions these paths stood in every test file's command,
// so the compiler cache compiled the whole suite again for a clone in another folder.
namespace BuildPaths {

QString sourceDir();
QString testPeer();
QString fakeGateway();
QString schemaTool();
QString seedTool();

// A file or folder of the checkout, by its path from the top.
inline QString source(const QString& relative)
{
    return sourceDir() + QLatin1Char('/') + relative;
}

}
