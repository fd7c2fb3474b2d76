/*
 * Implements the game-wide settings record and the music, sound and battle-test records embedded
 * in it. Three private lookups turn runs of consecutive ids into pointers to the matching music,
 * sound or transition member. Describe tries them before its own switch, and Reset walks the same
 * id ranges, so both depend on the order of the lookup arrays. Saving also changes the record,
 * since it raises the save counter first.
 */
#include "data/QD_System.h"

namespace {

// Compared and stored as ordinary text, so a reset music or sound has a non-empty Name.
const char* const SilentName = "(OFF)";

}  // namespace

void TQelMusic::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitString(Name, false); break;
    case 2: d.InitInteger(Fade, 0); break;
    case 3: d.InitInteger(Volume, 100); break;
    case 4: d.InitInteger(Tempo, 100); break;
    case 5: d.InitInteger(Balance, 50); break;
    }
}

void TQelMusic::Reset()
{
    Name = SilentName;
    Fade = 0;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TQelMusic::Assign(TCatalogBaseItem& source)
{
    // The pointer form of dynamic_cast yields null for another record type, which leaves this one
    // unchanged. A field added to the class has to be added here, in Describe, Reset and Equals as
    // well.
    if (auto* music = dynamic_cast<TQelMusic*>(&source)) {
        Name = music->Name;
        Fade = music->Fade;
        Volume = music->Volume;
        Tempo = music->Tempo;
        Balance = music->Balance;
    }
}

bool TQelMusic::Equals(const TQelMusic& other) const
{
    // Names are compared exactly, including letter case.
    return Name == other.Name && Fade == other.Fade && Volume == other.Volume && Tempo == other.Tempo &&
           Balance == other.Balance;
}

void TQelSound::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // A sound has no fade, so id 2 is left out and the other ids keep the same meaning as in
    // TQelMusic.
    switch (id) {
    case 1: d.InitString(Name, false); break;
    case 3: d.InitInteger(Volume, 100); break;
    case 4: d.InitInteger(Tempo, 100); break;
    case 5: d.InitInteger(Balance, 50); break;
    }
}

void TQelSound::Reset()
{
    Name = SilentName;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

void TQelSound::Assign(TCatalogBaseItem& source)
{
    if (auto* sound = dynamic_cast<TQelSound*>(&source)) {
        Name = sound->Name;
        Volume = sound->Volume;
        Tempo = sound->Tempo;
        Balance = sound->Balance;
    }
}

bool TQelSound::Equals(const TQelSound& other) const
{
    return Name == other.Name && Volume == other.Volume && Tempo == other.Tempo && Balance == other.Balance;
}

void TQelTestPlayerItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) d.InitInteger(Hero, 1);
    if (id == 2) d.InitInteger(Level, 1);
    // Ids 11 to 15 map to slots 0 to 4, so id 13 fills EquipmentIds[2].
    if (id >= 11 && id <= 15) d.InitInteger(EquipmentIds[id - 11], 0);
}

void TQelTestPlayerItem::Reset()
{
    Hero = 1;
    Level = 1;
    for (int32_t& slot : EquipmentIds) slot = 0;
}

int32_t TQelTestPlayerItem::Equipment(int slot) const
{
    if (slot < 0 || slot > 4) return 0;
    // Only the low 16 bits count: a stored -1 comes back as 65535 and 65537 as 1.
    return static_cast<int32_t>(static_cast<uint16_t>(EquipmentIds[slot]));
}

TQelMusic* TQelSystem::MusicForChunk(int32_t id)
{
    TQelMusic* musics[] = {&TitleMusic, &BattleMusic,  &VictoryMusic, &InnMusic,
                           &BoatMusic,  &ShipMusic,    &AirshipMusic, &GameOverMusic};
    // Id 33 picks musics[2], VictoryMusic. The array order is therefore part of the record format,
    // and moving an entry would attach stored settings to another member.
    return id >= 31 && id <= 38 ? musics[id - 31] : nullptr;
}

