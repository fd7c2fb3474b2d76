/*
 * Passes records and catalogs through memory streams with their own save and load code, and splits
 * saved bytes into raw chunks. The templates hold the shared steps, and the overloads pick the
 * type.
 */
#include "support/RecordIo.h"

namespace {

template <class T>
std::vector<uint8_t> Save(T& target)
{
    TMemoryStream stream;
    target.SaveToStream(stream);
    return stream.TakeBytes();
}

template <class T>
size_t Load(T& target, const std::vector<uint8_t>& bytes)
{
    TReadStream stream(bytes);
    target.LoadFromStream(stream);
    return stream.Position();
}

}  // namespace

std::vector<uint8_t> SaveBytes(TCatalogBaseItem& record) { return Save(record); }
std::vector<uint8_t> SaveBytes(TCatalog& catalog) { return Save(catalog); }
size_t LoadBytes(TCatalogBaseItem& record, const std::vector<uint8_t>& bytes) { return Load(record, bytes); }
size_t LoadBytes(TCatalog& catalog, const std::vector<uint8_t>& bytes) { return Load(catalog, bytes); }

std::map<int32_t, std::vector<uint8_t>> ChunkPayloads(const std::vector<uint8_t>& bytes)
{
    std::map<int32_t, std::vector<uint8_t>> chunks;
    TReadStream stream(bytes);
    // Reading stops at id 0: the bytes 01 02 05 06 00 give chunk 1 with the payload 05 06. Nested
    // chunks stay undecoded inside their payload.
    for (int32_t id; (id = ReadBerInteger(stream)) != 0;) {
        const size_t length = stream.CheckedLength(ReadBerInteger(stream));
        std::vector<uint8_t> payload(length);
        stream.ReadBytes(payload.data(), length);
        // A repeated id replaces the earlier payload.
        chunks[id] = payload;
    }
    return chunks;
}
