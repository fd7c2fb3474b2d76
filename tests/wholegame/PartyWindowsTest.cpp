// The real start-up loads the demo into the live state; a scene of the
// test's own in the menu's slot fills the inventory with every demo item,
// shows it in the item window and then Aldo's skills, under scripted keys.
// The frames go into build/tests/wholegame/party-windows.png.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/RuntimeData.h"
#include "shell/GameWindows.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneMenu = 1;

bool SameSheets(TOrvaneSheet& a, TOrvaneSheet& b)
{
    for (int y = 0; y < 48; ++y)
        if (!std::equal(a.GetScanLine(y), a.GetScanLine(y) + 48, b.GetScanLine(y)))
            return false;
    return true;
}

TEST(PartyWindows, TheDemoPartyLoadsAtStartAndShowsItsItemsAndSkills)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();

    // The start-up made the demo's actors and its starting party with their faces.
    ASSERT_EQ(LiveActors->Count(), 3);
    ASSERT_EQ(LivePartyInfo->Members, (std::vector<uint16_t>{hrAldo, hrBria}));
    EXPECT_EQ(LiveActors->ById(hrAldo).Level, 3);
    EXPECT_EQ(LiveActors->ById(hrAldo).Equipment(0), itemSword);
    for (int slot = 0; slot < 2; ++slot) {
        TOrvaneSheet face;
        face.SetSize(48, 48);
        face.LoadFromFileAt(FindAssetFile("Faces", "FaceSet", PictureExtensions), slot * 48, 0, true);
        EXPECT_TRUE(SameSheets(LivePartyInfo->FaceSheet(slot), face)) << slot;
    }
    EXPECT_FALSE(SameSheets(LivePartyInfo->FaceSheet(0), LivePartyInfo->FaceSheet(1)));

    TQelItemWindow items;
    TQelSkillWindow skills;
    bool showingSkills = false;
    std::vector<int32_t> itemsSeen, skillsSeen;
    TScriptScene& menu = game.Script(kSceneMenu);
    menu.OnUpdate = [&] {
        if (!items.IsOpen() && !showingSkills) {
            for (int i = 0; i < DbItems->Count(); ++i)
                LivePartyInfo->AddItem(DbItems->ItemByIndex(i)->Id, i + 1);
            items.Setup(0);
            OrvaneDraw->Board->Brightness = 100;  // the reset left the screen dark
        }
        if (showingSkills) {
            skills.Update();
            skillsSeen.push_back(skills.CurrentSkill());
            return;
        }
        items.Update();
        itemsSeen.push_back(items.CurrentItem());
        if (MultiInput->Triggered & btDecision) {
            items.Close();
            skills.Setup(hrAldo);
            showingSkills = true;
        }
    };
    menu.OnDraw = [&] {
        OrvaneDraw->Board->Clear();
        if (showingSkills)
            skills.DrawWindow();
        else
            items.DrawWindow();
    };
    game.At(3, [] { LiveSystem->Scene = kSceneMenu; });
    game.Tap(VK_RIGHT, 10);
    game.Tap(VK_DOWN, 20);
    game.Tap(VK_DOWN, 30);
    game.Tap(VK_RETURN, 40);
    game.Tap(VK_RIGHT, 50);
    EXPECT_EQ(game.Run(60), 0);

    EXPECT_EQ(LivePartyInfo->EntryCount, DbItems->Count());
    ASSERT_FALSE(itemsSeen.empty());
    EXPECT_EQ(itemsSeen.front(), itemPotion);
    EXPECT_EQ(itemsSeen.back(), itemHelmet);  // right once, down twice: entry 5
    ASSERT_FALSE(skillsSeen.empty());
    EXPECT_EQ(skillsSeen.front(), skHeal);    // Aldo knows Heal and Slash, kept ascending
    EXPECT_EQ(skillsSeen.back(), skSlash);

    TContactSheet sheet(3);
    for (int64_t frame : {4, 15, 25, 35, 45, 55})
        sheet.Add(game.PresentOf(frame));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/party-windows.png");
}

}  // namespace
