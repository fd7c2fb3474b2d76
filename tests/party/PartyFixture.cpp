/*
 * Gives each test its own database, filled from scratch, and live objects built over it. The
 * constructor works upward from host to database, records, message words and message pool, with
 * the live root last, because actors take their starting HP and skills from the records. A test
 * that changes such starting values has to rebuild the root, while values an actor reads on demand
 * show at once. The destructor takes the live objects down before the database. The tests'
 * expected values are worked out from the numbers filled in here.
 */
#include "PartyFixture.h"

#include "data/QD_Attrib.h"
#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_System.h"
#include "data/QD_Vocabulary.h"

namespace {

void FillHeroes()
{
    const char* names[] = {"Aldo", "Bria", "Flat"};
    for (int32_t id = 1; id <= 3; ++id) {
        TQelPlayerItem& hero = DbHeroes->GetOrCreate(id);
        hero.Name = names[id - 1];
        hero.Title = "Title " + std::to_string(id);
        hero.CharSetName = "Walker";
        hero.CharIndex = id;
        hero.MaxLevel = 99;
        // The curves are filled for levels 1 to 50, short of MaxLevel 99. Level 1 gives 30 HP, 11
        // SP, 11 attack, 9 defence, 7 spirit and 6 agility, and several tests count on these
        // figures.
        for (int32_t level = 1; level <= 50; ++level) {
            hero.SetCurve(ckMaxHp, level, 20 + level * 10);
            hero.SetCurve(ckMaxSp, level, 10 + level);
            hero.SetCurve(ckAttack, level, 10 + level);
            hero.SetCurve(ckDefence, level, 8 + level);
            hero.SetCurve(ckSpirit, level, 6 + level);
            hero.SetCurve(ckAgility, level, 5 + level);
        }
    }
    TQelPlayerItem& aldo = DbHeroes->HeroById(hrPlain);
    // LearnLevel is left at its default, which makes Strike known from level 1.
    aldo.Learning.GetOrCreate(1).SkillId = skStrike;
    TQelPlayerLearningItem& spark = aldo.Learning.GetOrCreate(2);
    spark.SkillId = skSpark;
    spark.LearnLevel = 10;
    TQelPlayerLearningItem& cure = aldo.Learning.GetOrCreate(3);
    cure.SkillId = skCure;
    cure.LearnLevel = 20;
    // Level 60 lies beyond the 53 that Aldo's experience curve allows, so gaining experience must
    // not bring this skill.
    TQelPlayerLearningItem& late = aldo.Learning.GetOrCreate(4);
    late.SkillId = skLate;
    late.LearnLevel = 60;
    DbHeroes->HeroById(hrTwoWeapons).TwoWeapons = 1;
    TQelPlayerItem& flat = DbHeroes->HeroById(hrFlat);
    // With all three parts at 0, each level costs 0 experience.
    flat.ExpBase = 0;
    flat.ExpInflation = 0;
    flat.ExpCorrection = 0;
}

void FillItems()
{
    struct TRow {
        int32_t Id;
        const char* Name;
        uint8_t Type;
    } rows[] = {{itAxe, "Axe", itWeapon},         {itShieldItem, "Shield", itShield}, {itBladeSword, "Sword", itWeapon},
                {itHerb, "Herb", itMedicine},     {itCharm, "Charm", itAccessory},    {itDagger, "Dagger", itWeapon},
                {itBlessing, "Blessing", itSkillItem}};
    for (const TRow& row : rows) {
        TQelItemItem& item = DbItems->GetOrCreate(row.Id);
        item.Name = row.Name;
        item.ItemType = row.Type;
        item.Description = std::string("About ") + row.Name;
    }
    DbItems->ItemById(itAxe).TwoHanded = 1;
    DbItems->ItemById(itAxe).AttackBonus = 20;
    TQelItemItem& sword = DbItems->ItemById(itBladeSword);
    // Index 0 is attribute 1, the blade. The count is kept beside the list and has to match its
    // length.
    sword.AttributeFlags = {1};
    sword.AttributeFlagCount = 1;
    sword.AttackBonus = 5;
    DbItems->ItemById(itHerb).Uses = 3;
    DbItems->ItemById(itCharm).HalfSpCost = 1;
    DbItems->ItemById(itBlessing).SkillId = skCure;
}

void FillSkills()
{
    TQelSkillItem& strike = DbSkills->GetOrCreate(skStrike);
    strike.Name = "Strike";
    strike.BaseValue = 10;
    strike.AttackInfluence = 10;
    strike.SpiritInfluence = 0;
    strike.Variance = 0;
    TQelSkillItem& spark = DbSkills->GetOrCreate(skSpark);
    spark.Name = "Spark";
    spark.SpiritInfluence = 3;
    spark.Variance = 4;
    TQelSkillItem& cure = DbSkills->GetOrCreate(skCure);
    cure.Name = "Cure";
    cure.Scope = ssOneAlly;
    cure.SpCost = 5;
    cure.AffectsHp = 1;
    cure.SpiritInfluence = 0;
    TQelSkillItem& art = DbSkills->GetOrCreate(skBladeArt);
    art.Name = "Blade art";
    art.AttributeFlags = {1};
    art.AttributeFlagCount = 1;
    art.SpiritInfluence = 0;
    TQelSkillItem& heavy = DbSkills->GetOrCreate(skHeavy);
    heavy.Name = "Heavy";
    // Exactly the seal's limit of 5, the lowest influence that it blocks.
    heavy.AttackInfluence = 5;
    heavy.SpiritInfluence = 0;
    TQelSkillItem& teleport = DbSkills->GetOrCreate(skTeleport);
    teleport.Name = "Away";
    teleport.SkillType = stTeleport;
    TQelSkillItem& late = DbSkills->GetOrCreate(skLate);
    late.Name = "Late";
    late.Scope = ssUser;
}

void FillAttributesAndConditions()
{
    DbAttributes->GetOrCreate(atBlade).Name = "Blade";
    TQelAttribItem& flame = DbAttributes->GetOrCreate(atFlame);
    flame.Name = "Flame";
    flame.AttributeType = 1;

    // Sleep, Lost and Sealed tie at priority 50, and ids do not follow priority: Dizzy, id 3,
    // outranks Weak, id 2.
    struct TRow {
        int32_t Id;
        const char* Name;
        int32_t Priority;
    } rows[] = {{cnKnockOut, "Down", 100}, {cnWeak, "Weak", 90},    {cnDizzy, "Dizzy", 95},  {cnSleep, "Sleep", 50},
                {cnConfused, "Lost", 50},  {cnSeal, "Sealed", 50}, {cnPoison, "Poison", 45}, {cnMinor, "Minor", 80}};
    for (const TRow& row : rows) {
        TQelStatusItem& c = DbConditions->GetOrCreate(row.Id);
        c.Name = row.Name;
        c.Priority = row.Priority;
        c.Colour = row.Id + 1;
    }
    DbConditions->StatusById(cnWeak).HalveAttack = 1;
    DbConditions->StatusById(cnDizzy).HalveAttack = 1;
    TQelStatusItem& sleep = DbConditions->StatusById(cnSleep);
    sleep.Restriction = 1;
    sleep.RecoveryChance = 0;
    DbConditions->StatusById(cnConfused).Restriction = 2;
    TQelStatusItem& seal = DbConditions->StatusById(cnSeal);
    seal.LimitPhysicalSkills = 1;
    seal.PhysicalSkillLimit = 5;
    seal.HitRate = 70;
    TQelStatusItem& poison = DbConditions->StatusById(cnPoison);
    poison.Persistence = 1;
    poison.StepHpInterval = 3;
    poison.StepHp = 5;
}

}  // namespace

