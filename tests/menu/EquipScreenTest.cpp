// The equipment screen driven key by key over the demo's live party, and the
// recovery rule of the menu's items.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/SaveData.h"
#include "platform/MultiInput.h"
#include "shell/QS_Equip.h"
#include "shell/QS_Menu.h"
#include "support/harness/GameHarness.h"

namespace {

// The live state of the demo after the real start-up, the menu scene in reach.
class MenuUnits : public testing::Test {
protected:
    void SetUp() override
    {
        // The demo's files have to be on disk before the start-up reads them. A null menu ends the
        // set-up at once, as the tests use the pointer unchecked.
        Game.WriteDemo();
        Game.Start();
        Menu = dynamic_cast<TQelMenuScene*>(Game.SceneOf(1));
        ASSERT_NE(Menu, nullptr);
    }

    // One frame of the window with these buttons newly pressed.
    static void Press(TQelEquipWindow& window, uint16_t buttons)
    {
        // The buttons are set as both triggered and repeated, so one call serves Decision as well
        // as the arrows, and are cleared so that the next frame starts without them.
        MultiInput->Triggered = buttons;
        MultiInput->Repeated = buttons;
        window.Update();
        MultiInput->Triggered = 0;
        MultiInput->Repeated = 0;
    }

    // Items held plus items worn by every actor, by id.
    static std::map<int32_t, int32_t> Possessions()
    {
        // Moving an item between the bag and an actor leaves its sum unchanged, so a difference
        // between two calls means that an item was lost or doubled. All live actors are counted,
        // not just the party.
        std::map<int32_t, int32_t> all;
        for (int32_t i = 0; i < LivePartyInfo->EntryCount; ++i)
            all[LivePartyInfo->InventoryItem(i)] += LivePartyInfo->InventoryQuantity(i);
        for (int i = 0; i < LiveActors->Count(); ++i)
            for (int slot = 0; slot < 5; ++slot)
                if (int32_t id = LiveActors->At(i).Equipment(slot); id > 0)
                    all[id] += 1;
        return all;
    }

    TGameHarness Game;
    TQelMenuScene* Menu = nullptr;
};

TEST_F(MenuUnits, RecoveryItemsReviveHealAndRefuse)
{
    TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
    aldo.ChangeBonus(0, 100);  // room for 100 HP
    // The order matters: the feather needs a member at 0 HP, and once it has worked the same item
    // is refused.
    Menu->CurrentItemId = itemFeather;
    aldo.AddCondition(cnDeath);
    aldo.Hp = 0;
    EXPECT_TRUE(Menu->ApplyRecoveryItem(aldo));
    EXPECT_EQ(aldo.Hp, 100);  // 1 from the cure, then 99
    EXPECT_EQ(aldo.ConditionCounter(cnDeath), 0);
    EXPECT_FALSE(Menu->ApplyRecoveryItem(aldo)) << "only for members at 0 HP";

    Menu->CurrentItemId = itemPotion;
    // At full HP the potion has nothing to restore and is refused; from 10 HP it gives 50.
    aldo.Hp = aldo.MaxHp();
    EXPECT_FALSE(Menu->ApplyRecoveryItem(aldo));
    aldo.Hp = 10;
    EXPECT_TRUE(Menu->ApplyRecoveryItem(aldo));
    EXPECT_EQ(aldo.Hp, 60);

    // A rate that overflows 32 bits still heals to the top.
    TQelItemItem& potion = DbItems->ItemById(itemPotion);
    // With a maximum of 100 HP, the product of rate and HP would be 200,000,000,000, far past 32
    // bits. A wrapped result could heal too little or even take HP away.
    potion.HpRecoveryPercent = 2000000000;
    aldo.Hp = 1;
    EXPECT_TRUE(Menu->ApplyRecoveryItem(aldo));
    EXPECT_EQ(aldo.Hp, aldo.MaxHp());

    // Not for this actor.
    potion.HeroFlags = {0};
    // HP is set to 1 again so that a refusal can only come from the flags and not from full
    // health.
    potion.HeroFlagCount = 1;
    aldo.Hp = 1;
    EXPECT_FALSE(Menu->ApplyRecoveryItem(aldo));
}

TEST_F(MenuUnits, PreviewColoursAndTheTwoHandedAxe)
{
    TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
    LivePartyInfo->AddItem(itemAxe, 1);
    TQelEquipWindow& window = Menu->EquipWindow;
    window.Setup(hrAldo);
    // Taken before the preview, because previewing changes the actor itself and not a copy.
    const int32_t attack = aldo.Attack(), defence = aldo.Defence();
    // Decision opens the candidate list; the highlighted item is worn only after one more frame,
    // hence the empty press that follows.
    Press(window, btDecision);  // the weapon's candidates: the axe first
    Press(window, 0);           // previewed
    EXPECT_EQ(aldo.Equipment(0), itemAxe);
    EXPECT_EQ(aldo.Equipment(1), 0) << "the axe needs the shield's hand";
    EXPECT_GT(aldo.Attack(), attack);
    EXPECT_LT(aldo.Defence(), defence);
    // The preview window keeps the old values, as the actor already shows the new ones.
    EXPECT_EQ(window.PreviewWindow.StoredParameters[0], attack);
    // Cancel has to undo both hands. If the shield went back to the hand and also stayed in the
    // bag, the party would own two, which the count of 0 rules out.
    Press(window, btCancel);
    EXPECT_EQ(aldo.Equipment(0), itemSword);
    EXPECT_EQ(aldo.Equipment(1), itemShield);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemShield), 0);

    // The colour follows the first number against the second: higher gives 2, lower 3, equal 0.
    EXPECT_EQ(ComparisonColour(15, 12), 2);
    EXPECT_EQ(ComparisonColour(9, 12), 3);
    EXPECT_EQ(ComparisonColour(12, 12), 0);
    window.Close();
}

