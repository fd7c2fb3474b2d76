#pragma once
// What the current map needs of its tile-set graphic and of its character-set
// cache. The graphics layer implements both; the null versions serve a map
// that is loaded without drawing anything (tests, tools).

#include <string>

class TQelChipSetItem;

class TMapTileSetGraphic {
public:
    virtual ~TMapTileSetGraphic() = default;
    // Takes the map's tile set (or none) and loads its picture.
    virtual void SetChipSet(const TQelChipSetItem* chipSet) = 0;
};

class TMapCharSetCache {
public:
    virtual ~TMapCharSetCache() = default;
    virtual void ClearUsed() = 0;
    // The cache index of the picture, loading it when absent; marks it used.
    virtual int Acquire(const std::string& name) = 0;
    // Frees the pictures not used since ClearUsed once enough are cached.
    virtual void Prune() = 0;
};

class TNullMapTileSetGraphic : public TMapTileSetGraphic {
public:
    void SetChipSet(const TQelChipSetItem*) override {}
};

class TNullMapCharSetCache : public TMapCharSetCache {
public:
    void ClearUsed() override {}
    int Acquire(const std::string&) override { return -1; }
    void Prune() override {}
};
