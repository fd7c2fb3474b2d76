// The library's entry points. One mixer plays everything; it exists from
// CadenzoCreate to CadenzoRelease and only while an audio device is open, so
// without a device every call does nothing and answers 0.

#include "host/CadenzoEntryPoints.h"

#include "Mixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define CADENZO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int SampleRate = 44100;
constexpr const char* DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Both members are filled by CadenzoCreate and emptied by CadenzoRelease together, so the entry
// points test Mixer alone to learn whether audio runs.
struct TLibrary {
    std::unique_ptr<TMixer> Mixer;
    SDL_AudioDeviceID Device = 0;
};

TLibrary Library;

void Report(const std::string& line) { std::fprintf(stderr, "cadenzo: %s\n", line.c_str()); }

// A null path becomes an empty string, because a std::string must not be built from a null
// pointer.
std::string Text(const char* path) { return path ? path : ""; }

// Called by SDL on its audio thread. A frame is two 16-bit samples, four bytes, so a buffer of
// 4096 bytes asks for 1024 frames. The mixer is used unchecked: CadenzoCreate makes it before the
// device starts, and CadenzoRelease closes the device before dropping it.
void FillDevice(void*, Uint8* stream, int bytes)
{
    int frames = bytes / static_cast<int>(2 * sizeof(int16_t));
    Library.Mixer->RenderPcm16(reinterpret_cast<int16_t*>(stream), frames);
}

// ALSA prints its own lines for every device it cannot open while SDL looks
// for one; the library says in one line of its own when there is none. The
// handler is ALSA's default again whenever the library's audio is off, since
// ALSA may outlive the library.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuitAudio()
{
    // SDL shuts down first, while QuietAlsa is still installed; a null handler then gives ALSA its
    // default back.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    snd_lib_error_set_handler(nullptr);
}

std::string SoundFont()
{
    const char* setting = std::getenv("MYR_SOUNDFONT");
    return setting && setting[0] ? setting : DefaultSoundFont;
}

int32_t Result(bool ok) { return ok ? 1 : 0; }

// Runs action on the mixer: 1 when there is one, else 0 and nothing happens.
template <class TAction>
int32_t WithMixer(TAction action)
{
    if (!Library.Mixer)
        return 0;
    action(*Library.Mixer);
    // The 1 says that the action ran, not that it changed something: stopping music when none
    // plays answers 1 too.
    return 1;
}

// The game's name for silence; it reaches us as a bare name and is no missing file.
bool IsSilenceName(const std::string& path)
{
    static const std::string silence = "(OFF)";
    // "(OFF)" and "bgm/(OFF)" match while "x(OFF)" does not, since the name must stand alone or
    // follow a slash. The size test comes first so that a shorter path cannot wrap the
    // subtraction.
    return path.size() >= silence.size() && path.compare(path.size() - silence.size(), silence.size(), silence) == 0
        && (path.size() == silence.size() || path[path.size() - silence.size() - 1] == '/');
}

// Plays or loads a file, telling on stderr why it could not.
template <class TAction>
int32_t Attempt(const char* verb, const char* path, TAction action)
{
    // The actions use Library.Mixer without a check of their own, so this test must come first. A
    // silence name answers 0 with no report and leaves whatever is playing alone.
    if (!Library.Mixer || IsSilenceName(Text(path)))
        return 0;
    std::string error;
    if (action(Text(path), error))
        return 1;
    // An empty error marks a failure that needs no line, such as playing while that output is
    // switched off.
    if (!error.empty())
        Report(std::string("cannot ") + verb + " " + Text(path) + ": " + error);
    return 0;
}

}  // namespace

CADENZO_EXPORT int32_t CadenzoGetVersion() { return 0x0100; }

CADENZO_EXPORT int32_t CadenzoCreate()
{
    if (Library.Mixer)
        return 1;
    // Set before SDL looks for devices; each failure below puts ALSA's default back.
    snd_lib_error_set_handler(&QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Report(std::string("no audio (") + SDL_GetError() + "); sound is off");
        snd_lib_error_set_handler(nullptr);
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = FillDevice;
    SDL_AudioSpec have{};
    Library.Mixer = std::make_unique<TMixer>(SampleRate);
    // The last 0 forbids SDL to change the format, so it converts for the hardware itself and
    // FillDevice can count on 44100 Hz 16-bit stereo; have needs no look.
    Library.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Library.Device == 0) {
        Report(std::string("no audio device (") + SDL_GetError() + "); sound is off");
        Library.Mixer.reset();
        QuitAudio();
        return 0;
    }
    // SDL opens a device paused; the callbacks start here.
    SDL_PauseAudioDevice(Library.Device, 0);
    return 1;
}

