/*
 * Converts move routes between packed bytes, the stored form, and a list of decoded commands, the
 * form used for lookup and comparison. Loading reads the chunks and then decodes Bytes into
 * MoveCommands; saving goes the other way and rebuilds Bytes from MoveCommands. Code that edits a
 * loaded route must therefore change the commands, because changes made to Bytes alone are lost on
 * saving.
 */
#include "data/QD_MoveRoute.h"

#include "data/IdTable.h"

#include <string>

namespace {

// The codes that carry parameters. One added here needs a case in both LoadFromStream and
// SaveToStream.
enum : int32_t {
    mcSwitchOn = 32,
    mcSwitchOff = 33,
    mcChangeGraphic = 34,
    mcPlaySound = 35,
};

}  // namespace

void TQelMoveRouteItem::LoadFromStream(TReadStream& stream)
{
    *this = TQelMoveRouteItem();
    CommandCode = ReadBerInteger(stream);
    // A code without a case takes no parameters, so the next integer is the next command's code.
    // For example, 32, 5, 7 reads as switch on with SwitchId 5, then command 7.
    switch (CommandCode) {
    case mcSwitchOn:
    case mcSwitchOff:
        SwitchId = ReadBerInteger(stream);
        break;
    case mcChangeGraphic:
        CharSetName = ReadBerString(stream);
        CharSetIndex = ReadBerInteger(stream);
        break;
    case mcPlaySound:
        SoundName = ReadBerString(stream);
        SoundVolume = ReadBerInteger(stream);
        SoundTempo = ReadBerInteger(stream);
        SoundBalance = ReadBerInteger(stream);
        break;
    }
}

// Must write the same fields in the same order as LoadFromStream reads them; a difference would
// shift every later command in the route.
void TQelMoveRouteItem::SaveToStream(TMemoryStream& stream) const
{
    WriteBerInteger(stream, CommandCode);
    switch (CommandCode) {
    case mcSwitchOn:
    case mcSwitchOff:
        WriteBerInteger(stream, SwitchId);
        break;
    case mcChangeGraphic:
        WriteBerString(stream, CharSetName);
        WriteBerInteger(stream, CharSetIndex);
        break;
    case mcPlaySound:
        WriteBerString(stream, SoundName);
        WriteBerInteger(stream, SoundVolume);
        WriteBerInteger(stream, SoundTempo);
        WriteBerInteger(stream, SoundBalance);
        break;
    }
}

const TQelMoveRouteItem& TQelMoveRoute::Command(int32_t position) const
{
    // The negative test comes before the cast to size_t, which would turn -1 into a huge index. An
    // empty route refuses every position.
    if (position < 0 || position >= Count())
        throw EListError(position);
    return MoveCommands[static_cast<size_t>(position)];
}

// The bytes must not lie inside this route's own Bytes, which assign overwrites. Repeat and
// Skippable keep their values, and a length of 0 leaves no commands.
void TQelMoveRoute::SetFromBytes(const uint8_t* bytes, size_t length)
{
    MoveCommands.clear();
    Bytes.assign(bytes, bytes + length);
    ByteCount = static_cast<int32_t>(Bytes.size());
    DecodeBytes();
}

bool TQelMoveRoute::SameCommands(const TQelMoveRoute& other) const
{
    // Equal counts make the shared index below valid for both lists. Routes 32, 5 and 32, 9 then
    // count as the same, since both hold the single code 32.
    if (Count() != other.Count()) return false;
    for (size_t i = 0; i < MoveCommands.size(); ++i)
        if (MoveCommands[i].CommandCode != other.MoveCommands[i].CommandCode) return false;
    return true;
}

void TQelMoveRoute::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 11: varData.InitCount(ByteCount, Bytes); break;
    case 12: varData.InitDynBlock(Bytes, ByteCount); break;
    case 21: varData.InitBoolean(Repeat, true); break;
    case 22: varData.InitBoolean(Skippable, false); break;
    }
}

void TQelMoveRoute::Reset()
{
    ByteCount = 0;
    Bytes.clear();
    Repeat = 1;
    Skippable = 0;
    MoveCommands.clear();
}

void TQelMoveRoute::LoadFromStream(TReadStream& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    // Has to follow the inherited load, which fills ByteCount and Bytes.
    DecodeBytes();
}

void TQelMoveRoute::SaveToStream(TMemoryStream& stream)
{
    TMemoryStream packed;
    for (const TQelMoveRouteItem& command : MoveCommands) command.SaveToStream(packed);
    Bytes = packed.TakeBytes();
    // Set before the inherited save so that chunk 11 matches the bytes in chunk 12.
    ByteCount = static_cast<int32_t>(Bytes.size());
    TCatalogBaseItem::SaveToStream(stream);
}

void TQelMoveRoute::DecodeBytes()
{
    MoveCommands.clear();
    // The stream reads from Bytes directly, so Bytes must stay unchanged until the loop ends.
    TReadStream packed(Bytes.data(), PackedLength(ByteCount, Bytes));
    while (!packed.AtEnd()) {
        TQelMoveRouteItem command;
        command.LoadFromStream(packed);
        MoveCommands.push_back(std::move(command));
    }
}
