#pragma once
// Paths of the running game.

#include <string>

// The game folder, with a trailing slash. Set first thing at start-up.
extern std::string ExeFolder;
