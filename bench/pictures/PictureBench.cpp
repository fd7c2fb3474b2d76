// Side by side in one run: each benchmark times our code and its peers on the
// same input in the same iterations, after checking that they give the same
// result, and reports each one's time, the ratios (ours / peer; below 1 means
// ours is faster) and our pixels per second.
//
// PNG decoding: generated 8-bit palette pictures of 320 x 240 and 640 x 480,
// written once by our writer and once by libpng, read by our reader and by
// libpng into palette indexes; both must give back the picture.
// Drawing: a 320 x 240 sheet onto a 320 x 240 RGB565 board, plain,
// transparent (index 0 skipped) and blended at opacity 128, against pixman
// compositing an 8-bit indexed image onto r5g6b5 (SRC; OVER with index 0 as
// transparent black, pixman's colours being premultiplied; OVER through a
// solid mask of alpha 128) and, plain and transparent, against SDL's blitter
// (index 0 as the colour key). The outputs must be the same, except that the
// blends round differently: there one step per channel is allowed.

#include "SdlBlitPeer.h"
#include "platform/OrvanePng.h"
#include "platform/OrvaneSheetDraw.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <pixman.h>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// A picture like a game's: tiles of gradients with a little noise and some
// flat areas, so that the filters and the compression have real work.
TOrvaneBitmap GamePicture(int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            int tile = (x / 16 + y / 16) % 4;
            int value = tile == 0 ? 0 : tile == 1 ? (x + y) % 64 : tile == 2 ? 64 + (x % 16) * 4 + int(noise >> 30) : 200;
            bitmap.GetScanLine(y)[x] = uint8_t(value);
        }
    for (int i = 0; i < 256; ++i)
        bitmap.Palette[i] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i)};
    return bitmap;
}

// One contender: a name and the work timed; the first of a list is ours.
struct TContender {
    std::string Name;
    std::function<void()> Run;
    double Seconds = 0;
};

void TimeSideBySide(benchmark::State& state, std::vector<TContender>& contenders, double pixels)
{
    for (auto _ : state)
        for (TContender& contender : contenders) {
            auto start = TClock::now();
            contender.Run();
            contender.Seconds += std::chrono::duration<double>(TClock::now() - start).count();
        }
    double iterations = double(state.iterations());
    const TContender& ours = contenders.front();
    for (const TContender& contender : contenders) {
        state.counters[contender.Name + "_us"] = contender.Seconds / iterations * 1e6;
        if (&contender != &ours)
            state.counters["ratio_" + contender.Name] = ours.Seconds / contender.Seconds;
    }
    state.counters["ours_Mpix_per_s"] = pixels * iterations / ours.Seconds / 1e6;
}

// --- PNG ---

struct TMemoryInput {
    const uint8_t* Data;
    size_t Size, Position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<TMemoryInput*>(png_get_io_ptr(png));
    if (count > input->Size - input->Position)
        png_error(png, "read past the end");
    std::memcpy(out, input->Data + input->Position, count);
    input->Position += count;
}

// libpng's decode into palette indexes, row by row into one buffer.
void LibpngDecode(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels, int& width, int& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng failed to read");
    }
    TMemoryInput input{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &input, ReadFromMemory);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + size_t(y) * size_t(width), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// libpng's own encoding of an 8-bit palette picture, with its default filters
