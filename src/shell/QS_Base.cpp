/*
 * Shows, hides and flashes a scene, each effect running its own frame loop until it is finished.
 * ShowScreen and EraseScreen capture the pictures before and after in OldBoard and NewBoard, and
 * Transition then moves the screen from one to the other. Kinds 1 to 8 add pieces to what the
 * screen already holds, while kinds 9 to 18 build the frame from the boards. Fades work through
 * the screen's brightness and redraw the live scene instead. When the display lags, drawing is
 * skipped but the frame is still waited for, so an effect keeps its number of steps.
 */
#include "shell/QS_Base.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// Steps run from 0 to 40, and the last one completes the movement: 6 * 40 = 240 rows, 8 * 40 = 320
// columns.
constexpr int kTransitionFrames = 41;
constexpr int kInstantKind = 19;

// Accumulating transitions cover the screen in 4 x 4 blocks.
constexpr int kBlockColumns = 80;
constexpr int kBlockCount = 4800;
// 40 frames of 120 blocks make up the 4800, so the 41st frame has none left to copy.
constexpr int kBlocksPerFrame = 120;

TOrvaneDraw& Display() { return *OrvaneDraw; }
TOrvaneBoard& Screen() { return *OrvaneDraw->Board; }

// Drawing goes on only while the lag is under half of the permitted maximum.
bool MayDraw() { return Display().GetLag() < Display().MaxLag() / 2; }

// Copies the rectangle (sx, sy, w, h) of source to (x, y) of target, clipped.
void Copy(TOrvaneBoard& target, int x, int y, const TOrvaneBoard& source, int sx, int sy,
          int w, int h)
{
    target.CopyBoard(x, y, TOrvaneRect{sx, sy, sx + w, sy + h}, source);
}

void CopyWhole(TOrvaneBoard& target, int x, int y, const TOrvaneBoard& source)
{
    Copy(target, x, y, source, 0, 0, kScreenWidth, kScreenHeight);
}

// Copies the same rectangle of source onto target in place.
void CopyInPlace(TOrvaneBoard& target, const TOrvaneBoard& source, int x, int y, int w, int h)
{
    Copy(target, x, y, source, x, y, w, h);
}

// The order in which blocks are copied, as a permutation of all of them, since entries are only
// ever swapped. Kind 1 is random over the whole screen, kind 2 runs roughly from the top down and
// kind 3 from the bottom up.
std::vector<int> BlockOrder(int kind)
{
    std::vector<int> order(kBlockCount);
    if (kind == 3)
        for (int k = 0; k < kBlockCount; ++k)
            order[k] = kBlockCount - 1 - k;
    else
        std::iota(order.begin(), order.end(), 0);
    if (kind == 1) {
        for (int k = 0; k < kBlockCount; ++k)
            std::swap(order[k], order[Random(kBlockCount)]);
    } else {
        // Only the middle rows are shuffled, each within a window of 1600
        // positions, so the blocks fall roughly row by row.
        for (int k = 800; k < 4000; ++k)
            std::swap(order[k], order[k - 800 + Random(1600)]);
    }
    return order;
}

// Nearest-neighbour stretch of the rectangle (sx, sy, w, h) over the whole screen.
void StretchOverScreen(TOrvaneBoard& target, const TOrvaneBoard& source, int sx, int sy, int w,
                       int h)
{
    // An empty rectangle leaves the screen as it is; the zoom asks for one on its first step in
    // and its last step out.
    if (w <= 0 || h <= 0)
        return;
    int columns[kScreenWidth];
    // The source column for each screen column is worked out once and reused for every row.
    for (int x = 0; x < kScreenWidth; ++x)
        columns[x] = sx + x * w / kScreenWidth;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint16_t* from = source.GetScanLine(sy + y * h / kScreenHeight);
        uint16_t* to = target.GetScanLine(y);
        for (int x = 0; x < kScreenWidth; ++x)
            to[x] = from[columns[x]];
    }
}

}  // namespace