TEST_F(MenuUnits, TheBlankRowTakesOffALockedMemberGetsTheBuzzerAndOneMemberStays)
{
    TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
    TQelEquipWindow& window = Menu->EquipWindow;
    // With Bria gone Aldo is alone, so Right has no other member to move to.
    LivePartyInfo->RemoveMember(hrBria);
    window.Setup(hrAldo);
    Press(window, btRight);
    EXPECT_EQ(window.ActorId, hrAldo) << "nobody else to switch to";
    Press(window, btDecision);
    ASSERT_EQ(window.ItemCount, 1);  // the sword is worn: only the blank row
    // Choosing the blank row empties the slot and puts the sword in the bag, where its count goes
    // from 0 to 1.
    Press(window, btDecision);
    EXPECT_EQ(aldo.Equipment(0), 0);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemSword), 1);
    window.Close();

    LivePartyInfo->AddMember(hrCato);  // equipment fixed
    window.Setup(hrCato);
    EXPECT_EQ(window.ItemCount, 0);
    // Decision on a member with fixed equipment must leave the cursor on the slots and not enter
    // the candidate list.
    Press(window, btDecision);
    EXPECT_TRUE(window.SlotWindow.CursorActive) << "refused";
    window.Close();
}

TEST_F(MenuUnits, NoKeyTimingChangesWhatThePartyOwns)
{
    // Spare swords and shields, the two-handed axe and a locked member give the random keys many
    // ways to swap, preview and refuse.
    LivePartyInfo->AddMember(hrCato);
    LivePartyInfo->AddItem(itemAxe, 1);
    LivePartyInfo->AddItem(itemShield, 2);
    LivePartyInfo->AddItem(itemSword, 1);
    const std::map<int32_t, int32_t> owned = Possessions();
    TQelEquipWindow& window = Menu->EquipWindow;
    window.Setup(hrAldo);
    // The fixed seed and the plain remainder below give the same keys on each run, so a failing
    // step can be repeated.
    std::mt19937 keys(27);
    // Decision and Cancel in the same frame, and frames without a key, reach timings that a
    // scripted sequence would miss.
    const uint16_t choices[] = {btDown, btUp, btDecision, btCancel, btDecision | btCancel, 0, btRight, btLeft};
    for (int step = 0; step < 400; ++step) {
        if (!window.IsOpen())
            window.Setup(hrAldo);
        const uint16_t buttons = choices[keys() % std::size(choices)];
        const bool choosing = window.CursorActive;
        Press(window, buttons);
        // Totals are compared only as the choice ends, by Decision or Cancel, since a preview
        // changes what is worn while the choice lasts.
        if (choosing && !window.CursorActive) {
            SCOPED_TRACE(step);
            EXPECT_EQ(Possessions(), owned) << "after leaving candidate choice";
            // Right and Left can switch members, so the check asks the window for its current
            // actor instead of assuming Aldo.
            for (int slot = 0; slot < 5; ++slot)
                EXPECT_TRUE(window.Actor().Equipment(slot) == 0 ||
                            window.Actor().CanEquip(slot, window.Actor().Equipment(slot)));
        }
    }
    // The last step may fall in the middle of a choice; Cancel takes the preview back before the
    // final count.
    if (window.CursorActive)
        Press(window, btCancel);
    EXPECT_EQ(Possessions(), owned);
    window.Close();
}

}  // namespace
