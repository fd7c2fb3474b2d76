// libcadenzo.so as the player sees it: loaded at run time, entry points by name.

#include "support/AudioFiles.h"
#include "host/CadenzoEntryPoints.h"
#include "support/TempFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Read only to make damaged copies of it. The tests that play MIDI leave the choice of soundfont
// to the library.
const char* const SoundFontFile = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Opens the real library for each test and reaches it only through names looked up at run time.
// The library's state and the environment variables belong to the process, so a test that creates
// the player also releases it.
class LibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW makes an unresolved symbol fail here and not at some later call; RTLD_LOCAL
        // keeps the library's symbols from serving other libraries.
        Handle = dlopen(CADENZO_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(Handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has failed, when there is nothing to close.
        if (Handle)
            dlclose(Handle);
    }

    // TFunction is a plain function type such as int32_t(const char*). dlsym knows no types, so it
    // must match the entry point's real signature.
    template <class TFunction>
    TFunction* Entry(const char* name)
    {
        return reinterpret_cast<TFunction*>(dlsym(Handle, name));
    }
    // The overloads choose the signature by the argument: none, a path passed as a C string, or
    // one number. Entry points with more parameters go through Entry directly.
    int32_t Call(const char* name) { return Entry<int32_t()>(name)(); }
    int32_t Call(const char* name, const std::string& path) { return Entry<int32_t(const char*)>(name)(path.c_str()); }
    int32_t Call(const char* name, int32_t value) { return Entry<int32_t(int32_t)>(name)(value); }

    void* Handle = nullptr;
    TTempFolder Dir;
};

TEST_F(LibraryTest, ExportsEveryEntryPoint)
{
// The list expands this macro once for each entry point. Only the name is used here, so one left
// out of the library's exports is reported by name.
#define CHECK_EXPORTED(name, params, args) EXPECT_NE(dlsym(Handle, #name), nullptr) << #name;
    CADENZO_ENTRY_POINTS(CHECK_EXPORTED)
#undef CHECK_EXPORTED
}

TEST_F(LibraryTest, PlaysOnADeviceAndReleasesTwice)
{
    // SDL's dummy driver opens a device without any sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string music = Dir.Write("m.wav", WaveBytes(ConstantWave(1000, 44100)));
    std::string midi = Dir.Write("m.mid", MidiBytes({60}));
    ASSERT_EQ(Call("CadenzoCreate"), 1);
    EXPECT_EQ(Call("CadenzoInitMidi"), 1);
    EXPECT_EQ(Call("CadenzoInitWave"), 1);
    EXPECT_EQ(Call("CadenzoPlayMusic", music), 1);
    EXPECT_EQ(Call("CadenzoSetMusicVolume", 80), 1);
    EXPECT_EQ(Call("CadenzoGetMusicPlaying"), 1);
    EXPECT_EQ(Entry<int32_t(const char*, int32_t, int32_t, int32_t)>("CadenzoPlaySoundEx")(music.c_str(), 100, 100, 50), 1);
    EXPECT_EQ(Call("CadenzoCheckValidWave", music), 1);
    EXPECT_EQ(Call("CadenzoCheckValidMidi", music), 0);
    EXPECT_EQ(Call("CadenzoCheckValidMidi", midi), 1);
    EXPECT_EQ(Call("CadenzoPlayMusic", midi), 1);
    // The MIDI song has replaced the wave music by now, so ending the wave part does not stop it.
    EXPECT_EQ(Call("CadenzoTermWave"), 1);
    EXPECT_EQ(Call("CadenzoGetMusicPlaying"), 1);  // MIDI plays on
    EXPECT_EQ(Call("CadenzoInitWave"), 1);
    EXPECT_EQ(Call("CadenzoRelease"), 1);
    // A second release finds nothing to release and answers 0. The program does release twice when
    // it ends.
    EXPECT_EQ(Call("CadenzoRelease"), 0);
    EXPECT_EQ(Call("CadenzoGetMusicPlaying"), 0);
}

