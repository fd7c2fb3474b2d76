#pragma once
// The headless host's audio library: the 25 entry points of libcadenzo.so,
// recording every call instead of making sound, so tests can assert on what
// the game asked for. Music counts as playing from a play request until a
// stop or a release; tests set the looping flag (cleared by every play or
// stop) and the MIDI tick it answers.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TCadenzoCall {
    std::string Name;             // entry point, e.g. "CadenzoPlaySoundEx"
    std::string Path;             // the path argument, if any
    std::vector<int32_t> Values;  // the integer arguments in order

    bool operator==(const TCadenzoCall&) const = default;
};

class TRecordingCadenzo {
public:
    static TRecordingCadenzo& Instance();

    // The 25 entry points by name, as a host hands them out.
    static std::map<std::string, void*> Symbols();

    std::vector<TCadenzoCall> Calls() const;
    // The calls from position first on, for a reader that follows the log.
    std::vector<TCadenzoCall> CallsFrom(size_t first) const;
    // The calls of one entry point, in order.
    std::vector<TCadenzoCall> CallsOf(const std::string& name) const;
    // The entry points called, in order.
    std::vector<std::string> CallNames() const;
    // Forgets the calls and the music state.
    void Reset();
    // Forgets the calls only, so that a long run keeps no growing record.
    void ForgetCalls();

    void SetMusicLooping(bool looping);
    void SetMidiTick(int32_t tick);

    // Used by the entry points.
    void Record(TCadenzoCall call);
    void SetMusicPlaying(bool playing);
    int32_t MusicPlaying() const;
    int32_t MusicLooping() const;
    int32_t MidiTick() const;

private:
    mutable std::mutex Mutex;
    std::vector<TCadenzoCall> Log;
    bool Playing = false;
    bool Looping = false;
    int32_t Tick = 0;
};

class THeadlessHost;
// Makes the recorder the headless host's libcadenzo.so.
void RegisterRecordingCadenzo(THeadlessHost& host);
