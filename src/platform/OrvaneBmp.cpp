#include "platform/OrvaneBmp.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2;
constexpr uint32_t CoreHeaderSize = 12, InfoHeaderSize = 40;

[[noreturn]] void RaiseInvalidBmp()
{
    throw EInvalidGraphic("Invalid BMP Image");
}

TOrvanePixelFormat FormatOfBits(int bits)
{
    switch (bits) {
    case 1: return TOrvanePixelFormat::pf1bit;
    case 4: return TOrvanePixelFormat::pf4bit;
    case 8: return TOrvanePixelFormat::pf8bit;
    default: return TOrvanePixelFormat::pf24bit;
    }
}

int BitsOfFormat(TOrvanePixelFormat format)
{
    switch (format) {
    case TOrvanePixelFormat::pf1bit: return 1;
    case TOrvanePixelFormat::pf4bit: return 4;
    case TOrvanePixelFormat::pf8bit: return 8;
    default: return 24;
    }
}

size_t RowStride(int width, int bits)
{
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

// The picture's rows in file order (bottom row first unless top-down).
struct TBmpRows {
    TOrvaneBitmap& Bitmap;
    bool TopDown;
    uint8_t* Row(int fileRow) { return Bitmap.GetScanLine(TopDown ? fileRow : Bitmap.Height() - 1 - fileRow); }
};

void ReadUncompressed(TBmpRows rows, TReadStream& stream, int bits)
{
    TOrvaneBitmap& bitmap = rows.Bitmap;
    size_t stride = RowStride(bitmap.Width(), bits);
    for (int fileRow = 0; fileRow < bitmap.Height(); ++fileRow) {
        const uint8_t* in = TakeBytes(stream, stride);
        uint8_t* out = rows.Row(fileRow);
        if (bits >= 8) {
            if (bitmap.RowBytes())
                std::memcpy(out, in, bitmap.RowBytes());
            continue;
        }
        int perByte = 8 / bits, mask = (1 << bits) - 1;
        for (int x = 0; x < bitmap.Width(); ++x) {
            int shift = 8 - bits * (x % perByte + 1);
            out[x] = uint8_t(in[x / perByte] >> shift & mask);
        }
    }
}

void ReadRunLength(TBmpRows rows, TReadStream& stream, int bits)
{
    TOrvaneBitmap& bitmap = rows.Bitmap;
    // y counts file rows; x stops at the width, since pixels beyond it are dropped.
    int x = 0, y = 0;
    auto put = [&](uint8_t index) {
        if (x < bitmap.Width()) {
            rows.Row(y)[x] = index;
            ++x;
        }
    };
    while (y < bitmap.Height()) {
        int count = stream.ReadByte();
        int value = stream.ReadByte();
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(bits == 8 ? uint8_t(value) : uint8_t(k % 2 == 0 ? value >> 4 : value & 15));
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            x = std::min(x + stream.ReadByte(), bitmap.Width());
            y += stream.ReadByte();
        } else {
            size_t bytes = bits == 8 ? size_t(value) : size_t(value + 1) / 2;
            const uint8_t* in = TakeBytes(stream, bytes + bytes % 2);
            for (int k = 0; k < value; ++k)
                put(bits == 8 ? in[k] : uint8_t(k % 2 == 0 ? in[k / 2] >> 4 : in[k / 2] & 15));
        }
    }
}

void PutLE16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t value)
{
    PutLE16(out, value & 0xFFFF);
    PutLE16(out, value >> 16);
}

// One row as RLE8 or RLE4 codes: runs of one index as encoded runs, mixed
// stretches of three or more as absolute runs.
void EncodeRunLengthRow(std::vector<uint8_t>& out, const uint8_t* row, int width, int bits)
{
    int i = 0;
    while (i < width) {
        int run = 1;
        while (i + run < width && run < 255 && row[i + run] == row[i])
            ++run;
        int literal = 0;
        if (run == 1) {
            while (i + literal < width && literal < 255 &&
                   !(i + literal + 1 < width && row[i + literal + 1] == row[i + literal]))
                ++literal;
        }
        if (literal >= 3) {
            out.push_back(0);
            out.push_back(uint8_t(literal));
            std::vector<uint8_t> packed;
            for (int k = 0; k < literal; ++k) {
                if (bits == 8)
                    packed.push_back(row[i + k]);
                else if (k % 2 == 0)
                    packed.push_back(uint8_t(row[i + k] << 4));
                else
                    packed.back() |= row[i + k];
            }
            if (packed.size() % 2)
                packed.push_back(0);
            out.insert(out.end(), packed.begin(), packed.end());
            i += literal;
        } else {
            out.push_back(uint8_t(run));
            out.push_back(bits == 8 ? row[i] : uint8_t(row[i] << 4 | row[i]));
            i += run;
        }
    }
}

}  // namespace

