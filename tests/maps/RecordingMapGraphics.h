#pragma once
// Map graphics that record what the map asks of them.

#include "data/QD_MapGraphics.h"
#include "host/Exception.h"

#include <string>
#include <vector>

class TRecordingTileSetGraphic : public TMapTileSetGraphic {
public:
    void SetChipSet(const TQelChipSetItem* chipSet) override { ChipSets.push_back(chipSet); }

    std::vector<const TQelChipSetItem*> ChipSets;
};

// Logs "clear", "acquire NAME" and "prune"; acquiring FailingName raises.
class TRecordingCharSetCache : public TMapCharSetCache {
public:
    void ClearUsed() override { Log.push_back("clear"); }
    int Acquire(const std::string& name) override
    {
        Log.push_back("acquire " + name);
        if (name == FailingName) throw Exception("Invalid PNG Image");
        return static_cast<int>(Log.size());
    }
    void Prune() override { Log.push_back("prune"); }

    std::vector<std::string> Log;
    std::string FailingName;
};
