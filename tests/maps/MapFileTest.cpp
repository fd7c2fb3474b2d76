#include "RecordingMapGraphics.h"
#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "data/StreamUtils.h"
#include "support/ChunkWriter.h"
#include "support/MapFiles.h"
#include "support/RecordCompare.h"
#include "support/ScriptBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Map lives for a whole test, so with repeated loads each one has to replace what the previous one
// left, including after a failure.
class MapFile : public ::testing::Test {
protected:
    // Loads the map file of the given body (signature first) as map 1.
    void LoadBody(const TBytes& body)
    {
        TBytes image = SignedFileImage(body);
        Folder.Write(MapFileName(1), std::string(image.begin(), image.end()));
        Map.LoadMap(Folder.Path(), 1);
    }

    TTempFolder Folder;
    TQelDataBase Database;
    TQelMap Map;
};

// Every tile of both layers distinct, so a shifted or swapped cell shows.
void PaintLayers(TQelMap& map)
{
    for (int32_t y = 0; y < map.Height; ++y)
        for (int32_t x = 0; x < map.Width; ++x) {
            // Cells are stored row by row, the same order the layer chunks use.
            size_t cell = static_cast<size_t>(x + y * map.Width);
            // Goes up by 7 per column and 1 per row, staying within 5000 to 5143.
            map.LowerLayer.Tiles[cell] = static_cast<uint16_t>(5000 + (x * 7 + y) % 144);
            map.UpperLayer.Tiles[cell] = static_cast<uint16_t>(10000 + x * 3 + y);
        }
}

void AddEvents(TQelMap& map)
{
    // Ids 1 and 3 leave a gap, so an event has to come back under its stored id and not its
    // position.
    TQelEventItem& door = map.Events.GetOrCreate(1);
    door.Name = "Door";
    door.X = 4;
    door.Y = 7;
    TQelEventPageItem& closed = door.Pages.GetOrCreate(1);
    closed.CharSetName = "Doors";
    closed.Trigger = 0;
    TScriptBuilder().Line(10110, 0, "Locked.").Line(10150, 0, "", {1, 5, 0}).End().Into(closed);
    TQelEventPageItem& open = door.Pages.GetOrCreate(2);
    open.Condition.ConditionMask = 1;
    open.Condition.SwitchA = 5;
    open.MoveType = 6;
    // Three steps, one of them carrying a parameter. The round trip test counts them.
    TRouteBuilder().Move(1).Switch(32, 7).Move(11).Into(open.MoveRoute);
    open.MoveRoute.Repeat = 0;
    TQelEventItem& guard = map.Events.GetOrCreate(3);
    // The last cell of a 20 by 15 map, so AddEvents expects at least that size.
    guard.X = 19;
    guard.Y = 14;
    guard.Pages.GetOrCreate(1).Trigger = 4;
}

TEST_F(MapFile, AMapWithBothLayersAndEventsRoundTrips)
{
    TQelMap original(7);
    // Sizing comes first, since PaintLayers runs over the map's width and height.
    SizeMap(original, 20, 15);
    PaintLayers(original);
    AddEvents(original);
    original.WrapKind = 2;
    original.PanoramaEnabled = 1;
    original.PanoramaName = "Sky";
    original.PanoramaAutoV = 1;
    original.PanoramaSpeedV = -3;
    original.SaveCounter = 41;
    WriteMapFile(Folder.Path(), original);
    // Writing counts the save in the map object itself, taking 41 to 42.
    EXPECT_EQ(original.SaveCounter, 42);

    // Map takes ownership through reset below. The raw pointers are kept to read the logs and are
    // good as long as Map holds the objects.
    auto* tiles = new TRecordingTileSetGraphic;
    auto* charSets = new TRecordingCharSetCache;
    Map.ChipSetGraphic.reset(tiles);
    Map.CharSetGraphic.reset(charSets);
    Map.LoadMap(Folder.Path().substr(0, Folder.Path().size() - 1), 7);  // the separator is added when missing

    EXPECT_EQ(Map.Id, 7);
    // An empty string means that no field differs.
    EXPECT_EQ(RecordDifference(original, Map), "");
    EXPECT_EQ(Map.LowerLayer.Tiles, original.LowerLayer.Tiles);
    EXPECT_EQ(Map.UpperLayer.GetTile(19, 14), 10000 + 19 * 3 + 14);
    // Wrap kind 2 wraps horizontally, so column -1 is column 19: 10000 + 19 * 3 + 0.
    EXPECT_EQ(Map.UpperLayer.GetTile(-1, 0), 10000 + 19 * 3);
    ASSERT_EQ(Map.Events.Count(), 2);
    const TQelEventPageItem& open = Map.Events.EventById(1).Pages.PageById(2);
    EXPECT_EQ(open.MoveRoute.Count(), 3);
    EXPECT_EQ(Map.Events.EventById(1).Pages.PageById(1).Lines.Line(1).GetParam(1), 5);
    ASSERT_EQ(tiles->ChipSets.size(), 1u);
    EXPECT_EQ(tiles->ChipSets[0], DbTileSets->FindById(1));
    // Pages without a picture name ask for nothing, so Doors is the one acquired, between the
    // clear and the prune.
    EXPECT_EQ(charSets->Log, (std::vector<std::string>{"clear", "acquire Doors", "prune"}));
}

