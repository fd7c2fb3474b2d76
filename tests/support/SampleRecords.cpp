/*
 * Builds sample records and map events from a TSampleRandom passed by reference through the calls,
 * so each value depends on the seed and on the draws made before it. FillSampleRecords seeds one
 * generator, sizes the per-id tables and walks the Db* catalogs in a fixed order, handing each new
 * record to the filler for its class. FillSampleEvents does the same for map events with a
 * generator from its caller. The fillers share helpers for scripts, routes, sounds and tables.
 * Adding, removing or moving a draw changes the values that follow it for the same seed.
 */
#include "support/SampleRecords.h"

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Attrib.h"
#include "data/QD_ChipSet.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Event.h"
#include "data/QD_Ground.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "support/SampleDatabase.h"
#include "support/SampleRandom.h"
#include "support/ScriptBuilder.h"

#include <algorithm>

namespace {

// Range includes both ends, so a single draw gives 0 or 1.
uint8_t Flag(TSampleRandom& random) { return static_cast<uint8_t>(random.Range(0, 1)); }

// A table of `count` bytes in low .. high whose last entry is not `fill`.
void FillTable(std::vector<uint8_t>& table, int32_t& count, int32_t n, int32_t low, int32_t high, uint8_t fill,
               TSampleRandom& random)
{
    // With n of 0 the table becomes empty, and the size check below then keeps back() from being
    // called on it.
    table.resize(static_cast<size_t>(n));
    for (uint8_t& entry : table) entry = static_cast<uint8_t>(random.Range(low, high));
    // Only the last entry is forced: to high if `fill` is low, otherwise to low. With 0 .. 4 and
    // fill 2 a final 2 becomes 0; with 0 .. 1 and fill 0 a final 0 becomes 1. Low and high must
    // differ, or the replacement could equal `fill` again.
    if (n > 0 && table.back() == fill) table.back() = static_cast<uint8_t>(fill == low ? high : low);
    count = n;
}

}  // namespace

// Takes the base page class, so event pages, battle pages and common events all get their commands
// here.
void FillSampleScript(TQelBaseEventPageItem& page, TSampleRandom& random)
{
    TScriptBuilder script;
    // The second argument is the indent: three lines at indent 1 form a block under the 12010
    // line, then the script returns to 0. Together the lines cover text alone, parameters alone,
    // both, and neither, with one parameter that can be negative.
    script.Line(10110, 0, random.Text("Message"), {})
        .Line(12010, 0, "", {random.Range(0, 5), random.Range(1, 500), random.Range(-99999, 99999)})
        .Line(10, 1)
        .Line(11410, 1, "", {random.Range(1, 600)})
        .Line(0, 1)
        .Line(22011, 0, random.Text("Music"), {random.Range(0, 10000), 100, 100, 50})
        .End();
    script.Into(page);
}

void FillSampleRoute(TQelMoveRoute& route, TSampleRandom& random)
{
    // The plain moves draw from 0 .. 11 and 36 .. 41 and so keep clear of 32 to 35. Those codes go
    // through Switch, Graphic and Sound, which also fill the fields that belong to them; Move sets
    // nothing but the code.
    TRouteBuilder()
        .Move(random.Range(0, 11))
        .Switch(32, random.Range(1, 500))
        .Graphic(random.Text("Chara"), random.Range(0, 7))
        .Sound(random.Text("Sound"), random.Range(0, 100), random.Range(50, 150), random.Range(0, 100))
        .Switch(33, random.Range(1, 500))
        .Move(random.Range(36, 41))
        .Into(route);
    // Set after Into, so both values hold whatever Into does with the route.
    route.Repeat = 0;
    route.Skippable = 1;
}

