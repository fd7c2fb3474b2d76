/*
 * Generates one function per entry point from the CADENZO_ENTRY_POINTS list. Each function logs
 * its name and arguments in one process-wide recorder, then returns what Answer decides. The same
 * list builds the symbol table that is registered with the host, so functions and table stay in
 * step. Play, stop and release calls also move the music state that later queries read. One mutex
 * guards the log and that state, and readers get copies, which stay valid while more calls are
 * recorded.
 */
#include "host/headless/RecordingCadenzo.h"

#include "host/CadenzoEntryPoints.h"
#include "host/headless/HeadlessHost.h"

#include <utility>

namespace {

TRecordingCadenzo& Recorder() { return TRecordingCadenzo::Instance(); }

// The arguments of one call, split into its path and its integers.
struct TArgs {
    TCadenzoCall Call;
    // A null path is logged as an empty one, because a std::string must not be assigned a null
    // pointer.
    void Add(const char* path) { Call.Path = path ? path : ""; }
    void Add(int32_t value) { Call.Values.push_back(value); }
};

// The comma fold adds the arguments from left to right, so Values keeps their order; overloading
// sorts paths from integers.
template <class... TValues>
void Record(const char* name, TValues... values)
{
    TArgs args;
    args.Call.Name = name;
    (args.Add(values), ...);
    Recorder().Record(std::move(args.Call));
}

// What an entry point answers after its call is recorded.
int32_t Answer(const char* name)
{
    // The recorder locks separately for the logging and for each step here, so another thread's
    // call can fall in between.
    TRecordingCadenzo& recorder = Recorder();
    std::string entry = name;
    if (entry == "CadenzoPlayMusic")
        recorder.SetMusicPlaying(true);
    else if (entry == "CadenzoStopMusic" || entry == "CadenzoRelease")
        recorder.SetMusicPlaying(false);
    else if (entry == "CadenzoGetMusicPlaying")
        return recorder.MusicPlaying();
    else if (entry == "CadenzoGetMusicLooping")
        return recorder.MusicLooping();
    else if (entry == "CadenzoGetMidiTick")
        return recorder.MidiTick();
    return 1;
}

#define RECORDING_ENTRY(name, params, args) \
    int32_t Recording##name params          \
    {                                       \
        Record(#name CADENZO_COMMA_ARGS args); \
        return Answer(#name);               \
    }
// The args of an entry carry their own parentheses, so this name in front of them forms a macro
// call: (a, b) gives ", a, b" and () gives nothing, which leaves no stray comma in Record.
#define CADENZO_COMMA_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
CADENZO_ENTRY_POINTS(RECORDING_ENTRY)
#undef RECORDING_ENTRY

}  // namespace

TRecordingCadenzo& TRecordingCadenzo::Instance()
{
    static TRecordingCadenzo recorder;
    return recorder;
}

std::map<std::string, void*> TRecordingCadenzo::Symbols()
{
    return {
#define RECORDING_SYMBOL(name, params, args) {#name, reinterpret_cast<void*>(&Recording##name)},
        CADENZO_ENTRY_POINTS(RECORDING_SYMBOL)
#undef RECORDING_SYMBOL
    };
}

void RegisterRecordingCadenzo(THeadlessHost& host)
{
    host.RegisterLibrary(CadenzoLibraryName, TRecordingCadenzo::Symbols());
}

std::vector<TCadenzoCall> TRecordingCadenzo::Calls() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    return Log;
}

std::vector<TCadenzoCall> TRecordingCadenzo::CallsFrom(size_t first) const
{
    std::lock_guard<std::mutex> lock(Mutex);
    // With 5 calls logged, first = 3 gives the last two and first = 5 gives none. Clearing the log
    // starts positions at 0 again, so a follower must restart too.
    return first >= Log.size() ? std::vector<TCadenzoCall>() : std::vector<TCadenzoCall>(Log.begin() + static_cast<std::ptrdiff_t>(first), Log.end());
}

std::vector<TCadenzoCall> TRecordingCadenzo::CallsOf(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(Mutex);
    std::vector<TCadenzoCall> calls;
    for (const TCadenzoCall& call : Log)
        if (call.Name == name)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> TRecordingCadenzo::CallNames() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    std::vector<std::string> names;
    for (const TCadenzoCall& call : Log)
        names.push_back(call.Name);
    return names;
}

void TRecordingCadenzo::Reset()
{
    std::lock_guard<std::mutex> lock(Mutex);
    Log.clear();
    Playing = Looping = false;
    Tick = 0;
}

void TRecordingCadenzo::SetMusicLooping(bool looping)
{
    std::lock_guard<std::mutex> lock(Mutex);
    Looping = looping;
}

void TRecordingCadenzo::SetMidiTick(int32_t tick)
{
    std::lock_guard<std::mutex> lock(Mutex);
    Tick = tick;
}

void TRecordingCadenzo::ForgetCalls()
{
    std::lock_guard<std::mutex> lock(Mutex);
    Log.clear();
}

void TRecordingCadenzo::Record(TCadenzoCall call)
{
    std::lock_guard<std::mutex> lock(Mutex);
    Log.push_back(std::move(call));
}

void TRecordingCadenzo::SetMusicPlaying(bool playing)
{
    std::lock_guard<std::mutex> lock(Mutex);
    Playing = playing;
    // A test has to set looping after the play call it is meant for.
    Looping = false;
}

int32_t TRecordingCadenzo::MusicPlaying() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    return Playing ? 1 : 0;
}

int32_t TRecordingCadenzo::MusicLooping() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    return Playing && Looping ? 1 : 0;
}

int32_t TRecordingCadenzo::MidiTick() const
{
    std::lock_guard<std::mutex> lock(Mutex);
    return Tick;
}