TQelSound* TQelSystem::SoundForChunk(int32_t id)
{
    TQelSound* sounds[] = {&CursorSound,      &DecisionSound,     &CancelSound,     &BuzzerSound,
                           &BattleStartSound, &EscapeSound,       &EnemyAttackSound, &EnemyDamagedSound,
                           &HeroDamagedSound, &MissSound,         &EnemyDefeatedSound, &ItemSound};
    // Id 47 picks sounds[6], EnemyAttackSound; an id outside 41 to 52 gives null.
    return id >= 41 && id <= 52 ? sounds[id - 41] : nullptr;
}

uint8_t* TQelSystem::TransitionForChunk(int32_t id)
{
    uint8_t* transitions[] = {&TeleportErase,    &TeleportShow,   &BattleStartErase,
                              &BattleStartShow,  &BattleEndErase, &BattleEndShow};
    return id >= 61 && id <= 66 ? transitions[id - 61] : nullptr;
}

void TQelSystem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // A null pointer means the id is not in that group, so the next lookup is tried. The three
    // ranges share no id with each other or with the cases below.
    if (TQelMusic* music = MusicForChunk(id)) return d.InitObject(*music);
    if (TQelSound* sound = SoundForChunk(id)) return d.InitObject(*sound);
    if (uint8_t* transition = TransitionForChunk(id)) return d.InitBlock(*transition);
    switch (id) {
    case 11: d.InitString(BoatCharSet, true); break;
    case 12: d.InitString(ShipCharSet, true); break;
    case 13: d.InitString(AirshipCharSet, true); break;
    case 14: d.InitInteger(BoatCharIndex, 0); break;
    case 15: d.InitInteger(ShipCharIndex, 0); break;
    case 16: d.InitInteger(AirshipCharIndex, 0); break;
    case 17: d.InitString(TitlePicture, true); break;
    case 18: d.InitString(GameOverPicture, true); break;
    case 19: d.InitString(SystemGraphic, true); break;
    case 21: d.InitCount(PartySize, InitialParty, 1); break;
    case 22: d.InitDynBlock(InitialParty, PartySize); break;
    case 71: d.InitInteger(WindowBackground, 0); break;
    case 72: d.InitInteger(MessageFont, 0); break;
    case 81: d.InitInteger(Chunk81, 1); break;
    case 82: d.InitBlock(Chunk82); break;
    case 84: d.InitString(BattleTestBackdrop, true); break;
    case 85: d.InitList(BattleTestParty); break;
    case 91: d.InitInteger(SaveCounter, 0); break;
    }
}

void TQelSystem::Reset()
{
    for (std::string* text : {&BoatCharSet, &ShipCharSet, &AirshipCharSet, &TitlePicture, &GameOverPicture,
                              &SystemGraphic, &BattleTestBackdrop})
        text->clear();
    BoatCharIndex = ShipCharIndex = AirshipCharIndex = 0;
    PartySize = 1;
    // One entry, to match PartySize; hero 1 is the whole starting party.
    InitialParty = {1};
    // The results are dereferenced without a null test, so these bounds must stay within those of
    // the lookup functions.
    for (int32_t id = 31; id <= 38; ++id) MusicForChunk(id)->Reset();
    for (int32_t id = 41; id <= 52; ++id) SoundForChunk(id)->Reset();
    for (int32_t id = 61; id <= 66; ++id) *TransitionForChunk(id) = 0;
    WindowBackground = 0;
    MessageFont = 0;
    Chunk81 = 1;
    Chunk82 = 1;
    BattleTestParty.Clear();
    SaveCounter = 0;
}

void TQelSystem::SaveToStream(TMemoryStream& stream)
{
    // Counting before the write puts the new value into the saved record. The sum is done unsigned
    // because signed overflow is undefined; 2147483647 wraps round to the lowest negative value.
    SaveCounter = static_cast<int32_t>(static_cast<uint32_t>(SaveCounter) + 1u);
    TCatalogBaseItem::SaveToStream(stream);
}

int32_t TQelSystem::InitialPartyMember(int position) const
{
    // PartySize and the vector are separate fields and may disagree, so both limit the position.
    // With PartySize 4 and two stored heroes, position 3 gives 0.
    if (position < 0 || position >= PartySize || static_cast<size_t>(position) >= InitialParty.size()) return 0;
    return InitialParty[static_cast<size_t>(position)];
}