void FillSampleEventPage(TQelEventPageItem& page, TSampleRandom& random)
{
    TQelEventCondition& condition = page.Condition;
    // Six bits and never 0, so at least one is on: a draw of 5, binary 101, sets two. The operands
    // below are filled whether or not their bit is set.
    condition.ConditionMask = static_cast<uint8_t>(random.Range(1, 63));
    condition.SwitchA = random.Range(2, 500);
    condition.SwitchB = random.Range(2, 500);
    condition.VariableId = random.Range(2, 500);
    condition.VariableValue = random.Range(1, 99999);
    condition.ItemId = random.Range(2, 500);
    condition.HeroId = random.Range(1, 50);
    condition.TimerSeconds = random.Range(1, 5999);
    page.CharSetName = random.Text("People");
    page.CharIndex = random.Range(1, 7);
    page.InitialFacing = static_cast<uint8_t>(random.Range(0, 3));
    // Choose can leave a gap that Range cannot: 1 is missing here, as 3 is from the frequency and
    // the speed below. A plain range in its place would let the missing value be drawn.
    page.Pattern = random.Choose({0, 2});
    page.Translucent = 1;
    page.MoveType = static_cast<uint8_t>(random.Range(0, 6));
    page.MoveFrequency = random.Choose({1, 2, 4, 5, 6, 7, 8});
    page.Trigger = static_cast<uint8_t>(random.Range(0, 4));
    page.Layer = static_cast<uint8_t>(random.Range(0, 2));
    page.NoEventOverlap = Flag(random);
    page.AnimType = static_cast<uint8_t>(random.Range(0, 5));
    page.MoveSpeed = random.Choose({1, 2, 4, 5, 6});
    // The route comes before the script because both draw from the same generator; swapping them
    // would change the content of both.
    FillSampleRoute(page.MoveRoute, random);
    FillSampleScript(page, random);
}

void FillSampleEvents(TQelEvent& events, int count, TSampleRandom& random)
{
    // Earlier events are dropped first, so a count of 0 leaves the list empty.
    events.Clear();
    for (int32_t id = 1; id <= count; ++id) {
        TQelEventItem& event = events.GetOrCreate(id);
        event.Name = random.Text("EV");
        event.X = random.Range(1, 499);
        event.Y = random.Range(1, 499);
        event.Pages.Clear();
        // Kept in a variable because a draw in the loop condition would give a new limit on every
        // pass.
        int32_t pages = random.Range(1, 3);
        for (int32_t page = 1; page <= pages; ++page) FillSampleEventPage(event.Pages.GetOrCreate(page), random);
    }
}

void FillSampleCommonEvent(TQelCommonEventItem& event, TSampleRandom& random)
{
    event.Name = random.Text("Common");
    // The draw is 3 to 5 here, against 0 to 4 for the trigger of an event page.
    event.Trigger = static_cast<uint8_t>(random.Range(3, 5));
    event.UseSwitch = 1;
    event.ConditionSwitch = random.Range(2, 500);
    FillSampleScript(event, random);
}

// Fills one hero; `tables` supplies only the lengths of the two rank tables at the end.
void FillSampleHero(TQelPlayerItem& hero, const TSampleTables& tables, TSampleRandom& random)
{
    hero.Name = random.Text("Hero");
    hero.Title = random.Text("Title");
    hero.CharSetName = random.Text("Chara");
    hero.CharIndex = random.Range(1, 7);
    hero.Translucent = 1;
    hero.InitialLevel = random.Range(2, 10);
    // Starts just above the highest initial level, so the initial level stays below the maximum
    // for any draw: at most 10 against at least 11.
    hero.MaxLevel = random.Range(11, 49);
    hero.CriticalHits = 0;
    hero.CriticalRate = random.Range(1, 29);
    hero.FaceName = random.Text("Face");
    hero.FaceIndex = random.Range(1, 15);
    hero.TwoWeapons = hero.FixedEquipment = hero.AutoBattle = hero.StrongDefence = 1;
    // Kinds count from 0 but levels from 1. Each pair takes one draw, so a change to either count
    // shifts every value drawn after the curves.
    for (int32_t kind = 0; kind < CurveKindCount; ++kind)
        for (int32_t level = 1; level <= CurveLevelCount; ++level)
            hero.SetCurve(kind, level, random.Range(1, 9999));
    hero.ExpBase = random.Range(31, 50);
    hero.ExpInflation = random.Range(10, 29);
    hero.ExpCorrection = random.Range(1, 50);
    // The upper bound of 9999 fits in 16 bits, so the cast loses nothing.
    for (uint16_t& item : hero.InitialEquipmentIds) item = static_cast<uint16_t>(random.Range(1, 9999));
    hero.UnarmedAnimation = random.Range(2, 200);
    hero.Learning.Clear();
    for (int32_t i = 1; i <= 3; ++i) {
        TQelPlayerLearningItem& learning = hero.Learning.GetOrCreate(i);
        learning.LearnLevel = random.Range(2, 50);
        // Drawn without regard to how many skills exist, so in a small sample the id need not name
        // a record. The other ids drawn up to 500 behave the same way.
        learning.SkillId = random.Range(2, 500);
    }
    hero.OwnSkillCommand = 1;
    hero.SkillCommandName = random.Text("Magic");
    // Ranks run from 0 to 4 and the last one is kept off 2, so a final 2 turns into 0.
    FillTable(hero.ConditionRanks, hero.ConditionRankCount, tables.Conditions, 0, 4, 2, random);
    FillTable(hero.AttributeRanks, hero.AttributeRankCount, tables.Attributes, 0, 4, 2, random);
}

