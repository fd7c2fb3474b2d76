/*
 * Cuts a save image into chunk spans by walking its id and length fields, and joins slices and
 * hand-made chunks into new images; spans are offsets, so they fit only the image they were read
 * from.
 */
#include "SaveImage.h"

#include "data/FileOutput.h"
#include "data/StreamUtils.h"
#include "game/SaveData.h"

std::vector<TSaveChunkSpan> ChunksOf(const TBytes& image)
{
    TReadStream stream(image);
    ReadSignature(stream, "QelSaveData");
    std::vector<TSaveChunkSpan> chunks;
    while (!stream.AtEnd()) {
        TSaveChunkSpan chunk;
        chunk.Start = stream.Position();
        chunk.Id = ReadBerInteger(stream);
        chunk.Length = stream.CheckedLength(ReadBerInteger(stream));
        chunk.Body = stream.Position();
        stream.Skip(chunk.Length);
        chunks.push_back(chunk);
    }
    return chunks;
}

TBytes ChunkBytes(const TBytes& image, const TSaveChunkSpan& chunk) { return Slice(image, chunk.Start, chunk.End()); }

TBytes Concat(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const TBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Takes the half-open range from..to without a bounds check, so callers need from <= to <=
// bytes.size().
TBytes Slice(const TBytes& bytes, size_t from, size_t to)
{
    return TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

// The length is written as given and not compared with the body, so -1 or one too many can be put
// in.
TBytes MakeChunk(int32_t id, int32_t length, const TBytes& body)
{
    TMemoryStream stream;
    WriteBerInteger(stream, id);
    WriteBerInteger(stream, length);
    stream.WriteBytes(body.data(), body.size());
    return stream.Bytes();
}

TBytes StateImage()
{
    TMemoryStream stream;
    SaveData->SaveToStream(stream);
    return stream.Bytes();
}

void WriteBytes(const std::string& path, const TBytes& bytes) { WriteWholeFile(path, bytes); }
