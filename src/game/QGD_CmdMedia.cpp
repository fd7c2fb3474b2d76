/*
 * Handles music, sound effects, movies, key input, the look of the map, and access to the save and
 * main menus. Audio commands fill a music or sound record from the line and hand it to LiveSystem,
 * which also keeps the playing and the memorized music. A movie closes the wave device, plays,
 * reopens the device and only then restarts the music, so its steps must keep their order. A key
 * command either reads a key at once or leaves a wait in the interpreter's fields. The menu
 * commands set the next scene and do not open a screen themselves.
 */
#include "game/QGD_CmdMedia.h"

#include "data/QD_EventScript.h"
#include "game/LiveHooks.h"
#include "game/QGD_CmdScene.h"
#include "game/QGD_Map.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "platform/CadenzoBridge.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/RuntimeData.h"

namespace {

constexpr uint8_t SceneMenu = 1;
constexpr uint8_t SceneSave = 5;
// A sound command with this name stops the sounds instead of playing one.
const char* const SoundOff = "(OFF)";

// Keeps the low 8 bits, so 256 becomes 0 and -1 becomes 255.
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value); }

// The music plays again from its record, without a fade-in; the same name
// keeps a music that is still playing.
void ReplayWithoutFade(TQelMusic& music)
{
    // Cleared in the caller's record, not just in the copy, so the stored music keeps a fade of 0
    // afterwards.
    music.Fade = 0;
    // The record passed in can be LiveSystem's own PlayingMusic, so PlayMusic is given a separate
    // object to read from.
    TQelMusic copy;
    copy.Assign(music);
    LiveSystem->PlayMusic(copy, false);
}

// The wave device comes back with the window sounds, however the movie ended.
class TWaveReopener {
public:
    TWaveReopener() = default;
    // Copying is barred because each copy's destructor would open the wave device once more.
    TWaveReopener(const TWaveReopener&) = delete;
    TWaveReopener& operator=(const TWaveReopener&) = delete;
    // Runs when the scope is left, by an exception too. The device has to be open before the
    // system sounds are reserved.
    ~TWaveReopener()
    {
        CadenzoInitWave();
        LiveSystem->ReserveSystemSounds();
    }
};

}  // namespace

// Reads four parameters in a row from the given index: with first at 0, fade is parameter 0 and
// balance is 3. The name comes from the line's text.
void ReadScriptMusic(TQelMusic& music, const TQelEventScriptLine& line, int32_t first)
{
    music.Name = line.Text;
    music.Fade = line.GetParam(first);
    music.Volume = line.GetParam(first + 1);
    music.Tempo = line.GetParam(first + 2);
    music.Balance = line.GetParam(first + 3);
}

// A sound has no fade, so volume comes first and only three parameters are read.
void ReadScriptSound(TQelSound& sound, const TQelEventScriptLine& line, int32_t first)
{
    sound.Name = line.Text;
    sound.Volume = line.GetParam(first);
    sound.Tempo = line.GetParam(first + 1);
    sound.Balance = line.GetParam(first + 2);
}

void CmdPlayMusic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelMusic music;
    ReadScriptMusic(music, line, 0);
    LiveSystem->PlayMusic(music, false);
}

void CmdFadeOutMusic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveSystem->FadeOutMusic(line.GetParam(0));
}

void CmdMemorizeMusic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    LiveSystem->MemorizedMusic.Assign(LiveSystem->PlayingMusic);
}

void CmdPlayMemorizedMusic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    // Also resets the fade in the memorized record.
    ReplayWithoutFade(LiveSystem->MemorizedMusic);
}

void CmdPlaySound(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (line.Text == SoundOff) {
        CadenzoStopSound();
        return;
    }
    TQelSound sound;
    ReadScriptSound(sound, line, 0);
    LiveSystem->PlaySound(sound);
}