// Fills the fields without looking at ItemType, so bonuses, recovery amounts, gains and ids are
// present in every item whatever its type.
void FillSampleItem(TQelItemItem& item, const TSampleTables& tables, TSampleRandom& random)
{
    item.Name = random.Text("Item");
    item.Description = random.Text("Help");
    item.ItemType = static_cast<uint8_t>(random.Range(0, 10));
    item.Price = random.Range(1, 99999);
    // The list skips 1, which Range(0, 3) would include.
    item.Uses = random.Choose({0, 2, 3});
    item.AttackBonus = random.Range(1, 999);
    item.DefenceBonus = random.Range(1, 999);
    item.SpiritBonus = random.Range(1, 999);
    // Negative for every draw, unlike the three bonuses above, so a round trip also has to keep
    // the sign.
    item.AgilityBonus = random.Range(-99, -1);
    item.TwoHanded = Flag(random);
    item.AttackSpCost = random.Range(1, 99);
    item.HitRate = random.Range(0, 89);
    item.CriticalBonus = random.Range(1, 100);
    item.BattleAnimation = random.Range(2, 200);
    item.StrikesFirst = item.DoubleAttack = item.AttackAll = item.IgnoreEvasion = 1;
    item.PreventCritical = item.RaiseEvasion = item.HalfSpCost = item.NoTerrainDamage = 1;
    item.Scope = Flag(random);
    item.HpRecoveryPercent = random.Range(1, 100);
    item.HpRecovery = random.Range(1, 9999);
    item.SpRecoveryPercent = random.Range(1, 100);
    item.SpRecovery = random.Range(1, 999);
    item.FieldOnly = item.DeadOnly = 1;
    item.MaxHpGain = random.Range(1, 999);
    item.MaxSpGain = random.Range(1, 999);
    item.AttackGain = random.Range(1, 99);
    item.DefenceGain = random.Range(1, 99);
    item.SpiritGain = random.Range(1, 99);
    item.AgilityGain = random.Range(1, 99);
    item.ShowSkillMessages = 1;
    item.SkillId = random.Range(2, 500);
    item.SwitchId = random.Range(2, 500);
    item.UsableOnField = 0;
    item.UsableInBattle = 1;
    // The last hero flag is kept off 1, the last flag of the two tables below off 0. Hero flags
    // drawn as 0 1 1 1 therefore end in 0, and condition flags drawn as 1 0 0 0 end in 1.
    FillTable(item.HeroFlags, item.HeroFlagCount, tables.Heroes, 0, 1, 1, random);
    FillTable(item.ConditionFlags, item.ConditionFlagCount, tables.Conditions, 0, 1, 0, random);
    FillTable(item.AttributeFlags, item.AttributeFlagCount, tables.Attributes, 0, 1, 0, random);
    item.ConditionPercent = random.Range(1, 100);
}

