/*
 * Checks reading the map tree file: the entries, the display order, the active map and the start
 * position, in that order in the stream. Whole files come from a tree built in memory and written
 * out, while odd or damaged ones are put together by hand with a chunk writer. Both kinds go
 * through the fixture's folder and tree, so a later load in the same test also shows what an
 * earlier one left behind.
 */
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/StreamUtils.h"
#include "support/ChunkWriter.h"
#include "support/MapFiles.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Tree is loaded repeatedly within some tests, each load overwriting the same file in Folder.
class MapTree : public ::testing::Test {
protected:
    void LoadImage(const TBytes& image)
    {
        Folder.Write(MapTreeFileName, std::string(image.begin(), image.end()));
        Tree.LoadFromFile(Folder.Path() + MapTreeFileName);
    }

    TTempFolder Folder;
    TQelMapTree Tree;
};

// A world map (1) holding a town (2) holding an area (3) of its own.
void BuildTree(TQelMapTree& tree)
{
    // These references are used again after further GetOrCreate calls, and TreeOrder stores their
    // addresses, so creating an entry must not move the existing ones.
    TQelMapTreeItem& world = tree.GetOrCreate(1);
    world.Name = "World";
    world.MusicMode = 2;
    world.Music.Name = "Field";
    world.Music.Volume = 80;
    world.BackdropMode = 2;
    world.Backdrop = "Plains";
    world.TeleportMode = 1;
    world.EscapeMode = 1;
    world.SaveMode = 1;
    world.Encounters.GetOrCreate(1).GroupId = 3;
    world.Encounters.GetOrCreate(2).GroupId = 4;
    world.EncounterRate = 40;
    TQelMapTreeItem& town = tree.GetOrCreate(2);
    town.Name = "Town";
    town.ParentId = 1;
    town.MusicMode = 1;
    town.SaveMode = 2;
    TQelMapTreeItem& area = tree.GetOrCreate(3);
    area.Name = "Forest edge";
    area.ParentId = 2;
    area.MapType = TQelMapTreeItem::AreaMapType;
    area.AreaRect = {2, 3, 5, 6};
    area.Encounters.GetOrCreate(1).GroupId = 9;
    // Display order differs from id order.
    tree.TreeOrder = {&world, &area, &town};
    // The active map, the party's map and the airship's map are set apart from the display order;
    // the boat is left unset so that its zero can be checked after loading.
    tree.ActiveId = 2;
    tree.StartPosition.PartyMapId = 2;
    tree.StartPosition.PartyX = 4;
    tree.StartPosition.PartyY = 5;
    tree.StartPosition.AirshipMapId = 1;
    tree.StartPosition.AirshipX = 10;
    tree.StartPosition.AirshipY = 11;
}

TEST_F(MapTree, ATreeWithAChildAndAnAreaRoundTrips)
{
    TQelMapTree original;
    BuildTree(original);
    WriteMapTreeFile(Folder.Path(), original);
    Tree.Load(Folder.Path().substr(0, Folder.Path().size() - 1));  // the separator is added when missing

    EXPECT_EQ(CatalogDifference(original, Tree), "");
    ASSERT_EQ(Tree.TreeOrder.size(), 3u);
    // The order must point at the loaded tree's own entries. Comparing addresses catches pointers
    // to copies or to the tree that was written.
    EXPECT_EQ(Tree.TreeOrder[0], &Tree.MapById(1));
    EXPECT_EQ(Tree.TreeOrder[1], &Tree.MapById(3));
    EXPECT_EQ(Tree.TreeOrder[2], &Tree.MapById(2));
    EXPECT_EQ(Tree.ActiveId, 2);
    EXPECT_EQ(RecordDifference(original.StartPosition, Tree.StartPosition), "");
    EXPECT_EQ(Tree.PartyStart().PartyX, 4);
    EXPECT_EQ(Tree.StartPosition.BoatMapId, 0);
    EXPECT_EQ(Tree.StartPosition.AirshipY, 11);
    EXPECT_EQ(Tree.MapById(1).Music.Volume, 80);
    EXPECT_EQ(Tree.MapById(1).Encounters.ItemByIndex(1)->GroupId, 4);
    EXPECT_TRUE(Tree.MapById(3).IsArea());
    EXPECT_FALSE(Tree.MapById(2).IsArea());
    // Index 2 is the area because entries are counted apart from the display order, where the area
    // comes second.
    EXPECT_EQ(Tree.MapByIndex(2).Name, "Forest edge");
}

