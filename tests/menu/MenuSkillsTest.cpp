// The menu's skills and skill items on the demo's party: where the target
// cursor frames, who pays and who casts, and the refusals that cost nothing.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "host/VirtualKeys.h"

namespace {

// Plays the menu's skill and item paths from key scripts and checks who casts, who pays and what a
// refusal leaves untouched. Each test fills a TMenuRun: Prepare shapes the live party, Keys drive
// the scene and Check reads it. Once Run returns, the live objects are compared with fixed numbers
// or with values the callbacks stored. The helpers cut party, skills or inventory down to known
// entries, because a script can only count rows: with one more entry above the wanted one, the
// same keys would choose something else.
constexpr int kEnter = VK_RETURN, kDown = VK_DOWN;
constexpr int kRow = 58;  // a member's row on the target screen

// The party in this order.
void PartyOf(std::initializer_list<int32_t> members)
{
    // All three leave first, so that the order of the AddMember calls below becomes the party
    // order even for those who were already in.
    for (int32_t id : {hrAldo, hrBria, hrCato})
        LivePartyInfo->RemoveMember(id);
    for (int32_t id : members)
        LivePartyInfo->AddMember(id);
}

// The actor knows this skill and no other.
void OnlySkill(int32_t actorId, int32_t skillId)
{
    TQelgPlayerItem& actor = LiveActors->ById(actorId);
    // A copy, because ForgetSkill changes the actor's own list and a loop over that list would
    // lose its place.
    const std::vector<uint16_t> known = actor.Skills;
    for (uint16_t skill : known)
        actor.ForgetSkill(skill);
    actor.LearnSkill(skillId);
}

void OnlyItem(int32_t itemId)
{
    // Entry 0 is read afresh on each pass, so entries moving up do no harm; the loop ends only
    // because an emptied entry leaves the count.
    while (LivePartyInfo->EntryCount > 0)
        LivePartyInfo->RemoveItem(LivePartyInfo->InventoryItem(0), 99);
    LivePartyInfo->AddItem(itemId, 1);
}

TEST(MenuSkills, ASelfSkillFramesItsUsersRowAndAPartySkillCoversEveryRow)
{
    // Bria is third, so her frame starts at 58 * 2 + 8 = 124 and is 58 - 10 = 48 high. The party
    // skill's frame starts at 8 and is 58 * 3 - 10 = 164 high.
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
        // One item in both cases: covering the party is a single tall frame, not three to move
        // between.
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
    TMenuRun run;
    int32_t aldoSp = -1;
    run.Prepare = [&] {
        TQelgTeleportItem& escape = LiveTeleports->EscapeTarget();
        escape.MapId = dmTown;
        escape.X = 3;
        escape.Y = 4;
        // A teleport target in another place: a skill that took this one instead of the escape
        // target would miss 3, 4 in the town.
        LiveTeleports->Set(dmField, 20, 1, false, 0);
        PartyOf({hrAldo, hrCato});
        OnlySkill(hrCato, skEscape);
        LiveActors->ById(hrCato).Sp = 10;
        LiveSystem->EscapeAllowed = 1;
        aldoSp = LiveActors->ById(hrAldo).Sp;
    };
    run.Keys = {kDown, kEnter, kDown, kEnter, kEnter};
    run.Run();
    EXPECT_EQ(LiveHero->MapId, dmTown);
    EXPECT_EQ(LiveHero->X, 3);
    EXPECT_EQ(LiveHero->Y, 4);
    // The skill costs 2, so Cato goes from 10 to 8; Aldo, first in the party, must keep what
    // Prepare noted.
    EXPECT_EQ(LiveActors->ById(hrCato).Sp, 8);
    EXPECT_EQ(LiveActors->ById(hrAldo).Sp, aldoSp);
    EXPECT_EQ(LiveSystem->Scene, 0);
}

TEST(MenuSkills, ATeleportWithOnlyTheEscapeTargetIsRefusedWithTheBuzzerAndCostsNothing)
{
    TMenuRun run;
    int32_t heroX = -1, heroY = -1;
    run.Prepare = [&] {
        LiveTeleports->EscapeTarget().MapId = dmTown;  // the list stays empty
        heroX = LiveHero->X;
        heroY = LiveHero->Y;
        OnlySkill(hrBria, skReturn);
        LiveActors->ById(hrBria).Sp = 20;
    };
    // The second Down and Enter need Bria as second member, since PartyOf is not called here. The
    // fifth key asks for the skill, and the sixth asks again on the same list, so two refusals in
    // a row must cost nothing.
    run.Keys = {kDown, kEnter, kDown, kEnter, kEnter, kEnter};
    std::string buzzer;
    run.Check = [&](TQelMenuScene& menu) {
        // The escape target is no teleport target: the skill list refuses the skill.
        EXPECT_EQ(menu.State, msSkillList);
        buzzer = LiveSystem->BuzzerSound().Name;
    };
    run.Run();
    EXPECT_EQ(run.LastSound(), buzzer);
    EXPECT_EQ(LiveActors->ById(hrBria).Sp, 20);
    EXPECT_EQ(LiveHero->X, heroX);
    EXPECT_EQ(LiveHero->Y, heroY);
}

TEST(MenuSkills, ASkillItemIsCastByTheFirstMemberOfTheHighestLevelWhoCanAct)
{
    TMenuRun run;
    run.Prepare = [] {
        PartyOf({hrAldo, hrBria, hrCato});
        // Aldo's 4 is the highest but he is out, which leaves Bria and Cato level at 3; Bria wins
        // the tie by standing first.
        const int32_t levels[] = {4, 3, 3};
        const int32_t ids[] = {hrAldo, hrBria, hrCato};
        for (int i = 0; i < 3; ++i) {
            LiveActors->ById(ids[i]).Level = levels[i];
            // From 0, whatever Sp a member has at the end shows who cast: 6 for Bria, nothing for
            // the others.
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
    // State tells where the refusal falls: skill items stop in the item list, while the book and
    // the seed open the target screen first. The last row is the counterpart that succeeds, so the
    // others cannot pass merely because the keys miss the item.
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
            // Set before the row's own Prepare; the rows that replace HeroFlags assign three
            // entries to match.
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
