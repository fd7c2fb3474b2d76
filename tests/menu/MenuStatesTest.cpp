// The menu's states and transitions as one table: from the main screen,
// keys lead to a state and a scene with a sound; refusals are the buzzer.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/LiveHooks.h"
#include "host/VirtualKeys.h"
#include "shell/SaveSceneFlags.h"

namespace {

// Drives the menu from its main screen with scripted keys and compares the scene, the state and
// the last sound with one table row at a time. The table is built before any run, so it names
// sounds by TSound, and NameOf turns them into the live system's names while Check runs. OnlyItems
// and EmptyParty serve as Prepare steps, giving a row a known inventory or no members. The second
// test goes on to the save screen and has a frame callback send it back, to see where the cursor
// lands.
enum TSound { sdDecision, sdCancel, sdBuzzer, sdItemUse };

std::string NameOf(TSound sound)
{
    // No default label, so a compiler can warn when a new TSound has no case; the empty name below
    // is only for values outside the enumeration.
    switch (sound) {
    case sdDecision: return LiveSystem->DecisionSound().Name;
    case sdCancel: return LiveSystem->CancelSound().Name;
    case sdBuzzer: return LiveSystem->BuzzerSound().Name;
    case sdItemUse: return LiveSystem->ItemUseSound().Name;
    }
    return {};
}

void OnlyItems(std::initializer_list<int32_t> items)
{
    while (LivePartyInfo->EntryCount > 0)
        LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
    for (int32_t id : items)
        LivePartyInfo->AddItem(id, 1);
}

// Empties the party only while Aldo and Bria are its sole members; a third one in the fixture's
// party would have to be removed here too.
void EmptyParty()
{
    LivePartyInfo->RemoveMember(hrAldo);
    LivePartyInfo->RemoveMember(hrBria);
}

struct TTransition {
    const char* Name;
    // Null where a row needs nothing beyond the fixture's own set-up.
    std::function<void()> Prepare;
    // The number of Downs before the first Enter picks the command: 0 Item, 1 Skill, 2 Equipment,
    // 3 Save, 4 Quit.
    std::vector<int> Keys;
    // Compared only when Scene is 1; rows that leave the menu carry msMain without its being
    // checked.
    TQelMenuState State;
    // 0 is the field, 1 the menu, 5 the save screen.
    int Scene;
    TSound Sound;
};

constexpr int kEnter = VK_RETURN, kEscape = VK_ESCAPE, kDown = VK_DOWN;

TEST(MenuStates, EachKeyLeadsToItsStateWithItsSound)
{
    // Choosing a member has no state of its own: it happens within msMain. Escape there stays in
    // scene 1, while Escape on the bare main screen leaves for scene 0. In "Quit, no" the first
    // Enter opens msQuit, Down moves to the second answer and the last Enter returns to msMain,
    // still with the decision sound.
    const std::vector<TTransition> table = {
        {"cancel on the main screen", nullptr, {kEscape}, msMain, 0, sdCancel},
        {"Item", nullptr, {kEnter}, msItemList, 1, sdDecision},
        {"Skill, then a member", nullptr, {kDown, kEnter, kEnter}, msSkillList, 1, sdDecision},
        {"Skill, a member, cancel", nullptr, {kDown, kEnter, kEscape}, msMain, 1, sdCancel},
        {"Equipment, then a member", nullptr, {kDown, kDown, kEnter, kEnter}, msEquipment, 1, sdDecision},
        {"Skill for a member who cannot act", [] { LiveActors->ById(hrAldo).AddCondition(cnDeath); },
         {kDown, kEnter, kEnter}, msMain, 1, sdBuzzer},
        {"Skill with nobody in the party", EmptyParty, {kDown, kEnter}, msMain, 1, sdBuzzer},
        {"Equipment with nobody in the party", EmptyParty, {kDown, kDown, kEnter}, msMain, 1, sdBuzzer},
        {"Save forbidden", [] { LiveSystem->SaveAllowed = 0; }, {kDown, kDown, kDown, kEnter}, msMain, 1, sdBuzzer},
        {"Save", nullptr, {kDown, kDown, kDown, kEnter}, msMain, 5, sdDecision},
        {"Quit", nullptr, {kDown, kDown, kDown, kDown, kEnter}, msQuit, 1, sdDecision},
        {"Quit, no", nullptr, {kDown, kDown, kDown, kDown, kEnter, kDown, kEnter}, msMain, 1, sdDecision},
        {"Quit, cancel", nullptr, {kDown, kDown, kDown, kDown, kEnter, kEscape}, msMain, 1, sdCancel},
        {"a potion: its target", [] { OnlyItems({itemPotion}); }, {kEnter, kEnter}, msItemTarget, 1, sdDecision},
        {"a potion's target, cancel", [] { OnlyItems({itemPotion}); }, {kEnter, kEnter, kEscape}, msItemList, 1,
         sdCancel},
        {"a potion on a hurt member", [] {
             // At 1 Hp there is something to heal; the next row sends the same keys to an unhurt
             // party and gets the buzzer.
             OnlyItems({itemPotion});
             LiveActors->ById(hrAldo).Hp = 1;
         }, {kEnter, kEnter, kEnter}, msItemTarget, 1, sdItemUse},
        {"a potion on nobody hurt", [] { OnlyItems({itemPotion}); }, {kEnter, kEnter, kEnter}, msItemTarget, 1,
         sdBuzzer},
        {"a potion with nobody in the party", [] {
             OnlyItems({itemPotion});
             EmptyParty();
         }, {kEnter, kEnter}, msItemList, 1, sdBuzzer},
        {"a pebble", [] { OnlyItems({itemStone}); }, {kEnter, kEnter}, msItemList, 1, sdBuzzer},
        {"the storm bell", [] { OnlyItems({itemBell}); }, {kEnter, kEnter}, msMain, 0, sdDecision},
        {"the item list, cancel", nullptr, {kEnter, kEscape}, msMain, 1, sdCancel},
        {"a skill list, cancel", nullptr, {kDown, kEnter, kEnter, kEscape}, msMain, 1, sdCancel},
        {"Heal: its target", nullptr, {kDown, kEnter, kEnter, kEnter}, msSkillTarget, 1, sdDecision},
        {"Heal's target, cancel", nullptr, {kDown, kEnter, kEnter, kEnter, kEscape}, msSkillList, 1, sdCancel},
        {"Slash is no menu skill", nullptr, {kDown, kEnter, kEnter, VK_RIGHT, kEnter}, msSkillList, 1, sdBuzzer},
        {"the equipment screen, cancel", nullptr, {kDown, kDown, kEnter, kEnter, kEscape}, msMain, 1, sdCancel},
    };
    for (const TTransition& row : table) {
        SCOPED_TRACE(row.Name);
        TMenuRun run;
        run.Prepare = row.Prepare;
        run.Keys = row.Keys;
        TQelMenuState state = msMain;
        // No row expects -1, so a Check that never ran fails the scene comparison.
        int scene = -1;
        std::string last;
        run.Check = [&](TQelMenuScene& menu) {
            state = menu.State;
            scene = LiveSystem->Scene;
            last = NameOf(row.Sound);
        };
        run.Run();
        // Skipping the state hides no wrong turn, since the scene is compared below in either
        // case.
        if (scene == 1) {
            EXPECT_EQ(state, row.State);
        }
        EXPECT_EQ(scene, row.Scene);
        EXPECT_EQ(run.LastSound(), last);
    }
}

TEST(MenuStates, BackFromTheSaveScreenTheCursorIsOnSave)
{
    TMenuRun run;
    run.Keys = {kDown, kDown, kDown, kEnter};
    bool saveMode = false;
    // Runs on every frame but acts only in scene 5, noting the flag before it hands control back
    // to the menu.
    run.Game.EachFrame([&] {
        if (LiveSystem->Scene != 5)
            return;
        saveMode = SaveSceneFlags.SaveMode;
        LiveSystem->Scene = 1;  // the save screen returns
    });
    int cursor = -1;
    run.Check = [&](TQelMenuScene& menu) { cursor = menu.CommandWindow.CursorIndex; };
    run.Run();
    EXPECT_TRUE(saveMode);
    // Counted from 0, Save is the fourth command; a menu that started afresh would show 0.
    EXPECT_EQ(cursor, 3);
    EXPECT_FALSE(SaveSceneFlags.BackToMenu);  // cleared by the menu
}

}  // namespace