// and compression.
std::vector<uint8_t> LibpngEncode(const TOrvaneBitmap& bitmap)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to write");
    }
    png_set_write_fn(png, &bytes, WriteToMemory, nullptr);
    png_set_IHDR(png, info, png_uint_32(bitmap.Width()), png_uint_32(bitmap.Height()), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (size_t i = 0; i < 256; ++i)
        palette[i] = {bitmap.Palette[i].Red, bitmap.Palette[i].Green, bitmap.Palette[i].Blue};
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y)
        png_write_row(png, bitmap.GetScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool SameIndexes(const TOrvaneBitmap& picture, const uint8_t* pixels)
{
    for (int y = 0; y < picture.Height(); ++y)
        if (std::memcmp(picture.GetScanLine(y), pixels + size_t(y) * size_t(picture.Width()),
                        size_t(picture.Width())) != 0)
            return false;
    return true;
}

enum class TPngWriter { Ours, Libpng };

void PngDecode(benchmark::State& state)
{
    int width = int(state.range(0)), height = int(state.range(1));
    TOrvaneBitmap source = GamePicture(width, height);
    std::vector<uint8_t> bytes =
        TPngWriter(state.range(2)) == TPngWriter::Ours ? WritePngStream(source) : LibpngEncode(source);

    // Both decoders must give back the picture before they are timed.
    TOrvaneBitmap ours;
    TReadStream stream(bytes);
    ReadPngStream(ours, stream);
    std::vector<uint8_t> peerPixels;
    int peerWidth = 0, peerHeight = 0;
    LibpngDecode(bytes, peerPixels, peerWidth, peerHeight);
    if (ours.Width() != width || ours.Height() != height || ours.Palette != source.Palette ||
        !SameIndexes(ours, source.GetScanLine(0)) || peerWidth != width || peerHeight != height ||
        !SameIndexes(source, peerPixels.data())) {
        state.SkipWithError("a decoder did not give back the picture");
        return;
    }

    std::vector<TContender> contenders{
        {"ours",
         [&] {
             TOrvaneBitmap bitmap;
             TReadStream input(bytes);
             ReadPngStream(bitmap, input);
             benchmark::DoNotOptimize(bitmap.GetScanLine(0));
         }},
        {"libpng",
         [&] {
             LibpngDecode(bytes, peerPixels, peerWidth, peerHeight);
             benchmark::DoNotOptimize(peerPixels.data());
         }},
    };
    TimeSideBySide(state, contenders, double(width) * height);
    state.counters["png_bytes"] = double(bytes.size());
}
BENCHMARK(PngDecode)
    ->ArgNames({"w", "h", "written_by_ours0_libpng1"})
    ->Args({320, 240, int(TPngWriter::Ours)})
    ->Args({320, 240, int(TPngWriter::Libpng)})
    ->Args({640, 480, int(TPngWriter::Ours)})
    ->Args({640, 480, int(TPngWriter::Libpng)})
    ->Unit(benchmark::kMicrosecond);

// --- Drawing ---

enum class TDrawKind { Plain, Transparent, Blended };

constexpr int BoardWidth = 320, BoardHeight = 240;

// The same varied background under every contender's draw.
void FillBackground(uint16_t* pixels)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            pixels[y * BoardWidth + x] = uint16_t(x * 37 + y * 101);
}

// Equal, or with blending within one step in each 5/6/5-bit channel.
bool SameDrawing(const uint16_t* ours, const uint16_t* peer, bool blended)
{
    for (int i = 0; i < BoardWidth * BoardHeight; ++i) {
        if (ours[i] == peer[i])
            continue;
        if (!blended)
            return false;
        for (auto [shift, mask] : {std::pair{11, 0x1F}, std::pair{5, 0x3F}, std::pair{0, 0x1F}})
            if (std::abs((ours[i] >> shift & mask) - (peer[i] >> shift & mask)) > 1)
                return false;
    }
    return true;
}

class TPixmanPeer {
public:
    TPixmanPeer(uint8_t* indexes, const std::array<uint32_t, 256>& colours, uint16_t* dest, TDrawKind kind)
        : FOp(kind == TDrawKind::Plain ? PIXMAN_OP_SRC : PIXMAN_OP_OVER)
    {
        for (size_t i = 0; i < 256; ++i)
            FIndexed.rgba[i] = kind == TDrawKind::Transparent && i == 0 ? 0 : 0xFF000000u | colours[i];
        FSource = pixman_image_create_bits(PIXMAN_c8, BoardWidth, BoardHeight, reinterpret_cast<uint32_t*>(indexes),
                                           BoardWidth);
        pixman_image_set_indexed(FSource, &FIndexed);
        FDest = pixman_image_create_bits(PIXMAN_r5g6b5, BoardWidth, BoardHeight, reinterpret_cast<uint32_t*>(dest),
                                         BoardWidth * 2);
        pixman_color_t half{0, 0, 0, 0x8080};
        if (kind == TDrawKind::Blended)
            FMask = pixman_image_create_solid_fill(&half);
    }
    ~TPixmanPeer()
    {
        if (FMask)
            pixman_image_unref(FMask);
        pixman_image_unref(FDest);
        pixman_image_unref(FSource);
    }
    TPixmanPeer(const TPixmanPeer&) = delete;
    TPixmanPeer& operator=(const TPixmanPeer&) = delete;