void FillSampleSkill(TQelSkillItem& skill, const TSampleTables& tables, TSampleRandom& random)
{
    skill.Name = random.Text("Skill");
    skill.Description = random.Text("Help");
    // The stem keeps its leading space, giving text such as " casts 42", so storing must not trim
    // it.
    skill.UseMessage1 = random.Text(" casts ");
    skill.UseMessage2 = random.Text("Again ");
    skill.FailureMessage = random.Range(1, 3);
    skill.SkillType = static_cast<uint8_t>(random.Range(0, 3));
    skill.SpCost = random.Range(1, 999);
    skill.Scope = static_cast<uint8_t>(random.Range(0, 4));
    skill.SwitchId = random.Range(2, 500);
    skill.BattleAnimation = random.Range(2, 200);
    // The sound draws from the same generator, so a change in the number of its draws also shifts
    // the skill fields below.
    FillSampleSound(skill.Sound, random);
    skill.UsableOnField = 0;
    skill.UsableInBattle = 1;
    skill.AttackInfluence = random.Range(1, 10);
    // This list leaves out 3 and the next one leaves out 4; the values between 5 and 10 are not
    // sampled in either.
    skill.SpiritInfluence = random.Choose({0, 1, 2, 4, 5, 10});
    skill.Variance = random.Choose({0, 1, 2, 3, 5, 10});
    skill.BaseValue = random.Range(1, 9999);
    // Stops at 99, so a rate of 100 does not occur.
    skill.SuccessRate = random.Range(0, 99);
    skill.AffectsHp = skill.AffectsSp = skill.AffectsAttack = skill.AffectsDefence = 1;
    skill.AffectsSpirit = skill.AffectsAgility = skill.Absorb = skill.IgnoreDefence = 1;
    FillTable(skill.ConditionFlags, skill.ConditionFlagCount, tables.Conditions, 0, 1, 0, random);
    FillTable(skill.AttributeFlags, skill.AttributeFlagCount, tables.Attributes, 0, 1, 0, random);
    skill.IgnoresWeaponAttributes = 1;
}

void FillSampleMonster(TQelMonsterItem& monster, const TSampleTables& tables, TSampleRandom& random)
{
    monster.Name = random.Text("Slime");
    monster.PictureName = random.Text("Monster");
    monster.Hue = random.Range(1, 359);
    // The six stats from here to Agility start at 11, so none of them can be 10 or less.
    monster.MaxHp = random.Range(11, 99999);
    monster.MaxSp = random.Range(11, 9999);
    monster.Attack = random.Range(11, 999);
    monster.Defence = random.Range(11, 999);
    monster.Spirit = random.Range(11, 999);
    monster.Agility = random.Range(11, 999);
    monster.Translucent = 1;
    monster.Exp = random.Range(1, 9999);
    monster.Gold = random.Range(1, 9999);
    monster.DropItem = random.Range(1, 500);
    monster.DropChance = random.Range(0, 99);
    monster.CriticalHits = 1;
    monster.CriticalRate = random.Range(1, 29);
    monster.PoorHit = 1;
    monster.Reserved28 = 1;
    // The two tables differ in the value kept off their end, 1 for conditions and 2 for
    // attributes; the substitute is 0 in both.
    FillTable(monster.ConditionRanks, monster.ConditionRankCount, tables.Conditions, 0, 4, 1, random);
    FillTable(monster.AttributeRanks, monster.AttributeRankCount, tables.Attributes, 0, 4, 2, random);
    monster.Actions.Clear();
    for (int32_t i = 1; i <= 3; ++i) {
        TQelMonsterActItem& action = monster.Actions.GetOrCreate(i);
        // The kind does not decide which fields follow: the basic action, skill and transformation
        // are all filled, as are the operands of the condition, whatever its type.
        action.ActionKind = static_cast<uint8_t>(random.Range(0, 2));
        action.BasicAction = static_cast<uint8_t>(random.Range(0, 6));
        action.SkillId = random.Range(2, 500);
        action.TransformInto = random.Range(2, 500);
        action.ConditionType = static_cast<uint8_t>(random.Range(0, 7));
        action.ConditionA = random.Range(1, 10);
        action.ConditionB = random.Range(1, 100);
        action.ConditionSwitch = random.Range(2, 500);
        action.SwitchOnAfter = action.SwitchOffAfter = 1;
        action.SwitchOnId = random.Range(2, 500);
        action.SwitchOffId = random.Range(2, 500);
        action.Rating = random.Range(1, 49);
    }
}

