// The real start-up on the demo; a stand-in field opens the shop and the
// name scene as their commands do: the party buys two caps at the demo's
// stall, sells one to the pedlar, looks in at the merchant's with a face
// shown, renames Aldo on the name entry's extra-glyph page, and saves through
// the menu's Save. The frames go into build/tests/wholegame/shop-name-save.png.
// Then the real field in
// the demo's market: its keepers' events open the stall, the free inn, the
// name entry and the guard's battle (a stand-in) by the decision key.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/BattleSetup.h"
#include "game/QGD_Party.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/SaveData.h"
#include "shell/GameWindows.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/OrvaneDraw.h"
#include "shell/QS_Name.h"
#include "shell/QS_SaveFile.h"
#include "shell/QS_Shop.h"
#include "support/ContactSheet.h"
#include "support/RecordedResult.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0;
constexpr int kSceneMenu = 1;
constexpr int kSceneBattle = 2;
constexpr int kSceneShop = 3;
constexpr int kSceneName = 4;
constexpr int kSceneSave = 5;

TEST(ShopAndName, ThePartyBuysSellsAndRenamesAldo)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TQelShopScene& shop = static_cast<TQelShopScene&>(*game.SceneOf(kSceneShop));
    TQelNameScene& names = static_cast<TQelNameScene&>(*game.SceneOf(kSceneName));
    TQelSaveFileScene& saves = static_cast<TQelSaveFileScene&>(*game.SceneOf(kSceneSave));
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

    // The menu's Save into slot 1, back on Save, and the save screen again,
    // scrolled down a slot.
    game.At(225, [] { LiveSystem->Scene = kSceneMenu; });
    for (int64_t frame : {235, 245, 255})
        game.Tap(VK_DOWN, frame);
    game.Tap(VK_RETURN, 265);
    game.Tap(VK_RETURN, 275);
    uint8_t sceneAfterSave = 255;
    game.At(280, [&] { sceneAfterSave = LiveSystem->Scene; });
    game.Tap(VK_RETURN, 285);
    double slotOneStamp = 0;
    game.At(290, [&] { slotOneStamp = saves.SlotWindow(1).SaveStamp; });
    for (int64_t frame : {295, 300, 305})
        game.Tap(VK_DOWN, frame);
    int32_t topSlot = 0;
    game.At(320, [&] { topSlot = saves.TopSlot; });
    game.Tap(VK_ESCAPE, 320);
    game.Tap(VK_ESCAPE, 330);
    EXPECT_EQ(game.Run(340), 0);

    EXPECT_EQ(goldAfterStall, 60);
    EXPECT_EQ(LivePartyInfo->Gold, 75);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemHelmet), 1);
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(LiveActors->ById(hrAldo).GetName(), "$AG ");
    EXPECT_EQ(sceneAfterName, kSceneField);
    EXPECT_EQ(sceneAfterSave, kSceneMenu);
    EXPECT_GT(slotOneStamp, 0);
    EXPECT_EQ(topSlot, 2);
    ASSERT_TRUE(SaveData->LoadHeader(1));
    EXPECT_EQ(LiveSaveHeader->LeaderName, "$AG ");
    EXPECT_EQ(LiveSystem->Scene, kSceneField);

    // Stall list, quantity and bought; pedlar list, quantity and sold; the
    // merchant's menu and list with the face; the name's page 1 and page 0;
    // the save screen with the new save in slot 1, and scrolling.
    TContactSheet sheet(4);
    for (int64_t frame : {16, 24, 30, 74, 80, 88, 134, 144, 166, 204, 294, 308})
        sheet.Add(game.PresentOf(frame));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/shop-name-save.png");
}

// The hero in the market below a keeper, facing the counter.
void StandBelow(int32_t x, int32_t y)
{
    LiveHero->SetPosition(dmMarket, x, y);
    LiveHero->MoveDirection = LiveHero->Facing = dirUp;
}

