// Every layout the program asks for is shipped in resources/Report: the layouts of every list's
// print, and those each window, hub and report registers from its own tables as its module
// installs. A missing one is named with whoever asks for it.
#include "modules.h"

#include "lists/list_registry.h"
#include "report_engine/report_launch.h"
#include "support/build_paths.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Who asks for which layouts: the registered askers and every list that prints.
QMap<QString, QStringList> askedLayouts()
{
    QMap<QString, QStringList> asked = MDL_Registered_Layouts();
    for (const int number : MDL_Defined_Lists()) {
        const ListDefinition* list = MDL_List_Definition(number);
        if (list && list->print)
            asked[QStringLiteral("list %1").arg(number)] += list->print->layouts;
    }
    return asked;
}

}

TEST(ShippedLayouts, EveryLayoutTheProgramAsksForIsShipped)
{
    MDL_Install_Modules();
    const QMap<QString, QStringList> asked = askedLayouts();
    // One asker of each way a layout is asked for, so that a way that registers nothing is seen
    // rather than passing for a way with nothing missing: a list, a hub, a detail report over
    // each hub's population, an order report, the windows that print one layout, the printed
    // receipts and the chart report.
    const std::pair<const char*, const char*> askers[] = {
        {"list 49", "K_R_Check"},         {"list 43", "K_R_Naghd"},         {"frm_K_G_Velmar", "K_Cart"},
        {"frm_KM_G_Velmar", "KM_GRP"},    {"frm_K_G_Tagmi", "K_Velmar_T"},  {"frm_K_G_Naghd", "K_Naghd"},
        {"frm_K_G_Naghd", "KM_Naghd"},    {"frm_K_G_Naghd", "KT_Naghd"},    {"frm_K_G_Naghd", "KT_Naghd_Fish"},
        {"frm_KM_G_Ghabz", "KM_Ghabz"},   {"frm_KT_G_Reprot", "KTJ_Khadamat"}, {"frm_B_Naghd", "K_R_Naghd"},
        {"frm_KT_Taj", "KT_R_Print"},     {"frm_Z_GUsers", "User_Op"},      {"frm_KM_Sodor_Save", "K_Ghabz"},
        {"GfrmChart", "ChartP"},
    };
    for (const auto& [asker, layout] : askers)
        EXPECT_TRUE(asked.value(QLatin1String(asker)).contains(QLatin1String(layout))) << asker << " does not ask for " << layout;

    const QString shipped = BuildPaths::source(QStringLiteral("resources/Report/"));
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        for (const QString& layout : it.value())
            EXPECT_TRUE(QFile::exists(shipped + layout + QStringLiteral(".html")))
                << it.key().toStdString() << " asks for the layout " << layout.toStdString()
                << ", which resources/Report does not hold";
    }
}
