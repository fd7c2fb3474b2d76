/*
 * Renders code-page characters into 12 x 12 one-bit glyphs with FreeType and caches each result. A
 * face name selects a chain of links, and the links that serve the character's byte length are
 * tried in order until one renders it. A link opens its face on first use, and opened faces are
 * shared between chains by file and index. The caches and converters change during lookups without
 * a lock, so one backend must be used by one thread at a time.
 */
#include "host/FontBackend.h"

#include "host/CodePage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

bool TGlyph::Empty() const
{
    for (uint16_t row : Rows) {
        if (row) {
            return false;
        }
    }
    return true;
}

TFontFiles TFontFiles::Pinned()
{
    TFontFiles files;
    files.UseFontconfig = false;
    return files;
}

namespace {

// How a face numbers its characters.
enum class TCharCodes { Unicode, Jis0208, Jis0201 };

// Which characters a face serves: half-width faces only single bytes,
// the kanji faces only double-byte characters.
enum class TServes { SingleByte, DoubleByte, Both };

// A FreeType face already sized to the cell. The struct does not release Face itself; TImpl's
// destructor does.
struct TFace {
    FT_Face Face = nullptr;
    TCharCodes Codes = TCharCodes::Unicode;
    int Baseline = 0;  // row of the baseline within the cell
};

bool ServesCharacter(TServes serves, std::string_view character)
{
    // For SingleByte the left comparison is false, so a one-byte character gives false == false
    // and is served, while a two-byte one is refused.
    return serves == TServes::Both || (serves == TServes::DoubleByte) == (character.size() == 2);
}

// One place in a face chain, opened the first time a character needs it: a
// font file, else (or instead) a family found through fontconfig.
struct TLink {
    std::string Path;
    std::string Family;
    TCharCodes Codes = TCharCodes::Unicode;
    TServes Serves = TServes::Both;
    // Set before the opening attempt, so a link that failed is not tried again for later
    // characters.
    bool Tried = false;
    // Borrowed from FacesByFile, which owns the face; null until opened, or when opening failed.
    TFace* Face = nullptr;
};

// Puts the chain number above the character's two bytes: chain 2 with bytes 0x82 0xA0 gives
// 0x000282A0. A one-byte character fills only the low byte.
uint32_t CellKey(size_t chain, std::string_view character)
{
    uint32_t code = static_cast<unsigned char>(character[0]);
    if (character.size() > 1) {
        code = code << 8 | static_cast<unsigned char>(character[1]);
    }
    return static_cast<uint32_t>(chain) << 16 | code;
}

}  // namespace

struct TFontBackend::TImpl {
    TFontFiles Files;
    FT_Library Library = nullptr;
    TCodePageConverter ToUtf32{"UTF-32LE"};
    TCodePageConverter ToEuc{"EUC-JP-MS"};
    std::map<std::string, std::unique_ptr<TFace>> FacesByFile;  // null: failed to open
    std::map<std::string, size_t> ChainOfName;
    // Chains are only appended, because ChainOfName and the keys of Cache refer to them by index.
    std::vector<std::vector<TLink>> Chains;
    // Entries are not removed, and an unordered_map keeps its elements in place when it grows, so
    // references returned by Glyph stay valid.
    std::unordered_map<uint32_t, TGlyph> Cache;

    explicit TImpl(TFontFiles files) : Files(std::move(files))
    {
        // Without a library OpenFace opens nothing, and each character ends up as an empty glyph.
        if (FT_Init_FreeType(&Library)) {
            Library = nullptr;
        }
    }

    ~TImpl()
    {
        // Faces are released before the library, because FT_Done_FreeType also destroys the faces
        // still open in it and their pointers would then dangle.
        for (auto& entry : FacesByFile) {
            if (entry.second) {
                FT_Done_Face(entry.second->Face);
            }
        }
        if (Library) {
            FT_Done_FreeType(Library);
        }
    }

    TFace* OpenFace(const std::string& path, int index, TCharCodes codes)
    {
        // One font file can hold several faces, so the index is part of the key. codes is not: it
        // takes effect only when the face is first opened.
        std::string key = path + '#' + std::to_string(index);
        auto found = FacesByFile.find(key);
        if (found != FacesByFile.end()) {
            return found->second.get();
        }
        std::unique_ptr<TFace> face;
        FT_Face ftFace = nullptr;
        if (Library && FT_New_Face(Library, path.c_str(), index, &ftFace) == 0) {
            face = std::make_unique<TFace>();
            face->Face = ftFace;
            face->Codes = codes;
            // Faces numbered by a national code come without a chosen map.
            if (!ftFace->charmap && ftFace->num_charmaps > 0) {
                FT_Set_Charmap(ftFace, ftFace->charmaps[0]);
            }
            if (!SizeFace(*face)) {
                FT_Done_Face(ftFace);
                face.reset();
            }
        }
        TFace* result = face.get();
        // A failed opening is stored as null, so the file is not tried again. The raw pointer
        // stays valid after the move because the face itself does not move in memory.
        FacesByFile[key] = std::move(face);
        return result;
    }

