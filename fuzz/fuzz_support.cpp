/*
 * Sets up one Qt program per process for the fuzz targets, and turns their raw input into text or
 * files. start() must run first, because programFolder() reads the folder it creates. That setup
 * is done once, so whatever one input changes is still there for the next.
 */
#include "fuzz_support.h"

#include "core/prompter.h"
#include "core/windows1256.h"
#include "forms_common/form.h"
#include "modules.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

class CancellingPrompter final : public Prompter {
public:
    MsgAnswer message(const QString&, MsgKind, const std::optional<QString>&) override { return MsgAnswer::Cancel; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog* dialog) override
    {
        // Takes the dialog's own cancel path without starting an event loop, so nothing waits for
        // input.
        dialog->reject();
        return QDialog::Rejected;
    }
};

// Null until start() has run, so it also serves as the once-only flag.
QTemporaryDir* folder = nullptr;

}

namespace Fuzz {

void start()
{
    if (folder)
        return;
    // Qt chooses its platform plugin while QApplication is constructed, so this has to come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "velmaris-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives for the whole run
    folder = new QTemporaryDir;
    qputenv("VELMARIS_HOME", folder->path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder->path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
    MDL_Install_Form_Services();
    MDL_Reset_Program_State();
    static CancellingPrompter quiet;
    setPrompter(&quiet);
}

QString programFolder()
{
    return folder->path();
}

QString utf8(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString latin1(const uint8_t* data, size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString windows1256(const uint8_t* data, size_t size)
{
    // fromRawData copies nothing: the array borrows the input's bytes and lasts only for this
    // statement.
    return MDL_From_Windows1256(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        require(false, "the program folder cannot be written");
    // The file is flushed and closed when it goes out of scope, so the caller can reopen the path
    // at once.
    file.write(bytes);
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}
