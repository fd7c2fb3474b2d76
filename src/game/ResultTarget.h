#pragma once
// Where a scene leaves its result for the event script that opened it: the
// branch byte of the script's frame. The interpreter supplies the target;
// once that frame has ended the target is no longer valid and a result is
// dropped instead of landing in memory the frame no longer owns.

#include <cstdint>

class TQelgResultTarget {
public:
    virtual ~TQelgResultTarget() = default;
    virtual bool Valid() const = 0;
    virtual void Write(uint8_t value) const = 0;
};
