#pragma once
// Everything the library plays, mixed into interleaved stereo float frames:
// one music (a looping wave or a MIDI song) with volume, tempo, balance and
// fades, and any number of overlapping sound effects. The device pulls
// frames with Render; tests call Render themselves. Every method may be
// called from any thread.

#include "MidiSynth.h"
#include "WaveVoice.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TMixer {
public:
    static constexpr int MaxEffects = 32;

    explicit TMixer(int sampleRate);
    ~TMixer();

    // Output of MIDI (with the soundfont it needs) and of waves; both start
    // off. Failures come back as false with the reason in error.
    bool InitMidi(const std::string& soundFont, std::string& error);
    void TermMidi();
    void InitWave();
    // Stops every wave (effects and wave music); MIDI music plays on.
    void TermWave();

    // Any failure stops the music before it is reported; the error stays
    // empty when only the output it needs is off.
    bool PlayMusic(const std::string& path, std::string& error);
    void StopMusic();
    void FadeInMusic(int milliseconds);
    // Down to silence, then the music stops.
    void FadeOutMusic(int milliseconds);
    void SetMusicVolume(int percent);
    void SetMusicSpeed(int percent);
    void SetMusicPanpot(int balance);
    bool MusicPlaying() const;
    // Whether the music passed its end and started over since it began.
    bool MusicLooping() const;
    int32_t MidiTick() const;

    bool PlaySound(const std::string& path, int volume, int tempo, int balance, std::string& error);
    void StopSound();
    // Keeps a sound decoded in memory until it is cancelled.
    bool ReserveSound(const std::string& path, std::string& error);
    void CancelSound(const std::string& path);

    void Render(float* out, int frames);

private:
    enum class TMusicKind { None, Wave, Midi };

    struct TEffect {
        TWaveVoice Voice;
        float Left = 0, Right = 0;
    };

    std::shared_ptr<const TWaveData> LoadWave(const std::string& path, std::string& error) const;
    void StopMusicLocked();
    void ApplyMusicTempo();

    const int FRate;
    mutable std::mutex FMutex;
    bool FWaveOn = false;
    bool FMidiOn = false;
    std::unique_ptr<TMidiSynth> FSynth;

    TMusicKind FMusic = TMusicKind::None;
    TWaveVoice FMusicWave;
    int FVolume = 100, FTempo = 100, FBalance = 50;
    double FFade = 1.0, FFadeStep = 0.0;
    bool FLooped = false;

    std::deque<TEffect> FEffects;
    std::map<std::string, std::shared_ptr<const TWaveData>> FReserved;
    std::vector<float> FScratch;
};

// Whether the file decodes as a wave, or checks as a MIDI song, this library plays.
bool IsPlayableWave(const std::string& path);
bool IsPlayableMidi(const std::string& path);

// The gains of the left and right channel for a balance of 0..100 (50 centre).
void BalanceGains(int balance, float& left, float& right);
