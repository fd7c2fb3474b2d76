/*
 * Holds the program-wide parts behind global pointers and drives them through one constant table,
 * so that creating, freeing, resetting and finding a part are loops over its rows. The constructor
 * fills every pointer before the first reset, because a reset goes through the pointers; the
 * destructor frees the parts and nulls them. A load compares the file's size and age with the last
 * ones, resets on a difference, then passes each section body that has a row to that row.
 */
#include "data/DataBaseObj.h"

#include "data/Catalog.h"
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
#include "host/Files.h"

#include <type_traits>

TQelPlayer* DbHeroes = nullptr;
TQelSkill* DbSkills = nullptr;
TQelItem* DbItems = nullptr;
TQelMonster* DbMonsters = nullptr;
TQelMonGroup* DbMonsterGroups = nullptr;
TQelGround* DbTerrains = nullptr;
TQelAttrib* DbAttributes = nullptr;
TQelStatus* DbConditions = nullptr;
TQelAnimation* DbAnimations = nullptr;
TQelChipSet* DbTileSets = nullptr;
TQelVocabulary* DbVocabulary = nullptr;
TQelSystem* DbSystem = nullptr;
TQelSwitch* DbSwitchNames = nullptr;
TQelVariable* DbVariableNames = nullptr;
TQelCommonEvent* DbCommonEvents = nullptr;

namespace {

const char* const DatabaseFileName = "MYR_RT.qdb";
const char* const DatabaseSignature = "DRELVANISKO";

// The global pointer is itself a template argument, taken by reference, so each instantiation has
// static functions bound to one part. A table row can then hold plain function pointers, and the
// parts need no common base class.
template <class T, T*& Part>
struct TDbPart {
    static void Create() { Part = new T(); }
    static void Free()
    {
        delete Part;
        Part = nullptr;
    }
    static void Reset()
    {
        // Chosen at compile time because TCatalog has Clear and GetOrCreate but declares no Reset;
        // an ordinary if would need both branches to compile for every part.
        if constexpr (std::is_base_of_v<TCatalog, T>) {
            Part->Clear();
            Part->GetOrCreate(1);
        } else {
            Part->Reset();
        }
    }
    static void Load(TReadStream& body) { Part->LoadFromStream(body); }
    static void Save(TMemoryStream& body) { Part->SaveToStream(body); }
    static constexpr TQelDbSection Section(int32_t id) { return {id, &Create, &Free, &Reset, &Load, &Save}; }
};

// The parts in section order. Sections without a row are skipped like unknown ones.
const TQelDbSection SectionTable[] = {
    TDbPart<TQelPlayer, DbHeroes>::Section(11),
    TDbPart<TQelSkill, DbSkills>::Section(12),
    TDbPart<TQelItem, DbItems>::Section(13),
    TDbPart<TQelMonster, DbMonsters>::Section(14),
    TDbPart<TQelMonGroup, DbMonsterGroups>::Section(15),
    TDbPart<TQelGround, DbTerrains>::Section(16),
    TDbPart<TQelAttrib, DbAttributes>::Section(17),
    TDbPart<TQelStatus, DbConditions>::Section(18),
    TDbPart<TQelAnimation, DbAnimations>::Section(19),
    TDbPart<TQelChipSet, DbTileSets>::Section(20),
    TDbPart<TQelVocabulary, DbVocabulary>::Section(21),
    TDbPart<TQelSystem, DbSystem>::Section(22),
    TDbPart<TQelSwitch, DbSwitchNames>::Section(23),
    TDbPart<TQelVariable, DbVariableNames>::Section(24),
    TDbPart<TQelCommonEvent, DbCommonEvents>::Section(25),
};

}  // namespace

std::span<const TQelDbSection> TQelDataBase::Sections() { return SectionTable; }

const TQelDbSection* TQelDataBase::FindSection(int32_t id)
{
    for (const TQelDbSection& section : SectionTable)
        if (section.Id == id) return &section;
    return nullptr;
}

TQelDataBase::TQelDataBase()
{
    for (const TQelDbSection& section : SectionTable) section.Create();
    Reset();
}

TQelDataBase::~TQelDataBase()
{
    for (const TQelDbSection& section : SectionTable) section.Free();
}

void TQelDataBase::Reset()
{
    for (const TQelDbSection& section : SectionTable) section.Reset();
    LastSize = 0;
    LastAge = 0;
}

void TQelDataBase::Load(const std::string& gameFolder)
{
    TFileStamp stamp;
    ParseFileImage(
        PathInFolder(gameFolder, DatabaseFileName),
        [&](TReadStream& image) {
            int32_t size = static_cast<int32_t>(static_cast<uint32_t>(stamp.Size));
            // When both match, the file is read over the present parts without a reset, so a part
            // whose section is absent keeps what it holds.
            if (size != LastSize || stamp.Age != LastAge) {
                Reset();
                // Stored after the reset, which sets both LastSize and LastAge to 0.
                LastSize = size;
                LastAge = stamp.Age;
            }
            ReadSections(image);
        },
        &stamp);
}

void TQelDataBase::ReadSections(TReadStream& stream)
{
    ReadSignature(stream, DatabaseSignature);
    while (!stream.AtEnd()) {
        int32_t id = ReadBerInteger(stream);
        size_t length = stream.CheckedLength(ReadBerInteger(stream));
        size_t start = stream.Position();
        if (const TQelDbSection* section = FindSection(id)) {
            TReadStream body = stream.View(start, length);
            section->Load(body);
        }
        // The next header is found from the stored length, not from where Load stopped: a body of
        // 40 bytes at position 100 puts it at 140, and an id without a row is skipped the same
        // way.
        stream.Seek(start + length);
    }
}
