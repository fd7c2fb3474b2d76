// Every record catalog of the database, and the map events, over any body:
// the first byte picks the catalog, the rest is its body. Whatever loads
// must write out and load back unchanged once written (the first write may
// drop values equal to their omission defaults and trim tables).

#include "FuzzTarget.h"

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Attrib.h"
#include "data/QD_ChipSet.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Event.h"
#include "data/QD_Ground.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "support/SampleDatabase.h"
#include "support/SampleRandom.h"
#include "support/SampleRecords.h"

#include <memory>

namespace {

using TMakeCatalog = std::unique_ptr<TCatalog> (*)();

template <class T>
std::unique_ptr<TCatalog> Make()
{
    return std::make_unique<T>();
}

const TMakeCatalog Catalogs[] = {
    Make<TQelPlayer>,   Make<TQelSkill>,     Make<TQelItem>,   Make<TQelMonster>,
    Make<TQelMonGroup>, Make<TQelGround>,    Make<TQelAttrib>, Make<TQelStatus>,
    Make<TQelAnimation>, Make<TQelChipSet>,  Make<TQelCommonEvent>, Make<TQelEvent>,
};
constexpr size_t CatalogCount = std::size(Catalogs);

// The tables are trimmed against the database's counts, so one must exist.
TQelDataBase& Database()
{
    static TQelDataBase database;
    return database;
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    if (size == 0) return;
    Database();
    TMakeCatalog make = Catalogs[data[0] % CatalogCount];
    std::vector<uint8_t> input(data + 1, data + size);
    std::unique_ptr<TCatalog> first = make();
    LoadBytes(*first, input);
    std::unique_ptr<TCatalog> loaded = make();
    LoadBytes(*loaded, SaveBytes(*first));
    std::vector<uint8_t> saved = SaveBytes(*loaded);
    std::unique_ptr<TCatalog> again = make();
    FuzzCheck(LoadBytes(*again, saved) == saved.size(), "a written catalog reads back whole");
    FuzzCheck(CatalogDifference(*loaded, *again).empty(), "a written catalog reads back equal");
    FuzzCheck(SaveBytes(*again) == saved, "writing is stable");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    Database();
    FillSampleDatabase(2, 4);
    TCatalog* parts[] = {DbHeroes,        DbSkills,   DbItems,      DbMonsters,   DbMonsterGroups, DbTerrains,
                         DbAttributes,    DbConditions, DbAnimations, DbTileSets, DbCommonEvents};
    std::vector<std::vector<uint8_t>> corpus;
    for (size_t i = 0; i < std::size(parts); ++i) {
        std::vector<uint8_t> entry = {static_cast<uint8_t>(i)};
        std::vector<uint8_t> body = SaveBytes(*parts[i]);
        entry.insert(entry.end(), body.begin(), body.end());
        corpus.push_back(std::move(entry));
    }
    TSampleRandom random(5);
    TQelEvent events;
    FillSampleEvents(events, 3, random);
    std::vector<uint8_t> entry = {static_cast<uint8_t>(CatalogCount - 1)};
    std::vector<uint8_t> body = SaveBytes(events);
    entry.insert(entry.end(), body.begin(), body.end());
    corpus.push_back(std::move(entry));
    return corpus;
}
