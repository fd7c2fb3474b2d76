/*
 * Checks the demo game that the build has written to its folder. One test loads the database, map
 * tree and maps and compares counts and chosen values, and another collects asset names from
 * records and scripts and looks up their files. A third decodes the pictures, MIDI files and waves
 * found in the folder. The last one generates the demo twice and compares both results with the
 * built folder byte for byte. The tests read the database through the global Db pointers, so a
 * TQelDataBase is loaded before these are used.
 */
#include "DemoGame.h"
#include "MidiFile.h"
#include "WaveFile.h"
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
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// File names are appended to this path directly, so it has to end with a separator.
const std::string BuiltDemo = MYR_BUILT_DEMO_FOLDER;

// Also checks the script's shape: a code-0 line ends a script wherever it
// stands, so only the last line has it, at indent 0.
void AddCodes(const TQelEventScriptList& lines, std::set<int32_t>& codes)
{
    for (int32_t i = 0; i < lines.Count(); ++i) codes.insert(lines.Line(i).CommandCode);
    // An empty list must stop here, since the last line is read at Count() - 1 below. ASSERT_GT
    // leaves only this function; the calling test goes on with its next script.
    ASSERT_GT(lines.Count(), 0);
    for (int32_t i = 0; i + 1 < lines.Count(); ++i)
        EXPECT_NE(lines.Line(i).CommandCode, 0) << "line " << i << " of " << lines.Count();
    EXPECT_EQ(lines.Line(lines.Count() - 1).CommandCode, 0);
    EXPECT_EQ(lines.Line(lines.Count() - 1).Indent, 0);
}

TEST(DemoGame, TheBuiltDemoLoadsCompletely)
{
    TQelDataBase database;
    database.Load(BuiltDemo);
    // More than the single reset record wherever the demo has several.
    EXPECT_EQ(DbHeroes->Count(), 3);
    EXPECT_EQ(DbItems->Count(), 21 + 4);
    EXPECT_EQ(DbSkills->Count(), 8 + 6);
    EXPECT_EQ(DbMonsters->Count(), 9 + 2);
    EXPECT_EQ(DbMonsterGroups->Count(), 6 + 1 + 2);
    EXPECT_EQ(DbTerrains->Count(), 4);
    EXPECT_EQ(DbAttributes->Count(), 2);
    EXPECT_EQ(DbConditions->Count(), 4);
    EXPECT_EQ(DbAnimations->Count(), 2);
    EXPECT_EQ(DbTileSets->Count(), 2);
    // The first names, the ledger keeper's switches 11..14 and variables 11..19, the theatre's three,
    // the market guard's group, the shrine's three, the message hall's one, the field trials' two;
    // the ending's four and six.
    EXPECT_EQ(DbSwitchNames->Count(), SwitchCount + 4 + 4);
    EXPECT_EQ(DbVariableNames->Count(), VariableCount + 9 + 3 + 1 + 3 + 1 + 2 + 6);
    EXPECT_EQ(DbCommonEvents->Count(), 4 + 1);
    EXPECT_EQ(DbVocabulary->CurrencyUnit, "G");
    EXPECT_EQ(DbVocabulary->InnTerms(1).InnCancel, "Leave");
    EXPECT_EQ(DbSystem->InitialPartyMember(1), hrBria);
    EXPECT_EQ(DbSystem->BattleTestParty.Count(), 3);
    EXPECT_EQ(DbAnimations->AnimationById(anFlame).FrameCount(), 8);
    EXPECT_EQ(DbHeroes->HeroById(hrBria).Learning.Count(), 6 + 5);
    EXPECT_EQ(DbMonsterGroups->GroupById(grSlimes).BattlePages.Count(), 2);
    EXPECT_TRUE(DbItems->ItemById(itemAxe).IsTwoHanded());
    EXPECT_EQ(DbItems->ItemById(itemPouch).Uses, 3);
    EXPECT_TRUE(DbConditions->StatusById(cnNumb).LimitPhysicalSkills);
    // A set keeps one entry for each distinct type, so its size of 11 shows that the items between
    // them cover 11 types, however many items share one.
    std::set<uint8_t> itemTypes;
    for (int i = 0; i < DbItems->Count(); ++i) itemTypes.insert(DbItems->ItemByIndex(i)->ItemType);
    EXPECT_EQ(itemTypes.size(), 11u) << "every item type";

    TQelMapTree tree;
    tree.Load(BuiltDemo);
    // Nine entries, of which one is an area, which fits the eight maps counted after the loop
    // below.
    ASSERT_EQ(tree.TreeOrder.size(), 8u + 1);
    EXPECT_EQ(tree.PartyStart().PartyMapId, dmTown);
    EXPECT_TRUE(tree.MapById(dmForestArea).IsArea());

    std::set<int32_t> triggers, codes;
    int conditionFlags = 0;
    int mapsLoaded = 0;
    for (const TQelMapTreeItem* entry : tree.TreeOrder) {
        // An area is a part of its parent map and has no map file of its own to load.
        if (entry->IsArea()) continue;
        TQelMap map;
        map.LoadMap(BuiltDemo, entry->Id);
        ++mapsLoaded;
        EXPECT_EQ(map.Id, entry->Id);
        // The layers carry their own sizes, which have to agree with the size of the map.
        EXPECT_EQ(map.LowerLayer.Width, map.Width);
        EXPECT_EQ(map.UpperLayer.Height, map.Height);
        EXPECT_GT(map.Events.Count(), 3) << entry->Name;
        for (int e = 0; e < map.Events.Count(); ++e) {
            const TQelEventPage& pages = map.Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p) {
                triggers.insert(pages.ItemByIndex(p)->Trigger);
                // The masks of all visited pages are combined with OR. The expected 63 is 1 + 2 +
                // 4 + 8 + 16 + 32, so each of the six condition bits must be used by at least one
                // page, though no page needs them all.
                conditionFlags |= pages.ItemByIndex(p)->Condition.ConditionMask;
                AddCodes(pages.ItemByIndex(p)->Lines, codes);
            }
        }
    }
    EXPECT_EQ(mapsLoaded, 7 + 1);
    EXPECT_EQ(triggers, (std::set<int32_t>{0, 1, 2, 3, 4})) << "every event trigger";
    EXPECT_EQ(conditionFlags, 63) << "every page condition";
    // Common events and battle pages hold scripts in the same form as map events, so they go
    // through the same shape check and add to the same set of codes.
    for (int i = 0; i < DbCommonEvents->Count(); ++i) AddCodes(DbCommonEvents->ItemByIndex(i)->Lines, codes);
    for (int g = 0; g < DbMonsterGroups->Count(); ++g) {
        const TQelBattleEventPage& pages = DbMonsterGroups->ItemByIndex(g)->BattlePages;
        for (int p = 0; p < pages.Count(); ++p) AddCodes(pages.ItemByIndex(p)->Lines, codes);
    }
    for (int32_t code : {10110, 10140, 10210, 10220, 10320, 10710, 10720, 10730, 10810, 11330, 12010, 12330, 13310})
        EXPECT_TRUE(codes.count(code)) << code;
    // Counts distinct command codes, not lines, so repeating a command does not help to reach the
    // limit.
    EXPECT_GT(codes.size(), 100u);

    // IsFullPackage takes no argument, so the folder has to be set through this global before the
    // call.
    ExeFolder = BuiltDemo;
    EXPECT_TRUE(IsFullPackage());
    EXPECT_EQ(TIniFile(BuiltDemo + "MYR_RT.ini").ReadString("MYR_RT", "GameTitle", ""), "Myr Demo");
}

