// The real start-up on the demo; a scene of the test's own in the battle's
// slot puts the battle-test party in and sets up each demo monster group in
// turn, updating and drawing it frame by frame with the three battle
// windows: the pause of an attack, a knock-out fade, a vanish and a white
// flash. The frames go into build/tests/wholegame/monster-groups.png, and a
// selection of them into build/tests/battle/monsters-review.png.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_MonGroup.h"
#include "data/QD_System.h"
#include "game/SaveData.h"
#include "platform/OrvaneDraw.h"
#include "shell/QS_BattleWindows.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneBattle = 2;
constexpr int kFirstGroupFrame = 10;
constexpr int kGroupFrames = 40;
// Frames into a group's turn.
constexpr int kShown = 5;     // the attack pause has begun, the log shows the group's name
constexpr int kFade = 8;      // the first monster falls, the last one vanishes
constexpr int kFlash = 10;    // the middle one flashes white; seen at kFlash + 2
constexpr int kStatus = 28;   // the party's status
constexpr int kTargets = 32;  // the target list over it
// Half-way through the fade (36 frames) and the vanish (20).
constexpr int kFadeHalf = kFade + 18;
constexpr int kVanishHalf = kFade + 10;

const int32_t kGroups[] = {grSlimes, grBats, grKing, grHorde};

void UseBattleTestParty()
{
    while (LivePartyInfo->MemberCount > 0)
        LivePartyInfo->RemoveMember(LivePartyInfo->Member(0)->Id);
    const TQelTestPlayer& party = DbSystem->BattleTestParty;
    for (int i = 0; i < party.Count(); ++i) {
        const TQelTestPlayerItem& member = *party.ItemByIndex(i);
        LivePartyInfo->AddMember(member.Hero);
        TQelgPlayerItem& actor = LiveActors->ById(member.Hero);
        actor.GainLevels(member.Level - actor.Level, false);
        for (int slot = 0; slot < 5; ++slot)
            actor.SetEquipment(slot, member.Equipment(slot));
        actor.FullRecovery();
    }
    LivePartyInfo->Member(1)->Hp /= 5;  // a hurt member shows the HP colour
}

TEST(MonsterGroups, EachDemoGroupIsSetUpDrawnAndAnimatedWithTheBattleWindows)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();

    TQelBattleMessageWindow log;
    TQelBattleStatusWindow status;
    TQelBattleMonsterWindow targets;
    std::vector<int32_t> groupsSeen, attackPauses;
    std::vector<std::vector<int32_t>> targetLists;
    int64_t sceneStart = -1;
    int last = 0;  // of the group's members on the screen
    TScriptScene& battle = game.Script(kSceneBattle);
    battle.OnUpdate = [&] {
        if (sceneStart < 0) {
            sceneStart = game.Frame();
            UseBattleTestParty();
            OrvaneDraw->Board->Brightness = 100;  // the reset left the screen dark
        }
        const int64_t k = game.Frame() - kFirstGroupFrame;
        const int turn = static_cast<int>(k / kGroupFrames), at = static_cast<int>(k % kGroupFrames);
        if (k >= 0 && turn < 4) {
            const int32_t group = kGroups[turn];
            switch (at) {
            case 0:
                LiveMonsters->Setup(group);
                // The last visible member: the horde's hidden king stays out of sight.
                last = LiveMonsters->Count() - 1;
                while (last > 0 && !LiveMonsters->At(last).Present)
                    last -= 1;
                groupsSeen.push_back(LiveMonsters->GroupId);
                targets.Close();
                log.Setup();
                log.SetLine(0, DbMonsterGroups->GroupById(group).Name);
                status.Close();
                LiveMonsters->ShowAnimation(0, 0);
                break;
            case kFade:
                LiveMonsters->At(0).AddCondition(1);
                LiveMonsters->At(0).StartDeathFade();
                if (last > 0) {
                    LiveMonsters->At(last).Present = 0;  // it runs away
                    LiveMonsters->At(last).StartVanish();
                }
                break;
            case kFlash: LiveMonsters->At(last / 2).Flash(31, 31, 31, 31, 20); break;
            case 19:  // twenty updates, the first in frame 0: the last one is still to come
            case 20: attackPauses.push_back(LiveMonsters->AnimationRunning ? 1 : 0); break;
            case kStatus:
                log.Close();
                status.Setup();
                break;
            case kTargets:
                targets.Setup();
                targetLists.push_back(targets.Monsters);
                break;
            default: break;
            }
        }
        LiveMonsters->Update();
        log.Update();
        status.Update();
        targets.Update();
    };
    battle.OnDraw = [&] {
        OrvaneDraw->Board->Clear();
        LiveMonsters->Draw(*OrvaneDraw->Board);
        log.DrawWindow();
        status.DrawWindow();
        targets.DrawWindow();
    };
    game.At(3, [] { LiveSystem->Scene = kSceneBattle; });
    const int64_t end = kFirstGroupFrame + 4 * kGroupFrames + 2;
    EXPECT_EQ(game.Run(end), 0);

    EXPECT_EQ(groupsSeen, (std::vector<int32_t>{grSlimes, grBats, grKing, grHorde}));
    EXPECT_EQ(attackPauses, (std::vector<int32_t>{1, 0, 1, 0, 1, 0, 1, 0}));  // each pause 20 frames
    // Knocked out and vanished monsters are not targets; the horde's hidden king is not either.
    ASSERT_EQ(targetLists.size(), 4u);
    EXPECT_TRUE(targetLists[0].empty());
    EXPECT_EQ(targetLists[1], (std::vector<int32_t>{1}));
    EXPECT_TRUE(targetLists[2].empty());
    EXPECT_EQ(targetLists[3], (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(LiveMonsters->Count(), 6);
    EXPECT_EQ(LiveMonsters->At(5).Present, 0);

    TContactSheet frames(6);
    for (int turn = 0; turn < 4; ++turn)
        for (int at : {kShown, kVanishHalf, kFlash + 2, kFadeHalf, kStatus + 1, kTargets + 1})
            frames.Add(game.PresentOf(kFirstGroupFrame + turn * kGroupFrames + at));
    frames.Save(WHOLEGAME_OUTPUT_DIR "/monster-groups.png");

    // Each group as it appears, then the horde's vanish and fade half-way and
    // its white flash, the bats' translucent battlers and the windows.
    const int horde = kFirstGroupFrame + 3 * kGroupFrames;
    TContactSheet review(3);
    for (int turn = 0; turn < 4; ++turn)
        review.Add(game.PresentOf(kFirstGroupFrame + turn * kGroupFrames + kShown));
    for (int64_t frame : {horde + kVanishHalf, horde + kFadeHalf, horde + kFlash + 2, horde + kStatus + 1,
                          horde + kTargets + 1})
        review.Add(game.PresentOf(frame));
    review.Save(BATTLE_OUTPUT_DIR "/monsters-review.png");
}

}  // namespace
