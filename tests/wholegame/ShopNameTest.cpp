// The real start-up on the demo; a stand-in field opens the shop and the
// name scene as their commands do: the party buys two caps at the demo's
// stall, sells one to the pedlar, looks in at the merchant's with a face
// shown, and renames Aldo on the name entry's extra-glyph page. The frames
// go into build/tests/wholegame/shop-name-save.png.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/OrvaneDraw.h"
#include "shell/QS_Name.h"
#include "shell/QS_Shop.h"
#include "support/ContactSheet.h"
#include "support/RecordedResult.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0;
constexpr int kSceneShop = 3;
constexpr int kSceneName = 4;

TEST(ShopAndName, ThePartyBuysSellsAndRenamesAldo)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TQelShopScene& shop = static_cast<TQelShopScene&>(*game.SceneOf(kSceneShop));
    TQelNameScene& names = static_cast<TQelNameScene&>(*game.SceneOf(kSceneName));
    TScriptScene& field = game.Script(kSceneField);
    field.OnDraw = [] { OrvaneDraw->Board->Clear(); };
    std::vector<int> results;

    const auto openShop = [&](int64_t frame, int32_t kind, int32_t set, std::vector<int32_t> goods) {
        game.At(frame, [&, kind, set, goods] {
            LiveSystem->EventMessage = 1;
            shop.ShopKind = kind;
            shop.MessageSet = set;
            shop.ResultRef = std::make_unique<TRecordedResult>(results, true);
            shop.Goods = goods;
            LiveSystem->Scene = kSceneShop;
        });
    };
    const auto taps = [&](int key, int64_t first, int count) {
        for (int i = 0; i < count; ++i)
            game.Tap(key, first + 4 * i);
    };
    game.At(3, [] {
        while (LivePartyInfo->EntryCount > 0)
            LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
        LivePartyInfo->Gold = 120;
    });

    // The stall: two caps at 30.
    openShop(5, StallKind, StallMessageSet, {std::begin(StallGoods), std::end(StallGoods)});
    taps(VK_DOWN, 10, 2);
    game.Tap(VK_RETURN, 18);
    game.Tap(VK_RIGHT, 22);
    game.Tap(VK_RETURN, 26);
    game.Tap(VK_ESCAPE, 62);
    int32_t goldAfterStall = -1;
    game.At(64, [&] { goldAfterStall = LivePartyInfo->Gold; });

    // The pedlar: one cap back for 15.
    openShop(70, PedlarKind, PedlarMessageSet, {});
    game.Tap(VK_RETURN, 76);
    game.Tap(VK_RETURN, 84);
    game.Tap(VK_ESCAPE, 122);

    // The merchant, with a face on the left of the talk.
    game.At(129, [] {
        LiveSystem->FaceName = "Faces";
        LiveSystem->FaceIndex = 3;
        LiveSystem->LoadFaceSheet();
    });
    openShop(130, 0, 0, {itemPotion, itemSword, itemShield, itemAxe});
    game.Tap(VK_RETURN, 136);
    game.Tap(VK_DOWN, 140);
    game.Tap(VK_ESCAPE, 146);
    game.Tap(VK_ESCAPE, 150);
    game.At(152, [] { LiveSystem->FaceName.clear(); });

    // The name entry: Aldo, on page 1, from his name.
    game.At(155, [&] {
        names.ActorId = hrAldo;
        names.CharPage = 1;
        names.StartWithName = true;
        LiveSystem->Scene = kSceneName;
    });
    taps(VK_ESCAPE, 160, 2);  // "Aldo" gone
    game.Tap(VK_RETURN, 168);  // "$A"
    game.Tap(VK_UP, 172);
    taps(VK_RIGHT, 176, 6);
    game.Tap(VK_RETURN, 200);  // to page 0
    game.Tap(VK_DOWN, 204);
    game.Tap(VK_RETURN, 208);  // "G "
    game.Tap(VK_UP, 212);
    game.Tap(VK_RIGHT, 216);
    game.Tap(VK_RETURN, 220);  // finish
    uint8_t sceneAfterName = 255;
    game.At(222, [&] { sceneAfterName = LiveSystem->Scene; });
    EXPECT_EQ(game.Run(226), 0);

    EXPECT_EQ(goldAfterStall, 60);
    EXPECT_EQ(LivePartyInfo->Gold, 75);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemHelmet), 1);
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(LiveActors->ById(hrAldo).GetName(), "$AG ");
    EXPECT_EQ(sceneAfterName, kSceneField);

    // Stall list, quantity and bought; pedlar list, quantity and sold; the
    // merchant's menu and list with the face; the name's page 1 and page 0.
    TContactSheet sheet(4);
    for (int64_t frame : {16, 24, 30, 74, 80, 88, 134, 144, 166, 204})
        sheet.Add(game.PresentOf(frame));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/shop-name-save.png");
}

}  // namespace
