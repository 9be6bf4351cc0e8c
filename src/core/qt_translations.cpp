/*
 * Holds at most one Persian translator for the application, whose presence in a function-local
 * static tells load and unload whether there is work to do.
 */
#include "core/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator>& installedTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}

bool MDL_Load_Qt_Translations()
{
    if (installedTranslator())
        return true;
    auto translator = std::make_unique<QTranslator>();
    // The locale is tried from specific to general, so fa_IR also finds qtbase_fa.qm.
    if (!translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    // Stored only after both steps succeed, so a failed load can be retried.
    installedTranslator() = std::move(translator);
    return true;
}

void MDL_Unload_Qt_Translations()
{
    if (!installedTranslator())
        return;
    QCoreApplication::removeTranslator(installedTranslator().get());
    installedTranslator().reset();
}
