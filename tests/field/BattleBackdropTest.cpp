// The backdrop an event's battle takes: its own picture, the one the map
// tree gave this map, or the one of the terrain the hero stands on.

#include "FieldFixture.h"
#include "data/QD_EventScript.h"
#include "game/BattleSetup.h"
#include "game/QGD_CmdScene.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

using BattleBackdropTest = FieldTest;

TEST_F(BattleBackdropTest, AnEventBattleTakesItsOwnThenTheTreesThenTheTerrainsBackdrop)
{
    NewMap(1, 20, 15);
    Terrain().Backdrop = "Meadow";
    Enter(1, 4, 4);
    const struct Case {
        int32_t Source;
        const char* Tree;
        const char* Backdrop;
    } cases[] = {
        {0, "", "Meadow"},
        {0, "Castle", "Castle"},
        {1, "Castle", "Cave"},
        {2, "", "Meadow"},
    };
    for (const Case& c : cases) {
        System->BattleBackdrop = c.Tree;
        TQelEventScriptLine line;
        line.CommandCode = 10710;
        line.Text = "Cave";
        line.Params = {0, 1, c.Source, 1, 0, 0};
        TQelgScripter scripter;
        CmdStartBattle(scripter, scripter.Push(TQelEventScriptList(), 0), line);
        EXPECT_EQ(BattleSetup.BackdropName, c.Backdrop) << c.Source << " " << c.Tree;
    }
    BattleSetup = TQelgBattleSetup();
}

}  // namespace
