#include "core/globals.h"
#include "core/qt_translations.h"
#include "core/startup.h"
#include "modules.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setApplicationName(QStringLiteral("Velmaris"));
    QApplication::setOrganizationName(QStringLiteral("Velmaris"));
    MDL_Load_Qt_Translations();

    MDL_Install_Modules();
    if (Main() != StartupResult::MainWindowShown || g_End_Requested)
        return 0;
    return app.exec();
}
