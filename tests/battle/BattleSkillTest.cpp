// Skills and items in battle: absorption on a defender, a missed HP effect
// taking the rest with it, condition-only skills, revival, healing the
// knocked out, SP raised by 0, skill items and medicine, every draw scripted.

#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "data/QD_Item.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "game/QGD_PartyInfo.h"
#include "support/ScriptedRandom.h"

namespace {

// Plays skills and items through the battle scene with the random draws fixed in advance, then
// compares HP, SP, conditions and the log text. A test shapes a record in DbSkills or DbItems,
// puts the choice in the unit's Action, queues draws in a TScriptedRandom in the order the scene
// asks for them, and calls the scene. Expect(100, 50) stands for a draw out of 100 that yields 50.
// Records, party and monsters are reached through global pointers, so loops over cases set the
// fields they vary again on each pass.
constexpr int32_t skDrain = 10, skBash = 11, skHex = 12, skMendSp = 13;
constexpr int32_t itScroll = 20, itTonic = 21;

class BattleSkills : public BattleSceneFixture {
protected:
    // With both influences and the variance at 0 the effect equals the base value, so a base of 10
    // moves exactly 10 points. The returned reference is the record in DbSkills itself; callers
    // switch on effects such as AffectsHp through it.
    static TQelSkillItem& MakeSkill(int32_t id, uint8_t scope, int32_t base)
    {
        TQelSkillItem& skill = DbSkills->GetOrCreate(id);
        skill.Name = "S" + std::to_string(id);
        skill.Scope = scope;
        skill.BaseValue = base;
        skill.SpiritInfluence = 0;
        skill.AttackInfluence = 0;
        skill.Variance = 0;
        return skill;
    }
    // Deals exactly the HP that is left, so the unit lands on 0 whatever its maximum is.
    void Knock(TQelgUnitItem& unit) { unit.Damage(unit.Hp, true); }
};

TEST_F(BattleSkills, AbsorbingHpIsHalvedOnADefenderAndAbsorbingSpIsNot)
{
    TQelSkillItem& drain = MakeSkill(skDrain, ssOneEnemy, 10);
    // One skill carries both effects, so a single use shows the halving on HP and its absence on
    // SP.
    drain.AffectsHp = drain.AffectsSp = drain.Absorb = 1;
    for (bool defending : {false, true}) {
        SetParty({1, 2});
        TQelgMonsterItem& slime = Monster(0);
        // Starting well below its 50 HP and at 0 SP leaves the slime room to gain, so the absorbed
        // amounts can be read from its own values.
        slime.Hp = 20;
        slime.Sp = 0;
        slime.Action.Skill = skDrain;
        TQelgPlayerItem& aldo = Member(0);
        aldo.Action.Kind = akBasicAction;
        aldo.Action.BasicType = defending ? baDefend : baAttack;
        Scene.LogLine = 1;
        TScriptedRandom draws;
        // One hit chance for the HP effect and one for the SP effect; 0 is the lowest draw and
        // succeeds.
        draws.Expect(100, 0).Expect(100, 0);
        Scene.ApplySkillTo(slime, aldo);
        // Defending turns the 10 into 5, and the slime gains the same 5, not the full 10. The SP
        // lines below expect 10 in both passes.
        const int32_t taken = defending ? 5 : 10;
        EXPECT_EQ(aldo.Hp, aldo.MaxHp() - taken) << defending;
        EXPECT_EQ(slime.Hp, 20 + taken);
        EXPECT_EQ(aldo.Sp, aldo.MaxSp() - 10);
        EXPECT_EQ(slime.Sp, 10);
        EXPECT_EQ(Log(), "|Aldo  SP ?\00110\001sapped||");
    }
}

TEST_F(BattleSkills, AMissedHpEffectSkipsTheRestAndShowsTheFailure)
{
    TQelSkillItem& bash = MakeSkill(skBash, ssOneEnemy, 10);
    bash.AffectsHp = bash.AffectsAttack = 1;
    // The flag list must be sized before it is indexed; condition ids count from 1 and the flags
    // from 0, hence the - 1.
    bash.SetConditionFlagCount(cnSleep);
    bash.ConditionFlags[cnSleep - 1] = 1;
    bash.SuccessRate = 50;
    Member(0).Action.Skill = skBash;
    Scene.LogLine = 1;
    TScriptedRandom draws;
    // A draw of 50 against a rate of 50 already misses: a hit needs a draw below the rate.
    draws.Expect(100, 50);  // the damage's hit chance, and nothing after it
    Scene.ApplySkillTo(Member(0), Monster(0));
    EXPECT_EQ(Monster(0).Hp, 50);
    EXPECT_EQ(Monster(0).AttackModifier, 0);
    EXPECT_EQ(Monster(0).ConditionCounter(cnSleep), 0);
    EXPECT_EQ(Log(), "|Slime is unmoved||");
}

TEST_F(BattleSkills, AConditionOnlySkillFailsOnlyWhenEveryRollFails)
{
    TQelSkillItem& hex = MakeSkill(skHex, ssOneEnemy, 0);
    // Sizing the list for confusion also covers sleep, whose flag is set in the same statement.
    hex.SetConditionFlagCount(cnConfused);
    hex.ConditionFlags[cnSleep - 1] = hex.ConditionFlags[cnConfused - 1] = 1;
    hex.SuccessRate = 50;
    Member(0).Action.Skill = skHex;
    for (bool alreadyAsleep : {false, true}) {
        // Fresh monsters for each pass, so that no condition carries over from the one before.
        LiveMonsters->Setup(grPair);
        if (alreadyAsleep)
            Monster(0).AddCondition(cnSleep);
        Scene.LogLine = 1;
        Scene.ClearLogFrom();
        TScriptedRandom draws;
        if (!alreadyAsleep)
            draws.Expect(100, 99);  // sleep
        draws.Expect(100, 99);      // confusion
        Scene.ApplySkillTo(Member(0), Monster(0));
        // With both draws at 99 against a rate of 50 the failure is reported. A monster already
        // asleep gets no roll for sleep, and then the missed confusion alone leaves the log empty.
        EXPECT_EQ(Log(), alreadyAsleep ? "|||" : "|Slime is unmoved||") << alreadyAsleep;
    }
}

TEST_F(BattleSkills, RevivalGivesTheAmountOrThatShareOfTheMaximum)
{
    struct TCase {
        uint8_t AffectsHp;
        int32_t Amount, Hp;
        // With AffectsHp set, the amount is the HP itself, 50. Without it, the amount is a
        // percentage of the maximum: 30 % of 120 is 36, and the heal's draw falls away.
        int Draws;
    } cases[] = {{1, 50, 50, 2}, {0, 30, 120 * 30 / 100, 1}};
    for (const TCase& c : cases) {
        SetParty({1, 2});
        // This record is edited in place and keeps its values between passes, so both fields are
        // written for each case.
        TQelSkillItem& revive = DbSkills->SkillById(skRevive);
        revive.AffectsHp = c.AffectsHp;
        revive.BaseValue = c.Amount;
        Knock(Member(1));
        Member(0).Action.Skill = skRevive;
        Scene.LogLine = 1;
        TScriptedRandom draws;
        for (int i = 0; i < c.Draws; ++i)
            draws.Expect(100, 0);  // the heal (refused at 0 HP), then the cure
        Scene.ApplySkillTo(Member(0), Member(1));
        EXPECT_EQ(Member(1).Hp, c.Hp) << int(c.AffectsHp);
        EXPECT_EQ(Member(1).ConditionCounter(cnKnockOut), 0);
        EXPECT_EQ(Log(), "|Bria rises||");
    }
}

TEST_F(BattleSkills, HealingTheKnockedOutDoesNothingAndOneAllyIsRetargeted)
{
    Knock(Member(1));
    Member(0).Damage(30, false);
    Member(0).Action.Skill = skHeal;
    Member(0).Action.Kind = akSkillAction;
    Scene.LogLine = 1;
    {
        // An empty script: refusing to heal somebody at 0 HP must not use up a draw. The braces
        // end it before the next script is set up.
        TScriptedRandom none;
        Scene.ApplySkillTo(Member(0), Member(1));
    }
    EXPECT_EQ(Member(1).Hp, 0);
    EXPECT_EQ(Log(), "|||");

    Member(0).Action.TargetScope = tkOneActor;
    // The action aims at the fallen Bria; ApplySkill moves the target to Aldo and writes the new
    // index back into the action, while ApplySkillTo above kept the target it was given.
    Member(0).Action.TargetIndex = 1;
    TScriptedRandom draws;
    draws.Expect(100, 0);
    Scene.ApplySkill(Member(0));
    EXPECT_EQ(Member(0).Action.TargetIndex, 0);
    // Aldo lost 30 and the heal returns 10, which leaves him 20 short.
    EXPECT_EQ(Member(0).Hp, Member(0).MaxHp() - 20);
    EXPECT_EQ(Member(1).Hp, 0);
    EXPECT_EQ(Log(), "|Aldo  HP- \00110\001up||");
}

TEST_F(BattleSkills, SpRaisedByNothingStillShowsAModifierThatCannotMoveFails)
{
    Scene.LogLine = 1;
    TScriptedRandom draws;
    draws.Expect(100, 0).Expect(100, 0);
    // Parameter 1 is SP. Aldo's is full, so the raise of 5 comes to 0, yet the call counts as a
    // success and logs the 0.
    EXPECT_TRUE(Scene.RaiseParameter(Member(0), 1, 100, 5));
    EXPECT_EQ(Log(), "|Aldo  SP- \0010\001up||");
    Member(0).AttackModifier = 40;  // as high as the base allows
    // Parameter 2 is attack. The call still takes its draw, but with the modifier at its ceiling
    // it returns false and leaves the earlier message standing.
    EXPECT_FALSE(Scene.RaiseParameter(Member(0), 2, 100, 5));
    EXPECT_EQ(Log(), "|Aldo  SP- \0010\001up||");
}

TEST_F(BattleSkills, ASkillItemShowsTheSkillsMessagesOnlyWithItsFlagAndCostsNoSp)
{
    TQelSkillItem& mend = MakeSkill(skMendSp, ssUser, 5);
    mend.AffectsSp = 1;
    mend.SpCost = 7;
    // The message is joined straight onto the user's name, so it brings its own leading space.
    mend.UseMessage1 = " mends";
    TQelItemItem& scroll = DbItems->GetOrCreate(itScroll);
    scroll.Name = "Scroll";
    scroll.ItemType = itSkillItem;
    scroll.SkillId = skMendSp;
    // The braces keep the list's element type uint8_t; plain 1 and 0 would make it a list of int.
    for (uint8_t withMessages : {uint8_t{1}, uint8_t{0}}) {
        scroll.ShowSkillMessages = withMessages;
        // Using the scroll consumes it, so each pass needs a new one.
        LivePartyInfo->AddItem(itScroll, 1);
        TQelgPlayerItem& aldo = Member(0);
        aldo.Sp = 10;
        aldo.Action.Kind = akItemAction;
        aldo.Action.Item = itScroll;
        aldo.Action.TargetScope = tkOneActor;
        aldo.Action.TargetIndex = 0;
        TScriptedRandom draws;
        draws.Expect(100, 0);
        Scene.DoItem(aldo);
        // 10 and the base of 5 make 15; if the skill's cost of 7 were charged, 8 would be left.
        EXPECT_EQ(aldo.Sp, 15) << int(withMessages);
        EXPECT_EQ(Scene.LogWindow.Lines[0], withMessages ? "Aldo mends" : "Aldo  Scroll is used");
        EXPECT_EQ(Scene.LogWindow.Lines[1], "Aldo  SP- \0015\001up");
        EXPECT_EQ(LivePartyInfo->ItemCount(itScroll), 0);
    }
}

TEST_F(BattleSkills, MedicineForOneForAllForTheKnockedOutAndForCuresOnly)
{
    TQelItemItem& tonic = DbItems->GetOrCreate(itTonic);
    tonic.Name = "Tonic";
    tonic.ItemType = itMedicine;
    struct TCase {
        uint8_t Scope, DeadOnly;
        int32_t Recovery;
        bool Cures;
        int32_t AldoGain, BriaGain;
        int Draws;
        // Draws counts one hit chance per actor treated, also when the tonic only cures, and none
        // when it does not apply.
        bool BriaAwake;
    } cases[] = {
        {tkOneActor, 0, 30, false, 0, 30, 1, false},
        {tkAllActors, 0, 30, false, 30, 30, 2, false},
        {tkOneActor, 1, 30, false, 0, 0, 0, false},  // for the knocked out only: Bria stands
        {tkOneActor, 0, 0, true, 0, 0, 1, true},     // cures only: one cure message
    };
    for (const TCase& c : cases) {
        // A new party drops the damage and the sleep of the previous case.
        SetParty({1, 2});
        tonic.DeadOnly = c.DeadOnly;
        tonic.HpRecovery = c.Recovery;
        tonic.SetConditionFlagCount(cnSleep);
        tonic.ConditionFlags[cnSleep - 1] = c.Cures;
        // A loss of 50 leaves room for the whole recovery of 30, so no gain is cut off at the
        // maximum.
        Member(0).Damage(50, false);
        Member(1).Damage(50, false);
        Member(1).AddCondition(cnSleep);
        LivePartyInfo->AddItem(itTonic, 1);
        TQelgPlayerItem& aldo = Member(0);
        aldo.Action.Kind = akItemAction;
        aldo.Action.Item = itTonic;
        aldo.Action.TargetScope = c.Scope;
        // This index is Bria's. It has no effect when the scope is all actors: Aldo recovers in
        // that case too.
        aldo.Action.TargetIndex = 1;
        Scene.ClearLogFrom();
        TScriptedRandom draws;
        for (int i = 0; i < c.Draws; ++i)
            draws.Expect(100, 0);
        Scene.DoItem(aldo);
        EXPECT_EQ(Member(0).Hp, Member(0).MaxHp() - 50 + c.AldoGain) << int(c.Scope) << int(c.DeadOnly);
        EXPECT_EQ(Member(1).Hp, Member(1).MaxHp() - 50 + c.BriaGain);
        EXPECT_EQ(Member(1).ConditionCounter(cnSleep) == 0, c.BriaAwake);
        // The use is announced even in the case where the tonic does nothing for Bria.
        EXPECT_EQ(Scene.LogWindow.Lines[0], "Aldo  Tonic is used");
        if (c.Cures) {
            EXPECT_EQ(Scene.LogWindow.Lines[1], "Bria wakes");
        }
    }
}

}  // namespace
