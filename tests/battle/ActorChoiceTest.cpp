// Actors choosing their own action: restrictions, the ratings of skills and
// of the normal attack, and the targets, with scripted draws.

#include "BattleFixture.h"

#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "support/ScriptedRandom.h"

namespace {

class ActorChoices : public BattleFixture {
protected:
    ActorChoices()
    {
        // Slime 50 HP first, Big 30 HP second. Aldo's normal attack does
        // 40 div 2 - 10 div 4 = 18 to either.
        LiveMonsters->Setup(grPair);
    }

    TQelgPlayerItem& Aldo() { return *LivePartyInfo->Member(0); }
    TQelgPlayerItem& Bria() { return *LivePartyInfo->Member(1); }
    TQelgMonsterItem& Monster(int position) { return LiveMonsters->At(position); }

    void Knows(std::initializer_list<int32_t> skills)
    {
        for (int32_t skill : skills)
            Aldo().LearnSkill(skill);
    }
};

TEST_F(ActorChoices, AConfusedActorAttacksAnyPositionOfTheMonsterList)
{
    Aldo().AddCondition(cnConfused);
    Monster(1).AddCondition(cnKnockOut);
    TScriptedRandom draws;
    draws.Expect(2, 1);
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akBasicAction);
    EXPECT_EQ(Aldo().Action.BasicType, baAttack);
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneMonster);
    EXPECT_EQ(Aldo().Action.TargetIndex, 1);
}

TEST_F(ActorChoices, AnActorAttackingAlliesDrawsAPartySlot)
{
    Aldo().AddCondition(cnBerserk);
    TScriptedRandom draws;
    draws.Expect(2, 1);
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneActor);
    EXPECT_EQ(Aldo().Action.TargetIndex, 1);
}

TEST_F(ActorChoices, AnActorThatCannotActDoesNothing)
{
    Aldo().AddCondition(cnSleep);
    TScriptedRandom draws;
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akNoAction);
}

TEST_F(ActorChoices, TheAttackRatingsTakeTheBestTargetAfterFreshDraws)
{
    // Slime: 18 / 50 = 0.36, first living: 1.04, then x 1.5 = 1.56 + draw.
    // Big: 18 / 30 = 0.6, x 1.5 = 0.9 + draw.
    EXPECT_DOUBLE_EQ([&] {
        TScriptedRandom draws;
        draws.Expect(100, 0);
        return Aldo().RateAttackOn(Monster(0));
    }(), (0.36 * 1.5 + 0.5) * 1.5);
    struct TCase {
        int TargetDrawSlime, TargetDrawBig, Index;
    } cases[] = {{0, 0, 0}, {0, 99, 1}};
    for (const TCase& c : cases) {
        TScriptedRandom draws;
        draws.Expect(100, 50).Expect(100, 50);  // the rating of the attack
        draws.Expect(100, c.TargetDrawSlime).Expect(100, c.TargetDrawBig);  // the target, rated again
        Aldo().ChooseAutoAction();
        EXPECT_EQ(Aldo().Action.Kind, akBasicAction);
        EXPECT_EQ(Aldo().Action.TargetScope, tkOneMonster);
        EXPECT_EQ(Aldo().Action.TargetIndex, c.Index);
    }
}

TEST_F(ActorChoices, TheFirstLivingMonsterGetsTheBonusAndAFallingOneRatesOneAndAHalf)
{
    Monster(0).AddCondition(cnKnockOut);
    TScriptedRandom draws;
    EXPECT_EQ(Aldo().RateAttackOn(Monster(0)), 0);  // fallen: no draw
    draws.Expect(100, 0);
    EXPECT_DOUBLE_EQ(Aldo().RateAttackOn(Monster(1)), (0.6 * 1.5 + 0.5) * 1.5);
    Monster(0).RemoveCondition(cnKnockOut);
    Monster(0).Hp = 10;
    Monster(1).Hp = 10;  // 18 fells it: 1.5, not first living
    draws.Expect(100, 0);
    EXPECT_DOUBLE_EQ(Aldo().RateAttackOn(Monster(1)), 1.5 * 1.5);
}

TEST_F(ActorChoices, AHealerWithEveryoneAtFullHpAttacks)
{
    Knows({skHeal});
    TScriptedRandom draws;
    for (int i = 0; i < 4; ++i)
        draws.Expect(100, 0);  // only the attack draws: the heal rates 0
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akBasicAction);
    EXPECT_EQ(Aldo().Action.BasicType, baAttack);
}