TEST_F(MapFile, WrapKindsSetBothLayers)
{
    // The kind works as two bits: 1 wraps vertically, 2 horizontally, and 3 both.
    const struct {
        uint8_t Kind;
        bool WrapX, WrapY;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        LoadBody(TChunkWriter().Chunk(11, {c.Kind}).End());
        EXPECT_EQ(Map.WrapKind, c.Kind);
        for (const TQelMapLayer* layer : {&Map.LowerLayer, &Map.UpperLayer}) {
            EXPECT_EQ(layer->WrapX, c.WrapX) << int(c.Kind);
            EXPECT_EQ(layer->WrapY, c.WrapY) << int(c.Kind);
        }
        // The body has no layer chunks, so the cells hold the default fill, 10000 above and 0
        // below. Off the edge a wrapping axis gives that fill, the other gives -1.
        EXPECT_EQ(Map.UpperLayer.GetTile(-1, 0), c.WrapX ? 10000 : -1) << int(c.Kind);
        EXPECT_EQ(Map.LowerLayer.GetTile(0, -1), c.WrapY ? 0 : -1) << int(c.Kind);
    }
}

// A layer chunk of the size read so far, each cell holding its own index + base.
TBytes LayerPayload(int32_t width, int32_t height, uint16_t base)
{
    TBytes payload;
    for (int32_t i = 0; i < width * height; ++i) {
        // Low byte first: 10000 is 0x2710 and is stored as 10 27.
        payload.push_back(static_cast<uint8_t>((base + i) & 0xFF));
        payload.push_back(static_cast<uint8_t>((base + i) >> 8));
    }
    return payload;
}

TEST_F(MapFile, AMissingLayerChunkLeavesTheDefaultLayer)
{
    LoadBody(TChunkWriter().IntegerChunk(2, 30).IntegerChunk(3, 20).Chunk(72, LayerPayload(30, 20, 10000)).End());
    EXPECT_EQ(Map.Width, 30);
    // The lower layer keeps its default 20 by 15 although the map is now 30 wide, so column 25
    // lies outside it and reads -1.
    EXPECT_EQ(Map.LowerLayer.Width, 20);
    EXPECT_EQ(Map.LowerLayer.Height, 15);
    EXPECT_EQ(Map.LowerLayer.GetTile(19, 14), 0);
    EXPECT_EQ(Map.LowerLayer.GetTile(25, 0), -1);
    EXPECT_EQ(Map.UpperLayer.Width, 30);
    // The last of 30 * 20 cells has index 599.
    EXPECT_EQ(Map.UpperLayer.GetTile(29, 19), 10000 + 599);
}

TEST_F(MapFile, ALayerChunkOfTheWrongLengthLeavesFillAtTheNewSize)
{
    // Based at 10001, so no cell of the payload equals the fill value 10000 and a partly read
    // layer would show.
    TBytes shortPayload = LayerPayload(25, 10, 10001);
    // One cell short: 498 bytes where 25 * 10 cells need 500.
    shortPayload.resize(shortPayload.size() - 2);
    LoadBody(TChunkWriter()
                 .IntegerChunk(2, 25)
                 .IntegerChunk(3, 10)
                 .Chunk(71, LayerPayload(25, 10, 5000))
                 .Chunk(72, shortPayload)
                 .IntegerChunk(91, 9)
                 .End());
    EXPECT_EQ(Map.LowerLayer.GetTile(24, 9), 5000 + 249);
    EXPECT_EQ(Map.UpperLayer.Width, 25);
    EXPECT_EQ(Map.UpperLayer.Height, 10);
    for (uint16_t tile : Map.UpperLayer.Tiles) ASSERT_EQ(tile, 10000);
    // The chunk after the bad one is still read, so the wrong length does not put the reader out
    // of step.
    EXPECT_EQ(Map.SaveCounter, 9);
}

