#pragma once
// Sound files for tests and fuzz corpora, written by our own code.

#include <cstdint>
#include <string>
#include <vector>

// A RIFF WAVE file. Samples are given as 16-bit values and stored in the
// format's own encoding: format 1 with 8, 16 or 24 bits, or 3 (float).
struct TWaveShape {
    uint32_t Rate = 44100;
    int Channels = 1;
    int Bits = 16;
    int Format = 1;
    std::vector<int16_t> Samples;  // interleaved
};
std::string WaveBytes(const TWaveShape& shape);

// A RIFF WAVE file of already encoded data; extra follows the 16 bytes of the
// format chunk (with its size in front) when not empty.
std::string EncodedWaveBytes(int format, int channels, uint32_t rate, int blockAlign, int bits,
                             const std::string& extra, const std::string& data);

// frames of a constant value, mono.
TWaveShape ConstantWave(int16_t value, size_t frames, uint32_t rate = 44100);

// A one-track MIDI file (96 ticks a quarter note, 120 beats a minute): a
// piano playing each note for one quarter note, one after another.
std::string MidiBytes(const std::vector<int>& notes);

// One instrument of an arrangement: on its channel (9 is General MIDI's
// drums) it strikes each chord of Steps for a quarter note, in turn, over and
// over while the song lasts.
struct TMidiPart {
    int Channel = 0;
    int Program = 0;
    std::vector<std::vector<int>> Steps;
    int Velocity = 100;
};
// Parts playing together for beats quarter notes, in the same file form.
std::string ArrangementBytes(const std::vector<TMidiPart>& parts, int beats);
// Dense General MIDI arrangements: melody, a three-note pad, bass and drums
// (seven notes at once); and every channel busy with a chord on every beat.
std::vector<TMidiPart> SevenNoteArrangement();
std::vector<TMidiPart> SixteenChannelArrangement();
