#pragma once
// SoundFont 2 files, checked before they reach the synthesizer (whose loaders
// print warnings of their own on a damaged file).

#include <string>

// false with a reason unless the file is a RIFF "sfbk" form, whole, with its
// INFO, sdta and pdta lists.
bool CheckSoundFont(const std::string& path, std::string& error);
