/*
 * Runs the database through filling, saving, loading and lookup, with one table of sections
 * driving the same checks over its catalogs. The catalogs are reached through global Db pointers,
 * so the filler and the file image work without being handed the database object. They act on what
 * those pointers hold at the time, which makes the order of filling, taking the image, swapping
 * catalogs and resetting matter. The first test makes sure that sample fields differ from their
 * defaults, since a comparison after a round trip could not notice the loss of a field that does
 * not.
 */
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
#include "support/DatabaseImage.h"
#include "support/RecordCompare.h"
#include "support/SampleDatabase.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The chunks of a record (and of the records inside it) that hold the value
// their writer leaves out: a round trip of such a field proves nothing.
void DefaultedChunks(TCatalogBaseItem& record, const std::string& where, std::vector<std::string>& found)
{
    // Tries each id from 1 to 999 and lets Describe say what, if anything, is stored there.
    // Results are paths: field 5 of the first record in list 22 would be reported as /22[0]/5.
    for (int32_t id = 1; id <= 999; ++id) {
        // Fresh for each id, so nothing described for the id before is left in it.
        TCatalogVarData d;
        record.Describe(id, d, false);
        std::string at = where + "/" + std::to_string(id);
        bool defaulted = (d.Kind == cvInteger && *static_cast<int32_t*>(d.Data) == d.IntDefault) ||
                         (d.Kind == cvBoolean && *static_cast<uint8_t*>(d.Data) == d.BoolDefault) ||
                         (d.Kind == cvString && static_cast<std::string*>(d.Data)->empty());
        if (defaulted) found.push_back(at);
        if (d.Kind == cvObject) DefaultedChunks(*static_cast<TCatalogBaseItem*>(d.Data), at, found);
        if (d.Kind == cvList) {
            auto& list = *static_cast<TCatalog*>(d.Data);
            // An empty list has no records to descend into and would otherwise pass unnoticed.
            if (list.Count() == 0) found.push_back(at + " (empty list)");
            for (int i = 0; i < list.Count(); ++i)
                DefaultedChunks(*list.ItemByIndex(i), at + "[" + std::to_string(i) + "]", found);
        }
    }
}

// The record catalogs of the database with their section ids.
struct TPart {
    int32_t Section;
    // A function, not a stored pointer, because creating a section replaces the catalog its global
    // points to.
    TCatalog* (*Get)();
};

// The order is relied on: the load test casts entry 0 to the hero catalog.
const TPart Parts[] = {
    {11, []() -> TCatalog* { return DbHeroes; }},        {12, []() -> TCatalog* { return DbSkills; }},
    {13, []() -> TCatalog* { return DbItems; }},         {14, []() -> TCatalog* { return DbMonsters; }},
    {15, []() -> TCatalog* { return DbMonsterGroups; }}, {16, []() -> TCatalog* { return DbTerrains; }},
    {17, []() -> TCatalog* { return DbAttributes; }},    {18, []() -> TCatalog* { return DbConditions; }},
    {19, []() -> TCatalog* { return DbAnimations; }},    {20, []() -> TCatalog* { return DbTileSets; }},
    {25, []() -> TCatalog* { return DbCommonEvents; }},
};

TEST(DatabaseRecords, SampleRecordsSetEveryStoredField)
{
    TQelDataBase database;
    FillSampleDatabase(3, 7);
    for (const TPart& part : Parts) {
        TCatalog& catalog = *part.Get();
        ASSERT_EQ(catalog.Count(), 3) << "section " << part.Section;
        for (int i = 0; i < catalog.Count(); ++i) {
            std::vector<std::string> defaulted;
            DefaultedChunks(*catalog.ItemByIndex(i), "", defaulted);
            // Death never keeps these two messages.
            if (part.Section == 18 && i == 0)
                std::erase_if(defaulted, [](const std::string& at) { return at == "/53" || at == "/54"; });
            EXPECT_TRUE(defaulted.empty()) << "section " << part.Section << " record " << i + 1 << ": "
                                           << ::testing::PrintToString(defaulted);
        }
    }
}

