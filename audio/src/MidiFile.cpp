/*
 * Finds the standard MIDI data in a buffer and copies it out once its structure holds together.
 * ExtractMidi unwraps a RIFF container if there is one, CheckStandardMidi reads the header and
 * steps from chunk to chunk, and CheckTrack walks the events inside each track it is given. Sizes
 * from the file are compared with the bytes left before they move a position, so no read passes
 * the end.
 */
#include "MidiFile.h"

#include "FileBytes.h"

#include <cstring>

namespace {

// Walks the events of one track; false when one runs past its end.
bool CheckTrack(const uint8_t* p, size_t size)
{
    size_t pos = 0;
    uint8_t status = 0;
    // Seven bits per byte, high bit set while more follow, four bytes at most: 0x81 0x00 gives 1
    // << 7 | 0, which is 128.
    auto readVarLen = [&](uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos >= size)
                return false;
            uint8_t byte = p[pos++];
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return true;
        }
        return false;
    };
    while (pos < size) {
        uint32_t delta, length;
        if (!readVarLen(delta) || pos >= size)
            return false;
        uint8_t byte = p[pos];
        // A byte below 0x80 reuses the last status and is not consumed here, so it still counts as
        // the event's first data byte below.
        if (byte & 0x80) {
            status = byte;
            ++pos;
        } else if (status == 0 || status >= 0xF0) {
            return false;  // running status needs a channel message before it
        }
        if (status == 0xFF) {
            if (pos >= size)
                return false;
            uint8_t type = p[pos++];
            if (!readVarLen(length) || length > size - pos)
                return false;
            pos += length;
            if (type == 0x2F)
                return true;  // end of track
            // Meta and system exclusive events end running status; the next event must bring its
            // own.
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!readVarLen(length) || length > size - pos)
                return false;
            pos += length;
            status = 0;
        } else if (status >= 0xF0) {
            return false;
        } else {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel messages two.
            size_t dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (dataBytes > size - pos)
                return false;
            pos += dataBytes;
        }
    }
    // A track that stops cleanly between events passes without an end-of-track event.
    return true;
}

bool CheckStandardMidi(const uint8_t* p, size_t size, std::string& error)
{
    if (size < 14 || std::memcmp(p, "MThd", 4) != 0) {
        error = "not a MIDI file";
        return false;
    }
    size_t headerSize = ReadBe32(p + 4);
    uint16_t format = ReadBe16(p + 8);
    uint16_t tracks = ReadBe16(p + 10);
    uint16_t division = ReadBe16(p + 12);
    if (headerSize < 6 || headerSize > size - 8 || format > 2 || tracks == 0 || division == 0) {
        error = "bad MIDI header";
        return false;
    }
    size_t pos = 8 + headerSize;
    int found = 0;
    while (pos + 8 <= size && found < tracks) {
        size_t chunkSize = ReadBe32(p + pos + 4);
        if (chunkSize > size - pos - 8) {
            error = "MIDI chunk past the end";
            return false;
        }
        if (std::memcmp(p + pos, "MTrk", 4) == 0) {
            if (!CheckTrack(p + pos + 8, chunkSize)) {
                error = "damaged MIDI track";
                return false;
            }
            ++found;
        }
        // Chunks other than MTrk are stepped over, and fewer tracks than the header announces are
        // accepted as long as there is one.
        pos += 8 + chunkSize;
    }
    if (found == 0) {
        error = "no MIDI track";
        return false;
    }
    return true;
}

}  // namespace

bool ExtractMidi(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& midi, std::string& error)
{
    const uint8_t* p = bytes.data();
    size_t size = bytes.size();
    if (size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "RMID", 4) == 0) {
        size_t pos = 12;
        while (pos + 8 <= size) {
            size_t chunkSize = ReadLe32(p + pos + 4);
            if (chunkSize > size - pos - 8)
                break;
            if (std::memcmp(p + pos, "data", 4) == 0) {
                if (!CheckStandardMidi(p + pos + 8, chunkSize, error))
                    return false;
                midi.assign(p + pos + 8, p + pos + 8 + chunkSize);
                return true;
            }
            // RIFF pads chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
            pos += 8 + chunkSize + (chunkSize & 1);
        }
        error = "no MIDI data in the RIFF file";
        return false;
    }
    if (!CheckStandardMidi(p, size, error))
        return false;
    midi = bytes;
    return true;
}
