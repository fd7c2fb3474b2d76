// The demo's database: the party's part (DemoParty.cpp), three monsters in
// three groups, four terrains, two battle animations, two tile sets, every
// word of the vocabulary, the system settings, named switches and variables,
// and three common events. Every record class appears at least once.

#include "DemoIds.h"
#include "DemoLedgerKeeper.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Attrib.h"
#include "data/QD_ChipSet.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Ground.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Switch.h"
#include "data/QD_System.h"
#include "data/QD_Variable.h"
#include "data/QD_Vocabulary.h"
#include "support/ScriptBuilder.h"

namespace {

// Sets name and volume and leaves the sound's other settings as they were. Callers that omit the
// volume get 100; the flame animation passes 90.
void SetSound(TQelSound& sound, const char* name, int32_t volume = 100)
{
    sound.Name = name;
    sound.Volume = volume;
}

// Sets name and fade alone. A caller that omits the fade writes 0 over any earlier value; the
// title music is the one that passes its own, 1000.
void SetMusic(TQelMusic& music, const char* name, int32_t fade = 0)
{
    music.Name = name;
    music.Fade = fade;
}

// Monsters refer to skills, items, switches and each other by id, so the slime can name the king
// slime as its next shape before that record is filled. DemoBattleSpoils.cpp has a function of the
// same name; the unnamed namespaces keep the two apart.
void FillMonsters()
{
    TQelMonsterItem& slime = DbMonsters->GetOrCreate(mnSlime);
    slime.Name = "Slime";
    slime.PictureName = "Slime";
    slime.MaxHp = 25;
    slime.Exp = 5;
    slime.Gold = 8;
    slime.DropItem = itemPotion;
    slime.DropChance = 30;
    // The count and the list assigned below it have to agree: two ranks, at index 0 for attribute
    // 1 and index 1 for attribute 2.
    slime.SetAttributeRankCount(2);
    slime.AttributeRanks = {2, 0};
    // Patterns are numbered from 1, and this one is number 2: entry 1 is neither cleared nor
    // changed here. Asking for 2 again on the next lines reaches the same entry, which the first
    // call created.
    slime.Actions.GetOrCreate(2).ActionKind = akBasic;
    slime.Actions.GetOrCreate(2).BasicAction = 2;
    slime.Actions.GetOrCreate(2).Rating = 20;
    // Turns the slime into the king slime under a turn condition. Its rating of 90 stands far
    // above the 20 of the pattern before it, so it is strongly favoured once its condition holds.
    TQelMonsterActItem& grow = slime.Actions.GetOrCreate(3);
    grow.ActionKind = akTransform;
    grow.TransformInto = mnKingSlime;
    grow.ConditionType = acTurn;
    grow.ConditionA = 3;
    grow.ConditionB = 3;
    grow.Rating = 90;

    TQelMonsterItem& bat = DbMonsters->GetOrCreate(mnBat);
    bat.Name = "Bat";
    bat.PictureName = "Bat";
    bat.Hue = 120;
    bat.MaxHp = 18;
    bat.Agility = 30;
    bat.Translucent = 1;
    bat.CriticalHits = 1;
    bat.CriticalRate = 10;
    bat.Exp = 4;
    bat.Gold = 5;
    bat.SetConditionRankCount(3);
    bat.ConditionRanks = {1, 0, 3};
    // The bat's two patterns work together through swDogBarked. Biting while its HP lies in the
    // range 0 to 50 turns the switch on; the running pattern below needs that switch and turns it
    // off again. A bat that has bitten thus opens the way for a flight, and the flight closes it.
    TQelMonsterActItem& bite = bat.Actions.GetOrCreate(2);
    bite.ActionKind = akSkill;
    bite.SkillId = skSlash;
    bite.ConditionType = acOwnHp;
    bite.ConditionA = 0;
    bite.ConditionB = 50;
    bite.SwitchOnAfter = 1;
    bite.SwitchOnId = swDogBarked;
    TQelMonsterActItem& run = bat.Actions.GetOrCreate(3);
    // Action 6 is the number DemoBattle.cpp calls Escape. The action kind is not assigned here, so
    // this pattern relies on the kind a new record starts with.
    run.BasicAction = 6;
    run.ConditionType = acSwitch;
    run.ConditionSwitch = swDogBarked;
    run.SwitchOffAfter = 1;
    run.SwitchOffId = swDogBarked;

    TQelMonsterItem& king = DbMonsters->GetOrCreate(mnKingSlime);
    king.Name = "King slime";
    king.PictureName = "Slime";
    king.Hue = 240;
    king.MaxHp = 120;
    king.MaxSp = 40;
    king.Attack = 25;
    king.PoorHit = 1;
    king.Exp = 60;
    king.Gold = 100;
    king.DropItem = itemSkillBook;
    TQelMonsterActItem& flame = king.Actions.GetOrCreate(2);
    flame.ActionKind = akSkill;
    flame.SkillId = skFire;
    // A party level from 1 to 99 is a very wide range, so in practice this condition hardly limits
    // the flame.
    flame.ConditionType = acPartyLevel;
    flame.ConditionA = 1;
    flame.ConditionB = 99;

    // A many-coloured battler: its hue turn shows on every colour at once.
    TQelMonsterItem& imp = DbMonsters->GetOrCreate(mnImp);
    imp.Name = "Imp";
    imp.PictureName = "Imp";
    imp.Hue = 90;
    imp.MaxHp = 40;
    imp.MaxSp = 30;
    imp.Exp = 12;
    imp.Gold = 20;
    // One action pattern of the imp per row. A and B are the lower and upper bound of the
    // condition named beside them, so {akSkill, acOwnHp, 0, 60, 70} is a skill used while HP is
    // between 0 and 60, rated 70. The ranges may overlap, which leaves several patterns open at
    // once.
    struct TPatternRow {
        uint8_t Kind;
        uint8_t Condition;
        int32_t A, B, Rating;
    } patterns[] = {
        {akSkill, acOwnHp, 0, 60, 70},           // heal while hurt
        {akSkill, acOwnSp, 50, 100, 45},         // another heal while SP lasts
        {akBasic, acPartyLevel, 1, 20, 50},      // attack a young party
        {akBasic, acPartyExhaustion, 40, 100, 60},  // press a tired one
    };
    for (const TPatternRow& row : patterns) {
        TQelMonsterActItem& pattern = imp.Actions.AddNew();
        pattern.ActionKind = row.Kind;
        // Written for the basic rows too, where the action kind does not select a skill; this
        // keeps the loop free of a special case.
        pattern.SkillId = skHeal;
        pattern.ConditionType = row.Condition;
        pattern.ConditionA = row.A;
        pattern.ConditionB = row.B;
        pattern.Rating = row.Rating;
    }
}

// Builds the groups from monster ids alone. The battle pages belong to the group, and their
// scripts and triggers refer to switches, variables and heroes that other functions name, so
// renumbering an id constant affects both.
void FillGroups()
{
    TQelMonGroupItem& slimes = DbMonsterGroups->GetOrCreate(grSlimes);
    slimes.Name = "Two slimes";
    // Puts the two slimes at x 160 and 220. The king joins as member 3 further down, at x 250.
    for (int32_t i = 1; i <= 2; ++i) {
        TQelMonGroupMonsterItem& member = slimes.Members.GetOrCreate(i);
        member.MonsterId = mnSlime;
        member.X = 100 + 60 * i;
        member.Y = 120;
    }
    // The flags and their count are separate fields and must be changed together: four entries
    // here, two for the king's group.
    slimes.TerrainFlags = {1, 0, 0, 0};
    slimes.TerrainFlagCount = 4;
    // On turn 2 the slimes call their king.
    TQelBattleEventPageItem& call = slimes.BattlePages.GetOrCreate(1);
    // The trigger flags say which trigger fields count, so a flag and its field are set as a pair:
    // btTurn with TurnB.
    call.Trigger.TriggerFlags = btTurn;
    call.Trigger.TurnB = 2;
    TScriptBuilder()
        .Line(10110, 0, "The slimes call for help!")
        .Line(13150, 0, "", {2})
        .Line(13110, 0, "", {0, 0, 0, 5})
        .Line(13120, 0, "", {0, 1, 0, 2})
        .Line(13130, 0, "", {1, 0, cnPoison})
        .Line(13260, 0, "", {anFlame, 0, 1, 0})
        .Line(13310, 0, "", {0, swSlimeBeaten, 0})
        .Line(13210, 1, "Forest")
        .BlockEnd(1)
        .Line(23310, 0)
        .Line(13210, 1, "Plains")
        .BlockEnd(1)
        .Line(23311, 0)
        .End()
        .Into(call);
    // Page 2 combines two flags with a bitwise or, and each has its own field below: the switch
    // for btSwitchA and the upper HP limit of 20 for btMonsterHp.
    TQelBattleEventPageItem& low = slimes.BattlePages.GetOrCreate(2);
    low.Trigger.TriggerFlags = btMonsterHp | btSwitchA;
    low.Trigger.SwitchA = swSlimeBeaten;
    low.Trigger.MonsterHpMax = 20;
    TScriptBuilder().Line(10110, 0, "A slime melts away.").Line(13410, 0).End().Into(low);
    slimes.Members.GetOrCreate(3).MonsterId = mnKingSlime;
    slimes.Members.GetOrCreate(3).X = 250;
    slimes.Members.GetOrCreate(3).Y = 90;
    // The king starts hidden, so the battle opens with two slimes in view until page 1 calls him.
    slimes.Members.GetOrCreate(3).Hidden = 1;

    TQelMonGroupItem& bats = DbMonsterGroups->GetOrCreate(grBats);
    bats.Name = "Bats";
    // Sets the bats in a slanting line at (80, 90), (160, 100) and (240, 110).
    for (int32_t i = 1; i <= 3; ++i) {
        TQelMonGroupMonsterItem& member = bats.Members.GetOrCreate(i);
        member.MonsterId = mnBat;
        member.X = 80 * i;
        member.Y = 80 + 10 * i;
    }
    TQelBattleEventPageItem& heroLow = bats.BattlePages.GetOrCreate(1);
    // Three flags, each with its own fields: hero and HP limit, least exhaustion, and variable
    // with value. The variable is varClock, which the clock common event counts up, so this page
    // depends on that event running during play.
    heroLow.Trigger.TriggerFlags = btHeroHp | btExhaustion | btVariable;
    heroLow.Trigger.HeroId = hrAldo;
    heroLow.Trigger.HeroHpMax = 30;
    heroLow.Trigger.ExhaustionMin = 50;
    heroLow.Trigger.VariableId = varClock;
    heroLow.Trigger.VariableValue = 1;
    TScriptBuilder().Line(10110, 0, "Aldo grits his teeth.").Line(10490, 0, "", {1, hrAldo}).End().Into(heroLow);

    TQelMonGroupItem& king = DbMonsterGroups->GetOrCreate(grKing);
    king.Name = "King slime";
    king.Members.GetOrCreate(1).MonsterId = mnKingSlime;
    king.Members.GetOrCreate(1).X = 160;
    king.Members.GetOrCreate(1).Y = 110;
    king.TerrainFlags = {0, 1};
    king.TerrainFlagCount = 2;

    TQelMonGroupItem& horde = DbMonsterGroups->GetOrCreate(grHorde);
    horde.Name = "Horde";
    horde.TerrainFlags = {0, 0, 0, 0};
    horde.TerrainFlagCount = 4;
    // Rows become members in this order through AddNew. The positions mirror each other around x
    // 160: slimes at 50 and 270, bats at 110 and 210, with the imp in the middle and the hidden
    // king above it.
    struct TMemberRow {
        int32_t Monster, X, Y;
        uint8_t Hidden;
    } members[] = {{mnSlime, 50, 118, 0}, {mnBat, 110, 70, 0},   {mnImp, 160, 110, 0},
                   {mnBat, 210, 70, 0},   {mnSlime, 270, 118, 0}, {mnKingSlime, 160, 60, 1}};
    for (const TMemberRow& row : members) {
        TQelMonGroupMonsterItem& member = horde.Members.AddNew();
        member.MonsterId = row.Monster;
        member.X = row.X;
        member.Y = row.Y;
        member.Hidden = row.Hidden;
    }
}

// Works in two passes: the loop creates the four terrains with name and backdrop, then single
// settings are adjusted through TerrainById. The adjustments look up existing records, so they
// have to follow the loop.
void FillTerrains()
{
    struct TTerrainRow {
        int32_t Id;
        const char* Name;
        const char* Backdrop;
    };
    // The type is spelled out for each row because a range-based for cannot deduce the element
    // type from bare nested braces.
    for (const TTerrainRow& row : {TTerrainRow{trGrass, "Grass", "Plains"}, TTerrainRow{trForest, "Forest", "Forest"},
                                     TTerrainRow{trWater, "Water", "Lake"}, TTerrainRow{trMountain, "Mountain", "Rocks"}}) {
        TQelGroundItem& terrain = DbTerrains->GetOrCreate(row.Id);
        terrain.Name = row.Name;
        terrain.Backdrop = row.Backdrop;
    }
    DbTerrains->TerrainById(trForest).CharacterDrawMode = 1;
    DbTerrains->TerrainById(trForest).EncounterWeight = 150;
    DbTerrains->TerrainById(trForest).AirshipLand = 0;
    // Boats and ships may cross the water, while an airship may not land on it.
    TQelGroundItem& water = DbTerrains->TerrainById(trWater);
    water.BoatPass = 1;
    water.ShipPass = 1;
    water.AirshipLand = 0;
    water.CharacterDrawMode = 3;
    TQelGroundItem& mountain = DbTerrains->TerrainById(trMountain);
    mountain.Damage = 1;
    mountain.AirshipPass = 0;
    mountain.EncounterWeight = 50;
}

// Frames, cells and timings are numbered from 1, while the cell index into the picture counts from
// 0. A timing's own number is independent of the frame it fires in: the slash's second timing
// belongs to frame 3.
void FillAnimations()
{
    TQelAnimationItem& slash = DbAnimations->GetOrCreate(anSlash);
    slash.Name = "Slash";
    slash.PictureName = "Slash";
    slash.AnchorY = 1;
    // Drops whatever frames the record already holds, so the animation has exactly the six made
    // below. The flame does the same for its eight.
    slash.Frames.Clear();
    // The cell moves down and to the right while it fades: frame 1 shows picture cell 0 at (-12,
    // -6) with transparency 10, frame 6 shows cell 5 at (28, 14) with transparency 60.
    for (int32_t f = 1; f <= 6; ++f) {
        TQelAnimationCellItem& cell = slash.Frames.GetOrCreate(f).Cells.GetOrCreate(1);
        cell.CellIndex = f - 1;
        cell.X = -20 + 8 * f;
        cell.Y = -10 + 4 * f;
        cell.Transparency = f * 10;
    }
    TQelAnimationTimingItem& swish = slash.Timings.GetOrCreate(1);
    swish.Frame = 1;
    SetSound(swish.Sound, "Slash");
    TQelAnimationTimingItem& flash = slash.Timings.GetOrCreate(2);
    flash.Frame = 3;
    flash.FlashScope = fsTarget;
    flash.FlashGreen = 10;
    flash.FlashBlue = 10;
    flash.FlashStrength = 20;

    TQelAnimationItem& flame = DbAnimations->GetOrCreate(anFlame);
    flame.Name = "Flame";
    flame.PictureName = "Flame";
    flame.AnimationScope = 1;
    flame.Frames.Clear();
    for (int32_t f = 1; f <= 8; ++f) {
        TQelAnimationCell& cells = flame.Frames.GetOrCreate(f).Cells;
        for (int32_t c = 1; c <= 2; ++c) {
            TQelAnimationCellItem& cell = cells.GetOrCreate(c);
            // The remainder keeps the index within 0 to 9. Frame 1 uses cells 2 and 3; in frame 8
            // the sums are 9 and 10, and the 10 wraps to 0.
            cell.CellIndex = (f + c) % 10;
            cell.X = c == 1 ? -40 : 40;
            // The flame grows from a zoom of 85 in frame 1 to 120 in frame 8.
            cell.Zoom = 80 + 5 * f;
            cell.Red = 150;
            cell.Green = 90;
            cell.Saturation = 80;
            // Hides the right-hand cell in the last frame, so the flame ends on the left one
            // alone. That hidden cell is also the one whose index wrapped to 0.
            cell.Visible = f < 8 || c == 1;
        }
    }
    // Sound and screen flash share one timing, so both start with frame 2.
    TQelAnimationTimingItem& roar = flame.Timings.GetOrCreate(1);
    roar.Frame = 2;
    SetSound(roar.Sound, "Fire", 90);
    roar.FlashScope = fsScreen;
    roar.FlashRed = 31;
    roar.FlashGreen = 16;
    roar.FlashBlue = 0;
    roar.FlashStrength = 16;
}

// Gives both tile sets the same passability and terrain rules. The name serves as the picture name
// as well, so renaming a tile set also changes which picture it asks for.
void FillTileSet(int32_t id, const char* name)
{
    TQelChipSetItem& tiles = DbTileSets->GetOrCreate(id);
    tiles.Name = name;
    tiles.PictureName = name;
    // Water chips 0..2 and the wall block; trees, rocks and the counter too;
    // the roof lies over the characters.
    for (int chip : {0, 1, 2}) {
        tiles.LowerFlags[static_cast<size_t>(chip)] = 0;
        tiles.TerrainIds[static_cast<size_t>(chip)] = trWater;
    }
    // Lower and upper tiles are named by tl constants, and ChipIndexOfTile turns these into
    // positions in the flag arrays. The water chips above are given as plain positions instead.
    tiles.LowerFlags[static_cast<size_t>(ChipIndexOfTile(tlWall))] = pfWall;
    tiles.LowerFlags[static_cast<size_t>(ChipIndexOfTile(tlLedge))] = 0;
    // Terrain is assigned per lower chip: stepping on forest floor or dirt brings in the settings
    // FillTerrains gave the forest and the mountain.
    tiles.TerrainIds[static_cast<size_t>(ChipIndexOfTile(tlForestFloor))] = trForest;
    tiles.TerrainIds[static_cast<size_t>(ChipIndexOfTile(tlDirt))] = trMountain;
    tiles.UpperFlags[static_cast<size_t>(ChipIndexOfTile(tlTree))] = 0;
    tiles.UpperFlags[static_cast<size_t>(ChipIndexOfTile(tlRock))] = 0;
    tiles.UpperFlags[static_cast<size_t>(ChipIndexOfTile(tlRoof))] = pfStar | 15;
    tiles.UpperFlags[static_cast<size_t>(ChipIndexOfTile(tlCounter))] = pfCounter;
}

void FillTileSets()
{
    FillTileSet(tsTown, "Town");
    FillTileSet(tsField, "Field");
    // The lookup needs the record made by the call before it. The water settings are the one
    // difference from the town besides name and picture.
    TQelChipSetItem& field = DbTileSets->ChipSetById(tsField);
    field.WaterAnimation = 1;
    field.WaterSpeed = 1;
}

// Copies literal texts into the vocabulary's string fields through tables of pointers. Battle,
// shop and inn words pair up by position, so an inserted text needs its pointer at the same place.
// Texts with a leading space are written to follow a name, as in "Slime appears!".
void FillVocabulary()
{
    TQelVocabulary& v = *DbVocabulary;
    const char* battle[] = {
        " appears!",      "You strike first!",  "You got away.",   "You could not escape!", "Victory!",
        "The party has fallen...", "experience gained.", "Found",        "!",   " was found!",
        " attacks!",      "A critical hit!",    "A painful blow!", " defends.",   " watches closely.",
        " gathers strength.", " explodes!",     " runs away.",     " changes shape!", " damage taken.",
        " takes no damage.", " damage taken.",  " is unhurt.",     " fails.",     " misses.",
        " resists.",      " dodges!",           " is used.",       " recovered.", " went up.",
        " went down.",    " was absorbed.",     " was drained.",   " resistance up.", " resistance down.",
        " reached.",      " was learnt!",
    };
    std::string* battleWords[] = {
        &v.MonsterAppears, &v.FirstStrikeMessage, &v.EscapeSucceeded, &v.EscapeFailed, &v.Victory, &v.Defeat,
        &v.ExpGained, &v.GoldGainedPrefix, &v.GoldGainedSuffix, &v.ItemFound, &v.Attacks, &v.CriticalOnMonster,
        &v.CriticalOnHero, &v.Defends, &v.Observes, &v.Charges, &v.SelfDestructs, &v.RunsAway, &v.Transforms,
        &v.MonsterDamaged, &v.MonsterUndamaged, &v.HeroDamaged, &v.HeroUndamaged, &v.SkillFailure1,
        &v.SkillFailure2, &v.SkillFailure3, &v.SkillFailure4, &v.UsesItem, &v.RecoveryText, &v.ParameterUp,
        &v.ParameterDown, &v.AbsorbedFromMonster, &v.AbsorbedFromHero, &v.ResistanceUp, &v.ResistanceDown,
        &v.LevelUp, &v.SkillLearned,
    };
    // Catches a missing or extra entry at compile time. Two swapped entries still pass, so the
    // order has to be checked by eye.
    static_assert(std::size(battle) == std::size(battleWords));
    for (size_t i = 0; i < std::size(battle); ++i) *battleWords[i] = battle[i];

    // Three shop styles with eleven phrases each, in the order of the words array below. The
    // eleven also stands in the loop, so a new phrase means changing the table, the pointers and
    // the loop. A row that is too short would hold a null pointer, which must not be assigned to a
    // std::string.
    const char* shopStyles[3][11] = {
        {"Welcome to my shop.", "Anything else?", "Buy", "Sell", "Leave", "What will you buy?", "How many?",
         "Thank you!", "What will you sell?", "How many?", "A fine deal."},
        {"Step right up!", "More?", "Purchase", "Trade in", "Exit", "Pick one.", "Quantity?", "Enjoy!",
         "Show me.", "Quantity?", "Done."},
        {"Hm.", "Hm?", "Buy", "Sell", "Go", "Which?", "Count?", "Hm.", "Which?", "Count?", "Hm."},
    };
    for (int style = 0; style < 3; ++style) {
        TQelVocabularyShop& shop = v.Shops[style];
        std::string* words[] = {&shop.Greeting, &shop.GreetingAgain, &shop.BuyCommand, &shop.SellCommand,
                                &shop.LeaveCommand, &shop.BuyWhat, &shop.BuyHowMany, &shop.Bought,
                                &shop.SellWhat, &shop.SellHowMany, &shop.Sold};
        for (int i = 0; i < 11; ++i) *words[i] = shopStyles[style][i];
    }
    // The first two phrases of a style enclose the price: "A night costs", the amount, then ".".
    // The remaining three are the question and its two answers.
    const char* innStyles[2][5] = {
        {"A night costs", ".", "Will you stay?", "Stay", "No thanks"},
        {"Rest for", "? A bargain.", "", "Rest", "Leave"},
    };
    for (int style = 0; style < 2; ++style) {
        TQelVocabularyInn& inn = v.Inns[style];
        std::string* words[] = {&inn.InnGreeting, &inn.InnPriceSuffix, &inn.InnQuestion, &inn.InnStay,
                                &inn.InnCancel};
        for (int i = 0; i < 5; ++i) *words[i] = innStyles[style][i];
    }

    // Here each field stands beside its text, so entries can be added or reordered without keeping
    // two lists in step.
    const std::pair<std::string*, const char*> labels[] = {
        {&v.Possessed, "Owned"},       {&v.Equipped, "Worn"},         {&v.CurrencyUnit, "G"},
        {&v.FightCommand, "Fight"},    {&v.AutoBattleCommand, "Auto"}, {&v.EscapeCommand, "Escape"},
        {&v.AttackCommand, "Attack"},  {&v.DefendCommand, "Defend"},  {&v.ItemCommand, "Item"},
        {&v.SkillCommand, "Skill"},    {&v.EquipmentCommand, "Equip"}, {&v.SaveCommand, "Save"},
        {&v.QuitCommand, "Quit"},      {&v.NewGameCommand, "New game"}, {&v.ContinueCommand, "Continue"},
        {&v.ShutdownCommand, "Shut down"}, {&v.LevelWord, "Level"},   {&v.HpWord, "HP"},
        {&v.SpWord, "SP"},             {&v.NormalCondition, "Normal"}, {&v.ExpLabel, "Exp"},
        {&v.LevelLabel, "Lv"},         {&v.HpLabel, "HP"},            {&v.SpLabel, "SP"},
        {&v.SpCostLabel, "Cost"},      {&v.AttackLabel, "Attack"},    {&v.DefenceLabel, "Defence"},
        {&v.SpiritLabel, "Spirit"},    {&v.AgilityLabel, "Agility"},  {&v.WeaponLabel, "Weapon"},
        {&v.ShieldLabel, "Shield"},    {&v.ArmourLabel, "Armour"},    {&v.HelmetLabel, "Helmet"},
        {&v.AccessoryLabel, "Other"},  {&v.SavePrompt, "Save to which file?"},
        {&v.LoadPrompt, "Load which file?"}, {&v.FileLabel, "File"}, {&v.QuitQuestion, "Quit the game?"},
        {&v.Yes, "Yes"},               {&v.No, "No"},
    };
    // The pair is const, but that fixes the pointer, not the string it points to, so the
    // assignment writes into the vocabulary.
    for (const auto& [word, text] : labels) *word = text;
}

void FillSystem()
{
    TQelSystem& s = *DbSystem;
    // The three vehicles share one character sheet and differ by index: 1 for the ship and 2 for
    // the airship, while the boat's index is left untouched.
    s.BoatCharSet = s.ShipCharSet = s.AirshipCharSet = "Vehicles";
    s.ShipCharIndex = 1;
    s.AirshipCharIndex = 2;
    s.TitlePicture = "Title";
    s.GameOverPicture = "GameOver";
    s.SystemGraphic = "System";
    // The size has to match the number of heroes in the list that follows.
    s.PartySize = 2;
    s.InitialParty = {hrAldo, hrBria};
    SetMusic(s.TitleMusic, "Title", 1000);
    SetMusic(s.BattleMusic, "Battle");
    SetMusic(s.VictoryMusic, "Victory");
    SetMusic(s.InnMusic, "Inn");
    SetMusic(s.BoatMusic, "Sea");
    SetMusic(s.ShipMusic, "Sea");
    SetMusic(s.AirshipMusic, "Sky");
    SetMusic(s.GameOverMusic, "GameOver");
    const std::pair<TQelSound*, const char*> sounds[] = {
        {&s.CursorSound, "Cursor"},   {&s.DecisionSound, "Decision"}, {&s.CancelSound, "Cancel"},
        {&s.BuzzerSound, "Buzzer"},   {&s.BattleStartSound, "Encounter"}, {&s.EscapeSound, "Escape"},
        {&s.EnemyAttackSound, "Attack"}, {&s.EnemyDamagedSound, "Hit"}, {&s.HeroDamagedSound, "Hurt"},
        {&s.MissSound, "Miss"},       {&s.EnemyDefeatedSound, "Defeat"}, {&s.ItemSound, "Item"},
    };
    for (const auto& [sound, name] : sounds) SetSound(*sound, name);
    s.TeleportErase = 1;
    s.TeleportShow = 1;
    s.BattleStartErase = 7;
    s.BattleStartShow = 2;
    s.BattleEndErase = 3;
    s.BattleEndShow = 19;
    s.WindowBackground = 1;
    s.BattleTestBackdrop = "Plains";
    // Makes two test members by arithmetic: hero 1 at level 5 with a sword, hero 2 at level 10
    // with 0 in the weapon slot, both with a ring in slot 4. The skills in DemoBattleSpoils.cpp
    // that must not alter this party are learnt from level 11, so raising the levels here would
    // bring them in.
    for (int32_t i = 1; i <= 2; ++i) {
        TQelTestPlayerItem& member = s.BattleTestParty.GetOrCreate(i);
        member.Hero = i;
        member.Level = 5 * i;
        member.EquipmentIds[0] = i == 1 ? itemSword : 0;
        member.EquipmentIds[4] = itemRing;
    }
}

void FillNames()
{
    // Position decides the id: the first name belongs to switch 1, hence the index id - 1. A name
    // too many fails to compile, but one too few leaves a null pointer at the end, so SwitchCount
    // and the list must grow together. The variables below follow the same rule.
    const char* switches[SwitchCount] = {"Intro done", "Chest opened", "Heal request", "Slime beaten", "Dog barked",
                                         "Storm", "Elder's timer", "Bell ringing"};
    for (int32_t id = 1; id <= SwitchCount; ++id) DbSwitchNames->GetOrCreate(id).Name = switches[id - 1];
    const char* variables[VariableCount] = {"Fountain ticks", "Clock", "Map", "X", "Y", "Key", "Number",
                                            "Terrain", "Event"};
    for (int32_t id = 1; id <= VariableCount; ++id) DbVariableNames->GetOrCreate(id).Name = variables[id - 1];
    NameDemoMarketVariables();
    NameDemoFieldTrialVariables();
}

// The events are linked through switches and variables: the elder's story sets swHealRequest,
// which starts the automatic healing, and the clock feeds varClock to the bats' battle page.
void FillCommonEvents()
{
    // Heals the party once whenever its switch is turned on.
    TQelCommonEventItem& heal = DbCommonEvents->GetOrCreate(ceAutoHeal);
    heal.Name = "Auto heal";
    heal.Trigger = 3;
    heal.UseSwitch = 1;
    heal.ConditionSwitch = swHealRequest;
    // The last line writes the very switch that starts this event. Without it the condition would
    // stay true and the healing would repeat.
    TScriptBuilder()
        .Line(10490, 0, "", {0, 0})
        .Line(11550, 0, "Heal", {100, 100, 50})
        .Line(10210, 0, "", {0, swHealRequest, 0, 1})
        .End()
        .Into(heal);
    // Counts minutes of play in parallel.
    TQelCommonEventItem& clock = DbCommonEvents->GetOrCreate(ceClock);
    clock.Name = "Clock";
    clock.Trigger = 4;
    // The line with 600 stands before the one that adds to varClock, so the count rises after the
    // wait and not at the start.
    TScriptBuilder().Line(11410, 0, "", {600}).Line(10220, 0, "", {0, varClock, 0, 1, 0, 1}).End().Into(clock);
    // Called by the elder.
    TQelCommonEventItem& story = DbCommonEvents->GetOrCreate(ceStory);
    story.Name = "Elder's story";
    // The final line writes the same switch as the automatic healing does, with 0 in place of 1 as
    // its last value: this one requests the healing, the other clears the request.
    TScriptBuilder()
        .Line(10110, 0, "Long ago a slime king ruled the forest.")
        .Line(20110, 0, "Some say he still lives there.")
        .Line(10210, 0, "", {0, swHealRequest, 0, 0})
        .End()
        .Into(story);
}

}  // namespace

// Fills the global tables, which must already exist because they are used through their pointers.
// The party comes first, since the spoils look up its heroes to add what they learn. FillSystem
// precedes FillDemoBattle, so the test party gets members 1 and 2 before Cato joins as 3.
void FillDemoDatabase()
{
    FillDemoParty();
    FillMonsters();
    FillGroups();
    FillTerrains();
    FillAnimations();
    FillTileSets();
    FillVocabulary();
    FillSystem();
    FillNames();
    FillDemoLedgerNames();
    NameDemoTheatreVariables();
    FillCommonEvents();
    FillDemoBattle();
    FillDemoBattleSpoils();
    FillDemoMessageHallDatabase();
}