CADENZO_EXPORT int32_t CadenzoRelease()
{
    if (!Library.Mixer)
        return 0;
    // Closing stops the callbacks, so FillDevice cannot reach the mixer once it is gone.
    SDL_CloseAudioDevice(Library.Device);
    Library.Device = 0;
    Library.Mixer.reset();
    QuitAudio();
    return 1;
}

CADENZO_EXPORT int32_t CadenzoInitMidi()
{
    if (!Library.Mixer)
        return 0;
    std::string error;
    // A failure here costs MIDI alone: the mixer stays and wave output can still be used.
    bool ok = Library.Mixer->InitMidi(SoundFont(), error);
    if (!ok)
        Report(error + "; MIDI music is off");
    return Result(ok);
}

CADENZO_EXPORT int32_t CadenzoInitWave()
{
    return WithMixer([](TMixer& mixer) { mixer.InitWave(); });
}

CADENZO_EXPORT int32_t CadenzoTermMidi()
{
    return WithMixer([](TMixer& mixer) { mixer.TermMidi(); });
}

CADENZO_EXPORT int32_t CadenzoTermWave()
{
    return WithMixer([](TMixer& mixer) { mixer.TermWave(); });
}

// Needs no mixer, as the file is read and parsed on the spot and then dropped; it answers before
// CadenzoCreate too.
CADENZO_EXPORT int32_t CadenzoCheckValidMidi(const char* path) { return Result(IsPlayableMidi(Text(path))); }

CADENZO_EXPORT int32_t CadenzoCheckValidWave(const char* path) { return Result(IsPlayableWave(Text(path))); }

CADENZO_EXPORT int32_t CadenzoFadeInMusic(int32_t milliseconds)
{
    return WithMixer([&](TMixer& mixer) { mixer.FadeInMusic(milliseconds); });
}

CADENZO_EXPORT int32_t CadenzoFadeOutMusic(int32_t milliseconds)
{
    return WithMixer([&](TMixer& mixer) { mixer.FadeOutMusic(milliseconds); });
}

CADENZO_EXPORT int32_t CadenzoSetMusicVolume(int32_t percent)
{
    return WithMixer([&](TMixer& mixer) { mixer.SetMusicVolume(percent); });
}

CADENZO_EXPORT int32_t CadenzoSetMusicSpeed(int32_t percent)
{
    return WithMixer([&](TMixer& mixer) { mixer.SetMusicSpeed(percent); });
}

CADENZO_EXPORT int32_t CadenzoSetMusicPanpot(int32_t balance)
{
    return WithMixer([&](TMixer& mixer) { mixer.SetMusicPanpot(balance); });
}

CADENZO_EXPORT int32_t CadenzoPlayMusic(const char* path)
{
    return Attempt("play", path, [](const std::string& file, std::string& error) {
        return Library.Mixer->PlayMusic(file, error);
    });
}

CADENZO_EXPORT int32_t CadenzoStopMusic()
{
    return WithMixer([](TMixer& mixer) { mixer.StopMusic(); });
}

CADENZO_EXPORT int32_t CadenzoGetMusicPlaying() { return Result(Library.Mixer && Library.Mixer->MusicPlaying()); }

CADENZO_EXPORT int32_t CadenzoGetMusicLooping() { return Result(Library.Mixer && Library.Mixer->MusicLooping()); }

CADENZO_EXPORT int32_t CadenzoPlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance)
{
    return Attempt("play", path, [&](const std::string& file, std::string& error) {
        return Library.Mixer->PlaySound(file, volume, tempo, balance, error);
    });
}

// Full volume, the sound's own speed and the centre, where BalanceGains leaves both sides at 1.
CADENZO_EXPORT int32_t CadenzoPlaySound(const char* path) { return CadenzoPlaySoundEx(path, 100, 100, 50); }

CADENZO_EXPORT int32_t CadenzoStopSound()
{
    return WithMixer([](TMixer& mixer) { mixer.StopSound(); });
}

CADENZO_EXPORT int32_t CadenzoReserveSound(const char* path)
{
    return Attempt("load", path, [](const std::string& file, std::string& error) {
        return Library.Mixer->ReserveSound(file, error);
    });
}

CADENZO_EXPORT int32_t CadenzoCacheSound(const char* path) { return CadenzoReserveSound(path); }

CADENZO_EXPORT int32_t CadenzoCancelSound(const char* path)
{
    return WithMixer([&](TMixer& mixer) { mixer.CancelSound(Text(path)); });
}

CADENZO_EXPORT int32_t CadenzoGetMidiTick() { return Library.Mixer ? Library.Mixer->MidiTick() : 0; }