void CmdPlayMovie(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // A WAV music needs the wave device that the movie takes.
    if (IsRiffFile(TQelgSystem::MusicPath(LiveSystem->PlayingMusic.Name)))
        LiveSystem->FadeOutMusic(0);
    // One flag covers both coordinates: either both are plain values or both are variable ids.
    const bool fromVariables = line.GetParam(0) != 0;
    const int32_t x = fromVariables ? LiveSystem->GetVariable(line.GetParam(1)) : line.GetParam(1);
    const int32_t y = fromVariables ? LiveSystem->GetVariable(line.GetParam(2)) : line.GetParam(2);
    CadenzoTermWave();
    {
        // The inner block ends before the music is replayed, so the wave device is open again by
        // then. If PlayMovie throws, the device still comes back, but the music is not restarted.
        TWaveReopener reopener;
        OrvaneDraw->PlayMovie(FindAssetFile(line.Text, "Movie", MovieExtensions), x, y, line.GetParam(3),
                              line.GetParam(4));
        // Keys pressed while the movie played do not count afterwards.
        MultiInput->Update();
    }
    ReplayWithoutFade(LiveSystem->PlayingMusic);
}

void CmdKeyInputProcessing(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // Kept whole: a wait for a variable above 255 survives a save as it is.
    scripter.KeyVariable = line.GetParam(0);
    // The accepted keys are set before the choice below, so they are stored for a wait and for an
    // immediate read alike.
    scripter.KeyAcceptDirections = LowByte(line.GetParam(2));
    scripter.KeyAcceptDecision = LowByte(line.GetParam(3));
    scripter.KeyAcceptCancel = LowByte(line.GetParam(4));
    if (LowByte(line.GetParam(1))) {
        scripter.WaitingForKey = 1;
        // The press that started the event does not answer the wait.
        MultiInput->Update();
        return;
    }
    // Without a wait the key state is read once and stored at once. The event pages are refreshed
    // after the variable has its new value.
    LiveSystem->SetVariable(scripter.KeyVariable, scripter.ReadKeyCode(false));
    ScriptMap->RefreshPages();
}

void CmdChangeTileset(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveMap->SetTileSet(line.GetParam(0));
}

void CmdChangePanorama(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgMap& map = *LiveMap;
    // Looping, scrolling and speeds are set before the picture's name. Parameters 2 and 3 belong
    // to the horizontal direction, 4 and 5 to the vertical.
    map.SetPanoramaLoopH(line.GetParam(0) != 0);
    map.SetPanoramaLoopV(line.GetParam(1) != 0);
    map.SetPanoramaAutoH(line.GetParam(2) != 0);
    map.SetPanoramaSpeedH(line.GetParam(3));
    map.SetPanoramaAutoV(line.GetParam(4) != 0);
    map.SetPanoramaSpeedV(line.GetParam(5));
    map.SetPanorama(line.Text);
}

void CmdChangeEncounterRate(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveMap->SetEncounterRate(line.GetParam(0));
}

void CmdReplaceTile(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveMap->ReplaceTile(line.GetParam(0), line.GetParam(1), line.GetParam(2));
}

void CmdEnableTeleport(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // Stored as a byte, so only the low 8 bits of the parameter count.
    LiveSystem->TeleportAllowed = LowByte(line.GetParam(0));
}

void CmdEnableEscape(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveSystem->EscapeAllowed = LowByte(line.GetParam(0));
}

void CmdOpenSaveMenu(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine&)
{
    // Ignored in a battle page, so the scene is left alone there.
    if (InBattlePage(scripter))
        return;
    LiveSystem->Scene = SceneSave;
    PrepareSaveFromField();
}

void CmdEnableSave(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // CmdOpenSaveMenu does not look at this flag, so a script can open the save screen while it is
    // 0.
    LiveSystem->SaveAllowed = LowByte(line.GetParam(0));
}

void CmdOpenMenu(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine&)
{
    if (InBattlePage(scripter))
        return;
    LiveSystem->Scene = SceneMenu;
}

void CmdEnableMenu(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // CmdOpenMenu likewise opens the menu without asking this flag.
    LiveSystem->MenuAllowed = LowByte(line.GetParam(0));
}
