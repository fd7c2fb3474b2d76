/*
 * Checks the mixer by pulling frames out of it and measuring them, with no sound device in
 * between. Each test writes small wave or MIDI files into its temporary folder, starts them by
 * path, and then renders an exact number of frames, so positions, fades and loop points are
 * counted in frames and not in elapsed time. Constant waves make the gain readable from a single
 * sample, while MIDI is judged by its loudness and tick. The mixer keeps its state between
 * renders, so the order and size of the Render calls are part of what each test checks.
 */
#include "support/AudioFiles.h"
#include "Mixer.h"
#include "Spectrum.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int Rate = 44100;
// The MIDI tests that play need this file on the machine: without it their ASSERT on InitMidi ends
// them.
const std::string SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class MixerTest : public testing::Test {
protected:
    // Without InitWave the mixer refuses effects and wave music, as the tests of TermWave show, so
    // it is done here for every test.
    MixerTest() : Mixer(Rate) { Mixer.InitWave(); }

    std::string Wave(const std::string& name, const TWaveShape& shape) { return Dir.Write(name, WaveBytes(shape)); }

    // Renders frames and returns them interleaved.
    std::vector<float> Render(int frames)
    {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        Mixer.Render(out.data(), frames);
        return out;
    }

    // A music start as the player sends it.
    void StartMusic(const std::string& path, int fade, int volume, int tempo, int balance)
    {
        // A failed ASSERT leaves only this helper and not the test that called it. The settings
        // follow PlayMusic because the music waits for them; the balance comes last and lets it
        // begin.
        ASSERT_TRUE(Mixer.PlayMusic(path, Error)) << Error;
        Mixer.FadeInMusic(fade);
        Mixer.SetMusicVolume(volume);
        Mixer.SetMusicSpeed(tempo);
        Mixer.SetMusicPanpot(balance);
    }

    // Counts up to the last sample of either side above the threshold, so silence before or within
    // the sound is included. A last audible sample at index 1999 is the right side of frame 999
    // and gives 1000; silence gives 0.
    static size_t AudibleFrames(const std::vector<float>& out)
    {
        size_t last = 0;
        for (size_t i = 0; i < out.size(); ++i)
            if (std::fabs(out[i]) > 1e-6f)
                last = i / 2 + 1;
        return last;
    }

    // Frames from the first to the last at half the level or more: the length
    // of a band-limited sound, whose edges ring.
    static size_t SoundingFrames(const std::vector<float>& out, float level)
    {
        // Starting first at the end and last at 0 makes a stretch that never reaches the level
        // return 0. Only the left side is looked at.
        size_t first = out.size(), last = 0;
        for (size_t i = 0; i < out.size(); i += 2)
            if (std::fabs(out[i]) >= level / 2) {
                first = std::min(first, i / 2);
                last = i / 2 + 1;
            }
        return last > first ? last - first : 0;
    }

    // Takes both sides together. The buffer must not be empty, since 0 / 0 is NaN and fails every
    // comparison.
    static double Rms(const std::vector<float>& out)
    {
        double sum = 0;
        for (float sample : out)
            sum += double(sample) * sample;
        return std::sqrt(sum / out.size());
    }

    // Members are destroyed in reverse order, so the mixer is gone before the folder object whose
    // files it was given.
    TTempFolder Dir;
    TMixer Mixer;
    std::string Error;
};

TEST_F(MixerTest, EffectAtHalfVolumeFullyLeft)
{
    std::string path = Wave("half.wav", ConstantWave(16384, 1000));
    ASSERT_TRUE(Mixer.PlaySound(path, 50, 100, 0, Error)) << Error;
    std::vector<float> out = Render(2000);
    EXPECT_NEAR(out[2 * 10], 0.25f, 1e-4f);      // left: 0.5 x volume 50
    EXPECT_EQ(out[2 * 10 + 1], 0.0f);            // right: balance 0
    // Frame 998 is next to the last of the 1000, so the level holds to the end without a fade.
    EXPECT_NEAR(out[2 * 998], 0.25f, 1e-4f);
    EXPECT_EQ(AudibleFrames(out), 1000u);
}

