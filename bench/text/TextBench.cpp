// Text drawing through the system graphic: a line of Japanese text the
// first time (glyphs rendered by the fonts) and afterwards (from the cache).
// Beside each, in the same iterations, FreeType alone doing the least that
// line needs: opening the two 12-pixel bitmap faces that serve it and
// rendering each character for the first time; only the rendering for the
// cached line.

#include "host/CodePage.h"
#include "host/FontBackend.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// "Japanese text, twelve pixels." and some letters, in the code page.
const std::string Line =
    "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x81\x41\x82\x50\x82\x51"
    "\x83\x73\x83\x4e\x83\x5a\x83\x8b\x81\x42 Potion x 12";

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The line's characters as FreeType finds them: letters by their code in the
// half-width face, double-byte characters by their JIS X 0208 code in the
// kanji face (what the pinned fonts serve this line from).
class TFreeTypeAlone {
public:
    TFreeTypeAlone()
    {
        TCodePageConverter toEuc("EUC-JP-MS");
        for (size_t i = 0; i < Line.size();) {
            size_t length = CharLengthAt(Line, i);
            std::string euc;
            if (length == 1)
                FCodes.push_back({0, static_cast<unsigned char>(Line[i])});
            else if (toEuc.Convert(std::string_view(Line).substr(i, 2), euc) && euc.size() == 2)
                FCodes.push_back({1, (uint32_t(uint8_t(euc[0])) & 0x7F) << 8 | (uint8_t(euc[1]) & 0x7F)});
            i += length;
        }
        if (FT_Init_FreeType(&FLibrary))
            throw std::runtime_error("no FreeType");
    }
    ~TFreeTypeAlone()
    {
        Close();
        FT_Done_FreeType(FLibrary);
    }

    void Open()
    {
        const std::string dir = TFontFiles::Pinned().BitmapDir + '/';
        const char* files[2] = {"shnm6x12a.pcf.gz", "shnmk12.pcf.gz"};
        for (int i = 0; i < 2; ++i) {
            if (FT_New_Face(FLibrary, (dir + files[i]).c_str(), 0, &FFaces[i]) || FT_Select_Size(FFaces[i], 0))
                throw std::runtime_error(std::string("cannot open ") + files[i]);
            if (!FFaces[i]->charmap && FFaces[i]->num_charmaps > 0)
                FT_Set_Charmap(FFaces[i], FFaces[i]->charmaps[0]);
        }
    }
    void Close()
    {
        for (FT_Face& face : FFaces)
            if (face) {
                FT_Done_Face(face);
                face = nullptr;
            }
    }
    // Every character of the line rendered as a 1-bit bitmap; the number of ink bytes seen.
    int Render()
    {
        int ink = 0;
        for (auto [face, code] : FCodes) {
            FT_UInt index = FT_Get_Char_Index(FFaces[face], code);
            if (index && FT_Load_Glyph(FFaces[face], index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
                ink += FFaces[face]->glyph->bitmap.rows > 0 && FFaces[face]->glyph->bitmap.buffer[0] != 0;
        }
        return ink;
    }

private:
    std::vector<std::pair<int, uint32_t>> FCodes;
    FT_Library FLibrary = nullptr;
    FT_Face FFaces[2] = {nullptr, nullptr};
};

class TFixture {
public:
    TFixture()
    {
        SetFonts(&Fonts);
        Graphic.SystemSheet.CopyFromBitmap(BuildSystemGraphic(), 0, 0);
        Graphic.SetFontKind(0);
        Target.SetSize(320, 32);
    }
    ~TFixture() { SetFonts(nullptr); }

    TFontBackend Fonts{TFontFiles::Pinned()};
    TQelSystemGraphic Graphic;
    TOrvaneSheet Target;
};

void ReportBeside(benchmark::State& state, double ours, double freeType)
{
    double iterations = double(state.iterations());
    state.counters["ours_us"] = ours / iterations * 1e6;
    state.counters["freetype_alone_us"] = freeType / iterations * 1e6;
    state.counters["ratio_freetype_alone"] = ours / freeType;
}

void DrawLineFirstTime(benchmark::State& state)
{
    TFreeTypeAlone freeType;
    double ours = 0, alone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<TFixture>();
        state.ResumeTiming();
        auto t0 = TClock::now();
        fixture->Graphic.DrawText(fixture->Target, 8, 8, Line, 0);
        auto t1 = TClock::now();
        freeType.Open();
        benchmark::DoNotOptimize(freeType.Render());
        auto t2 = TClock::now();
        state.PauseTiming();
        freeType.Close();
        fixture.reset();
        state.ResumeTiming();
        ours += Seconds(t0, t1);
        alone += Seconds(t1, t2);
    }
    ReportBeside(state, ours, alone);
}
BENCHMARK(DrawLineFirstTime)->Unit(benchmark::kMicrosecond);

void DrawLineCached(benchmark::State& state)
{
    TFixture fixture;
    fixture.Graphic.DrawText(fixture.Target, 8, 8, Line, 0);
    TFreeTypeAlone freeType;
    freeType.Open();
    double ours = 0, alone = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        fixture.Graphic.DrawText(fixture.Target, 8, 8, Line, 0);
        benchmark::DoNotOptimize(fixture.Target.GetScanLine(10));
        auto t1 = TClock::now();
        benchmark::DoNotOptimize(freeType.Render());
        auto t2 = TClock::now();
        ours += Seconds(t0, t1);
        alone += Seconds(t1, t2);
    }
    ReportBeside(state, ours, alone);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Line.size()));
}
BENCHMARK(DrawLineCached)->Unit(benchmark::kMicrosecond);

}  // namespace
