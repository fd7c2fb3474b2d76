// The battle unit's rules: HP and SP, modifiers, halving, damage formulas
// with their draws, the action order, skill usability and conditions.

#include "PartyFixture.h"
#include "support/ScriptedRandom.h"

namespace {

// Unit and Target are built anew for each test, because googletest constructs a fresh fixture
// object per TEST_F. The table-driven tests go further and make a local unit per row, so that
// conditions, modifiers and HP left by one row can't reach the next.
class UnitRules : public PartyTest {
protected:
    // Writes the scene into the shared LiveSystem rather than into a unit, so it must run before
    // the call whose result depends on it. The rows below use 0 for the field, 1 for the menu and
    // 2 for battle.
    void InScene(uint8_t scene) { LiveSystem->Scene = scene; }
    TTestUnit Unit, Target;
};

TEST_F(UnitRules, EffectiveParametersAreHalvedOnceByHalvingConditions)
{
    // Halving is an integer division, so 99 gives 49 and 1 gives 0. Two halving conditions still
    // give 49, not 24, and a base of 20000 is cut to 9999.
    struct Case {
        int32_t Base;
        std::vector<int32_t> Conditions;
        int32_t Attack;
    } cases[] = {
        {99, {}, 99}, {99, {cnWeak}, 49}, {1, {cnWeak}, 0}, {99, {cnWeak, cnDizzy}, 49}, {20000, {}, 9999},
    };
    for (const Case& c : cases) {
        TTestUnit unit;
        unit.AttackValue = c.Base;
        for (int32_t id : c.Conditions)
            unit.AddCondition(id);
        EXPECT_EQ(unit.Attack(), c.Attack) << c.Base << " with " << c.Conditions.size();
        EXPECT_EQ(unit.Defence(), 10);  // only attack is halved
    }
}

TEST_F(UnitRules, ModifiersStayBetweenMinusHalfAndTheBase)
{
    // With a base of 9 the modifier may run from -(9 / 2) = -4 to +9. The call returns the change
    // really made, not the one asked for: -20 yields -4.
    Unit.AttackValue = 9;
    EXPECT_EQ(Unit.ChangeModifier(pkAttack, -20), -4);
    EXPECT_EQ(Unit.AttackModifier, -4);
    EXPECT_EQ(Unit.Attack(), 5);
    // The modifier goes from -4 to its upper limit of 9, so the applied change is 13 although 100
    // was requested.
    EXPECT_EQ(Unit.ChangeModifier(pkAttack, 100), 13);
    EXPECT_EQ(Unit.AttackModifier, 9);
    // LowerModifier reports the loss as a positive number: from 9 down to -4 is 13. The largest
    // int32 as the amount checks that the arithmetic ends at the limit.
    EXPECT_EQ(Unit.LowerModifier(pkAttack, 2147483647), 13);  // no wrap
    // Maximum HP takes no modifier through this call, so the change is 0.
    EXPECT_EQ(Unit.ChangeModifier(pkMaxHp, 5), 0);
}

TEST_F(UnitRules, DamageAndHealing)
{
    Unit.Hp = 30;
    // With false as the second argument the damage can't be lethal: 500 against 30 HP stops at 1
    // HP and reports the 29 really lost.
    EXPECT_EQ(Unit.Damage(500, false), 29);
    EXPECT_EQ(Unit.Hp, 1);
    EXPECT_EQ(Unit.ConditionCounter(cnKnockOut), 0);
    Unit.Hp = 30;
    // With true the same hit takes all 30 HP, and reaching 0 also adds the knock-out condition.
    EXPECT_EQ(Unit.Damage(500, true), 30);
    EXPECT_EQ(Unit.Hp, 0);
    EXPECT_EQ(Unit.ConditionCounter(cnKnockOut), 1);
    // Healing does nothing while the unit is knocked out. The condition has to be removed first,
    // which itself brings HP to 1.
    EXPECT_EQ(Unit.Heal(50), 0);
    EXPECT_EQ(Unit.Hp, 0);
    EXPECT_EQ(Unit.Damage(5, true), 0);  // nothing more to lose
    Unit.RemoveCondition(cnKnockOut);
    EXPECT_EQ(Unit.Hp, 1);  // revived with 1 HP
    // From 1 HP only 99 fit below the maximum of 100, and that is what Heal returns.
    EXPECT_EQ(Unit.Heal(1000), 99);
    Unit.Sp = 3;
    // SP follows the same pattern: a loss stops at 0 and reports 3, a gain stops at the maximum of
    // 50.
    EXPECT_EQ(Unit.LoseSp(10), 3);
    EXPECT_EQ(Unit.GainSp(100), 50);
    EXPECT_EQ(Unit.HpColour(), 0);
    // A quarter of the 100 maximum HP already shows the warning colour 4. The SP row below does
    // the same with 12 of 50.
    Unit.Hp = 25;
    EXPECT_EQ(Unit.HpColour(), 4);
    EXPECT_EQ(Unit.SpColour(), 0);
    Unit.Sp = 12;
    EXPECT_EQ(Unit.SpColour(), 4);
}

TEST_F(UnitRules, AttackAndSkillFormulasWithTheirDraws)
{
    // The plain attack row gives 40. Rank 0 on the weapon's attribute triples it to 120, and a
    // second attribute at rank 3 halves that to 60. In the spark rows the drawn value is added to
    // the base: 2 + 0 = 2 and 2 + 1 = 3, and a base of 0 still gives 1 when 1 is drawn.
    struct Case {
        const char* Name;
        int32_t Skill;  // 0: the normal attack
        int32_t Attack, Spirit, TargetDefence, TargetSpirit;
        std::set<int32_t> Weapon;
        std::map<int32_t, int32_t> TargetRanks;
        std::vector<std::pair<int, int>> Draws;
        int32_t Damage;
    } cases[] = {
        {"attack", 0, 100, 10, 40, 10, {}, {}, {}, 40},
        {"rank-A blade", 0, 100, 10, 40, 10, {atBlade}, {{atBlade, 0}}, {}, 120},
        {"then half flame", 0, 100, 10, 40, 10, {atBlade, atFlame}, {{atBlade, 0}, {atFlame, 3}}, {}, 60},
        {"weak attack", 0, 10, 10, 90, 10, {}, {}, {}, 0},
        {"strike", skStrike, 40, 10, 40, 10, {}, {}, {}, 20},
        {"spark low", skSpark, 10, 50, 10, 40, {}, {}, {{2, 0}}, 2},
        {"spark high", skSpark, 10, 50, 10, 40, {}, {}, {{2, 1}}, 3},
        {"spark nothing", skSpark, 10, 1, 10, 40, {}, {}, {{2, 1}}, 1},
    };
    for (const Case& c : cases) {
        TTestUnit user, target;
        user.AttackValue = c.Attack;
        user.SpiritValue = c.Spirit;
        user.WeaponAttributes = c.Weapon;
        target.DefenceValue = c.TargetDefence;
        target.SpiritValue = c.TargetSpirit;
        target.Ranks = c.TargetRanks;
        // The draws are scripted before the damage call because the formula takes them while it
        // runs. Each pair is the range and the value to hand out, so {2, 1} is the higher of two
        // results.
        TScriptedRandom draws;
        for (auto [n, value] : c.Draws)
            draws.Expect(n, value);
        const int32_t damage = c.Skill ? user.SkillDamage(c.Skill, target) : user.AttackDamage(target);
        EXPECT_EQ(damage, c.Damage) << c.Name;
    }
}

TEST_F(UnitRules, ActionOrderDrawsOnceFromAgility)
{
    // The rows fit a range of agility / 4 + 3: agility 1 draws from 3 values, agility 40 from 13.
    // The drawn value is added to the agility, so 40 gives 40 to 52. First strike adds 9999 to a
    // basic action (1 + 1 + 9999 = 10001) but leaves a skill at 2.
    struct Case {
        int32_t Agility;
        bool FirstStrike;
        uint8_t Kind;
        int N, Value;
        int32_t Order;
    } cases[] = {
        {1, false, akBasicAction, 3, 0, 1},      {1, false, akBasicAction, 3, 2, 3},
        {40, false, akBasicAction, 13, 0, 40},   {40, false, akBasicAction, 13, 12, 52},
        {1, true, akBasicAction, 3, 1, 10001},   {1, true, akSkillAction, 3, 1, 2},
    };
    for (const Case& c : cases) {
        TTestUnit unit;
        unit.AgilityValue = c.Agility;
        unit.FirstStrike = c.FirstStrike;
        // The kind of action must be set before the roll, since first strike depends on it.
        unit.Action.Kind = c.Kind;
        TScriptedRandom draws;
        draws.Expect(c.N, c.Value);
        unit.RollActionOrder();
        EXPECT_EQ(unit.ActionOrder, c.Order) << c.Agility << " " << c.Value;
    }
}

TEST_F(UnitRules, SkillUsabilityByCostSealsWeaponsAndScene)
{
    // Half of a cost of 5 is rounded up to 3, so 3 SP are enough and 2 are not. The seal stops
    // heavy and strike but not spark. The blade art asks for a blade attribute on the weapon only
    // when the unit is an actor, so the monster row passes unarmed.
    struct Case {
        const char* Name;
        uint8_t Scene;
        int32_t Skill, Sp;
        bool HalfCost;
        std::vector<int32_t> Conditions;
        std::set<int32_t> Weapon;
        bool Actor;
        bool Usable;
    } cases[] = {
        {"cost 5 at 4 SP", 2, skCure, 4, false, {}, {}, true, false},
        {"halved cost at 3 SP", 2, skCure, 3, true, {}, {}, true, true},
        {"halved cost at 2 SP", 2, skCure, 2, true, {}, {}, true, false},
        {"heavy", 2, skHeavy, 0, false, {}, {}, true, true},
        {"heavy sealed", 2, skHeavy, 0, false, {cnSeal}, {}, true, false},
        {"strike sealed", 2, skStrike, 0, false, {cnSeal}, {}, true, false},
        {"spark not sealed", 2, skSpark, 0, false, {cnSeal}, {}, true, true},
        {"blade art unarmed", 2, skBladeArt, 0, false, {}, {}, true, false},
        {"blade art with blade", 2, skBladeArt, 0, false, {}, {atBlade}, true, true},
        {"blade art by a monster", 2, skBladeArt, 0, false, {}, {}, false, true},
        {"cure in the menu", 1, skCure, 5, false, {}, {}, true, true},
        {"spark in the menu", 1, skSpark, 5, false, {}, {}, true, false},
        {"teleport without targets", 1, skTeleport, 5, false, {}, {}, true, false},
        {"on the field", 0, skCure, 5, false, {}, {}, true, false},
        {"skill 0", 2, 0, 5, false, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        // The scene is set for every row because it lives outside the unit and would otherwise
        // carry over from the row before.
        InScene(c.Scene);
        TTestUnit unit;
        unit.Sp = c.Sp;
        unit.HalfCost = c.HalfCost;
        unit.WeaponAttributes = c.Weapon;
        unit.Actor = c.Actor;
        for (int32_t id : c.Conditions)
            unit.AddCondition(id);
        EXPECT_EQ(unit.CanUseSkill(c.Skill), c.Usable) << c.Name;
    }
}

TEST_F(UnitRules, ConditionsGiveWayToOnesTenAboveThem)
{
    Unit.Hp = 50;
    // Both conditions stay: 90 is above 95 - 10 = 85. The one with the higher priority, dizzy at
    // 95, is on top.
    Unit.AddCondition(cnWeak);
    Unit.AddCondition(cnDizzy);
    EXPECT_EQ(Unit.TopCondition(), cnDizzy);
    Unit.AddCondition(cnKnockOut);
    EXPECT_EQ(Unit.ConditionCounter(cnWeak), 0);  // 90 <= 100 - 10
    // Dizzy survives the knock-out because 95 is above 100 - 10 = 90, the same limit that removes
    // weak.
    EXPECT_EQ(Unit.ConditionCounter(cnDizzy), 1);
    EXPECT_EQ(Unit.Hp, 0);
    EXPECT_EQ(Unit.TopConditionName(), "Down");
    EXPECT_EQ(Unit.TopConditionColour(), 2);

    TTestUnit other;
    other.AddCondition(cnDizzy);
    other.AddCondition(cnMinor);  // 80 <= 95 - 10: dropped at once
    EXPECT_EQ(other.ConditionCounter(cnMinor), 0);
    other.RemoveCondition(cnDizzy);
    // With no condition left the id is 0, and the name falls back to a text of its own.
    EXPECT_EQ(other.TopCondition(), 0);
    EXPECT_EQ(other.TopConditionName(), "Fine");
    EXPECT_EQ(other.ConditionHitRate(), 100);
    other.AddCondition(cnSeal);
    EXPECT_EQ(other.ConditionHitRate(), 70);
    other.AddCondition(99);  // no such condition
    EXPECT_EQ(other.ConditionCounter(99), 0);
}

TEST_F(UnitRules, InBattleAConditionChangesTheChosenAction)
{
    // Only the scene 2 rows change the action. Sleep cancels it, confusion replaces it with a
    // basic action through one automatic choice, and both drop the charge. In scene 0 the skill
    // and the charge are kept.
    struct Case {
        uint8_t Scene;
        int32_t Condition;
        uint8_t Kind;
        int AutoChoices;
        bool Charged;
    } cases[] = {
        {0, cnSleep, akSkillAction, 0, true},
        {2, cnSleep, akNoAction, 0, false},
        {2, cnConfused, akBasicAction, 1, false},
        {0, cnConfused, akSkillAction, 0, true},
    };
    for (const Case& c : cases) {
        InScene(c.Scene);
        TTestUnit unit;
        unit.Hp = 10;
        unit.Sp = 50;
        // The skill and the charge are in place before the condition is added, so the row shows
        // what AddCondition itself changes.
        unit.Action.Kind = akSkillAction;
        unit.Action.Skill = skSpark;
        unit.Charged = 1;
        unit.AddCondition(c.Condition);
        EXPECT_EQ(unit.Action.Kind, c.Kind) << int(c.Scene) << " " << c.Condition;
        EXPECT_EQ(unit.AutoChoices, c.AutoChoices);
        EXPECT_EQ(unit.Charged != 0, c.Charged);
    }
    // Losing the confusion in battle drops the random attack it chose.
    InScene(2);
    TTestUnit lost;
    lost.Hp = 10;
    lost.AddCondition(cnConfused);
    EXPECT_EQ(lost.Action.Kind, akBasicAction);
    lost.RemoveCondition(cnConfused);
    EXPECT_EQ(lost.Action.Kind, akNoAction);
}

TEST_F(UnitRules, KnockOutInBattleClearsModifiersAndShifts)
{
    InScene(2);
    Unit.Hp = 10;
    Unit.ChangeModifier(pkAttack, 3);
    EXPECT_TRUE(Unit.LowerAttributeRank(atBlade));
    // An attribute can be lowered by one step only. The second call is refused and the effective
    // rank stays at 1.
    EXPECT_FALSE(Unit.LowerAttributeRank(atBlade));
    EXPECT_EQ(Unit.EffectiveAttributeRank(atBlade), 1);
    // The lethal hit is what clears the modifier and the shift; nothing else is called between the
    // setup and the checks.
    Unit.Damage(100, true);
    EXPECT_EQ(Unit.AttackModifier, 0);
    EXPECT_EQ(Unit.AttributeShift(atBlade), 0);
    EXPECT_FALSE(Unit.IsAlive());
}

TEST_F(UnitRules, StopConditionsAndTheEndOfABattle)
{
    Unit.Hp = 10;
    Unit.AddCondition(cnSleep);
    Unit.AddCondition(cnPoison);
    EXPECT_TRUE(Unit.HasStopCondition());
    EXPECT_FALSE(Unit.CanAct());
    EXPECT_FALSE(Unit.CanActNormally());
    Unit.ChangeModifier(pkDefence, 4);
    Unit.Charged = 1;
    // Sleep goes and poison stays, while modifiers, charge and the chosen action are reset
    // whichever condition remains.
    Unit.ClearBattleState();
    EXPECT_EQ(Unit.ConditionCounter(cnSleep), 0);   // not persistent
    EXPECT_EQ(Unit.ConditionCounter(cnPoison), 1);  // persistent, no recovery chance
    EXPECT_EQ(Unit.DefenceModifier, 0);
    EXPECT_EQ(Unit.Charged, 0);
    EXPECT_EQ(Unit.Action.Kind, akNoAction);
    // Full recovery also cures the persistent condition that the end of a battle left, then fills
    // HP and SP to their maxima of 100 and 50.
    Unit.FullRecovery();
    EXPECT_EQ(Unit.ConditionCounter(cnPoison), 0);
    EXPECT_EQ(Unit.Hp, 100);
    EXPECT_EQ(Unit.Sp, 50);
}

TEST_F(UnitRules, SkillEffectOnTheWouldBeTarget)
{
    Target.Hp = 10;
    EXPECT_TRUE(Target.IsSkillEffectiveOn(skSpark));    // enemies, alive
    EXPECT_TRUE(Target.IsSkillEffectiveOn(skCure));     // changes HP
    EXPECT_FALSE(Target.IsSkillEffectiveOn(skTeleport));
    EXPECT_FALSE(Target.IsSkillEffectiveOn(skLate));    // an ally skill that does nothing
    // Zero HP is enough to rule the target out for both skills; the knock-out condition is never
    // added by a call here.
    Target.Hp = 0;
    EXPECT_FALSE(Target.IsSkillEffectiveOn(skSpark));
    EXPECT_FALSE(Target.IsSkillEffectiveOn(skCure));    // carries no revival
}

}  // namespace
