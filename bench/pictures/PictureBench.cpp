// Side by side in one run: each benchmark times our code and its peer on the
// same input in the same iterations and reports both times, the ratio
// (ours / peer; below 1 means ours is faster) and our pixels per second.
//
// PNG decoding: generated 8-bit palette pictures of 320 x 240 and 640 x 480
// written by our writer, read by our reader and by libpng into palette indexes.
// Drawing: a 320 x 240 sheet onto a 320 x 240 RGB565 board, plain,
// transparent (index 0 skipped) and blended at opacity 128, against pixman
// compositing an 8-bit indexed image onto r5g6b5 (SRC; OVER with index 0 fully
// transparent; OVER through a solid mask of alpha 128). The blend formulas
// differ in rounding; the work per pixel is the same.

#include "platform/OrvanePng.h"
#include "platform/OrvaneSheetDraw.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <pixman.h>
#include <png.h>
#include <stdexcept>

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
        throw std::runtime_error("libpng failed");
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

void ReportSideBySide(benchmark::State& state, double ours, double peer, double pixels)
{
    double iterations = double(state.iterations());
    state.counters["ours_us"] = ours / iterations * 1e6;
    state.counters["peer_us"] = peer / iterations * 1e6;
    state.counters["ratio"] = ours / peer;
    state.counters["ours_Mpix_per_s"] = pixels * iterations / ours / 1e6;
    state.counters["peer_Mpix_per_s"] = pixels * iterations / peer / 1e6;
}

double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void PngDecode(benchmark::State& state)
{
    int width = int(state.range(0)), height = int(state.range(1));
    TOrvaneBitmap source = GamePicture(width, height);
    std::vector<uint8_t> bytes = WritePngStream(source);

    // Both decoders must agree before they are timed.
    TOrvaneBitmap ours;
    TReadStream stream(bytes);
    ReadPngStream(ours, stream);
    std::vector<uint8_t> peerPixels;
    int peerWidth = 0, peerHeight = 0;
    LibpngDecode(bytes, peerPixels, peerWidth, peerHeight);
    for (int y = 0; y < height; ++y)
        if (std::memcmp(ours.GetScanLine(y), peerPixels.data() + size_t(y) * size_t(width), size_t(width)) != 0) {
            state.SkipWithError("our reader and libpng disagree");
            return;
        }

    double oursSeconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        TOrvaneBitmap bitmap;
        TReadStream input(bytes);
        ReadPngStream(bitmap, input);
        benchmark::DoNotOptimize(bitmap.GetScanLine(0));
        auto t1 = TClock::now();
        LibpngDecode(bytes, peerPixels, peerWidth, peerHeight);
        benchmark::DoNotOptimize(peerPixels.data());
        auto t2 = TClock::now();
        oursSeconds += Seconds(t0, t1);
        peerSeconds += Seconds(t1, t2);
    }
    ReportSideBySide(state, oursSeconds, peerSeconds, double(width) * height);
    state.counters["png_bytes"] = double(bytes.size());
}
BENCHMARK(PngDecode)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMicrosecond);

enum class TDrawKind { Plain, Transparent, Blended };

void SheetOntoBoard(benchmark::State& state)
{
    auto kind = TDrawKind(state.range(0));
    TOrvaneBitmap picture = GamePicture(320, 240);
    TOrvaneSheet sheet;
    sheet.SetSize(320, 240);
    sheet.CopyFromBitmap(picture, 0, 0);
    sheet.Transparent = kind == TDrawKind::Transparent;
    sheet.Opacity = kind == TDrawKind::Blended ? 128 : 255;
    TOrvaneBoard board;
    board.SetSize(320, 240);

    // pixman: the same indexes and colours, index 0 fully transparent when keyed.
    pixman_indexed_t indexed{};
    for (int i = 0; i < 256; ++i) {
        const TOrvaneRgb& c = picture.Palette[size_t(i)];
        uint32_t alpha = kind == TDrawKind::Transparent && i == 0 ? 0 : 0xFF;
        indexed.rgba[i] = alpha << 24 | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    }
    std::vector<uint8_t> sourceBits(320 * 240);
    for (int y = 0; y < 240; ++y)
        std::memcpy(sourceBits.data() + y * 320, picture.GetScanLine(y), 320);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_c8, 320, 240, reinterpret_cast<uint32_t*>(sourceBits.data()), 320);
    pixman_image_set_indexed(source, &indexed);
    std::vector<uint16_t> destBits(320 * 240, 0x1234);
    pixman_image_t* dest = pixman_image_create_bits(PIXMAN_r5g6b5, 320, 240, reinterpret_cast<uint32_t*>(destBits.data()), 640);
    pixman_color_t half{0, 0, 0, 0x8080};
    pixman_image_t* mask = kind == TDrawKind::Blended ? pixman_image_create_solid_fill(&half) : nullptr;
    pixman_op_t op = kind == TDrawKind::Plain ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;

    double oursSeconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        DrawSheet(board, 0, 0, sheet.GetRect(), sheet);
        benchmark::DoNotOptimize(board.GetBits());
        auto t1 = TClock::now();
        pixman_image_composite32(op, source, mask, dest, 0, 0, 0, 0, 0, 0, 320, 240);
        benchmark::DoNotOptimize(destBits.data());
        auto t2 = TClock::now();
        oursSeconds += Seconds(t0, t1);
        peerSeconds += Seconds(t1, t2);
    }
    ReportSideBySide(state, oursSeconds, peerSeconds, 320.0 * 240);
    if (mask)
        pixman_image_unref(mask);
    pixman_image_unref(dest);
    pixman_image_unref(source);
}
BENCHMARK(SheetOntoBoard)
    ->ArgName("plain0_transparent1_blended2")
    ->Arg(int(TDrawKind::Plain))
    ->Arg(int(TDrawKind::Transparent))
    ->Arg(int(TDrawKind::Blended))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
