/*
 * Builds a chunk stream in memory through calls that change one byte vector and return the writer,
 * so they can be chained. The higher forms are put together from Byte, Bytes and Ber, and no call
 * checks that ids, lengths and payloads agree, which lets a caller write broken streams on
 * purpose.
 */
#include "support/ChunkWriter.h"

#include "data/StreamUtils.h"

TChunkWriter& TChunkWriter::Byte(uint8_t value)
{
    Bytes_.push_back(value);
    return *this;
}

TChunkWriter& TChunkWriter::Bytes(std::initializer_list<uint8_t> values)
{
    Bytes_.insert(Bytes_.end(), values);
    return *this;
}

TChunkWriter& TChunkWriter::Bytes(const std::vector<uint8_t>& values)
{
    Bytes_.insert(Bytes_.end(), values.begin(), values.end());
    return *this;
}

TChunkWriter& TChunkWriter::Ber(int32_t value)
{
    TMemoryStream stream;
    WriteBerInteger(stream, value);
    return Bytes(stream.Bytes());
}

TChunkWriter& TChunkWriter::LongBer(int32_t value, int byteCount)
{
    // For value 5 and byteCount 3, two 0x80 bytes come before the 05; when the plain form is
    // already that long, nothing is added.
    for (int pad = BerIntegerSize(value); pad < byteCount; ++pad) Byte(0x80);
    return Ber(value);
}

TChunkWriter& TChunkWriter::String(std::string_view text)
{
    Ber(static_cast<int32_t>(text.size()));
    Bytes_.insert(Bytes_.end(), text.begin(), text.end());
    return *this;
}

TChunkWriter& TChunkWriter::Chunk(int32_t id, const std::vector<uint8_t>& payload)
{
    return Chunk(id, static_cast<int32_t>(payload.size()), payload);
}

TChunkWriter& TChunkWriter::Chunk(int32_t id, int32_t declaredLength, const std::vector<uint8_t>& payload)
{
    return Ber(id).Ber(declaredLength).Bytes(payload);
}

TChunkWriter& TChunkWriter::IntegerChunk(int32_t id, int32_t value)
{
    TMemoryStream payload;
    WriteBerInteger(payload, value, true);
    // The leading byte count doubles as the chunk length.
    return Ber(id).Bytes(payload.Bytes());
}

TChunkWriter& TChunkWriter::StringChunk(int32_t id, std::string_view text)
{
    return Ber(id).String(text);
}

TChunkWriter& TChunkWriter::End() { return Byte(0); }

TChunkWriter& TChunkWriter::Truncate(size_t count)
{
    // Asking for more bytes than were written empties the stream; the bare subtraction would wrap
    // around.
    Bytes_.resize(count < Bytes_.size() ? Bytes_.size() - count : 0);
    return *this;
}
