/*
 * Reads and writes records as chunks of id, length and payload, ended by id 0, and keeps the
 * records in catalogs ordered by id. For a chunk id, a record's Describe fills a TCatalogVarData
 * with the kind and address of the field, and loading and saving both work through that
 * description. List and object chunks hold whole catalogs and records, so the stream methods call
 * each other down the nesting. The lookups use binary search and rely on Items_ being in ascending
 * order of id.
 */
#include "data/Catalog.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// Blocks hold little-endian tables and doubles, copied as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr int32_t MaxChunkId = 999;

// A counted heap block met during one load, clamped once the load is done.
struct TCountedBlock {
    int32_t* Count;
    void* Block;
    const TDynBlockAccess* Access;
};

// A count of 10 over 6 elements becomes 6, 4 stays 4 and -3 becomes 0. The sign is tested first
// because a negative count cast to size_t would look huge and come out as 6.
void ClampCount(const TCountedBlock& pair)
{
    size_t elements = pair.Access->Count(pair.Block);
    if (*pair.Count < 0)
        *pair.Count = 0;
    else if (static_cast<size_t>(*pair.Count) > elements)
        *pair.Count = static_cast<int32_t>(elements);
}

// The counted heap blocks met while one record loads; a record has a few,
// so they are kept without allocating.
class TCountedBlocks {
public:
    void Remember(const TCatalogVarData& d)
    {
        // A pair can be met more than once in a load; the address of its count field tells that it
        // is already here.
        for (size_t i = 0; i < FCount; ++i)
            if (At(i).Count == d.CountField) return;
        TCountedBlock pair{d.CountField, d.Block, d.BlockAccess};
        if (FCount < FFirst.size())
            FFirst[FCount] = pair;
        else
            FMore.push_back(pair);
        ++FCount;
    }
    void ClampAll() const
    {
        for (size_t i = 0; i < FCount; ++i) ClampCount(At(i));
    }

private:
    const TCountedBlock& At(size_t i) const { return i < FFirst.size() ? FFirst[i] : FMore[i - FFirst.size()]; }

    std::array<TCountedBlock, 8> FFirst;
    std::vector<TCountedBlock> FMore;
    size_t FCount = 0;
};

// The stream must stand at the payload. A kind may read less than length, as the caller skips to
// the next chunk itself.
void ReadChunkPayload(TReadStream& stream, size_t length, TCatalogVarData& d)
{
    size_t start = stream.Position();
    switch (d.Kind) {
    case cvInteger:
        // The payload's leading byte count is the chunk length itself, so the
        // BER value starts here.
        *static_cast<int32_t*>(d.Data) = ReadBerInteger(stream);
        break;
    case cvBlock:
    case cvBoolean:
    case cvDouble:
        // A payload of any other size is not read, which leaves the field as it was.
        if (length == static_cast<size_t>(d.Size)) stream.ReadBytes(d.Data, length);
        break;
    case cvDynBlock: {
        // Only whole elements are taken: 10 bytes of 4-byte elements give 2 elements and read 8
        // bytes.
        size_t elements = length / d.BlockAccess->ElementSize;
        void* bytes = d.BlockAccess->Resize(d.Data, elements);
        stream.ReadBytes(bytes, elements * d.BlockAccess->ElementSize);
        break;
    }
    case cvString:
        stream.ReadText(length, *static_cast<std::string*>(d.Data));
        break;
    case cvList: {
        TReadStream body = stream.View(start, length);
        static_cast<TCatalog*>(d.Data)->LoadFromStream(body);
        break;
    }
    case cvObject: {
        TReadStream body = stream.View(start, length);
        static_cast<TCatalogBaseItem*>(d.Data)->LoadFromStream(body);
        break;
    }
    case cvNone:
        break;
    }
}

// An omitted field gets its value from Reset when loaded, so its omission default must equal what
// Reset sets. AlwaysWritten overrides the defaults but not cvNone, which has no payload. Blocks,
// lists and objects go out even when empty.
bool Omitted(const TCatalogVarData& d)
{
    if (d.AlwaysWritten) return d.Kind == cvNone;
    switch (d.Kind) {
    case cvNone:
        return true;
    case cvInteger:
        return *static_cast<const int32_t*>(d.Data) == d.IntDefault;
    case cvBoolean:
        return *static_cast<const uint8_t*>(d.Data) == d.BoolDefault;
    case cvDouble:
        return *static_cast<const double*>(d.Data) == d.DoubleDefault;
    case cvString:
        return d.OmitIfEmpty && static_cast<const std::string*>(d.Data)->empty();
    default:
        return false;
    }
}