TEST_F(MixerTest, TempoAndRateSetTheLength)
{
    // Frames is 4410 x 44100 / SourceRate x 100 / Tempo: 22050 Hz at tempo 150 gives 4410 x 2 /
    // 1.5 = 5880. For 48000 Hz the exact 4051.7 is rounded to 4052.
    struct TCase {
        uint32_t SourceRate;
        int Tempo;
        size_t Frames;
    } cases[] = {
        {44100, 100, 4410}, {44100, 150, 2940}, {44100, 50, 8820}, {22050, 100, 8820},
        {22050, 150, 5880}, {11025, 100, 17640}, {11025, 75, 23520}, {48000, 100, 4052},
    };
    for (const TCase& c : cases) {
        // The same name is written anew in each round, so a copy kept from an earlier round would
        // show as a wrong length once the rate changes.
        std::string path = Wave("t.wav", ConstantWave(8000, 4410, c.SourceRate));
        ASSERT_TRUE(Mixer.PlaySound(path, 100, c.Tempo, 50, Error)) << Error;
        // Longer than the longest case, 23520 frames, so that each sound has ended before the next
        // begins.
        std::vector<float> out = Render(30000);
        // Its end edge lies half a frame of its own after its last sample.
        double ratio = c.Frames / 4410.0;
        // For 5880 frames the ratio is 1.33 and the expected length 5879.33, with one frame
        // allowed either way.
        EXPECT_NEAR(double(SoundingFrames(out, 8000 / 32768.0f)), c.Frames - ratio / 2, 1.0)
            << c.SourceRate << " at " << c.Tempo;
        EXPECT_EQ(AudibleFrames(Render(1000)), 0u) << c.SourceRate << " at " << c.Tempo;  // ended
    }
    EXPECT_EQ(AudibleFrames(Render(1000)), 0u);
}

TEST_F(MixerTest, EffectsOverlapAndStopTogether)
{
    // 8192 / 32768 is 0.25 and 4096 / 32768 is 0.125, so the sum 0.375 proves that both sound, and
    // 0.125 that only the second is left.
    std::string quarter = Wave("q.wav", ConstantWave(8192, 3000));
    std::string eighth = Wave("e.wav", ConstantWave(4096, 3000));
    ASSERT_TRUE(Mixer.PlaySound(quarter, 100, 100, 50, Error));
    Render(1000);
    ASSERT_TRUE(Mixer.PlaySound(eighth, 100, 100, 50, Error));
    std::vector<float> out = Render(1000);
    EXPECT_NEAR(out[0], 0.375f, 1e-4f);
    EXPECT_NEAR(out[1], 0.375f, 1e-4f);
    // The first ends 1000 frames before the second.
    out = Render(1500);
    EXPECT_NEAR(out[2 * 999], 0.375f, 1e-4f);
    EXPECT_NEAR(out[2 * 1001], 0.125f, 1e-4f);
    // The second effect still has 500 of its 3000 frames to go here, so the silence comes from the
    // stop and not from its end.
    Mixer.StopSound();
    EXPECT_EQ(AudibleFrames(Render(100)), 0u);
}

