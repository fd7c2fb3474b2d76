/*
 * Loads a text font into 52 slots and finds glyphs by letter. The reader and the lookup share
 * GlyphIndex, so both agree on the order: capitals at 0 to 25, small letters at 26 to 51. Loading
 * fills every slot or throws.
 */
#include "GlyphFont.h"

#include "host/Exception.h"

#include <fstream>

int GlyphIndex(char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    if (letter >= 'a' && letter <= 'z')
        return 26 + letter - 'a';
    return -1;
}

TGlyphFont::TGlyphFont(const std::string& fileName)
{
    std::ifstream in(fileName);
    if (!in)
        throw Exception("Cannot open " + fileName);
    std::array<bool, 52> seen{};
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) { throw Exception(fileName + ":" + std::to_string(lineNumber) + ": " + what); };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        int index = line.size() == 1 ? GlyphIndex(line[0]) : -1;
        if (index < 0 || seen[size_t(index)])
            fail("expected the letter of a new glyph");
        seen[size_t(index)] = true;
        for (std::string& row : FGlyphs[size_t(index)].Rows) {
            // Blank lines and '#' comments are skipped just between glyphs; here each line must be
            // a pixel row.
            ++lineNumber;
            if (!std::getline(in, row) || row.size() != 12 || row.find_first_not_of(".#") != std::string::npos)
                fail("expected 12 pixels of '.' or '#'");
        }
    }
    for (bool letter : seen)
        if (!letter)
            fail("a letter has no glyph");
}

const TGlyph& TGlyphFont::Glyph(char letter) const
{
    // The letter must be in A..Z or a..z: the -1 for others is not checked here.
    return FGlyphs[size_t(GlyphIndex(letter))];
}