void WriteChunkPayload(TMemoryStream& stream, TCatalogVarData& d, TMemoryStream& scratch)
{
    switch (d.Kind) {
    case cvInteger:
        // The flag puts the byte count before the value, which loading takes as the chunk length.
        WriteBerInteger(stream, *static_cast<const int32_t*>(d.Data), true);
        break;
    case cvBlock:
    case cvBoolean:
    case cvDouble:
        WriteBerInteger(stream, d.Size);
        stream.WriteBytes(d.Data, static_cast<size_t>(d.Size));
        break;
    case cvDynBlock:
        WriteBerInteger(stream, d.Size);
        stream.WriteBytes(d.BlockAccess->Bytes(d.Data), static_cast<size_t>(d.Size));
        break;
    case cvString:
        WriteBerString(stream, *static_cast<const std::string*>(d.Data));
        break;
    case cvList:
    case cvObject:
        // The length precedes the body, so the body is saved aside and measured first. A nested
        // record makes a scratch stream of its own, so this one is not overwritten deeper down.
        scratch.Clear();
        if (d.Kind == cvList)
            static_cast<TCatalog*>(d.Data)->SaveToStream(scratch);
        else
            static_cast<TCatalogBaseItem*>(d.Data)->SaveToStream(scratch);
        WriteBerInteger(stream, static_cast<int32_t>(scratch.Size()));
        stream.WriteBytes(scratch.Bytes().data(), scratch.Size());
        break;
    case cvNone:
        break;
    }
}

}  // namespace

void TCatalogVarData::InitInteger(int32_t& field, int32_t omitDefault)
{
    Kind = cvInteger;
    Data = &field;
    Size = 0;
    IntDefault = omitDefault;
}

void TCatalogVarData::InitBoolean(uint8_t& field, bool omitDefault)
{
    Kind = cvBoolean;
    Data = &field;
    Size = 1;
    BoolDefault = omitDefault ? 1 : 0;
}

void TCatalogVarData::InitDouble(double& field, double omitDefault)
{
    Kind = cvDouble;
    Data = &field;
    Size = 8;
    DoubleDefault = omitDefault;
}

void TCatalogVarData::InitString(std::string& field, bool omitIfEmpty)
{
    Kind = cvString;
    Data = &field;
    Size = 0;
    OmitIfEmpty = omitIfEmpty;
}

void TCatalogVarData::InitBlock(void* field, int32_t size)
{
    Kind = cvBlock;
    Data = field;
    Size = size;
    IntDefault = 2147483647;
}

void TCatalogVarData::InitList(TCatalog& list)
{
    Kind = cvList;
    Data = &list;
    Size = 0;
    IntDefault = 2147483647;
}

void TCatalogVarData::InitObject(TCatalogBaseItem& object)
{
    Kind = cvObject;
    Data = &object;
    Size = 0;
    IntDefault = 2147483647;
}

// A set CountField makes LoadFromStream remember the pair and clamp the count after the last
// chunk.
void TCatalogVarData::LinkBlock(int32_t& count, void* block, const TDynBlockAccess* access)
{
    CountField = &count;
    Block = block;
    BlockAccess = access;
}

// Copies through the saved form, so only what Describe reports and SaveToStream writes is carried
// over; the rest is as Reset leaves it.
void TCatalogBaseItem::Assign(TCatalogBaseItem& source)
{
    Reset();
    TMemoryStream scratch;
    source.SaveToStream(scratch);
    TReadStream reader = scratch.Reader();
    LoadFromStream(reader);
}

void TCatalogBaseItem::LoadFromStream(TReadStream& stream)
{
    Reset();
    TCountedBlocks counted;
    TCatalogVarData d;
    for (;;) {
        int32_t id = ReadBerInteger(stream);
        if (id == 0) break;
        size_t length = stream.CheckedLength(ReadBerInteger(stream));
        size_t start = stream.Position();
        // A fresh description for each chunk keeps the previous one's kind or CountField from
        // carrying over.
        d = TCatalogVarData();
        Describe(id, d, true);
        ReadChunkPayload(stream, length, d);
        if (d.CountField) counted.Remember(d);
        // Whatever the payload consumed, the next chunk starts after it.
        stream.Seek(start + length);
    }
    // Only now are both sides final, as a count may come before or after its block.
    counted.ClampAll();
}

void TCatalogBaseItem::SaveToStream(TMemoryStream& stream)
{
    TMemoryStream scratch;
    TCatalogVarData d;
    for (int32_t id = 1; id <= MaxChunkId; ++id) {
        d = TCatalogVarData();
        Describe(id, d, false);
        if (Omitted(d)) continue;
        WriteBerInteger(stream, id);
        WriteChunkPayload(stream, d, scratch);
    }
    WriteBerInteger(stream, 0);
}

TCatalogItem* TCatalog::ItemByIndex(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return Items_[static_cast<size_t>(index)].get();
}

namespace {

bool IdBefore(const std::unique_ptr<TCatalogItem>& item, int32_t id) { return item->Id < id; }

}  // namespace

