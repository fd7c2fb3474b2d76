#pragma once
// The system graphic: the 160 x 80 picture that gives every window its
// background, frame and cursor, the scroll arrows, timer digits, indicator
// icons and the flying-vehicle shadow, and the 20 font colours of the text.
// Text is drawn character by character: each one is rendered on a 12 x 12
// glyph board (by the font backend, or from the EXFONT glyphs for the "$"
// codes) and every ink pixel takes the colour pattern's pixel at its place.

#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <string>

class TQelSystemGraphic {
public:
    TQelSystemGraphic();
    TQelSystemGraphic(const TQelSystemGraphic&) = delete;
    TQelSystemGraphic& operator=(const TQelSystemGraphic&) = delete;

    // Loads the picture of that name from the System folder; errors raise.
    void LoadFromName(const std::string& name);
    // 0 chooses the face "MyrFaceG", anything else "MyrFace".
    void SetFontKind(int kind);
    // The screen background colour as an RGB value (red in the low byte).
    uint32_t GetBackColor() const;

    // Into a sheet that carries the system picture's palette.
    void DrawWindow(TOrvaneSheet& sheet, int x, int y, int width, int height);
    void DrawCursor(TOrvaneSheet& sheet, const TOrvaneRect& rect, int frame);
    void DrawText(TOrvaneSheet& sheet, int x, int y, const std::string& text, int colour);

    // Onto a board (the scenes pass the screen board).
    void DrawUpArrow(TOrvaneBoard& board, int x, int y);
    void DrawDownArrow(TOrvaneBoard& board, int x, int y);
    void DrawIndicator(TOrvaneBoard& board, int x, int y, int kind, int frame);
    void DrawShadow(TOrvaneBoard& board, int x, int y, int strength);
    void DrawTimer(TOrvaneBoard& board, int x, int y, int frames);

    TOrvaneSheet SystemSheet;
    TOrvaneSheet GlyphSheet;
    TOrvaneBoard GlyphBoard;
    bool TileBackground = false;
    int FontKind = 0;
    std::string FontFace;

private:
    void RenderCharacter(const std::string& character);
    void RenderExtraGlyph(char letter);
    void DrawPiece(TOrvaneSheet& sheet, int x, int y, int sourceX, int sourceY);
};
