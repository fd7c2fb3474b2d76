#pragma once
// What of the dispatcher's table the demo uses: the codes its scripts hold
// (map event pages, common events, monster groups' battle pages) and the
// codes a run executes, recorded by a probe in every handled row.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game/QGD_ScripterDispatch.h"

// Every command code in the scripts of the game in folder (with its trailing
// slash).
std::set<int32_t> ScriptCodesOf(const std::string& folder);

// The table's codes that codes lacks, as "number name" lines; "" when none.
std::string TableCodesMissingFrom(const std::set<int32_t>& codes);

// While it lives, every handled row runs through a probe that notes the
// code, then the row's own handler.
class TCommandTrace {
public:
    TCommandTrace();
    ~TCommandTrace();
    TCommandTrace(const TCommandTrace&) = delete;
    TCommandTrace& operator=(const TCommandTrace&) = delete;

    const std::set<int32_t>& Executed() const { return FExecuted; }
    // The code executed last, -1 before any.
    int32_t Last() const { return FLast; }

private:
    static void Probe(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);

    static TCommandTrace* FActive;
    std::map<int32_t, TQelgCommandHandler> FHandlers;
    std::set<int32_t> FExecuted;
    int32_t FLast = -1;
};
