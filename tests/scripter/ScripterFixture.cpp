/*
 * Sets up the objects a scripter test runs against and takes them down again in reverse. The
 * constructor installs the host first, then builds the game objects and publishes them through
 * global pointers, which the destructor clears before the objects go. Handlers swapped in by Probe
 * are kept beside the ones they replaced, so the command slots can be put back for the next test.
 * The probes and AddToLog share one log outside the fixture, emptied by the constructor and by
 * TakeLog.
 */
#include "ScripterFixture.h"

#include <cstdlib>

#include "data/QD_CmnEvent.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"

namespace {

std::vector<int32_t> ProbeLog;

void LogProbe(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    ProbeLog.push_back(line.GetParam(0));
}

void WaitProbe(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    scripter.WaitCounter = line.GetParam(0);
}

void JumpProbe(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    frame.ProgramCounter = line.GetParam(0);
}

}  // namespace

void AddToLog(int32_t value) { ProbeLog.push_back(value); }

bool TF10Host::IsKeyDown(int virtualKey)
{
    return virtualKey == VK_F10 ? F10Down : THeadlessHost::IsKeyDown(virtualKey);
}

TQelgCharacter* TTestMap::Character(int32_t reference, int32_t eventId)
{
    // Reference 10005 is looked up as the event id passed in: with eventId 3 it finds
    // Characters[3]. Other references are the key themselves.
    auto found = Characters.find(reference == 10005 ? eventId : reference);
    return found == Characters.end() ? nullptr : found->second;
}

bool TTestMap::PushRequestedEvent(TQelgBaseScripter& scripter)
{
    if (Requests.empty())
        return false;
    // The script is pushed before the erase, because front() refers into the vector. One call
    // takes one request, oldest first.
    scripter.Push(Requests.front().second, Requests.front().first);
    Requests.erase(Requests.begin());
    return true;
}

ScripterTest::ScripterTest()
{
    SetHost(&Host);
    ExeFolder = Dir.Path();
    setenv("XDG_CONFIG_HOME", (Dir.Path() + "config").c_str(), 1);
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    Database = std::make_unique<TQelDataBase>();
    System = std::make_unique<TQelgSystem>();
    LiveSystem = System.get();
    Actors = std::make_unique<TQelgPlayer>();
    LiveActors = Actors.get();
    PartyInfo = std::make_unique<TQelgPartyInfo>();
    LivePartyInfo = PartyInfo.get();
    Input = std::make_unique<TMultiInput>();
    MultiInput = Input.get();
    CommonEvents = std::make_unique<TQelgCommonEvent>();
    LiveCommonEvents = CommonEvents.get();
    ScriptScenes = &Scenes;
    ScriptMap = &Map;
    ProbeLog.clear();
}

ScripterTest::~ScripterTest()
{
    // Newest first matters when a code was probed twice: the second entry holds the first probe,
    // and only the first entry holds the handler from before the test.
    for (auto replaced = FReplaced.rbegin(); replaced != FReplaced.rend(); ++replaced)
        ReplaceCommandHandler(replaced->first, replaced->second);
    IsTestPlay = false;
    // Static, so that the global pointers still name living objects after the fixture's own Scenes
    // and Map are destroyed.
    static TQelgScriptScenes noScenes;
    static TQelgScriptMap noMap;
    ScriptScenes = &noScenes;
    ScriptMap = &noMap;
    LiveCommonEvents = nullptr;
    CommonEvents.reset();
    MultiInput = nullptr;
    Input.reset();
    LivePartyInfo = nullptr;
    PartyInfo.reset();
    LiveActors = nullptr;
    Actors.reset();
    LiveSystem = nullptr;
    System.reset();
    Database.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}

void ScripterTest::Probe(int32_t code, TQelgCommandHandler handler)
{
    FReplaced.emplace_back(code, ReplaceCommandHandler(code, handler));
}

void ScripterTest::UseProbes()
{
    Probe(LogCode, LogProbe);
    Probe(WaitCode, WaitProbe);
    Probe(JumpCode, JumpProbe);
}

std::vector<int32_t> ScripterTest::TakeLog()
{
    std::vector<int32_t> log;
    log.swap(ProbeLog);
    return log;
}

void ScripterTest::AddCommonEvent(int32_t id, uint8_t trigger, const TScriptBuilder& script,
                                  int32_t conditionSwitch)
{
    TQelCommonEventItem& event = DbCommonEvents->GetOrCreate(id);
    event.Trigger = trigger;
    // The default of 0 leaves the event without a condition switch.
    event.UseSwitch = conditionSwitch > 0;
    event.ConditionSwitch = conditionSwitch;
    script.Into(event);
}
