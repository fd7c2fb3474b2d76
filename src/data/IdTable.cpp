/*
 * Reads, resizes and trims byte tables, taking the smaller of count and block size as the real
 * length.
 */
#include "data/IdTable.h"

uint8_t IdTableByte(const std::vector<uint8_t>& block, int32_t count, int32_t id, uint8_t outside)
{
    // With a count of 5 and 3 stored bytes, id 4 already reads as outside; id 0 must stop here
    // because its index would wrap.
    if (id < 1 || static_cast<size_t>(id) > PackedLength(count, block)) return outside;
    return block[static_cast<size_t>(id) - 1];
}

void ResizeIdTable(std::vector<uint8_t>& block, int32_t& count, int32_t n, uint8_t fill)
{
    if (n < 0) n = 0;
    // Entries beyond the old count are new even when the block held bytes there.
    block.resize(PackedLength(count, block));
    block.resize(static_cast<size_t>(n), fill);
    count = n;
}

void TrimIdTable(std::vector<uint8_t>& block, int32_t& count, uint8_t fill, int32_t limit)
{
    size_t used = PackedLength(count, block);
    while (used > 0 && block[used - 1] == fill) --used;
    // Comes before the cast, which would turn -1 into a huge limit that cuts nothing.
    if (limit < 0) limit = 0;
    if (used > static_cast<size_t>(limit)) used = static_cast<size_t>(limit);
    block.resize(used);
    count = static_cast<int32_t>(used);
}
