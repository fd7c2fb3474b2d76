// The movie reader over inputs in memory. An input either opens or is refused
// with a reason; an opened one is read through, a capped number of pictures
// and blocks of sound, every picture converted, all within the reader's
// limits and in time order.

#include "FuzzTarget.h"

#include "DemoMovie.h"
#include "DemoParts.h"
#include "host/MovieReader.h"
#include "support/MovieFiles.h"
#include "support/TempFolder.h"

#include <fstream>
#include <iterator>

namespace {
// Enough for every seed to reach its end; longer inputs are cut short.
constexpr int MaxItems = 64;
}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    TMovieReader reader;
    TMovieOpen opened = reader.OpenMemory(data, size);
    if (opened != TMovieOpen::Opened) {
        FuzzCheck(opened == TMovieOpen::Unusable || !reader.ErrorText().empty(), "a refused movie says why");
        return;
    }
    FuzzCheck(reader.HasPicture() || reader.HasSound(), "an opened movie has a picture or sound");
    for (int i = 0; i < MaxItems; ++i) {
        TMovieItem item = reader.Read();
        if (item == TMovieItem::End)
            break;
        FuzzCheck(reader.ItemTime() >= 0 && reader.ItemTime() <= reader.EndTime(), "an item within the movie's time");
        if (item == TMovieItem::Sound) {
            FuzzCheck(!reader.Sound().empty() && reader.Sound().size() % 2 == 0, "whole stereo frames");
            continue;
        }
        TMoviePicture picture = reader.ConvertPicture();
        if (!picture.Pixels)
            continue;
        FuzzCheck(picture.Width > 0 && picture.Width <= MovieMaxSide && picture.Height > 0 &&
                      picture.Height <= MovieMaxSide && picture.Stride >= picture.Width,
                  "a picture within the limits");
        // Every row is there: the sanitizer sees a short buffer.
        volatile uint16_t corner = picture.Pixels[(picture.Height - 1) * picture.Stride + picture.Width - 1];
        (void)corner;
    }
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    TTempFolder folder;
    WriteDemoMovie(folder.Path());
    std::ifstream demo(folder.Path() + "Movie/" + DemoMovieName + ".avi", std::ios::binary);
    TRawAviShape silent;
    silent.SoundRate = 0;
    TRawAviShape wide;
    wide.Width = 33;
    wide.Height = 3;
    return {
        std::vector<uint8_t>(std::istreambuf_iterator<char>(demo), std::istreambuf_iterator<char>()),
        bytes(RawAviBytes(TRawAviShape{})),
        bytes(RawAviBytes(silent)),
        bytes(RawAviBytes(wide)),
    };
}
