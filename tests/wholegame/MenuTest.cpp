// The real start-up on the demo; then, as the hero's menu key would, scene 1
// under scripted keys: a potion on a hurt member, Bria's Heal, the ether on
// the whole party, Return to the town target, the two-handed axe equipped and
// taken off, Save handed to the save screen and back on Save, and quit
// (the reset restarts the game). The frames go into build/tests/wholegame/menu.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/QS_Menu.h"
#include "shell/SaveSceneFlags.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0;
constexpr int kSceneMenu = 1;
constexpr int kSceneSave = 5;

// The town's teleport target, where Bria's Return takes the party.
constexpr int32_t kTownTargetX = 16, kTownTargetY = 6;

// Keys ten frames apart from a start frame; Snap keeps the picture shown
// just before the next key, when the screen has settled (the frame counter
// starts again after the quit, so frames are kept, not their numbers).
class TKeyScript {
public:
    TKeyScript(TGameHarness& game, int64_t start) : FGame(game), FFrame(start) {}
    TKeyScript& Key(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            FGame.Tap(key, FFrame);
            FFrame += 10;
        }
        return *this;
    }
    TKeyScript& Snap(std::vector<std::vector<uint16_t>>& frames)
    {
        FGame.At(FFrame - 1, [this, &frames] { frames.push_back(FGame.Host.Presents.back().Pixels); });
        return *this;
    }
    // Runs action in the frame the next key would have come, then goes on.
    TKeyScript& Then(std::function<void()> action)
    {
        FGame.At(FFrame, std::move(action));
        FFrame += 10;
        return *this;
    }
    int64_t Frame() const { return FFrame; }

private:
    TGameHarness& FGame;
    int64_t FFrame;
};

// The keys that put a two-column list's cursor from 0 on position.
void MoveTo(TKeyScript& keys, int position)
{
    if (position % 2)
        keys.Key(VK_RIGHT);
    keys.Key(VK_DOWN, position / 2);
}

int PositionOf(const TQelgPlayerItem& actor, int32_t skillId)
{
    for (int32_t p = 0; p < actor.SkillCount; ++p)
        if (actor.SkillAt(p) == skillId)
            return p;
    ADD_FAILURE() << "skill " << skillId << " unknown";
    return 0;
}