    // Sizes the face to a 12-pixel cell and finds its baseline.
    static bool SizeFace(TFace& face)
    {
        FT_Face f = face.Face;
        if (FT_IS_SCALABLE(f)) {
            FT_Size_RequestRec request{};
            // This request type scales the span from ascender to descender to the given height,
            // which is in 1/64 pixel.
            request.type = FT_SIZE_REQUEST_TYPE_CELL;
            request.height = GlyphCellSize * 64;
            if (FT_Request_Size(f, &request)) {
                return false;
            }
            int extent = f->ascender - f->descender;
            // The ascender's share of the cell, rounded to the nearest row: ascender 880 and
            // descender -120 give (10560 + 500) / 1000 = 11. A font without a usable extent gets
            // row 10.
            face.Baseline = extent > 0 ? (GlyphCellSize * f->ascender + extent / 2) / extent : GlyphCellSize - 2;
            return true;
        }
        if (f->num_fixed_sizes <= 0) {
            return false;
        }
        int best = 0;
        for (int i = 1; i < f->num_fixed_sizes; ++i) {
            // Bitmap fonts cannot be scaled, so the nearest height is chosen. On a tie, such as 10
            // and 14, the size listed first stays.
            if (std::abs(f->available_sizes[i].height - GlyphCellSize) <
                std::abs(f->available_sizes[best].height - GlyphCellSize)) {
                best = i;
            }
        }
        if (FT_Select_Size(f, best)) {
            return false;
        }
        // Metrics are in 1/64 pixel, and adding 32 rounds to the nearest: 620 gives 652 >> 6 = 10.
        face.Baseline = static_cast<int>((f->size->metrics.ascender + 32) >> 6);
        return true;
    }

    // The faces for a face name, best first.
    size_t ChainFor(const std::string& faceName)
    {
        auto found = ChainOfName.find(faceName);
        if (found != ChainOfName.end()) {
            return found->second;
        }
        std::vector<TLink> chain;
        if (Files.UseFontconfig) {
            // With no path, this link goes straight to the family lookup in Resolve. Being first,
            // it takes precedence over the bitmap fonts.
            chain.push_back({"", faceName, TCharCodes::Unicode, TServes::Both});
        }
        const std::string dir = Files.BitmapDir + '/';
        const bool mincho = faceName == "MyrFace";
        // The order is the priority: a link is reached only for characters that the earlier ones
        // did not render. Nothing is opened while the chain is built.
        chain.push_back({dir + "shnm6x12a.pcf.gz", "", TCharCodes::Unicode, TServes::SingleByte});
        chain.push_back({dir + "shnm6x12r.pcf.gz", "", TCharCodes::Jis0201, TServes::SingleByte});
        chain.push_back({dir + (mincho ? "shnmk12min.pcf.gz" : "shnmk12.pcf.gz"), "", TCharCodes::Jis0208,
                         TServes::DoubleByte});
        chain.push_back({dir + "f12.pcf.gz", "", TCharCodes::Unicode, TServes::DoubleByte});
        chain.push_back({dir + "h12.pcf.gz", "", TCharCodes::Unicode, TServes::SingleByte});
        // With fontconfig on, the family is searched when the fallback file cannot be opened.
        // Pinned files leave it empty, so the result depends on the file alone.
        chain.push_back({Files.FallbackFile, Files.UseFontconfig ? "IPAGothic" : "", TCharCodes::Unicode,
                         TServes::Both});
        Chains.push_back(std::move(chain));
        ChainOfName[faceName] = Chains.size() - 1;
        return Chains.size() - 1;
    }

    TFace* Resolve(TLink& link)
    {
        if (!link.Tried) {
            link.Tried = true;
            if (!link.Path.empty()) {
                link.Face = OpenFace(link.Path, 0, link.Codes);
            }
            if (!link.Face && !link.Family.empty()) {
                link.Face = FindFamily(link.Family);
            }
        }
        return link.Face;
    }

    // A font whose family is exactly the name, through fontconfig.
    TFace* FindFamily(const std::string& faceName)
    {
        std::string family;
        if (!DecodeCp932(faceName, family) || family.empty() || !FcInit()) {
            return nullptr;
        }
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        TFace* face = nullptr;
        for (int i = 0; fonts && i < fonts->nfont && !face; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            // The file string belongs to the font set, so the face must be opened before the set
            // is destroyed below. The loop ends at the first font that opens and can be sized.
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
                face = OpenFace(reinterpret_cast<const char*>(file), index, TCharCodes::Unicode);
            }
        }
        if (fonts) {
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return face;
    }