void FillSampleMonsterGroup(TQelMonGroupItem& group, const TSampleTables& tables, TSampleRandom& random)
{
    group.Name = random.Text("Group");
    group.Members.Clear();
    for (int32_t i = 1; i <= 3; ++i) {
        TQelMonGroupMonsterItem& member = group.Members.GetOrCreate(i);
        member.MonsterId = random.Range(2, 500);
        member.X = random.Range(1, 319);
        member.Y = random.Range(1, 159);
        member.Hidden = 1;
    }
    // The last flag is kept off 1, so a table that is not empty ends in 0.
    FillTable(group.TerrainFlags, group.TerrainFlagCount, tables.Terrains, 0, 1, 1, random);
    group.BattlePages.Clear();
    for (int32_t i = 1; i <= 2; ++i) {
        TQelBattleEventPageItem& page = group.BattlePages.GetOrCreate(i);
        TQelBattleEventTrigger& trigger = page.Trigger;
        // Seven bits with at least one on; as with the page conditions, the operands are filled
        // even when their bit is off.
        trigger.TriggerFlags = static_cast<uint8_t>(random.Range(1, 127));
        trigger.SwitchA = random.Range(2, 500);
        trigger.SwitchB = random.Range(2, 500);
        trigger.VariableId = random.Range(2, 500);
        trigger.VariableValue = random.Range(1, 9999);
        trigger.TurnA = random.Range(1, 5);
        trigger.TurnB = random.Range(1, 20);
        // The minimum ends at 50 and the maximum starts at 51, so the pair cannot cross. The two
        // HP pairs below use the same split.
        trigger.ExhaustionMin = random.Range(1, 50);
        trigger.ExhaustionMax = random.Range(51, 99);
        trigger.MonsterIndex = random.Range(1, 7);
        trigger.MonsterHpMin = random.Range(1, 50);
        trigger.MonsterHpMax = random.Range(51, 99);
        trigger.HeroId = random.Range(2, 50);
        trigger.HeroHpMin = random.Range(1, 50);
        trigger.HeroHpMax = random.Range(51, 99);
        FillSampleScript(page, random);
    }
}

void FillSampleTerrain(TQelGroundItem& terrain, TSampleRandom& random)
{
    terrain.Name = random.Text("Ground");
    // Negative for every draw, so the sign has to survive storing.
    terrain.Damage = random.Range(-50, -1);
    terrain.EncounterWeight = random.Range(0, 99);
    terrain.Backdrop = random.Text("Backdrop");
    terrain.BoatPass = terrain.ShipPass = 1;
    terrain.AirshipPass = terrain.AirshipLand = 0;
    terrain.CharacterDrawMode = static_cast<uint8_t>(random.Range(1, 3));
}

void FillSampleAttribute(TQelAttribItem& attribute, TSampleRandom& random)
{
    attribute.Name = random.Text("Fire");
    attribute.AttributeType = 1;
    // The five rates come from separate falling bands, so RateA > RateB > RateC > RateD > RateE
    // for any seed, and the last is below zero. The values 300, 200, 100, 50 and 0 lie between the
    // bands and are not drawn.
    attribute.RateA = random.Range(301, 999);
    attribute.RateB = random.Range(101, 199);
    attribute.RateC = random.Range(51, 99);
    attribute.RateD = random.Range(1, 49);
    attribute.RateE = random.Range(-100, -1);
}

