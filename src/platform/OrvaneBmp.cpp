/*
 * Turns BMP bytes into a TOrvaneBitmap and back. Reading moves forward through headers, masks,
 * palette and pixels, and checks depth, compression and size before pixel memory is allocated.
 * Pixels of 8 bits and more land directly in the caller's bitmap, while 1- and 4-bit ones pass
 * through a temporary index bitmap that WidenIndexes turns into colours. Writing encodes the rows
 * first, since the header states the size of the data, then joins header, masks, palette and data.
 * Both directions share RowStride for padding and TBmpChannel for moving channels in and out of a
 * pixel.
 */
#include "platform/OrvaneBmp.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3;
constexpr uint32_t CoreHeaderSize = 12, InfoHeaderSize = 40;

[[noreturn]] void RaiseInvalidBmp()
{
    throw EInvalidGraphic("Invalid BMP Image");
}

size_t RowStride(int width, int bits)
{
    // Rounds the row's bits up to whole 32-bit words: 5 pixels of 4 bits are 20 bits, which take
    // one word, 4 bytes.
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

// Where the red, green and blue channels lie in a 16- or 32-bit pixel.
struct TBmpMasks {
    uint32_t Red = 0, Green = 0, Blue = 0;
};

// The layout of a 16- or 32-bit file without masks: 5-5-5, or blue, green,
// red and an ignored fourth byte.
TBmpMasks PlainMasks(int bits)
{
    return bits == 16 ? TBmpMasks{0x7C00, 0x03E0, 0x001F} : TBmpMasks{0xFF0000, 0xFF00, 0xFF};
}

// One channel of a pixel: its mask, the bit it starts at and how many bits it spans.
struct TBmpChannel {
    uint32_t Mask;
    // Declared after Mask and in this order because Bits is computed from Shift. Mask 0x07E0 gives
    // Shift 5 and Bits 6; a zero mask gives 0 and 0, avoiding a shift by 32, and its channel then
    // reads as 0.
    int Shift, Bits;
    explicit TBmpChannel(uint32_t mask)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Bits(int(std::bit_width(mask >> Shift)))
    {
    }
    uint8_t Widened(uint32_t pixel) const { return WidenChannel((pixel & Mask) >> Shift, Bits); }
    uint32_t Narrowed(uint8_t value) const
    {
        // A narrow field keeps the value's top bits, so 200 in 5 bits is 200 >> 3 = 25; a field
        // wider than 8 bits gets zeros below the value.
        uint32_t field = Bits <= 8 ? uint32_t(value) >> (8 - Bits) : uint32_t(value) << (Bits - 8);
        return field << Shift & Mask;
    }
};

uint32_t PixelLE(const uint8_t* bytes, int count)
{
    // Starting at the last byte leaves the first one lowest: bytes 0x34, 0x12 give 0x1234.
    uint32_t pixel = 0;
    for (int i = count - 1; i >= 0; --i)
        pixel = pixel << 8 | bytes[i];
    return pixel;
}

// The picture's rows in file order (bottom row first unless top-down).
struct TBmpRows {
    TOrvaneBitmap& Bitmap;
    bool TopDown;
    // In a bottom-up picture of height 240, file row 0 is bitmap row 239.
    uint8_t* Row(int fileRow) { return Bitmap.GetScanLine(TopDown ? fileRow : Bitmap.Height() - 1 - fileRow); }
};

// Rows of 1, 4 and 8 bits go into an 8-bit bitmap, one index per byte; rows
// of 16 and 32 bits are widened to 24 through their masks.
void ReadUncompressed(TBmpRows rows, TReadStream& stream, int bits, const TBmpMasks& masks)
{
    TOrvaneBitmap& bitmap = rows.Bitmap;
    size_t stride = RowStride(bitmap.Width(), bits);
    TBmpChannel red(masks.Red), green(masks.Green), blue(masks.Blue);
    for (int fileRow = 0; fileRow < bitmap.Height(); ++fileRow) {
        // The whole stride is taken, padding included, so that the next row starts at its own
        // first byte.
        const uint8_t* in = TakeBytes(stream, stride);
        uint8_t* out = rows.Row(fileRow);
        if (bits == 8 || bits == 24) {
            // These depths already have the bitmap's byte layout, so only the padding is left
            // behind. A picture of width 0 may have no pixel storage, and memcpy must not be given
            // a null pointer even for zero bytes.
            if (bitmap.RowBytes())
                std::memcpy(out, in, bitmap.RowBytes());
        } else if (bits < 8) {
            int perByte = 8 / bits, mask = (1 << bits) - 1;
            for (int x = 0; x < bitmap.Width(); ++x) {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 10 is in byte 1 and shifts by 5.
                int shift = 8 - bits * (x % perByte + 1);
                out[x] = uint8_t(in[x / perByte] >> shift & mask);
            }
        } else {
            int bytes = bits / 8;
            for (int x = 0; x < bitmap.Width(); ++x) {
                uint32_t pixel = PixelLE(in + size_t(x) * bytes, bytes);
                out[3 * x] = blue.Widened(pixel);
                out[3 * x + 1] = green.Widened(pixel);
                out[3 * x + 2] = red.Widened(pixel);
            }
        }
    }
}

// Decodes byte pairs: a count above 0 repeats the value, and a count of 0 makes the value a code
// or the length of an absolute run. Pixels that the codes skip or never reach keep index 0, so the
// target must have been zeroed by Reset first.
void ReadRunLength(TBmpRows rows, TReadStream& stream, int bits)
{
    TOrvaneBitmap& bitmap = rows.Bitmap;
    // y counts file rows; x stops at the width, since pixels beyond it are dropped.
    int x = 0, y = 0;
    // Needs y to be a valid row. The loop condition ensures this, as y changes only in the
    // line-end and skip codes, which write no pixels.
    auto put = [&](uint8_t index) {
        if (x < bitmap.Width()) {
            rows.Row(y)[x] = index;
            ++x;
        }
    };
    // Decoding also stops once the last row is closed, so an end-of-picture code after it is not
    // needed.
    while (y < bitmap.Height()) {
        int count = stream.ReadByte();
        int value = stream.ReadByte();
        if (count > 0) {
            // At 4 bits the two halves of the value alternate, high first: count 5 with value 0x12
            // gives 1, 2, 1, 2, 1.
            for (int k = 0; k < count; ++k)
                put(bits == 8 ? uint8_t(value) : uint8_t(k % 2 == 0 ? value >> 4 : value & 15));
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // The step right is stored before the step down, hence two statements in this order. A
            // step down past the last row simply ends the loop.
            x = std::min(x + stream.ReadByte(), bitmap.Width());
            y += stream.ReadByte();
        } else {
            // Absolute runs are padded to an even number of bytes: 5 pixels of 4 bits fill 3
            // bytes, so 4 are taken.
            size_t bytes = bits == 8 ? size_t(value) : size_t(value + 1) / 2;
            const uint8_t* in = TakeBytes(stream, bytes + bytes % 2);
            for (int k = 0; k < value; ++k)
                put(bits == 8 ? in[k] : uint8_t(k % 2 == 0 ? in[k / 2] >> 4 : in[k / 2] & 15));
        }
    }
}

// The 24-bit picture of an indexed one.
void WidenIndexes(const TOrvaneBitmap& indexes, const TOrvanePalette& palette, TOrvaneBitmap& bitmap)
{
    bitmap.Reset(TOrvanePixelFormat::pf24bit, indexes.Width(), indexes.Height());
    for (int y = 0; y < indexes.Height(); ++y) {
        const uint8_t* in = indexes.GetScanLine(y);
        uint8_t* out = bitmap.GetScanLine(y);
        for (int x = 0; x < indexes.Width(); ++x) {
            // A byte cannot exceed 255 and the palette has 256 entries, so this lookup stays in
            // range even for an index the file gave no colour.
            const TOrvaneRgb& colour = palette[in[x]];
            out[3 * x] = colour.Blue;
            out[3 * x + 1] = colour.Green;
            out[3 * x + 2] = colour.Red;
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
        // Capped at 255, the largest count a byte holds; a longer run continues in the next code.
        while (i + run < width && run < 255 && row[i + run] == row[i])
            ++run;
        int literal = 0;
        if (run == 1) {
            // The stretch ends before a pixel equal to its successor, leaving that pair to an
            // encoded run. In 1, 2, 3, 3, 3 it stops at length 2.
            while (i + literal < width && literal < 255 &&
                   !(i + literal + 1 < width && row[i + literal + 1] == row[i + literal]))
                ++literal;
        }
        // After a zero byte, the values 0, 1 and 2 are codes, so an absolute run cannot be shorter
        // than three. Shorter stretches go out one pixel at a time as runs of length 1.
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
            // The same even padding that ReadRunLength takes.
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
    // The data offset counts from the start of the picture, which need not be the start of the
    // stream.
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
    TBmpMasks masks;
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
        stream.Skip(4);
        // The three masks follow a 40-byte header; longer headers hold them
        // as their next fields, at the same place in the file.
        size_t headerRead = InfoHeaderSize;
        if (compression == BiBitFields) {
            masks.Red = ReadUInt32LE(stream);
            masks.Green = ReadUInt32LE(stream);
            masks.Blue = ReadUInt32LE(stream);
            headerRead += 12;
        }
        // With a 40-byte header and masks, 52 bytes have been read; the unsigned difference would
        // wrap, so nothing is skipped. A 108-byte header with masks skips 56.
        stream.Skip(headerSize > headerRead ? headerSize - headerRead : 0);
    } else {
        RaiseInvalidBmp();
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw EInvalidGraphic("Unsupported BMP Image");
    if (compression != BiRgb && compression != BiRle8 && compression != BiRle4 && compression != BiBitFields)
        throw EInvalidGraphic("Unsupported BMP Image");
    if ((compression == BiRle8 && bits != 8) || (compression == BiRle4 && bits != 4) ||
        (compression == BiBitFields && bits != 16 && bits != 32))
        RaiseInvalidBmp();
    if (compression == BiRgb && (bits == 16 || bits == 32))
        masks = PlainMasks(bits);
    // A negative height marks rows stored top-down. The 64-bit type lets even the lowest 32-bit
    // value be negated.
    bool topDown = height < 0;
    height = topDown ? -height : height;
    // Depths below 8 are checked as 24-bit, the form they end in: 6000 x 6000 at 1 bit is refused
    // because it would widen to 108 million bytes.
    TOrvanePixelFormat format = bits == 8 ? TOrvanePixelFormat::pf8bit : TOrvanePixelFormat::pf24bit;
    if (width < 0 || !PictureSizeAllowed(uint64_t(width), uint64_t(height), format))
        RaiseInvalidBmp();

    TOrvanePalette palette{};
    if (bits <= 8) {
        // Zero colours stands for the full palette of the depth, 16 entries at 4 bits.
        size_t count = colours ? colours : size_t(1) << bits;
        // Dividing the remaining bytes avoids multiplying a count from the file, which could
        // overflow a 32-bit size_t.
        if (count > stream.Remaining() / entryBytes)
            throw EReadError();
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* entry = TakeBytes(stream, entryBytes);
            // Entries are stored blue, green, red. Those past 256 are still consumed, to keep the
            // position right, but dropped.
            if (i < 256)
                palette[i] = {entry[2], entry[1], entry[0]};
        }
    }
    if (dataOffset != 0) {
        // An offset pointing back into the headers or palette is refused, since the subtraction
        // below would wrap. An offset of 0 means the pixels follow directly.
        if (dataOffset < stream.Position() - start)
            RaiseInvalidBmp();
        stream.Skip(dataOffset - (stream.Position() - start));
    }

    // Uncompressed rows must all be there before the pixels are allocated.
    bool runLength = compression == BiRle8 || compression == BiRle4;
    // The size check above bounds this product. Run-length data has no size known in advance, so
    // it can only run short while being decoded.
    if (!runLength && RowStride(int(width), bits) * size_t(height) > stream.Remaining())
        throw EReadError();
    // 1- and 4-bit pictures are read as indexes first, then widened.
    TOrvaneBitmap indexes;
    TOrvaneBitmap& target = bits < 8 ? indexes : bitmap;
    // Reset keeps the palette, so it can be set first. At other depths the caller's palette stays
    // as it was.
    if (bits == 8)
        bitmap.Palette = palette;
    target.Reset(bits <= 8 ? TOrvanePixelFormat::pf8bit : TOrvanePixelFormat::pf24bit, int(width), int(height));
    TBmpRows rows{target, topDown};
    if (runLength)
        ReadRunLength(rows, stream, bits);
    else
        ReadUncompressed(rows, stream, bits, masks);
    if (bits < 8)
        WidenIndexes(indexes, palette, bitmap);
}

std::vector<uint8_t> WriteBmpStream(const TOrvaneBitmap& bitmap, const TOrvaneBmpWriteOptions& options)
{
    bool indexed = bitmap.PixelFormat() == TOrvanePixelFormat::pf8bit;
    int bits = options.Bits != 0 ? options.Bits : indexed ? 8 : 24;
    bool rle = options.Compression == TOrvaneBmpCompression::Rle;
    bool bitFields = options.Compression == TOrvaneBmpCompression::BitFields;
    // Indexes and colours are not converted into each other: an 8-bit bitmap takes only depths
    // with a palette, a 24-bit one only those without.
    bool depthFits = indexed ? bits == 1 || bits == 4 || bits == 8 : bits == 16 || bits == 24 || bits == 32;
    if (!depthFits || (rle && bits != 8 && bits != 4) || (bitFields && bits != 16 && bits != 32))
        throw EInvalidGraphic("An image format is illegal");
    TBmpMasks masks = bitFields ? (bits == 16 ? TBmpMasks{0xF800, 0x07E0, 0x001F} : TBmpMasks{0xFF, 0xFF00, 0xFF0000})
                                : PlainMasks(bits);
    TBmpChannel red(masks.Red), green(masks.Green), blue(masks.Blue);
    bool topDown = options.TopDown && !rle;
    int width = bitmap.Width(), height = bitmap.Height();
    size_t colours = indexed ? size_t(1) << bits : 0;

    std::vector<uint8_t> data;
    std::vector<uint8_t> row(bitmap.RowBytes());
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const uint8_t* source = bitmap.GetScanLine(topDown ? fileRow : height - 1 - fileRow);
        // Drops index bits the depth cannot hold, 0x1F becoming 15 at 4 bits, so that packing does
        // not spill into the neighbouring pixel.
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = indexed ? uint8_t(source[i] & (colours - 1)) : source[i];
        if (rle) {
            EncodeRunLengthRow(data, row.data(), width, bits);
            // Each row, the last included, ends with a line-end code; the end-of-picture code
            // follows after the loop.
            data.insert(data.end(), {0, 0});
            continue;
        }
        std::vector<uint8_t> packed(RowStride(width, bits), 0);
        if (bits == 8 || bits == 24) {
            std::copy(row.begin(), row.end(), packed.begin());
        } else if (bits < 8) {
            // Mirrors the shift in ReadUncompressed, and relies on packed starting as zeros
            // because pixels are added with OR.
            int perByte = 8 / bits;
            for (int x = 0; x < width; ++x)
                packed[size_t(x / perByte)] |= uint8_t(row[size_t(x)] << (8 - bits * (x % perByte + 1)));
        } else {
            size_t bytes = size_t(bits) / 8;
            for (int x = 0; x < width; ++x) {
                const uint8_t* bgr = &row[3 * size_t(x)];
                uint32_t pixel = blue.Narrowed(bgr[0]) | green.Narrowed(bgr[1]) | red.Narrowed(bgr[2]);
                // Lowest byte first, the order PixelLE reads. At 32 bits the byte outside the
                // masks stays 0.
                for (size_t k = 0; k < bytes; ++k)
                    packed[size_t(x) * bytes + k] = uint8_t(pixel >> (8 * k));
            }
        }
        data.insert(data.end(), packed.begin(), packed.end());
    }
    if (rle)
        data.insert(data.end(), {0, 1});

    size_t maskBytes = bitFields ? 12 : 0;
    // Headers of 14 and 40 bytes, then masks and palette: 54 for plain 24-bit, 66 with masks, 1078
    // with 256 colours.
    uint32_t dataOffset = uint32_t(14 + InfoHeaderSize + maskBytes + 4 * colours);
    uint32_t compression = rle ? (bits == 8 ? BiRle8 : BiRle4) : bitFields ? BiBitFields : BiRgb;
    std::vector<uint8_t> out{'B', 'M'};
    PutLE32(out, uint32_t(dataOffset + data.size()));
    PutLE32(out, 0);
    PutLE32(out, dataOffset);
    PutLE32(out, InfoHeaderSize);
    PutLE32(out, uint32_t(width));
    PutLE32(out, uint32_t(topDown ? -height : height));
    PutLE16(out, 1);
    PutLE16(out, uint32_t(bits));
    PutLE32(out, compression);
    PutLE32(out, uint32_t(data.size()));
    PutLE32(out, 2835);  // 72 dots per inch
    PutLE32(out, 2835);
    PutLE32(out, uint32_t(colours));
    PutLE32(out, 0);
    if (bitFields)
        for (uint32_t mask : {masks.Red, masks.Green, masks.Blue})
            PutLE32(out, mask);
    for (size_t i = 0; i < colours; ++i)
        out.insert(out.end(), {bitmap.Palette[i].Blue, bitmap.Palette[i].Green, bitmap.Palette[i].Red, 0});
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
