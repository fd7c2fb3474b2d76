#pragma once
// Move routes: packed lists of movement commands that characters follow.
// Each command is its BER code; codes 32 and 33 carry a switch id, 34 a
// character-set name and index, 35 a sound (name, volume, tempo, balance).

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

class TQelMoveRouteItem {
public:
    int32_t CommandCode = 0;
    int32_t SwitchId = 0;
    std::string CharSetName;
    int32_t CharSetIndex = 0;
    std::string SoundName;
    int32_t SoundVolume = 0;
    int32_t SoundTempo = 0;
    int32_t SoundBalance = 0;

    // Clears every field, then reads the code and the parameters it carries.
    void LoadFromStream(TReadStream& stream);
    void SaveToStream(TMemoryStream& stream) const;
};

class TQelMoveRoute : public TCatalogBaseItem {
public:
    TQelMoveRoute() { Reset(); }

    int32_t ByteCount = 0;
    std::vector<uint8_t> Bytes;
    uint8_t Repeat = 1;     // start again after the last command
    uint8_t Skippable = 0;  // skip a command that cannot be carried out
    std::vector<TQelMoveRouteItem> MoveCommands;

    int32_t Count() const { return static_cast<int32_t>(MoveCommands.size()); }
    // The command at a 0-based position; a position outside the route raises.
    const TQelMoveRouteItem& Command(int32_t position) const;

    // Replaces the commands by those packed in the bytes.
    void SetFromBytes(const uint8_t* bytes, size_t length);
    // Same number of commands with the same codes (parameters not compared).
    bool SameCommands(const TQelMoveRoute& other) const;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;

private:
    void DecodeBytes();
};
