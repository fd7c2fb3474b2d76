// Commands per second of the main interpreter on a tight loop of variable
// arithmetic (loop start, add, loop end), frame after frame: every frame
// spends the whole step budget in the loop.

#include "data/DataBaseObj.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "support/ScriptBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t LoopStart = 12210, ControlVariables = 10220, LoopEnd = 22210;

// Variable 1 += 1.
void AddLine(TScriptBuilder& script, int32_t indent) { script.Line(ControlVariables, indent, "", {0, 1, 1, 1, 0, 1}); }

TScriptBuilder TightLoop()
{
    TScriptBuilder script;
    script.Line(LoopStart, 0);
    AddLine(script, 1);
    script.Line(LoopEnd, 0);
    return script.End();
}

void MainInterpreterLoop(benchmark::State& state)
{
    THeadlessHost host;
    SetHost(&host);
    RegisterRecordingCadenzo(host);
    LoadCadenzo();
    {
        TQelDataBase database;
        TQelgSystem system;
        LiveSystem = &system;
        TQelgScripter scripter;
        scripter.Push(TightLoop().List(), 0);
        int64_t frames = 0;
        for (auto _ : state) {
            scripter.Update();
            ++frames;
        }
        state.SetItemsProcessed(frames * ExecutionBudget);
        LiveSystem = nullptr;
    }
    UnloadCadenzo();
    SetHost(nullptr);
}
BENCHMARK(MainInterpreterLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