void ReadBmpStream(TOrvaneBitmap& bitmap, TReadStream& stream)
{
    size_t start = stream.Position();
    const uint8_t* magic = TakeBytes(stream, 2);
    if (magic[0] != 'B' || magic[1] != 'M')
        RaiseInvalidBmp();
    stream.Skip(8);
    uint32_t dataOffset = ReadUInt32LE(stream);
    uint32_t headerSize = ReadUInt32LE(stream);
    int64_t width = 0, height = 0;
    int bits = 0;
    uint32_t compression = BiRgb, colours = 0;
    size_t entryBytes = 4;
    if (headerSize == CoreHeaderSize) {
        width = ReadUInt16LE(stream);
        height = ReadUInt16LE(stream);
        stream.Skip(2);
        bits = ReadUInt16LE(stream);
        entryBytes = 3;
    } else if (headerSize >= InfoHeaderSize) {
        width = int32_t(ReadUInt32LE(stream));
        height = int32_t(ReadUInt32LE(stream));
        stream.Skip(2);
        bits = ReadUInt16LE(stream);
        compression = ReadUInt32LE(stream);
        stream.Skip(12);
        colours = ReadUInt32LE(stream);
        stream.Skip(4 + (size_t(headerSize) - InfoHeaderSize));
    } else {
        RaiseInvalidBmp();
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        throw EInvalidGraphic("Unsupported BMP Image");
    if (compression != BiRgb && compression != BiRle8 && compression != BiRle4)
        throw EInvalidGraphic("Unsupported BMP Image");
    if ((compression == BiRle8 && bits != 8) || (compression == BiRle4 && bits != 4))
        RaiseInvalidBmp();
    bool topDown = height < 0;
    height = topDown ? -height : height;
    TOrvanePixelFormat format = FormatOfBits(bits);
    if (width < 0 || !PictureSizeAllowed(uint64_t(width), uint64_t(height), format))
        RaiseInvalidBmp();

    if (bits <= 8) {
        size_t count = colours ? colours : size_t(1) << bits;
        if (count > stream.Remaining() / entryBytes)
            throw EReadError();
        bitmap.Palette = {};
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* entry = TakeBytes(stream, entryBytes);
            if (i < 256)
                bitmap.Palette[i] = {entry[2], entry[1], entry[0]};
        }
    }
    if (dataOffset != 0) {
        if (dataOffset < stream.Position() - start)
            RaiseInvalidBmp();
        stream.Skip(dataOffset - (stream.Position() - start));
    }

    // Uncompressed rows must all be there before the pixels are allocated.
    if (compression == BiRgb && RowStride(int(width), bits) * size_t(height) > stream.Remaining())
        throw EReadError();
    bitmap.Reset(format, int(width), int(height));
    TBmpRows rows{bitmap, topDown};
    if (compression == BiRgb)
        ReadUncompressed(rows, stream, bits);
    else
        ReadRunLength(rows, stream, bits);
}

std::vector<uint8_t> WriteBmpStream(const TOrvaneBitmap& bitmap, const TOrvaneBmpWriteOptions& options)
{
    int bits = BitsOfFormat(bitmap.PixelFormat());
    bool rle = options.Compression == TOrvaneBmpCompression::Rle;
    if (rle && bits != 8 && bits != 4)
        throw EInvalidGraphic("An image format is illegal");
    bool topDown = options.TopDown && !rle;
    int width = bitmap.Width(), height = bitmap.Height();
    size_t colours = bits <= 8 ? size_t(1) << bits : 0;

    std::vector<uint8_t> data;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const uint8_t* row = bitmap.GetScanLine(topDown ? fileRow : height - 1 - fileRow);
        if (rle) {
            EncodeRunLengthRow(data, row, width, bits);
            data.insert(data.end(), {0, 0});
            continue;
        }
        std::vector<uint8_t> packed(RowStride(width, bits), 0);
        if (bits >= 8) {
            if (bitmap.RowBytes())
                std::memcpy(packed.data(), row, bitmap.RowBytes());
        } else {
            int perByte = 8 / bits;
            for (int x = 0; x < width; ++x)
                packed[x / perByte] |= uint8_t(row[x] << (8 - bits * (x % perByte + 1)));
        }
        data.insert(data.end(), packed.begin(), packed.end());
    }
    if (rle)
        data.insert(data.end(), {0, 1});

    uint32_t dataOffset = uint32_t(14 + InfoHeaderSize + 4 * colours);
    std::vector<uint8_t> out{'B', 'M'};
    PutLE32(out, uint32_t(dataOffset + data.size()));
    PutLE32(out, 0);
    PutLE32(out, dataOffset);
    PutLE32(out, InfoHeaderSize);
    PutLE32(out, uint32_t(width));
    PutLE32(out, uint32_t(topDown ? -height : height));
    PutLE16(out, 1);
    PutLE16(out, uint32_t(bits));
    PutLE32(out, rle ? (bits == 8 ? BiRle8 : BiRle4) : BiRgb);
    PutLE32(out, uint32_t(data.size()));
    PutLE32(out, 2835);  // 72 dots per inch
    PutLE32(out, 2835);
    PutLE32(out, uint32_t(colours));
    PutLE32(out, 0);
    for (size_t i = 0; i < colours; ++i)
        out.insert(out.end(), {bitmap.Palette[i].Blue, bitmap.Palette[i].Green, bitmap.Palette[i].Red, 0});
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