TEST_F(ActorChoices, WithoutASkillOfTheNormalKindTheActorAttacks)
{
    Knows({skAway});
    TScriptedRandom draws;
    for (int i = 0; i < 4; ++i)
        draws.Expect(100, 0);
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akBasicAction);
    EXPECT_EQ(Aldo().RateSkill(skAway), 0);
}

TEST_F(ActorChoices, TheFirstOfEqualSkillRatingsIsChosenWithItsBestTarget)
{
    // A second fire after the first, rated the same: fire does 10, on the
    // first living slime 10 / 50 x 1.5 + 0.5 = 0.8.
    TQelSkillItem& again = DbSkills->GetOrCreate(6);
    again.Name = "Fire again";
    again.AffectsHp = 1;
    again.SpiritInfluence = 0;
    again.Variance = 0;
    again.BaseValue = 10;
    Knows({skFire, 6});
    TScriptedRandom draws;
    draws.Expect(100, 99).Expect(100, 99);  // both skills 1.79
    draws.Expect(100, 0).Expect(100, 0);    // the attack, at most 1.56
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akSkillAction);
    EXPECT_EQ(Aldo().Action.Skill, skFire);
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneMonster);
    EXPECT_EQ(Aldo().Action.TargetIndex, 0);
}

TEST_F(ActorChoices, AHealingSkillTargetsTheMemberItHelpsMost)
{
    Knows({skHeal});
    DbSkills->SkillById(skHeal).BaseValue = 60;
    Bria().Hp = 20;  // Bria: min(60, 100) / 120 = 0.5 beats Aldo, who is full
    TScriptedRandom draws;
    draws.Expect(100, 0);                   // the heal: 0.5
    draws.Expect(100, 0).Expect(100, 0);    // the attack, 1.56, beats it
    draws.Expect(100, 0).Expect(100, 0);    // and takes its target
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akBasicAction);
    Bria().Hp = 0;
    Bria().AddCondition(cnKnockOut);
    Aldo().Hp = 10;  // min(60, 100) / 110 = 0.545 for Aldo
    Knows({skRevive});
    // Revive on the fallen Bria: 500 / 1000 + 1 = 1.5, plus the draw.
    EXPECT_DOUBLE_EQ(Aldo().RateSkillOn(skRevive, Bria()), 1.5);
    draws.Expect(100, 0);                 // the heal: 0.545...
    draws.Expect(100, 90);                // revive: 2.4
    draws.Expect(100, 0).Expect(100, 0);  // the attack: 1.56 at most
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Skill, skRevive);
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneActor);
    EXPECT_EQ(Aldo().Action.TargetIndex, 1);
}

TEST_F(ActorChoices, SpCostsLowerTheRatingsByAQuarterOrAnEighth)
{
    DbSkills->SkillById(skFire).SpCost = 4;
    DbSkills->SkillById(skHeal).SpCost = 4;
    Aldo().Hp = 60;  // 50 short of 110
    // Own side: 10 / 110 - 4 / 20 / 8; enemies: 10 / 30 - 4 / 20 / 4 on Big.
    EXPECT_DOUBLE_EQ(Aldo().RateSkillOn(skHeal, Aldo()), 10.0 / 110 - 4.0 / 20 / 8);
    EXPECT_DOUBLE_EQ(Aldo().RateSkillOn(skFire, Monster(1)), 10.0 / 30 - 4.0 / 20 / 4);
    DbSkills->SkillById(skFire).SpCost = 40;  // more than the share: held at 0
    Aldo().Sp = 40;
    EXPECT_EQ(Aldo().RateSkillOn(skFire, Monster(1)), 0);
}

TEST_F(ActorChoices, AllAndSelfScopesTakeTheirWholeSideOrTheActor)
{
    TQelSkillItem& self = DbSkills->SkillById(skGuard);
    self.AffectsHp = 1;
    Aldo().Hp = 10;
    Knows({skGuard});
    TScriptedRandom draws;
    draws.Expect(100, 99);                // guard on itself: min(10, 100) / 110 + 0.99
    draws.Expect(100, 0).Expect(100, 0);  // the attack
    draws.Expect(100, 0).Expect(100, 0);  // its target
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Kind, akBasicAction);  // 1.08 < 1.56
    DbSkills->SkillById(skGuard).BaseValue = 200;  // now 100 / 110 + 0.99 = 1.9
    draws.Expect(100, 99).Expect(100, 0).Expect(100, 0);
    Aldo().ChooseAutoAction();
    EXPECT_EQ(Aldo().Action.Skill, skGuard);
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneActor);
    EXPECT_EQ(Aldo().Action.TargetIndex, 0);
}

}  // namespace
