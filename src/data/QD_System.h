#pragma once
// The game-wide settings of the database (section 22) and the music and sound
// settings embedded in it and in many other records.

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

// A piece of music; the name "(OFF)" means silence.
class TQelMusic : public TCatalogBaseItem {
public:
    TQelMusic() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Copies the fields of another music; any other record changes nothing.
    void Assign(TCatalogBaseItem& source) override;
    bool Equals(const TQelMusic& other) const;

    std::string Name;
    int32_t Fade = 0;  // fade-in milliseconds
    int32_t Volume = 0;
    int32_t Tempo = 0;
    int32_t Balance = 0;  // 50 is the centre
};

// A sound effect; the name "(OFF)" plays nothing.
class TQelSound : public TCatalogBaseItem {
public:
    TQelSound() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    void Assign(TCatalogBaseItem& source) override;
    bool Equals(const TQelSound& other) const;

    std::string Name;
    int32_t Volume = 0;
    int32_t Tempo = 0;
    int32_t Balance = 0;
};

// One member of the battle-test party.
class TQelTestPlayerItem : public TCatalogItem {
public:
    explicit TQelTestPlayerItem(int32_t id) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Item id in slot 0..4 (weapon, shield, armour, helmet, accessory), held
    // as an unsigned 16-bit value; 0 for any other slot.
    int32_t Equipment(int slot) const;

    int32_t Hero = 0;
    int32_t Level = 0;
    int32_t EquipmentIds[5] = {};
};

class TQelTestPlayer : public TCatalogOf<TQelTestPlayerItem> {};

class TQelSystem : public TCatalogBaseItem {
public:
    TQelSystem() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Counts the save, then writes the record.
    void SaveToStream(TMemoryStream& stream) override;
    // Hero id at a 0-based position of the starting party, 0 outside it.
    int32_t InitialPartyMember(int position) const;

    std::string BoatCharSet, ShipCharSet, AirshipCharSet;
    int32_t BoatCharIndex = 0, ShipCharIndex = 0, AirshipCharIndex = 0;
    std::string TitlePicture, GameOverPicture, SystemGraphic;
    int32_t PartySize = 0;
    std::vector<uint16_t> InitialParty;
    TQelMusic TitleMusic, BattleMusic, VictoryMusic, InnMusic, BoatMusic, ShipMusic, AirshipMusic, GameOverMusic;
    TQelSound CursorSound, DecisionSound, CancelSound, BuzzerSound, BattleStartSound, EscapeSound,
        EnemyAttackSound, EnemyDamagedSound, HeroDamagedSound, MissSound, EnemyDefeatedSound, ItemSound;
    // Transition kinds 0..20.
    uint8_t TeleportErase = 0, TeleportShow = 0, BattleStartErase = 0, BattleStartShow = 0, BattleEndErase = 0,
            BattleEndShow = 0;
    int32_t WindowBackground = 0;  // 0 stretched, otherwise tiled
    int32_t MessageFont = 0;       // 0 "MyrFaceG", otherwise "MyrFace"
    int32_t Chunk81 = 0;           // loaded only; no meaning in the player
    uint8_t Chunk82 = 0;           // loaded only
    std::string BattleTestBackdrop;
    TQelTestPlayer BattleTestParty;
    int32_t SaveCounter = 0;

private:
    TQelMusic* MusicForChunk(int32_t id);
    TQelSound* SoundForChunk(int32_t id);
    uint8_t* TransitionForChunk(int32_t id);
};
