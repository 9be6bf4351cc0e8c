#include "core/plugin_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

QFunctionPointer MDL_Module_Function(const QString& module, const char* function)
{
    // A module stays loaded for the life of the process; the table is never destroyed, so that
    // what it holds stays reachable to the end (and no library is unloaded during exit).
    static auto* const loaded = new QHash<QString, QLibrary*>;
    QLibrary*& library = (*loaded)[module];
    if (!library) {
        const QDir here(QCoreApplication::applicationDirPath());
        for (const QString& folder : {here.path(), here.filePath(QStringLiteral(".."))}) {
            auto* candidate = new QLibrary(QDir(folder).filePath(module));
            if (candidate->load()) {
                library = candidate;
                break;
            }
            delete candidate;
        }
        if (!library)
            return nullptr;
    }
    return library->resolve(function);
}

QString MDL_Module_Missing_Text(const QString& module)
{
    return QStringLiteral("بخش %1 كنار برنامه پيدا نشد").arg(module);
}
