#pragma once
// KRB pictures, the program's own palette format: "KRB1", width and height as
// unsigned 16-bit little-endian values, then one zlib stream holding the 256
// palette entries (red, green, blue) and the palette indexes row by row.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneStreamBytes.h"

#include <string>
#include <vector>
#include <zlib.h>

// Reads one KRB picture that starts at the reader's position and runs to its
// end, into an 8-bit bitmap.
void ReadKrbStream(TOrvaneBitmap& bitmap, TReadStream& stream);
void LoadKrbFile(TOrvaneBitmap& bitmap, const std::string& fileName);

// An 8-bit bitmap (at most 65535 x 65535) as a KRB file.
std::vector<uint8_t> WriteKrbStream(const TOrvaneBitmap& bitmap, int level = Z_DEFAULT_COMPRESSION);
void SaveKrbFile(const TOrvaneBitmap& bitmap, const std::string& fileName);

class TOrvaneKrb : public TOrvaneBitmap {
public:
    void LoadFromStream(TReadStream& stream) { ReadKrbStream(*this, stream); }
    std::vector<uint8_t> SaveToStream(int level = Z_DEFAULT_COMPRESSION) const { return WriteKrbStream(*this, level); }
};
