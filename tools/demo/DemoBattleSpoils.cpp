// The demo's battle skills, items and spoils: skills that absorb HP and SP,
// weaken, hex (a miss when every roll fails), revive with and without an HP
// effect and ward an attribute; medicine for the whole party and for the
// knocked out; a gem slime that drops its opal at a chance of 0 and a golem
// that always drops its ore and gives enough experience for a level-up.

#include "DemoIds.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"

namespace {

enum : int32_t {
    skDrain = 15,
    skWeaken = 16,
    skHex = 17,
    skRaise = 18,
    skRevive = 19,
    skWard = 20,
};

enum : int32_t {
    itemElixir = 40,
    itemAsh = 41,
    itemOpal = 42,
    itemOre = 43,
};

enum : int32_t {
    mnGemSlime = 10,
    mnGolem = 11,
    grSpoils = 10,
};

TQelSkillItem& AddSkill(int32_t id, const char* name, uint8_t scope, int32_t cost, int32_t base)
{
    TQelSkillItem& skill = DbSkills->GetOrCreate(id);
    skill.Name = name;
    skill.UseMessage1 = std::string(" casts ") + name + "!";
    skill.Scope = scope;
    skill.SpCost = cost;
    skill.BaseValue = base;
    skill.UsableInBattle = 1;
    skill.UsableOnField = 0;
    skill.BattleAnimation = anFlame;
    skill.Variance = 2;
    return skill;
}

void FillSkills()
{
    TQelSkillItem& drain = AddSkill(skDrain, "Drain", ssOneEnemy, 4, 12);
    drain.AffectsHp = drain.AffectsSp = drain.Absorb = 1;
    TQelSkillItem& weaken = AddSkill(skWeaken, "Weaken", ssOneEnemy, 3, 6);
    weaken.AffectsAttack = weaken.AffectsDefence = 1;
    TQelSkillItem& hex = AddSkill(skHex, "Hex", ssOneEnemy, 3, 0);
    hex.FailureMessage = 3;
    hex.SuccessRate = 80;
    hex.SetConditionFlagCount(cnPoison);
    hex.ConditionFlags[cnPoison - 1] = 1;
    // Both revive: one with 40 HP, the other with half the maximum.
    AddSkill(skRaise, "Raise", ssOneAlly, 8, 40).AffectsHp = 1;
    AddSkill(skRevive, "Revive", ssOneAlly, 12, 50).Variance = 0;
    for (int32_t id : {skRaise, skRevive}) {
        TQelSkillItem& skill = DbSkills->SkillById(id);
        skill.SetConditionFlagCount(cnDeath);
        skill.ConditionFlags[cnDeath - 1] = 1;
    }
    TQelSkillItem& ward = AddSkill(skWard, "Ward", ssUser, 2, 0);
    ward.IgnoresWeaponAttributes = 1;
    ward.SetAttributeFlagCount(atFire);
    ward.AttributeFlags[atFire - 1] = 1;

    // Above the levels the battle test's party has, so that its automatic
    // actions stay as they are; Cato learns the ward from the golem's experience.
    struct TLearning {
        int32_t Hero, Skill, Level;
    } learnings[] = {{hrBria, skDrain, 11}, {hrBria, skWeaken, 11}, {hrBria, skHex, 11},
                     {hrBria, skRaise, 11}, {hrBria, skRevive, 11}, {hrCato, skWard, 5}};
    for (const TLearning& row : learnings) {
        TQelPlayerItem& hero = DbHeroes->HeroById(row.Hero);
        TQelPlayerLearningItem& learning = hero.Learning.GetOrCreate(hero.Learning.Count() + 1);
        learning.SkillId = row.Skill;
        learning.LearnLevel = row.Level;
    }
}

void FillItems()
{
    TQelItemItem& elixir = DbItems->GetOrCreate(itemElixir);
    elixir.Name = "Elixir";
    elixir.Description = "Restores half the party's HP";
    elixir.ItemType = itMedicine;
    elixir.Price = 60;
    elixir.Scope = 1;
    elixir.HpRecoveryPercent = 50;
    elixir.UsableInBattle = 1;
    TQelItemItem& ash = DbItems->GetOrCreate(itemAsh);
    ash.Name = "Ash";
    ash.Description = "Raises a fallen member";
    ash.ItemType = itMedicine;
    ash.Price = 80;
    ash.DeadOnly = 1;
    ash.HpRecoveryPercent = 25;
    ash.SetConditionFlagCount(cnDeath);
    ash.ConditionFlags[cnDeath - 1] = 1;
    ash.UsableInBattle = 1;
    DbItems->GetOrCreate(itemOpal).Name = "Opal";
    DbItems->ItemById(itemOpal).Price = 200;
    DbItems->GetOrCreate(itemOre).Name = "Ore";
    DbItems->ItemById(itemOre).Price = 10;
}

void FillMonsters()
{
    TQelMonsterItem& gem = DbMonsters->GetOrCreate(mnGemSlime);
    gem.Name = "Gem slime";
    gem.PictureName = "Slime";
    gem.Hue = 200;
    gem.MaxHp = 12;
    gem.Exp = 3;
    gem.Gold = 40;
    gem.DropItem = itemOpal;
    gem.DropChance = 0;  // drops in one battle of a hundred
    TQelMonsterItem& golem = DbMonsters->GetOrCreate(mnGolem);
    golem.Name = "Golem";
    golem.PictureName = "Imp";
    golem.Hue = 60;
    golem.MaxHp = 40;
    golem.Defence = 16;
    golem.Exp = 400;
    golem.Gold = 25;
    golem.DropItem = itemOre;
    golem.DropChance = 100;

    TQelMonGroupItem& spoils = DbMonsterGroups->GetOrCreate(grSpoils);
    spoils.Name = "Gem slime and golem";
    spoils.Members.GetOrCreate(1).MonsterId = mnGemSlime;
    spoils.Members.GetOrCreate(1).X = 110;
    spoils.Members.GetOrCreate(1).Y = 120;
    spoils.Members.GetOrCreate(2).MonsterId = mnGolem;
    spoils.Members.GetOrCreate(2).X = 210;
    spoils.Members.GetOrCreate(2).Y = 100;
}

}  // namespace

void FillDemoBattleSpoils()
{
    FillSkills();
    FillItems();
    FillMonsters();
}
