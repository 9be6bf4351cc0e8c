// The fixture of the tests on a generated register: the common and program databases of each
// engine created and brought through every dated step, ready for the generator to fill.
#pragma once

#include "support/engine_fixture.h"
#include "support/scripted_prompter.h"

#include "sql/schema_upgrade.h"

class UpgradedRegister : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MdlUpdate_CreateUserOpr());
        ASSERT_TRUE(MdlUpdate_UpgradeDatabase());
    }

    ScriptedPrompter prompter;
};
