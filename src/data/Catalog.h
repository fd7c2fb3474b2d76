#pragma once
// Chunk objects and catalogs: the containers every record of the data and
// save files is stored in.
//
// A record (TCatalogBaseItem) describes its fields one chunk id at a time in
// Describe; the generic LoadFromStream / SaveToStream turn that description
// into the chunk stream and back:
//
//     void Describe(int32_t id, TCatalogVarData& d, bool reading) override
//     {
//         switch (id) {
//         case 1: d.InitString(Name, true); break;            // omitted when empty
//         case 2: d.InitInteger(Level, 1); break;             // omitted when 1
//         case 3: d.InitBoolean(Translucent, false); break;   // uint8_t field
//         case 4: d.InitBlock(Curves); break;                 // fixed area, sizeof(Curves)
//         case 5: d.InitCount(RankCount, Ranks); break;       // element count of chunk 6
//         case 6: d.InitDynBlock(Ranks, RankCount); break;    // std::vector<T> heap block
//         case 7: d.InitList(Members); break;                 // a TCatalog
//         case 8: d.InitObject(Music); break;                 // a nested record
//         }
//     }
//
// A heap block and its count are always described as a pair (InitCount on
// the count chunk, InitDynBlock on the block chunk): after a load the count is
// clamped to the elements the block really holds, and a save writes no more
// than the block holds, so no later access leaves the block.

#include "data/StreamUtils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class TCatalog;
class TCatalogBaseItem;

// A position outside a list of lines or commands.
class EListError : public Exception {
public:
    explicit EListError(int32_t position)
        : Exception("List index out of bounds (" + std::to_string(position) + ")")
    {
    }
};

enum TCatalogVarKind : uint8_t {
    cvInteger = 0,
    cvBlock = 1,
    cvDynBlock = 2,
    cvString = 3,
    cvList = 4,
    cvObject = 5,
    cvBoolean = 6,
    cvDouble = 7,
    cvNone = 8,
};

// Type-erased access to a std::vector<T> heap block.
struct TDynBlockAccess {
    size_t ElementSize;
    size_t (*Count)(const void* block);
    void* (*Resize)(void* block, size_t elements);  // returns the data
    const void* (*Bytes)(const void* block);
};

template <class T>
inline constexpr TDynBlockAccess DynBlockAccessOf = {
    sizeof(T),
    [](const void* block) { return static_cast<const std::vector<T>*>(block)->size(); },
    [](void* block, size_t elements) -> void* {
        auto* vector = static_cast<std::vector<T>*>(block);
        vector->resize(elements);
        return vector->data();
    },
    [](const void* block) -> const void* { return static_cast<const std::vector<T>*>(block)->data(); },
};

// The description of one chunk, filled by a record's Describe.
class TCatalogVarData {
public:
    TCatalogVarKind Kind = cvNone;
    void* Data = nullptr;
    int32_t Size = 0;
    int32_t IntDefault = 0;
    uint8_t BoolDefault = 0;
    double DoubleDefault = 0;
    bool OmitIfEmpty = false;
    // Written even when the field equals its omission default.
    bool AlwaysWritten = false;

    // A counted heap block, set on both chunks of the pair.
    int32_t* CountField = nullptr;
    void* Block = nullptr;
    const TDynBlockAccess* BlockAccess = nullptr;

    // An integer chunk, left out when the field equals omitDefault.
    void InitInteger(int32_t& field, int32_t omitDefault);
    // A one-byte boolean; the raw byte is kept and compared with the default.
    void InitBoolean(uint8_t& field, bool omitDefault);
    void InitDouble(double& field, double omitDefault);
    void InitString(std::string& field, bool omitIfEmpty);
    // A fixed-size area inside the record (a byte, a table of bytes or of
    // little-endian 16-bit words); loaded only when the chunk has exactly its size.
    void InitBlock(void* field, int32_t size);
    template <class T>
    void InitBlock(T& field)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>, "a block is a plain area");
        InitBlock(&field, static_cast<int32_t>(sizeof(T)));
    }
    // The element count of the heap block `block` (omitted when it equals omitDefault).
    template <class T>
    void InitCount(int32_t& count, std::vector<T>& block, int32_t omitDefault = 0)
    {
        InitInteger(count, omitDefault);
        LinkBlock(count, &block, &DynBlockAccessOf<T>);
    }
    // A heap block of `count` elements of T; a load takes the chunk's whole length.
    template <class T>
    void InitDynBlock(std::vector<T>& block, int32_t& count)
    {
        static_assert(std::is_trivially_copyable_v<T>, "a heap block holds plain values");
        Kind = cvDynBlock;
        Data = &block;
        IntDefault = 2147483647;
        LinkBlock(count, &block, &DynBlockAccessOf<T>);
        size_t elements = count > 0 ? static_cast<size_t>(count) : 0;
        if (elements > block.size()) elements = block.size();
        Size = static_cast<int32_t>(elements * sizeof(T));
    }
    void InitList(TCatalog& list);
    void InitObject(TCatalogBaseItem& object);
    // After an Init*: the chunk is written whatever its value.
    void WriteAlways() { AlwaysWritten = true; }

