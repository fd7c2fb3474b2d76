#pragma once
// The character-set cache of the current map: pictures of the CharSet folder,
// each loaded once into a sheet of its own, with a used mark so that a map
// change frees the unused ones once the cache holds 20 or more. Draws one
// 24 x 32 cell of a picture anchored at its bottom centre.

#include "data/QD_MapGraphics.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int CharSetWidth = 288;
constexpr int CharSetHeight = 256;
constexpr int CharCellWidth = 24;
constexpr int CharCellHeight = 32;
// Fewer cached pictures than this are all kept by Prune.
constexpr int CharSetKeepCount = 20;

enum TQelCharDrawMode {
    cdNormal = 0,
    cdDeepBush = 1,     // the bottom 11 rows at half opacity
    cdShallowBush = 2,  // the bottom 16 rows at half opacity
    cdTranslucent = 3,
};

class TQelCharSetGraphic : public TMapCharSetCache {
public:
    ~TQelCharSetGraphic() override { Clear(); }

    // Frees every picture; Transparent false, TransparencyLevel 0.
    void Clear();
    void ClearUsed() override;
    // Frees pictures not marked used, from the first, while 20 or more are
    // cached. The last entry is never examined.
    void Prune() override;
    // The cache index of the picture (names compare without letter case),
    // loading it when absent, and marks it used. A picture that cannot be read
    // raises, and stays cached as an empty sheet.
    int Acquire(const std::string& name) override;
    // -1 when absent.
    int IndexOf(const std::string& name) const;
    int Count() const { return static_cast<int>(Names.size()); }
    // Callers set its colour controls before Draw; none outside the cache.
    TOrvaneSheet* GetSheet(int index)
    {
        return index >= 0 && index < Count() ? Sheets[static_cast<size_t>(index)].get() : nullptr;
    }

    // Draws the cell of character 0..7, direction 0..3 and step frame 0..3 (3
    // shows column 1) with x the cell's horizontal centre and y its bottom
    // line. An index outside the cache or an unknown mode draws nothing.
    void Draw(TOrvaneBoard& board, int x, int y, int index, int character, int direction, int frame, int mode);

    std::vector<std::string> Names;
    std::vector<std::unique_ptr<TOrvaneSheet>> Sheets;
    std::vector<bool> Used;
    // Given to a picture's sheet before each drawing.
    bool Transparent = false;
    // Draws the next characters at half brightness (the shop's party
    // members who cannot use an item).
    bool Dim = false;
    // 0..7: the opacity of the next character drawn is 255 - 30 * level.
    int32_t TransparencyLevel = 0;

private:
    void Remove(size_t index);
};
