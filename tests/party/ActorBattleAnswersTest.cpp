// What an actor's equipment and hero record answer in battle: the weapon and
// armour properties, condition chances and protection, hit rate, SP cost of
// an attack, the hero's options and the attack animations.

#include "PartyFixture.h"

#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Vocabulary.h"

namespace {

class ActorBattleAnswers : public PartyTest {
protected:
    ActorBattleAnswers()
    {
        // Sword and dagger get different numbers in the fields they share, so a test can tell
        // which weapon an answer came from.
        TQelItemItem& sword = DbItems->ItemById(itBladeSword);
        sword.HitRate = 80;
        sword.CriticalBonus = 5;
        sword.AttackSpCost = 2;
        sword.BattleAnimation = 7;
        sword.StrikesFirst = 1;
        // The flag list is sized before it is written. Index 2 is condition 3, as ids start at 1
        // and the list at 0.
        sword.SetConditionFlagCount(3);
        sword.ConditionFlags[2] = 1;
        sword.ConditionPercent = 40;
        TQelItemItem& dagger = DbItems->ItemById(itDagger);
        dagger.HitRate = 95;
        dagger.CriticalBonus = 10;
        dagger.AttackSpCost = 3;
        dagger.BattleAnimation = 8;
        dagger.AttackAll = 1;
        TQelItemItem& shield = DbItems->ItemById(itShieldItem);
        shield.RaiseEvasion = 1;
        shield.SetConditionFlagCount(3);
        shield.ConditionFlags[2] = 1;
        shield.ConditionPercent = 60;
        DbItems->ItemById(itCharm).PreventCritical = 1;
        DbItems->ItemById(itCharm).DoubleAttack = 1;  // not a weapon: it does not count
        TQelPlayerItem& hero = DbHeroes->HeroById(hrTwoWeapons);
        hero.UnarmedAnimation = 3;
        hero.CriticalHits = 1;
        hero.CriticalRate = 30;
        // The base constructor has already built the live objects over the plain records, so they
        // are made again now that the records have changed.
        RebuildRoot();
    }

    TQelgPlayerItem& Actor(int32_t hero) { return LiveActors->ById(hero); }
};

TEST_F(ActorBattleAnswers, WithoutWeaponsTheActorHitsBareHanded)
{
    TQelgPlayerItem& bria = Actor(hrTwoWeapons);
    EXPECT_EQ(bria.HitRate(), 90);
    // A critical rate of 30 means one hit in 30, so the answer in percent is 100 / 30, about 3.33.
    EXPECT_DOUBLE_EQ(bria.CriticalRate(), 100.0 / 30);
    EXPECT_EQ(bria.AttackAnimation(), 3);
    EXPECT_EQ(bria.SecondAttackAnimation(), 0);
    EXPECT_EQ(bria.WeaponSpCost(), 0);
    EXPECT_EQ(bria.AttackConditionChance(3), 0);
    EXPECT_FALSE(bria.HasFirstStrike());
}

TEST_F(ActorBattleAnswers, TwoWeaponsGiveTheBetterRatesAndBothAnimations)
{
    TQelgPlayerItem& bria = Actor(hrTwoWeapons);
    bria.SetEquipment(0, itBladeSword);
    bria.SetEquipment(1, itDagger);
    // The higher of 80 and 95 counts, not the sum or the mean.
    EXPECT_EQ(bria.HitRate(), 95);
    // The larger bonus, 10, is added to the bare-handed 3.33. Adding the sword's 5 as well would
    // give 18.33. SP costs, in contrast, do add up: 2 + 3.
    EXPECT_DOUBLE_EQ(bria.CriticalRate(), 10 + 100.0 / 30);
    EXPECT_EQ(bria.WeaponSpCost(), 5);
    EXPECT_EQ(bria.AttackConditionChance(3), 40);  // the dagger does not carry it
    EXPECT_EQ(bria.AttackAnimation(), 7);
    EXPECT_EQ(bria.SecondAttackAnimation(), 8);
    // One weapon with the property is enough: the sword alone strikes first and the dagger alone
    // attacks all.
    EXPECT_TRUE(bria.HasFirstStrike());
    EXPECT_TRUE(bria.AttacksAll());
    EXPECT_FALSE(bria.IgnoresEvasion());
    bria.SetEquipment(0, 0);
    EXPECT_EQ(bria.AttackAnimation(), 8);  // slot 1 stands in with two weapons
    EXPECT_EQ(bria.SecondAttackAnimation(), 0);
}

TEST_F(ActorBattleAnswers, OnlyArmourProtectsAndOnlyWeaponsStrike)
{
    TQelgPlayerItem& aldo = Actor(hrPlain);
    aldo.SetEquipment(1, itShieldItem);
    aldo.SetEquipment(4, itCharm);
    EXPECT_EQ(aldo.ConditionProtection(3), 60);
    // The shield's flag for condition 2 is clear, so its 60 percent does not apply here.
    EXPECT_EQ(aldo.ConditionProtection(2), 0);
    EXPECT_TRUE(aldo.RaisesEvasion());
    EXPECT_TRUE(aldo.PreventsCritical());
    EXPECT_FALSE(aldo.HasDoubleAttack());
    // On a shield the flag and percentage mean protection and give nothing to a bare-handed
    // attack.
    EXPECT_EQ(aldo.AttackConditionChance(3), 0);
    aldo.SetEquipment(0, itBladeSword);
    EXPECT_EQ(aldo.ConditionProtection(3), 60);  // the sword carries it but is no armour
    EXPECT_EQ(aldo.SecondAttackAnimation(), 0);  // one weapon hand
}

TEST_F(ActorBattleAnswers, TheHerosOptionsAndItsSkillCommand)
{
    DbVocabulary->SkillCommand = "Skill";
    TQelPlayerItem& hero = DbHeroes->HeroById(hrPlain);
    // The lines below change the database record, and the live actor answers differently at once,
    // with no rebuild.
    TQelgPlayerItem& aldo = Actor(hrPlain);
    EXPECT_FALSE(aldo.HasStrongDefence());
    // While OwnSkillCommand is 0 the word comes from the vocabulary.
    EXPECT_EQ(aldo.SkillCommandName(), "Skill");
    hero.StrongDefence = 1;
    hero.FixedEquipment = 1;
    hero.OwnSkillCommand = 1;
    hero.SkillCommandName = "Magic";
    EXPECT_TRUE(aldo.HasStrongDefence());
    EXPECT_TRUE(aldo.IsEquipmentLocked());
    EXPECT_FALSE(aldo.HasTwoWeapons());
    EXPECT_TRUE(Actor(hrTwoWeapons).HasTwoWeapons());
    EXPECT_EQ(aldo.SkillCommandName(), "Magic");
    EXPECT_TRUE(aldo.IsCommandable());
    hero.AutoBattle = 1;
    EXPECT_TRUE(aldo.IsAutoBattle());
    EXPECT_FALSE(aldo.IsCommandable());
}

}  // namespace
