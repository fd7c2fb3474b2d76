/*
 * Collects script lines or route commands through chained calls and encodes them with the data
 * classes' own writers. Each adding method returns the builder itself, and the order of the calls
 * is the order in the output.
 */
#include "support/ScriptBuilder.h"

TScriptBuilder& TScriptBuilder::Line(int32_t code, int32_t indent, std::string text, std::vector<int32_t> params)
{
    TQelEventScriptLine line;
    line.CommandCode = code;
    line.Indent = indent;
    line.Text = std::move(text);
    line.Params = std::move(params);
    List_.Add(std::move(line));
    return *this;
}

// Encodes into a fresh stream and leaves the list as it is, so lines can still be added
// afterwards.
std::vector<uint8_t> TScriptBuilder::Bytes() const
{
    TMemoryStream stream;
    List_.Encode(stream);
    return stream.TakeBytes();
}

TRouteBuilder& TRouteBuilder::Move(int32_t code)
{
    TQelMoveRouteItem command;
    command.CommandCode = code;
    Commands_.push_back(std::move(command));
    return *this;
}

TRouteBuilder& TRouteBuilder::Switch(int32_t code, int32_t switchId)
{
    // Move appends the command first, so back() is the new one; Graphic and Sound rely on the same
    // order.
    Move(code);
    Commands_.back().SwitchId = switchId;
    return *this;
}

TRouteBuilder& TRouteBuilder::Graphic(std::string charSetName, int32_t charSetIndex)
{
    Move(34);
    Commands_.back().CharSetName = std::move(charSetName);
    Commands_.back().CharSetIndex = charSetIndex;
    return *this;
}

TRouteBuilder& TRouteBuilder::Sound(std::string name, int32_t volume, int32_t tempo, int32_t balance)
{
    Move(35);
    TQelMoveRouteItem& command = Commands_.back();
    command.SoundName = std::move(name);
    command.SoundVolume = volume;
    command.SoundTempo = tempo;
    command.SoundBalance = balance;
    return *this;
}

std::vector<uint8_t> TRouteBuilder::Bytes() const
{
    TMemoryStream stream;
    // Commands are written back to back, with no count or end mark added here.
    for (const TQelMoveRouteItem& command : Commands_) command.SaveToStream(stream);
    return stream.TakeBytes();
}
