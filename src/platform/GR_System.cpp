/*
 * Draws windows, cursors and text into palette sheets by copying pixel indexes out of the system
 * picture, and arrows, icons, shadow and timer onto boards. For text, DrawText cuts the string
 * into characters, has each one rendered on the shared GlyphBoard and uses that board as a mask
 * over a colour pattern. SystemSheet carries state between calls: drawing methods set Transparent
 * themselves, and DrawShadow puts Opacity back. The caller's target sheet must share the system
 * picture's palette, since only indexes are written.
 */
#include "platform/GR_System.h"

#include "host/CodePage.h"
#include "host/FontBackend.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneResources.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

#include <cstdio>

namespace {

constexpr int SystemWidth = 160;
constexpr int SystemHeight = 80;
constexpr int PieceSize = 8;
constexpr int FontColours = 20;

// The platform's Japanese Gothic face ("MS Gothic" in the code page), the
// glyph board's face until the game chooses its own.
const char* const InitialFace = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";

// Guards the direct scan-line writes of DrawText, which bypass the sheet's own drawing, so text
// partly outside the sheet loses only the outside pixels.
bool InSheet(const TOrvaneSheet& sheet, int x, int y)
{
    return x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height();
}

// The ideographic comma and full stop and the full-width comma and full stop
// may sit in the last column a line allows.
bool IsClosingPunctuation(std::string_view character)
{
    // The casts matter: where char is signed, the byte 0x81 is negative and would never equal
    // 0x81.
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0x81 &&
           static_cast<unsigned char>(character[1]) >= 0x41 && static_cast<unsigned char>(character[1]) <= 0x44;
}

}  // namespace

TQelSystemGraphic::TQelSystemGraphic() : FontFace(InitialFace)
{
    SystemSheet.SetSize(SystemWidth, SystemHeight);
    // Room for the extra letters: 13 columns and 4 rows of 12 x 12 cells.
    GlyphSheet.SetSize(156, 48);
    GlyphSheet.LoadFromBitmapResource(ProgramResources(), "EXFONT", true);
    GlyphBoard.SetSize(GlyphCellSize, GlyphCellSize);
}

void TQelSystemGraphic::LoadFromName(const std::string& name)
{
    SystemSheet.LoadFromFile(FindAssetFile(name, "System", PictureExtensions), true);
}

void TQelSystemGraphic::SetFontKind(int kind)
{
    FontKind = kind;
    FontFace = kind != 0 ? "MyrFace" : "MyrFaceG";
}

uint32_t TQelSystemGraphic::GetBackColor() const
{
    // The colour is whatever the first pixel of row 32 points to in the palette: red 16, green 32,
    // blue 48 give 0x302010.
    const auto& entry = SystemSheet.Palette[SystemSheet.GetScanLine(32)[0]];
    return entry.Red | entry.Green << 8 | entry.Blue << 16;
}

void TQelSystemGraphic::DrawPiece(TOrvaneSheet& sheet, int x, int y, int sourceX, int sourceY)
{
    sheet.Draw(x, y, TOrvaneRect{sourceX, sourceY, sourceX + PieceSize, sourceY + PieceSize}, SystemSheet);
}

void TQelSystemGraphic::DrawWindow(TOrvaneSheet& sheet, int x, int y, int width, int height)
{
    // The background covers the whole rectangle, index 0 included.
    for (int r = 0; r < height; ++r) {
        if (y + r < 0 || y + r >= sheet.Height())
            continue;
        uint8_t* target = sheet.GetScanLine(y + r);
        // The 32 x 32 background is repeated or stretched. Stretched to a height of 80, target row
        // 40 reads source row 40 * 32 / 80 = 16. A zero height never reaches the division.
        const uint8_t* source = SystemSheet.GetScanLine(TileBackground ? r % 32 : r * 32 / height);
        for (int c = 0; c < width; ++c)
            if (x + c >= 0 && x + c < sheet.Width())
                target[x + c] = source[TileBackground ? c % 32 : c * 32 / width];
    }
    // The frame needs at least one whole piece each way; smaller windows keep just their
    // background.
    if (width < PieceSize || height < PieceSize)
        return;
    SystemSheet.Transparent = true;
    // Rounding up and leaving out both corners gives the piece count: width 20 gives 27 / 8 - 2 =
    // 1, a piece at 8..15, while the right corner takes 12..19. Odd and even pieces alternate
    // between two source columns so that the 16-pixel edge pattern continues.
    for (int i = 1; i <= (width + 7) / 8 - 2; ++i) {
        const int sourceX = i % 2 ? 48 : 40;
        DrawPiece(sheet, x + 8 * i, y, sourceX, 0);
        DrawPiece(sheet, x + 8 * i, y + height - 8, sourceX, 24);
    }
    for (int i = 1; i <= (height + 7) / 8 - 2; ++i) {
        const int sourceY = i % 2 ? 16 : 8;
        DrawPiece(sheet, x, y + 8 * i, 32, sourceY);
        DrawPiece(sheet, x + width - 8, y + 8 * i, 56, sourceY);
    }
    // Corners last: a size that is not a multiple of 8 lets the last edge
    // piece run into the far corner, which covers it.
    DrawPiece(sheet, x, y, 32, 0);
    DrawPiece(sheet, x + width - 8, y, 56, 0);
    DrawPiece(sheet, x, y + height - 8, 32, 24);
    DrawPiece(sheet, x + width - 8, y + height - 8, 56, 24);
}

