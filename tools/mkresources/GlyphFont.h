#pragma once
// The 52 glyphs of the pixel text in resources/exfont.txt: A..Z then a..z,
// each 12 x 12, "#" ink and "." background.

#include <array>
#include <string>

struct TGlyph {
    std::array<std::string, 12> Rows;
    bool Ink(int x, int y) const { return Rows[size_t(y)][size_t(x)] == '#'; }
};

class TGlyphFont {
public:
    // Raises an Exception naming the line that breaks the format.
    explicit TGlyphFont(const std::string& fileName);
    // A glyph for 'A'..'Z' and 'a'..'z'.
    const TGlyph& Glyph(char letter) const;

private:
    std::array<TGlyph, 52> FGlyphs;
};

int GlyphIndex(char letter);
