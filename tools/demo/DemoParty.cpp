// The demo's party: three heroes with faces, their equipment (a two-handed
// axe among it), their items (a herb pouch of three uses, a free charm and a
// crown too dear to buy among them), their skills, two attributes and four
// conditions (a seal among them).

#include "DemoIds.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"

namespace {

// The rows hold what is particular to each hero, and the growth curves are worked out from the
// hero's Id. The loop creates all three records first; the blocks after it look them up again to
// add equipment, skills and quirks.
void FillHeroes()
{
    struct THeroRow {
        int32_t Id;
        const char* Name;
        const char* Title;
        int32_t CharIndex;
        int32_t Level;
    };
    for (const THeroRow& row : {THeroRow{hrAldo, "Aldo", "Swordsman", 0, 3}, THeroRow{hrBria, "Bria", "Mage", 1, 2},
                                  THeroRow{hrCato, "Cato", "Ranger", 2, 1}}) {
        TQelPlayerItem& hero = DbHeroes->GetOrCreate(row.Id);
        hero.Name = row.Name;
        hero.Title = row.Title;
        hero.CharSetName = "Heroes";
        // One index picks both the walking figure and the face, so the two sheets must show the
        // heroes in the same order.
        hero.CharIndex = row.CharIndex;
        hero.FaceName = "Faces";
        hero.FaceIndex = row.CharIndex;
        hero.InitialLevel = row.Level;
        hero.MaxLevel = 20;
        hero.ExpBase = 20 + row.Id * 5;
        hero.ExpInflation = 25;
        hero.ExpCorrection = row.Id;
        // The curves run to level 50 although MaxLevel is 20, so the cap can rise that far without
        // new numbers.
        for (int32_t level = 1; level <= 50; ++level) {
            // A higher Id trades HP and attack for SP and spirit. An Id of 1 at level 3 gives 30 +
            // 3 * 12 = 66 HP, 17 SP and 20 attack. The formulas suit small Ids only: at 5 attack
            // stops growing with the level, and at 7 HP does.
            hero.SetCurve(ckMaxHp, level, 30 + level * (14 - row.Id * 2));
            hero.SetCurve(ckMaxSp, level, 5 + level * (2 + row.Id * 2));
            hero.SetCurve(ckAttack, level, 8 + level * (5 - row.Id));
            hero.SetCurve(ckDefence, level, 6 + level * 3);
            hero.SetCurve(ckSpirit, level, 5 + level * (1 + row.Id));
            hero.SetCurve(ckAgility, level, 7 + level * 2 + row.Id);
        }
    }
    TQelPlayerItem& aldo = DbHeroes->HeroById(hrAldo);
    // The slots are weapon, shield, armour, helmet and accessory in that order, and 0 leaves one
    // empty.
    aldo.InitialEquipmentIds = {itemSword, itemShield, itemArmour, itemHelmet, 0};
    aldo.CriticalRate = 20;
    aldo.StrongDefence = 1;
    aldo.UnarmedAnimation = anSlash;
    // Learning is keyed by a row number, not by the skill, so the second call with 1 returns the
    // same row. Heal's learn level equals the level 3 he starts at.
    aldo.Learning.GetOrCreate(1).SkillId = skSlash;
    aldo.Learning.GetOrCreate(1).LearnLevel = 1;
    aldo.Learning.GetOrCreate(2).SkillId = skHeal;
    aldo.Learning.GetOrCreate(2).LearnLevel = 3;
    // Keep the count equal to the length of the list that follows; the same goes for Bria's three
    // condition ranks.
    aldo.SetAttributeRankCount(2);
    aldo.AttributeRanks = {1, 3};

    TQelPlayerItem& bria = DbHeroes->HeroById(hrBria);
    bria.InitialEquipmentIds = {0, 0, 0, 0, itemRing};
    bria.CriticalHits = 0;
    bria.OwnSkillCommand = 1;
    bria.SkillCommandName = "Magic";
    bria.Learning.GetOrCreate(1).SkillId = skFire;
    // Bria starts at level 2, so Return at 3 and the skill at 4 lie ahead of her. Rows without a
    // LearnLevel keep the record's default.
    bria.Learning.GetOrCreate(2).SkillId = skReturn;
    bria.Learning.GetOrCreate(2).LearnLevel = 3;
    bria.Learning.GetOrCreate(3).SkillId = skLight;
    bria.Learning.GetOrCreate(3).LearnLevel = 4;
    bria.Learning.GetOrCreate(4).SkillId = skHeal;
    bria.Learning.GetOrCreate(5).SkillId = skMend;
    bria.Learning.GetOrCreate(6).SkillId = skFocus;
    bria.SetConditionRankCount(3);
    bria.ConditionRanks = {2, 0, 4};

    TQelPlayerItem& cato = DbHeroes->HeroById(hrCato);
    cato.Translucent = 1;
    cato.TwoWeapons = 1;
    cato.AutoBattle = 1;
    cato.FixedEquipment = 1;
    // With TwoWeapons set, the second sword sits in the slot that holds Aldo's shield.
    cato.InitialEquipmentIds = {itemSword, itemSword, 0, 0, 0};
    cato.Learning.GetOrCreate(1).SkillId = skEscape;
}

// Works in two passes: the table gives every item its name, type, price and description, then the
// code below adds what its type needs. The pebble and the lucky charm get nothing more and keep
// the defaults. A new item needs its table row first, because the second pass looks records up by
// id.
void FillItems()
{
    struct TItemRow {
        int32_t Id;
        const char* Name;
        uint8_t Type;
        int32_t Price;
        const char* Description;
    };
    const TItemRow rows[] = {
        {itemPotion, "Potion", itMedicine, 20, "Restores 50 HP."},
        {itemEther, "Ether", itMedicine, 60, "Restores 20 SP to the party."},
        {itemSword, "Bronze sword", itWeapon, 100, "A plain blade."},
        {itemShield, "Round shield", itShield, 60, "Stops arrows."},
        {itemArmour, "Leather armour", itArmour, 80, "Light and tough."},
        {itemHelmet, "Cap", itHelmet, 30, "Better than nothing."},
        {itemRing, "Ward ring", itAccessory, 300, "Guards against poison."},
        {itemSkillBook, "Book of fire", itSkillBook, 500, "Teaches Fire."},
        {itemSeed, "Vigour seed", itSeed, 400, "Raises max HP."},
        {itemFireScroll, "Fire scroll", itSkillItem, 150, "Casts Fire once."},
        {itemBell, "Storm bell", itSwitchItem, 0, "Rings up a storm."},
        {itemStone, "Pebble", itPlain, 1, "Just a pebble."},
        {itemAxe, "Great axe", itWeapon, 400, "Needs both hands."},
        {itemPouch, "Herb pouch", itMedicine, 50, "Three doses of herbs."},
        {itemCharm, "Lucky charm", itAccessory, 0, "Free with every visit."},
        {itemCrown, "Gilded crown", itHelmet, 5000, "All show, little guard."},
        {itemFeather, "Phoenix plume", itMedicine, 200, "Revives a fallen ally."},
        {itemChime, "Healing chime", itSkillItem, 250, "Casts Mend once."},
        {itemFocusCharm, "Focus charm", itSkillItem, 120, "Casts Focus once."},
    };
    for (const TItemRow& row : rows) {
        TQelItemItem& item = DbItems->GetOrCreate(row.Id);
        item.Name = row.Name;
        item.ItemType = row.Type;
        item.Price = row.Price;
        item.Description = row.Description;
    }
    TQelItemItem& potion = DbItems->ItemById(itemPotion);
    potion.HpRecovery = 50;
    // Condition flags go by position, with the first for Dead and the second for Poison: the plume
    // that revives has {1}, the ring against poison {0, 1}. So the potion concerns poison as well
    // as HP. The count must match the list here too.
    potion.ConditionFlags = {0, 1};
    potion.ConditionFlagCount = 2;
    TQelItemItem& ether = DbItems->ItemById(itemEther);
    ether.Scope = 1;
    ether.SpRecovery = 20;
    ether.SpRecoveryPercent = 10;
    ether.FieldOnly = 1;
    TQelItemItem& sword = DbItems->ItemById(itemSword);
    sword.AttackBonus = 8;
    sword.HitRate = 95;
    sword.CriticalBonus = 5;
    sword.BattleAnimation = anSlash;
    sword.AttributeFlags = {1};
    sword.AttributeFlagCount = 1;
    // One flag for each hero: the first and third may use the sword, which fits Aldo and Cato
    // starting with it. The axe below is for the first alone.
    sword.HeroFlags = {1, 0, 1};
    sword.HeroFlagCount = 3;
    sword.Uses = 0;
    DbItems->ItemById(itemShield).DefenceBonus = 4;
    DbItems->ItemById(itemShield).PreventCritical = 1;
    TQelItemItem& armour = DbItems->ItemById(itemArmour);
    armour.DefenceBonus = 6;
    armour.NoTerrainDamage = 1;
    armour.RaiseEvasion = 1;
    DbItems->ItemById(itemHelmet).DefenceBonus = 2;
    TQelItemItem& ring = DbItems->ItemById(itemRing);
    ring.SpiritBonus = 3;
    ring.HalfSpCost = 1;
    ring.ConditionFlags = {0, 1};
    ring.ConditionFlagCount = 2;
    ring.ConditionPercent = 80;
    // The book and the scroll name the same skill, and their item types decide whether it is
    // taught or cast. Only the id is stored, so it doesn't matter that the skills are filled in
    // later.
    DbItems->ItemById(itemSkillBook).SkillId = skFire;
    DbItems->ItemById(itemSeed).MaxHpGain = 10;
    TQelItemItem& scroll = DbItems->ItemById(itemFireScroll);
    scroll.SkillId = skFire;
    scroll.ShowSkillMessages = 1;
    TQelItemItem& bell = DbItems->ItemById(itemBell);
    // Storm call, among the skills, uses the same switch, so whatever reacts to the storm answers
    // to both.
    bell.SwitchId = swStorm;
    bell.UsableInBattle = 1;
    bell.Uses = 0;
    TQelItemItem& axe = DbItems->ItemById(itemAxe);
    axe.TwoHanded = 1;
    axe.AttackBonus = 18;
    axe.HitRate = 80;
    axe.BattleAnimation = anSlash;
    axe.HeroFlags = {1, 0, 0};
    axe.HeroFlagCount = 3;
    axe.Uses = 0;
    // Less than the cap's 2, though the crown costs 5000 against 30: the price buys looks.
    DbItems->ItemById(itemCrown).DefenceBonus = 1;
    TQelItemItem& pouch = DbItems->ItemById(itemPouch);
    pouch.HpRecovery = 20;
    // Three doses of 20 HP make 60 in all, against the potion's single 50.
    pouch.Uses = 3;
    TQelItemItem& feather = DbItems->ItemById(itemFeather);
    // Meant for the fallen only, which is why its one condition flag is the first, Dead.
    feather.DeadOnly = 1;
    feather.HpRecovery = 100;
    feather.ConditionFlags = {1};
    feather.ConditionFlagCount = 1;
    DbItems->ItemById(itemChime).SkillId = skMend;
    DbItems->ItemById(itemFocusCharm).SkillId = skFocus;
}

// Each skill sets only the fields that differ from the record's defaults. Those with a SkillType
// of their own, Return, Flee and Storm call, therefore carry no base value or influence, while the
// others say what they affect and how strongly.
void FillSkills()
{
    TQelSkillItem& fire = DbSkills->GetOrCreate(skFire);
    fire.Name = "Fire";
    fire.Description = "Burns every enemy.";
    // The leading space separates the text from the name in front of it, as in "Bria casts Fire!".
    // Slash's second message is a sentence of its own and has none.
    fire.UseMessage1 = " casts Fire!";
    fire.SpCost = 5;
    fire.Scope = ssAllEnemies;
    fire.BattleAnimation = anFlame;
    fire.BaseValue = 20;
    fire.SpiritInfluence = 4;
    fire.AffectsHp = 1;
    // Attribute flags are positional like the condition flags: the second is Fire, and the first,
    // used by Slash and the swords, is Blade.
    fire.AttributeFlags = {0, 1};
    fire.AttributeFlagCount = 2;
    TQelSkillItem& heal = DbSkills->GetOrCreate(skHeal);
    heal.Name = "Heal";
    heal.Description = "Restores one ally.";
    heal.UseMessage1 = " casts Heal.";
    heal.SpCost = 3;
    heal.Scope = ssOneAlly;
    heal.BaseValue = 30;
    heal.AffectsHp = 1;
    // Covers Poison and Sleep but leaves out Dead, so reviving stays with the plume.
    heal.ConditionFlags = {0, 1, 1};
    heal.ConditionFlagCount = 3;
    heal.Sound.Name = "Heal";
    TQelSkillItem& back = DbSkills->GetOrCreate(skReturn);
    back.Name = "Return";
    back.SkillType = stTeleport;
    back.SpCost = 8;
    back.Sound.Name = "Teleport";
    TQelSkillItem& flee = DbSkills->GetOrCreate(skEscape);
    flee.Name = "Flee";
    flee.SkillType = stEscape;
    flee.SpCost = 2;
    // The id says light, but the skill the player sees is Storm call, which works a switch and
    // does no damage.
    TQelSkillItem& light = DbSkills->GetOrCreate(skLight);
    light.Name = "Storm call";
    light.SkillType = stSwitch;
    light.SwitchId = swStorm;
    light.UsableInBattle = 1;
    light.SpCost = 4;
    TQelSkillItem& mend = DbSkills->GetOrCreate(skMend);
    mend.Name = "Mend";
    mend.Description = "Restores the whole party.";
    mend.SpCost = 6;
    mend.Scope = ssAllAllies;
    mend.BaseValue = 15;
    mend.SpiritInfluence = 1;
    // No random spread, so the result follows from the base value and the caster's spirit alone.
    mend.Variance = 0;
    mend.AffectsHp = 1;
    mend.BattleAnimation = anFlame;
    TQelSkillItem& focus = DbSkills->GetOrCreate(skFocus);
    focus.Name = "Focus";
    focus.Description = "Gathers the user's own SP.";
    focus.SpCost = 0;
    focus.Scope = ssUser;
    focus.BaseValue = 6;
    // With neither spirit nor variance in play, the base value of 6 SP is all that counts. The
    // skill costs nothing, so using it is pure gain.
    focus.SpiritInfluence = 0;
    focus.Variance = 0;
    focus.AffectsSp = 1;
    TQelSkillItem& slash = DbSkills->GetOrCreate(skSlash);
    slash.Name = "Slash";
    slash.UseMessage1 = " slashes!";
    slash.UseMessage2 = "A clean cut.";
    slash.FailureMessage = 3;
    slash.SpCost = 2;
    // Slash draws on attack and not at all on spirit, the reverse of the spells' reliance on
    // spirit.
    slash.AttackInfluence = 12;
    slash.SpiritInfluence = 0;
    slash.Variance = 2;
    slash.AffectsHp = 1;
    slash.Absorb = 1;
    slash.IgnoreDefence = 1;
    slash.AttributeFlags = {1};
    slash.AttributeFlagCount = 1;
    slash.IgnoresWeaponAttributes = 1;
}

void FillAttributesAndConditions()
{
    TQelAttribItem& sword = DbAttributes->GetOrCreate(atSword);
    sword.Name = "Blade";
    TQelAttribItem& fire = DbAttributes->GetOrCreate(atFire);
    fire.Name = "Fire";
    fire.AttributeType = 1;
    // Ranks run from A, the weakest defence at 250, to E at 10. Just the two ends are set here;
    // the ranks between keep their defaults.
    fire.RateA = 250;
    fire.RateE = 10;

    // Each call with the same id returns the same record, so the three lines fill one condition.
    DbConditions->GetOrCreate(cnDeath).Name = "Dead";
    DbConditions->GetOrCreate(cnDeath).HeroAfflictedMessage = " falls.";
    DbConditions->GetOrCreate(cnDeath).MonsterAfflictedMessage = " is defeated.";
    TQelStatusItem& poison = DbConditions->GetOrCreate(cnPoison);
    poison.Name = "Poison";
    poison.Persistence = 1;
    poison.Colour = 3;
    poison.Priority = 40;
    poison.RecoveryChance = 10;
    // Poison works in two ways: a share of HP by the turn, and 1 HP for every four steps on the
    // map, so 40 steps cost 10.
    poison.TurnHpPercent = 5;
    poison.StepHpInterval = 4;
    poison.StepHp = 1;
    poison.HeroAfflictedMessage = " is poisoned!";
    poison.MonsterAfflictedMessage = " is poisoned!";
    poison.AlreadyMessage = " is already poisoned.";
    poison.ContinuingMessage = " suffers from poison.";
    poison.RecoveryMessage = " feels better.";
    TQelStatusItem& sleep = DbConditions->GetOrCreate(cnSleep);
    sleep.Name = "Sleep";
    sleep.Restriction = 1;
    sleep.MinTurns = 1;
    sleep.RecoveryChance = 40;
    // A chance of 100 means that a damaging hit wakes the sleeper, while otherwise waking is left
    // to the 40 above, after at least one turn.
    sleep.DamageRecoveryChance = 100;
    sleep.HalveAgility = 1;
    sleep.HitRate = 50;
    sleep.LimitMagicSkills = 1;
    sleep.MagicSkillLimit = 1;
    sleep.HeroAfflictedMessage = " falls asleep.";
    sleep.RecoveryMessage = " wakes up.";
    TQelStatusItem& numb = DbConditions->GetOrCreate(cnNumb);
    numb.Name = "Numb";
    numb.Colour = 5;
    numb.Priority = 30;
    numb.RecoveryChance = 30;
    // The flag switches the limit on and the next line gives its value, so change the two
    // together. Sleep does the same for magic skills.
    numb.LimitPhysicalSkills = 1;
    numb.PhysicalSkillLimit = 5;
    numb.HeroAfflictedMessage = " goes numb.";
    numb.MonsterAfflictedMessage = " goes numb.";
    numb.RecoveryMessage = " can move again.";
}

}  // namespace

// The four parts refer to each other by id alone, and each creates its own records before looking
// them up, so none relies on another having run.
void FillDemoParty()
{
    FillHeroes();
    FillItems();
    FillSkills();
    FillAttributesAndConditions();
}
