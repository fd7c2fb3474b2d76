/*
 * Collects command codes from two sides, so that either set can be held against the dispatcher's
 * table. The static side loads a game folder and walks its script lists through one shared helper.
 * The running side swaps table handlers for a static probe, which finds its trace through FActive
 * and passes each command on to the saved handler.
 */
#include "CommandCoverage.h"

#include <cassert>

#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_EventScript.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/QD_MonGroup.h"

namespace {

void AddCodes(const TQelEventScriptList& lines, std::set<int32_t>& codes)
{
    for (int32_t i = 0; i < lines.Count(); ++i)
        codes.insert(lines.Line(i).CommandCode);
}

}  // namespace

std::set<int32_t> ScriptCodesOf(const std::string& folder)
{
    std::set<int32_t> codes;
    TQelDataBase database;
    database.Load(folder);
    // The global lists are read after the load and while database is still in scope.
    for (int i = 0; i < DbCommonEvents->Count(); ++i)
        AddCodes(DbCommonEvents->ItemByIndex(i)->Lines, codes);
    for (int g = 0; g < DbMonsterGroups->Count(); ++g) {
        const TQelBattleEventPage& pages = DbMonsterGroups->ItemByIndex(g)->BattlePages;
        for (int p = 0; p < pages.Count(); ++p)
            AddCodes(pages.ItemByIndex(p)->Lines, codes);
    }
    TQelMapTree tree;
    tree.Load(folder);
    for (const TQelMapTreeItem* entry : tree.TreeOrder) {
        // Skipped before LoadMap, so an area's id is not opened as a map.
        if (entry->IsArea())
            continue;
        TQelMap map;
        map.LoadMap(folder, entry->Id);
        for (int e = 0; e < map.Events.Count(); ++e) {
            const TQelEventPage& pages = map.Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p)
                AddCodes(pages.ItemByIndex(p)->Lines, codes);
        }
    }
    return codes;
}

std::string TableCodesMissingFrom(const std::set<int32_t>& codes)
{
    std::string missing;
    // Rows without a handler count as well, unlike in TCommandTrace, which probes handled rows
    // only.
    for (const TQelgCommandRow& row : CommandTable())
        if (!codes.count(row.Code))
            missing += std::to_string(row.Code) + " " + row.Name + "\n";
    return missing;
}

TCommandTrace* TCommandTrace::FActive = nullptr;

TCommandTrace::TCommandTrace()
{
    // One trace at a time: a second would save Probe as the row's handler, and Probe would then
    // call itself without end.
    assert(!FActive);
    FActive = this;
    for (const TQelgCommandRow& row : CommandTable())
        if (row.Handler)
            FHandlers[row.Code] = ReplaceCommandHandler(row.Code, Probe);
}

TCommandTrace::~TCommandTrace()
{
    // The handlers go back before FActive is cleared, so no probe left in the table meets a null
    // pointer.
    for (const auto& [code, handler] : FHandlers)
        ReplaceCommandHandler(code, handler);
    FActive = nullptr;
}

void TCommandTrace::Probe(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // Noted before the handler runs, so Last() already names the command while it is at work.
    FActive->FExecuted.insert(line.CommandCode);
    FActive->FLast = line.CommandCode;
    FActive->FHandlers.at(line.CommandCode)(scripter, frame, line);
}
