// The menu's skills and skill items on the demo's party: where the target
// cursor frames, who pays and who casts, and the refusals that cost nothing.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/LiveHooks.h"
#include "host/VirtualKeys.h"

namespace {

constexpr int kEnter = VK_RETURN, kDown = VK_DOWN;
constexpr int kRow = 58;  // a member's row on the target screen

// The party in this order.
void PartyOf(std::initializer_list<int32_t> members)
{
    for (int32_t id : {hrAldo, hrBria, hrCato})
        LivePartyInfo->RemoveMember(id);
    for (int32_t id : members)
        LivePartyInfo->AddMember(id);
}

// The actor knows this skill and no other.
void OnlySkill(int32_t actorId, int32_t skillId)
{
    TQelgPlayerItem& actor = LiveActors->ById(actorId);
    const std::vector<uint16_t> known = actor.Skills;
    for (uint16_t skill : known)
        actor.ForgetSkill(skill);
    actor.LearnSkill(skillId);
}

void OnlyItem(int32_t itemId)
{
    while (LivePartyInfo->EntryCount > 0)
        LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
    LivePartyInfo->AddItem(itemId, 1);
}

// The teleport hooks of a test, gone with it.
struct TTeleportTargets {
    TTeleportTargets(int32_t count, int32_t escapeMap)
    {
        Count = count;
        EscapeMap = escapeMap;
        GoneTo.clear();
        LiveHooks.AnyTeleportTarget = [] { return Count > 0; };
        LiveHooks.TeleportTargetCount = [] { return Count; };
        LiveHooks.TeleportTargetMapId = [](int32_t) { return int32_t{dmTown}; };
        LiveHooks.EscapeTargetMapId = [] { return EscapeMap; };
        LiveHooks.GoToTeleportTarget = [](int32_t index) { GoneTo.push_back(index); };
    }
    ~TTeleportTargets()
    {
        LiveHooks.AnyTeleportTarget = nullptr;
        LiveHooks.TeleportTargetCount = nullptr;
        LiveHooks.TeleportTargetMapId = nullptr;
        LiveHooks.EscapeTargetMapId = nullptr;
        LiveHooks.GoToTeleportTarget = nullptr;
    }
    static inline int32_t Count = 0, EscapeMap = 0;
    static inline std::vector<int32_t> GoneTo;
};

TEST(MenuSkills, ASelfSkillFramesItsUsersRowAndAPartySkillCoversEveryRow)
{
    const struct Case {
        int32_t Skill;
        int TopMargin, ItemHeight;
    } cases[] = {
        {skFocus, kRow * 2 + 8, kRow - 10},
        {skMend, 8, kRow * 3 - 10},
    };
    for (const Case& c : cases) {
        TMenuRun run;
        run.Prepare = [&] {
            PartyOf({hrAldo, hrCato, hrBria});
            OnlySkill(hrBria, c.Skill);
            LiveActors->ById(hrBria).Sp = 20;
        };
        run.Keys = {kDown, kEnter, kDown, kDown, kEnter, kEnter};  // Skill, the third member, the skill
        run.Check = [&](TQelMenuScene& menu) {
            EXPECT_EQ(menu.State, msSkillTarget) << c.Skill;
            EXPECT_EQ(menu.TargetWindow.TopMargin, c.TopMargin) << c.Skill;
            EXPECT_EQ(menu.TargetWindow.ItemHeight, c.ItemHeight) << c.Skill;
            EXPECT_EQ(menu.TargetWindow.ItemCount, 1) << c.Skill;
        };
        run.Run();
    }
}

TEST(MenuSkills, AnEscapeIsPaidByTheChosenMember)
{
    TTeleportTargets targets(2, dmTown);
    TMenuRun run;
    int32_t aldoSp = -1;
    run.Prepare = [&] {
        PartyOf({hrAldo, hrCato});
        OnlySkill(hrCato, skEscape);
        LiveActors->ById(hrCato).Sp = 10;
        LiveSystem->EscapeAllowed = 1;
        aldoSp = LiveActors->ById(hrAldo).Sp;
    };
    run.Keys = {kDown, kEnter, kDown, kEnter, kEnter};
    run.Run();
    EXPECT_EQ(TTeleportTargets::GoneTo, (std::vector<int32_t>{0}));
    EXPECT_EQ(LiveActors->ById(hrCato).Sp, 8);
    EXPECT_EQ(LiveActors->ById(hrAldo).Sp, aldoSp);
    EXPECT_EQ(LiveSystem->Scene, 0);
}

TEST(MenuSkills, ATeleportWithOnlyTheEscapeTargetIsTheBuzzerAndCostsNothing)
{
    TTeleportTargets targets(1, dmTown);
    TMenuRun run;
    run.Prepare = [] {
        OnlySkill(hrBria, skReturn);
        LiveActors->ById(hrBria).Sp = 20;
    };
    run.Keys = {kDown, kEnter, kDown, kEnter, kEnter, kEnter};
    std::string buzzer;
    run.Check = [&](TQelMenuScene& menu) {
        EXPECT_EQ(menu.State, msTeleport);
        buzzer = LiveSystem->BuzzerSound().Name;
    };
    run.Run();
    EXPECT_EQ(run.LastSound(), buzzer);
    EXPECT_EQ(LiveActors->ById(hrBria).Sp, 20);
    EXPECT_TRUE(TTeleportTargets::GoneTo.empty());
}

TEST(MenuSkills, ASkillItemIsCastByTheFirstMemberOfTheHighestLevelWhoCanAct)
{
    TMenuRun run;
    run.Prepare = [] {
        PartyOf({hrAldo, hrBria, hrCato});
        const int32_t levels[] = {4, 3, 3};
        const int32_t ids[] = {hrAldo, hrBria, hrCato};
        for (int i = 0; i < 3; ++i) {
            LiveActors->ById(ids[i]).Level = levels[i];
            LiveActors->ById(ids[i]).Sp = 0;
        }
        LiveActors->ById(hrAldo).AddCondition(cnDeath);  // the highest cannot act
        OnlyItem(itemFocusCharm);
    };
    run.Keys = {kEnter, kEnter, kEnter};
    run.Run();
    EXPECT_EQ(LiveActors->ById(hrAldo).Sp, 0);
    EXPECT_EQ(LiveActors->ById(hrBria).Sp, 6);
    EXPECT_EQ(LiveActors->ById(hrCato).Sp, 0);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemFocusCharm), 0);
}

