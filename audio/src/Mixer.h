#pragma once
// Everything the library plays, mixed into interleaved stereo frames: one
// music (a looping wave or a MIDI song) with volume, tempo, balance and
// fades, and up to MaxEffects overlapping sound effects, through a limiter.
// The device pulls frames with RenderPcm16; tests render offline the same
// way. Every method may be called from any thread.
//
// A music start is the play request and the settings that follow it (fade
// in, volume, speed, balance): the new music stays silent until volume,
// speed and balance have all come, or for StartWaitMilliseconds at most, so
// its first frame already has them.

#include "EffectBus.h"
#include "Limiter.h"
#include "MidiSynth.h"
#include "WaveMusic.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class TMixer {
public:
    static constexpr int MaxEffects = 32;
    static constexpr int StartWaitMilliseconds = 50;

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

    // Frames of interleaved stereo, as floats or as the device's 16 bits.
    void Render(float* out, int frames);
    void RenderPcm16(int16_t* out, int frames);

private:
    enum class TMusicKind { None, Wave, Midi };
    // The settings a music start waits for.
    enum TStartSetting { StartVolume = 1, StartSpeed = 2, StartBalance = 4, StartComplete = 7 };

    std::shared_ptr<const TWaveData> LoadWave(const std::string& path, std::string& error) const;
    void StopMusicLocked();
    void ApplyMusicTempo();
    void RenderLocked(float* out, int frames);
    void RenderMusic(float* out, int frames);
    void DropOldestEffect();

    const int FRate;
    mutable std::mutex FMutex;
    bool FWaveOn = false;
    bool FMidiOn = false;
    std::unique_ptr<TMidiSynth> FSynth;

    TMusicKind FMusic = TMusicKind::None;
    std::unique_ptr<TWaveMusic> FMusicWave;
    int FVolume = 100, FTempo = 100, FBalance = 50;
    double FFade = 1.0, FFadeStep = 0.0;
    bool FLooped = false;
    int FStartSettings = StartComplete;  // of the latest start, those that came
    int FStartWaited = 0;                // frames the start has been silent

    // One bus per (source rate, tempo) in use.
    std::map<std::pair<uint32_t, int>, std::unique_ptr<TEffectBus>> FBuses;
    uint64_t FEffectSerial = 0;
    std::map<std::string, std::shared_ptr<const TWaveData>> FReserved;
    TLimiter FLimiter;
    std::vector<float> FScratch, FFloats;
};

// Whether the file decodes as a wave, or checks as a MIDI song, this library plays.
bool IsPlayableWave(const std::string& path);
bool IsPlayableMidi(const std::string& path);

// The gains of the left and right channel for a balance of 0..100 (50 centre).
void BalanceGains(int balance, float& left, float& right);
