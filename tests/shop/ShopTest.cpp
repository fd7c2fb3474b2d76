// The shop scene on the demo: the quantity's maximum and keys, refusals,
// selling, an empty stall, leaving, the result byte and the party's view of
// an item.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "ShopFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"

namespace {

std::vector<int32_t> Stall() { return {std::begin(StallGoods), std::end(StallGoods)}; }

void EmptyInventory()
{
    // Takes up to 99 of the first entry, the most that is held of an item, so each pass removes a
    // whole entry until none is left.
    while (LivePartyInfo->EntryCount > 0)
        LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
}

TEST(ShopBuying, TheMaximumFollowsGoldAndHeldCountsAndTheBuyPaysQuantityTimesPrice)
{
    struct TCase {
        int32_t Gold;
        int Row;  // of the stall's goods
        int32_t Held;
        int32_t Maximum;
        int32_t Bought;  // Up from 1: 11, or the maximum
        int32_t GoldAfter;
    };
    // Cap at 30 with 250 gold and 95 held: min(8, 4); the free charm: 99 - held.
    for (const TCase& c : {TCase{250, 2, 95, 4, 4, 130}, TCase{0, 0, 10, 89, 11, 0}}) {
        TShopGame game;
        const int32_t itemId = StallGoods[c.Row];
        // Gold and held items must be in place before the shop opens at frame 5.
        game.Game.At(4, [&] {
            LivePartyInfo->Gold = c.Gold;
            LivePartyInfo->AddItem(itemId, c.Held);
        });
        game.OpenShop(StallKind, StallMessageSet, Stall());
        game.Taps(VK_DOWN, 10, c.Row);
        game.Taps(VK_RETURN, 30);
        int32_t maximum = -1;
        // Read while the quantity window is open, between the Return at 30 and the Up at 34.
        game.Game.At(32, [&] { maximum = game.Shop().QuantityWindow.Maximum; });
        game.Taps(VK_UP, 34);
        game.Taps(VK_RETURN, 38);
        int state = -1;
        game.Game.At(40, [&] { state = game.Shop().State; });
        game.Run(80);
        EXPECT_EQ(maximum, c.Maximum) << itemId;
        EXPECT_EQ(state, 3);
        EXPECT_EQ(LivePartyInfo->Gold, c.GoldAfter);
        EXPECT_EQ(LivePartyInfo->ItemCount(itemId), c.Held + c.Bought);
        // The buy adds the 0: a visit without one, as in the leaving test, records only the 1.
        EXPECT_EQ(game.Results, (std::vector<int>{1, 0}));
        EXPECT_EQ(game.Shop().State, 1);  // back to the list after 30 frames
    }
}

TEST(ShopBuying, QuantityKeysStayWithinOneAndTheMaximum)
{
    TShopGame game;
    game.Game.At(4, [] { LivePartyInfo->Gold = 240; });  // Cap at 30: 8 at most
    game.OpenShop(StallKind, StallMessageSet, Stall());
    game.Taps(VK_DOWN, 10, 2);
    game.Taps(VK_RETURN, 20);
    std::vector<int32_t> quantities;
    const auto note = [&] { quantities.push_back(game.Shop().QuantityWindow.Quantity); };
    int64_t frame = 24;
    // From 1, Up asks for 11 and is held at 8, and Down asks for -2 and is held at 1; Right and
    // Left then move by one, to 2, 3 and back to 2.
    for (int key : {VK_UP, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_LEFT}) {
        game.Game.Tap(key, frame);
        game.Game.At(frame + 2, note);
        frame += 4;
    }
    game.Run(frame + 2);
    EXPECT_EQ(quantities, (std::vector<int32_t>{8, 1, 2, 3, 2}));
    // Two moves down the list and five changes of quantity; each sounds once, the limited ones
    // too.
    EXPECT_EQ(game.Count("Cursor"), 2 + 5);
}

TEST(ShopBuying, ACrownTooDearAnd99HeldAreRefusedWithTheBuzzerAsIsAnEmptyStall)
{
    struct TCase {
        std::vector<int32_t> Goods;
        int Row;
    };
    // The crown costs more than the 1000 gold, the potions are already at 99, and the last stall
    // has no goods.
    for (const TCase& c : {TCase{Stall(), 3}, TCase{Stall(), 1}, TCase{{}, 0}}) {
        TShopGame game;
        game.Game.At(4, [] {
            LivePartyInfo->Gold = 1000;
            LivePartyInfo->AddItem(itemPotion, 99);
        });
        game.OpenShop(StallKind, StallMessageSet, c.Goods);
        game.Taps(VK_DOWN, 10, c.Row);
        game.Taps(VK_RETURN, 30);
        game.Run(40);
        EXPECT_EQ(game.Shop().State, 1);
        EXPECT_EQ(game.Count("Buzzer"), 1);
        // An empty stall still has one row, max(1, 0), and deciding on it is what sounds the
        // buzzer.
        EXPECT_EQ(game.Shop().BuyWindow.ItemCount, std::max<int>(1, static_cast<int>(c.Goods.size())));
        EXPECT_EQ(LivePartyInfo->Gold, 1000);
    }
}

TEST(ShopSelling, ThreeAtPriceSevenPayNineShownAndPaidAndAFreeItemIsRefused)
{
    TShopGame game;
    game.Game.At(4, [] {
        // With nothing else held, the bell is the first entry and the stones the second, which the
        // keys below rely on.
        EmptyInventory();
        // An odd price shows where the halving rounds: 7 / 2 = 3 for each stone, so three pay 9,
        // where half of 21 would give 10.
        DbItems->ItemById(itemStone).Price = 7;
        LivePartyInfo->AddItem(itemBell, 1);  // price 0: grey and refused
        LivePartyInfo->AddItem(itemStone, 5);
        LivePartyInfo->Gold = 100;
    });
    game.OpenShop(PedlarKind, PedlarMessageSet, {});
    game.Taps(VK_RETURN, 10);  // the bell
    game.Taps(VK_RIGHT, 14);    // the stones
    game.Taps(VK_RETURN, 18);
    game.Taps(VK_RIGHT, 22, 2);
    int64_t shown = -1;
    int state = -1;
    // The quantity is 3 by now, after Rights at 22 and 26, and the sale is not yet confirmed, so
    // the total shown can be compared with the gold paid later.
    game.Game.At(30, [&] {
        shown = game.Shop().QuantityWindow.Total();
        state = game.Shop().State;
    });
    game.Taps(VK_RETURN, 32);
    game.Run(80);
    EXPECT_EQ(game.Count("Buzzer"), 1);
    EXPECT_EQ(state, 5);
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(LivePartyInfo->Gold, 109);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemStone), 2);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemBell), 1);
    EXPECT_EQ(game.Shop().State, 4);
}

