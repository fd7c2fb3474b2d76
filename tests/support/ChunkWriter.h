#pragma once
// Writes raw chunk streams byte by byte: any id, any declared length, long BER
// forms, truncation. Our record writers never produce broken streams, so the
// error paths of the readers are fed from here.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class TChunkWriter {
public:
    TChunkWriter& Byte(uint8_t value);
    TChunkWriter& Bytes(std::initializer_list<uint8_t> values);
    TChunkWriter& Bytes(const std::vector<uint8_t>& values);
    TChunkWriter& Ber(int32_t value);
    // The BER form of value padded with leading empty groups to byteCount bytes.
    TChunkWriter& LongBer(int32_t value, int byteCount);
    TChunkWriter& String(std::string_view text);

    // A chunk whose declared length is its payload's size.
    TChunkWriter& Chunk(int32_t id, const std::vector<uint8_t>& payload);
    // A chunk that declares one length and carries another payload.
    TChunkWriter& Chunk(int32_t id, int32_t declaredLength, const std::vector<uint8_t>& payload);
    TChunkWriter& IntegerChunk(int32_t id, int32_t value);
    TChunkWriter& StringChunk(int32_t id, std::string_view text);
    // The closing zero of a chunk stream.
    TChunkWriter& End();
    // Drops the last `count` bytes written.
    TChunkWriter& Truncate(size_t count);

    const std::vector<uint8_t>& Result() const { return Bytes_; }
    operator const std::vector<uint8_t>&() const { return Bytes_; }

private:
    std::vector<uint8_t> Bytes_;
};
