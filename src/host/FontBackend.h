#pragma once
// The 12 x 12 glyphs of text: one character of the Japanese code page is
// rendered at 12 pixels without anti-aliasing. A face name is first looked
// up as a font family through fontconfig (a player may install "MyrFace" or
// "MyrFaceG"); the characters it lacks, or all of them when there is no such
// family, come from Debian's 12-pixel bitmap fonts (Shinonome gothic, or
// mincho for "MyrFace", then efont for what those lack) and last from IPA
// Gothic. Both hosts share this backend; the headless host pins it to the
// installed files so that its captured frames do not depend on the user's
// fonts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

constexpr int GlyphCellSize = 12;

struct TGlyph {
    // Bit x of Rows[y] is set when the pixel (x, y) of the cell is ink.
    uint16_t Rows[GlyphCellSize] = {};

    bool Ink(int x, int y) const { return (Rows[y] >> x) & 1; }
    bool Empty() const;
};

struct TFontFiles {
    std::string BitmapDir = "/usr/share/fonts/X11/misc";
    std::string FallbackFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    // Off: no family lookup, only the files above (stable across machines).
    bool UseFontconfig = true;

    static TFontFiles Pinned();
};

class TFontBackend {
public:
    explicit TFontBackend(TFontFiles files = {});
    ~TFontBackend();
    TFontBackend(const TFontBackend&) = delete;
    TFontBackend& operator=(const TFontBackend&) = delete;

    // The glyph of one character (one byte, or a lead and a trail byte) in the
    // face of that name (code-page bytes). An unknown or unrenderable
    // character gives an empty glyph. Glyphs are cached; the reference stays
    // valid as long as the backend.
    const TGlyph& Glyph(const std::string& faceName, std::string_view character);

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};

// The program's one font backend: the installed one, else a default one made
// on first use.
TFontBackend& Fonts();
// Installs a backend (owned by the caller; nullptr goes back to the default).
void SetFonts(TFontBackend* fonts);
