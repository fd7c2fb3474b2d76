/*
 * Reads and writes map files and keeps the two tile layers, the events and the graphics in line
 * with the map's fields. A load resets the map, reads the signature and chunks, then sets up what
 * depends on them: wrapping, tile set and character sets. A save builds the full image in memory
 * before writing the file. Whoever changes Width or Height must resize both layers too, because
 * writing uses each layer's own size.
 */
#include "data/QD_Map.h"

#include "data/DataBaseObj.h"
#include "data/FileOutput.h"
#include "data/QD_ChipSet.h"
#include "data/StreamUtils.h"
#include "host/Files.h"

#include <algorithm>
#include <cstdio>

void TQelMapLayer::CheckSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0 || int64_t{width} > MaxSide || int64_t{height} > MaxSide) throw EReadError();
}

void TQelMapLayer::Resize(int32_t width, int32_t height)
{
    // Checked before allocating, so a bad size raises with the layer unchanged.
    CheckSize(width, height);
    std::vector<uint16_t> tiles(static_cast<size_t>(int64_t{width} * height), Fill);
    int32_t keepWidth = std::min(width, Width);
    int32_t keepHeight = std::min(height, Height);
    // Old and new rows can differ in length, so cells are copied one by one: widening from 20 to
    // 30 moves cell (3, 2) from index 43 to 63.
    for (int32_t y = 0; y < keepHeight; ++y)
        for (int32_t x = 0; x < keepWidth; ++x)
            tiles[static_cast<size_t>(x + y * width)] = Tiles[static_cast<size_t>(x + y * Width)];
    Tiles = std::move(tiles);
    Width = width;
    Height = height;
}

void TQelMapLayer::Reset()
{
    Resize(20, 15);
    // Resize keeps the overlapping tiles, so the old ones still have to be overwritten.
    std::fill(Tiles.begin(), Tiles.end(), Fill);
}

void TQelBaseMapUnit::LoadFromFile(const std::string& path)
{
    ParseFileImage(path, [this](TReadStream& image) { LoadFromFileImage(image); });
}

void TQelBaseMapUnit::LoadFromFileImage(TReadStream& image)
{
    ReadSignature(image, MapFileSignature);
    LoadFromStream(image);
}

void TQelBaseMapUnit::SaveToFile(const std::string& path)
{
    TMemoryStream stream;
    WriteBerString(stream, MapFileSignature);
    SaveToStream(stream);
    WriteWholeFile(path, stream.Bytes());
    // Reached only when the write raised nothing, so a failed save leaves the flag as it was.
    Dirty = 0;
}

TQelMap::TQelMap(int32_t id) : TQelBaseMapUnit(id) { Reset(); }

void TQelMap::DescribeLayer(TQelMapLayer& layer, TCatalogVarData& varData, bool reading)
{
    // The layer takes the size read so far; its cells are copied only when
    // the chunk holds exactly that many.
    if (reading) layer.Resize(Width, Height);
    varData.InitBlock(layer.Tiles.data(), static_cast<int32_t>(layer.Tiles.size() * sizeof(uint16_t)));
}

void TQelMap::Describe(int32_t id, TCatalogVarData& d, bool reading)
{
    switch (id) {
    case 1: d.InitInteger(TileSetId, 1); break;
    case 2: d.InitInteger(Width, 20); break;
    case 3: d.InitInteger(Height, 15); break;
    case 11: d.InitBlock(WrapKind); break;
    case 31: d.InitBoolean(PanoramaEnabled, false); break;
    case 32: d.InitString(PanoramaName, true); break;
    case 33: d.InitBoolean(PanoramaLoopH, false); break;
    case 34: d.InitBoolean(PanoramaLoopV, false); break;
    case 35: d.InitBoolean(PanoramaAutoH, false); break;
    case 36: d.InitInteger(PanoramaSpeedH, 0); break;
    case 37: d.InitBoolean(PanoramaAutoV, false); break;
    case 38: d.InitInteger(PanoramaSpeedV, 0); break;
    case 71: DescribeLayer(LowerLayer, d, reading); break;
    case 72: DescribeLayer(UpperLayer, d, reading); break;
    case 81: d.InitList(Events); break;
    case 91: d.InitInteger(SaveCounter, 0); break;
    }
}

void TQelMap::Reset()
{
    TileSetId = 1;
    Width = 20;
    Height = 15;
    WrapKind = 0;
    PanoramaEnabled = 0;
    PanoramaName.clear();
    PanoramaLoopH = PanoramaLoopV = PanoramaAutoH = PanoramaAutoV = 0;
    PanoramaSpeedH = PanoramaSpeedV = 0;
    LowerLayer.Reset();
    UpperLayer.Reset();
    Events.Clear();
    SaveCounter = 0;
}

void TQelMap::LoadFromFileImage(TReadStream& image)
{
    // Absent chunks leave a field as it is, so the previous map must go first; a load that fails
    // later does not bring it back.
    Reset();
    TQelBaseMapUnit::LoadFromFileImage(image);
    // Covers a file without layer chunks, for which DescribeLayer has checked no size.
    TQelMapLayer::CheckSize(Width, Height);
    // Describe set only the field; this passes the wrapping on to both layers.
    SetWrapKind(WrapKind);
    ChipSetGraphic->SetChipSet(&DbTileSets->ChipSetById(TileSetId));
    PreloadCharSets();
}

void TQelMap::SaveToFile(const std::string& path)
{
    // Raised before writing so that the file holds the new number: the first save of a fresh map
    // stores 1.
    ++SaveCounter;
    TQelBaseMapUnit::SaveToFile(path);
}

void TQelMap::LoadMap(const std::string& gameFolder, int32_t id)
{
    LoadFromFile(PathInFolder(gameFolder, MapFileName(id)));
    // The id is not among the chunks, so it comes from the caller, and only after a load that
    // succeeded.
    SetId(id);
}

void TQelMap::SetWrapKind(uint8_t kind)
{
    WrapKind = kind;
    for (TQelMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        layer->WrapX = WrapsHorizontally();
        layer->WrapY = WrapsVertically();
    }
}

void TQelMap::PreloadCharSets()
{
    CharSetGraphic->ClearUsed();
    try {
        for (int e = 0; e < Events.Count(); ++e) {
            TQelEventPage& pages = Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p) {
                const std::string& name = pages.ItemByIndex(p)->CharSetName;
                if (!name.empty()) CharSetGraphic->Acquire(name);
            }
        }
    } catch (...) {
        // The round begun by ClearUsed is closed on failure too, before the error travels on.
        CharSetGraphic->Prune();
        throw;
    }
    CharSetGraphic->Prune();
}

std::string MapFileName(int32_t id)
{
    char name[32];
    // The precision pads to four digits without cutting longer ids: 7 gives Map0007.qmu, 12345
    // gives Map12345.qmu.
    std::snprintf(name, sizeof name, "Map%.4d.qmu", id);
    return name;
}
