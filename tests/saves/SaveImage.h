#pragma once
// Save files taken apart and put together again, for tests that damage them.

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

struct TSaveChunkSpan {
    int32_t Id = 0;
    size_t Start = 0;  // where the chunk's id begins
    size_t Body = 0;   // where its body begins
    size_t Length = 0;
    size_t End() const { return Body + Length; }
};

// The chunks of a sound save image in file order.
std::vector<TSaveChunkSpan> ChunksOf(const TBytes& image);
// The bytes of one chunk, id and length included.
TBytes ChunkBytes(const TBytes& image, const TSaveChunkSpan& chunk);
TBytes Concat(std::initializer_list<TBytes> parts);
TBytes Slice(const TBytes& bytes, size_t from, size_t to);
// A chunk with the given id, length field and body.
TBytes MakeChunk(int32_t id, int32_t length, const TBytes& body);
// The live state as a save image, taken now.
TBytes StateImage();
void WriteBytes(const std::string& path, const TBytes& bytes);
