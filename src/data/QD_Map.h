#pragma once
// Map files (Map%.4d.qmu): the current map's tile set, size, wrapping,
// panorama, two layers of tile ids and its events.

#include "data/Catalog.h"
#include "data/QD_Event.h"
#include "data/QD_MapGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The leading BER string of the map tree and of every map file.
inline constexpr const char* MapFileSignature = "DRELVANISK";

// One layer of tiles, row-major (cell (x, y) at x + y * Width).
class TQelMapLayer {
public:
    // Far above any real map; a size beyond it in a file is damage, not a map.
    static constexpr int32_t MaxSide = 500;

    explicit TQelMapLayer(uint16_t fill) : Fill(fill) { Reset(); }

    // The tile id at (x, y); outside the layer, wrapped where the layer wraps,
    // else -1. A layer without cells answers -1 everywhere.
    int32_t GetTile(int32_t x, int32_t y) const
    {
        if (x < 0 || x >= Width) {
            if (!WrapX || Width <= 0) return -1;
            x %= Width;
            if (x < 0) x += Width;
        }
        if (y < 0 || y >= Height) {
            if (!WrapY || Height <= 0) return -1;
            y %= Height;
            if (y < 0) y += Height;
        }
        return Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(Width)];
    }

    // Raises EReadError for a negative size or one beyond MaxSide.
    static void CheckSize(int32_t width, int32_t height);
    // New cells hold Fill; old cells keep their (x, y). A size that CheckSize
    // refuses leaves the layer as it was.
    void Resize(int32_t width, int32_t height);
    // 20 x 15 cells of Fill.
    void Reset();

    int32_t Width = 0;
    int32_t Height = 0;
    bool WrapX = false;
    bool WrapY = false;
    std::vector<uint16_t> Tiles;
    uint16_t Fill;
};

// A record stored in a file of its own: the signature, then its chunks.
class TQelBaseMapUnit : public TCatalogItem {
public:
    using TCatalogItem::TCatalogItem;

    // Reads the whole file, then its image.
    void LoadFromFile(const std::string& path);
    virtual void LoadFromFileImage(TReadStream& image);
    virtual void SaveToFile(const std::string& path);

    uint8_t Dirty = 0;
};

class TQelMap : public TQelBaseMapUnit {
public:
    explicit TQelMap(int32_t id = 0);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // A map whose size CheckSize refuses raises EReadError, with or without
    // layer chunks. Also hands the tile set to the tile-set graphic and registers the
    // pages' character sets.
    void LoadFromFileImage(TReadStream& image) override;
    // Counts the save, then writes the file.
    void SaveToFile(const std::string& path) override;

    // Reads Map%.4d.qmu of the game folder and takes the id.
    void LoadMap(const std::string& gameFolder, int32_t id);
    void SetWrapKind(uint8_t kind);
    bool WrapsHorizontally() const { return WrapKind == 2 || WrapKind == 3; }
    bool WrapsVertically() const { return WrapKind == 1 || WrapKind == 3; }
    // Marks the character sets of every event page used in the cache, then
    // lets the cache free the others.
    void PreloadCharSets();

    int32_t TileSetId = 1;
    int32_t Width = 20;
    int32_t Height = 15;
    uint8_t WrapKind = 0;
    uint8_t PanoramaEnabled = 0;
    std::string PanoramaName;
    uint8_t PanoramaLoopH = 0;
    uint8_t PanoramaLoopV = 0;
    uint8_t PanoramaAutoH = 0;
    int32_t PanoramaSpeedH = 0;
    uint8_t PanoramaAutoV = 0;
    int32_t PanoramaSpeedV = 0;
    TQelMapLayer LowerLayer{0};
    TQelMapLayer UpperLayer{10000};
    TQelEvent Events;
    std::unique_ptr<TMapTileSetGraphic> ChipSetGraphic = std::make_unique<TNullMapTileSetGraphic>();
    std::unique_ptr<TMapCharSetCache> CharSetGraphic = std::make_unique<TNullMapCharSetCache>();
    int32_t SaveCounter = 0;

private:
    void DescribeLayer(TQelMapLayer& layer, TCatalogVarData& varData, bool reading);
};

// "Map0003.qmu" for map 3: the id zero-padded to at least four digits.
std::string MapFileName(int32_t id);