TEST(ShopLeaving, CancelInABuyOnlyStallLeavesWithResultOneAndAStaleResultIsDropped)
{
    for (bool valid : {true, false}) {
        TShopGame game;
        game.OpenShop(StallKind, StallMessageSet, Stall(), valid);
        game.Taps(VK_ESCAPE, 10);
        // Starts at 255 so that the check for 0 cannot pass unless the callback ran.
        uint8_t scene = 255;
        game.Game.At(12, [&] { scene = LiveSystem->Scene; });
        game.Run(14);
        EXPECT_EQ(scene, 0);
        EXPECT_FALSE(game.Shop().Started);
        // With an invalid result the write is dropped and nothing is recorded, though the shop is
        // left in the same way.
        EXPECT_EQ(game.Results, valid ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST(ShopParty, CandidatesAndTheirIndicators)
{
    TShopGame game;
    TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
    TQelgPlayerItem& bria = LiveActors->ById(hrBria);
    TQelgPlayerItem& cato = LiveActors->ById(hrCato);
    const auto item = [](int32_t id) -> const TQelItemItem& { return DbItems->ItemById(id); };
    EXPECT_FALSE(IsShopCandidate(bria, item(itemSword)));
    EXPECT_FALSE(IsShopCandidate(cato, item(itemShield)));  // two weapons
    EXPECT_TRUE(IsShopCandidate(aldo, item(itemShield)));

    // Kept to prove that asking for an indicator leaves his equipment as it was.
    const std::array<uint16_t, 5> aldoWears = aldo.EquipmentIds;
    EXPECT_EQ(ShopIndicatorKind(aldo, item(itemAxe)), 0);    // +18 attack, the shield off
    EXPECT_EQ(ShopIndicatorKind(aldo, item(itemCharm)), 1);  // no bonus at all
    EXPECT_EQ(ShopIndicatorKind(aldo, item(itemCrown)), 2);  // worse than his cap
    EXPECT_EQ(ShopIndicatorKind(aldo, item(itemSword)), 3);  // worn already
    EXPECT_EQ(ShopIndicatorKind(aldo, item(itemPotion)), -1);
    EXPECT_EQ(aldo.EquipmentIds, aldoWears);
    EXPECT_EQ(ShopIndicatorKind(bria, item(itemCrown)), 0);

    // A second sword is better only in the empty second hand.
    cato.EquipmentIds[1] = 0;
    EXPECT_EQ(ShopIndicatorKind(cato, item(itemSword)), 0);
    cato.EquipmentIds[1] = itemSword;
    EXPECT_EQ(ShopIndicatorKind(cato, item(itemSword)), 3);
}

}  // namespace
