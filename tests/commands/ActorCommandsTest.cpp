// The actor commands: their targets, experience, levels, bonuses, skills,
// equipment, HP and SP, conditions, the simulated attack, names and
// graphics; and the vehicle, music, sound, system graphic and transition
// settings.

#include <cstdint>
#include <limits>
#include <vector>

#include "CommandFixture.h"
#include "data/QD_Player.h"
#include "data/QD_System.h"
#include "game/QGD_CmdState.h"
#include "host/Exception.h"
#include "platform/OrvanePng.h"
#include "support/PictureBuilder.h"
#include "support/ScriptedRandom.h"
#include "support/SystemGraphicBuilder.h"

namespace {

// Command codes handed to Run. From Experience to Attack, the parameters begin with a target kind
// and an id; from Name to Face, they begin with the actor's id alone.
constexpr int32_t Experience = 10410, Level = 10420, Parameters = 10430, Skills = 10440, Equipment = 10450;
constexpr int32_t Hp = 10460, Sp = 10470, Condition = 10480, Recovery = 10490, Attack = 10500;
constexpr int32_t Name = 10610, Title = 10620, Graphic = 10630, Face = 10640, Vehicle = 10650;
constexpr int32_t Music = 10660, Sound = 10670, SystemGraphic = 10680, Transition = 10690;
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min(), Int32Max = std::numeric_limits<int32_t>::max();

// Reads the actors by id and not through the party, so a loss outside the party shows up too.
std::vector<int32_t> SpOfAll()
{
    std::vector<int32_t> sp;
    for (int32_t id = 1; id <= 3; ++id)
        sp.push_back(LiveActors->ById(id).Sp);
    return sp;
}

// Takes 1 SP through each target kind and compares all three actors before and after. Kind 0 means
// the party, kind 1 the actor of that id, and the other kinds tried read the id from a variable:
// variable 5 holds 3, so only Cato loses SP. The defeat check runs once per command, however many
// actors were hit and even when none was.
TEST_F(CommandTest, ActorTargetsByKind)
{
    LiveSystem->SetVariable(5, hrCato);
    struct Case {
        const char* Name;
        std::vector<int32_t> Party;
        int32_t Kind, Id;
        std::vector<int32_t> Lost;  // SP lost by actors 1, 2, 3
    } cases[] = {
        {"every member", {hrAldo, hrBria}, 0, 0, {1, 1, 0}},
        {"one actor, in the party or not", {hrAldo, hrBria}, 1, hrCato, {0, 0, 1}},
        {"the actor in a variable, once", {hrAldo, hrBria, hrCato}, 2, 5, {0, 0, 1}},
        {"another kind reads the variable", {hrAldo}, 9, 5, {0, 0, 1}},
        {"an empty party, even for a named actor", {}, 1, hrAldo, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetParty(c.Party);
        // Refilling everyone gives each case SP to lose, so a loss cannot be hidden by a value
        // already at 0.
        for (int32_t id = 1; id <= 3; ++id)
            Actor(id).FullRecovery();
        const std::vector<int32_t> before = SpOfAll();
        DefeatChecks = 0;
        Run(Sp, {c.Kind, c.Id, 1, 0, 1});
        std::vector<int32_t> lost;
        for (size_t i = 0; i < 3; ++i)
            lost.push_back(before[i] - SpOfAll()[i]);
        EXPECT_EQ(lost, c.Lost) << c.Name;
        EXPECT_EQ(DefeatChecks, 1) << c.Name;
    }
    // The last case left the party empty, and then even a named actor is not touched. A member has
    // to be present for the unknown id 9 to be looked up and throw.
    SetParty({hrAldo});
    EXPECT_THROW(Run(Sp, {1, 9, 1, 0, 1}), Exception);
}

// The steps build on each other, so their order matters. Operation 0 adds and 1 subtracts; the
// next two parameters are the operand's kind and value. The first command reads 5 from variable 3
// and lifts level 1 to 6.
TEST_F(CommandTest, ExperienceAndLevels)
{
    SetParty({hrAldo});
    TQelgPlayerItem& aldo = Actor(hrAldo);
    LiveSystem->SetVariable(3, 5);
    Run(Level, {1, hrAldo, 0, 1, 3});
    EXPECT_EQ(aldo.Level, 6);
    // Filling up at level 6 puts HP and SP above the level 1 maxima. By the fixture's curves,
    // maximum HP then drops from 160 to 110, so the checks below prove that the level loss trims
    // both values.
    aldo.FullRecovery();
    // The largest possible loss stops at 0 experience and level 1 and does not turn negative.
    Run(Experience, {1, hrAldo, 1, 0, Int32Max});
    EXPECT_EQ(aldo.Exp, 0);
    EXPECT_EQ(aldo.Level, 1);
    EXPECT_EQ(aldo.Hp, aldo.MaxHp());
    EXPECT_EQ(aldo.Sp, aldo.MaxSp());
    Run(Level, {1, hrAldo, 0, 0, Int32Max});
    EXPECT_EQ(aldo.Level, aldo.LevelCap());
    Run(Level, {1, hrAldo, 1, 0, 3});
    EXPECT_EQ(aldo.Level, aldo.LevelCap() - 3);
    // Starts three levels under the cap, so the experience gain has to raise the level again and
    // stop at the cap without overflowing.
    Run(Experience, {1, hrAldo, 0, 0, Int32Max});
    EXPECT_EQ(aldo.Level, aldo.LevelCap());
    EXPECT_GT(aldo.Exp, 0);
    Run(Experience, {1, hrAldo, 2, 0, 5});
    EXPECT_EQ(aldo.Level, aldo.LevelCap());
}

// Covers three commands on one actor. In the bonus command the fourth parameter picks the value: 0
// maximum HP, 2 attack, 3 defence, 4 spirit and 5 agility. The selectors 6 and -1 name no value
// and must pass without an exception.
TEST_F(CommandTest, BonusesSkillsAndConditions)
{
    SetParty({hrAldo});
    TQelgPlayerItem& aldo = Actor(hrAldo);
    Run(TScriptBuilder()
            .Line(Parameters, 0, "", {1, hrAldo, 0, 2, 0, 7})
            .Line(Parameters, 0, "", {1, hrAldo, 1, 3, 0, 4})
            .Line(Parameters, 0, "", {1, hrAldo, 0, 6, 0, 50})
            .Line(Parameters, 0, "", {1, hrAldo, 0, -1, 0, 50}));
    EXPECT_EQ(aldo.AttackBonus, 7);
    EXPECT_EQ(aldo.DefenceBonus, -4);
    // Bonuses are held between -999 and 999. Subtracting Int32Min, as the next command does, means
    // adding 2147483648, which does not fit in 32 bits, so the sum has to be formed in a wider
    // type before it is clamped.
    Run(Parameters, {1, hrAldo, 0, 4, 0, Int32Min});
    EXPECT_EQ(aldo.SpiritBonus, -999);
    Run(Parameters, {1, hrAldo, 1, 5, 0, Int32Min});
    EXPECT_EQ(aldo.AgilityBonus, 999);
    // A lower maximum must pull current HP down with it, or the actor would hold more HP than the
    // maximum allows.
    Run(Parameters, {1, hrAldo, 1, 0, 0, 30});
    EXPECT_EQ(aldo.MaxHpBonus, -30);
    EXPECT_LE(aldo.Hp, aldo.MaxHp());

    // Skill ids are compared whole, not by their low 16 bits: 65536 + 3 must not remove skill 3,
    // though its low half is 3. Skill 2 is learned and forgotten again, and id 0 is ignored, so
    // only skill 3 is left.
    Run(TScriptBuilder()
            .Line(Skills, 0, "", {1, hrAldo, 0, 0, 3})
            .Line(Skills, 0, "", {1, hrAldo, 0, 0, 2})
            .Line(Skills, 0, "", {1, hrAldo, 0, 0, 65536 + 2})
            .Line(Skills, 0, "", {1, hrAldo, 0, 0, 0})
            .Line(Skills, 0, "", {1, hrAldo, 1, 0, 65536 + 3})
            .Line(Skills, 0, "", {1, hrAldo, 1, 0, 2}));
    // Only the first SkillCount entries are compared, since that count marks the part of the list
    // in use.
    EXPECT_EQ((std::vector<uint16_t>(aldo.Skills.begin(), aldo.Skills.begin() + aldo.SkillCount)),
              (std::vector<uint16_t>{3}));

    // The database has three conditions, so 4, 70000 and -1 are unknown. They must neither throw
    // nor make the counter list grow past 3.
    Run(TScriptBuilder()
            .Line(Condition, 0, "", {1, hrAldo, 0, cnPoison})
            .Line(Condition, 0, "", {1, hrAldo, 0, 4})
            .Line(Condition, 0, "", {1, hrAldo, 0, 70000})
            .Line(Condition, 0, "", {1, hrAldo, 0, -1}));
    EXPECT_EQ(aldo.ConditionCounter(cnPoison), 1);
    EXPECT_EQ(aldo.ConditionCounters.size(), 3u);
    Run(Condition, {1, hrAldo, 1, cnPoison});
    EXPECT_EQ(aldo.ConditionCounter(cnPoison), 0);
    // Recovery has to do two things at once, so the actor is given both a condition and low HP
    // first.
    Run(Condition, {1, hrAldo, 0, cnSleep});
    aldo.Hp = 1;
    Run(Recovery, {1, hrAldo});
    EXPECT_EQ(aldo.ConditionCounter(cnSleep), 0);
    EXPECT_EQ(aldo.Hp, aldo.MaxHp());
}

// Operation 0 equips an item and operation 1 empties a slot. For an actor with two weapons, a
// one-handed weapon goes into slot 1 only if slot 0 holds a one-handed weapon and slot 1 is free;
// otherwise it replaces slot 0. Bria with sword and dagger who is given another dagger therefore
// ends with two daggers.
TEST_F(CommandTest, EquipmentWithTheSecondWeaponRule)
{
    SetParty({hrAldo, hrBria});
    LivePartyInfo->AddItem(itSword, 2);
    LivePartyInfo->AddItem(itDagger, 2);
    LivePartyInfo->AddItem(itAxe, 2);
    LivePartyInfo->AddItem(itShieldItem, 1);
    TQelgPlayerItem& aldo = Actor(hrAldo);
    TQelgPlayerItem& bria = Actor(hrBria);
    struct Case {
        const char* Name;
        int32_t Actor;
        std::vector<int32_t> Before;  // slots 0 and 1
        int32_t Item;
        std::vector<int32_t> After;
    } cases[] = {
        {"a second weapon goes into slot 1", hrBria, {itSword, 0}, itDagger, {itSword, itDagger}},
        {"not beside a two-handed weapon", hrBria, {itAxe, 0}, itDagger, {itDagger, 0}},
        {"a two-handed one takes the first hand", hrBria, {itSword, 0}, itAxe, {itAxe, 0}},
        {"slot 1 already held", hrBria, {itSword, itDagger}, itDagger, {itDagger, itDagger}},
        {"one weapon only", hrAldo, {itSword, 0}, itDagger, {itDagger, 0}},
        {"a shield", hrAldo, {itSword, 0}, itShieldItem, {itSword, itShieldItem}},
        {"item 0 is refused", hrAldo, {itSword, itShieldItem}, 0, {itSword, itShieldItem}},
        {"item -1 is refused", hrAldo, {itSword, 0}, -1, {itSword, 0}},
        {"a medicine has no slot", hrAldo, {itSword, 0}, itHerb, {itSword, 0}},
    };
    for (const Case& c : cases) {
        TQelgPlayerItem& actor = Actor(c.Actor);
        actor.SetEquipment(0, 0);
        actor.SetEquipment(1, 0);
        actor.SetEquipment(0, c.Before[0]);
        actor.SetEquipment(1, c.Before[1]);
        // A herb is in stock for each case, so the medicine is turned down for its type and not
        // because none is held.
        LivePartyInfo->AddItem(itHerb, 1);
        Run(Equipment, {1, c.Actor, 0, 0, c.Item});
        EXPECT_EQ((std::vector<int32_t>{actor.Equipment(0), actor.Equipment(1)}), c.After) << c.Name;
    }
    // The old item returns to the inventory, the new one leaves it.
    aldo.SetEquipment(0, 0);
    LivePartyInfo->AddItem(itSword, 1);
    LivePartyInfo->AddItem(itDagger, 1);
    // The counts are taken with slot 0 empty. The sword leaves the stock and comes back when the
    // dagger replaces it, so swords end unchanged and daggers one lower.
    const int32_t swords = LivePartyInfo->ItemCount(itSword), daggers = LivePartyInfo->ItemCount(itDagger);
    Run(Equipment, {1, hrAldo, 0, 0, itSword});
    Run(Equipment, {1, hrAldo, 0, 0, itDagger});
    EXPECT_EQ(LivePartyInfo->ItemCount(itSword), swords);
    EXPECT_EQ(LivePartyInfo->ItemCount(itDagger), daggers - 1);

    bria.SetEquipment(0, itSword);
    bria.SetEquipment(1, itDagger);
    bria.SetEquipment(2, 0);
    // With operation 1, the next parameter is the slot, so only the dagger in slot 1 comes off.
    // The slots 6 and -1 tried after it do nothing.
    Run(Equipment, {1, hrBria, 1, 1});
    EXPECT_EQ((std::vector<int32_t>{bria.Equipment(0), bria.Equipment(1)}), (std::vector<int32_t>{itSword, 0}));
    Run(Equipment, {1, hrBria, 1, 6});
    Run(Equipment, {1, hrBria, 1, -1});
    EXPECT_EQ(bria.Equipment(0), itSword);
    aldo.SetEquipment(1, itShieldItem);
    // Slot 5 stands for all five slots, and target kind 0 applies it to the whole party.
    Run(Equipment, {0, 0, 1, 5});
    for (int32_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(aldo.Equipment(slot), 0) << slot;
        EXPECT_EQ(bria.Equipment(slot), 0) << slot;
    }
}

// One actor goes through healing, survivable damage and a knockout in turn, each step starting
// from the HP the last one left.
TEST_F(CommandTest, HpDamageKnocksOutOnlyWhenAllowed)
{
    SetParty({hrAldo});
    TQelgPlayerItem& aldo = Actor(hrAldo);
    aldo.FullRecovery();
    Run(Hp, {1, hrAldo, 1, 0, 30});
    EXPECT_EQ(aldo.Hp, aldo.MaxHp() - 30);
    Run(Hp, {1, hrAldo, 0, 0, Int32Max});
    EXPECT_EQ(aldo.Hp, aldo.MaxHp());
    // With p5 at 0, damage stops at 1 HP, however large it is, and the actor does not get the down
    // condition.
    Run(Hp, {1, hrAldo, 1, 0, Int32Max, 0});
    EXPECT_EQ(aldo.Hp, 1);
    EXPECT_EQ(aldo.ConditionCounter(cnDown), 0);
    // The low byte of p5 decides: 256 keeps the member alive too.
    Run(Hp, {1, hrAldo, 1, 0, 5, 256});
    EXPECT_EQ(aldo.Hp, 1);
    // Earlier commands may have run the check as well, so the count restarts to cover the fatal
    // one alone.
    DefeatChecks = 0;
    Run(Hp, {1, hrAldo, 1, 0, 5, 1});
    EXPECT_EQ(aldo.Hp, 0);
    EXPECT_EQ(aldo.ConditionCounter(cnDown), 1);
    EXPECT_EQ(DefeatChecks, 1);
    // The actor is still at 0 HP here, and the SP command works on him all the same.
    Run(Sp, {1, hrAldo, 0, 0, Int32Max});
    EXPECT_EQ(aldo.Sp, aldo.MaxSp());
    Run(Sp, {1, hrAldo, 1, 0, Int32Max});
    EXPECT_EQ(aldo.Sp, 0);
}

// The parameters after the target are power, two factors, variance, a store flag and the variable
// for the result. At level 1 the factors 400 and 800 each take off one whole stat: 100 - 9 - 7 =
// 84. Variance 3 spreads 100 by 15 either way, which is 31 values from 85 to 115, so a draw of 0
// gives 85.
TEST_F(CommandTest, TheSimulatedAttack)
{
    SetParty({hrAldo});
    TQelgPlayerItem& aldo = Actor(hrAldo);
    struct Case {
        const char* Name;
        std::vector<int32_t> Params;  // after the target
        std::vector<int> Draws;       // the n of each draw, answered with 0
        int32_t Stored;
    } cases[] = {
        {"power only", {100, 0, 0, 0, 1, 7}, {}, 100},
        {"the factors", {100, 400, 800, 0, 1, 7}, {}, 100 - aldo.Defence() - aldo.Spirit()},
        {"never below 0", {5, 4000, 0, 0, 1, 7}, {}, 0},
        {"the variance", {100, 0, 0, 3, 1, 7}, {31}, 85},
        {"variance at 0 damage", {0, 0, 0, 5, 1, 7}, {2}, 0},
        {"no store by the low byte", {100, 0, 0, 0, 256, 7}, {}, -1},
        {"huge factors stay in 32 bits", {Int32Max, Int32Min, Int32Min, 0, 1, 7}, {}, Int32Max},
    };
    for (const Case& c : cases) {
        // Without a refill the hits would add up: 110 HP at level 1 does not last through two hits
        // of 100.
        aldo.FullRecovery();
        // Damage is never below 0, so a variable still at -1 proves that nothing was stored.
        LiveSystem->SetVariable(7, -1);
        std::vector<int32_t> params = {1, hrAldo};
        params.insert(params.end(), c.Params.begin(), c.Params.end());
        {
            // The scope limits the scripted draws to this one command.
            TScriptedRandom draws;
            for (int n : c.Draws)
                draws.Expect(n, 0);
            Run(Attack, params);
        }
        EXPECT_EQ(Var(7), c.Stored) << c.Name;
        // The case that stores nothing still deals its power of 100; the flag governs the
        // variable, not the damage. A hit beyond the HP left ends at 0.
        const int32_t dealt = c.Stored == -1 ? 100 : c.Stored;
        EXPECT_EQ(aldo.Hp, std::max(aldo.MaxHp() - dealt, 0)) << c.Name;
    }
}

// Each of these commands finds its actor by id. Bria leads during the renaming to show that the
// party position plays no part.
TEST_F(CommandTest, NamesGraphicsAndFaces)
{
    Dir.Write("FaceSet/.keep");
    // The sheet has palette index 1 in its first 48 columns and 2 in the rest, so the first pixel
    // of a cut-out face tells which face was taken.
    SavePngFile(IndexedBitmap(192, 96, {{255, 0, 0}, {0, 255, 0}}, [](int x, int) { return uint8_t(x < 48 ? 1 : 2); }),
                Dir.Path() + "FaceSet/Crew.png");
    SetParty({hrBria, hrAldo});
    TQelgPlayerItem& aldo = Actor(hrAldo);
    Run(TScriptBuilder().Line(Name, 0, "Al", {hrAldo}).Line(Title, 0, "Sir", {hrAldo}));
    EXPECT_EQ(aldo.GetName(), "Al");
    EXPECT_EQ(aldo.GetTitle(), "Sir");

    // Aldo has to lead now, because the hero on the map wears the leader's graphic.
    SetParty({hrAldo, hrBria});
    Run(Graphic, {hrAldo, 5, 1}, "Guard");
    EXPECT_EQ(LiveHero->CharSet, "Guard");
    EXPECT_EQ(LiveHero->CharIndex, 5);
    EXPECT_EQ(aldo.CharsetTransparency(), 3);
    const TQelPlayerItem& hero = DbHeroes->HeroById(hrAldo);
    // Setting exactly what the database holds clears the override and does not store a copy of the
    // same values.
    Run(Graphic, {hrAldo, hero.CharIndex, hero.Translucent}, hero.CharSetName);
    EXPECT_TRUE(aldo.CharSetOverride.empty());
    EXPECT_EQ(LiveHero->CharSet, hero.CharSetName);

    // Face 1 starts at column 48, so its first pixel is 2. Face 0 would give 1.
    Run(Face, {hrAldo, 1}, "Crew");
    EXPECT_EQ(aldo.FaceName(), "Crew");
    EXPECT_EQ(LivePartyInfo->FaceSheet(0).GetScanLine(0)[0], 2);
    Run(Face, {hrAldo, 0}, "");
    EXPECT_TRUE(aldo.FaceOverride.empty());
    EXPECT_THROW(Run(Name, {9}, "Nobody"), Exception);
}

// Every group sets its valid slots and then tries numbers just outside them, which must be ignored
// without touching a neighbour.
TEST_F(CommandTest, VehicleMusicSoundAndTransitionSettings)
{
    Run(Vehicle, {1, 3}, "Galleon");
    EXPECT_EQ(LiveShip->GraphicOverride, "Galleon");
    EXPECT_EQ(LiveShip->GraphicOverrideIndex, 3);
    EXPECT_EQ(LiveShip->CharSet, "Galleon");
    Run(Vehicle, {3, 1}, "None");
    Run(Vehicle, {-1, 1}, "None");
    EXPECT_TRUE(LiveBoat->GraphicOverride.empty());
    EXPECT_TRUE(LiveAirship->GraphicOverride.empty());

    // Name and fade differ from slot to slot, so a value written to the wrong slot would be
    // noticed.
    for (int32_t slot = 0; slot < 7; ++slot) {
        Run(Music, {slot, 100 + slot, 90, 110, 40}, "Tune" + std::to_string(slot));
        const TQelMusic& music = LiveSystem->SystemMusic(static_cast<TSystemMusicSlot>(slot));
        EXPECT_EQ(music.Name, "Tune" + std::to_string(slot));
        EXPECT_EQ((std::vector<int32_t>{music.Fade, music.Volume, music.Tempo, music.Balance}),
                  (std::vector<int32_t>{100 + slot, 90, 110, 40}));
    }
    const std::string title = LiveSystem->TitleMusic().Name;
    Run(Music, {7, 0, 90, 110, 40}, "Other");
    Run(Music, {-1, 0, 90, 110, 40}, "Other");
    EXPECT_EQ(LiveSystem->TitleMusic().Name, title);

    for (int32_t slot = 0; slot < 12; ++slot) {
        Run(Sound, {slot, 80, 120, 30}, "Ping" + std::to_string(slot));
        const TQelSound& sound = LiveSystem->SystemSound(static_cast<TSystemSoundSlot>(slot));
        EXPECT_EQ(sound.Name, "Ping" + std::to_string(slot));
        EXPECT_EQ((std::vector<int32_t>{sound.Volume, sound.Tempo, sound.Balance}), (std::vector<int32_t>{80, 120, 30}));
    }
    // Slot 12 is one past the end, so all twelve sounds are searched for a stray write.
    Run(Sound, {12, 80, 120, 30}, "Other");
    for (int32_t slot = 0; slot < 12; ++slot)
        EXPECT_NE(LiveSystem->SystemSound(static_cast<TSystemSoundSlot>(slot)).Name, "Other");

    // Only the low byte is kept: for slot 0 the parameter is 257, and 1 is stored.
    for (int32_t slot = 0; slot < 6; ++slot) {
        Run(Transition, {slot, 256 + slot + 1});
        EXPECT_EQ(LiveSystem->SystemTransition(static_cast<TSystemTransitionSlot>(slot)), slot + 1) << slot;
    }
    // The whole array is copied first, so a write to any slot by the two bad numbers shows up.
    const std::vector<uint8_t> before(std::begin(LiveSystem->TransitionOverrides), std::end(LiveSystem->TransitionOverrides));
    Run(Transition, {6, 9});
    Run(Transition, {-1, 9});
    EXPECT_EQ(std::vector<uint8_t>(std::begin(LiveSystem->TransitionOverrides), std::end(LiveSystem->TransitionOverrides)),
              before);

    Dir.Write("System/Frame.png", SystemGraphicPng());
    Run(SystemGraphic, {1, 1}, "Frame");
    EXPECT_EQ(LiveSystem->SystemGraphicName(), "Frame");
    EXPECT_EQ(LiveSystem->WindowBackgroundMode(), 1);
    // As with the actor graphic, going back to the database's values drops the override.
    Run(SystemGraphic, {DbSystem->WindowBackground, DbSystem->MessageFont}, DbSystem->SystemGraphic);
    EXPECT_TRUE(LiveSystem->SystemGraphicOverride.empty());
}

// This test does without the fixture, so it builds its own database and then the save-data root
// that provides LiveSystem.
TEST(ScriptOperand, ConstantVariableOrNothing)
{
    TQelDataBase database;
    TQelgSaveData root;
    root.ResetAll();
    LiveSystem->SetVariable(4, 31);
    TQelEventScriptLine line;
    // Read in pairs of kind and value: kind 0 gives the constant 7, kind 1 gives variable 4, which
    // is 31, and kind 2 gives 0. Index 6 lies past the end and must also give 0.
    line.Params = {0, 7, 1, 4, 2, 4};
    EXPECT_EQ(ScriptOperand(line, 0), 7);
    EXPECT_EQ(ScriptOperand(line, 2), 31);
    EXPECT_EQ(ScriptOperand(line, 4), 0);
    EXPECT_EQ(ScriptOperand(line, 6), 0);
}

}  // namespace