TEST_F(MixerTest, WaveMusicFadesAndLoops)
{
    std::string path = Wave("m.wav", ConstantWave(16384, 1000));
    StartMusic(path, 0, 100, 100, 50);
    // One frame short of the end of the 1000, where the loop must not be reported yet.
    Render(999);
    EXPECT_TRUE(Mixer.MusicPlaying());
    EXPECT_FALSE(Mixer.MusicLooping());
    Render(2);
    EXPECT_TRUE(Mixer.MusicLooping());  // passed its end and started over

    Mixer.FadeOutMusic(100);  // 4410 frames
    // The fade outlasts the 1000-frame wave four times over, so it must run on across the loops.
    // Half way, at frame 2205, the gain is 0.5 and the sample 0.25.
    std::vector<float> out = Render(4410 + 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_NEAR(out[2 * 2205], 0.25f, 1e-3f);
    EXPECT_GT(out[2 * 4000], 0.0f);
    EXPECT_EQ(AudibleFrames(out), 4410u);
    EXPECT_FALSE(Mixer.MusicPlaying());
    EXPECT_FALSE(Mixer.MusicLooping());

    // The same ramp upwards: silent at frame 0, half at 2205 and at full level after 4410.
    StartMusic(path, 100, 100, 100, 50);
    out = Render(4500);
    EXPECT_NEAR(out[0], 0.0f, 1e-3f);
    EXPECT_NEAR(out[2 * 2205], 0.25f, 1e-3f);
    EXPECT_NEAR(out[2 * 4450], 0.5f, 1e-3f);
}

TEST_F(MixerTest, MusicVolumeSpeedAndBalance)
{
    std::string path = Wave("m.wav", ConstantWave(16384, 44100));
    // Balance 75 leaves the right side at full gain and halves the left: 0.5 x volume 50 is 0.25
    // on the right and 0.125 on the left.
    StartMusic(path, 0, 50, 100, 75);
    std::vector<float> out = Render(10);
    EXPECT_NEAR(out[0], 0.125f, 1e-4f);  // left at half its gain
    EXPECT_NEAR(out[1], 0.25f, 1e-4f);
    Mixer.SetMusicSpeed(200);
    // The first 10 frames ran at normal speed. At double speed the other 44090 take 22045 frames,
    // and this renders 22044, just short of the end.
    Render(22050 - 10 / 2 - 1);
    EXPECT_FALSE(Mixer.MusicLooping());
    Render(10);
    EXPECT_TRUE(Mixer.MusicLooping());  // a second of sound in half a second
}

TEST_F(MixerTest, MusicStartsWithItsSettings)
{
    std::string path = Wave("m.wav", ConstantWave(16384, 1000));
    // Calls PlayMusic directly, because StartMusic would send all the settings before anything
    // could be rendered.
    ASSERT_TRUE(Mixer.PlayMusic(path, Error)) << Error;
    EXPECT_EQ(AudibleFrames(Render(256)), 0u);  // the device asked before the settings came
    Mixer.FadeInMusic(0);
    Mixer.SetMusicVolume(50);
    Mixer.SetMusicSpeed(100);
    EXPECT_EQ(AudibleFrames(Render(256)), 0u);
    EXPECT_TRUE(Mixer.MusicPlaying());
    Mixer.SetMusicPanpot(0);
    // The 512 silent frames before this must not have used up any of the wave: 999 frames leave
    // one, and rendering that one reaches the end.
    std::vector<float> out = Render(999);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);  // the first frame at its volume and balance
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_FALSE(Mixer.MusicLooping());  // nothing was played while it waited
    Render(1);
    EXPECT_TRUE(Mixer.MusicLooping());

    // Settings that never come: it plays with what it has, after a wait.
    std::string midi = Dir.Write("song.mid", MidiBytes({60, 64}));
    ASSERT_TRUE(Mixer.InitMidi(SoundFont, Error)) << Error;
    ASSERT_TRUE(Mixer.PlayMusic(midi, Error)) << Error;
    // The wait turned into frames. One frame less must still be silent with the tick at 0.
    // Settings sent for the earlier music do not release this one.
    const int wait = TMixer::StartWaitMilliseconds * Rate / 1000;
    EXPECT_LT(Rms(Render(wait - 1)), 1e-6);
    EXPECT_EQ(Mixer.MidiTick(), 0);
    EXPECT_GT(Rms(Render(Rate / 4)), 1e-3);
    EXPECT_GT(Mixer.MidiTick(), 0);
}