TQelScene::TQelScene()
{
    OldBoard.SetSize(kScreenWidth, kScreenHeight);
    NewBoard.SetSize(kScreenWidth, kScreenHeight);
}

void TQelScene::Reset()
{
    OldBoard.Clear();
    NewBoard.Clear();
}

void TQelScene::DrawFrame()
{
    if (MayDraw()) {
        Draw();
        Display().Present();
    }
    Display().WaitFrame();
}

// Raises the brightness to 100 from wherever it stands. The running value keeps fractions, so a
// step of 0.5 changes the brightness every second frame. The step must be above zero, or the loop
// would not end.
void TQelScene::FadeIn(double step)
{
    TOrvaneBoard& screen = Screen();
    double value = screen.Brightness;
    while (screen.Brightness < 100) {
        value += step;
        screen.Brightness = std::min(static_cast<int>(std::trunc(value)), 100);
        DrawFrame();
    }
    // DrawFrame may have skipped the last step, so the final picture is drawn and presented
    // regardless of lag.
    Draw();
    Display().Present();
    MultiInput->Flush();
}

void TQelScene::FadeOut(double step)
{
    TOrvaneBoard& screen = Screen();
    double value = screen.Brightness;
    while (screen.Brightness > 0) {
        value -= step;
        screen.Brightness = std::max(static_cast<int>(std::trunc(value)), 0);
        DrawFrame();
    }
    Draw();
    Display().Present();
    MultiInput->Flush();
}

void TQelScene::CrossFade()
{
    TOrvaneBoard& screen = Screen();
    for (int i = 0; i < kTransitionFrames; ++i) {
        if (MayDraw()) {
            // The weight of the old picture: 256 - floor(6.4 i), exact in integers.
            const uint32_t oldWeight = 256 - 64 * i / 10;
            // The weights add up to 257 so that both ends are exact. At step 0 they are 256 and 1,
            // and the new picture's share is lost in the shift; at step 40 they are 0 and 257,
            // which returns the new colour unchanged. A full channel stays within its bits: 31 *
            // 257 >> 8 is 31.
            const uint32_t newWeight = 257 - oldWeight;
            for (int y = 0; y < kScreenHeight; ++y) {
                const uint16_t* from = OldBoard.GetScanLine(y);
                const uint16_t* to = NewBoard.GetScanLine(y);
                uint16_t* out = screen.GetScanLine(y);
                for (int x = 0; x < kScreenWidth; ++x) {
                    const uint32_t a = from[x], b = to[x];
                    const uint32_t red = (oldWeight * (a >> 11) + newWeight * (b >> 11)) >> 8;
                    const uint32_t green =
                        (oldWeight * ((a >> 5) & 63) + newWeight * ((b >> 5) & 63)) >> 8;
                    const uint32_t blue = (oldWeight * (a & 31) + newWeight * (b & 31)) >> 8;
                    out[x] = static_cast<uint16_t>(red << 11 | green << 5 | blue);
                }
            }
            Display().Present();
        }
        Display().WaitFrame();
    }
    MultiInput->Flush();
}

void TQelScene::Transition(bool show, int kind)
{
    TOrvaneBoard& screen = Screen();
    if (kind == kInstantKind) {
        CopyWhole(screen, 0, 0, NewBoard);
        Display().Present();
        return;
    }
    // Hiding fades to dark. Showing blends the two boards if the screen is at full brightness and
    // otherwise fades in from the present level.
    if (kind == 0) {
        if (!show)
            FadeOut(3);
        else if (screen.Brightness >= 100)
            CrossFade();
        else
            FadeIn(3);
        return;
    }
    std::vector<int> blockOrder;
    // Drawn up once for the whole transition; a new shuffle in each frame would repeat some blocks
    // and miss others.
    if (kind >= 1 && kind <= 3)
        blockOrder = BlockOrder(kind);
    for (int i = 0; i < kTransitionFrames; ++i) {
        // Accumulating kinds copy every frame, so a skipped present loses nothing.
        AccumulateStep(kind, show, i, blockOrder.data());
        if (MayDraw()) {
            ComposeStep(kind, show, i);
            Display().Present();
        }
        Display().WaitFrame();
    }
}

