#include "core/command_line.h"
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
    MDL_Set_Command_Line(app.arguments().mid(1));
    // A restore asked on the command line carries on in its window, which starts the program
    // again when it closes.
    if (Main() == StartupResult::Ended || g_End_Requested)
        return 0;
    return app.exec();
}
