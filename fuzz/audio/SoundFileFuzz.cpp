// The audio library's readers of game files: RIFF WAVE in every format it
// decodes, and the check of MIDI files before they reach the synthesizer.
// A file either decodes into a consistent wave / a checked MIDI song, or is
// refused with a reason.

#include "FuzzTarget.h"

#include "MidiFile.h"
#include "WaveFile.h"
#include "support/AudioFiles.h"

#include <cstring>
#include <string>

void FuzzOne(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> input(data, data + size);
    std::string error;
    TWaveData wave;
    if (DecodeWave(input, wave, error)) {
        FuzzCheck(wave.Channels == 1 || wave.Channels == 2, "one or two channels");
        FuzzCheck(wave.Rate > 0, "a sample rate");
        FuzzCheck(wave.Samples.size() == wave.Frames() * wave.Channels, "whole frames");
    } else {
        FuzzCheck(!error.empty(), "a refused wave says why");
    }
    std::vector<uint8_t> midi;
    error.clear();
    if (ExtractMidi(input, midi, error)) {
        FuzzCheck(midi.size() >= 14 && std::memcmp(midi.data(), "MThd", 4) == 0, "a MIDI header");
        std::vector<uint8_t> again;
        FuzzCheck(ExtractMidi(midi, again, error) && again == midi, "the extracted song checks again");
    } else {
        FuzzCheck(!error.empty(), "a refused MIDI file says why");
    }
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    TWaveShape stereo;
    stereo.Channels = 2;
    stereo.Bits = 24;
    stereo.Samples = {1, -1, 1000, -1000};
    std::string ima = std::string("\xE8\x03\0\0", 4) + std::string("\x77\0\0\0", 4);
    std::string ms = std::string("\x01\x10\0\x64\0\x32\0\0\0", 9);
    return {
        bytes(WaveBytes(ConstantWave(1000, 16))),
        bytes(WaveBytes(stereo)),
        bytes(EncodedWaveBytes(0x11, 1, 22050, 8, 4, std::string("\x09\0", 2), ima)),
        bytes(EncodedWaveBytes(2, 1, 22050, 9, 4, "", ms)),
        bytes(MidiBytes({60, 64, 67})),
    };
}
