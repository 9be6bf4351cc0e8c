/*
 * Checks that the program folder is the absolute path VELMARIS_HOME names while it is set.
 */
#include "core/globals.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, FollowsVelmarisHome)
{
    QTemporaryDir dir;
    qputenv("VELMARIS_HOME", dir.path().toUtf8());
    EXPECT_EQ(MDL_Program_Folder(), QDir(dir.path()).absolutePath());
    qunsetenv("VELMARIS_HOME");
}
