#pragma once
// Records and catalogs to bytes and back through their own stream code.

#include "data/Catalog.h"

#include <cstdint>
#include <map>
#include <vector>

std::vector<uint8_t> SaveBytes(TCatalogBaseItem& record);
std::vector<uint8_t> SaveBytes(TCatalog& catalog);

// Loads from the bytes and returns the number of bytes the load consumed.
size_t LoadBytes(TCatalogBaseItem& record, const std::vector<uint8_t>& bytes);
size_t LoadBytes(TCatalog& catalog, const std::vector<uint8_t>& bytes);

// The payloads of a chunk stream by chunk id, up to its closing zero.
std::map<int32_t, std::vector<uint8_t>> ChunkPayloads(const std::vector<uint8_t>& bytes);
