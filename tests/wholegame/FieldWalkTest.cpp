// The real start-up on the deterministic host plays the demo from its start
// position in the town under scripted keys: the hero walks, steps on the
// stony dirt that hurts the party, is sent to the field (by the test, until
// the teleport command exists), boards the boat from the shore, rides and
// leaves it, flies the airship, fails to land over the lake and lands on
// grass, and meets monsters on a step with scripted draws. The frames go
// into build/tests/field/field-review.png.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/BattleSetup.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Field.h"
#include "support/ContactSheet.h"
#include "support/ScriptedRandom.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr uint8_t SceneField = 0, SceneBattle = 2;

struct TSeen {
    int32_t MapId = -1, X = -1, Y = -1;
    int32_t Vehicle = -1;
    bool Riding = false, Flying = false;
};

TSeen Seen()
{
    return {LiveHero->MapId, LiveHero->X, LiveHero->Y, LiveHero->Vehicle, LiveHero->Riding != 0,
            LiveHero->Flying != 0};
}

TEST(FieldWalk, TheDemoPlaysFromItsStartPositionUnderScriptedKeys)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TSnapshots<TSeen> seen(game, Seen);

    SkipDemoIntro(game);
    // The start position, then five steps left along the town's row 9 (eight
    // frames each).
    seen.Note(2, "start");
    game.Tap(VK_LEFT, 5, 40);
    seen.Note(60, "walked");

    // Onto the stony dirt: every member not protected loses 1 HP.
    std::vector<int32_t> hpBefore, hpAfter, protectedMembers;
    game.At(61, [&] {
        LiveHero->SetPosition(dmTown, 6, 11);
        FaceHero(dirLeft);
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
            hpBefore.push_back(LivePartyInfo->Member(slot)->Hp);
            protectedMembers.push_back(LivePartyInfo->Member(slot)->NoTerrainDamage());
        }
    });
    game.Tap(VK_LEFT, 62, 1);
    game.At(70, [&] {
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            hpAfter.push_back(LivePartyInfo->Member(slot)->Hp);
    });
    seen.Note(70, "dirt");

    // To the field beside the lake, where the boat waits at (13, 18).
    game.At(90, [] { FieldScene->RequestTeleport(dmField, 14, 18); });
    seen.Note(92, "field");
    // The slime hunts the hero with draws of its own: it stays out of this walk.
    game.At(93, [] {
        LiveMap->Events.ById(2).Active = 0;
        FaceHero(dirLeft);
    });
    game.Tap(VK_SPACE, 94, 1);
    seen.Note(120, "boarded");
    game.Tap(VK_LEFT, 121, 1);
    seen.Note(140, "rowed");
    game.At(141, [] { FaceHero(dirRight); });
    game.Tap(VK_RIGHT, 142, 1);
    seen.Note(160, "back");
    game.Tap(VK_SPACE, 162, 1);
    seen.Note(180, "ashore");

    // The airship at (30, 25): up, over the lake, no landing there, then down on grass.
    game.At(190, [] { LiveHero->SetPosition(dmField, 30, 25); });
    game.Tap(VK_SPACE, 192, 1);
    seen.Note(210, "rising");
    game.At(230, [] { LiveHero->SetPosition(dmField, 9, 21); });
    seen.Note(231, "over the lake");
    game.Tap(VK_SPACE, 232, 1);
    seen.Note(250, "landing");
    seen.Note(270, "climbing");
    game.At(300, [] { LiveHero->SetPosition(dmField, 16, 12); });
    game.Tap(VK_SPACE, 302, 1);
    seen.Note(340, "landed");

    // One step on the grass with scripted draws: the step's Random(1000)
    // meets (0 is below the field's chance of 16.7), then the group and the
    // first strike.
    std::unique_ptr<TScriptedRandom> draws;
    game.At(345, [&] {
        FaceHero(dirDown);
        draws = std::make_unique<TScriptedRandom>();
        draws->Expect(1000, 0).Expect(2, 1).Expect(32, 3);
    });
    game.Tap(VK_DOWN, 346, 1);
    // The battle itself draws from the generator: the script ends with the encounter.
    int32_t battleGroup = 0;
    game.EachFrame([&] {
        if (draws && LiveSystem->Scene == SceneBattle) {
            draws.reset();
            battleGroup = BattleSetup.MonsterGroupId;
        }
    });
    uint8_t sceneAfterEncounter = 255;
    game.At(380, [&] {
        sceneAfterEncounter = LiveSystem->Scene;
        draws.reset();
        LiveSystem->Scene = SceneField;
    });
    seen.Note(400, "after the battle");
    game.Run(402);

    EXPECT_EQ(seen["start"].MapId, dmTown);
    EXPECT_EQ(seen["start"].X, 10);
    EXPECT_EQ(seen["start"].Y, 9);
    EXPECT_EQ(seen["walked"].X, 5);
    EXPECT_EQ(seen["walked"].Y, 9);
    EXPECT_EQ(seen["dirt"].X, 5);
    ASSERT_EQ(hpAfter.size(), hpBefore.size());
    ASSERT_FALSE(hpBefore.empty());
    for (size_t i = 0; i < hpBefore.size(); ++i)
        EXPECT_EQ(hpAfter[i], protectedMembers[i] ? hpBefore[i] : std::max(hpBefore[i] - 1, 1)) << "member " << i;
    EXPECT_EQ(seen["field"].MapId, dmField);
    EXPECT_EQ(seen["field"].X, 14);
    EXPECT_EQ(seen["boarded"].Vehicle, vkBoat);
    EXPECT_TRUE(seen["boarded"].Riding);
    EXPECT_EQ(seen["boarded"].X, 13);
    EXPECT_EQ(seen["rowed"].X, 12);
    EXPECT_EQ(seen["back"].X, 13);
    EXPECT_EQ(seen["ashore"].Vehicle, vkNone);
    EXPECT_EQ(seen["ashore"].X, 14);
    EXPECT_TRUE(seen["rising"].Flying);
    EXPECT_EQ(seen["rising"].Vehicle, vkAirship);
    EXPECT_TRUE(seen["climbing"].Flying);
    EXPECT_FALSE(seen["landed"].Flying);
    EXPECT_EQ(seen["landed"].Vehicle, vkNone);
    EXPECT_EQ(seen["landed"].X, 16);
    EXPECT_EQ(sceneAfterEncounter, SceneBattle);
    EXPECT_GT(battleGroup, 0) << "the encounter leaves its group for the battle";

    TContactSheet sheet(4);
    for (int64_t f : seen.Frames) sheet.Add(game.PresentOf(f));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/../field/field-review.png");
}

// What is said on the hillside, through a probe in the message command's slot.
std::vector<std::string> Said;

void Say(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (LiveHero->MapId == dmHillside)
        Said.push_back(line.Text);
}

TEST(FieldWalk, TheDecisionKeyReachesTheHillsideKeeperAcrossThreeCounters)
{
    Said.clear();
    const TQelgCommandHandler before = ReplaceCommandHandler(10110, Say);
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    game.At(5, [] {
        LiveHero->SetPosition(dmHillside, 9, 8);
        FaceHero(dirRight);
    });
    game.Tap(VK_RETURN, 10);
    // One tile further back the counters no longer reach.
    game.At(20, [] {
        LiveHero->SetPosition(dmHillside, 9, 9);
        FaceHero(dirRight);
    });
    game.Tap(VK_RETURN, 25);
    EXPECT_EQ(game.Run(30), 0);
    ReplaceCommandHandler(10110, before);
    EXPECT_EQ(Said, (std::vector<std::string>{"Three counters, and still you reach me!"}));
}

}  // namespace