TEST_F(MapTree, AnAreaHoldsItsRectangleHalfOpen)
{
    // Left and top belong to the area, right and bottom do not: here x runs from 2 to 4 and y from
    // 3 to 5, so (4, 5) is inside and (5, 3) is outside.
    const TQelAreaRect rect{2, 3, 5, 6};
    const struct {
        int32_t X, Y;
        bool Inside;
    } cases[] = {{2, 3, true}, {4, 5, true}, {3, 4, true}, {5, 3, false},
                 {2, 6, false}, {1, 3, false}, {2, 2, false}, {5, 6, false}};
    for (const auto& c : cases) EXPECT_EQ(rect.Contains(c.X, c.Y), c.Inside) << c.X << ", " << c.Y;
}

TEST_F(MapTree, AbsentChunksLeaveTheirResetValues)
{
    // Entry 4 with only a name; its encounter 1 stored without chunk 1.
    TBytes encounters = TChunkWriter().Ber(1).Ber(1).End();
    // An entry list is a count, then for each entry its id, its chunks and an end mark; the
    // encounter list nested in chunk 41 has the same layout. In the file below, the entries are
    // followed by one ordered id (4), active id 0 and an empty start position.
    TBytes entries = TChunkWriter().Ber(1).Ber(4).StringChunk(1, "Cave").Chunk(41, encounters).End();
    LoadImage(TChunkWriter().String(MapFileSignature).Bytes(entries).Ber(1).Ber(4).Ber(0).End());
    const TQelMapTreeItem& cave = Tree.MapById(4);
    EXPECT_EQ(cave.EncounterRate, 25);
    EXPECT_EQ(cave.MusicMode, 0);
    EXPECT_EQ(cave.Music.Name, "(OFF)");
    ASSERT_EQ(cave.Encounters.Count(), 1);
    EXPECT_EQ(cave.Encounters.ItemByIndex(0)->GroupId, 1);
    // An index past the end or below zero gives null here, unlike MapByIndex on the tree, which
    // raises.
    EXPECT_EQ(cave.Encounters.ItemByIndex(1), nullptr);
    EXPECT_EQ(cave.Encounters.ItemByIndex(-1), nullptr);
    EXPECT_EQ(Tree.StartPosition.PartyMapId, 0);
    // With PartyMapId 0 there is no start to give. The try block, rather than EXPECT_THROW, lets
    // the message be checked too.
    try {
        Tree.PartyStart();
        ADD_FAILURE() << "a tree without a start map gave a start";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Create Start Party Position");
    }
}

TEST_F(MapTree, ARepeatedEntryKeepsNothingOfItsFirstBody)
{
    // The first body sets a name, parent 5, a map type and a rectangle stored as four
    // little-endian 32-bit numbers: 1, 1, 9, 9. The second body for the same id sets only the
    // encounter rate, so anything else that survives came from the first.
    TBytes first = TChunkWriter()
                       .StringChunk(1, "Old")
                       .IntegerChunk(2, 5)
                       .Chunk(4, {2})
                       .Chunk(51, {1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0})
                       .End();
    TBytes second = TChunkWriter().IntegerChunk(44, 7).End();
    // The count says two entries, yet both carry id 1, so the tree ends up with one.
    LoadImage(TChunkWriter().String(MapFileSignature).Ber(2).Ber(1).Bytes(first).Ber(1).Bytes(second)
                  .Ber(0).Ber(0).End());
    ASSERT_EQ(Tree.Count(), 1);
    const TQelMapTreeItem& entry = Tree.MapById(1);
    EXPECT_EQ(entry.EncounterRate, 7);
    EXPECT_EQ(entry.Name, "");
    EXPECT_EQ(entry.ParentId, 0);
    EXPECT_FALSE(entry.IsArea());
    EXPECT_EQ(entry.AreaRect.Right, 0);
}