TEST(MenuSkills, RefusalsCostNothing)
{
    const struct Case {
        const char* Name;
        int32_t Item;
        std::function<void()> Prepare;
        TQelMenuState State;
        bool Used;
    } cases[] = {
        {"a skill item nobody can cast", itemChime,
         [] {
             LiveActors->ById(hrAldo).AddCondition(cnDeath);
             LiveActors->ById(hrBria).AddCondition(cnDeath);
         },
         msItemList, false},
        {"a skill item for nobody in the party", itemChime,
         [] { DbItems->ItemById(itemChime).HeroFlags.assign(3, 0); }, msItemList, false},
        {"a skill book not for Aldo", itemSkillBook,
         [] { DbItems->ItemById(itemSkillBook).HeroFlags.assign(3, 0); }, msItemTarget, false},
        {"a seed not for Aldo", itemSeed, [] { DbItems->ItemById(itemSeed).HeroFlags.assign(3, 0); }, msItemTarget, false},
        {"a seed for him", itemSeed, [] { DbItems->ItemById(itemSeed).HeroFlags.assign(3, 1); }, msItemTarget, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuRun run;
        run.Prepare = [&] {
            OnlyItem(c.Item);
            DbItems->ItemById(c.Item).HeroFlagCount = 3;
            c.Prepare();
        };
        run.Keys = {kEnter, kEnter, kEnter};
        std::string expected;
        run.Check = [&](TQelMenuScene& menu) {
            EXPECT_EQ(menu.State, c.State);
            expected = c.Used ? LiveSystem->ItemUseSound().Name : LiveSystem->BuzzerSound().Name;
        };
        run.Run();
        EXPECT_EQ(run.LastSound(), expected);
        EXPECT_EQ(LivePartyInfo->ItemCount(c.Item), c.Used ? 0 : 1);
    }
}

}  // namespace
