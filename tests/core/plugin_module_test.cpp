#include "core/plugin_module.h"

#include <gtest/gtest.h>

// The modules are built beside the program and found from the test binaries' folder too; a
// module or function that is not there gives nullptr rather than a failed start.
TEST(PluginModule, FindsTheProgramsModulesAndNothingElse)
{
    const struct {
        const char* module;
        const char* function;
        bool found;
    } cases[] = {
        {"velmaris_sound", "velmaris_play_sound", true},
        {"velmaris_bars2d", "velmaris_new_bars2d", true},
        {"velmaris_bars3d", "velmaris_new_bars3d", true},
        {"velmaris_workbook", "velmaris_write_workbook", true},
        {"velmaris_sound", "velmaris_no_such_function", false},
        {"velmaris_no_such_module", "velmaris_play_sound", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Module_Function(QString::fromLatin1(c.module), c.function) != nullptr, c.found) << c.module << " " << c.function;
}
