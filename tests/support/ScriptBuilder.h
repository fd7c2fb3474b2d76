#pragma once
// Builds event scripts and move routes line by line for fixtures:
//
//     TScriptBuilder().Line(11, 0, "Hello", {5}).End().Into(page);
//     TRouteBuilder().Move(1).Switch(32, 7).Into(route);

#include "data/QD_EventScript.h"
#include "data/QD_MoveRoute.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The line that closes a block: no command has this code, so every
// interpreter passes over it.
constexpr int32_t BlockEndCode = 10;

class TScriptBuilder {
public:
    TScriptBuilder& Line(int32_t code, int32_t indent = 0, std::string text = "", std::vector<int32_t> params = {});
    // The closing line of code 0.
    TScriptBuilder& End(int32_t indent = 0) { return Line(0, indent); }
    // The closing line of a block whose lines stand at this indent.
    TScriptBuilder& BlockEnd(int32_t indent) { return Line(BlockEndCode, indent); }

    const TQelEventScriptList& List() const { return List_; }
    std::vector<uint8_t> Bytes() const;
    // Gives a page these lines (its packed block follows on the next save).
    void Into(TQelBaseEventPageItem& page) const { page.Lines.Assign(List_); }

private:
    TQelEventScriptList List_;
};

class TRouteBuilder {
public:
    // A command without parameters.
    TRouteBuilder& Move(int32_t code);
    // Codes 32 and 33.
    TRouteBuilder& Switch(int32_t code, int32_t switchId);
    // Code 34.
    TRouteBuilder& Graphic(std::string charSetName, int32_t charSetIndex);
    // Code 35.
    TRouteBuilder& Sound(std::string name, int32_t volume, int32_t tempo, int32_t balance);

    const std::vector<TQelMoveRouteItem>& Commands() const { return Commands_; }
    std::vector<uint8_t> Bytes() const;
    void Into(TQelMoveRoute& route) const { route.MoveCommands = Commands_; }

private:
    std::vector<TQelMoveRouteItem> Commands_;
};
