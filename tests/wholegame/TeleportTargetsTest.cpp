// The teleport and escape targets on the demo: their order and ids as
// targets come and go, a save's targets without the escape entry, and the
// menu's seams going to a target (an area's target lands on its parent map).

#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "game/LiveHooks.h"
#include "game/SaveData.h"
#include "support/ScriptBuilder.h"
#include "support/harness/GameHarness.h"

namespace {

// Reads the ids by position, so a comparison with an expected list checks the stored order as well
// as which targets exist.
std::vector<int32_t> Ids(const TQelgTeleport& targets)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < targets.Count(); ++i) ids.push_back(targets.At(i).Id);
    return ids;
}

class TeleportTargets : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and the game must be started here because the
    // test bodies use LiveTeleports and LiveHero at once.
    TeleportTargets()
    {
        game.WriteDemo();
        game.Start();
    }
    TGameHarness game;
};

TEST_F(TeleportTargets, KeepOneTargetPerMapInMapOrder)
{
    TQelgTeleport& targets = *LiveTeleports;
    // A started game already holds one entry, the escape target with id 0.
    EXPECT_EQ(Ids(targets), (std::vector<int32_t>{0}));
    EXPECT_FALSE(AnyTeleportTarget()) << "the escape target is no teleport target";
    // The maps are set as 7, 3, 5, so the sorted ids below cannot come from the order of
    // insertion.
    targets.Set(7, 1, 1, false, 0);
    targets.Set(3, 2, 2, false, 0);
    targets.Set(5, 3, 3, true, 4);
    EXPECT_EQ(Ids(targets), (std::vector<int32_t>{0, 3, 5, 7}));
    EXPECT_TRUE(AnyTeleportTarget());
    // The count takes in the escape entry: ids 0, 3, 5, 7 give 4. Index 0 is therefore the escape
    // target and index 1 the first teleport target, map 3.
    EXPECT_EQ(TeleportTargetCount(), 4);
    EXPECT_EQ(TeleportTargetMapId(1), 3);

    targets.Remove(5);
    targets.Remove(9);  // none: nothing changes
    EXPECT_EQ(Ids(targets), (std::vector<int32_t>{0, 3, 7}));
    EXPECT_EQ(targets.ById(7).MapId, 7);
    // Map 7 is already stored, so Set overwrites its place and switch and the count stays at 3.
    targets.Set(7, 11, 12, true, 6);
    ASSERT_EQ(targets.Count(), 3);
    EXPECT_EQ(targets.ById(7).X, 11);
    EXPECT_EQ(targets.ById(7).Y, 12);
    EXPECT_EQ(targets.ById(7).SwitchOn, 1);
    EXPECT_EQ(targets.ById(7).SwitchId, 6);
    // With three entries the valid positions are 0 to 2, and the first one past them throws.
    EXPECT_THROW(targets.At(3), Exception);
}

TEST_F(TeleportTargets, ASaveWithoutTheEscapeTargetGetsAnAllZeroOne)
{
    // A catalog body of one target, map 4, and no entry 0.
    TQelgTeleport source;
    source.Set(dmGarden, 5, 6, false, 0);
    source.Remove(0);
    TMemoryStream stored;
    source.SaveToStream(stored);
    std::vector<uint8_t> bytes = stored.TakeBytes();

    // Given a map first, so that the 0 expected after the load shows the old escape target was
    // cleared and not just never set.
    LiveTeleports->EscapeTarget().MapId = dmField;
    TReadStream stream(bytes.data(), bytes.size());
    LiveTeleports->LoadFromStream(stream);
    EXPECT_EQ(Ids(*LiveTeleports), (std::vector<int32_t>{0, dmGarden}));
    EXPECT_EQ(LiveTeleports->EscapeTarget().MapId, 0);
    EXPECT_EQ(EscapeTargetMapId(), 0);
    EXPECT_EQ(LiveTeleports->ById(dmGarden).X, 5);
}

TEST_F(TeleportTargets, GoingToATargetLandsFacingDownAndSetsItsSwitch)
{
    game.At(20, [] {
        // With the escape target at index 0, this single target is index 1. The hero faces up
        // beforehand so that facing down afterwards is a real change.
        LiveTeleports->Set(dmForestArea, 24, 7, true, swStorm);
        LiveHero->Facing = dirUp;
        GoToTeleportTarget(1);
    });
    game.Run(21);
    // The forest is an area of the field: the hero stands on the field.
    EXPECT_EQ(LiveHero->MapId, dmField);
    EXPECT_EQ(LiveHero->X, 24);
    EXPECT_EQ(LiveHero->Y, 7);
    EXPECT_EQ(LiveHero->Facing, dirDown);
    EXPECT_EQ(LiveHero->MoveDirection, dirDown);
    EXPECT_EQ(LiveSystem->GetSwitch(swStorm), 1);
}

TEST_F(TeleportTargets, ANewGameForgetsTheTargets)
{
    // Both kinds are filled first: the reset must drop the map's entry, but keep entry 0 and zero
    // its map.
    LiveTeleports->Set(dmField, 1, 2, false, 0);
    LiveTeleports->EscapeTarget().MapId = dmTown;
    game.Form->ResetGame();
    EXPECT_EQ(Ids(*LiveTeleports), (std::vector<int32_t>{0}));
    EXPECT_EQ(EscapeTargetMapId(), 0);
}

TEST_F(TeleportTargets, TheCommandsAddReplaceAndRemoveTargetsAndSetTheEscapeTarget)
{
    constexpr int32_t Change = 11810, Escape = 11830;
    TQelgScripter scripter;
    // For Change, the first parameter is 0 to set and 1 to remove, then come map, x, y, switch
    // flag and switch id. Map 7 is added and removed, while map 3 goes from (2, 2) to (8, 9) with
    // switch 5. Escape has no such first parameter and begins with the map.
    scripter.Start(0, TScriptBuilder()
                          .Line(Change, 0, "", {0, 7, 1, 1, 0, 0})
                          .Line(Change, 0, "", {0, 3, 2, 2, 0, 0})
                          .Line(Change, 0, "", {1, 7})
                          .Line(Change, 0, "", {0, 3, 8, 9, 0x101, 5})  // the flag is its low byte
                          .Line(Escape, 0, "", {dmTown, 10, 13, 1, 6})
                          .End()
                          .List());
    // One call for each of the five command lines; the checks below need the last one, Escape, to
    // have run.
    for (int step = 0; step < 5; ++step) scripter.ExecuteCommand();
    EXPECT_EQ(Ids(*LiveTeleports), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(LiveTeleports->ById(3).X, 8);
    EXPECT_EQ(LiveTeleports->ById(3).SwitchOn, 1);
    EXPECT_EQ(LiveTeleports->ById(3).SwitchId, 5);
    const TQelgTeleportItem& escape = LiveTeleports->EscapeTarget();
    EXPECT_EQ(escape.MapId, dmTown);
    EXPECT_EQ(escape.X, 10);
    EXPECT_EQ(escape.Y, 13);
    EXPECT_EQ(escape.SwitchOn, 1);
    EXPECT_EQ(escape.SwitchId, 6);
    EXPECT_EQ(EscapeTargetMapId(), dmTown);
}

}  // namespace