private:
    void LinkBlock(int32_t& count, void* block, const TDynBlockAccess* access);
};

// The base of every stored record.
class TCatalogBaseItem {
public:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = delete;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;
    virtual ~TCatalogBaseItem() = default;

    // Fills varData for chunk `id`; leaves it cvNone for ids the record does
    // not store. `reading` is true while loading, false while saving.
    virtual void Describe(int32_t id, TCatalogVarData& varData, bool reading) = 0;
    // Puts every field to its reset value (what absent chunks leave).
    virtual void Reset() {}
    // Copies through the stored form: the source's chunks are read by this
    // record's Describe.
    virtual void Assign(TCatalogBaseItem& source);
    virtual void LoadFromStream(TReadStream& stream);
    virtual void SaveToStream(TMemoryStream& stream);
};

// A record with an id inside a catalog.
class TCatalogItem : public TCatalogBaseItem {
public:
    explicit TCatalogItem(int32_t id = 0) : Id(id) {}

    virtual void SetId(int32_t id) { Id = id; }

    int32_t Id = 0;
    std::string Name;  // stored by the subclasses that have a name chunk
};

// An id-sorted list of owned records of one class. Ids ascend strictly along
// the list and need not be dense. Stored as a BER count and (BER id, record)
// pairs.
class TCatalog {
public:
    using TItemFactory = std::unique_ptr<TCatalogItem> (*)(int32_t id);

    explicit TCatalog(TItemFactory factory) : Factory_(factory) {}
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;
    virtual ~TCatalog() = default;

    int Count() const { return static_cast<int>(Items_.size()); }
    // nullptr when index is outside 0 .. Count - 1.
    TCatalogItem* ItemByIndex(int index) const;
    TCatalogItem* FindById(int32_t id) const;
    // The record with that id, made (reset) and inserted in order when absent.
    TCatalogItem& GetOrCreate(int32_t id);
    // A new record appended with the last id + 1 (1 in an empty catalog).
    TCatalogItem& AddNew();
    // Frees the record with that id and renumbers the ones behind it down by one.
    void Delete(int32_t id);
    // Takes the record with that id out without freeing it (nullptr when
    // absent); the records behind it are renumbered as by Delete.
    std::unique_ptr<TCatalogItem> Detach(int32_t id);
    // Frees the record with that id; the others keep their ids.
    void Remove(int32_t id);
    // Frees the records whose ids lie outside first .. last; the others keep their ids.
    void KeepIdRange(int32_t first, int32_t last);
    void Clear() { Items_.clear(); }

    // Copies every record of the source (records copied by their Assign).
    virtual void Assign(TCatalog& source);
    // Clears first; a load that fails leaves the catalog empty and re-raises.
    virtual void LoadFromStream(TReadStream& stream);
    virtual void SaveToStream(TMemoryStream& stream);

private:
    // After a load of records stored out of order: sorts them by id and keeps
    // the last body read of each id.
    void SortLoaded();

    TItemFactory Factory_;
    std::vector<std::unique_ptr<TCatalogItem>> Items_;
};

// A catalog of records of class TItem (which has a constructor TItem(int32_t id)
// that resets it), with lookups typed to that class.
template <class TItem>
class TCatalogOf : public TCatalog {
public:
    TCatalogOf() : TCatalog(&MakeItem) {}

    TItem* ItemByIndex(int index) const { return static_cast<TItem*>(TCatalog::ItemByIndex(index)); }
    TItem* FindById(int32_t id) const { return static_cast<TItem*>(TCatalog::FindById(id)); }
    TItem& GetOrCreate(int32_t id) { return static_cast<TItem&>(TCatalog::GetOrCreate(id)); }
    TItem& AddNew() { return static_cast<TItem&>(TCatalog::AddNew()); }

    // Strict getters: raise Exception(message) when the record is absent.
    TItem& RequireById(int32_t id, const char* message) const
    {
        if (TItem* item = FindById(id)) return *item;
        throw Exception(message);
    }
    TItem& RequireByIndex(int index, const char* message) const
    {
        if (TItem* item = ItemByIndex(index)) return *item;
        throw Exception(message);
    }

private:
    static std::unique_ptr<TCatalogItem> MakeItem(int32_t id) { return std::make_unique<TItem>(id); }
};
