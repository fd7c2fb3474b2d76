#pragma once
// The game builder's maps: sizing a map record and writing map and map-tree
// files with the project's own writers, plus raw file images for damaged
// files.

#include <cstdint>
#include <string>
#include <vector>

class TQelMap;
class TQelMapTree;

// Sets the map's size and resizes both layers to it.
void SizeMap(TQelMap& map, int32_t width, int32_t height);

// A map or map-tree file image: the signature, then the given bytes.
std::vector<uint8_t> SignedFileImage(const std::vector<uint8_t>& body);

// Writes the map as folder + Map%.4d.qmu of its id (through its own
// SaveToFile) and returns the path.
std::string WriteMapFile(const std::string& folder, TQelMap& map);

// The tree as MYR_RT.qmt holds it: the entries, TreeOrder's ids, ActiveId and
// the start position.
std::vector<uint8_t> MapTreeFileImage(TQelMapTree& tree);
std::string WriteMapTreeFile(const std::string& folder, TQelMapTree& tree);