void FillSampleCondition(TQelStatusItem& condition, TSampleRandom& random)
{
    condition.Name = random.Text("Poison");
    condition.Persistence = static_cast<uint8_t>(random.Range(0, 1));
    // Leaves out 5 and 6, which Range(0, 9) would include.
    condition.Colour = random.Choose({0, 1, 2, 3, 4, 7, 8, 9});
    condition.Priority = random.Range(0, 49);
    condition.Restriction = static_cast<uint8_t>(random.Range(1, 3));
    condition.ChanceA = random.Range(0, 99);
    condition.ChanceB = random.Range(0, 79);
    condition.ChanceC = random.Range(0, 59);
    condition.ChanceD = random.Range(0, 29);
    condition.ChanceE = random.Range(1, 10);
    condition.MinTurns = random.Range(1, 10);
    condition.RecoveryChance = random.Range(1, 100);
    condition.DamageRecoveryChance = random.Range(1, 100);
    condition.HalveAttack = condition.HalveDefence = condition.HalveSpirit = condition.HalveAgility = 1;
    condition.HitRate = random.Range(0, 99);
    condition.LimitPhysicalSkills = condition.LimitMagicSkills = 1;
    condition.PhysicalSkillLimit = random.Range(1, 10);
    condition.MagicSkillLimit = random.Range(1, 10);
    condition.HeroAfflictedMessage = random.Text(" is poisoned");
    condition.MonsterAfflictedMessage = random.Text(" is poisoned");
    // Relies on the id being set before the filler runs. Condition 1 skips two texts and with them
    // four draws, as Text takes two each, so its later fields use numbers that another condition
    // would have spent on the messages.
    if (condition.Id != 1) {
        condition.AlreadyMessage = random.Text(" is already poisoned");
        condition.ContinuingMessage = random.Text(" suffers");
    }
    condition.RecoveryMessage = random.Text(" recovers");
    condition.TurnHpPercent = random.Range(1, 100);
    condition.TurnHp = random.Range(1, 999);
    condition.StepHpInterval = random.Range(1, 10);
    condition.StepHp = random.Range(1, 99);
    condition.TurnSpPercent = random.Range(1, 100);
    condition.TurnSp = random.Range(1, 999);
    condition.StepSpInterval = random.Range(1, 10);
    condition.StepSp = random.Range(1, 99);
}

void FillSampleAnimation(TQelAnimationItem& animation, TSampleRandom& random)
{
    animation.Name = random.Text("Slash");
    animation.PictureName = random.Text("Battle");
    animation.Timings.Clear();
    for (int32_t i = 1; i <= 3; ++i) {
        TQelAnimationTimingItem& timing = animation.Timings.GetOrCreate(i);
        timing.Frame = random.Range(1, 20);
        FillSampleSound(timing.Sound, random);
        timing.FlashScope = static_cast<uint8_t>(random.Range(1, 2));
        timing.FlashRed = random.Range(0, 30);
        timing.FlashGreen = random.Range(0, 30);
        timing.FlashBlue = random.Range(0, 30);
        timing.FlashStrength = random.Range(0, 30);
        timing.Reserved8 = random.Range(1, 9);
    }
    // Fixed at 1 without a draw, while AnchorY below varies between 0 and 1.
    animation.AnimationScope = 1;
    animation.AnchorY = static_cast<uint8_t>(random.Range(0, 1));
    animation.Frames.Clear();
    // One to six frames of one to three cells each, so an animation holds between 1 and 18 cells.
    int32_t frames = random.Range(1, 6);
    for (int32_t i = 1; i <= frames; ++i) {
        TQelAnimationPatternItem& frame = animation.Frames.GetOrCreate(i);
        int32_t cells = random.Range(1, 3);
        for (int32_t c = 1; c <= cells; ++c) {
            TQelAnimationCellItem& cell = frame.Cells.GetOrCreate(c);
            // The cell is marked 0 here, yet all its other fields are filled, so they too have
            // content to store.
            cell.Visible = 0;
            cell.CellIndex = random.Range(1, 24);
            cell.X = random.Range(-160, -1);
            cell.Y = random.Range(1, 120);
            cell.Zoom = random.Range(10, 99);
            // Red, blue and saturation stay below 100 and green above it, so none of the four is
            // ever 100.
            cell.Red = random.Range(0, 99);
            cell.Green = random.Range(101, 200);
            cell.Blue = random.Range(0, 99);
            cell.Saturation = random.Range(0, 99);
            cell.Transparency = random.Range(1, 100);
        }
    }
}

