// The program as a look over every registered window finds it: an upgraded database with the
// catalogue connection on it, every module installed, the master logged in on 1394/06/01.
// Windows are looked at, not used: whatever they ask is declined, whatever they open shows
// without a modal loop.
#pragma once

#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

class RegisteredWindows : public EngineTest {
protected:
    void SetUp() override;

    // The skins in the program folder, where the program reads them: MDL_Form_Look gives a
    // window the skin g_Skin_Form names from there.
    static void installSkins();

    ScriptedPrompter prompter;
};
