/*
 * Forwards each audio call to a function pointer looked up in a library loaded at run time. One
 * handle and one table of pointers are shared by the whole process; LoadCadenzo fills both and
 * UnloadCadenzo empties both. The types, the table's fields and the lookups are generated from the
 * single list CADENZO_ENTRY_POINTS, so they cannot drift apart. The wrappers at the end pass
 * through Call, which checks the pointer, and those with a path pass it through Native first.
 */
#include "platform/CadenzoBridge.h"

#include "host/FileNames.h"
#include "host/Host.h"
#include "platform/HelperUtils.h"

namespace {

// Expanded once per entry in the list: makes a function pointer type named T plus the entry's
// name, returning int32_t. The args parameter is not used by this expansion.
#define CADENZO_POINTER_TYPE(name, params, args) using T##name = int32_t(*) params;
CADENZO_ENTRY_POINTS(CADENZO_POINTER_TYPE)
#undef CADENZO_POINTER_TYPE

struct TCadenzoEntries {
#define CADENZO_POINTER_FIELD(name, params, args) T##name name = nullptr;
    CADENZO_ENTRY_POINTS(CADENZO_POINTER_FIELD)
#undef CADENZO_POINTER_FIELD
};

void* Library = nullptr;
// Holds pointers into the library's code, so they are valid only while Library is loaded.
TCadenzoEntries Entries;

// The native name of a path argument's file when it exists, else the name as
// given (the library then finds nothing).
std::string Native(const char* path)
{
    // A null path is turned into an empty name, since a std::string must not be built from null.
    std::string name = path ? path : "";
    std::string native = ResolveFileName(name);
    return native.empty() ? name : native;
}

// An entry point's answer; 0 while it is missing.
template <class TEntry, class... TArgs>
int32_t Call(TEntry entry, TArgs... args)
{
    // The arguments are worked out before this test, so a path is still looked up on disk when the
    // entry is missing.
    return entry ? entry(args...) : 0;
}

}  // namespace

void LoadCadenzo(const std::string& folder)
{
    // A second load would overwrite the handle, and the first one could no longer be freed.
    if (Library)
        return;
    if (folder.empty()) {
        Library = Host().LoadLibrary(CadenzoLibraryName);
    } else {
        std::string path = IncludeTrailingBackslash(folder) + CadenzoLibraryName;
        std::string native = ResolveFileName(path);
        Library = Host().LoadLibrary(native.empty() ? path : native);
    }
    // Library stays null after a failed load, so a later call tries again, perhaps with another
    // folder.
    if (!Library)
        return;
// The entry's name is turned into a string for the lookup, so the list must spell it exactly as
// the library exports it.
#define CADENZO_LOOK_UP(name, params, args) \
    Entries.name = reinterpret_cast<T##name>(Host().GetProcAddress(Library, #name));
    CADENZO_ENTRY_POINTS(CADENZO_LOOK_UP)
#undef CADENZO_LOOK_UP
}

void UnloadCadenzo()
{
    if (!Library)
        return;
    // The pointers are cleared before the library goes, so that a later call answers 0 instead of
    // jumping into unloaded code.
    Entries = TCadenzoEntries();
    Host().FreeLibrary(Library);
    Library = nullptr;
}

// True tells only that the library was loaded; single entries may still be null.
bool CadenzoLoaded() { return Library != nullptr; }

int32_t CadenzoGetVersion() { return Call(Entries.CadenzoGetVersion); }
int32_t CadenzoCreate() { return Call(Entries.CadenzoCreate); }
int32_t CadenzoRelease() { return Call(Entries.CadenzoRelease); }
int32_t CadenzoInitMidi() { return Call(Entries.CadenzoInitMidi); }
int32_t CadenzoInitWave() { return Call(Entries.CadenzoInitWave); }
int32_t CadenzoTermMidi() { return Call(Entries.CadenzoTermMidi); }
int32_t CadenzoTermWave() { return Call(Entries.CadenzoTermWave); }
int32_t CadenzoCheckValidMidi(const char* path)
{
    // The temporary string from Native lives until the end of this statement, so the pointer is
    // good for the length of the call and no longer. The other path wrappers rely on the same
    // rule.
    return Call(Entries.CadenzoCheckValidMidi, Native(path).c_str());
}
int32_t CadenzoCheckValidWave(const char* path)
{
    return Call(Entries.CadenzoCheckValidWave, Native(path).c_str());
}
int32_t CadenzoFadeInMusic(int32_t milliseconds) { return Call(Entries.CadenzoFadeInMusic, milliseconds); }
int32_t CadenzoFadeOutMusic(int32_t milliseconds) { return Call(Entries.CadenzoFadeOutMusic, milliseconds); }
int32_t CadenzoSetMusicVolume(int32_t percent) { return Call(Entries.CadenzoSetMusicVolume, percent); }
int32_t CadenzoSetMusicSpeed(int32_t percent) { return Call(Entries.CadenzoSetMusicSpeed, percent); }
int32_t CadenzoSetMusicPanpot(int32_t balance) { return Call(Entries.CadenzoSetMusicPanpot, balance); }
int32_t CadenzoPlayMusic(const char* path) { return Call(Entries.CadenzoPlayMusic, Native(path).c_str()); }
int32_t CadenzoStopMusic() { return Call(Entries.CadenzoStopMusic); }
int32_t CadenzoGetMusicPlaying() { return Call(Entries.CadenzoGetMusicPlaying); }
int32_t CadenzoGetMusicLooping() { return Call(Entries.CadenzoGetMusicLooping); }
int32_t CadenzoPlaySound(const char* path) { return Call(Entries.CadenzoPlaySound, Native(path).c_str()); }
int32_t CadenzoPlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance)
{
    return Call(Entries.CadenzoPlaySoundEx, Native(path).c_str(), volume, tempo, balance);
}
int32_t CadenzoStopSound() { return Call(Entries.CadenzoStopSound); }
int32_t CadenzoCacheSound(const char* path) { return Call(Entries.CadenzoCacheSound, Native(path).c_str()); }
int32_t CadenzoReserveSound(const char* path)
{
    return Call(Entries.CadenzoReserveSound, Native(path).c_str());
}
int32_t CadenzoCancelSound(const char* path)
{
    return Call(Entries.CadenzoCancelSound, Native(path).c_str());
}
int32_t CadenzoGetMidiTick() { return Call(Entries.CadenzoGetMidiTick); }
