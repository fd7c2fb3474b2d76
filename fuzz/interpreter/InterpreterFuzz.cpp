// The interpreters over any script and any stored state. The first byte
// picks the form: even, the rest is a stored main interpreter; odd, the rest
// is read as lines (a code chosen among the handled ones or taken raw, an
// indent around 0, a parameter), run by the main, a parallel and the battle
// interpreter for 60 frames each. Nothing may crash or hang; what loads must
// save and load back to the same bytes. The commands act on a whole live
// state over an empty map; one that names a missing hero or character
// raises, which ends the run as the program's error box would.

#include "FuzzTarget.h"

#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "platform/MultiInput.h"
#include "support/RecordIo.h"
#include "support/ScriptBuilder.h"

#include <memory>

namespace {

constexpr int FrameCount = 60;
// The movie and the return to the title go through the form's display,
// which a bare world has not got.
constexpr int32_t PlayMovieCode = 11560, ReturnToTitleCode = 12510;

struct TWorld {
    THeadlessHost Host;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelMap> Map;
    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TQelgSaveData> Root;

    TWorld()
    {
        SetHost(&Host);
        Database = std::make_unique<TQelDataBase>();
        Map = std::make_unique<TQelMap>();
        CurrentMap = Map.get();
        Input = std::make_unique<TMultiInput>();
        MultiInput = Input.get();
        Root = std::make_unique<TQelgSaveData>();
    }
};

TWorld& World()
{
    static TWorld world;
    return world;
}

TScriptBuilder ReadLines(const uint8_t* data, size_t size)
{
    const auto table = CommandTable();
    TScriptBuilder script;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        int32_t code = data[i] < 200 ? table[data[i] % table.size()].Code : data[i] * 97 + data[i + 1];
        if (code == PlayMovieCode || code == ReturnToTitleCode)
            code = 0;
        const int32_t indent = static_cast<int8_t>(data[i + 1]) / 16;
        script.Line(code, indent, "", {data[i + 2], static_cast<int8_t>(data[i + 3])});
    }
    return script;
}

template <class TScripter>
void RunFrames(TScripter& scripter, void (TScripter::*run)())
{
    try {
        for (int frame = 0; frame < FrameCount; ++frame)
            (scripter.*run)();
    } catch (const Exception&) {
    }
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    World().Root->ResetAll();
    if (data[0] % 2 == 0) {
        const std::vector<uint8_t> stored(data + 1, data + size);
        TQelgScripter scripter;
        try {
            LoadBytes(scripter, stored);
        } catch (const Exception&) {
            return;
        }
        const std::vector<uint8_t> saved = SaveBytes(scripter);
        TQelgScripter again;
        LoadBytes(again, saved);
        FuzzCheck(SaveBytes(again) == saved, "a loaded interpreter saves the same bytes twice");
        RunFrames(scripter, &TQelgScripter::Update);
        return;
    }
    const TScriptBuilder script = ReadLines(data + 1, size - 1);
    TQelgScripter main;
    main.Push(script.List(), 0);
    RunFrames(main, &TQelgScripter::Update);
    TQelgRegularScripter parallel;
    parallel.Start(0, script.List());
    RunFrames(parallel, &TQelgRegularScripter::Run);
    TQelgBattleScripter battle;
    battle.Push(script.List(), 0);
    RunFrames(battle, &TQelgBattleScripter::Run);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    World();
    std::vector<std::vector<uint8_t>> corpus;
    // Lines: a choice with two cases, a branch with an else, the end.
    corpus.push_back({1, 4, 0, 0, 0, 6, 0, 0, 0, 6, 0, 1, 0, 88, 0, 0, 0, 0, 0, 0, 0});
    TQelgScripter stored;
    TQelgScriptData& frame = stored.Push(TScriptBuilder().Line(20140, 1, "", {0}).Line(22010, 0).End().List(), 3);
    frame.EnsureBranchBytes(2);
    stored.Call(TScriptBuilder().Line(10110, 0, "Hello").End().List(), 0).ProgramCounter = 1;
    stored.WaitingForKey = 1;
    stored.KeyVariable = 300;
    std::vector<uint8_t> bytes = {0};
    const std::vector<uint8_t> saved = SaveBytes(stored);
    bytes.insert(bytes.end(), saved.begin(), saved.end());
    corpus.push_back(bytes);
    return corpus;
}
