/*
 * Checks which audio calls the game system makes for music and sound requests, and how names turn
 * into file paths. A request is filled from a table row, sent through PlayMusic or PlaySound, and
 * the recorded calls are compared with a full expected list, so an extra call fails as surely as a
 * missing or misplaced one. The recording is emptied after the preparing steps to keep them out of
 * the comparison.
 */
#include <functional>

#include "GameSystemFixture.h"

namespace {

const TMusicSetting kTown{"Town", 500, 80, 110, 40};

void Play(TQelgSystem& system, const TMusicSetting& setting, bool force = false)
{
    TQelMusic music;
    Fill(music, setting);
    system.PlayMusic(music, force);
}

// The calls that start a piece from its beginning, in the order the system makes them: play and
// fade-in first, then the three settings.
std::vector<TCadenzoCall> Restart(const TMusicSetting& m)
{
    return {PathCall("CadenzoPlayMusic", m.Name), Call("CadenzoFadeInMusic", {m.Fade}),
            Call("CadenzoSetMusicVolume", {m.Volume}), Call("CadenzoSetMusicSpeed", {m.Tempo}),
            Call("CadenzoSetMusicPanpot", {m.Balance})};
}

// A piece that keeps playing gets neither the play call nor the fade-in, even when the request
// carries a fade of 500.
std::vector<TCadenzoCall> SettingsOnly(const TMusicSetting& m)
{
    return {Call("CadenzoSetMusicVolume", {m.Volume}), Call("CadenzoSetMusicSpeed", {m.Tempo}),
            Call("CadenzoSetMusicPanpot", {m.Balance})};
}

}  // namespace

TEST_F(GameSystemTest, PlayMusicRestartsOnlyWhenForcedStoppedOrRenamed)
{
    const TMusicSetting quieter{"Town", 500, 60, 110, 40};
    const TMusicSetting off{"(OFF)", 0, 100, 100, 50};
    const TMusicSetting field{"Field", 0, 100, 90, 50};
    // Going silent over a running piece stops it first and still sends the settings of the silent
    // entry.
    std::vector<TCadenzoCall> stopThen = SettingsOnly(off);
    stopThen.insert(stopThen.begin(), Call("CadenzoStopMusic"));
    struct Case {
        const char* Name;
        std::function<void(TQelgSystem&)> Before;
        TMusicSetting Request;
        bool Force;
        std::vector<TCadenzoCall> Expected;
    } cases[] = {
        {"first request", [](TQelgSystem&) {}, kTown, false, Restart(kTown)},
        {"same name, other volume", [](TQelgSystem& s) { Play(s, kTown); }, quieter, false,
         SettingsOnly(quieter)},
        {"after a stop", [](TQelgSystem& s) { Play(s, kTown); s.StopMusic(); }, kTown, false,
         Restart(kTown)},
        {"after a fade-out", [](TQelgSystem& s) { Play(s, kTown); s.FadeOutMusic(1000); }, kTown,
         false, Restart(kTown)},
        {"forced", [](TQelgSystem& s) { Play(s, kTown); }, kTown, true, Restart(kTown)},
        {"another name", [](TQelgSystem& s) { Play(s, kTown); }, field, false, Restart(field)},
        {"silence over silence", [](TQelgSystem&) {}, off, false, SettingsOnly(off)},
        {"silence over music", [](TQelgSystem& s) { Play(s, kTown); }, off, false, stopThen},
    };
    for (const Case& c : cases) {
        // Returns to silence with nothing stopped, so no row inherits the music of the row before
        // it.
        System->Reset();
        c.Before(*System);
        Forget();
        Play(*System, c.Request, c.Force);
        EXPECT_EQ(Calls(), c.Expected) << c.Name;
        TQelMusic requested;
        Fill(requested, c.Request);
        // The request is remembered in every row, silence included, and a new request ends the
        // stopped state.
        EXPECT_TRUE(System->PlayingMusic.Equals(requested)) << c.Name;
        EXPECT_FALSE(System->MusicStopped) << c.Name;
    }
}

// The second fade-out is swallowed because the first already marked the music as stopped, while
// StopMusic calls the library both times.
TEST_F(GameSystemTest, FadeOutOnlyOnceStopAlwaysAndSilentSoundsPlayNothing)
{
    Play(*System, kTown);
    Forget();
    System->FadeOutMusic(1500);
    System->FadeOutMusic(700);
    System->StopMusic();
    System->StopMusic();
    TQelSound sound;
    Fill(sound, {"(OFF)"});
    System->PlaySound(sound);
    Fill(sound, {"Hit", 0, 70, 120, 30});
    System->PlaySound(sound);
    EXPECT_EQ(Calls(), (std::vector<TCadenzoCall>{Call("CadenzoFadeOutMusic", {1500}),
                                                  Call("CadenzoStopMusic"), Call("CadenzoStopMusic"),
                                                  PathCall("CadenzoPlaySoundEx", "Hit", {70, 120, 30})}));
    EXPECT_TRUE(System->MusicStopped);
}

TEST_F(GameSystemTest, PathsComeFromTheMusicAndSoundFolders)
{
    // Both files match the name, and the .mid is chosen although the .wav was written first. A
    // name without a file comes back unchanged.
    Dir.Write("Music/Town.wav");
    Dir.Write("Music/Town.mid");
    Dir.Write("Sound/Hit.wav");
    EXPECT_EQ(TQelgSystem::MusicPath("Town"), Dir.Path() + "Music/Town.mid");
    EXPECT_EQ(TQelgSystem::SoundPath("Hit"), Dir.Path() + "Sound/Hit.wav");
    EXPECT_EQ(TQelgSystem::MusicPath("Nowhere"), "Nowhere");
}
