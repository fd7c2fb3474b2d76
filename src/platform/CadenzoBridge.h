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

#define CADENZO_DECLARE_CALL(name, params, args) int32_t name params;
CADENZO_ENTRY_POINTS(CADENZO_DECLARE_CALL)
#undef CADENZO_DECLARE_CALL
