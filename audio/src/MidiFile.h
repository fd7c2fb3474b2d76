#pragma once
// Standard MIDI files, checked before they reach the synthesizer (which takes
// damaged files without complaint and then plays nothing).

#include <cstdint>
#include <string>
#include <vector>

// The standard MIDI file in bytes (the bytes themselves, or the data chunk of
// a RIFF RMID file) when every track parses; false with a reason otherwise.
bool ExtractMidi(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& midi, std::string& error);