TEST_F(MixerTest, TheOldestEffectMakesRoom)
{
    // The oldest at another speed than the rest: room is made across speeds.
    ASSERT_TRUE(Mixer.PlaySound(Wave("old.wav", ConstantWave(8192, 20000, 22050)), 100, 100, 50, Error));
    std::string young = Wave("young.wav", ConstantWave(512, 20000));
    for (int i = 0; i < TMixer::MaxEffects; ++i)
        ASSERT_TRUE(Mixer.PlaySound(young, 100, 100, 50, Error));
    std::vector<float> out = Render(2000);
    // Each young sound gives 512 / 32768 = 1/64. Had a young one been dropped instead of the
    // oldest, 0.25 would take the place of 1/64.
    EXPECT_NEAR(out[2 * 1000], TMixer::MaxEffects * 512 / 32768.0f, 1e-4f);
}

// An 11,025 Hz sound of three tones up to 4.5 kHz, played at 44.1 kHz: the
// tones keep their level and nothing rises above 5,512.5 Hz, where resampling
// leaves mirror images of them.
TEST_F(MixerTest, SoundsAreResampledBandLimited)
{
    const double tones[] = {1000, 2500, 4500};
    TWaveShape shape;
    shape.Rate = 11025;
    for (int i = 0; i < 2 * 11025; ++i) {
        double sum = 0;
        // Three tones of amplitude 0.2 reach 0.6 at most, so the samples cannot clip and add
        // overtones of their own.
        for (double tone : tones)
            sum += 0.2 * std::sin(2 * std::numbers::pi * tone * i / 11025);
        shape.Samples.push_back(static_cast<int16_t>(std::lrint(sum * 32767)));
    }
    ASSERT_TRUE(Mixer.PlaySound(Wave("tones.wav", shape), 100, 100, 50, Error)) << Error;
    std::vector<float> out = Render(2 * Rate);

    // Frames 22050 to 38433 of the 88200, well away from the start and the end of the sound, whose
    // edges would spread over the spectrum.
    TSpectrum spectrum(out, Rate / 2, 16384, Rate);
    for (double tone : tones)
        EXPECT_NEAR(spectrum.LevelDb(tone), 20 * std::log10(0.2), 0.5) << tone << " Hz";
    // The 4.5 kHz tone would have its nearest image at 11025 - 4500 = 6525 Hz. At -40 dB the upper
    // band holds less than a ten-thousandth of the lower band's power.
    EXPECT_LT(spectrum.PowerDb(5512.5, Rate / 2.0) - spectrum.PowerDb(0, 5512.5), -40.0);
}

TEST_F(MixerTest, MissingOrDamagedFilesGiveSilence)
{
    std::string valid = WaveBytes(ConstantWave(16384, 100));
    struct TCase {
        const char* Name;
        // Held as a string with its length, since the bytes contain zeros; a plain literal would
        // end at the first one.
        std::string Bytes;
    } cases[] = {
        {"garbage.wav", "this is not a sound file at all"},
        {"empty.wav", ""},
        {"header.wav", valid.substr(0, 20)},                   // cut inside the format chunk
        {"midi-header.mid", MidiBytes({60}).substr(0, 14)},    // no track
        {"midi-cut.mid", MidiBytes({60, 62}).substr(0, 30)},   // track past the end
        {"midi-lies.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\x90\x3c", 24)},
    };
    std::string sound = Wave("ok.wav", ConstantWave(16384, 1000));
    // Needed so that the MIDI files are refused for their contents and not for want of a sound
    // font.
    ASSERT_TRUE(Mixer.InitMidi(SoundFont, Error)) << Error;
    for (const TCase& c : cases) {
        std::string path = Dir.Write(c.Name, c.Bytes);
        // Started again in each round, so that the refused start always has music to stop.
        ASSERT_TRUE(Mixer.PlayMusic(sound, Error));
        EXPECT_FALSE(Mixer.PlayMusic(path, Error)) << c.Name;
        EXPECT_FALSE(Mixer.MusicPlaying()) << c.Name;  // the old music stopped too
        EXPECT_FALSE(Mixer.PlaySound(path, 100, 100, 50, Error)) << c.Name;
        EXPECT_FALSE(Mixer.ReserveSound(path, Error)) << c.Name;
        EXPECT_EQ(AudibleFrames(Render(500)), 0u) << c.Name;
    }
    EXPECT_FALSE(Mixer.PlayMusic(Dir.Path() + "missing.mid", Error));
    EXPECT_FALSE(Mixer.PlayMusic(Dir.Path(), Error));  // a folder
    EXPECT_FALSE(IsPlayableWave(Dir.Path() + "garbage.wav"));
    EXPECT_TRUE(IsPlayableWave(sound));
}

