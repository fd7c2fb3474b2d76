// The music, sound, key-input and permission commands, and the two that
// open the save screen and the menu, through the interpreter.

#include "ScripterFixture.h"
#include "game/LiveHooks.h"
#include "support/RecordIo.h"

namespace {

// Shared by the key-input tests below; the wait parameter, not the code, tells a waiting input
// from an immediate one.
constexpr int32_t KeyInputCode = 11610;

// Runs the lines once on a fresh main interpreter.
void RunOnce(const TScriptBuilder& script)
{
    // The interpreter is gone when this returns, so whatever one script leaves for the next must
    // live in System or in the recorded audio calls.
    TQelgScripter scripter;
    scripter.Push(Lines(script), 0);
    scripter.Update();
}

// Builds a script of one key-input line. The flags become 0 or 1 in the parameter list, whose
// order is variable, wait, directions, decision, cancel.
TScriptBuilder KeyInput(int32_t variable, bool wait, bool directions, bool decision, bool cancel)
{
    return TScriptBuilder().Line(KeyInputCode, 0, "", {variable, wait, directions, decision, cancel}).End();
}

}  // namespace

// The parameters of 11510 are fade-in, volume, speed and panpot, in that order. A name other than
// the playing one starts the music; the same name only applies the new settings.
TEST_F(ScripterTest, MusicRestartsOnlyForANewNameAndOffStopsIt)
{
    TRecordingCadenzo& audio = TRecordingCadenzo::Instance();
    RunOnce(TScriptBuilder().Line(11510, 0, "Town", {500, 90, 100, 50}).End());
    ASSERT_EQ(audio.CallsOf("CadenzoPlayMusic").size(), 1u);
    EXPECT_EQ(audio.CallsOf("CadenzoFadeInMusic").back().Values, std::vector<int32_t>{500});

    // Drops the calls of the first script, so the full list compared below holds only what the
    // repeated name caused.
    audio.Reset();
    RunOnce(TScriptBuilder().Line(11510, 0, "Town", {0, 60, 120, 30}).End());
    // Comparing the whole list, order included, also proves that no second play and no fade-in
    // took place.
    EXPECT_EQ(audio.CallNames(),
              (std::vector<std::string>{"CadenzoSetMusicVolume", "CadenzoSetMusicSpeed", "CadenzoSetMusicPanpot"}));
    EXPECT_EQ(audio.CallsOf("CadenzoSetMusicVolume").back().Values, std::vector<int32_t>{60});
    EXPECT_EQ(audio.CallsOf("CadenzoSetMusicSpeed").back().Values, std::vector<int32_t>{120});
    EXPECT_EQ(audio.CallsOf("CadenzoSetMusicPanpot").back().Values, std::vector<int32_t>{30});

    audio.Reset();
    // "(OFF)" stands in the place of a name and stops the music, although its other parameters
    // look like ordinary settings.
    RunOnce(TScriptBuilder().Line(11510, 0, "(OFF)", {0, 100, 100, 50}).End());
    EXPECT_EQ(audio.CallsOf("CadenzoStopMusic").size(), 1u);
    EXPECT_TRUE(audio.CallsOf("CadenzoPlayMusic").empty());

    audio.Reset();
    // 11520 takes its fade-out time as its only parameter and hands it on unchanged; System notes
    // the stop as well.
    RunOnce(TScriptBuilder().Line(11520, 0, "", {1500}).End());
    EXPECT_EQ(audio.CallsOf("CadenzoFadeOutMusic").back().Values, std::vector<int32_t>{1500});
    EXPECT_EQ(System->MusicStopped, 1);
}

