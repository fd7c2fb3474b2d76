/*
 * Reads and writes PNG pictures. ReadPngStream walks the chunks in file order: IHDR sizes the
 * bitmap and creates the row decoder, PLTE fills the palette, and IDAT goes to the decoder, which
 * shares the stream and the inflate state and may itself read on into following IDAT chunks.
 * WritePngStream goes the opposite way: it filters the rows, compresses them as one zlib stream
 * and cuts that into chunks with AppendPngChunk. Both directions keep the unfiltered row above in
 * file byte order, because the filters refer to it.
 */
#include "platform/OrvanePng.h"

#include "data/FileOutput.h"
#include "platform/OrvaneZlib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this source.
const uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

namespace {

[[noreturn]] void RaiseInvalidPng()
{
    throw EInvalidGraphic("Invalid PNG Image");
}

// For header values the decoder has no path for (colour type, depth, interlace), as against broken
// structure, which RaiseInvalidPng reports.
[[noreturn]] void RaiseUnsupportedPng()
{
    throw EInvalidGraphic("Unsupported PNG Image");
}

// Packs the first letter into the highest byte, the order ReadUInt32BE yields, so "IHDR" becomes
// 0x49484452 and chunk types compare as plain integers. Going through uint8_t first keeps a
// negative char from spreading its sign over the other bytes.
uint32_t ChunkType(const char type[4])
{
    return uint32_t(uint8_t(type[0])) << 24 | uint32_t(uint8_t(type[1])) << 16 |
           uint32_t(uint8_t(type[2])) << 8 | uint32_t(uint8_t(type[3]));
}

const uint32_t IHDR = ChunkType("IHDR");
const uint32_t PLTE = ChunkType("PLTE");
const uint32_t IDAT = ChunkType("IDAT");
const uint32_t IEND = ChunkType("IEND");

// Each byte is widened before its shift, since a promoted int could overflow at 24 bits. The bytes
// 0, 0, 1, 64 give 320.
uint32_t BigEndian32(const uint8_t* b)
{
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// The decoder of the picture data: rows come out of the inflate stream one
// at a time, across as many IDAT chunks as they are split into.
class TPngRowDecoder {
public:
    // The bitmap must already have its final format and size, because the row length and pixel
    // size are taken here once.
    TPngRowDecoder(TOrvaneBitmap& bitmap, TReadStream& stream, z_stream& inflater, bool rgb)
        : FBitmap(bitmap), FStream(stream), FInflater(inflater), FRgb(rgb), FBytesPerPixel(bitmap.BytesPerPixel()),
          FRowLength(bitmap.RowBytes()), FCurrent(FRowLength + 1, 0), FPrevious(FRowLength + 1, 0)
    {
    }

    // Decodes the rows this chunk's data (and any IDAT it runs into) holds.
    void DecodeChunk(const uint8_t* data, uint32_t length)
    {
        z_stream& z = FInflater;
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = length;
        for (; FNextRow < FBitmap.Height(); ++FNextRow) {
            // The chunk ended on a row boundary. FNextRow and the inflate state are kept, so the
            // next DecodeChunk call goes on with this row.
            if (z.avail_in == 0)
                return;
            z.next_out = FCurrent.data();
            // One row is asked for at a time: the filter byte and FRowLength data bytes. avail_out
            // reaching 0 is the sign that the row is complete.
            z.avail_out = uInt(FCurrent.size());
            inflate(&z, Z_NO_FLUSH);
            // The input ran out in the middle of a row. The next IDAT is fetched here, with
            // z.next_out left where it is, so the rest of the row lands behind the part already
            // decoded.
            while (z.avail_out > 0) {
                // Passes the CRC of the chunk just used up. On return the stream stands before the
                // CRC of the last chunk taken, which is what the loop in ReadPngStream expects to
                // skip.
                FStream.Skip(4);
                uint32_t nextLength = ReadUInt32BE(FStream);
                // The zlib stream may only continue in directly following IDAT chunks, so another
                // type in the middle of a row is an error.
                if (ReadUInt32BE(FStream) != IDAT)
                    RaiseInvalidPng();
                z.next_in = const_cast<uint8_t*>(TakeBytes(FStream, nextLength));
                z.avail_in = nextLength;
                inflate(&z, Z_NO_FLUSH);
            }
            PngUnfilterRow(FCurrent.data(), FPrevious.data(), FBytesPerPixel, FRowLength);
            uint8_t* out = FBitmap.GetScanLine(FNextRow);
            if (FRowLength)
                std::memcpy(out, FCurrent.data() + 1, FRowLength);
            // The finished row becomes the row above for the next one, without a copy. This buffer
            // keeps the file's red-first order; the exchange of red and blue below touches only
            // the bitmap's bytes, or the next row would be unfiltered against the wrong channels.
            FCurrent.swap(FPrevious);
            if (FRgb)
                for (size_t i = 0; i + 2 < FRowLength; i += 3)
                    std::swap(out[i], out[i + 2]);
        }
    }

private:
    TOrvaneBitmap& FBitmap;
    TReadStream& FStream;
    z_stream& FInflater;
    bool FRgb;
    int FBytesPerPixel;
    // Data bytes of a row, without the filter byte. It has to stay declared before the two
    // buffers, whose sizes are computed from it.
    size_t FRowLength;
    // Both hold a filter byte and then the row. FPrevious starts as zeros, which stands for the
    // row above the first one.
    std::vector<uint8_t> FCurrent, FPrevious;
    int FNextRow = 0;
};

// Of left a, above b and above-left c, the one nearest to a + b - c (ties
// going to a, then b).
inline int PaethPredictor(int a, int b, int c)
{
    // With p = a + b - c the distances are p - a = b - c, p - b = a - c and p - c = a + b - 2c.
    // For a 50, b 60, c 52 they are 8, 2 and 6, so b is chosen.
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// x and b point past the filter bytes. The loops run forwards because x[i - Bpp] must already be
// restored when it is used. Sums wrap modulo 256, undoing the wrapped subtraction in FilterRow: a
// stored 250 with predictor 10 gives 260, hence 4.
template <int Bpp>
void UnfilterRow(int filter, uint8_t* x, const uint8_t* b, size_t length)
{
    switch (filter) {
    case 1:
        for (size_t i = Bpp; i < length; ++i)
            x[i] = uint8_t(x[i] + x[i - Bpp]);
        break;
    case 2:
        for (size_t i = 0; i < length; ++i)
            x[i] = uint8_t(x[i] + b[i]);
        break;
    case 3:
        // The first pixel has no left neighbour, which counts as 0, so the average is half the
        // byte above.
        for (size_t i = 0; i < length && i < Bpp; ++i)
            x[i] = uint8_t(x[i] + (b[i] >> 1));
        // The sum is formed as int and keeps its ninth bit: 200 and 100 average to 150.
        for (size_t i = Bpp; i < length; ++i)
            x[i] = uint8_t(x[i] + ((x[i - Bpp] + b[i]) >> 1));
        break;
    case 4:
        for (size_t i = 0; i < length && i < Bpp; ++i)
            x[i] = uint8_t(x[i] + b[i]);  // a = c = 0: Paeth picks b
        for (size_t i = Bpp; i < length; ++i)
            x[i] = uint8_t(x[i] + PaethPredictor(x[i - Bpp], b[i], b[i - Bpp]));
        break;
    default:
        break;
    }
}

// The row filtered by one filter kind, for the writer.
void FilterRow(int filter, const uint8_t* x, const uint8_t* b, size_t length, int bpp, uint8_t* out)
{
    out[0] = uint8_t(filter);
    for (size_t i = 0; i < length; ++i) {
        int a = i >= size_t(bpp) ? x[i - bpp] : 0;
        int up = b[i];
        int c = i >= size_t(bpp) ? b[i - bpp] : 0;
        int predictor = 0;
        switch (filter) {
        case 1: predictor = a; break;
        case 2: predictor = up; break;
        case 3: predictor = (a + up) >> 1; break;
        case 4: predictor = PaethPredictor(a, up, c); break;
        default: break;
        }
        out[i + 1] = uint8_t(x[i] - predictor);
    }
}

// Row[0] is the filter number and is left out. A byte of 250 counts as -6 and so costs 6, because
// small differences in either direction tend to compress well.
uint64_t FilteredCost(const uint8_t* row, size_t length)
{
    uint64_t sum = 0;
    for (size_t i = 1; i <= length; ++i)
        sum += uint64_t(std::abs(int(int8_t(row[i]))));
    return sum;
}

// Compressed picture data: the filtered rows as one zlib stream, and when asked
// its end (last block and checksum) kept apart.
void CompressRows(const std::vector<uint8_t>& raw, int level, bool separateEnd,
                  std::vector<uint8_t>& body, std::vector<uint8_t>& end)
{
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK)
        RaiseZlibError();
    // Feeds one block of input and appends output until deflate leaves room in the buffer; a full
    // buffer may mean that more is pending. With Z_FINISH it also goes on until the stream end is
    // reported.
    auto run = [&](std::vector<uint8_t>& out, const uint8_t* in, size_t size, int flush) {
        z.next_in = const_cast<uint8_t*>(in);
        z.avail_in = uInt(size);
        uint8_t buffer[16384];
        int result;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            result = deflate(&z, flush);
            // Z_BUF_ERROR only says that no progress was possible, which can happen after an
            // exactly filled buffer, so it doesn't count as a failure. The deflate state is freed
            // before the throw.
            if (result == Z_STREAM_ERROR) {
                deflateEnd(&z);
                RaiseZlibError();
            }
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    if (separateEnd) {
        // The sync flush brings out everything needed to decode all rows, so body is complete on a
        // byte boundary and end receives only what closes the stream.
        run(body, raw.data(), raw.size(), Z_SYNC_FLUSH);
        run(end, nullptr, 0, Z_FINISH);
    } else {
        run(body, raw.data(), raw.size(), Z_FINISH);
    }
    deflateEnd(&z);
}

}  // namespace

void PngUnfilterRow(uint8_t* row, const uint8_t* previous, int bytesPerPixel, size_t length)
{
    if (bytesPerPixel == 3)
        UnfilterRow<3>(row[0], row + 1, previous + 1, length);
    else
        UnfilterRow<1>(row[0], row + 1, previous + 1, length);
}

void ReadPngStream(TOrvaneBitmap& bitmap, TReadStream& stream)
{
    if (std::memcmp(TakeBytes(stream, 8), PngSignature, 8) != 0)
        RaiseInvalidPng();
    // Declared before the decoder, which refers to its Stream, so that it is destroyed after it.
    TOrvaneInflater inflater;
    std::unique_ptr<TPngRowDecoder> decoder;
    uint8_t header[13] = {};
    uint8_t paletteBytes[768] = {};
    bool idatSeen = false;
    for (;;) {
        uint32_t length = ReadUInt32BE(stream);
        uint32_t type = ReadUInt32BE(stream);
        if (type == IHDR) {
            // A second header would resize the bitmap under the decoder.
            if (length > 13 || decoder)
                RaiseInvalidPng();
            stream.ReadBytes(header, length);
            uint32_t width = BigEndian32(header), height = BigEndian32(header + 4);
            uint8_t depth = header[8], colourType = header[9], interlace = header[12];
            if ((colourType != 2 && colourType != 3) || depth != 8 || interlace != 0)
                RaiseUnsupportedPng();
            auto format = colourType == 2 ? TOrvanePixelFormat::pf24bit : TOrvanePixelFormat::pf8bit;
            // The size is tested on the unsigned values, before the casts to int below.
            if (!PictureSizeAllowed(width, height, format))
                RaiseInvalidPng();
            bitmap.Reset(format, int(width), int(height));
            decoder = std::make_unique<TPngRowDecoder>(bitmap, stream, inflater.Stream, colourType == 2);
        } else if (type == PLTE) {
            // The palette must come before the picture data. Entries past the chunk's length read
            // as zeros from paletteBytes: a first PLTE of 6 bytes sets entries 0 and 1 and leaves
            // 2 to 255 black.
            if (length > 768 || idatSeen)
                RaiseInvalidPng();
            stream.ReadBytes(paletteBytes, length);
            for (int i = 0; i < 256; ++i)
                bitmap.Palette[i] = {paletteBytes[3 * i], paletteBytes[3 * i + 1], paletteBytes[3 * i + 2]};
        } else if (type == IDAT) {
            if (!decoder)
                RaiseInvalidPng();
            idatSeen = true;
            decoder->DecodeChunk(TakeBytes(stream, length), length);
        } else if (type == IEND) {
            if (length != 0)
                RaiseInvalidPng();
            // Skips the CRC here because the return bypasses the common skip, leaving the stream
            // right behind the picture.
            stream.Skip(4);
            return;
        } else {
            // Other chunk types are passed over by their length.
            stream.Skip(length);
        }
        stream.Skip(4);
    }
}

void LoadPngFile(TOrvaneBitmap& bitmap, const std::string& fileName)
{
    ParseFileImage(fileName, [&](TReadStream& stream) { ReadPngStream(bitmap, stream); });
}

void AppendPngChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size)
{
    PutBigEndian32(out, uint32_t(size));
    // The CRC covers type and data but not the length. The position is kept as an index because
    // the inserts may move the vector's memory; for the same reason data must not point into out.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, out.data() + typeAt, uInt(4 + size));
    PutBigEndian32(out, uint32_t(crc));
}

std::vector<uint8_t> WritePngStream(const TOrvaneBitmap& bitmap, const TOrvanePngWriteOptions& options)
{
    bool rgb = bitmap.PixelFormat() == TOrvanePixelFormat::pf24bit;
    int bpp = bitmap.BytesPerPixel();
    size_t rowLength = bitmap.RowBytes();

    std::vector<uint8_t> raw;
    // Each row takes one filter byte more than its data: rowLength 12 and height 2 make 26 bytes.
    raw.reserve((rowLength + 1) * size_t(bitmap.Height()));
    std::vector<uint8_t> row(rowLength), previous(rowLength, 0), filtered(rowLength + 1), best(rowLength + 1);
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (rowLength)
            std::memcpy(row.data(), bitmap.GetScanLine(y), rowLength);
        // The exchange is made on the copy, so the filters see the file's red-first order and the
        // bitmap stays unchanged.
        if (rgb)
            for (size_t i = 0; i + 2 < rowLength; i += 3)
                std::swap(row[i], row[i + 2]);
        if (!options.Filters.empty()) {
            FilterRow(options.Filters[size_t(y) % options.Filters.size()], row.data(), previous.data(),
                      rowLength, bpp, best.data());
        } else {
            uint64_t bestCost = UINT64_MAX;
            for (int filter = 0; filter <= 4; ++filter) {
                FilterRow(filter, row.data(), previous.data(), rowLength, bpp, filtered.data());
                uint64_t cost = FilteredCost(filtered.data(), rowLength);
                // The strict comparison gives ties to the lower filter number. A first row of
                // zeros costs 0 under all five, so filter 0 is kept.
                if (cost < bestCost) {
                    bestCost = cost;
                    best.swap(filtered);
                }
            }
        }
        raw.insert(raw.end(), best.begin(), best.end());
        // The next row is filtered against these unfiltered bytes, just as the decoder will have
        // them.
        previous.swap(row);
        row.resize(rowLength);
    }

