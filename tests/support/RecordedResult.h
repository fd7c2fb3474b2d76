#pragma once
// A script's branch byte as a scene sees it: it records what is written to
// it, or refuses as one whose script frame has ended.

#include <cstdint>
#include <vector>

#include "game/ResultTarget.h"

class TRecordedResult : public TQelgResultTarget {
public:
    TRecordedResult(std::vector<int>& writes, bool valid = true) : FWrites(writes), FValid(valid) {}
    bool Valid() const override { return FValid; }
    void Write(uint8_t value) const override { FWrites.push_back(value); }

private:
    std::vector<int>& FWrites;
    bool FValid;
};