// 11530 memorizes what is playing and 11540 plays it again. "Battle" comes in between, so the
// replay has to change the name back to "Field" and cannot pass as a repeat.
TEST_F(ScripterTest, MemorizedMusicReplaysWithoutItsFadeIn)
{
    TRecordingCadenzo& audio = TRecordingCadenzo::Instance();
    RunOnce(TScriptBuilder()
                .Line(11510, 0, "Field", {800, 70, 110, 40})
                .Line(11530)
                .Line(11510, 0, "Battle", {0, 100, 100, 50})
                .End());
    // Forgets the two plays of the setup, so the single play counted below is the replay. The
    // memorized music survives, and the fresh interpreter shows that it is not kept in the
    // script's own state.
    audio.Reset();
    RunOnce(TScriptBuilder().Line(11540).End());
    ASSERT_EQ(audio.CallsOf("CadenzoPlayMusic").size(), 1u);
    EXPECT_EQ(audio.CallsOf("CadenzoPlayMusic").back().Path, TQelgSystem::MusicPath("Field"));
    // "Field" was started with a fade of 800, yet its replay fades in over 0, while its volume of
    // 70 is kept.
    EXPECT_EQ(audio.CallsOf("CadenzoFadeInMusic").back().Values, std::vector<int32_t>{0});
    EXPECT_EQ(audio.CallsOf("CadenzoSetMusicVolume").back().Values, std::vector<int32_t>{70});
    EXPECT_EQ(System->MemorizedMusic.Fade, 0);
    EXPECT_EQ(System->PlayingMusic.Name, "Field");
}

// Both lines run in one update: a sound does not hold the script up. The "(OFF)" line adds no play
// of its own, so exactly one play and one stop are recorded.
TEST_F(ScripterTest, ASoundPlaysWithItsSettingsAndOffStopsEverySound)
{
    TRecordingCadenzo& audio = TRecordingCadenzo::Instance();
    audio.Reset();
    RunOnce(TScriptBuilder().Line(11550, 0, "Bell", {80, 120, 20}).Line(11550, 0, "(OFF)", {100, 100, 50}).End());
    const std::vector<TCadenzoCall> played = audio.CallsOf("CadenzoPlaySoundEx");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].Path, TQelgSystem::SoundPath("Bell"));
    EXPECT_EQ(played[0].Values, (std::vector<int32_t>{80, 120, 20}));
    EXPECT_EQ(audio.CallsOf("CadenzoStopSound").size(), 1u);
}

// A key wait takes two updates here. The first starts the wait, writes 0 and ignores what is
// already pressed; the second accepts a key, writes its code and lets the script end.
TEST_F(ScripterTest, AKeyWaitIgnoresTheStartingPressAndTakesTheAcceptedKeys)
{
    struct Case {
        uint16_t Buttons;
        bool Directions, Decision, Cancel;
        int32_t Code;  // 0: the wait goes on
    } cases[] = {
        {btUp, true, false, false, 4},
        {btDecision, false, true, false, 5},
        {btCancel, false, false, true, 6},
        {btDecision | btCancel, true, false, false, 0},
    };
    for (const Case& c : cases) {
        // No key gives -1, so the 0 read after the first update must have been written by the
        // command.
        System->SetVariable(7, -1);
        TQelgScripter scripter;
        scripter.Push(Lines(KeyInput(7, true, c.Directions, c.Decision, c.Cancel)), 0);
        Input->Triggered = c.Buttons;  // the press that started the event
        scripter.Update();
        EXPECT_EQ(System->GetVariable(7), 0) << c.Buttons;
        EXPECT_EQ(scripter.WaitingForKey, 1);

        // The same press now counts if its group is accepted: btUp gives 4 with directions on.
        // Decision and cancel together give 0 when only directions are on, and the script goes on
        // waiting.
        Input->Triggered = c.Buttons;
        scripter.Update();
        EXPECT_EQ(System->GetVariable(7), c.Code) << c.Buttons;
        EXPECT_EQ(scripter.IsRunning(), c.Code == 0) << c.Buttons;
        // Input is shared by the cases, so a press left here would leak into the next one.
        Input->Triggered = 0;
    }
}

// Without the wait the command looks at what is held, Pressed and Direction, and not at Triggered.
// It finishes in the same update and writes 0 if no accepted key is held.
TEST_F(ScripterTest, AKeyInputWithoutWaitReadsHeldButtonsAtOnce)
{
    struct Case {
        // Direction 4 gives code 2. In the last case direction 6 is held too, but directions are
        // not accepted, so cancel gives 6.
        uint16_t Held;
        int32_t Direction;
        bool Directions, Decision, Cancel;
        int32_t Code;
    } cases[] = {
        {btLeft, 4, true, false, false, 2},
        {btDecision, 0, false, true, false, 5},
        {0, 0, false, true, false, 0},
        {btCancel, 6, false, false, true, 6},
    };
    for (const Case& c : cases) {
        System->SetVariable(3, -1);
        // The counter keeps growing over the cases, so only its increase is compared. One refresh
        // is due even when the result is 0.
        const int32_t refreshes = Map.Refreshes;
        Input->Pressed = c.Held;
        Input->Direction = c.Direction;
        RunOnce(KeyInput(3, false, c.Directions, c.Decision, c.Cancel));
        EXPECT_EQ(System->GetVariable(3), c.Code) << c.Held;
        EXPECT_EQ(Map.Refreshes, refreshes + 1);
    }
    Input->Pressed = 0;
    Input->Direction = 0;
}