    void Composite() { pixman_image_composite32(FOp, FSource, FMask, FDest, 0, 0, 0, 0, 0, 0, BoardWidth, BoardHeight); }

private:
    pixman_op_t FOp;
    pixman_indexed_t FIndexed{};
    pixman_image_t* FSource = nullptr;
    pixman_image_t* FDest = nullptr;
    pixman_image_t* FMask = nullptr;
};

void SheetOntoBoard(benchmark::State& state)
{
    auto kind = TDrawKind(state.range(0));
    TOrvaneBitmap picture = GamePicture(BoardWidth, BoardHeight);
    TOrvaneSheet sheet;
    sheet.SetSize(BoardWidth, BoardHeight);
    sheet.CopyFromBitmap(picture, 0, 0);
    sheet.Transparent = kind == TDrawKind::Transparent;
    sheet.Opacity = kind == TDrawKind::Blended ? 128 : 255;
    TOrvaneBoard board;
    board.SetSize(BoardWidth, BoardHeight);

    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < 256; ++i) {
        const TOrvaneRgb& c = picture.Palette[i];
        colours[i] = uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    }
    std::vector<uint8_t> indexes(BoardWidth * BoardHeight);
    for (int y = 0; y < BoardHeight; ++y)
        std::memcpy(indexes.data() + y * BoardWidth, picture.GetScanLine(y), BoardWidth);
    std::vector<uint16_t> pixmanBits(BoardWidth * BoardHeight), sdlBits(BoardWidth * BoardHeight);
    TPixmanPeer pixman(indexes.data(), colours, pixmanBits.data(), kind);
    std::unique_ptr<TSdlBlitPeer> sdl;
    if (kind != TDrawKind::Blended)
        sdl = std::make_unique<TSdlBlitPeer>(indexes.data(), colours, sdlBits.data(), BoardWidth, BoardHeight,
                                             kind == TDrawKind::Transparent);

    // One draw of each onto the same background must give the same picture.
    FillBackground(board.GetBits());
    FillBackground(pixmanBits.data());
    FillBackground(sdlBits.data());
    DrawSheet(board, 0, 0, sheet.GetRect(), sheet);
    pixman.Composite();
    if (!SameDrawing(board.GetBits(), pixmanBits.data(), kind == TDrawKind::Blended)) {
        state.SkipWithError("our drawing and pixman's differ");
        return;
    }
    if (sdl && (!sdl->Blit() || !SameDrawing(board.GetBits(), sdlBits.data(), false))) {
        state.SkipWithError("our drawing and SDL's differ");
        return;
    }

    std::vector<TContender> contenders{
        {"ours",
         [&] {
             DrawSheet(board, 0, 0, sheet.GetRect(), sheet);
             benchmark::DoNotOptimize(board.GetBits());
         }},
        {"pixman",
         [&] {
             pixman.Composite();
             benchmark::DoNotOptimize(pixmanBits.data());
         }},
    };
    if (sdl)
        contenders.push_back({"sdl", [&] {
                                  sdl->Blit();
                                  benchmark::DoNotOptimize(sdlBits.data());
                              }});
    TimeSideBySide(state, contenders, double(BoardWidth) * BoardHeight);
}
BENCHMARK(SheetOntoBoard)
    ->ArgName("plain0_transparent1_blended2")
    ->Arg(int(TDrawKind::Plain))
    ->Arg(int(TDrawKind::Transparent))
    ->Arg(int(TDrawKind::Blended))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