// Every asset the demo names, by folder.
struct TAssetNames {
    // Sets drop duplicates, so a name used by many events is looked up once per folder. The index
    // into Pictures is one of the pf constants.
    std::set<std::string> Music, Sound, Pictures[11];
};
// The order must match the enum that follows, since one index selects both the set of names and
// the folder they are looked up in.
const char* const PictureFolders[11] = {"Title",   "GameOver", "System",  "FaceSet", "Monster", "Backdrop",
                                        "Panorama", "Picture", "ChipSet", "CharSet", "Battle"};
// A new picture folder needs an entry here and in PictureFolders, and the size 11 raised in both
// arrays and in the loop that checks them.
enum { pfTitle, pfGameOver, pfSystem, pfFaceSet, pfMonster, pfBackdrop, pfPanorama, pfPicture, pfChipSet, pfCharSet, pfBattle };

// Adds the file names that script commands carry in their text. The command code decides which
// folder the name belongs to, and lines with other codes are passed over, as their text is not
// taken for a file name.
void AddScriptAssets(const TQelEventScriptList& lines, TAssetNames& names)
{
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const TQelEventScriptLine& line = lines.Line(i);
        switch (line.CommandCode) {
        case 11510: case 10660: names.Music.insert(line.Text); break;
        case 11550: case 10670: names.Sound.insert(line.Text); break;
        case 10130: case 10640: names.Pictures[pfFaceSet].insert(line.Text); break;
        case 10630: case 10650: names.Pictures[pfCharSet].insert(line.Text); break;
        case 10680: names.Pictures[pfSystem].insert(line.Text); break;
        case 11720: names.Pictures[pfPanorama].insert(line.Text); break;
        case 11110: names.Pictures[pfPicture].insert(line.Text); break;
        case 13210: names.Pictures[pfBackdrop].insert(line.Text); break;
        }
    }
}

