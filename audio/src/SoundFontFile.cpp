/*
 * Walks the top-level chunks of a RIFF file to check a soundfont without loading its contents. The
 * header must match first, then the size it claims is held against the real file length, and only
 * then are the LIST chunks visited. The first failed test puts its reason in error and returns
 * false.
 */
#include "SoundFontFile.h"

#include "FileBytes.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using TFile = std::unique_ptr<FILE, int (*)(FILE*)>;

bool ReadAt(FILE* file, long offset, uint8_t* bytes, size_t count)
{
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

}  // namespace

bool CheckSoundFont(const std::string& path, std::string& error)
{
    TFile file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open it";
        return false;
    }
    uint8_t header[12];
    if (!ReadAt(file.get(), 0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "sfbk", 4) != 0) {
        error = "not a soundfont (no RIFF sfbk header)";
        return false;
    }
    std::fseek(file.get(), 0, SEEK_END);
    long size = std::ftell(file.get());
    // The RIFF size counts from byte 8, so a field of 100 means the form ends at byte 108; bytes
    // after that are ignored.
    long end = 8 + static_cast<long>(ReadLe32(header + 4));
    if (end > size) {
        error = "the soundfont is cut short";
        return false;
    }
    bool info = false, samples = false, presets = false;
    for (long at = 12; at + 12 <= end;) {
        uint8_t chunk[12];
        if (!ReadAt(file.get(), at, chunk, sizeof chunk))
            break;
        long next = at + 8 + static_cast<long>(ReadLe32(chunk + 4));
        if (next > end)
            break;
        if (std::memcmp(chunk, "LIST", 4) == 0) {
            info = info || std::memcmp(chunk + 8, "INFO", 4) == 0;
            samples = samples || std::memcmp(chunk + 8, "sdta", 4) == 0;
            presets = presets || std::memcmp(chunk + 8, "pdta", 4) == 0;
        }
        // Chunks start on even offsets: one at 12 with 5 bytes of content ends at 25, and the next
        // starts at 26.
        at = next + (next & 1);
    }
    if (!info || !samples || !presets) {
        error = "the soundfont is damaged (its INFO, sdta or pdta list is missing)";
        return false;
    }
    return true;
}
