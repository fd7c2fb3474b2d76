#pragma once
// The dispatcher: one row per command code that reaches a handler, with its
// name, the family of commands it belongs to, the message-window gate it
// waits at and its handler. Every other code is passed over, and so is a
// row whose handler slot is still empty.

#include <cstdint>
#include <span>

class TQelgBaseScripter;
class TQelgScriptData;
class TQelEventScriptLine;

// A: message commands, which may reuse a window in the frame it starts to
// close. B: commands that wait until no window is shown at all.
enum TQelgCommandGate : uint8_t { cgNone, cgA, cgB };

// The families whose handlers share a file.
enum TQelgCommandFamily : uint8_t {
    cfInterpreter, cfMessage, cfState, cfActor, cfScene, cfMap, cfMedia, cfFlow, cfBattle
};

using TQelgCommandHandler = void (*)(TQelgBaseScripter& scripter, TQelgScriptData& frame,
                                     const TQelEventScriptLine& line);

struct TQelgCommandRow {
    int32_t Code;
    const char* Name;
    TQelgCommandFamily Family;
    TQelgCommandGate Gate;
    TQelgCommandHandler Handler;  // nullptr: not handled yet
};

std::span<const TQelgCommandRow> CommandTable();
// The row of a code; nullptr for a code without one.
const TQelgCommandRow* FindCommand(int32_t code);

// Tests put a probe into a code's slot; returns the handler it held.
TQelgCommandHandler ReplaceCommandHandler(int32_t code, TQelgCommandHandler handler);