TEST(ShopAndName, TheMarketsKeepersOpenTheirScenesFromTheField)
{
    // The keepers' pages of text are passed over: this follows the scenes
    // their commands open, frame by frame.
    struct TNoMessages {
        TQelgCommandHandler Before = ReplaceCommandHandler(10110, nullptr);
        ~TNoMessages() { ReplaceCommandHandler(10110, Before); }
    } noMessages;
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    TScriptScene& battle = game.Script(kSceneBattle);
    TQelgBattleSetup seenBattle;
    battle.OnUpdate = [&] {
        seenBattle.MonsterGroupId = BattleSetup.MonsterGroupId;
        seenBattle.BackdropName = BattleSetup.BackdropName;
        seenBattle.CanEscape = BattleSetup.CanEscape;
        seenBattle.DefeatContinues = BattleSetup.DefeatContinues;
        seenBattle.FirstStrike = BattleSetup.FirstStrike;
        BattleSetup.ResultRef.Write(1);  // the party ran
        LiveSystem->Scene = kSceneField;
    };
    // The scene at the start of each frame's update.
    std::vector<uint8_t> scenes(400, 255);
    game.EachFrame([&] {
        if (game.Frame() >= 0 && game.Frame() < 400) scenes[static_cast<size_t>(game.Frame())] = LiveSystem->Scene;
    });

    // The stall across its counter: two caps at 30 from 120.
    game.At(5, [] {
        while (LivePartyInfo->EntryCount > 0)
            LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
        LivePartyInfo->Gold = 120;
        StandBelow(4, 6);
    });
    game.Tap(VK_RETURN, 10);
    for (int64_t frame : {15, 19}) game.Tap(VK_DOWN, frame);
    game.Tap(VK_RETURN, 23);
    game.Tap(VK_RIGHT, 27);
    game.Tap(VK_RETURN, 31);
    game.Tap(VK_ESCAPE, 67);

    // The free inn: a night costs nothing and heals.
    int32_t hpBeforeInn = -1, goldBeforeInn = -1;
    game.At(80, [&] {
        TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
        aldo.Hp = 1;
        hpBeforeInn = aldo.Hp;
        goldBeforeInn = LivePartyInfo->Gold;
        StandBelow(12, 6);
    });
    game.Tap(VK_RETURN, 82);
    int32_t hpAfterInn = -1, goldAfterInn = -1;
    game.At(90, [&] {
        hpAfterInn = LiveActors->ById(hrAldo).Hp;
        goldAfterInn = LivePartyInfo->Gold;
    });

    // The name clerk: Aldo becomes "A " on page 0.
    game.At(95, [] { StandBelow(16, 6); });
    game.Tap(VK_RETURN, 97);
    game.Tap(VK_ESCAPE, 102);
    game.Tap(VK_ESCAPE, 106);
    game.Tap(VK_RETURN, 110);
    game.Tap(VK_UP, 114);
    for (int i = 0; i < 7; ++i) game.Tap(VK_RIGHT, 118 + 4 * i);
    game.Tap(VK_RETURN, 150);

    // The guard's battle, from which the party runs.
    game.At(160, [] { StandBelow(13, 11); });
    game.Tap(VK_RETURN, 162);
    bool guardDone = false;
    game.At(170, [&] { guardDone = !LiveScripter->IsRunning(); });
    EXPECT_EQ(game.Run(175), 0);

    EXPECT_EQ(scenes[13], kSceneShop);
    EXPECT_EQ(scenes[70], kSceneField);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemHelmet), 2);
    EXPECT_EQ(goldBeforeInn, 60);

    EXPECT_EQ(hpBeforeInn, 1);
    EXPECT_EQ(hpAfterInn, LiveActors->ById(hrAldo).MaxHp());
    EXPECT_EQ(goldAfterInn, goldBeforeInn);

    EXPECT_EQ(scenes[100], kSceneName);
    EXPECT_EQ(scenes[155], kSceneField);
    EXPECT_EQ(LiveActors->ById(hrAldo).GetName(), "A ");

    EXPECT_EQ(seenBattle.MonsterGroupId, grBats);  // from the variable the guard sets
    EXPECT_EQ(seenBattle.BackdropName, "Forest");
    EXPECT_TRUE(seenBattle.CanEscape);
    EXPECT_FALSE(seenBattle.DefeatContinues);
    EXPECT_TRUE(seenBattle.FirstStrike);
    EXPECT_TRUE(guardDone);
    EXPECT_EQ(LiveSystem->Scene, kSceneField);
}