void FillSampleTileSet(TQelChipSetItem& tileSet, const TSampleTables& tables, TSampleRandom& random)
{
    tileSet.Name = random.Text("Field");
    tileSet.PictureName = random.Text("ChipSet");
    // Needs tables.Terrains to be at least 1: with 0 the width of the range would be 0 and Range
    // would divide by it. FillSampleRecords meets this, since it fills a tile set only when
    // `records` is 1 or more.
    for (uint16_t& terrain : tileSet.TerrainIds) terrain = static_cast<uint16_t>(random.Range(1, tables.Terrains));
    // With a single terrain every draw above gives 1, so the first entry is raised to 2; with 12
    // terrains it becomes 12. Overwriting it after the loop leaves the number of draws unchanged.
    tileSet.TerrainIds[0] = static_cast<uint16_t>(std::max(tables.Terrains, 2));
    for (uint8_t& flags : tileSet.LowerFlags) flags = static_cast<uint8_t>(random.Range(0, 0x7F));
    // Replaces the first drawn value, so the table holds one known entry for any seed; UpperFlags
    // gets its own at index 1.
    tileSet.LowerFlags[0] = pfWall;
    for (uint8_t& flags : tileSet.UpperFlags) flags = static_cast<uint8_t>(random.Range(0, 0x7F));
    tileSet.UpperFlags[1] = pfStar | pfCounter;
    tileSet.WaterAnimation = 1;
    tileSet.WaterSpeed = 1;
}

void FillSampleRecords(int records, uint32_t seed)
{
    // One generator serves all catalogs, so raising `records` also changes the low ids of the
    // catalogs filled after the heroes, even with the same seed.
    TSampleRandom random(seed);
    // Tables as long as a real game's lists of conditions and attributes,
    // not as long as the catalogs: a large sample stays proportional.
    int32_t table = std::min(records, 12);
    // The order is heroes, conditions, attributes, terrains. With 3 records each table has 3
    // entries, with 1000 it has 12.
    TSampleTables tables{table, table, table, table};
    // Clearing first makes a second call replace the old records. With `records` at 0 the catalogs
    // end up empty and no filler runs.
    auto fill = [records](auto& catalog, auto&& fillOne) {
        catalog.Clear();
        for (int32_t id = 1; id <= records; ++id) fillOne(catalog.GetOrCreate(id));
    };
    // The order of these calls is part of the result, as swapping two of them gives both catalogs
    // other values. The lambdas must capture the generator by reference, since a copy in each
    // would start every catalog from the same state.
    fill(*DbHeroes, [&](TQelPlayerItem& hero) { FillSampleHero(hero, tables, random); });
    fill(*DbSkills, [&](TQelSkillItem& skill) { FillSampleSkill(skill, tables, random); });
    fill(*DbItems, [&](TQelItemItem& item) { FillSampleItem(item, tables, random); });
    fill(*DbMonsters, [&](TQelMonsterItem& monster) { FillSampleMonster(monster, tables, random); });
    fill(*DbMonsterGroups, [&](TQelMonGroupItem& group) { FillSampleMonsterGroup(group, tables, random); });
    fill(*DbTerrains, [&](TQelGroundItem& terrain) { FillSampleTerrain(terrain, random); });
    fill(*DbAttributes, [&](TQelAttribItem& attribute) { FillSampleAttribute(attribute, random); });
    fill(*DbConditions, [&](TQelStatusItem& condition) { FillSampleCondition(condition, random); });
    fill(*DbAnimations, [&](TQelAnimationItem& animation) { FillSampleAnimation(animation, random); });
    fill(*DbTileSets, [&](TQelChipSetItem& tileSet) { FillSampleTileSet(tileSet, tables, random); });
    fill(*DbCommonEvents, [&](TQelCommonEventItem& event) { FillSampleCommonEvent(event, random); });
}