void TQelSystemGraphic::DrawCursor(TOrvaneSheet& sheet, const TOrvaneRect& rect, int frame)
{
    const int w = rect.Right - rect.Left;
    const int h = rect.Bottom - rect.Top;
    if (w < PieceSize || h < PieceSize)
        return;
    SystemSheet.Transparent = true;
    // Each cursor frame is a 32-pixel block: frame 0 starts at x 64, frame 1 at 96.
    const int bx = 64 + 32 * frame;
    const int left = rect.Left;
    const int top = rect.Top;
    const int columns = (w + 7) / 8 - 2;
    const int rows = (h + 7) / 8 - 2;
    // Inside first, then edges, then corners: with a size that is not a multiple of 8 the last
    // inner pieces run under the far edges, which must be drawn over them.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j)
            DrawPiece(sheet, left + 8 * j, top + 8 * i, bx + (j % 2 ? 16 : 8), i % 2 ? 16 : 8);
    for (int i = 1; i <= columns; ++i) {
        const int sourceX = bx + (i % 2 ? 16 : 8);
        DrawPiece(sheet, left + 8 * i, top, sourceX, 0);
        DrawPiece(sheet, left + 8 * i, top + h - 8, sourceX, 24);
    }
    for (int i = 1; i <= rows; ++i) {
        const int sourceY = i % 2 ? 16 : 8;
        DrawPiece(sheet, left, top + 8 * i, bx, sourceY);
        DrawPiece(sheet, left + w - 8, top + 8 * i, bx + 24, sourceY);
    }
    DrawPiece(sheet, left, top, bx, 0);
    DrawPiece(sheet, left + w - 8, top, bx + 24, 0);
    DrawPiece(sheet, left, top + h - 8, bx, 24);
    DrawPiece(sheet, left + w - 8, top + h - 8, bx + 24, 24);
}

// Sets ink pixels only and leaves the others alone, so DrawText has to clear the board before each
// character. The value 0xFFFF serves as a mask; the visible colour comes from the system picture.
void TQelSystemGraphic::RenderCharacter(const std::string& character)
{
    const TGlyph& glyph = Fonts().Glyph(FontFace, character);
    for (int i = 0; i < GlyphCellSize; ++i) {
        uint16_t* row = GlyphBoard.GetScanLine(i);
        for (int j = 0; j < GlyphCellSize; ++j)
            if (glyph.Ink(j, i))
                row[j] = 0xFFFF;
    }
}

// Expects a Latin letter, which DrawText checks first. For example 'b' is position 27, so column 1
// and row 2, read from (12, 24).
void TQelSystemGraphic::RenderExtraGlyph(char letter)
{
    // 13 letters per row: A..M, N..Z, a..m, n..z.
    const int position = letter >= 'a' ? 26 + (letter - 'a') : letter - 'A';
    const int gx = GlyphCellSize * (position % 13);
    const int gy = GlyphCellSize * (position / 13);
    DrawSheet(GlyphBoard, 0, 0, TOrvaneRect{gx, gy, gx + GlyphCellSize, gy + GlyphCellSize}, GlyphSheet);
}