PartyTest::PartyTest()
{
    SetHost(&Host);
    Database = std::make_unique<TQelDataBase>();
    // The fill functions write through the global tables, which need the database made just above.
    FillHeroes();
    FillItems();
    FillSkills();
    FillAttributesAndConditions();
    DbVocabulary->LevelWord = "Lv";
    DbVocabulary->LevelUp = "up!";
    DbVocabulary->SkillLearned = " learnt.";
    DbVocabulary->NormalCondition = "Fine";
    DbSystem->InitialParty.clear();  // the party starts empty; tests add their members
    // Set together with the list, as the count is stored apart from it.
    DbSystem->PartySize = 0;
    MessagePool = &Pool;
    RebuildRoot();
}

PartyTest::~PartyTest()
{
    // The global pointer is cleared because Pool dies with the fixture. Then the live objects go
    // before the database whose records they read.
    MessagePool = nullptr;
    Root.reset();
    Database.reset();
    SetHost(nullptr);
}

void PartyTest::RebuildRoot()
{
    // Without this, make_unique would build the new root while the old one still exists, and the
    // old one would be destroyed after it. References to actors or the party taken before the call
    // must not be used afterwards.
    Root.reset();
    Root = std::make_unique<TQelgSaveData>();
    Root->ResetAll();
}

std::vector<std::string> TakeAll(TQelMessagePool& pool)
{
    std::vector<std::string> lines;
    // Each Take shortens the pool, so it is empty afterwards and a later count starts from 0.
    while (pool.Count() > 0)
        lines.push_back(pool.Take());
    return lines;
}
