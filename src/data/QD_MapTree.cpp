/*
 * Reads the map tree from its file image: the entries, then their display order, the active id and
 * the start positions, in that fixed sequence. The Describe methods bind chunk ids to fields, and
 * the Reset methods set the values a record holds before its chunks are read. TreeOrder borrows
 * pointers to the entries the catalog holds, so it has to be rebuilt whenever they are reloaded.
 */
#include "data/QD_MapTree.h"

#include "data/QD_Map.h"
#include "data/StreamUtils.h"
#include "host/Files.h"

#include <algorithm>

// The 0 passed here is not the starting value: Reset sets group 1.
void TQelEncountItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) d.InitInteger(GroupId, 0);
}

// The case numbers are the file's chunk ids, so renumbering one breaks existing trees. Dirty has
// no case and is therefore not stored.
void TQelMapTreeItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitString(Name, true); break;
    case 2: d.InitInteger(ParentId, 0); break;
    case 3: d.InitInteger(EditorValue3, 0); break;
    case 4: d.InitBlock(MapType); break;
    case 5: d.InitInteger(EditorValue5, 0); break;
    case 6: d.InitInteger(EditorValue6, 0); break;
    case 7: d.InitBoolean(EditorFlag7, false); break;
    case 11: d.InitBlock(MusicMode); break;
    case 12: d.InitObject(Music); break;
    case 21: d.InitBlock(BackdropMode); break;
    case 22: d.InitString(Backdrop, true); break;
    case 31: d.InitBlock(TeleportMode); break;
    case 32: d.InitBlock(EscapeMode); break;
    case 33: d.InitBlock(SaveMode); break;
    case 41: d.InitList(Encounters); break;
    case 44: d.InitInteger(EncounterRate, 25); break;
    case 51: d.InitBlock(AreaRect); break;
    }
}

void TQelMapTreeItem::Reset()
{
    Name.clear();
    Dirty = 0;
    ParentId = 0;
    EditorValue3 = EditorValue5 = EditorValue6 = 0;
    EditorFlag7 = 0;
    MapType = 0;
    MusicMode = 0;
    Music.Reset();
    BackdropMode = 0;
    Backdrop.clear();
    TeleportMode = EscapeMode = SaveMode = 0;
    Encounters.Clear();
    // The same 25 as in chunk 44 of Describe; change both together.
    EncounterRate = 25;
    AreaRect = {};
}

void TQelMapStartPosition::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitInteger(PartyMapId, 0); break;
    case 2: d.InitInteger(PartyX, 0); break;
    case 3: d.InitInteger(PartyY, 0); break;
    case 11: d.InitInteger(BoatMapId, 0); break;
    case 12: d.InitInteger(BoatX, 0); break;
    case 13: d.InitInteger(BoatY, 0); break;
    case 21: d.InitInteger(ShipMapId, 0); break;
    case 22: d.InitInteger(ShipX, 0); break;
    case 23: d.InitInteger(ShipY, 0); break;
    case 31: d.InitInteger(AirshipMapId, 0); break;
    case 32: d.InitInteger(AirshipX, 0); break;
    case 33: d.InitInteger(AirshipY, 0); break;
    }
}

void TQelMapStartPosition::Reset()
{
    PartyMapId = PartyX = PartyY = 0;
    BoatMapId = BoatX = BoatY = 0;
    ShipMapId = ShipX = ShipY = 0;
    AirshipMapId = AirshipX = AirshipY = 0;
}

void TQelMapTree::Load(const std::string& gameFolder) { LoadFromFile(PathInFolder(gameFolder, MapTreeFileName)); }

void TQelMapTree::LoadFromFile(const std::string& path)
{
    ParseFileImage(path, [this](TReadStream& image) { LoadFromFileImage(image); });
}

// An exception part way leaves the tree half loaded, since the fields are filled in place.
void TQelMapTree::LoadFromFileImage(TReadStream& stream)
{
    // The order refers to entries: it goes before they do.
    TreeOrder.clear();
    ReadSignature(stream, MapFileSignature);
    LoadFromStream(stream);
    // A negative count names no map, as in a catalog; every id takes at least one byte.
    int32_t count = std::max(ReadBerInteger(stream), 0);
    TreeOrder.reserve(stream.CheckedLength(count));
    // Entries must be loaded by now, as MapById raises "Invalid Map" for an id without one. An id
    // listed twice is also pushed twice.
    for (int32_t i = 0; i < count; ++i) TreeOrder.push_back(&MapById(ReadBerInteger(stream)));
    // Stored as read: unlike the ids above, it is not looked up among the entries.
    ActiveId = ReadBerInteger(stream);
    StartPosition.LoadFromStream(stream);
}

const TQelMapStartPosition& TQelMapTree::PartyStart() const
{
    // Tests for id 0 alone; whether the map exists shows when the id is looked up. A vehicle's map
    // id may be 0 without raising.
    if (StartPosition.PartyMapId == 0) throw Exception("Create Start Party Position");
    return StartPosition;
}
