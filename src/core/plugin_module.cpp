#include "core/plugin_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

QFunctionPointer MDL_Module_Function(const QString& module, const char* function)
{
    static QHash<QString, QLibrary*> loaded;
    QLibrary*& library = loaded[module];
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