    // The face's number of the character, 0 when the face cannot show it.
    uint32_t CodeIn(const TFace& face, std::string_view character)
    {
        switch (face.Codes) {
        case TCharCodes::Jis0201:
            return static_cast<unsigned char>(character[0]);
        case TCharCodes::Jis0208: {
            std::string euc;
            if (!ToEuc.Convert(character, euc) || euc.size() != 2) {
                return 0;
            }
            // Clearing the high bit of each EUC byte gives the JIS code: 0x82 0xA0 converts to
            // 0xA4 0xA2 and yields 0x2422. Results of any other length were refused above.
            return (static_cast<unsigned char>(euc[0]) & 0x7F) << 8 | (static_cast<unsigned char>(euc[1]) & 0x7F);
        }
        case TCharCodes::Unicode: {
            std::string utf32;
            if (!ToUtf32.Convert(character, utf32) || utf32.size() != 4) {
                return 0;
            }
            // Joins the little-endian bytes into one code point: 42 30 00 00 becomes 0x3042. A
            // character that converts to more than one code point was refused above.
            return static_cast<unsigned char>(utf32[0]) | static_cast<unsigned char>(utf32[1]) << 8 |
                   static_cast<unsigned char>(utf32[2]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(utf32[3])) << 24;
        }
        }
        return 0;
    }

    // Renders the character with the face at the cell's top-left corner;
    // false when the face has no glyph for it.
    bool Render(TFace& face, std::string_view character, TGlyph& glyph)
    {
        uint32_t code = CodeIn(face, character);
        FT_UInt index = code ? FT_Get_Char_Index(face.Face, code) : 0;
        // Index 0 is FreeType's missing glyph. Treating it as a failure lets the next link try,
        // instead of drawing a placeholder box.
        if (!index || FT_Load_Glyph(face.Face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
            return false;
        }
        const FT_GlyphSlot slot = face.Face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // bitmap_top counts upwards from the baseline, whereas cell rows count downwards: baseline
        // 10 and top 9 put the first bitmap row in row 1.
        const int top = face.Baseline - slot->bitmap_top;
        const int left = slot->bitmap_left;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            // Ink outside the cell is cut off, which also keeps the index into Rows within its 12
            // entries.
            if (y < 0 || y >= GlyphCellSize) {
                continue;
            }
            const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                if (x < 0 || x >= GlyphCellSize) {
                    continue;
                }
                // Every pixel that is not black is ink.
                const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column / 8] >> (7 - column % 8)) & 1
                                                                         : line[column] != 0;
                if (ink) {
                    // The bit order is reversed here: FreeType keeps the leftmost pixel in the
                    // high bit of a byte, while a row keeps it in bit 0. A pixel at x = 3 sets
                    // 0x0008.
                    glyph.Rows[y] |= static_cast<uint16_t>(1u << x);
                }
            }
        }
        return true;
    }

    const TGlyph& Glyph(const std::string& faceName, std::string_view character)
    {
        static const TGlyph empty;
        if (character.empty() || character.size() > 2) {
            return empty;
        }
        const unsigned char first = static_cast<unsigned char>(character[0]);
        // Control bytes have no picture; they return before the cache or a font is consulted.
        if (character.size() == 1 && (first < 0x20 || first == 0x7F)) {
            return empty;
        }
        const size_t chain = ChainFor(faceName);
        // Inserts a blank glyph before searching. If no link can render the character, the blank
        // stays cached and the search is not repeated.
        auto [slot, fresh] = Cache.try_emplace(CellKey(chain, character));
        if (fresh) {
            for (TLink& link : Chains[chain]) {
                if (!ServesCharacter(link.Serves, character)) {
                    continue;
                }
                TFace* face = Resolve(link);
                // Render draws only after the glyph has loaded, so a face that fails leaves the
                // glyph blank for the next link.
                if (face && Render(*face, character, slot->second)) {
                    break;
                }
            }
        }
        return slot->second;
    }
};

TFontBackend::TFontBackend(TFontFiles files) : Impl(std::make_unique<TImpl>(std::move(files))) {}

TFontBackend::~TFontBackend() = default;

const TGlyph& TFontBackend::Glyph(const std::string& faceName, std::string_view character)
{
    return Impl->Glyph(faceName, character);
}

namespace {
TFontBackend* InstalledFonts = nullptr;
}

TFontBackend& Fonts()
{
    if (InstalledFonts) {
        return *InstalledFonts;
    }
    // Built on the first call made while nothing is installed, so installing a backend beforehand
    // avoids opening the default one.
    static TFontBackend defaultFonts;
    return defaultFonts;
}

// Only the pointer is kept. The caller must install another backend or nullptr before destroying
// this one, or Fonts() would return a dangling reference.
void SetFonts(TFontBackend* fonts) { InstalledFonts = fonts; }
