#pragma once
// The demo game: a small, complete game folder made entirely by our own
// writers. It is what tools/play-demo.sh plays and the shared fixture of the
// end-to-end tests, so it stays small and deterministic.

#include <string>

// Writes MYR_RT.qdb, MYR_RT.qmt, the maps, their pictures and MYR_RT.ini into the folder
// (made when missing). The same call always writes the same bytes.
void WriteDemoGame(const std::string& folder);