// 300 is 256 + 44, so a variable number cut to one byte would come back as 44. Variable 44 is
// therefore checked to be untouched.
TEST_F(ScripterTest, AKeyWaitForAVariableAbove255ResumesOnItAfterALoad)
{
    TQelgScripter saved;
    saved.Push(Lines(KeyInput(300, true, false, true, false)), 0);
    saved.Update();
    // Saved after the first update, while the wait is running; the variable number has to travel
    // with it.
    const std::vector<uint8_t> bytes = SaveBytes(saved);

    TQelgScripter loaded;
    LoadBytes(loaded, bytes);
    // The press counts on the first update after the load. A wait started anew would ignore it, so
    // this shows that the old one resumes.
    Input->Triggered = btDecision;
    loaded.Update();
    EXPECT_EQ(System->GetVariable(300), 5);
    EXPECT_EQ(System->GetVariable(44), 0);
    EXPECT_FALSE(loaded.IsRunning());
    Input->Triggered = 0;
}

TEST_F(ScripterTest, PermissionCommandsKeepTheLowByte)
{
    // 256 has a low byte of 0 and so forbids, just as 0 does; 257 has a low byte of 1 and allows
    // again in the second script.
    RunOnce(TScriptBuilder()
                .Line(11820, 0, "", {0})
                .Line(11840, 0, "", {256})
                .Line(11930, 0, "", {0})
                .Line(11960, 0, "", {0})
                .End());
    EXPECT_EQ(System->TeleportAllowed, 0);
    EXPECT_EQ(System->EscapeAllowed, 0);
    EXPECT_EQ(System->SaveAllowed, 0);
    EXPECT_EQ(System->MenuAllowed, 0);
    RunOnce(TScriptBuilder().Line(11820, 0, "", {1}).Line(11960, 0, "", {257}).End());
    EXPECT_EQ(System->TeleportAllowed, 1);
    EXPECT_EQ(System->MenuAllowed, 1);
}

TEST_F(ScripterTest, TheSaveScreenAndTheMenuOpenFromTheFieldOnlyOnceNoWindowIsShown)
{
    // Static, so that the lambda below can count without a capture. It keeps its value between
    // runs of the test and is therefore set to 0 again.
    static int prepared = 0;
    prepared = 0;
    LiveHooks.PrepareSaveFromField = [] { ++prepared; };
    struct Case {
        int32_t Code;
        uint8_t Scene;
        int Prepared;
    } cases[] = {{11910, 5, 1}, {11950, 1, 0}};
    // Each command is tried three ways: held by a shown window, carried out once the window has
    // gone, and ignored on a battle page. Only 11910 calls the prepare hook.
    for (const Case& c : cases) {
        prepared = 0;
        System->Scene = 0;
        Scenes.Shown = true;
        TQelgScripter scripter;
        scripter.Push(Lines(TScriptBuilder().Line(c.Code).End()), 0);
        scripter.Update();
        EXPECT_EQ(System->Scene, 0) << c.Code;  // gate B holds it while the window shows
        Scenes.Shown = false;
        // The held command was not skipped: the same interpreter tries it again and now switches
        // the scene.
        scripter.Update();
        EXPECT_EQ(System->Scene, c.Scene) << c.Code;
        EXPECT_EQ(prepared, c.Prepared) << c.Code;

        // The battle interpreter must leave scene 2 alone, and the prepare count must stay at what
        // the field run left.
        System->Scene = 2;
        TQelgBattleScripter battle;
        battle.Push(Lines(TScriptBuilder().Line(c.Code).End()), 0);
        battle.Run();
        EXPECT_EQ(System->Scene, 2) << c.Code;
        EXPECT_EQ(prepared, c.Prepared) << c.Code;
    }
    // The hooks are global and would otherwise still reach the counter from later tests.
    LiveHooks.PrepareSaveFromField = nullptr;
    Scenes.Shown = false;
}
