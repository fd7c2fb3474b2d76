// What the audio device's thread spends per second of sound: MIDI music
// through the synthesizer, or wave music, under eight overlapping effects.

#include "Mixer.h"
#include "support/AudioFiles.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr int Block = 1024;

void RenderSecond(benchmark::State& state, bool midi)
{
    TTempFolder dir;
    std::string music = midi ? dir.Write("m.mid", MidiBytes({60, 64, 67, 72, 67, 64}))
                             : dir.Write("m.wav", WaveBytes(ConstantWave(1000, Rate, 22050)));
    std::string sound = dir.Write("s.wav", WaveBytes(ConstantWave(2000, Rate)));
    TMixer mixer(Rate);
    std::string error;
    mixer.InitWave();
    if (midi && !mixer.InitMidi("/usr/share/sounds/sf2/TimGM6mb.sf2", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    mixer.PlayMusic(music, error);
    mixer.SetMusicSpeed(110);
    mixer.ReserveSound(sound, error);
    std::vector<float> out(2 * Block);
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            mixer.PlaySound(sound, 80, 100 + 10 * i, 10 * i, error);
        for (int done = 0; done < Rate; done += Block)
            mixer.Render(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
    }
}

void MidiMusicAndEffects(benchmark::State& state) { RenderSecond(state, true); }
void WaveMusicAndEffects(benchmark::State& state) { RenderSecond(state, false); }

BENCHMARK(MidiMusicAndEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(WaveMusicAndEffects)->Unit(benchmark::kMillisecond);

}  // namespace
