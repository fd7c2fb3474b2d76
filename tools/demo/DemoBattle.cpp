// The demo's battles: a training dummy that only attacks, a menagerie of
// monsters that charge, attack twice, blow themselves up and run away, a
// knife that poisons and a rapier that strikes first, carried by the
// two-weapon hero of the battle-test party.

#include "DemoIds.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_System.h"

namespace {

// One monster as a braced row, read by FillMonster. The literals follow the field order: the
// dummy's 200, 150, 40, 4, 6, 3, 2 are hue, HP, attack, defence, agility, experience and gold.
// Swapping two integer fields here would still compile but change what the rows mean.
struct TMonsterRow {
    int32_t Id;
    const char* Name;
    const char* Picture;
    int32_t Hue, MaxHp, Attack, Defence, Agility, Exp, Gold;
};

// The monster without drop or action patterns.
TQelMonsterItem& FillMonster(const TMonsterRow& row)
{
    TQelMonsterItem& monster = DbMonsters->GetOrCreate(row.Id);
    monster.Name = row.Name;
    monster.PictureName = row.Picture;
    monster.Hue = row.Hue;
    monster.MaxHp = row.MaxHp;
    monster.Attack = row.Attack;
    monster.Defence = row.Defence;
    monster.Agility = row.Agility;
    monster.Exp = row.Exp;
    monster.Gold = row.Gold;
    monster.DropItem = 0;
    // Empties the list, so the monster acts by the patterns its caller adds next. AddBasic
    // therefore has to come after FillMonster, or its patterns would be lost.
    monster.Actions.Clear();
    return monster;
}

// A basic action the monster may always choose.
void AddBasic(TQelMonsterItem& monster, uint8_t basicAction, int32_t rating)
{
    TQelMonsterActItem& pattern = monster.Actions.AddNew();
    pattern.ActionKind = akBasic;
    pattern.BasicAction = basicAction;
    pattern.Rating = rating;
}

void FillBattleMonsters()
{
    // The numbers stored in BasicAction. The enum is unscoped, so its names stay local to this
    // function and pass as uint8_t without a cast.
    enum : uint8_t { Attack = 0, DoubleAttack = 1, Charge = 4, SelfDestruct = 5, Escape = 6 };
    TQelMonsterItem& dummy = FillMonster({mnDummy, "Dummy", "Slime", 200, 150, 40, 4, 6, 3, 2});
    AddBasic(dummy, Attack, 50);

    TQelMonsterItem& ram = FillMonster({mnRam, "Ram", "Imp", 30, 60, 20, 8, 10, 8, 6});
    AddBasic(ram, Charge, 50);
    AddBasic(ram, Attack, 50);
    TQelMonsterItem& hornet = FillMonster({mnHornet, "Hornet", "Bat", 60, 24, 12, 2, 28, 5, 4});
    AddBasic(hornet, DoubleAttack, 50);
    TQelMonsterItem& bomb = FillMonster({mnBomb, "Bomb", "Slime", 330, 60, 26, 4, 8, 6, 0});
    AddBasic(bomb, Attack, 50);
    AddBasic(bomb, SelfDestruct, 50);
    TQelMonsterItem& hare = FillMonster({mnHare, "Hare", "Bat", 260, 16, 6, 2, 40, 12, 20});
    AddBasic(hare, Escape, 60);
    AddBasic(hare, Attack, 40);
}

void FillBattleGroups()
{
    TQelMonGroupItem& training = DbMonsterGroups->GetOrCreate(grTraining);
    training.Name = "Training";
    TQelMonGroupMonsterItem& dummy = training.Members.AddNew();
    dummy.MonsterId = mnDummy;
    dummy.X = 160;
    dummy.Y = 100;

    TQelMonGroupItem& menagerie = DbMonsterGroups->GetOrCreate(grMenagerie);
    menagerie.Name = "Menagerie";
    int32_t x = 70;
    // Places the four at x 70, 130, 190 and 250, in the order of this list.
    for (int32_t monster : {mnRam, mnHornet, mnBomb, mnHare}) {
        TQelMonGroupMonsterItem& member = menagerie.Members.AddNew();
        member.MonsterId = monster;
        member.X = x;
        member.Y = 110;
        x += 60;
    }
}

void FillBattleWeapons()
{
    TQelItemItem& knife = DbItems->GetOrCreate(itemVenomKnife);
    knife.Name = "Venom knife";
    knife.ItemType = itWeapon;
    knife.Price = 120;
    knife.AttackBonus = 6;
    knife.HitRate = 95;
    // Flags are indexed by condition id less one, so a count of cnPoison is just enough to reach
    // the poison entry set next.
    knife.SetConditionFlagCount(cnPoison);
    knife.ConditionFlags[cnPoison - 1] = 1;
    knife.ConditionPercent = 40;

    TQelItemItem& rapier = DbItems->GetOrCreate(itemRapier);
    rapier.Name = "Rapier";
    rapier.ItemType = itWeapon;
    rapier.Price = 150;
    rapier.AttackBonus = 8;
    rapier.StrikesFirst = 1;
}

// Cato fights with both weapons in the battle test.
void FillBattleTestParty()
{
    // Entry 3 follows the two members that FillSystem in DemoDatabase.cpp writes as entries 1 and
    // 2.
    TQelTestPlayerItem& cato = DbSystem->BattleTestParty.GetOrCreate(3);
    cato.Hero = hrCato;
    cato.Level = 4;
    // The first two equipment slots both take a weapon: the rapier that strikes first, then the
    // knife that poisons.
    cato.EquipmentIds[0] = itemRapier;
    cato.EquipmentIds[1] = itemVenomKnife;
}

}  // namespace

// None of the four steps reads back what another wrote. Groups name monsters, and the test party
// names weapons, purely by id.
void FillDemoBattle()
{
    FillBattleMonsters();
    FillBattleGroups();
    FillBattleWeapons();
    FillBattleTestParty();
}