TEST(DatabaseRecords, BuiltDatabaseLoadsBackFieldForField)
{
    TQelDataBase database;
    FillSampleDatabase(4, 3);
    // Taken while the globals still point to the filled catalogs.
    std::vector<uint8_t> image = DatabaseFileImage();

    // Keep the built parts and give the root fresh ones to load into.
    std::vector<std::unique_ptr<TCatalog>> built;
    for (const TPart& part : Parts) {
        // Takes ownership before Create overwrites the global. Without the swap the load would go
        // into the built catalogs, and comparing a catalog with itself would prove nothing.
        built.emplace_back(part.Get());
        TQelDataBase::FindSection(part.Section)->Create();
        EXPECT_NE(part.Get(), built.back().get());
    }
    database.Reset();
    TReadStream stream(image);
    database.ReadSections(stream);

    for (size_t i = 0; i < std::size(Parts); ++i) {
        ASSERT_EQ(Parts[i].Get()->Count(), 4) << "section " << Parts[i].Section;
        EXPECT_EQ(CatalogDifference(*built[i], *Parts[i].Get()), "") << "section " << Parts[i].Section;
    }
    // A few fields by name, in case a chunk were both written and read under a wrong id.
    auto& heroes = static_cast<TQelPlayer&>(*built[0]);
    EXPECT_EQ(DbHeroes->HeroById(2).Title, heroes.HeroById(2).Title);
    EXPECT_EQ(DbMonsterGroups->GroupById(4).BattlePages.PageById(2)->Lines.Count(), 7);
    EXPECT_EQ(DbCommonEvents->CommonEventById(3).Lines.Line(5).CommandCode, 22011);
    // The first condition never keeps this message, so loading must give it back empty while the
    // second keeps its text.
    EXPECT_EQ(DbConditions->StatusById(1).ContinuingMessage, "");
    EXPECT_NE(DbConditions->StatusById(2).ContinuingMessage, "");
}

TEST(DatabaseRecords, SignatureAloneLeavesOneResetRecordInEveryCatalog)
{
    TQelDataBase database;
    // Leaves two records per catalog, so the single record found later must come from the reset
    // and load.
    FillSampleDatabase(2, 1);
    std::vector<uint8_t> image = TChunkWriter().String("DRELVANISKO");
    database.Reset();
    TReadStream stream(image);
    database.ReadSections(stream);
    for (const TPart& part : Parts) {
        ASSERT_EQ(part.Get()->Count(), 1) << "section " << part.Section;
        EXPECT_EQ(part.Get()->ItemByIndex(0)->Id, 1);
    }
    EXPECT_EQ(DbHeroes->HeroById(1).GetCurve(ckMaxHp, 50), 600);
    EXPECT_EQ(DbConditions->StatusById(1).Priority, 100);
    EXPECT_EQ(DbAnimations->AnimationById(1).FrameCount(), 20);
    EXPECT_EQ(DbTileSets->ChipSetById(1).UpperFlagsOfTile(EmptyUpperTile), 0x1F);
    EXPECT_EQ(DbCommonEvents->CommonEventById(1).Trigger, 5);
}

TEST(DatabaseRecords, StrictGettersRaiseTheirMessages)
{
    TQelDataBase database;
    // The lambdas capture nothing, which lets them convert to plain function pointers. No sample
    // data is filled in, so id 2 and position 1 already lie beyond the one record present.
    const struct {
        const char* message;
        void (*lookup)();
    } cases[] = {
        {"Invalid Hero", [] { DbHeroes->HeroById(2); }},
        {"Invalid Skill", [] { DbSkills->SkillById(0); }},
        {"Invalid Item", [] { DbItems->ItemById(0); }},
        {"Invalid Monster Chara", [] { DbMonsters->MonsterById(2); }},
        {"Invalid Monsters Group", [] { DbMonsterGroups->GroupById(-1); }},
        {"Invalid Terrain", [] { DbTerrains->TerrainById(2); }},
        {"Invalid Attribute Name", [] { DbAttributes->AttribById(2); }},
        {"Invalid Condition", [] { DbConditions->StatusById(2); }},
        {"Invalid Name Of Battle Animations", [] { DbAnimations->AnimationById(2); }},
        {"Invalid Name Of Battle Animations", [] { DbAnimations->AnimationByIndex(1); }},
        {"Invalid ChipSet Name", [] { DbTileSets->ChipSetById(2); }},
        {"Invalid Common Event", [] { DbCommonEvents->CommonEventById(2); }},
        {"Invalid Common Event", [] { DbCommonEvents->CommonEventByIndex(1); }},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorMessage(c.lookup), c.message);
    // Record 1 is found, so the errors for items and animations come from the ids and positions
    // asked for and not from empty catalogs.
    EXPECT_EQ(DbItems->ItemById(1).Id, 1);
    EXPECT_EQ(DbAnimations->AnimationByIndex(0).Id, 1);
}

}  // namespace