TCatalogItem* TCatalog::FindById(int32_t id) const
{
    if (Items_.empty() || id > Items_.back()->Id) return nullptr;
    // Dense catalogs hold id n at position n - 1.
    if (id >= 1 && id <= Count() && Items_[static_cast<size_t>(id - 1)]->Id == id)
        return Items_[static_cast<size_t>(id - 1)].get();
    // With ids 1, 2 and 4, id 4 is above the count of 3 and is found here.
    auto found = std::lower_bound(Items_.begin(), Items_.end(), id, IdBefore);
    return found != Items_.end() && (*found)->Id == id ? found->get() : nullptr;
}

TCatalogItem& TCatalog::GetOrCreate(int32_t id)
{
    if (Items_.empty() || id > Items_.back()->Id) {
        Items_.push_back(Factory_(id));
        return *Items_.back();
    }
    // The id is not above the last one, so place cannot be the end and may be dereferenced.
    auto place = std::lower_bound(Items_.begin(), Items_.end(), id, IdBefore);
    if ((*place)->Id == id) return **place;
    return **Items_.insert(place, Factory_(id));
}

TCatalogItem& TCatalog::AddNew()
{
    if (Items_.empty()) return GetOrCreate(1);
    int32_t last = Items_.back()->Id;
    // The next id must still ascend.
    if (last == INT32_MAX) throw Exception("Catalog is full");
    return GetOrCreate(last + 1);
}

void TCatalog::Delete(int32_t id) { Detach(id); }

// Closes the gap: taking 2 out of 1, 2, 3, 4 leaves 1, 2, 3. The caller owns the returned record,
// or gets null when the id is absent.
std::unique_ptr<TCatalogItem> TCatalog::Detach(int32_t id)
{
    auto found = std::lower_bound(Items_.begin(), Items_.end(), id, IdBefore);
    if (found == Items_.end() || (*found)->Id != id) return nullptr;
    std::unique_ptr<TCatalogItem> item = std::move(*found);
    auto next = Items_.erase(found);
    for (; next != Items_.end(); ++next) (*next)->SetId((*next)->Id - 1);
    return item;
}

// Unlike Detach, this leaves the later ids alone, so a gap stays: 1, 3, 4.
void TCatalog::Remove(int32_t id)
{
    auto found = std::lower_bound(Items_.begin(), Items_.end(), id, IdBefore);
    if (found != Items_.end() && (*found)->Id == id) Items_.erase(found);
}

void TCatalog::KeepIdRange(int32_t first, int32_t last)
{
    std::erase_if(Items_, [&](const auto& item) { return item->Id < first || item->Id > last; });
}

void TCatalog::Assign(TCatalog& source)
{
    // Clear would empty the source before it is copied.
    if (&source == this) return;
    Clear();
    for (const auto& item : source.Items_) GetOrCreate(item->Id).Assign(*item);
}

// A failed load leaves the catalog empty, not half filled, and passes the exception on. A negative
// count loads nothing.
void TCatalog::LoadFromStream(TReadStream& stream)
{
    Clear();
    try {
        int32_t count = ReadBerInteger(stream);
        // Each record takes two bytes at least (its id and the end of its chunks).
        if (count > 0) Items_.reserve(std::min<size_t>(static_cast<size_t>(count), stream.Remaining() / 2));
        bool ascending = true;
        for (int32_t i = 0; i < count; ++i) {
            int32_t id = ReadBerInteger(stream);
            // An equal id counts as out of order too, so that SortLoaded drops the repeat.
            if (!Items_.empty() && id <= Items_.back()->Id) ascending = false;
            // Each body is read into a record of its own (a reloaded record
            // is reset first anyway); inserting in order as they come would
            // take quadratic time on a file stored backwards.
            Items_.push_back(Factory_(id));
            Items_.back()->LoadFromStream(stream);
        }
        if (!ascending) SortLoaded();
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SortLoaded()
{
    // Stable, so that of a repeated id the body read last is the one kept.
    std::stable_sort(Items_.begin(), Items_.end(),
                     [](const auto& a, const auto& b) { return a->Id < b->Id; });
    // For ids 3, 1, 3 the sort gives 1, 3, 3; the first 3 is skipped, the second moves into slot
    // 1, and the resize drops the emptied tail.
    size_t kept = 0;
    for (size_t i = 0; i < Items_.size(); ++i) {
        if (i + 1 < Items_.size() && Items_[i + 1]->Id == Items_[i]->Id) continue;
        if (kept != i) Items_[kept] = std::move(Items_[i]);
        ++kept;
    }
    Items_.resize(kept);
}

void TCatalog::SaveToStream(TMemoryStream& stream)
{
    // The count comes first because no end mark follows the last record.
    WriteBerInteger(stream, Count());
    for (const auto& item : Items_) {
        WriteBerInteger(stream, item->Id);
        item->SaveToStream(stream);
    }
}