TEST(ShopAndName, TheTownInnAsksItsPriceAndAStayTakesIt)
{
    const struct Case {
        int32_t Gold;
        int32_t GoldAfter;
        bool Rested;
    } cases[] = {
        {50, 40, true},
        {6, 6, false},  // the stay is refused: the buzzer, then cancel
    };
    for (const Case& c : cases) {
        TGameHarness game;
        game.WriteDemo();
        game.Start();
        SkipDemoIntro(game);
        game.At(5, [&] {
            LivePartyInfo->Gold = c.Gold;
            LiveActors->ById(hrAldo).Hp = 1;
            LiveHero->SetPosition(dmTown, 16, 6);
            LiveHero->MoveDirection = LiveHero->Facing = dirUp;
        });
        game.Tap(VK_RETURN, 10);
        bool shown = false;
        game.At(60, [&] { shown = MessageWindow->IsOpen() && MessageWindow->InnCheck; });
        game.Tap(VK_RETURN, 62);
        if (!c.Rested)
            game.Tap(VK_ESCAPE, 70);
        EXPECT_EQ(game.Run(100), 0);
        EXPECT_TRUE(shown) << c.Gold;
        EXPECT_EQ(LivePartyInfo->Gold, c.GoldAfter) << c.Gold;
        EXPECT_EQ(LiveActors->ById(hrAldo).Hp == LiveActors->ById(hrAldo).MaxHp(), c.Rested) << c.Gold;
        if (c.Rested) {
            TContactSheet sheet(1);
            sheet.Add(game.PresentOf(58));
            sheet.Save(WHOLEGAME_OUTPUT_DIR "/inn-offer.png");
        }
    }
}

// F12 between the yes to the inn's price and its payment: the next game
// starts with nothing pending, so no night at the inn is paid for or spent
// in it (a new game's purse is empty, so the night's tune would show it).
TEST(ShopAndName, F12DuringTheInnsOfferChargesNothingInTheNextGame)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    game.At(5, [] {
        LivePartyInfo->Gold = 50;
        LiveHero->SetPosition(dmTown, 16, 6);
        LiveHero->MoveDirection = LiveHero->Facing = dirUp;
    });
    game.Tap(VK_RETURN, 10);
    bool offered = false, unpaid = false, reset = false, restarted = false, nextGame = false;
    size_t callsBeforeReset = 0;
    int64_t lastFrame = -1;
    game.At(60, [&] { offered = MessageWindow->IsOpen() && MessageWindow->InnCheck; });
    game.Tap(VK_RETURN, 62);  // yes: the window starts closing, the night not yet paid
    game.At(64, [&] {
        unpaid = MessageWindow->InnCheck && LivePartyInfo->Gold == 50;
        callsBeforeReset = TRecordingCadenzo::Instance().Calls().size();
        game.Host.AtMs(game.Host.Elapsed(), THeadlessInput::Down(VK_F12));
        game.Host.AtMs(game.Host.Elapsed() + 400, THeadlessInput::Up(VK_F12));
        reset = true;
    });
    // The frame counter starts again with the next game: on its field,
    // decisions a while apart.
    game.EachFrame([&] {
        restarted = restarted || (reset && game.Frame() < lastFrame);
        lastFrame = game.Frame();
        if (!restarted || nextGame || LiveSystem->Scene != kSceneField)
            return;
        nextGame = true;
        for (uint64_t ms : {500, 1000, 1500, 2000}) {
            game.Host.AtMs(game.Host.Elapsed() + ms, THeadlessInput::Down(VK_RETURN));
            game.Host.AtMs(game.Host.Elapsed() + ms + 50, THeadlessInput::Up(VK_RETURN));
        }
    });
    EXPECT_EQ(game.Run(200), 0);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(unpaid) << "F12 came after the payment";
    ASSERT_TRUE(nextGame);
    const std::vector<TCadenzoCall> calls = TRecordingCadenzo::Instance().Calls();
    ASSERT_GE(calls.size(), callsBeforeReset);
    for (size_t i = callsBeforeReset; i < calls.size(); ++i) {
        if (calls[i].Name == "CadenzoPlayMusic") {
            EXPECT_EQ(calls[i].Path.find("Inn"), std::string::npos) << calls[i].Path;
        }
    }
    EXPECT_FALSE(MessageWindow->InnCheck);
}

}  // namespace
