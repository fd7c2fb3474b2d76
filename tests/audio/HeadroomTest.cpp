// Music loudness through the whole mixer and its 16-bit output: dense General
// MIDI arrangements never reach full scale, and sparse music stays about as
// loud as the synthesizer at the gain of earlier versions.

#include "Mixer.h"
#include "support/AudioFiles.h"
#include "support/TempFolder.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Rate = 44100;
const std::string SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The music as the device gets it, at volume 100.
std::vector<int16_t> RenderDevice(const std::string& path, int seconds)
{
    TMixer mixer(Rate);
    std::string error;
    EXPECT_TRUE(mixer.InitMidi(SoundFont, error)) << error;
    EXPECT_TRUE(mixer.PlayMusic(path, error)) << error;
    mixer.FadeInMusic(0);
    mixer.SetMusicVolume(100);
    mixer.SetMusicSpeed(100);
    mixer.SetMusicPanpot(50);
    std::vector<int16_t> out(2 * static_cast<size_t>(Rate) * seconds);
    for (size_t done = 0; done < out.size(); done += 2 * 1024)
        mixer.RenderPcm16(out.data() + done, static_cast<int>(std::min<size_t>(1024, (out.size() - done) / 2)));
    return out;
}

// The same song from the synthesizer alone at the given gain, as floats.
std::vector<float> RenderSynthesizer(const std::string& midi, double gain, int seconds)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", Rate);
    fluid_settings_setnum(settings, "synth.gain", gain);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    EXPECT_NE(fluid_synth_sfload(synth, SoundFont.c_str(), 1), FLUID_FAILED);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, midi.data(), midi.size());
    fluid_player_set_loop(player, -1);
    fluid_player_play(player);
    std::vector<float> out(2 * static_cast<size_t>(Rate) * seconds);
    fluid_synth_write_float(synth, Rate * seconds, out.data(), 0, 2, out.data(), 1, 2);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

template <class TSample>
double RmsDb(const std::vector<TSample>& samples, double fullScale)
{
    double sum = 0;
    for (TSample sample : samples)
        sum += double(sample) * sample;
    return 10 * std::log10(sum / samples.size()) - 20 * std::log10(fullScale);
}

TEST(Headroom, DenseMusicNeverReachesFullScale)
{
    TTempFolder dir;
    struct TCase {
        const char* Name;
        std::vector<TMidiPart> Parts;
    } cases[] = {{"seven notes", SevenNoteArrangement()}, {"sixteen channels", SixteenChannelArrangement()}};
    for (const TCase& c : cases) {
        std::string midi = ArrangementBytes(c.Parts, 16);
        std::vector<int16_t> out = RenderDevice(dir.Write("dense.mid", midi), 8);
        int peak = 0;
        for (int16_t sample : out)
            peak = std::max(peak, std::abs(int(sample)));
        EXPECT_LT(peak, 32767) << c.Name;
        // The limiter bends peaks, it does not squash the music.
        double synthesized = RmsDb(RenderSynthesizer(midi, TMidiSynth::Gain, 8), 1.0);
        EXPECT_GT(RmsDb(out, 32767.0), synthesized - 1.5) << c.Name;
    }
}

TEST(Headroom, SparseMusicKeepsItsLevel)
{
    TTempFolder dir;
    std::string midi = MidiBytes({60, 64, 67, 72, 67, 64, 60, 55});
    double before = RmsDb(RenderSynthesizer(midi, 0.5, 4), 1.0);
    double now = RmsDb(RenderDevice(dir.Write("sparse.mid", midi), 4), 32767.0);
    EXPECT_NEAR(now, before, 3.0);
}

}  // namespace