void TQelScene::AccumulateStep(int kind, bool show, int i, const int* blockOrder)
{
    TOrvaneBoard& screen = Screen();
    switch (kind) {
    case 1:
    case 2:
    case 3:
        if (i < kTransitionFrames - 1)
            for (int k = kBlocksPerFrame * i; k < kBlocksPerFrame * (i + 1); ++k) {
                const int n = blockOrder[k];
                // Block 85 is column 5 of row 1, which puts it at pixel (20, 4).
                CopyInPlace(screen, NewBoard, n % kBlockColumns * 4, n / kBlockColumns * 4, 4, 4);
            }
        break;
    case 4: {
        // Every strip of 8 rows is filled one row at a time, each for five frames: from its bottom
        // row when showing, from its top row when hiding.
        const int offset = show ? 7 - i / 5 : i / 5;
        for (int j = 0; j < 60; ++j)
            CopyInPlace(screen, NewBoard, 0, 8 * j + offset, kScreenWidth, 1);
        break;
    }
    case 5:
        // Bands of 3 rows run down from the top and up from the bottom. They interlock: one set
        // takes rows 0 to 2 of every six, the other rows 3 to 5. The next kind does the same with
        // columns 4 wide.
        CopyInPlace(screen, NewBoard, 0, 6 * i, kScreenWidth, 3);
        CopyInPlace(screen, NewBoard, 0, 237 - 6 * i, kScreenWidth, 3);
        break;
    case 6:
        CopyInPlace(screen, NewBoard, 8 * i, 0, 4, kScreenHeight);
        CopyInPlace(screen, NewBoard, 316 - 8 * i, 0, 4, kScreenHeight);
        break;
    case 7:
        // A frame that closes in from all four edges. The lower and right bands start just off the
        // screen and are clipped on step 0.
        CopyInPlace(screen, NewBoard, 0, 3 * i, kScreenWidth, 3);
        CopyInPlace(screen, NewBoard, 0, 240 - 3 * i, kScreenWidth, 3);
        CopyInPlace(screen, NewBoard, 4 * i, 0, 4, kScreenHeight);
        CopyInPlace(screen, NewBoard, 320 - 4 * i, 0, 4, kScreenHeight);
        break;
    case 8:
        // A rectangle that grows from the centre and reaches the full 320 x 240 at step 40.
        CopyInPlace(screen, NewBoard, 160 - 4 * i, 120 - 3 * i, 8 * i, 6 * i);
        break;
    default:
        break;
    }
}