TEST_F(MapFile, MapFileNamesAreZeroPaddedToFourDigits)
{
    EXPECT_EQ(MapFileName(3), "Map0003.qmu");
    // Four digits are a minimum; a longer number is not cut.
    EXPECT_EQ(MapFileName(12345), "Map12345.qmu");
    TQelMap big(12345);
    // A load fails when the database lacks the tile set, and set 1 is one it has.
    big.TileSetId = 1;
    WriteMapFile(Folder.Path(), big);
    Map.LoadMap(Folder.Path(), 12345);
    EXPECT_EQ(Map.Id, 12345);
}

TEST_F(MapFile, DamagedFilesRaiseTheirErrors)
{
    // Valid by itself, so the first two cases fail because of their signature alone.
    const TBytes goodBody = TChunkWriter().IntegerChunk(2, 5).End();
    // Sizes are checked even when no layer chunk uses them. In the huge area case 65536 * 65536 is
    // 2^32, which is 0 in 32 bits, so a product taken at that width would look harmless. The chunk
    // past the end announces 50 bytes and carries 3.
    const struct {
        const char* What;
        TBytes Image;
        const char* Message;
    } cases[] = {
        {"database signature", TChunkWriter().String("DRELVANISKO").Bytes(goodBody), "Stream read error"},
        {"other word", TChunkWriter().String("DRELVANISC").Bytes(goodBody), "Stream read error"},
        {"empty file", {}, "Stream read error"},
        {"no closing zero", SignedFileImage(TChunkWriter().IntegerChunk(2, 5)), "Stream read error"},
        {"chunk past the end", SignedFileImage(TChunkWriter().Chunk(32, 50, {'S', 'k', 'y'})), "Stream read error"},
        {"negative width", SignedFileImage(TChunkWriter().IntegerChunk(2, -1).Chunk(71, {}).End()), "Stream read error"},
        {"oversized height",
         SignedFileImage(TChunkWriter().IntegerChunk(3, 100000).Chunk(72, {}).End()), "Stream read error"},
        {"negative height without layers", SignedFileImage(TChunkWriter().IntegerChunk(3, -114).End()),
         "Stream read error"},
        {"huge area", SignedFileImage(TChunkWriter().IntegerChunk(2, 65536).IntegerChunk(3, 65536).Chunk(71, {}).End()),
         "Stream read error"},
        {"no such tile set", SignedFileImage(TChunkWriter().IntegerChunk(1, 2).End()), "Invalid ChipSet Name"},
    };
    for (const auto& c : cases) {
        Folder.Write(MapFileName(1), std::string(c.Image.begin(), c.Image.end()));
        try {
            Map.LoadMap(Folder.Path(), 1);
            // Reached when no exception came, so a damaged file that loads is reported with its
            // case name.
            ADD_FAILURE() << c.What << " loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Message) << c.What;
        }
    }
    // Map 2 was not written, so opening fails, with a type of its own and not the read error.
    EXPECT_THROW(Map.LoadMap(Folder.Path(), 2), EFOpenError);
}

TEST_F(MapFile, EveryPagePictureIsAcquiredInOrderAndThePruneRunsEvenAfterAFailure)
{
    TQelMap source(1);
    for (int32_t e : {2, 5}) {
        TQelEventItem& event = source.Events.GetOrCreate(e);
        // Names join event and page, so page 3 of event 2 is E23. Page 2 has no picture and must
        // be skipped.
        for (int32_t p : {1, 2, 3}) event.Pages.GetOrCreate(p).CharSetName = p == 2 ? "" : "E" + std::to_string(e * 10 + p);
    }
    WriteMapFile(Folder.Path(), source);
    auto* charSets = new TRecordingCharSetCache;
    Map.CharSetGraphic.reset(charSets);
    Map.LoadMap(Folder.Path(), 1);
    EXPECT_EQ(charSets->Log,
              (std::vector<std::string>{"clear", "acquire E21", "acquire E23", "acquire E51", "acquire E53", "prune"}));

    charSets->Log.clear();
    // The recorder logs the request for this name and then throws. The load stops there, so event
    // 5 is not reached, but the prune still has to run before the exception leaves LoadMap.
    charSets->FailingName = "E23";
    EXPECT_THROW(Map.LoadMap(Folder.Path(), 1), Exception);
    EXPECT_EQ(charSets->Log, (std::vector<std::string>{"clear", "acquire E21", "acquire E23", "prune"}));
}

}  // namespace
