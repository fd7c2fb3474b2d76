// The movie reader on the demo movie: pictures and sound in time order, from
// a file and from memory alike, and its refusals.

#include <gtest/gtest.h>


#include "DemoMovie.h"
#include "DemoMovieFile.h"
#include "host/MovieReader.h"
#include "support/AudioFiles.h"
#include "support/MovieFiles.h"

namespace {

// What one pass through a movie gives. Sound holds the left and right samples in turn, so two
// entries make up one moment of sound.
struct TReadThrough {
    std::vector<int64_t> PictureTimes;
    std::vector<int> Frames;
    std::vector<int16_t> Sound;
    int64_t End = 0;
};

// Reads to the end and keeps what it finds, so that two readers can be compared afterwards. The
// sizes and the sound times are checked on the way, for each item.
TReadThrough ReadThrough(TMovieReader& reader)
{
    TReadThrough result;
    for (TMovieItem item; (item = reader.Read()) != TMovieItem::End;) {
        if (item == TMovieItem::Sound) {
            // A sound item starts where the sound before it ended, so this is checked before its
            // samples are added. With 88200 samples read, which are 44100 pairs, the next item is
            // due at 1000 milliseconds.
            EXPECT_EQ(reader.ItemTime(), static_cast<int64_t>(result.Sound.size() / 2) * 1000 / MovieSoundRate);
            result.Sound.insert(result.Sound.end(), reader.Sound().begin(), reader.Sound().end());
            continue;
        }
        result.PictureTimes.push_back(reader.ItemTime());
        // Reached for picture items alone, as the sound has already gone back to the top of the
        // loop.
        TMoviePicture picture = reader.ConvertPicture();
        EXPECT_EQ(picture.Width, DemoMovieWidth);
        EXPECT_EQ(picture.Height, DemoMovieHeight);
        std::array<uint32_t, 4> colours;
        for (int block = 0; block < 4; ++block) {
            int x = block % 2 * DemoMovieWidth / 2 + DemoMovieWidth / 4;
            int y = block / 2 * DemoMovieHeight / 2 + DemoMovieHeight / 4;
            // Stride counts pixels and not bytes, since it is used as an index into Pixels. It may
            // differ from the width, so rows are found through it.
            colours[static_cast<size_t>(block)] = Rgb565ToRgb(picture.Pixels[y * picture.Stride + x]);
        }
        result.Frames.push_back(DemoMovieFrameOf(colours));
    }
    result.End = reader.EndTime();
    return result;
}

TEST(MovieReader, ReadsTheDemoMoviesPicturesAndSoundInOrder)
{
    TDemoMovieFile movie;
    TMovieReader reader;
    ASSERT_EQ(reader.Open(movie.Path), TMovieOpen::Opened) << reader.ErrorText();
    EXPECT_TRUE(reader.HasPicture());
    EXPECT_TRUE(reader.HasSound());
    TReadThrough read = ReadThrough(reader);
    ASSERT_EQ(read.Frames.size(), static_cast<size_t>(DemoMovieFrames));
    for (int k = 0; k < DemoMovieFrames; ++k) {
        EXPECT_EQ(read.Frames[static_cast<size_t>(k)], k);
        // The reader may round a time differently from the division here, so one millisecond is
        // allowed.
        EXPECT_NEAR(read.PictureTimes[static_cast<size_t>(k)], k * 1000 / DemoMovieFramesPerSecond, 1) << k;
    }
    EXPECT_EQ(read.End, 2000);
    // Two seconds at 44.1 kHz, give or take the resampler's filter.
    EXPECT_NEAR(static_cast<double>(read.Sound.size()) / 2, 2 * MovieSoundRate, 64);

    // The bytes are declared before the reader that uses them, so they outlive it.
    std::vector<uint8_t> bytes = movie.Bytes();
    TMovieReader fromMemory;
    ASSERT_EQ(fromMemory.OpenMemory(bytes.data(), bytes.size()), TMovieOpen::Opened) << fromMemory.ErrorText();
    TReadThrough again = ReadThrough(fromMemory);
    EXPECT_EQ(again.Frames, read.Frames);
    EXPECT_EQ(again.PictureTimes, read.PictureTimes);
    // The sound has to match sample by sample, without the room given to its length above.
    EXPECT_EQ(again.Sound, read.Sound);
}

TEST(MovieReader, RefusesWhatItCannotPlayAndSaysWhy)
{
    TDemoMovieFile movie;
    std::vector<uint8_t> bytes = movie.Bytes();
    // The first 200 bytes are a genuine start of the movie, so this input passes a look at the
    // signature and has to fail further on.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 200);
    const std::string text = "not a movie at all";
    std::vector<uint8_t> garbage(text.begin(), text.end());
    // A WAVE file is RIFF too, but not one of the movie containers.
    const std::string wave = WaveBytes(ConstantWave(0, 16));
    std::vector<uint8_t> waveBytes(wave.begin(), wave.end());
    for (const std::vector<uint8_t>* input : {&garbage, &truncated, &waveBytes}) {
        TMovieReader reader;
        EXPECT_EQ(reader.OpenMemory(input->data(), input->size()), TMovieOpen::Refused);
        EXPECT_FALSE(reader.ErrorText().empty());
    }
    // A name is only ever a file, never one of FFmpeg's protocols.
    for (const std::string& path : {movie.Folder.Path() + "Movie/None.avi", "concat:" + movie.Path,
                                    std::string("http://localhost/movie.avi")}) {
        TMovieReader missing;
        EXPECT_EQ(missing.Open(path), TMovieOpen::Refused);
        // The movie behind "concat:" does exist, so a reader that understood the prefix would open
        // it. Instead the whole text is taken as a file name, and the message repeats it
        // unchanged.
        EXPECT_EQ(missing.ErrorText(), path + ": No such file or directory");
    }
}

TEST(MovieReader, APictureWiderThanTheLimitIsRefusedAndTheSoundStillPlays)
{
    // The limit itself is still allowed and one pixel more is not, so both sides of the border are
    // tried.
    for (int width : {MovieMaxSide, MovieMaxSide + 1}) {
        TRawAviShape shape;
        shape.Width = width;
        shape.Height = 2;
        std::string bytes = RawAviBytes(shape);
        TMovieReader reader;
        // Opening succeeds in both cases, because a movie whose picture is refused still has sound
        // to play.
        ASSERT_EQ(reader.OpenMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), TMovieOpen::Opened)
            << reader.ErrorText();
        EXPECT_EQ(reader.HasPicture(), width <= MovieMaxSide) << width;
        EXPECT_TRUE(reader.HasSound());
        int pictures = 0;
        size_t sound = 0;
        for (TMovieItem item; (item = reader.Read()) != TMovieItem::End;) {
            if (item == TMovieItem::Picture) {
                TMoviePicture picture = reader.ConvertPicture();
                EXPECT_EQ(picture.Width, width);
                // Grey 20 + 40 k, as RGB565.
                EXPECT_EQ(Rgb565ToRgb(picture.Pixels[0]) >> 16 & 0xF8, (20u + 40u * pictures) & 0xF8);
                // Raised after the check, because the number of pictures so far is the k of the
                // grey. For the second picture that is 20 + 40 = 60, and the five red bits of
                // RGB565 keep 56 of it.
                ++pictures;
            } else {
                sound += reader.Sound().size() / 2;
            }
        }
        // A refused picture gives no picture items at all, so the loop sees sound alone.
        EXPECT_EQ(pictures, width <= MovieMaxSide ? shape.Frames : 0) << width;
        // 2400 samples at 8 kHz are 0.3 s.
        EXPECT_NEAR(static_cast<double>(sound), 0.3 * MovieSoundRate, 64) << width;
        // The end stays at 300 milliseconds without the pictures too, so it does not hang on them.
        EXPECT_EQ(reader.EndTime(), 300) << width;
    }
}

}  // namespace
