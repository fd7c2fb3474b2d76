/*
 * Builds a small game state for every test and runs scripts against it. The constructor fills the
 * database first, then creates the save-data root on top of it, and finally points the script map
 * and the defeat hook at the fixture's counters; the destructor takes this down in the opposite
 * direction. The Run overloads all end in the one that takes a line list, which drives an
 * interpreter until the script is done.
 */
#include "CommandFixture.h"

#include "data/QD_Item.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_System.h"
#include "game/LiveHooks.h"
#include "platform/RuntimeData.h"

// Static so that the hook's lambda can count without capturing a fixture. It therefore outlives
// each test and has to be zeroed in the constructor.
int CommandTest::DefeatChecks = 0;

namespace {

// Straight-line curves keep expected values easy to work out: level 1 has 110 HP, 21 SP, 9 defence
// and 7 spirit. Each hero's CharIndex differs, so a change of leader is visible.
void FillHeroes()
{
    const char* names[] = {"Aldo", "Bria", "Cato"};
    for (int32_t id = 1; id <= 3; ++id) {
        TQelPlayerItem& hero = DbHeroes->GetOrCreate(id);
        hero.Name = names[id - 1];
        hero.CharSetName = "Walker";
        hero.CharIndex = id;
        hero.MaxLevel = 50;
        for (int32_t level = 1; level <= 50; ++level) {
            hero.SetCurve(ckMaxHp, level, 100 + level * 10);
            hero.SetCurve(ckMaxSp, level, 20 + level);
            hero.SetCurve(ckAttack, level, 10 + level);
            hero.SetCurve(ckDefence, level, 8 + level);
            hero.SetCurve(ckSpirit, level, 6 + level);
            hero.SetCurve(ckAgility, level, 5 + level);
        }
    }
    DbHeroes->HeroById(hrBria).TwoWeapons = 1;
}

void FillItems()
{
    struct TRow {
        int32_t Id;
        const char* Name;
        uint8_t Type;
    } rows[] = {{itSword, "Sword", itWeapon},
                {itDagger, "Dagger", itWeapon},
                {itAxe, "Axe", itWeapon},
                {itShieldItem, "Shield", itShield},
                {itHerb, "Herb", itMedicine}};
    for (const TRow& row : rows) {
        TQelItemItem& item = DbItems->GetOrCreate(row.Id);
        item.Name = row.Name;
        item.ItemType = row.Type;
    }
    DbItems->ItemById(itAxe).TwoHanded = 1;
    DbItems->ItemById(itSword).AttackBonus = 5;
}

void FillRest()
{
    const char* conditions[] = {"Down", "Poison", "Sleep"};
    for (int32_t id = 1; id <= 3; ++id) {
        TQelStatusItem& c = DbConditions->GetOrCreate(id);
        c.Name = conditions[id - 1];
        c.Priority = 100 - id;
        DbSkills->GetOrCreate(id).Name = "Skill " + std::to_string(id);
    }
    // All six values differ, so a test that reads the wrong field cannot pass by chance.
    TQelMonsterItem& slime = DbMonsters->GetOrCreate(1);
    slime.Name = "Slime";
    slime.MaxHp = 40;
    slime.MaxSp = 12;
    slime.Attack = 7;
    slime.Defence = 6;
    slime.Spirit = 5;
    slime.Agility = 4;
}

}  // namespace

CommandTest::CommandTest()
{
    SetHost(&Host);
    ExeFolder = Dir.Path();
    Database = std::make_unique<TQelDataBase>();
    FillHeroes();
    FillItems();
    FillRest();
    // Emptied before ResetAll so that tests begin without party members.
    DbSystem->InitialParty.clear();
    DbSystem->PartySize = 0;
    Root = std::make_unique<TQelgSaveData>();
    Root->ResetAll();
    ScriptMap = &Map;
    DefeatChecks = 0;
    LiveHooks.CheckPartyDefeated = [] { ++DefeatChecks; };
}

CommandTest::~CommandTest()
{
    LiveHooks.CheckPartyDefeated = nullptr;
    // Map dies with the fixture, so the global pointer moves to a map that lives on.
    static TQelgScriptMap noMap;
    ScriptMap = &noMap;
    // The root goes before the database it was built on, and both go while the host is still set.
    Root.reset();
    Database.reset();
    SetHost(nullptr);
}

// The loop allows one frame more than there are lines, so a script that hangs fails the assertion
// and does not block the test run.
void CommandTest::Run(const TQelEventScriptList& lines)
{
    TQelEventScriptList closed = lines;
    closed.Add(TQelEventScriptLine());
    TQelgScripter scripter;
    scripter.Push(closed, 0);
    // Off the field the interpreter runs one line a frame.
    for (int frame = 0; frame <= closed.Count() && scripter.IsRunning(); ++frame)
        scripter.Update();
    ASSERT_FALSE(scripter.IsRunning());
}

void CommandTest::Run(const TScriptBuilder& script) { Run(script.List()); }

void CommandTest::Run(int32_t code, const std::vector<int32_t>& params, const std::string& text)
{
    TQelEventScriptLine line;
    line.CommandCode = code;
    line.Text = text;
    line.Params = params;
    TQelEventScriptList lines;
    lines.Add(line);
    Run(lines);
}

void CommandTest::SetParty(const std::vector<int32_t>& actors)
{
    // Removes the first member until none is left; the given order then becomes the party order.
    while (LivePartyInfo->MemberCount > 0)
        LivePartyInfo->RemoveMember(LivePartyInfo->Members[0]);
    for (int32_t id : actors)
        LivePartyInfo->AddMember(id);
}