void TQelScene::ComposeStep(int kind, bool show, int i)
{
    TOrvaneBoard& screen = Screen();
    TOrvaneBoard& inner = show ? NewBoard : OldBoard;  // the picture that moves in or out
    switch (kind) {
    case 9:
        // Kinds 9 to 12 push the old picture out with the new one right behind it: up, down, left
        // and right.
        CopyWhole(screen, 0, -6 * i, OldBoard);
        CopyWhole(screen, 0, 240 - 6 * i, NewBoard);
        break;
    case 10:
        CopyWhole(screen, 0, 6 * i - 240, NewBoard);
        CopyWhole(screen, 0, 6 * i, OldBoard);
        break;
    case 11:
        CopyWhole(screen, -8 * i, 0, OldBoard);
        CopyWhole(screen, 320 - 8 * i, 0, NewBoard);
        break;
    case 12:
        CopyWhole(screen, 8 * i - 320, 0, NewBoard);
        CopyWhole(screen, 8 * i, 0, OldBoard);
        break;
    case 13:
        // Showing brings the halves of the new picture together over the old one; hiding parts the
        // halves of the old one and uncovers the new. Kind 14 does this sideways, kind 15 with
        // four quarters.
        if (show) {
            Copy(screen, 0, 3 * i - 120, NewBoard, 0, 0, 320, 120);
            Copy(screen, 0, 240 - 3 * i, NewBoard, 0, 120, 320, 120);
            CopyInPlace(screen, OldBoard, 0, 3 * i, 320, 240 - 6 * i);
        } else {
            Copy(screen, 0, -3 * i, OldBoard, 0, 0, 320, 120);
            Copy(screen, 0, 120 + 3 * i, OldBoard, 0, 120, 320, 120);
            CopyInPlace(screen, NewBoard, 0, 120 - 3 * i, 320, 6 * i);
        }
        break;
    case 14:
        if (show) {
            Copy(screen, 4 * i - 160, 0, NewBoard, 0, 0, 160, 240);
            Copy(screen, 320 - 4 * i, 0, NewBoard, 160, 0, 160, 240);
            CopyInPlace(screen, OldBoard, 4 * i, 0, 320 - 8 * i, 240);
        } else {
            Copy(screen, -4 * i, 0, OldBoard, 0, 0, 160, 240);
            Copy(screen, 160 + 4 * i, 0, OldBoard, 160, 0, 160, 240);
            CopyInPlace(screen, NewBoard, 160 - 4 * i, 0, 8 * i, 240);
        }
        break;
    case 15:
        if (show) {
            CopyWhole(screen, 0, 0, OldBoard);
            Copy(screen, 4 * i - 160, 3 * i - 120, NewBoard, 0, 0, 160, 120);
            Copy(screen, 320 - 4 * i, 3 * i - 120, NewBoard, 160, 0, 160, 120);
            Copy(screen, 4 * i - 160, 240 - 3 * i, NewBoard, 0, 120, 160, 120);
            Copy(screen, 320 - 4 * i, 240 - 3 * i, NewBoard, 160, 120, 160, 120);
        } else {
            CopyWhole(screen, 0, 0, NewBoard);
            Copy(screen, -4 * i, -3 * i, OldBoard, 0, 0, 160, 120);
            Copy(screen, 160 + 4 * i, -3 * i, OldBoard, 160, 0, 160, 120);
            Copy(screen, -4 * i, 120 + 3 * i, OldBoard, 0, 120, 160, 120);
            Copy(screen, 160 + 4 * i, 120 + 3 * i, OldBoard, 160, 120, 160, 120);
        }
        break;
    case 16:
        ComposeZoom(show, i);
        break;
    case 17:
        // The cell size runs from 41 down to 1 when showing and from 1 up to 41 when hiding; at
        // size 1 the picture is unaltered.
        DrawMosaic(inner, show ? 41 - i : i + 1);
        break;
    case 18:
        DrawWave(inner, show ? 41 - i : i + 1);
        break;
    default:
        break;
    }
}

void TQelScene::ComposeZoom(bool show, int i)
{
    int cx = 160, cy = 120;
    // On the field the zoom centres on the hero's sprite.
    if (LiveSystem->Scene == 0 && LiveHero && LiveMap) {
        cx = LiveHero->ScreenX();
        cy = LiveHero->ScreenY();
    }
    if (show) {
        // The centre glides from the hero to the middle of the screen while the visible part
        // grows. With cx 60 at step 20, x is (2400 + 3200) / 60 = 93, and the part is 160 wide
        // from column 13. The clamp keeps it inside the picture.
        const int x = (2 * cx * (40 - i) + 160 * i) / (80 - i);
        const int y = (2 * (cy - 8) * (40 - i) + 120 * i) / (80 - i);
        StretchOverScreen(Screen(), NewBoard, std::clamp(x - 4 * i, 0, 320 - 8 * i),
                          std::clamp(y - 3 * i, 0, 240 - 6 * i), 8 * i, 6 * i);
    } else {
        // The same path backwards: from the whole picture at step 0 to a point at the hero at step
        // 40.
        const int x = (2 * cx * i + 160 * (40 - i)) / (40 + i);
        const int y = (2 * (cy - 8) * i + 120 * (40 - i)) / (40 + i);
        StretchOverScreen(Screen(), OldBoard, std::clamp(x - 160 + 4 * i, 0, 8 * i),
                          std::clamp(y - 120 + 3 * i, 0, 6 * i), 320 - 8 * i, 240 - 6 * i);
    }
}