TEST(DemoGame, EveryMusicSoundAndPictureItNamesIsThere)
{
    TQelDataBase database;
    database.Load(BuiltDemo);
    TQelMapTree tree;
    tree.Load(BuiltDemo);
    TAssetNames names;
    const TQelSystem& s = *DbSystem;
    // Pointers keep the list from copying the records; the names are copied into the set.
    for (const TQelMusic* music : {&s.TitleMusic, &s.BattleMusic, &s.VictoryMusic, &s.InnMusic, &s.BoatMusic,
                                   &s.ShipMusic, &s.AirshipMusic, &s.GameOverMusic})
        names.Music.insert(music->Name);
    for (const TQelSound* sound :
         {&s.CursorSound, &s.DecisionSound, &s.CancelSound, &s.BuzzerSound, &s.BattleStartSound, &s.EscapeSound,
          &s.EnemyAttackSound, &s.EnemyDamagedSound, &s.HeroDamagedSound, &s.MissSound, &s.EnemyDefeatedSound,
          &s.ItemSound})
        names.Sound.insert(sound->Name);
    names.Pictures[pfTitle].insert(s.TitlePicture);
    names.Pictures[pfGameOver].insert(s.GameOverPicture);
    names.Pictures[pfSystem].insert(s.SystemGraphic);
    names.Pictures[pfBackdrop].insert(s.BattleTestBackdrop);
    for (const std::string* charSet : {&s.BoatCharSet, &s.ShipCharSet, &s.AirshipCharSet})
        names.Pictures[pfCharSet].insert(*charSet);
    for (int i = 0; i < DbHeroes->Count(); ++i) {
        names.Pictures[pfFaceSet].insert(DbHeroes->ItemByIndex(i)->FaceName);
        names.Pictures[pfCharSet].insert(DbHeroes->ItemByIndex(i)->CharSetName);
    }
    for (int i = 0; i < DbTileSets->Count(); ++i) names.Pictures[pfChipSet].insert(DbTileSets->ItemByIndex(i)->PictureName);
    for (int i = 0; i < DbSkills->Count(); ++i) names.Sound.insert(DbSkills->ItemByIndex(i)->Sound.Name);
    for (int i = 0; i < DbMonsters->Count(); ++i) names.Pictures[pfMonster].insert(DbMonsters->ItemByIndex(i)->PictureName);
    for (int i = 0; i < DbTerrains->Count(); ++i) names.Pictures[pfBackdrop].insert(DbTerrains->ItemByIndex(i)->Backdrop);
    for (int i = 0; i < DbAnimations->Count(); ++i) {
        const TQelAnimationTiming& timings = DbAnimations->ItemByIndex(i)->Timings;
        // An animation names its sounds in its timings, so the effects are gathered from there and
        // not from the animation record itself.
        for (int t = 0; t < timings.Count(); ++t) names.Sound.insert(timings.ItemByIndex(t)->Sound.Name);
        names.Pictures[pfBattle].insert(DbAnimations->ItemByIndex(i)->PictureName);
    }
    for (int i = 0; i < DbCommonEvents->Count(); ++i) AddScriptAssets(DbCommonEvents->ItemByIndex(i)->Lines, names);
    for (int g = 0; g < DbMonsterGroups->Count(); ++g) {
        const TQelBattleEventPage& pages = DbMonsterGroups->ItemByIndex(g)->BattlePages;
        for (int p = 0; p < pages.Count(); ++p) AddScriptAssets(pages.ItemByIndex(p)->Lines, names);
    }
    // Areas are not skipped here, because music and backdrop are stored in the tree entry and need
    // no map file.
    for (int i = 0; i < tree.Count(); ++i) {
        names.Music.insert(tree.ItemByIndex(i)->Music.Name);
        names.Pictures[pfBackdrop].insert(tree.ItemByIndex(i)->Backdrop);
    }
    for (int32_t id : {dmTown, dmField, dmGarden, dmHillside}) {
        TQelMap map;
        map.LoadMap(BuiltDemo, id);
        names.Pictures[pfPanorama].insert(map.PanoramaName);
        for (int e = 0; e < map.Events.Count(); ++e) {
            const TQelEventPage& pages = map.Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p) {
                AddScriptAssets(pages.ItemByIndex(p)->Lines, names);
                names.Pictures[pfCharSet].insert(pages.ItemByIndex(p)->CharSetName);
                const TQelMoveRoute& route = pages.ItemByIndex(p)->MoveRoute;
                // Only route command 35 has its sound name collected; the other route commands add
                // nothing.
                for (int32_t c = 0; c < route.Count(); ++c)
                    if (route.Command(c).CommandCode == 35) names.Sound.insert(route.Command(c).SoundName);
            }
        }
    }

    // FindAssetFile gets a folder name such as "Music" without a root, so the root has to be set
    // before the first lookup.
    ExeFolder = BuiltDemo;
    auto expectFound = [](const std::set<std::string>& set, const char* folder, const std::vector<std::string>& kinds) {
        for (const std::string& name : set) {
            // An empty name and "(OFF)" both mean that no file is wanted. "(OFF)" is also what a
            // reset music or sound record holds.
            if (name.empty() || name == "(OFF)") continue;
            // The lookup counts as failed when it gives back the name unchanged, so the test
            // compares with the name and not with an empty string.
            EXPECT_NE(FindAssetFile(name, folder, kinds), name) << folder << "/" << name;
        }
    };
    expectFound(names.Music, "Music", MusicExtensions);
    expectFound(names.Sound, "Sound", SoundExtensions);
    for (int f = 0; f < 11; ++f) expectFound(names.Pictures[f], PictureFolders[f], PictureExtensions);
    // A check over an empty set would pass, so this makes sure that the collecting above found a
    // fair number of sounds.
    EXPECT_GE(names.Sound.size(), 12u);
}

