#include "DemoGame.h"
#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Attrib.h"
#include "data/QD_ChipSet.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Ground.h"
#include "data/QD_Item.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Switch.h"
#include "data/QD_System.h"
#include "data/QD_Variable.h"
#include "data/QD_Vocabulary.h"
#include "data/StreamUtils.h"
#include "host/IniFile.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

const std::string BuiltDemo = MYR_BUILT_DEMO_FOLDER;

void AddCodes(const TQelEventScriptList& lines, std::set<int32_t>& codes)
{
    for (int32_t i = 0; i < lines.Count(); ++i) codes.insert(lines.Line(i).CommandCode);
}

TEST(DemoGame, TheBuiltDemoLoadsCompletely)
{
    TQelDataBase database;
    database.Load(BuiltDemo);
    // More than the single reset record wherever the demo has several.
    EXPECT_EQ(DbHeroes->Count(), 3);
    EXPECT_EQ(DbItems->Count(), 12);
    EXPECT_EQ(DbSkills->Count(), 6);
    EXPECT_EQ(DbMonsters->Count(), 3);
    EXPECT_EQ(DbMonsterGroups->Count(), 3);
    EXPECT_EQ(DbTerrains->Count(), 4);
    EXPECT_EQ(DbAttributes->Count(), 2);
    EXPECT_EQ(DbConditions->Count(), 3);
    EXPECT_EQ(DbAnimations->Count(), 2);
    EXPECT_EQ(DbTileSets->Count(), 2);
    EXPECT_EQ(DbSwitchNames->Count(), SwitchCount);
    EXPECT_EQ(DbVariableNames->Count(), VariableCount);
    EXPECT_EQ(DbCommonEvents->Count(), 3);
    EXPECT_EQ(DbVocabulary->CurrencyUnit, "G");
    EXPECT_EQ(DbVocabulary->InnTerms(1).InnCancel, "Leave");
    EXPECT_EQ(DbSystem->InitialPartyMember(1), hrBria);
    EXPECT_EQ(DbSystem->BattleTestParty.Count(), 2);
    EXPECT_EQ(DbAnimations->AnimationById(anFlame).FrameCount(), 8);
    EXPECT_EQ(DbHeroes->HeroById(hrBria).Learning.Count(), 3);
    EXPECT_EQ(DbMonsterGroups->GroupById(grSlimes).BattlePages.Count(), 2);
    std::set<uint8_t> itemTypes;
    for (int i = 0; i < DbItems->Count(); ++i) itemTypes.insert(DbItems->ItemByIndex(i)->ItemType);
    EXPECT_EQ(itemTypes.size(), 11u) << "every item type";

    TQelMapTree tree;
    tree.Load(BuiltDemo);
    ASSERT_EQ(tree.TreeOrder.size(), 3u);
    EXPECT_EQ(tree.PartyStart().PartyMapId, dmTown);
    EXPECT_TRUE(tree.MapById(dmForestArea).IsArea());

    std::set<int32_t> triggers, codes;
    int mapsLoaded = 0;
    for (const TQelMapTreeItem* entry : tree.TreeOrder) {
        if (entry->IsArea()) continue;
        TQelMap map;
        map.LoadMap(BuiltDemo, entry->Id);
        ++mapsLoaded;
        EXPECT_EQ(map.Id, entry->Id);
        EXPECT_EQ(map.LowerLayer.Width, map.Width);
        EXPECT_EQ(map.UpperLayer.Height, map.Height);
        EXPECT_GT(map.Events.Count(), 3) << entry->Name;
        for (int e = 0; e < map.Events.Count(); ++e) {
            const TQelEventPage& pages = map.Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p) {
                triggers.insert(pages.ItemByIndex(p)->Trigger);
                AddCodes(pages.ItemByIndex(p)->Lines, codes);
            }
        }
    }
    EXPECT_EQ(mapsLoaded, 2);
    EXPECT_EQ(triggers, (std::set<int32_t>{0, 1, 2, 3, 4})) << "every event trigger";
    for (int i = 0; i < DbCommonEvents->Count(); ++i) AddCodes(DbCommonEvents->ItemByIndex(i)->Lines, codes);
    for (int g = 0; g < DbMonsterGroups->Count(); ++g) {
        const TQelBattleEventPage& pages = DbMonsterGroups->ItemByIndex(g)->BattlePages;
        for (int p = 0; p < pages.Count(); ++p) AddCodes(pages.ItemByIndex(p)->Lines, codes);
    }
    for (int32_t code : {10110, 10140, 10210, 10220, 10320, 10710, 10720, 10730, 10810, 11330, 12010, 12330, 13310})
        EXPECT_TRUE(codes.count(code)) << code;
    EXPECT_GT(codes.size(), 100u);

    ExeFolder = BuiltDemo;
    EXPECT_TRUE(IsFullPackage());
    EXPECT_EQ(TIniFile(BuiltDemo + "MYR_RT.ini").ReadString("MYR_RT", "GameTitle", ""), "Myr Demo");
}

std::string FileText(const std::string& path)
{
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(DemoGame, GenerationIsDeterministicAndTheBuiltDemoIsCurrent)
{
    TTempFolder first, second;
    WriteDemoGame(first.Path());
    WriteDemoGame(second.Path());
    std::set<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(first.Path())) {
        if (!file.is_regular_file()) continue;
        std::string name = std::filesystem::relative(file.path(), first.Path()).string();
        names.insert(name);
        std::string generated = FileText(first.Path() + name);
        EXPECT_EQ(generated, FileText(second.Path() + name)) << name;
        EXPECT_EQ(generated, FileText(BuiltDemo + name)) << name << " of the build is stale";
    }
    for (const char* name : {"MYR_RT.qdb", "MYR_RT.qmt", "MYR_RT.ini", "Map0001.qmu", "Map0002.qmu"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
