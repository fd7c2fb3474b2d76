/*
 * Fills database parts with sample values from a seeded generator, so that a test can ask for the
 * same content again by its seed. FillSampleDatabase runs the fills for vocabulary, system, switch
 * names, variable names and records; the Db* parts it passes on must exist by then. Within a fill
 * the draws come from one generator in a fixed order, so adding or moving one changes the values
 * drawn after it.
 */
#include "support/SampleDatabase.h"

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "data/QD_System.h"
#include "data/QD_Variable.h"
#include "data/QD_Vocabulary.h"
#include "support/SampleRandom.h"
#include "support/SampleRecords.h"

#include <string>

namespace {

void FillMusic(TQelMusic& music, TSampleRandom& random)
{
    music.Name = random.Text("Music");
    music.Fade = random.Range(0, 10000);
    music.Volume = random.Range(0, 100);
    music.Tempo = random.Range(50, 150);
    music.Balance = random.Range(0, 100);
}


}  // namespace

void FillSampleSound(TQelSound& sound, TSampleRandom& random)
{
    // Away from the values the writer leaves out, so every chunk is stored.
    sound.Name = random.Text("Sound");
    // Volume stays below 100, tempo above 100 and balance above 50.
    sound.Volume = random.Range(0, 99);
    sound.Tempo = random.Range(101, 150);
    sound.Balance = random.Range(51, 100);
}

void FillSampleSystem(TQelSystem& system, int partySize, uint32_t seed)
{
    TSampleRandom random(seed);
    system.BoatCharSet = random.Text("Boat");
    system.ShipCharSet = random.Text("Ship");
    system.AirshipCharSet = random.Text("Airship");
    system.BoatCharIndex = random.Range(0, 7);
    system.ShipCharIndex = random.Range(0, 7);
    system.AirshipCharIndex = random.Range(0, 7);
    system.TitlePicture = random.Text("Title");
    system.GameOverPicture = random.Text("GameOver");
    system.SystemGraphic = random.Text("System");
    // The opening party has four heroes whatever partySize is; that parameter sets the size of
    // BattleTestParty below.
    system.PartySize = 4;
    // Emptied first, or a second fill would leave eight entries beside a PartySize of 4.
    system.InitialParty.clear();
    for (int i = 0; i < 4; ++i) system.InitialParty.push_back(static_cast<uint16_t>(random.Range(1, 9999)));
    for (TQelMusic* music : {&system.TitleMusic, &system.BattleMusic, &system.VictoryMusic, &system.InnMusic,
                             &system.BoatMusic, &system.ShipMusic, &system.AirshipMusic, &system.GameOverMusic})
        FillMusic(*music, random);
    for (TQelSound* sound : {&system.CursorSound, &system.DecisionSound, &system.CancelSound, &system.BuzzerSound,
                             &system.BattleStartSound, &system.EscapeSound, &system.EnemyAttackSound,
                             &system.EnemyDamagedSound, &system.HeroDamagedSound, &system.MissSound,
                             &system.EnemyDefeatedSound, &system.ItemSound})
        FillSampleSound(*sound, random);
    for (uint8_t* transition : {&system.TeleportErase, &system.TeleportShow, &system.BattleStartErase,
                                &system.BattleStartShow, &system.BattleEndErase, &system.BattleEndShow})
        *transition = static_cast<uint8_t>(random.Range(0, 20));
    system.WindowBackground = 1;
    system.MessageFont = 1;
    system.Chunk81 = random.Range(2, 9);
    system.Chunk82 = 0;
    system.BattleTestBackdrop = random.Text("Backdrop");
    system.BattleTestParty.Clear();
    for (int i = 1; i <= partySize; ++i) {
        TQelTestPlayerItem& member = system.BattleTestParty.GetOrCreate(i);
        member.Hero = random.Range(1, 9999);
        member.Level = random.Range(1, 99);
        // The reference makes the loop write into the member's own slots.
        for (int32_t& slot : member.EquipmentIds) slot = random.Range(0, 9999);
    }
    system.SaveCounter = random.Range(1, 1000);
}

void FillSampleVocabulary(TQelVocabulary& vocabulary, uint32_t seed)
{
    TSampleRandom random(seed);
    for (int32_t id = 1; id <= 999; ++id) {
        TCatalogVarData d;
        vocabulary.Describe(id, d, false);
        // Data points at the vocabulary's own string, so the assignment fills the field without
        // naming it; ids of another kind are passed over. The id is part of the text asked for,
        // "Word7-" for id 7, which ties a word to its chunk.
        if (d.Kind == cvString) *static_cast<std::string*>(d.Data) = random.Text("Word" + std::to_string(id) + "-");
    }
}

void FillSampleNames(TCatalog& names, int count, uint32_t seed)
{
    TSampleRandom random(seed);
    names.Clear();
    for (int32_t id = 1; id <= count; ++id) {
        TCatalogItem& item = names.GetOrCreate(id);
        // About one name in five is left blank, but its item still exists, so the ids run from 1
        // to count without gaps.
        item.Name = random.Next() % 5 == 0 ? "" : random.Text("Name");
    }
}

void FillSampleDatabase(int records, uint32_t seed)
{
    // Each part gets its own seed, so that the parts do not repeat each other's draws: seed 10
    // gives 10 to the vocabulary, 11 to the system, 12 and 13 to the names and 14 to the records.
    FillSampleVocabulary(*DbVocabulary, seed);
    FillSampleSystem(*DbSystem, records, seed + 1);
    FillSampleNames(*DbSwitchNames, records, seed + 2);
    FillSampleNames(*DbVariableNames, records, seed + 3);
    FillSampleRecords(records, seed + 4);
}
