// Text from game data drawn into a sheet: any bytes, any position, any
// colour. The first three bytes give x, y (signed) and the colour, the
// fourth the sheet's width; the rest is the text. Nothing may be written
// outside the sheet (the sanitizers watch), and every pixel drawn is a text
// colour or the shadow.

#include "FuzzTarget.h"

#include "host/FontBackend.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

#include <string>

namespace {

TQelSystemGraphic& Graphic()
{
    static TFontBackend fonts(TFontFiles::Pinned());
    static TQelSystemGraphic* graphic = [] {
        SetFonts(&fonts);
        auto* made = new TQelSystemGraphic;
        made->SystemSheet.CopyFromBitmap(BuildSystemGraphic(), 0, 0);
        made->SetFontKind(0);
        return made;
    }();
    return *graphic;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    if (size < 4) {
        return;
    }
    const int x = static_cast<int8_t>(data[0]);
    const int y = static_cast<int8_t>(data[1]);
    const int colour = static_cast<int8_t>(data[2]);
    const int width = 1 + data[3];
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    TQelSystemGraphic& graphic = Graphic();
    graphic.SetFontKind(colour & 1);
    TOrvaneSheet sheet;
    sheet.SetSize(width, 40);
    graphic.DrawText(sheet, x, y, text, colour);
    using namespace SystemGraphicIndex;
    for (int row = 0; row < sheet.Height(); ++row) {
        for (int column = 0; column < sheet.Width(); ++column) {
            const int index = sheet.GetScanLine(row)[column];
            FuzzCheck(index == 0 || index == TextShadow || (index >= FontColour && index < FontColour + 80),
                      "a drawn pixel is a text colour or the shadow");
        }
    }
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    return {
        Bytes(std::string("\x00\x00\x00\x63", 4) + "A$A$$\x01$1$"),
        Bytes(std::string("\x52\x00\x13\x63", 4) + "\x81\x41\x82\xA0\x8A\xBF"),
        Bytes(std::string("\xFA\xFE\xEC\x20", 4) + "\xB1\x87\x40 end\x82"),
    };
}