    std::vector<uint8_t> out(PngSignature, PngSignature + 8);
    std::vector<uint8_t> header;
    PutBigEndian32(header, uint32_t(bitmap.Width()));
    PutBigEndian32(header, uint32_t(bitmap.Height()));
    // Depth 8 and the colour type, then zeros for compression method, filter method and no
    // interlacing.
    header.insert(header.end(), {8, uint8_t(rgb ? 2 : 3), 0, 0, 0});
    AppendPngChunk(out, "IHDR", header.data(), header.size());
    if (!rgb) {
        int entries = std::clamp(options.PaletteEntries, 1, 256);
        std::vector<uint8_t> palette;
        for (int i = 0; i < entries; ++i)
            palette.insert(palette.end(), {bitmap.Palette[i].Red, bitmap.Palette[i].Green, bitmap.Palette[i].Blue});
        AppendPngChunk(out, "PLTE", palette.data(), palette.size());
    }
    std::vector<uint8_t> body, end;
    CompressRows(raw, options.Level, options.SeparateStreamEnd, body, end);
    // A body of 2500 bytes with IdatSize 1000 gives chunks of 1000, 1000 and 500.
    size_t step = options.IdatSize ? options.IdatSize : body.size();
    for (size_t at = 0; at < body.size(); at += step)
        AppendPngChunk(out, "IDAT", body.data() + at, std::min(step, body.size() - at));
    if (options.SeparateStreamEnd)
        AppendPngChunk(out, "IDAT", end.data(), end.size());
    AppendPngChunk(out, "IEND", nullptr, 0);
    return out;
}

void SavePngFile(const TOrvaneBitmap& bitmap, const std::string& fileName)
{
    WriteWholeFile(fileName, WritePngStream(bitmap));
}