TEST(DemoGame, ItsPicturesMusicAndSoundsDecode)
{
    int files = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(BuiltDemo)) {
        std::string path = file.path().string(), error;
        // The walk also visits folders, which cannot be read as files, so they get an empty
        // buffer.
        std::vector<uint8_t> bytes = file.is_regular_file() ? ReadWholeFile(path) : std::vector<uint8_t>();
        if (file.path().extension() == ".png") {
            TOrvaneBitmap picture;
            LoadPngFile(picture, path);
            // Loading alone is not enough: the picture must also keep its 8-bit palette format.
            EXPECT_EQ(picture.PixelFormat(), TOrvanePixelFormat::pf8bit) << path;
            // The pictures whose size the drawing code relies on.
            std::string folder = file.path().parent_path().filename().string();
            // System.png is recognised by file name before the folder is considered and must be
            // 160 by 80. Tile sets must be 480 by 256 and character sets 288 by 256. Other
            // pictures are compared with their own size, so that the check passes for them.
            std::pair<int, int> size = file.path().filename() == "System.png" ? std::pair{160, 80}
                                       : folder == "ChipSet"                 ? std::pair{480, 256}
                                       : folder == "CharSet"                 ? std::pair{288, 256}
                                                                             : std::pair{picture.Width(), picture.Height()};
            EXPECT_EQ(std::pair(picture.Width(), picture.Height()), size) << path;
        } else if (file.path().extension() == ".mid") {
            std::vector<uint8_t> midi;
            EXPECT_TRUE(ExtractMidi(bytes, midi, error)) << path << ": " << error;
            ++files;
        } else if (file.path().extension() == ".wav") {
            TWaveData wave;
            EXPECT_TRUE(DecodeWave(bytes, wave, error)) << path << ": " << error;
            ++files;
        }
    }
    // Only .mid and .wav files are counted. Without this limit an empty folder would pass, because
    // the loop would have nothing to test.
    EXPECT_GT(files, 20) << "music and sound files";
}

std::string FileText(const std::string& path)
{
    // The bytes are copied into a string unchanged, so comparing two results compares the files
    // exactly, including zero bytes.
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(DemoGame, GenerationIsDeterministicAndTheBuiltDemoIsCurrent)
{
    // Two separate folders, so that the second run cannot find or reuse what the first one wrote.
    TTempFolder first, second;
    WriteDemoGame(first.Path());
    WriteDemoGame(second.Path());
    std::set<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(first.Path())) {
        if (!file.is_regular_file()) continue;
        // The name is kept relative to the root, with its subfolder, so that it can be appended to
        // each of the three roots compared below.
        std::string name = std::filesystem::relative(file.path(), first.Path()).string();
        names.insert(name);
        std::string generated = FileText(first.Path() + name);
        EXPECT_EQ(generated, FileText(second.Path() + name)) << name;
        // Fails when the generator has changed but the demo folder was not built again.
        EXPECT_EQ(generated, FileText(BuiltDemo + name)) << name << " of the build is stale";
    }
    // The loop above accepts whatever was generated, even nothing at all. This list makes sure
    // that the main files and the maps are among it.
    for (const char* name : {"MYR_RT.qdb", "MYR_RT.qmt", "MYR_RT.ini", "Map0001.qmu", "Map0002.qmu", "Map0004.qmu", "Map0005.qmu", "Map0012.qmu", "Map0014.qmu"})
        EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
