#pragma once
// A small database of heroes, items, skills, attributes and conditions made
// for the battle-unit, actor and party rules, with the live objects of a
// save-data root over it and a message pool, on the headless host. Faces are
// empty, so no picture is read.

#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "game/MessagePool.h"
#include "game/QGD_Unit.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"

// Ids of the fixture's records.
enum : int32_t { hrPlain = 1, hrTwoWeapons = 2, hrFlat = 3 };
enum : int32_t { atBlade = 1, atFlame = 2 };
enum : int32_t {
    cnKnockOut = 1,   // priority 100
    cnWeak = 2,       // priority 90, halves attack
    cnDizzy = 3,      // priority 95, halves attack
    cnSleep = 4,      // cannot act, no recovery: a stop condition
    cnConfused = 5,   // attacks enemies at random
    cnSeal = 6,       // seals skills of attack influence 5 and more
    cnPoison = 7,     // every 3 steps 5 HP
    cnMinor = 8,      // priority 80
};
enum : int32_t { skStrike = 1, skSpark = 2, skCure = 3, skBladeArt = 4, skHeavy = 5, skTeleport = 6, skLate = 7 };
enum : int32_t { itAxe = 1, itShieldItem = 2, itBladeSword = 3, itHerb = 4, itCharm = 5, itDagger = 6, itBlessing = 7 };

// A unit whose parameters, ranks and answers the test sets.
class TTestUnit : public TQelgUnitItem {
public:
    TTestUnit() : TQelgUnitItem(1) { Reset(); }
    std::string GetName() const override { return "Unit"; }
    int32_t MaxHp() const override { return MaxHpValue; }
    int32_t MaxSp() const override { return MaxSpValue; }
    int32_t BaseAttack() const override { return AttackValue; }
    int32_t BaseDefence() const override { return DefenceValue; }
    int32_t BaseSpirit() const override { return SpiritValue; }
    int32_t BaseAgility() const override { return AgilityValue; }
    int32_t AttributeRank(int32_t id) const override { return Ranks.count(id) ? Ranks.at(id) : 2; }
    int32_t ConditionRank(int32_t) const override { return 2; }
    bool HasAttackAttribute(int32_t id) const override { return WeaponAttributes.count(id) > 0; }
    double CriticalRate() const override { return 0; }
    int32_t HitRate() const override { return 90; }
    bool HasFirstStrike() const override { return FirstStrike; }
    bool HalvesSpCost() const override { return HalfCost; }
    bool IsSameSide(const TQelgUnitItem& other) const override { return other.IsActor() == Actor; }
    bool IsActor() const override { return Actor; }
    bool IsMonster() const override { return !Actor; }
    void ChooseAutoAction() override
    {
        AutoChoices += 1;
        Action.Reset();
        Action.Kind = akBasicAction;
    }

    int32_t MaxHpValue = 100, MaxSpValue = 50;
    int32_t AttackValue = 10, DefenceValue = 10, SpiritValue = 10, AgilityValue = 10;
    std::map<int32_t, int32_t> Ranks;  // by attribute; 2 for the others
    std::set<int32_t> WeaponAttributes;
    bool FirstStrike = false, HalfCost = false, Actor = true;
    int AutoChoices = 0;
};

class PartyTest : public testing::Test {
protected:
    PartyTest();
    ~PartyTest() override;

    // The live objects made again over the database as it now stands.
    void RebuildRoot();

    THeadlessHost Host;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSaveData> Root;
    TQelMessagePool Pool;
};

// Every line the pool holds, taken out in order.
std::vector<std::string> TakeAll(TQelMessagePool& pool);
