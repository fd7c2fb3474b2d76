// The map file reader over any file image. A map that loads has layers of
// the size they claim, answers every lookup, and reads back unchanged once
// written: the first write may still change a layer whose chunk was missing
// or of the wrong length.

#include "FuzzTarget.h"

#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "support/ChunkWriter.h"
#include "support/MapFiles.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"

namespace {

// The demo's two tile sets, so that its maps load.
TQelDataBase& Database()
{
    static TQelDataBase* database = [] {
        auto* made = new TQelDataBase;
        DbTileSets->GetOrCreate(2);
        return made;
    }();
    return *database;
}

void CheckLayer(const TQelMapLayer& layer)
{
    FuzzCheck(layer.Width >= 0 && layer.Height >= 0 && layer.Width <= TQelMapLayer::MaxSide &&
                  layer.Height <= TQelMapLayer::MaxSide,
              "a layer's size is within bounds");
    FuzzCheck(layer.Tiles.size() == static_cast<size_t>(layer.Width) * static_cast<size_t>(layer.Height),
              "a layer holds its cells");
    int32_t sum = 0;
    for (int32_t y = -layer.Height - 1; y <= layer.Height + 1; y += layer.Height / 4 + 1)
        for (int32_t x = -layer.Width - 1; x <= 2 * layer.Width + 1; ++x) sum += layer.GetTile(x, y) & 1;
    FuzzCheck(sum >= 0, "lookups answer");
}

std::vector<uint8_t> WriteMap(TQelMap& map)
{
    return SignedFileImage(SaveBytes(map));
}

// What we wrote ourselves must load.
void LoadWritten(TQelMap& map, TReadStream& image)
{
    try {
        map.LoadFromFileImage(image);
    } catch (const Exception& e) {
        FuzzCheck(false, ("a written map loads: " + e.Message).c_str());
    }
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    Database();
    TQelMap map;
    TReadStream image(data, size);
    map.LoadFromFileImage(image);
    CheckLayer(map.LowerLayer);
    CheckLayer(map.UpperLayer);

    TQelMap written;
    std::vector<uint8_t> first = WriteMap(map);
    TReadStream firstImage(first);
    LoadWritten(written, firstImage);
    std::vector<uint8_t> second = WriteMap(written);
    TQelMap again;
    TReadStream secondImage(second);
    LoadWritten(again, secondImage);
    FuzzCheck(secondImage.AtEnd(), "a written map reads back whole");
    FuzzCheck(RecordDifference(written, again).empty(), "a written map reads back equal");
    FuzzCheck(WriteMap(again) == second, "writing is stable");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    Database();
    std::vector<std::vector<uint8_t>> corpus;
    TQelMap town(1), field(2), small(3);
    BuildDemoTown(town);
    BuildDemoField(field);
    SizeMap(small, 3, 2);
    small.SetWrapKind(1);
    for (TQelMap* map : {&town, &field, &small}) corpus.push_back(WriteMap(*map));
    // No layers, and a short upper layer.
    corpus.push_back(SignedFileImage(TChunkWriter().IntegerChunk(2, 4).IntegerChunk(3, 1).Chunk(72, {0x10, 0x27}).End()));
    return corpus;
}
