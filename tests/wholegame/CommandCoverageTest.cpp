// The demo uses every code of the dispatcher's table in its scripts.

#include <gtest/gtest.h>

#include "CommandCoverage.h"
#include "DemoGame.h"
#include "support/TempFolder.h"

TEST(CommandCoverage, TheDemosScriptsHoldEveryCodeOfTheTable)
{
    TTempFolder folder;
    WriteDemoGame(folder.Path());
    EXPECT_EQ(TableCodesMissingFrom(ScriptCodesOf(folder.Path() + "/")), "");
}
