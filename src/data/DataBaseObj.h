#pragma once
// The static game database: fifteen program-wide parts, created, reset and
// freed by the one TQelDataBase, read from MYR_RT.qdb in the game folder.
//
// The file is the signature "DRELVANISKO" and then sections (BER id, BER
// length, body) in any order; sections 11..25 load their part, any other is
// skipped. Each part is a row of the section table in DataBaseObj.cpp.

#include "data/StreamUtils.h"

#include <cstdint>
#include <span>
#include <string>

class TQelPlayer;
class TQelSkill;
class TQelItem;
class TQelMonster;
class TQelMonGroup;
class TQelGround;
class TQelAttrib;
class TQelStatus;
class TQelAnimation;
class TQelChipSet;
class TQelVocabulary;
class TQelSystem;
class TQelSwitch;
class TQelVariable;
class TQelCommonEvent;

extern TQelPlayer* DbHeroes;             // section 11
extern TQelSkill* DbSkills;              // 12
extern TQelItem* DbItems;                // 13
extern TQelMonster* DbMonsters;          // 14
extern TQelMonGroup* DbMonsterGroups;    // 15
extern TQelGround* DbTerrains;           // 16
extern TQelAttrib* DbAttributes;         // 17
extern TQelStatus* DbConditions;         // 18
extern TQelAnimation* DbAnimations;      // 19
extern TQelChipSet* DbTileSets;          // 20
extern TQelVocabulary* DbVocabulary;     // 21, a single record
extern TQelSystem* DbSystem;             // 22, a single record
extern TQelSwitch* DbSwitchNames;        // 23
extern TQelVariable* DbVariableNames;    // 24
extern TQelCommonEvent* DbCommonEvents;  // 25

// One part of the database and the section it is stored in.
struct TQelDbSection {
    int32_t Id;
    void (*Create)();
    void (*Free)();
    // A catalog: cleared and given record 1 at its reset values; a record: reset.
    void (*Reset)();
    void (*Load)(TReadStream& body);
    // The section body; the player never writes the database, the game builder does.
    void (*Save)(TMemoryStream& body);
};

class TQelDataBase {
public:
    // Creates the parts in section order, then resets them.
    TQelDataBase();
    // Frees the parts in the same order.
    ~TQelDataBase();
    TQelDataBase(const TQelDataBase&) = delete;
    TQelDataBase& operator=(const TQelDataBase&) = delete;

    void Reset();
    // Reads MYR_RT.qdb of the game folder; resets first when the file's size or
    // stamp differs from the previous load.
    void Load(const std::string& gameFolder);
    // The file image: signature, then sections until the end.
    void ReadSections(TReadStream& stream);

    // The parts in section order.
    static std::span<const TQelDbSection> Sections();
    static const TQelDbSection* FindSection(int32_t id);

    int32_t LastSize = 0;
    int32_t LastAge = 0;
};