TEST_F(MixerTest, MidiMusicPlaysLoopsAndStops)
{
    ASSERT_TRUE(Mixer.InitMidi(SoundFont, Error)) << Error;
    std::string path = Dir.Write("song.mid", MidiBytes({60, 64, 67}));  // 1.5 s
    ASSERT_TRUE(IsPlayableMidi(path));
    StartMusic(path, 0, 100, 100, 50);
    std::vector<float> out = Render(Rate);
    EXPECT_GT(Rms(out), 0.01);
    EXPECT_GT(Mixer.MidiTick(), 96);
    EXPECT_FALSE(Mixer.MusicLooping());
    // Two seconds in all, past the end of the 1.5 s song.
    Render(Rate);
    EXPECT_TRUE(Mixer.MusicLooping());
    EXPECT_TRUE(Mixer.MusicPlaying());

    // Waves off: MIDI plays on, effects are refused.
    Mixer.TermWave();
    EXPECT_TRUE(Mixer.MusicPlaying());
    std::string sound = Wave("s.wav", ConstantWave(16384, 1000));
    EXPECT_FALSE(Mixer.PlaySound(sound, 100, 100, 50, Error));
    Mixer.InitWave();
    EXPECT_TRUE(Mixer.PlaySound(sound, 100, 100, 50, Error));

    Mixer.StopMusic();
    // The effect started just above would otherwise sound in the stretch measured below.
    Mixer.StopSound();
    EXPECT_EQ(Mixer.MidiTick(), 0);
    EXPECT_LT(Rms(Render(Rate / 10)), 1e-4);

    // At double speed the 1.5 s song has started over within a second.
    StartMusic(path, 0, 100, 200, 50);
    Render(Rate);
    EXPECT_TRUE(Mixer.MusicLooping());
}

TEST_F(MixerTest, NoSoundFontMeansSilentMidi)
{
    // The message must name the file that could not be loaded. After that a valid MIDI file is
    // refused too, and the tick can still be asked for.
    EXPECT_FALSE(Mixer.InitMidi(Dir.Path() + "none.sf2", Error));
    EXPECT_NE(Error.find("none.sf2"), std::string::npos);
    std::string path = Dir.Write("song.mid", MidiBytes({60}));
    EXPECT_FALSE(Mixer.PlayMusic(path, Error));
    EXPECT_FALSE(Mixer.MusicPlaying());
    EXPECT_EQ(Mixer.MidiTick(), 0);
}

TEST_F(MixerTest, WaveTermStopsWaveMusic)
{
    std::string path = Wave("m.wav", ConstantWave(16384, 1000));
    ASSERT_TRUE(Mixer.PlaySound(path, 100, 100, 50, Error));
    ASSERT_TRUE(Mixer.PlayMusic(path, Error));
    // Ends the effect and the wave music alike, whereas MIDI music plays on through the same call.
    // Wave music is then refused until InitWave.
    Mixer.TermWave();
    EXPECT_FALSE(Mixer.MusicPlaying());
    EXPECT_EQ(AudibleFrames(Render(100)), 0u);
    EXPECT_FALSE(Mixer.PlayMusic(path, Error));
}

TEST_F(MixerTest, ReservedSoundsOutliveTheirFiles)
{
    std::string path = Wave("cursor.wav", ConstantWave(16384, 100));
    ASSERT_TRUE(Mixer.ReserveSound(path, Error));
    // With the file gone, only the reserved copy can satisfy the next PlaySound. Once it is
    // cancelled the same path fails.
    std::remove(path.c_str());
    EXPECT_TRUE(Mixer.PlaySound(path, 100, 100, 50, Error));
    Mixer.CancelSound(path);
    EXPECT_FALSE(Mixer.PlaySound(path, 100, 100, 50, Error));
}

}  // namespace
