#pragma once
// A read position over bytes held in memory; reading past the end raises
// "Stream read error" before anything is copied.

#include <cstddef>
#include <cstdint>
#include <vector>

class TOrvaneByteReader {
public:
    TOrvaneByteReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    explicit TOrvaneByteReader(const std::vector<uint8_t>& bytes) : FData(bytes.data()), FSize(bytes.size()) {}

    size_t Position() const { return FPosition; }
    size_t Size() const { return FSize; }
    size_t Remaining() const { return FSize - FPosition; }

    // The next count bytes, the position moving past them.
    const uint8_t* Take(size_t count);
    void Read(void* out, size_t count);
    void Skip(size_t count) { Take(count); }
    uint8_t ReadByte() { return *Take(1); }
    uint16_t ReadUInt16LE();
    uint32_t ReadUInt32LE();
    uint32_t ReadUInt32BE();

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPosition = 0;
};

// Raises the stream read error.
[[noreturn]] void RaiseReadError();