TEST(MenuScene, TheDemoPartyUsesItemsSkillsEquipmentSaveAndQuitThroughTheMenu)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();

    TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
    TQelgPlayerItem& bria = LiveActors->ById(hrBria);
    // Learnt at a level the demo's Bria has not reached; again after the
    // game loop's first reset.
    bria.LearnSkill(skReturn);
    const int heal = PositionOf(bria, skHeal);
    const int ret = PositionOf(bria, skReturn);
    ASSERT_EQ(aldo.Equipment(0), itemSword);
    ASSERT_EQ(aldo.Equipment(1), itemShield);

    int32_t aldoHpAfterPotion = 0, briaHpAfterHeal = 0, briaSpAfterHeal = 0, etherLeft = -1;
    int32_t weaponWhilePreviewing = -1, weaponAfterTakeOff = -1, shieldWhilePreviewing = -1, axeHeld = -1, shieldHeld = -1;
    int sceneAfterReturn = -1, sceneAfterSave = -1;
    int32_t heroMapAfterReturn = -1, heroXAfterReturn = -1, heroYAfterReturn = -1;
    bool saveMode = false, backToMenu = false;
    int32_t briaSpBeforeReturn = 0, briaSpAfterReturn = 0;
    game.At(3, [&] {
        while (LivePartyInfo->EntryCount > 0)
            LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
        LivePartyInfo->AddItem(itemPotion, 1);
        LivePartyInfo->AddItem(itemEther, 1);
        LivePartyInfo->AddItem(itemAxe, 1);
        bria.LearnSkill(skReturn);
        aldo.Hp = 10;
        bria.Hp = 5;
        bria.Sp = 30 < bria.MaxSp() ? 30 : bria.MaxSp();
        aldo.Sp = 0;
        LiveTeleports->Set(dmTown, kTownTargetX, kTownTargetY, false, 0);
        LiveSystem->Scene = kSceneMenu;  // what the hero's menu key does
    });

    std::vector<std::vector<uint16_t>> snaps;
    TKeyScript keys(game, 10);
    keys.Snap(snaps).Key(VK_RETURN).Snap(snaps);        // main screen; the item list
    keys.Key(VK_RETURN).Snap(snaps).Key(VK_RETURN);    // the potion's target screen; on Aldo
    keys.Then([&] { aldoHpAfterPotion = aldo.Hp; });
    keys.Key(VK_RETURN);                                // none left: the buzzer
    keys.Key(VK_ESCAPE).Key(VK_RETURN).Snap(snaps);     // back on the list, now on the ether: the whole party
    keys.Key(VK_RETURN).Then([&] { etherLeft = LivePartyInfo->ItemCount(itemEther); });
    keys.Key(VK_ESCAPE).Key(VK_ESCAPE);                 // the list, the main screen
    keys.Key(VK_DOWN).Key(VK_RETURN).Key(VK_DOWN).Key(VK_RETURN);  // Skill, Bria
    MoveTo(keys, heal);
    keys.Snap(snaps).Key(VK_RETURN).Key(VK_DOWN).Snap(snaps).Key(VK_RETURN);  // Heal on Bria
    keys.Then([&] {
        briaHpAfterHeal = bria.Hp;
        briaSpAfterHeal = bria.Sp;
    });
    keys.Key(VK_ESCAPE);  // back on the skill list, on Heal
    keys.Key(VK_UP, heal / 2);
    if (heal % 2)
        keys.Key(VK_LEFT);
    MoveTo(keys, ret);
    keys.Then([&] { briaSpBeforeReturn = bria.Sp; });
    keys.Key(VK_RETURN).Snap(snaps).Key(VK_RETURN);  // the teleport list; the town
    keys.Then([&] {
        sceneAfterReturn = LiveSystem->Scene;
        heroMapAfterReturn = LiveHero->MapId;
        heroXAfterReturn = LiveHero->X;
        heroYAfterReturn = LiveHero->Y;
        briaSpAfterReturn = bria.Sp;
        LiveSystem->Scene = kSceneMenu;  // the hero opens the menu again
    });
    keys.Key(VK_DOWN, 2).Key(VK_RETURN).Key(VK_RETURN);  // Equipment, Aldo
    keys.Key(VK_RETURN);                                 // the weapon's candidates: the axe previewed
    keys.Snap(snaps).Then([&] {
        weaponWhilePreviewing = aldo.Equipment(0);
        shieldWhilePreviewing = aldo.Equipment(1);
    });
    keys.Key(VK_RETURN);                                  // worn
    keys.Key(VK_RETURN).Key(VK_RIGHT).Key(VK_RETURN);     // the blank row: taken off
    keys.Then([&] {
        axeHeld = LivePartyInfo->ItemCount(itemAxe);
        shieldHeld = LivePartyInfo->ItemCount(itemShield);
        weaponAfterTakeOff = aldo.Equipment(0);
    });
    keys.Key(VK_ESCAPE).Key(VK_DOWN).Key(VK_RETURN);      // Save
    keys.Then([&] {
        sceneAfterSave = LiveSystem->Scene;
        saveMode = SaveSceneFlags.SaveMode;
        backToMenu = SaveSceneFlags.BackToMenu;
        LiveSystem->Scene = kSceneMenu;  // the save screen's way back
    });
    keys.Key(VK_DOWN).Key(VK_RETURN).Snap(snaps).Key(VK_RETURN);  // Quit, yes
    const int64_t last = keys.Frame() + 10;
    EXPECT_EQ(game.Run(last), 0);

    EXPECT_EQ(aldoHpAfterPotion, 60);  // 10 + 50
    EXPECT_EQ(LivePartyInfo->ItemCount(itemPotion), 0);
    EXPECT_EQ(etherLeft, 0);
    EXPECT_GT(briaHpAfterHeal, 5);
    EXPECT_LT(briaSpAfterHeal, 30);
    EXPECT_EQ(sceneAfterReturn, kSceneField);
    EXPECT_EQ(heroMapAfterReturn, dmTown);
    EXPECT_EQ(heroXAfterReturn, kTownTargetX);
    EXPECT_EQ(heroYAfterReturn, kTownTargetY);
    EXPECT_LT(briaSpAfterReturn, briaSpBeforeReturn);
    EXPECT_EQ(weaponWhilePreviewing, itemAxe);
    EXPECT_EQ(shieldWhilePreviewing, 0);  // the two-handed axe drops the shield
    EXPECT_EQ(axeHeld, 1);
    EXPECT_EQ(shieldHeld, 1);
    EXPECT_EQ(weaponAfterTakeOff, 0);
    EXPECT_EQ(sceneAfterSave, kSceneSave);
    EXPECT_TRUE(saveMode);
    EXPECT_TRUE(backToMenu);
    // The reset restarts the game from the title, which the harness answers with a new game.
    EXPECT_EQ(LiveSystem->Scene, kSceneField);
    const auto fades = TRecordingCadenzo::Instance().CallsOf("CadenzoFadeOutMusic");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].Values, (std::vector<int32_t>{400}));

    TContactSheet sheet(4);
    for (const std::vector<uint16_t>& frame : snaps)
        sheet.Add(frame);
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/menu.png");
}

}  // namespace