TEST_F(LibraryTest, WithoutADeviceEveryCallIsHarmless)
{
    // SDL has no driver of this name, so no device can be opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string music = Dir.Write("m.wav", WaveBytes(ConstantWave(1000, 100)));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Call("CadenzoCreate"), 0);
    EXPECT_EQ(Call("CadenzoInitMidi"), 0);
    EXPECT_EQ(Call("CadenzoInitWave"), 0);
    EXPECT_EQ(Call("CadenzoPlayMusic", music), 0);
    EXPECT_EQ(Call("CadenzoFadeInMusic", 1000), 0);
    EXPECT_EQ(Call("CadenzoReserveSound", music), 0);
    EXPECT_EQ(Entry<int32_t(const char*, int32_t, int32_t, int32_t)>("CadenzoPlaySoundEx")(music.c_str(), 100, 100, 50), 0);
    EXPECT_EQ(Call("CadenzoGetMusicPlaying"), 0);
    EXPECT_EQ(Call("CadenzoGetMusicLooping"), 0);
    EXPECT_EQ(Call("CadenzoGetMidiTick"), 0);
    EXPECT_EQ(Call("CadenzoTermWave"), 0);
    EXPECT_EQ(Call("CadenzoRelease"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    // The refused calls after CadenzoCreate add nothing: the whole sequence prints a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("sound is off"), std::string::npos) << said;
}

TEST_F(LibraryTest, NoSoundFontSilencesOnlyMidi)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // This file is never written, so the soundfont is missing whatever the machine has installed.
    setenv("MYR_SOUNDFONT", (Dir.Path() + "none.sf2").c_str(), 1);
    std::string music = Dir.Write("m.wav", WaveBytes(ConstantWave(1000, 44100)));
    std::string midi = Dir.Write("m.mid", MidiBytes({60}));
    ASSERT_EQ(Call("CadenzoCreate"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Call("CadenzoInitMidi"), 0);
    EXPECT_EQ(Call("CadenzoInitWave"), 1);
    EXPECT_EQ(Call("CadenzoPlayMusic", midi), 0);
    // Played a second time to show that the message is not repeated.
    EXPECT_EQ(Call("CadenzoPlayMusic", midi), 0);
    EXPECT_EQ(Call("CadenzoGetMusicPlaying"), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;  // told once
    EXPECT_NE(said.find("none.sf2"), std::string::npos) << said;
    // Wave music needs no soundfont and plays although MIDI is off.
    EXPECT_EQ(Call("CadenzoPlayMusic", music), 1);
    EXPECT_EQ(Call("CadenzoRelease"), 1);
    unsetenv("MYR_SOUNDFONT");
}

// Whatever the synthesizer's loaders or ALSA would print, the library says one
// line of its own.
TEST_F(LibraryTest, ADamagedSoundFontOrNoDeviceIsOneLine)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(SoundFontFile, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The "cut.sf2" row keeps the first 200000 bytes, which cuts something off only if the font is
    // longer than that.
    ASSERT_GT(font.size(), 200000u);
    std::string badPresets = font;
    size_t presets = badPresets.find("pdta");
    ASSERT_NE(presets, std::string::npos);
    // After "pdta" come the id and size of the phdr chunk, so its first 38-byte record starts at
    // offset 12. Offset 20 is thus 8 bytes into it, and the 20 bytes of 0xFF cover the rest of the
    // 20-byte name, then the preset, bank and bag numbers.
    badPresets.replace(presets + 20, 20, 20, '\xFF');  // inside the first preset header
    // Each row breaks the font at a different depth: no header at all, an early end, a valid
    // 12-byte header followed by zeros, and intact lists with bad preset data. The message must
    // name the matching cause.
    struct TCase {
        const char* Name;
        std::string Bytes;
        const char* Said;
    } cases[] = {
        {"text.sf2", "this is no soundfont", "no RIFF sfbk header"},
        {"cut.sf2", font.substr(0, 200000), "cut short"},
        {"nolists.sf2", font.substr(0, 12) + std::string(font.size() - 12, '\0'), "damaged"},
        {"presets.sf2", badPresets, "cannot load the soundfont"},
    };
    ASSERT_EQ(Call("CadenzoCreate"), 1);
    for (const TCase& c : cases) {
        // Set anew for each row while the player stays created: CadenzoInitMidi has to pick up the
        // new file on each call and report it with a line of its own.
        setenv("MYR_SOUNDFONT", Dir.Write(c.Name, c.Bytes).c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Call("CadenzoInitMidi"), 0) << c.Name;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.Said), std::string::npos) << said;
    }
    unsetenv("MYR_SOUNDFONT");
    EXPECT_EQ(Call("CadenzoRelease"), 1);

    // ALSA without a sound card; where there is one the device simply opens.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    int32_t created = Call("CadenzoCreate");
    std::string said = testing::internal::GetCapturedStderr();
    // Whether a card exists depends on the machine, so both outcomes pass: an opened device must
    // print nothing, a failed one a single line. Only an opened one is released.
    if (created) {
        EXPECT_EQ(said, "");
        EXPECT_EQ(Call("CadenzoRelease"), 1);
    } else {
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("sound is off"), std::string::npos) << said;
    }
}

TEST_F(LibraryTest, SilenceNameIsQuietButMissingFilesAreTold)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Call("CadenzoCreate"), 1);
    EXPECT_EQ(Call("CadenzoInitWave"), 1);
    testing::internal::CaptureStderr();
    // "(OFF)" as the whole file name, with or without a folder before it, stands for silence: the
    // call answers 0 and prints nothing.
    EXPECT_EQ(Call("CadenzoReserveSound", "(OFF)"), 0);
    EXPECT_EQ(Call("CadenzoReserveSound", "Sound/(OFF)"), 0);
    EXPECT_EQ(Entry<int32_t(const char*, int32_t, int32_t, int32_t)>("CadenzoPlaySoundEx")("(OFF)", 100, 100, 50), 0);
    std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "");
    testing::internal::CaptureStderr();
    // Here "(OFF)" is only part of the name, so this is an ordinary missing file and has to be
    // reported.
    EXPECT_EQ(Call("CadenzoReserveSound", Dir.Path() + "missing(OFF).wav"), 0);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("missing(OFF).wav"), std::string::npos) << told;
    EXPECT_EQ(Call("CadenzoRelease"), 1);
}

}  // namespace
