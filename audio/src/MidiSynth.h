#pragma once
// MIDI music through FluidSynth with a General MIDI soundfont, rendered on
// demand (the synthesizer has no audio driver of its own, so it can also
// render offline into buffers).

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

class TMidiSynth {
public:
    // The synthesizer's output level: one instrument at a time stays well
    // audible, and a General MIDI arrangement of sixteen busy channels stays
    // near full scale (the limiter bends what rises above it).
    static constexpr double Gain = 0.4;

    // Loads the soundfont; Ready() is false (with the reason in error) when
    // that fails.
    TMidiSynth(int sampleRate, const std::string& soundFont, std::string& error);
    ~TMidiSynth();
    TMidiSynth(const TMidiSynth&) = delete;
    TMidiSynth& operator=(const TMidiSynth&) = delete;

    bool Ready() const { return FSynth != nullptr; }
    // Starts a checked standard MIDI file, looping; tempo in percent.
    bool Play(const std::vector<uint8_t>& midi, int tempo);
    void Stop();
    bool Playing() const { return FPlayer != nullptr; }
    void SetTempo(int tempo);
    // Writes frames of interleaved stereo; returns whether the song passed
    // its end and started over meanwhile.
    bool Render(float* out, int frames);
    // The song position in MIDI ticks (0 when nothing plays).
    int32_t Tick() const;

private:
    static int OnTick(void* data, int tick);

    int FLastTick = 0;
    bool FLooped = false;
    fluid_settings_t* FSettings = nullptr;
    fluid_synth_t* FSynth = nullptr;
    fluid_player_t* FPlayer = nullptr;
    std::vector<float> FLeft, FRight;
};
