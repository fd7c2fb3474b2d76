/*
 * Builds WAVE and MIDI files in memory as byte strings. Small helpers append numbers in the byte
 * order each format needs: WAVE is little-endian, MIDI big-endian. Samples are first encoded and
 * then wrapped in a header, while notes become one track of events whose length is known only at
 * the end, so the header is put in front last.
 */
#include "support/AudioFiles.h"

#include <cstring>

namespace {

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void PutBe(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Seven bits go in each byte, highest group first, and all but the last byte have the top bit set:
// 200 becomes 0x81 0x48. Zero still gives one byte.
void PutVarLen(std::string& out, uint32_t value)
{
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

}  // namespace

std::string WaveBytes(const TWaveShape& shape)
{
    std::string data;
    for (int16_t sample : shape.Samples) {
        if (shape.Format == 3) {
            // Format 3 is floating point, so samples are scaled to -1 up to just below 1.
            float value = sample / 32768.0f;
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            PutLe(data, bits, 4);
        } else if (shape.Bits == 8) {
            // 8-bit samples are unsigned with silence at 128: -32768 becomes 0 and 32767 becomes
            // 255.
            data += static_cast<char>((sample >> 8) + 128);
        } else if (shape.Bits == 24) {
            // Multiplying keeps the sign: -1 becomes -256, stored as 00 FF FF.
            PutLe(data, static_cast<uint32_t>(static_cast<int32_t>(sample) * 256), 3);
        } else {
            PutLe(data, static_cast<uint16_t>(sample), 2);
        }
    }
    int bytesPerSample = shape.Format == 3 ? 4 : shape.Bits / 8;
    return EncodedWaveBytes(shape.Format, shape.Channels, shape.Rate, shape.Channels * bytesPerSample,
                            shape.Format == 3 ? 32 : shape.Bits, "", data);
}

std::string EncodedWaveBytes(int format, int channels, uint32_t rate, int blockAlign, int bits,
                             const std::string& extra, const std::string& data)
{
    std::string fmt;
    PutLe(fmt, format, 2);
    PutLe(fmt, channels, 2);
    PutLe(fmt, rate, 4);
    PutLe(fmt, rate * blockAlign, 4);
    PutLe(fmt, blockAlign, 2);
    PutLe(fmt, bits, 2);
    // Without extra bytes the format chunk is the plain 16 bytes; otherwise a two-byte size goes
    // before them.
    if (!extra.empty()) {
        PutLe(fmt, static_cast<uint32_t>(extra.size()), 2);
        fmt += extra;
    }
    std::string out = "RIFF";
    // Counts everything after this field: with a plain format chunk and 100 bytes of data, 4 + 24
    // + 8 + 100 = 136.
    PutLe(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    PutLe(out, static_cast<uint32_t>(fmt.size()), 4);
    out += fmt;
    out += "data";
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

TWaveShape ConstantWave(int16_t value, size_t frames, uint32_t rate)
{
    TWaveShape shape;
    shape.Rate = rate;
    shape.Samples.assign(frames, value);
    return shape;
}

std::string MidiBytes(const std::vector<int>& notes)
{
    TMidiPart piano;
    for (int note : notes)
        piano.Steps.push_back({note});
    return ArrangementBytes({piano}, static_cast<int>(notes.size()));
}

// Steps repeat when a part has fewer than there are beats: with two steps, beat 5 plays the
// second. A part needs at least one step unless beats is 0, because the index is a remainder by
// their number.
std::string ArrangementBytes(const std::vector<TMidiPart>& parts, int beats)
{
    auto event = [](std::string& track, uint32_t delta, int status, int first, int second) {
        PutVarLen(track, delta);
        track += static_cast<char>(status);
        track += static_cast<char>(first);
        // A program change has only one data byte, so -1 leaves the second out.
        if (second >= 0)
            track += static_cast<char>(second);
    };
    std::string track;
    PutVarLen(track, 0);
    track += "\xFF\x51\x03";  // tempo: 500000 us a quarter note
    PutBe(track, 500000, 3);
    for (const TMidiPart& part : parts)
        event(track, 0, 0xC0 | part.Channel, part.Program, -1);
    for (int beat = 0; beat < beats; ++beat) {
        for (const TMidiPart& part : parts)
            for (int note : part.Steps[beat % part.Steps.size()])
                event(track, 0, 0x90 | part.Channel, note, part.Velocity);
        // Only the first note-off carries the 96 ticks; the others follow at 0, so the whole chord
        // ends together. A beat without any notes takes no time.
        uint32_t delta = 96;
        for (const TMidiPart& part : parts)
            for (int note : part.Steps[beat % part.Steps.size()]) {
                event(track, delta, 0x80 | part.Channel, note, 0);
                delta = 0;
            }
    }
    PutVarLen(track, 0);
    track += "\xFF\x2F";
    // Appended as a character, because a zero inside the literal would end the string there.
    track += '\0';

    std::string out = "MThd";
    PutBe(out, 6, 4);
    PutBe(out, 0, 2);
    PutBe(out, 1, 2);
    // 96 ticks make a quarter note, so a beat lasts half a second at the tempo above.
    PutBe(out, 96, 2);
    out += "MTrk";
    PutBe(out, static_cast<uint32_t>(track.size()), 4);
    return out + track;
}

std::vector<TMidiPart> SevenNoteArrangement()
{
    // The parts sound 1, 3, 1 and 2 notes at a time, seven in all. Channel 9, counted from 0, is
    // percussion in General MIDI.
    return {
        {0, 81, {{72}, {74}, {76}, {79}, {77}, {76}, {74}, {72}}, 100},
        {1, 88, {{60, 64, 67}, {62, 65, 69}}, 100},
        {2, 38, {{36}, {43}}, 100},
        {9, 0, {{36, 42}, {38, 42}}, 100},
    };
}

std::vector<TMidiPart> SixteenChannelArrangement()
{
    const int programs[16] = {0, 48, 33, 73, 56, 61, 89, 24, 40, 0, 65, 19, 52, 4, 71, 90};
    std::vector<TMidiPart> parts;
    for (int channel = 0; channel < 16; ++channel) {
        TMidiPart part{channel, programs[channel], {}, 110};
        if (channel == 9) {
            part.Steps = {{36, 42, 49}, {38, 42}, {36, 42}, {38, 42, 46}};
        } else {
            // The remainder is taken before the addition, so roots run from 36 to 71: channel 8
            // gives 36 + 40 % 36 = 40. The highest note is then 80, well inside MIDI's 127.
            int root = 36 + channel * 5 % 36;
            part.Steps = {{root, root + 4, root + 7}, {root + 2, root + 5, root + 9}, {root, root + 5, root + 9}};
        }
        parts.push_back(part);
    }
    return parts;
}
