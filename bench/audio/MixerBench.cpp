// What the audio device's thread spends per second of sound: the music under
// 32 overlapping effects, side by side in one run with the synthesizer alone
// playing the same music (the ceiling the mixer adds to) and with the same
// effects at the output rate, where no conversion is needed.
//
// The effects are sounds of 11,025, 22,050 and 44,100 Hz at tempos 100 and
// 150, a second long each: five of the six speeds need conversion, and each
// speed in use costs one converter, however many effects play at it.

#include "Mixer.h"
#include "support/AudioFiles.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr int Block = 1024;
const std::string SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

class TMix {
public:
    TMix(const std::string& music, bool midi, std::string& error) : Mixer(Rate)
    {
        Mixer.InitWave();
        if (midi && !Mixer.InitMidi(SoundFont, error))
            return;
        Ready = Mixer.PlayMusic(music, error);
        Mixer.FadeInMusic(0);
        Mixer.SetMusicVolume(100);
        Mixer.SetMusicSpeed(110);
        Mixer.SetMusicPanpot(50);
    }

    // Starts the effects (sounds[i] at tempos[i]) and renders a second.
    void Second(const std::vector<std::string>& sounds, const std::vector<int>& tempos)
    {
        std::string error;
        for (int i = 0; i < TMixer::MaxEffects; ++i)
            Mixer.PlaySound(sounds[i % sounds.size()], 80, tempos[i % tempos.size()], 3 * i, error);
        for (int done = 0; done < Rate; done += Block)
            Mixer.RenderPcm16(Out.data(), Block);
        benchmark::DoNotOptimize(Out.data());
    }

    TMixer Mixer;
    bool Ready = false;
    std::vector<int16_t> Out = std::vector<int16_t>(2 * Block);
};

struct TEffects {
    TEffects()
    {
        TWaveShape stereo = ConstantWave(0, 2 * 22050, 22050);
        stereo.Channels = 2;
        for (size_t i = 0; i < stereo.Samples.size(); ++i)
            stereo.Samples[i] = static_cast<int16_t>((i * 37) % 4000 - 2000);
        Converted = {Dir.Write("a.wav", WaveBytes(Noise(11025))), Dir.Write("b.wav", WaveBytes(Noise(22050))),
                     Dir.Write("c.wav", WaveBytes(stereo)), Dir.Write("d.wav", WaveBytes(Noise(44100)))};
        Unconverted = {Converted[3]};
    }
    static TWaveShape Noise(uint32_t rate)
    {
        TWaveShape shape = ConstantWave(0, rate, rate);
        uint32_t seed = rate;
        for (int16_t& sample : shape.Samples)
            sample = static_cast<int16_t>((seed = seed * 1664525u + 1013904223u) >> 20) - 2048;
        return shape;
    }
    TTempFolder Dir;
    std::vector<std::string> Converted, Unconverted;
};

void ReportSideBySide(benchmark::State& state, double mix, double peer, const char* peerName, double unconverted)
{
    double iterations = double(state.iterations());
    state.counters["mix_ms"] = mix / iterations * 1e3;
    state.counters[std::string(peerName) + "_ms"] = peer / iterations * 1e3;
    state.counters["unconverted_ms"] = unconverted / iterations * 1e3;
    state.counters[std::string("mix_vs_") + peerName] = mix / peer;
    state.counters["mix_vs_unconverted"] = mix / unconverted;
}

// Dense MIDI music: the mixer against the synthesizer rendering it alone.
void DenseMidiAnd32Effects(benchmark::State& state)
{
    TEffects effects;
    std::string bytes = ArrangementBytes(SixteenChannelArrangement(), 16);
    std::string music = effects.Dir.Write("m.mid", bytes);
    std::string error;
    TMix mix(music, true, error), plain(music, true, error);
    TMidiSynth synth(Rate, SoundFont, error);
    if (!mix.Ready || !plain.Ready || !synth.Ready() ||
        !synth.Play(std::vector<uint8_t>(bytes.begin(), bytes.end()), 110)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<float> frames(2 * Block);
    double mixSeconds = 0, synthSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        mix.Second(effects.Converted, {100, 150});
        auto t1 = TClock::now();
        for (int done = 0; done < Rate; done += Block)
            synth.Render(frames.data(), Block);
        benchmark::DoNotOptimize(frames.data());
        auto t2 = TClock::now();
        plain.Second(effects.Unconverted, {100});
        auto t3 = TClock::now();
        mixSeconds += Seconds(t0, t1);
        synthSeconds += Seconds(t1, t2);
        plainSeconds += Seconds(t2, t3);
    }
    ReportSideBySide(state, mixSeconds, synthSeconds, "synth", plainSeconds);
}
BENCHMARK(DenseMidiAnd32Effects)->Unit(benchmark::kMillisecond);

// Wave music at 22,050 Hz: no synthesizer, so only the conversion to compare with.
void WaveMusicAnd32Effects(benchmark::State& state)
{
    TEffects effects;
    std::string music = effects.Dir.Write("m.wav", WaveBytes(TEffects::Noise(22050)));
    std::string error;
    TMix mix(music, false, error), plain(music, false, error);
    double mixSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        mix.Second(effects.Converted, {100, 150});
        auto t1 = TClock::now();
        plain.Second(effects.Unconverted, {100});
        auto t2 = TClock::now();
        mixSeconds += Seconds(t0, t1);
        plainSeconds += Seconds(t1, t2);
    }
    double iterations = double(state.iterations());
    state.counters["mix_ms"] = mixSeconds / iterations * 1e3;
    state.counters["unconverted_ms"] = plainSeconds / iterations * 1e3;
    state.counters["mix_vs_unconverted"] = mixSeconds / plainSeconds;
}
BENCHMARK(WaveMusicAnd32Effects)->Unit(benchmark::kMillisecond);

}  // namespace
