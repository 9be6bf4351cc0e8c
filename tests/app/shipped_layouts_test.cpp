// Every layout the program asks for is shipped in resources/Report: the layouts of every list's
// print, and those each window, hub and report registers from its own tables as its module
// installs. A missing one is named with whoever asks for it.
#include "modules.h"

#include "lists/list_registry.h"
#include "report_engine/report_launch.h"
#include "support/build_paths.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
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

// A shipped layout's text with the text of every piece it includes, and theirs.
QString withPieces(const QString& name, int depth = 0)
{
    QFile file(BuildPaths::source(QStringLiteral("resources/Report/")) + name + QStringLiteral(".html"));
    if (depth > 8 || !file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression include(QStringLiteral("\\{%\\s*include\\s+(\\w+)"));
    for (const QRegularExpressionMatch& piece : include.globalMatch(text))
        text += withPieces(piece.captured(1), depth + 1);
    return text;
}

}

// A signed print hands the report signatures, once they are set, in place of its own values, and
// the report engine stops a layout handed a value it does not print: every layout a list prints
// signed prints both signatures.
TEST(ShippedLayouts, EverySignedListLayoutPrintsTheSignatures)
{
    MDL_Install_Modules();
    for (const int number : MDL_Defined_Lists()) {
        const ListDefinition* list = MDL_List_Definition(number);
        if (!list || !list->print || list->print->launch != PrintLaunch::Signed)
            continue;
        for (const QString& layout : list->print->layouts) {
            const QString text = withPieces(layout);
            for (const char* sign : {"@Emza1", "@Emza2"})
                EXPECT_TRUE(text.contains(QLatin1String(sign)))
                    << "list " << number << " prints " << layout.toStdString() << " signed, without " << sign;
        }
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