void TQelScene::DrawMosaic(TOrvaneBoard& source, int n)
{
    if (n <= 0)
        return;
    // The random part shifts the grid of cells from frame to frame, which makes the mosaic
    // shimmer.
    const int offset = Random(n) + n / 2;
    const int half = n / 2;
    int columns[kScreenWidth];
    for (int x = 0; x < kScreenWidth; ++x)
        columns[x] = std::clamp(n * ((x + offset) / n) - half, 0, kScreenWidth - 1);
    TOrvaneBoard& screen = Screen();
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint16_t* from =
            source.GetScanLine(std::clamp(n * ((y + offset) / n) - half, 0, kScreenHeight - 1));
        uint16_t* to = screen.GetScanLine(y);
        for (int x = 0; x < kScreenWidth; ++x)
            to[x] = from[columns[x]];
    }
}

void TQelScene::DrawWave(TOrvaneBoard& source, int amount)
{
    TOrvaneBoard& screen = Screen();
    for (int y = 0; y < kScreenHeight; ++y) {
        // The wave repeats every 32 rows (8 * 32 = 256). The amount sets the width of the swing
        // and also moves the phase, so the wave travels as it grows or fades.
        const int angle = (8 * y + 16 * amount) % 256;
        const int shift = static_cast<int>(std::trunc(Sin256(angle) * 2 * amount));
        const uint16_t* from = source.GetScanLine(y);
        uint16_t* to = screen.GetScanLine(y);
        for (int x = 0; x < kScreenWidth; ++x) {
            const int sx = x + shift;
            // Pixels pulled in from beyond the picture's sides are black.
            to[x] = sx >= 0 && sx < kScreenWidth ? from[sx] : 0;
        }
    }
}

void TQelScene::ShowScreen(int kind)
{
    TOrvaneBoard& screen = Screen();
    // Only kind 0 works through brightness; the others would stay invisible on a screen left dark
    // by EraseScreen.
    if (kind != 0)
        screen.Brightness = 100;
    // The scene can only be drawn onto the screen, so the old picture is saved first and put back
    // afterwards. The accumulating kinds rely on starting from it.
    CopyWhole(OldBoard, 0, 0, screen);
    Draw();
    CopyWhole(NewBoard, 0, 0, screen);
    CopyWhole(screen, 0, 0, OldBoard);
    Transition(true, kind);
    MultiInput->Flush();
}

void TQelScene::EraseScreen(int kind)
{
    TOrvaneBoard& screen = Screen();
    Draw();
    CopyWhole(OldBoard, 0, 0, screen);
    NewBoard.Clear();
    Transition(false, kind);
    // Stays at 0 after the return, so whatever is drawn next remains dark until the brightness is
    // raised again.
    screen.Brightness = 0;
    Draw();
    MultiInput->Flush();
}

void TQelScene::Flash()
{
    TOrvaneBoard& screen = Screen();
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 10; ++k) {
            // Brightness above 100 whitens the picture: each of the two passes falls from 200 to
            // 110 in ten frames.
            screen.Brightness = 200 - 10 * k;
            DrawFrame();
        }
    screen.Brightness = 100;
    Draw();
    Display().Present();
    MultiInput->Flush();
}
