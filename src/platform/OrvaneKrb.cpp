/*
 * Converts between 8-bit bitmaps and a format made of a short header and one zlib stream. Reading
 * checks the header before it resets the bitmap, then inflates palette and pixels into one buffer
 * and copies them out. Writing builds the same body, compresses it and puts the header in front.
 */
#include "platform/OrvaneKrb.h"

#include "data/FileOutput.h"
#include "platform/OrvaneZlib.h"

#include <cstring>

namespace {

const uint8_t KrbMagic[4] = {'K', 'R', 'B', '1'};
constexpr size_t PaletteBytes = 768;

}  // namespace

void ReadKrbStream(TOrvaneBitmap& bitmap, TReadStream& stream)
{
    if (std::memcmp(TakeBytes(stream, 4), KrbMagic, 4) != 0)
        throw EInvalidGraphic("Invalid KRB Image");
    int width = ReadUInt16LE(stream);
    int height = ReadUInt16LE(stream);
    if (!PictureSizeAllowed(uint64_t(width), uint64_t(height), TOrvanePixelFormat::pf8bit))
        throw EInvalidGraphic("Invalid KRB Image");
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    TOrvaneInflater inflater;
    size_t pixelBytes = size_t(width) * size_t(height);
    // Zero filled, so a stream that ends properly but early leaves the remaining palette entries
    // black and the remaining pixels at index 0.
    std::vector<uint8_t> out(PaletteBytes + pixelBytes, 0);
    // The zlib stream runs to the end of the reader.
    size_t inputSize = stream.Remaining();
    const uint8_t* input = TakeBytes(stream, inputSize);

    z_stream& z = inflater.Stream;
    z.next_in = const_cast<uint8_t*>(input);
    z.avail_in = uInt(inputSize);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    // With Z_FINISH, input that stops short or data too long for the buffer gives Z_BUF_ERROR,
    // which is negative and so counts as an error.
    if (inflate(&z, Z_FINISH) < 0)
        RaiseZlibError();

    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {out[3 * i], out[3 * i + 1], out[3 * i + 2]};
    // Rows are packed without padding: at width 320, row 2 starts at 768 + 2 * 320 = 1408.
    for (int y = 0; width > 0 && y < height; ++y)
        std::memcpy(bitmap.GetScanLine(y), out.data() + PaletteBytes + size_t(y) * width, size_t(width));
}

void LoadKrbFile(TOrvaneBitmap& bitmap, const std::string& fileName)
{
    ParseFileImage(fileName, [&](TReadStream& stream) { ReadKrbStream(bitmap, stream); });
}

std::vector<uint8_t> WriteKrbStream(const TOrvaneBitmap& bitmap, int level)
{
    // The header has 16 bits for each dimension, hence the limit of 65535.
    if (bitmap.BytesPerPixel() != 1 || bitmap.Width() > 65535 || bitmap.Height() > 65535)
        throw EInvalidGraphic("An image format is illegal");
    std::vector<uint8_t> body;
    body.reserve(PaletteBytes + size_t(bitmap.Width()) * bitmap.Height());
    for (const TOrvaneRgb& entry : bitmap.Palette)
        body.insert(body.end(), {entry.Red, entry.Green, entry.Blue});
    for (int y = 0; y < bitmap.Height(); ++y)
        body.insert(body.end(), bitmap.GetScanLine(y), bitmap.GetScanLine(y) + bitmap.Width());
    std::vector<uint8_t> compressed = ZlibCompress(body.data(), body.size(), level);

    std::vector<uint8_t> out(KrbMagic, KrbMagic + 4);
    for (int value : {bitmap.Width(), bitmap.Height()}) {
        // Low byte first: 320 is stored as 0x40, 0x01.
        out.push_back(uint8_t(value));
        out.push_back(uint8_t(value >> 8));
    }
    out.insert(out.end(), compressed.begin(), compressed.end());
    return out;
}

void SaveKrbFile(const TOrvaneBitmap& bitmap, const std::string& fileName)
{
    WriteWholeFile(fileName, WriteKrbStream(bitmap));
}
