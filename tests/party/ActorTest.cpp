// Actors: names and graphics, the experience curve and levels with their
// messages, bonuses, skills, equipment and the effects of walking.

#include "PartyFixture.h"
#include "data/QD_Player.h"
#include "game/LiveHooks.h"

namespace {

class Actor : public PartyTest {
protected:
    TQelgPlayerItem& Aldo() { return LiveActors->ById(hrPlain); }
    TQelgPlayerItem& Bria() { return LiveActors->ById(hrTwoWeapons); }
};

TEST_F(Actor, ExperienceCurveAndCap)
{
    // These are totals, not the cost of one level: level 3 needs 84, which is 54 more than level
    // 2's 30.
    const int32_t expected[] = {0, 30, 84, 172, 307, 503, 767, 1112, 1549, 2082};
    for (int32_t level = 1; level <= 10; ++level)
        EXPECT_EQ(Aldo().ExpForLevel(level), expected[level - 1]) << level;
    EXPECT_LE(Aldo().ExpForLevel(53), 999999);
    // One above the most experience an actor can hold, so it marks a level out of reach. That
    // makes 53 the cap although the hero's MaxLevel is 99.
    EXPECT_EQ(Aldo().ExpForLevel(54), 1000000);
    EXPECT_EQ(Aldo().ExpForLevel(-5), 0);
    EXPECT_EQ(Aldo().LevelCap(), 53);
    EXPECT_EQ(Aldo().NextLevelExp(), 30);
    // A base beyond every sum and a flat curve both end at once.
    DbHeroes->HeroById(hrPlain).ExpBase = 2147483647;
    EXPECT_EQ(Aldo().ExpForLevel(2), 1000000);
    EXPECT_EQ(LiveActors->ById(hrFlat).ExpForLevel(2147483647), 0);
    EXPECT_EQ(LiveActors->ById(hrFlat).LevelCap(), 99);
}

TEST_F(Actor, GainExpRaisesLevelsWithOneLevelLineAndTheSkillsLearnt)
{
    // This is below the 53 that the curve allows, so here MaxLevel is what stops the climb.
    DbHeroes->HeroById(hrPlain).MaxLevel = 50;
    TQelgPlayerItem& aldo = Aldo();
    EXPECT_EQ(aldo.SkillCount, 1);  // Strike, learnt at level 1
    aldo.Hp = 7;
    aldo.GainExp(1000000, true);
    EXPECT_EQ(aldo.Exp, 999999);
    EXPECT_EQ(aldo.Level, 50);
    EXPECT_EQ(aldo.Hp, 7);  // not refilled
    // Forty-nine levels give a single level line, then one line for each skill and an empty line
    // to close. Late needs level 60 and stays out. The literal is split after \x01 because the
    // digits 50 would otherwise be read as part of the hex escape.
    EXPECT_EQ(TakeAll(Pool), (std::vector<std::string>{"Aldo  Lv\x01" "50\x01up!", "Spark learnt.", "Cure learnt.", ""}));
    EXPECT_EQ(aldo.SkillCount, 3);
    aldo.GainExp(0, true);
    EXPECT_EQ(Pool.Count(), 0);
    aldo.GainExp(-2000000, false);
    EXPECT_EQ(aldo.Exp, 0);
    EXPECT_EQ(aldo.Level, 50);  // gaining never lowers the level
}

TEST_F(Actor, GainingLevelsQuietlyAndLosingThem)
{
    TQelgPlayerItem& aldo = Aldo();
    aldo.GainLevels(2, false);
    EXPECT_EQ(aldo.Level, 3);
    // Experience is raised to the least that level 3 needs, so level and experience stay in step.
    EXPECT_EQ(aldo.Exp, 84);
    EXPECT_EQ(Pool.Count(), 0);
    aldo.LoseLevels(5);
    EXPECT_EQ(aldo.Level, 1);
    EXPECT_EQ(aldo.Exp, 0);
    // Adding this to the level would overflow 32 bits; the result has to stop at the cap instead.
    aldo.GainLevels(2147483647, false);
    EXPECT_EQ(aldo.Level, 53);
    TQelgPlayerItem& flat = LiveActors->ById(hrFlat);
    flat.GainLevels(2147483647, false);  // a flat curve: every level costs nothing
    EXPECT_EQ(flat.Level, 99);
    flat.LoseExp(5);
    EXPECT_EQ(flat.Level, 99);
}

TEST_F(Actor, BonusesAreClampedAndHpFollowsTheMaximum)
{
    TQelgPlayerItem& aldo = Aldo();
    EXPECT_EQ(aldo.Hp, 30);
    aldo.ChangeBonus(pkMaxHp, -1000);
    EXPECT_EQ(aldo.MaxHpBonus, -999);
    // 30 - 999 is below zero, but the maximum stops at 1, and current HP is pulled down with it.
    EXPECT_EQ(aldo.MaxHp(), 1);
    EXPECT_EQ(aldo.Hp, 1);
    aldo.ChangeBonus(pkAttack, 2147483647);
    EXPECT_EQ(aldo.AttackBonus, 999);
    EXPECT_EQ(aldo.BaseAttack(), 999);
    // Written as a subtraction because 2147483648 does not fit an int. Lowering by a negative
    // amount raises the bonus, which is already at its limit.
    aldo.LowerBonus(pkAttack, -2147483647 - 1);  // no wrap on negation
    EXPECT_EQ(aldo.AttackBonus, 999);
}

TEST_F(Actor, NamesAndGraphicsShowTheHerosUnlessSet)
{
    TQelgPlayerItem& aldo = Aldo();
    EXPECT_EQ(aldo.ActorName, ActorTextMarker);
    EXPECT_EQ(aldo.GetName(), "Aldo");
    aldo.SetName("Zed");
    EXPECT_EQ(aldo.GetName(), "Zed");
    // Setting the hero's own name stores the marker again instead of a copy, which is why the
    // renamed hero shows through below.
    aldo.SetName("Aldo");
    EXPECT_EQ(aldo.ActorName, ActorTextMarker);
    DbHeroes->HeroById(hrPlain).Name = "Aldous";
    EXPECT_EQ(aldo.GetName(), "Aldous");  // a later change of the database shows through
    aldo.SetTitle("Title 1");
    EXPECT_EQ(aldo.ActorTitle, ActorTextMarker);

    // The hero uses index 1 of the same sheet, so index 2 alone is a difference and the override
    // is kept. It is dropped once name and index both match.
    aldo.SetCharset("Walker", 2, false);
    EXPECT_EQ(aldo.CharSetOverride, "Walker");
    EXPECT_EQ(aldo.CharsetIndex(), 2);
    aldo.SetCharset("Walker", 1, false);
    EXPECT_TRUE(aldo.CharSetOverride.empty());
    EXPECT_EQ(aldo.CharsetTransparency(), 0);
    aldo.SetCharset("Walker", 1, true);
    EXPECT_EQ(aldo.CharsetTransparency(), 3);
    aldo.SetFace("Faces", 3);
    EXPECT_EQ(aldo.FaceName(), "Faces");
    aldo.SetFace("", 0);
    EXPECT_TRUE(aldo.FaceOverride.empty());
}

TEST_F(Actor, SkillsStayAscending)
{
    TQelgPlayerItem& aldo = Aldo();
    // The second Heavy, 0 and 70000 must add nothing. 70000 does not fit a 16-bit id and would be
    // cut to 4464.
    for (int32_t skill : {int32_t{skHeavy}, int32_t{skSpark}, int32_t{skHeavy}, 70000, 0})
        aldo.LearnSkill(skill);
    EXPECT_EQ(aldo.Skills, (std::vector<uint16_t>{skStrike, skSpark, skHeavy}));
    aldo.ForgetSkill(skSpark);
    aldo.ForgetSkill(skCure);
    EXPECT_EQ(aldo.Skills, (std::vector<uint16_t>{skStrike, skHeavy}));
    EXPECT_EQ(aldo.SkillAt(1), skHeavy);
    EXPECT_EQ(aldo.SkillAt(2), 0);
}

TEST_F(Actor, TheTwoHandRuleByEquipAndBySetEquipment)
{
    TQelgPlayerItem& aldo = Aldo();
    LivePartyInfo->AddItem(itAxe, 1);
    LivePartyInfo->AddItem(itShieldItem, 2);
    // Equip goes through the inventory: it takes the new item out and puts back what leaves the
    // slots.
    aldo.Equip(0, itAxe);
    EXPECT_EQ(aldo.Equipment(0), itAxe);
    EXPECT_EQ(LivePartyInfo->ItemCount(itAxe), 0);
    EXPECT_EQ(aldo.BaseAttack(), 11 + 20);
    aldo.Equip(1, itShieldItem);
    EXPECT_EQ(aldo.Equipment(1), itShieldItem);
    EXPECT_EQ(aldo.Equipment(0), 0);
    EXPECT_EQ(LivePartyInfo->ItemCount(itAxe), 1);  // back in the inventory
    EXPECT_EQ(LivePartyInfo->ItemCount(itShieldItem), 1);

    // SetEquipment leaves the inventory alone, so the shield worn until now is gone: the count
    // stays at the 1 that was left over.
    aldo.SetEquipment(0, itAxe);
    EXPECT_EQ(aldo.Equipment(1), 0);  // emptied by the axe, the inventory untouched
    EXPECT_EQ(LivePartyInfo->ItemCount(itShieldItem), 1);
    aldo.SetEquipment(1, itShieldItem);
    EXPECT_EQ(aldo.Equipment(0), 0);
    EXPECT_EQ(LivePartyInfo->ItemCount(itAxe), 1);

    EXPECT_FALSE(aldo.CanEquip(1, itDagger));  // no second weapon without two weapons
    EXPECT_TRUE(Bria().CanEquip(1, itDagger));
    EXPECT_FALSE(aldo.CanEquip(0, itShieldItem));
    EXPECT_TRUE(aldo.CanEquip(4, 0));
    aldo.Equip(1, itDagger);
    EXPECT_EQ(aldo.Equipment(1), itShieldItem);
}

TEST_F(Actor, EquipChoicesFollowTheInventoryOrder)
{
    for (int32_t item : {itDagger, itHerb, itShieldItem, itAxe, itBladeSword})
        LivePartyInfo->AddItem(item, 1);
    // The shield, and a closing 0 that stands for an empty slot.
    EXPECT_EQ(Aldo().EquipChoiceCount(1), 2);
    EXPECT_EQ(Aldo().EquipChoice(1, 0), itShieldItem);
    EXPECT_EQ(Aldo().EquipChoice(1, 1), 0);
    EXPECT_EQ(Bria().EquipChoiceCount(1), 5);
    std::vector<int32_t> choices;
    for (int32_t n = 0; n < Bria().EquipChoiceCount(1); ++n)
        choices.push_back(Bria().EquipChoice(1, n));
    // Ascending by id, whatever the order of adding. The herb is held but cannot be worn.
    EXPECT_EQ(choices, (std::vector<int32_t>{itAxe, itShieldItem, itBladeSword, itDagger, 0}));
    EXPECT_EQ(Aldo().EquipChoiceCount(4), 1);
}

TEST_F(Actor, StepEffectsOfAConditionEveryThirdStep)
{
    // Static so that the lambda can count without a capture. It is set to 0 separately, as the
    // value would outlive one run of the test.
    static int flashes;
    flashes = 0;
    LiveHooks.FlashScreen = [](int32_t, int32_t, int32_t, int32_t, int32_t) { flashes += 1; };
    TQelgPlayerItem& aldo = Aldo();
    aldo.Hp = 12;
    aldo.AddCondition(cnPoison);
    std::vector<int32_t> hp;
    for (int step = 1; step <= 10; ++step) {
        // The step is counted first, as the interval of 3 is tested against the party's count:
        // steps 3, 6 and 9 have an effect.
        LivePartyInfo->CountStep();
        aldo.ApplyStepEffects();
        hp.push_back(aldo.Hp);
    }
    LiveHooks.FlashScreen = nullptr;
    // Step 9 would give 2 - 5 = -3, but walking leaves 1 HP. The screen flashes there too, hence
    // three flashes.
    EXPECT_EQ(hp, (std::vector<int32_t>{12, 12, 7, 7, 7, 2, 2, 2, 1, 1}));
    EXPECT_EQ(flashes, 3);
}

TEST_F(Actor, AnswersAsABattleUnit)
{
    TQelgPlayerItem& aldo = Aldo();
    EXPECT_EQ(aldo.HitRate(), 90);
    EXPECT_FALSE(aldo.HasAttackAttribute(atBlade));
    aldo.SetEquipment(0, itBladeSword);
    EXPECT_TRUE(aldo.HasAttackAttribute(atBlade));
    EXPECT_FALSE(aldo.HalvesSpCost());
    aldo.SetEquipment(4, itCharm);
    EXPECT_TRUE(aldo.HalvesSpCost());
    EXPECT_TRUE(aldo.IsSameSide(Bria()));
    EXPECT_EQ(aldo.AttributeRank(atBlade), 2);
    EXPECT_TRUE(aldo.IsCommandable());
    aldo.AddCondition(cnSleep);
    EXPECT_FALSE(aldo.IsCommandable());
}

}  // namespace