void TQelSystemGraphic::DrawText(TOrvaneSheet& sheet, int x, int y, const std::string& text, int colour)
{
    // Colours from data may lie outside 0..19; they never leave the picture.
    const int c = FloorMod(colour, FontColours);
    // Each colour has a 16 x 16 cell, ten to a row, from which a 12 x 12 part is used. Colour 13
    // starts at (50, 68) and ends at row 79, the last of the picture; colour -1 becomes 19.
    const int originX = 16 * (c % 10) + 2;
    const int originY = 48 + 16 * (c / 10) + 4;
    // One fixed pixel gives the shadow index for all colours; index 0 means text without shadow.
    const uint8_t shadow = SystemSheet.GetScanLine(32)[16];
    size_t i = 0;
    while (i < text.size()) {
        // Byte 1 is a narrow space of 3 pixels, half a half-width cell, and draws nothing.
        if (text[i] == '\x01') {
            x += 3;
            ++i;
            continue;
        }
        GlyphBoard.Clear();
        size_t length;  // bytes consumed
        int cells;      // width in half-width cells
        bool punctuation = false;
        // "$" and a letter give one full-width extra glyph, "$$" gives a single half-width "$",
        // and "$" before anything else is drawn as itself, using up one byte.
        if (text[i] == '$' && i + 1 < text.size() && IsLatinLetter(static_cast<unsigned char>(text[i + 1]))) {
            RenderExtraGlyph(text[i + 1]);
            length = 2;
            cells = 2;
        } else if (text[i] == '$') {
            RenderCharacter("$");
            length = i + 1 < text.size() && text[i + 1] == '$' ? 2 : 1;
            cells = 1;
        } else {
            length = CharLengthAt(text, i);
            const std::string character = text.substr(i, length);
            RenderCharacter(character);
            // The byte count doubles as the width: a one-byte character takes 6 pixels, a two-byte
            // one 12.
            cells = static_cast<int>(length);
            punctuation = IsClosingPunctuation(character);
        }
        // In a sheet 100 wide, a full-width character has limit 100 - 12 - 6 = 82 and is drawn
        // only left of it; closing punctuation may also start at 82. Characters past the limit are
        // skipped, yet x and i still advance.
        const int limit = sheet.Width() - 6 * cells - 6;
        if (x < limit || (x == limit && punctuation)) {
            for (int gy = 0; gy < GlyphCellSize; ++gy) {
                const uint16_t* glyphRow = GlyphBoard.GetScanLine(gy);
                const uint8_t* pattern = SystemSheet.GetScanLine(originY + gy) + originX;
                for (int gx = 0; gx < GlyphCellSize; ++gx) {
                    if (!glyphRow[gx])
                        continue;
                    // The shadow lies one pixel right of and below the ink. As rows run downward,
                    // ink in the next row later overwrites a shadow that fell on its place.
                    if (shadow && InSheet(sheet, x + gx + 1, y + 3 + gy))
                        sheet.GetScanLine(y + 3 + gy)[x + gx + 1] = shadow;
                    if (InSheet(sheet, x + gx, y + 2 + gy))
                        sheet.GetScanLine(y + 2 + gy)[x + gx] = pattern[gx];
                }
            }
        }
        x += 6 * cells;
        i += length;
    }
}

void TQelSystemGraphic::DrawUpArrow(TOrvaneBoard& board, int x, int y)
{
    SystemSheet.Transparent = true;
    DrawSheet(board, x, y, TOrvaneRect{40, 8, 56, 16}, SystemSheet);
}

void TQelSystemGraphic::DrawDownArrow(TOrvaneBoard& board, int x, int y)
{
    SystemSheet.Transparent = true;
    DrawSheet(board, x, y, TOrvaneRect{40, 16, 56, 24}, SystemSheet);
}

void TQelSystemGraphic::DrawIndicator(TOrvaneBoard& board, int x, int y, int kind, int frame)
{
    SystemSheet.Transparent = true;
    // Kinds go across and frames go down in 8-pixel steps: kind 2, frame 1 reads (144, 8).
    const int sx = 128 + 8 * kind;
    const int sy = 8 * frame;
    DrawSheet(board, x, y, TOrvaneRect{sx, sy, sx + 8, sy + 8}, SystemSheet);
}

void TQelSystemGraphic::DrawShadow(TOrvaneBoard& board, int x, int y, int strength)
{
    SystemSheet.Transparent = true;
    // Two shadow pictures are laid over each other, each at a quarter of the strength: 255 gives
    // 63. Opacity must return to 255 afterwards because every other method draws from the same
    // sheet.
    SystemSheet.Opacity = strength / 4;
    DrawSheet(board, x, y, TOrvaneRect{128, 32, 144, 48}, SystemSheet);
    DrawSheet(board, x, y, TOrvaneRect{144, 32, 160, 48}, SystemSheet);
    SystemSheet.Opacity = 255;
}

void TQelSystemGraphic::DrawTimer(TOrvaneBoard& board, int x, int y, int frames)
{
    SystemSheet.Transparent = true;
    char digits[32];
    // Counts 60 frames to a second: 5430 frames give "01:30".
    std::snprintf(digits, sizeof digits, "%.2d:%.2d", frames / 3600, frames / 60 % 60);
    for (int i : {0, 1, 3, 4}) {
        // Digits start at x 32, so '0' (48) gives (48 - 44) * 8 = 32. Position 2, the colon, is
        // left to the code below.
        const int sx = (digits[i] - 44) * 8;
        DrawSheet(board, x + 8 * i, y, TOrvaneRect{sx, 32, sx + 8, 48}, SystemSheet);
    }
    // The colon shows only in the upper half of each second's count, which makes it blink.
    if (frames % 60 >= 30)
        DrawSheet(board, x + 16, y, TOrvaneRect{112, 32, 120, 48}, SystemSheet);
}