TEST_F(MapTree, ANegativeTreeOrderCountNamesNoMapAndTheRestIsRead)
{
    TQelMapTree original;
    BuildTree(original);
    TChunkWriter start;
    start.IntegerChunk(1, 2).End();
    // After the count of -1 no ids follow, so the next number, 3, has to be read as the active id.
    // If the loader took it for an ordered id, the start position behind it would be read out of
    // step.
    LoadImage(TChunkWriter().String(MapFileSignature).Bytes(SaveBytes(original)).Ber(-1).Ber(3).Bytes(start));
    EXPECT_EQ(Tree.Count(), 3);
    EXPECT_TRUE(Tree.TreeOrder.empty());
    EXPECT_EQ(Tree.ActiveId, 3);
    EXPECT_EQ(Tree.StartPosition.PartyMapId, 2);
}

TEST_F(MapTree, LookupsAndDamagedFilesRaiseTheirErrors)
{
    TQelMapTree original;
    BuildTree(original);
    TBytes good = MapTreeFileImage(original);
    TBytes entries = SaveBytes(original);
    // Three bytes off the end cut into the start position, the last part of the file.
    TBytes truncated(good.begin(), good.end() - 3);
    // Each image breaks a different stage: an ordered id with no entry, a wrong signature, a
    // missing tail, and an order count of 2147483647 with almost no bytes behind it. Only the
    // first is a lookup error; the others are read errors.
    const struct {
        const char* What;
        TBytes Image;
        const char* Message;
    } cases[] = {
        {"tree order names a missing id",
         TChunkWriter().String(MapFileSignature).Bytes(entries).Ber(2).Ber(1).Ber(7).Ber(0).End(), "Invalid Map"},
        {"database signature", TChunkWriter().String("DRELVANISKO").Bytes(entries).Ber(0).Ber(0).End(),
         "Stream read error"},
        {"truncated start position", truncated, "Stream read error"},
        {"huge tree order", TChunkWriter().String(MapFileSignature).Bytes(entries).Ber(0x7FFFFFFF).End(),
         "Stream read error"},
    };
    for (const auto& c : cases) {
        try {
            LoadImage(c.Image);
            ADD_FAILURE() << c.What << " loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Message) << c.What;
        }
    }
    // Loading a good file into the tree that has just failed four times shows that a failure does
    // not spoil later loads.
    LoadImage(good);
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type. With three maps loaded, index 3 is the first one past the end.
    for (auto lookup : {+[](TQelMapTree& t) { t.MapById(99); }, +[](TQelMapTree& t) { t.MapById(0); },
                        +[](TQelMapTree& t) { t.MapByIndex(3); }, +[](TQelMapTree& t) { t.MapByIndex(-1); }}) {
        try {
            lookup(Tree);
            ADD_FAILURE() << "lookup of an absent map succeeded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Invalid Map");
        }
    }
    EXPECT_THROW(TQelMapTree().LoadFromFile(Folder.Path() + "missing.qmt"), EFOpenError);

    // A reload replaces the order; a failed one leaves no order naming freed entries.
    LoadImage(good);
    // Three and not six: the same file has now been loaded twice in a row.
    EXPECT_EQ(Tree.TreeOrder.size(), 3u);
    // Cutting four bytes makes the load fail inside the entries, before any order is read.
    // TreeOrder holds raw pointers, so it has to be emptied together with the entries of the
    // previous load.
    TBytes brokenEntries(entries.begin(), entries.end() - 4);
    EXPECT_THROW(LoadImage(TChunkWriter().String(MapFileSignature).Bytes(brokenEntries)), EReadError);
    EXPECT_EQ(Tree.Count(), 0);
    EXPECT_TRUE(Tree.TreeOrder.empty());
}

}  // namespace
