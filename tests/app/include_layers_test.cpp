// The folders of src/ stand in the layers docs/WRITING_WINDOWS.md gives: a file includes only its
// own folder and the folders of the rows above its own. A new window that reaches up, or two
// windows that reach into each other, fail here with the file and line of the include, before
// the house tangles again.
#include "support/build_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The row of each folder in the layers table: folders with a lower row stand below.
using Layers = QHash<QString, int>;

// Reads the table under "## Layers": the first cell of each row names its folders in backticks.
Layers readLayers(const QString& guidePath, QString* error)
{
    QFile file(guidePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read").arg(guidePath);
        return {};
    }
    QTextStream in(&file);
    static const QRegularExpression folderName(QStringLiteral("`([a-z_0-9]+)/`"));
    Layers layers;
    bool inSection = false;
    int row = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QStringLiteral("## ")))
            inSection = line == QStringLiteral("## Layers");
        if (!inSection || !line.startsWith(QLatin1Char('|')) || line.startsWith(QStringLiteral("|---")))
            continue;
        const QString firstCell = line.section(QLatin1Char('|'), 1, 1);
        auto matches = folderName.globalMatch(firstCell);
        if (!matches.hasNext())
            continue;  // the heading row
        ++row;
        while (matches.hasNext())
            layers.insert(matches.next().captured(1), row);
    }
    if (layers.isEmpty())
        *error = QStringLiteral("%1 has no layers table").arg(guidePath);
    return layers;
}

// Every include of `root`'s sources against the layers, as "file:line includes what: why". Files
// directly in `root` stand above every folder.
QStringList misplacedIncludes(const QString& root, const Layers& layers)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    const QDir rootDir(root);
    QStringList found;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = rootDir.relativeFilePath(path);
        if (!relative.contains(QLatin1Char('/')))
            continue;
        const QString folder = relative.section(QLatin1Char('/'), 0, 0);
        if (!layers.contains(folder)) {
            found << QStringLiteral("%1: the folder %2/ has no row in the layers table").arg(relative, folder);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found << QStringLiteral("%1: cannot be read").arg(relative);
            continue;
        }
        QTextStream in(&file);
        for (int number = 1; !in.atEnd(); ++number) {
            const auto match = include.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString target = match.captured(1);
            if (!target.contains(QLatin1Char('/')))
                continue;  // beside the file
            const QString targetFolder = target.section(QLatin1Char('/'), 0, 0);
            if (targetFolder == folder || !layers.contains(targetFolder))
                continue;  // its own folder, or a library's header
            if (layers.value(targetFolder) >= layers.value(folder))
                found << QStringLiteral("%1:%2 includes %3: %4/ does not stand below %5/")
                             .arg(relative)
                             .arg(number)
                             .arg(target, targetFolder, folder);
        }
    }
    found.sort();
    return found;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(IncludeLayers, EveryIncludeOfTheProgramStandsOnALowerFolder)
{
    QString error;
    const Layers layers = readLayers(BuildPaths::source(QStringLiteral("docs/WRITING_WINDOWS.md")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QStringList misplaced = misplacedIncludes(BuildPaths::source(QStringLiteral("src")), layers);
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(QLatin1Char('\n')).toStdString();
}

// The check itself, on a small tree: an include upward, one between two folders of a row, and a
// folder missing from the table are each named with the file and line; down and sideways within
// a folder pass.
TEST(IncludeLayers, NamesEachIncludeAgainstTheOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("guide.md")),
              "# Guide\n\n## Layers\n\n| folder | holds |\n|---|---|\n| `core/` | below |\n"
              "| `cash/`, `sms/` | windows |\n| `reports/` | above |\n\n## Other\n\n| `stray/` | not a layer |\n");
    writeFile(dir.filePath(QStringLiteral("src/core/a.h")), "#pragma once\n#include \"cash/b.h\"\n");
    writeFile(dir.filePath(QStringLiteral("src/cash/b.h")), "#include \"core/a.h\"\n#include \"c.h\"\n#include <QString>\n");
    writeFile(dir.filePath(QStringLiteral("src/cash/b.cpp")), "#include \"cash/b.h\"\n\n#include \"sms/d.h\"\n");
    writeFile(dir.filePath(QStringLiteral("src/reports/e.cpp")), "#include \"sms/d.h\"\n#include \"unknown/x.h\"\n");
    writeFile(dir.filePath(QStringLiteral("src/stray/f.cpp")), "#include \"core/a.h\"\n");
    writeFile(dir.filePath(QStringLiteral("src/main.cpp")), "#include \"reports/e.h\"\n");

    QString error;
    const Layers layers = readLayers(dir.filePath(QStringLiteral("guide.md")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(misplacedIncludes(dir.filePath(QStringLiteral("src")), layers),
              QStringList({QStringLiteral("cash/b.cpp:3 includes sms/d.h: sms/ does not stand below cash/"),
                           QStringLiteral("core/a.h:2 includes cash/b.h: cash/ does not stand below core/"),
                           QStringLiteral("stray/f.cpp: the folder stray/ has no row in the layers table")}));
}

}
