#pragma once
// Counted byte tables inside records: a count chunk plus a heap block, such
// as a hero's resistance ranks or an item's condition flags. Entry i holds
// the value for id i + 1; ids outside the stored range read a fixed default.

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of a block that its count covers (never more than it holds).
inline size_t PackedLength(int32_t count, const std::vector<uint8_t>& block)
{
    if (count <= 0) return 0;
    return static_cast<size_t>(count) < block.size() ? static_cast<size_t>(count) : block.size();
}

// The stored byte for id 1 .. count, `outside` for any other id.
uint8_t IdTableByte(const std::vector<uint8_t>& block, int32_t count, int32_t id, uint8_t outside);

// Resizes the table to n entries (0 for a negative n); new entries get `fill`.
void ResizeIdTable(std::vector<uint8_t>& block, int32_t& count, int32_t n, uint8_t fill);

// Before saving: drops the trailing entries equal to `fill`, then cuts the
// table to `limit` entries (the number of records the ids refer to).
void TrimIdTable(std::vector<uint8_t>& block, int32_t& count, uint8_t fill, int32_t limit);
