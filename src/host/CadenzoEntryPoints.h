#pragma once
// The contract between the player and its audio library (libcadenzo.so): the
// 25 entry points, exported with C linkage, every argument and result 32 bits
// wide (paths are NUL-terminated byte strings). The player looks them up by
// name in this order; audio/ implements them; the headless host records them.
//
// CADENZO_ENTRY_POINTS(X) calls X(name, parameter list, argument list) once per
// entry point. Every entry point returns int32_t.

#include <cstdint>

#define CADENZO_ENTRY_POINTS(X)                                                          \
    X(CadenzoGetVersion, (), ())                                                         \
    X(CadenzoCreate, (), ())                                                             \
    X(CadenzoRelease, (), ())                                                            \
    X(CadenzoInitMidi, (), ())                                                           \
    X(CadenzoInitWave, (), ())                                                           \
    X(CadenzoTermMidi, (), ())                                                           \
    X(CadenzoTermWave, (), ())                                                           \
    X(CadenzoCheckValidMidi, (const char* path), (path))                                 \
    X(CadenzoCheckValidWave, (const char* path), (path))                                 \
    X(CadenzoFadeInMusic, (int32_t milliseconds), (milliseconds))                        \
    X(CadenzoFadeOutMusic, (int32_t milliseconds), (milliseconds))                       \
    X(CadenzoSetMusicVolume, (int32_t percent), (percent))                               \
    X(CadenzoSetMusicSpeed, (int32_t percent), (percent))                                \
    X(CadenzoSetMusicPanpot, (int32_t balance), (balance))                               \
    X(CadenzoPlayMusic, (const char* path), (path))                                      \
    X(CadenzoStopMusic, (), ())                                                          \
    X(CadenzoGetMusicPlaying, (), ())                                                    \
    X(CadenzoGetMusicLooping, (), ())                                                    \
    X(CadenzoPlaySound, (const char* path), (path))                                      \
    X(CadenzoPlaySoundEx, (const char* path, int32_t volume, int32_t tempo, int32_t balance), \
      (path, volume, tempo, balance))                                                    \
    X(CadenzoStopSound, (), ())                                                          \
    X(CadenzoCacheSound, (const char* path), (path))                                     \
    X(CadenzoReserveSound, (const char* path), (path))                                   \
    X(CadenzoCancelSound, (const char* path), (path))                                    \
    X(CadenzoGetMidiTick, (), ())

// The library's file name, as the player asks the host to load it.
inline constexpr const char* CadenzoLibraryName = "libcadenzo.so";
