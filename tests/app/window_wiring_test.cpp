// Every window the program builds follows the naming convention, so that the form services reach
// its controls: each cmd* button has its _Click handler and each TxT* box is one the services
// handle. A misspelt name fails here instead of leaving a dead button.
#include "modules.h"

#include "core/data_open_window.h"
#include "core/error_window.h"
#include "core/msgbox.h"
#include "core/server_dialog.h"
#include "forms_common/form.h"
#include "forms_common/grid.h"
#include "report_engine/report_launch.h"
#include "reports/report_form.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/user_sc_window.h"
#include "shell/window_table.h"
#include "support/open_windows.h"
#include "support/registered_windows.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <functional>
#include <memory>

namespace {

class WindowWiring : public RegisteredWindows {
protected:
    static void expectReached(QWidget* window, const QString& what)
    {
        ASSERT_NE(window, nullptr) << what.toStdString();
        EXPECT_EQ(MDL_Unreached_Controls(window), designGaps().value(window->objectName())) << what.toStdString();
    }

    // Windows whose design numbers an array from above 0: the services handle an array at the
    // indexes below its count, so these elements are left to the window itself.
    static QHash<QString, QStringList> designGaps()
    {
        return {{QStringLiteral("frmTSetting"), {QStringLiteral("TxT_5"), QStringLiteral("TxT_6")}}};
    }
};

}

TEST_P(WindowWiring, EveryRegisteredFormAndList)
{
    const QStringList keys = MDL_Registered_Form_Keys();
    EXPECT_FALSE(keys.isEmpty());
    // A list opens itself: its window is the one that appears.
    ASSERT_TRUE(forEachRegisteredWindow([](QWidget* window, const QString& what) { expectReached(window, what); }));
}

// Every grid that shows cells draws them with the grid's delegate, which ends a text too long for
// its cell in "…" rather than wrapping it below the row, out of sight.
TEST_P(WindowWiring, EveryGridDrawsItsCellsAsTheGridDoes)
{
    QStringList otherwise;
    ASSERT_TRUE(forEachRegisteredWindow(
        [&otherwise](QWidget* window, const QString& what) {
            ASSERT_NE(window, nullptr) << what.toStdString();
            for (const QTableView* grid : window->findChildren<QTableView*>()) {
                if (grid->model() && !qobject_cast<GridDelegate*>(grid->itemDelegate()))
                    otherwise << what + QLatin1Char('/') + grid->objectName();
            }
        },
        FormOpening::Shown));
    EXPECT_TRUE(otherwise.isEmpty()) << otherwise.join(QLatin1Char(' ')).toStdString();
}

// A window that prints (a report form, or a window with a print button) names the layouts it
// prints in the program's registry, which the test of the shipped layouts reads; a list's stand
// in its definition.
TEST_P(WindowWiring, EveryPrintingWindowRegistersItsLayouts)
{
    QStringList printing;
    for (const QString& key : MDL_Registered_Form_Keys()) {
        std::unique_ptr<QWidget> window(MDL_Build_Form(key, nullptr));
        if (window && (qobject_cast<ReportForm*>(window.get()) || window->findChild<QPushButton*>(QStringLiteral("cmdPrint")))) {
            printing << key;
            EXPECT_FALSE(MDL_Registered_Layouts().value(key).isEmpty()) << key.toStdString() << " prints no registered layout";
        }
    }
    EXPECT_TRUE(printing.contains(QStringLiteral("frm_K_G_Velmar")) && printing.contains(QStringLiteral("frm_K_G_Naghd")))
        << printing.join(QLatin1Char(' ')).toStdString();
}

TEST_P(WindowWiring, TheWindowsOfTheStartAndTheMainWindow)
{
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows{
        {"frmSplash", [] { return new frmSplash; }},
        {"frmMsgBox", [] { return new frmMsgBox(QStringLiteral("?"), MsgKind::StopQuestion, std::nullopt); }},
        {"frmError", [] { return new frmError; }},
        {"frmZ_Server", [] { return new frmZ_Server; }},
        {"frm_ST_DataOpen", [] { return new frm_ST_DataOpen; }},
        {"frmUserSC", [] { return new frmUserSC; }},
        {"MDIMainForm", [] { return new MDIMainForm; }},
    };
    for (const auto& [name, build] : windows) {
        std::unique_ptr<QWidget> window(build());
        expectReached(window.get(), QLatin1String(name));
    }
}

// The check itself: a button without its handler and a box the services do not reach are named.
TEST(WindowWiringCheck, AMisspeltNameIsFound)
{
    Form form;
    MDL_New_Control<QPushButton>(&form, "cmdSvae");
    ControlArray<QLineEdit> boxes{"TxT"};
    boxes.create(&form, 0);
    boxes.create(&form, 2);
    MDL_New_Control<QLineEdit>(&form, "TxT2");
    EXPECT_EQ(MDL_Unreached_Controls(&form), (QStringList{QStringLiteral("TxT2"), QStringLiteral("TxT_2"), QStringLiteral("cmdSvae")}));
}

VELMARIS_ON_EVERY_ENGINE(WindowWiring);
