#pragma once
// The player's side of the audio library: loads libcadenzo.so at run time and
// calls its entry points by name. Every call is harmless while the library or
// one of its entry points is missing (it does nothing and answers 0).
// Path arguments are file names as FindAssetFile returns them; they are turned
// into native file names before the library sees them.

#include "host/CadenzoEntryPoints.h"

#include <string>

// Loads the library once: with an empty folder by the standard library
// search, else from that folder. Later calls do nothing once it is loaded.
void LoadCadenzo(const std::string& folder = std::string());
// Unloads it (at the very end, after every object that plays sound is gone).
void UnloadCadenzo();
bool CadenzoLoaded();

// The entry points, in the library's order.
int32_t CadenzoGetVersion();
int32_t CadenzoCreate();
int32_t CadenzoRelease();
int32_t CadenzoInitMidi();
int32_t CadenzoInitWave();
int32_t CadenzoTermMidi();
int32_t CadenzoTermWave();
int32_t CadenzoCheckValidMidi(const char* path);
int32_t CadenzoCheckValidWave(const char* path);
int32_t CadenzoFadeInMusic(int32_t milliseconds);
int32_t CadenzoFadeOutMusic(int32_t milliseconds);
int32_t CadenzoSetMusicVolume(int32_t percent);
int32_t CadenzoSetMusicSpeed(int32_t percent);
int32_t CadenzoSetMusicPanpot(int32_t balance);
int32_t CadenzoPlayMusic(const char* path);
int32_t CadenzoStopMusic();
int32_t CadenzoGetMusicPlaying();
int32_t CadenzoGetMusicLooping();
int32_t CadenzoPlaySound(const char* path);
int32_t CadenzoPlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance);
int32_t CadenzoStopSound();
int32_t CadenzoCacheSound(const char* path);
int32_t CadenzoReserveSound(const char* path);
int32_t CadenzoCancelSound(const char* path);
int32_t CadenzoGetMidiTick();
