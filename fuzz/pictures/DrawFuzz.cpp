// The five sheet drawings with any geometry: sizes, rectangles (also reaching
// past the sheet or inverted), positions, zooms, angles, waves and opacities
// all come from the input. Nothing may read or write outside the sheet or
// the board; the sanitizers watch every pixel access.

#include "FuzzTarget.h"

#include "platform/OrvaneSheetDraw.h"

namespace {

class TParameters {
public:
    TParameters(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    uint8_t Byte() { return FPosition < FSize ? FData[FPosition++] : 0; }
    int Small(int limit) { return 1 + Byte() % limit; }
    int Coordinate() { return int16_t(uint16_t(Byte() | Byte() << 8)); }
    TOrvaneRect Rect() { return {Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    double Zoom() { return Coordinate() / 64.0; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPosition = 0;
};

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    TParameters p(data, size);
    TOrvaneSheet sheet;
    sheet.SetSize(p.Small(48), p.Small(48));
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.GetScanLine(y)[x] = uint8_t(x * 7 + y);
    sheet.Transparent = p.Byte() & 1;
    sheet.Opacity = p.Coordinate();
    TOrvaneBoard board;
    board.SetSize(p.Small(64), p.Small(64));
    board.Brightness = p.Coordinate();
    switch (p.Byte() % 5) {
    case 0: {
        int x = p.Coordinate(), y = p.Coordinate();
        DrawSheet(board, x, y, p.Rect(), sheet);
        break;
    }
    case 1: {
        TOrvaneRect dest = p.Rect();
        StretchDrawSheet(board, dest, sheet, p.Rect());
        break;
    }
    case 2: {
        int x = p.Coordinate(), y = p.Coordinate();
        TOrvaneRect source = p.Rect();
        int halfWidth = p.Coordinate(), halfHeight = p.Coordinate();
        DrawSheetZoomed(board, x, y, sheet, source, halfWidth, halfHeight, p.Zoom());
        break;
    }
    case 3: {
        int x = p.Coordinate(), y = p.Coordinate();
        TOrvaneRect source = p.Rect();
        int pivotX = p.Coordinate(), pivotY = p.Coordinate(), angle = p.Byte();
        DrawSheetRotated(board, x, y, sheet, source, pivotX, pivotY, angle, p.Zoom());
        break;
    }
    default: {
        int x = p.Coordinate(), y = p.Coordinate();
        TOrvaneRect source = p.Rect();
        int halfWidth = p.Coordinate(), halfHeight = p.Coordinate();
        int amplitude = p.Coordinate(), period = p.Coordinate(), phase = p.Coordinate();
        DrawSheetWaved(board, x, y, sheet, source, halfWidth, halfHeight, amplitude, period, phase, p.Zoom());
        break;
    }
    }
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    // Sheet 16 x 16, opaque, board 32 x 32 at brightness 100, then each kind
    // with a source of the whole sheet and a zoom of 1.5 where there is one.
    auto le = [](int v) { return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)}; };
    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> out;
        for (const auto& part : parts)
            out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    std::vector<uint8_t> head = join({{15, 15, 0}, le(200), {31, 31}, le(100)});
    std::vector<uint8_t> whole = join({le(0), le(0), le(16), le(16)});
    return {
        join({head, {0}, le(-3), le(20), whole}),
        join({head, {1}, le(-5), le(2), le(40), le(30), whole}),
        join({head, {2}, le(16), le(16), whole, le(8), le(8), le(96)}),
        join({head, {3}, le(16), le(16), whole, le(8), le(8), {40}, le(80)}),
        join({head, {4}, le(16), le(16), whole, le(8), le(8), le(3), le(8), le(20), le(96)}),
        // Sheet 34 x 33, board 33 x 39, rows far below the sheet at a zoom of
        // 409.6: scaled spans beyond 32 bits.
        join({{33, 32, 1}, le(0x3000), {32, 38}, le(26214), {2}, le(26214), le(102), le(0), le(26127), le(26214),
              le(26214), le(26214), le(26214), le(26214)}),
    };
}
