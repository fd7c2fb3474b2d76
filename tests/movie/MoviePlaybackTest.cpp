// The display object plays the demo movie on the headless host: pictures
// scaled into the rectangle on the screen board at their times on the virtual
// clock, the sound on the host's audio stream, the display keys and the
// activation during the movie, and the clean-up on every way out.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>

#include "DemoMovie.h"
#include "DemoMovieFile.h"
#include "host/MovieReader.h"
#include "host/VirtualKeys.h"
#include "spine/DisplayFixture.h"

namespace {

// The movie's length in milliseconds. Multiplying before dividing keeps the rounding loss below
// one millisecond.
constexpr int64_t MovieMs = DemoMovieFrames * 1000 / DemoMovieFramesPerSecond;
// The movie looks at the window's messages at least this often.
constexpr uint64_t MessageMs = 10;

// A rectangle on the 320 x 240 board. The right and bottom edges lie outside it, so one with a
// width or height of 0 contains no pixel.
struct TRect {
    int X, Y, Width, Height;
    bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    // The board pixel at the middle of block 0 to 3 of the movie picture.
    int BlockX(int block) const { return X + (block % 2 * 2 + 1) * Width / 4; }
    // Blocks are numbered row by row. In {80, 60, 160, 120} the middle of block 3 is x = 80 + 3 *
    // 160 / 4 = 200 and y = 60 + 3 * 120 / 4 = 150.
    int BlockY(int block) const { return Y + (block / 2 * 2 + 1) * Height / 4; }
};

// Fills the board with the game's picture before each test, so that a pixel the movie changes
// outside its rectangle, or fails to give back afterwards, shows up in a comparison with
// GamePixel.
struct MoviePlayback : TDisplayFixture, ::testing::Test {
    TDemoMovieFile Movie;
    uint64_t Start = 0;

    void SetUp() override
    {
        Display->SetScreenMode(smWindow);
        Open();
        Display->InMain = true;  // as inside the game loop, where the display keys act
        Host.CapturePixels = true;
        // Presents made while the movie plays count frame 1.
        Host.SetFrameSource([this] { return Display->MoviePlaying ? 1 : 0; });
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                Display->Board->GetScanLine(y)[x] = GamePixel(x, y);
        // Taken last, so that virtual time spent on opening the display does not count as playing
        // time.
        Start = Host.Elapsed();
    }

    void Play(const TRect& rect) { Display->PlayMovie(Movie.Path, rect.X, rect.Y, rect.Width, rect.Height); }
    uint64_t Played() const { return Host.Elapsed() - Start; }

    // The pointers lead into Host.Presents and are no copies, so they must not be used after that
    // list has been cleared or has grown.
    std::vector<const THeadlessPresent*> MoviePresents() const
    {
        std::vector<const THeadlessPresent*> presents;
        for (const THeadlessPresent& present : Host.Presents)
            if (present.Frame == 1)
                presents.push_back(&present);
        return presents;
    }
    static uint32_t At(const THeadlessPresent& present, int x, int y)
    {
        return Rgb565ToRgb(present.Pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)]);
    }
    // Reads the middles of all four blocks without clipping, so each of them has to lie on the
    // board. Tests with a rectangle partly off the screen compare single blocks instead.
    static int FrameShown(const THeadlessPresent& present, const TRect& rect)
    {
        std::array<uint32_t, 4> colours;
        for (int block = 0; block < 4; ++block)
            colours[static_cast<size_t>(block)] = At(present, rect.BlockX(block), rect.BlockY(block));
        return DemoMovieFrameOf(colours);
    }
    // The number of pixels outside the rectangle that differ from the game's.
    static int ChangedOutside(const THeadlessPresent& present, const TRect& rect)
    {
        int changed = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (!rect.Contains(x, y) && present.Pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)] !=
                                                GamePixel(x, y))
                    ++changed;
        return changed;
    }
    // Gives one frame number per present, so a picture shown twice appears twice and an unreadable
    // one appears as -1. It also checks on the way that the game's pixels around the rectangle are
    // untouched.
    std::vector<int> FramesShown(const TRect& rect) const
    {
        std::vector<int> frames;
        for (const THeadlessPresent* present : MoviePresents()) {
            frames.push_back(FrameShown(*present, rect));
            EXPECT_EQ(ChangedOutside(*present, rect), 0) << "at " << present->Time;
        }
        return frames;
    }
    // Holds after a movie that ended by itself as well as after one that was broken off by an
    // exception. The board is looked at only if it still exists, because the close box takes it
    // away.
    void ExpectCleanedUp()
    {
        EXPECT_FALSE(Display->MoviePlaying);
        EXPECT_EQ(Display->MovieRect.Left, 0);
        EXPECT_EQ(Display->MovieRect.Right, 0);
        EXPECT_EQ(Display->MovieRect.Bottom, 0);
        EXPECT_FALSE(Host.AudioStreamOpen());
        EXPECT_EQ(Display->ClockBase(), Display->GetElapsed());  // the frame clock restarted
        if (Display->Board) {
            EXPECT_EQ(ChangedOutside(BoardNow(), {0, 0, 0, 0}), 0);  // the board shows the game again
        }
    }
    // Puts the board into the form of a present, so that ChangedOutside can compare it too. With
    // an empty rectangle that comparison covers the whole board.
    THeadlessPresent BoardNow() const
    {
        THeadlessPresent board;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                board.Pixels.push_back(Display->Board->GetScanLine(y)[x]);
        return board;
    }
};

std::vector<int> Sequence(int count)
{
    std::vector<int> frames;
    for (int k = 0; k < count; ++k)
        frames.push_back(k);
    return frames;
}

// The recorded sound is the movie's tone on both channels, for the whole movie.
void ExpectTone(const std::vector<int16_t>& samples)
{
    size_t frames = samples.size() / 2;
    // This has to be an ASSERT: with a recording that is far too short, the unsigned subtraction
    // for the end of the measured part would wrap around and the loop would read past the samples.
    ASSERT_NEAR(static_cast<double>(frames), MovieMs * MovieSoundRate / 1000.0, 64);
    int peak = 0, rises = 0;
    // A tenth of a second is left out at both ends, so the edges of the sound do not disturb the
    // measurement. Starting above 0 also gives the loop a sample before the first one to compare
    // with.
    size_t from = MovieSoundRate / 10, to = frames - MovieSoundRate / 10;
    for (size_t i = from; i < to; ++i) {
        ASSERT_EQ(samples[2 * i], samples[2 * i + 1]) << i;
        peak = std::max(peak, std::abs(static_cast<int>(samples[2 * i])));
        // A step from below zero to zero or above happens once in each period of the tone, so the
        // steps per second are its frequency: 792 of them in 1.8 seconds would be 440 Hz.
        if (samples[2 * i - 2] < 0 && samples[2 * i] >= 0)
            ++rises;
    }
    double seconds = static_cast<double>(to - from) / MovieSoundRate;
    EXPECT_NEAR(rises / seconds, DemoMovieToneHz, 2);
    EXPECT_NEAR(peak, DemoMovieToneAmplitude, DemoMovieToneAmplitude / 50);
}

TEST_F(MoviePlayback, ShowsEveryFrameInItsRectangleAtItsTimeWithItsSound)
{
    const TRect rect{80, 60, 160, 120};
    Play(rect);
    EXPECT_GE(Played(), static_cast<uint64_t>(MovieMs));
    // The end may be noticed one round of messages late, so the playing time has that much room
    // upwards and none downwards.
    EXPECT_LE(Played(), static_cast<uint64_t>(MovieMs) + MessageMs);
    EXPECT_EQ(FramesShown(rect), Sequence(DemoMovieFrames));
    std::vector<const THeadlessPresent*> presents = MoviePresents();
    ASSERT_EQ(presents.size(), static_cast<size_t>(DemoMovieFrames));
    for (int k = 0; k < DemoMovieFrames; ++k) {
        uint64_t due = Start + static_cast<uint64_t>(k * 1000 / DemoMovieFramesPerSecond);
        // Both times are whole milliseconds and the due time is rounded down, so a picture may be
        // one millisecond early. It may be late by one round of messages.
        EXPECT_GE(presents[static_cast<size_t>(k)]->Time + 1, due) << k;
        EXPECT_LE(presents[static_cast<size_t>(k)]->Time, due + MessageMs) << k;
    }
    EXPECT_EQ(Host.AudioStreamLog, (std::vector<std::string>{"Open", "Close"}));
    ExpectTone(Host.AudioSamples);
    ExpectCleanedUp();
}

TEST_F(MoviePlayback, APartOffTheScreenIsCutAway)
{
    // Of this rectangle the columns 0 to 119 and the rows 200 to 239 are on the board. The middles
    // of blocks 2 and 3 would be at y = 290, so the frame number cannot be read back as a whole.
    const TRect rect{-40, 200, 160, 120};
    Play(rect);
    std::vector<const THeadlessPresent*> presents = MoviePresents();
    ASSERT_EQ(presents.size(), static_cast<size_t>(DemoMovieFrames));
    for (int k = 0; k < DemoMovieFrames; ++k) {
        const THeadlessPresent& present = *presents[static_cast<size_t>(k)];
        // Only the top halves of blocks 0 and 1 are on the board.
        for (int block : {0, 1})
            EXPECT_EQ(OnOff(At(present, rect.BlockX(block), 230)), DemoMovieBlockColour(k, block)) << k;
        // The last visible column and the last row of the board, to show that the picture is cut
        // and not squeezed into the visible part.
        EXPECT_EQ(OnOff(At(present, 119, 239)), DemoMovieBlockColour(k, 1)) << k;
        EXPECT_EQ(ChangedOutside(present, rect), 0) << k;
    }
}

TEST_F(MoviePlayback, ARectangleOfNoSizeOrOffTheScreenShowsNothingAndTheMovieRunsToItsEnd)
{
    // In order: no width, a negative height, starting just right of the screen, ending just left
    // of it (-160 + 160 = 0), and two whose right and bottom edges do not fit into an int.
    const TRect cases[] = {
        {80, 60, 0, 120},       {80, 60, 160, -5},          {320, 60, 160, 120},
        {-160, 60, 160, 120},   {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, -1, -1},
    };
    for (const TRect& rect : cases) {
        // The presents and the start time begin anew for each case, since the host and its clock
        // go on from one case to the next.
        Host.Presents.clear();
        Start = Host.Elapsed();
        Play(rect);
        std::string label = std::to_string(rect.X) + "," + std::to_string(rect.Y) + " " +
                            std::to_string(rect.Width) + "x" + std::to_string(rect.Height);
        EXPECT_GE(Played(), static_cast<uint64_t>(MovieMs)) << label;
        EXPECT_LE(Played(), static_cast<uint64_t>(MovieMs) + MessageMs) << label;
        std::vector<const THeadlessPresent*> presents = MoviePresents();
        // Each frame still leads to a present, although all of them show the game's picture alone.
        EXPECT_EQ(presents.size(), static_cast<size_t>(DemoMovieFrames)) << label;
        for (const THeadlessPresent* present : presents)
            ASSERT_EQ(ChangedOutside(*present, {0, 0, 0, 0}), 0) << label;
    }
}

TEST_F(MoviePlayback, TheDisplayKeysKeepTheGamePixelsAndTheMovieGoesOn)
{
    const TRect rect{80, 60, 160, 120};
    // F5 zooms the window half a second into the movie, and F4 goes to full screen half a second
    // later, so both changes meet a movie that is already running.
    Host.AtMs(Start + 500, THeadlessInput::Down(VK_F5));
    Host.AtMs(Start + 510, THeadlessInput::Up(VK_F5));
    Host.AtMs(Start + 1000, THeadlessInput::Down(VK_F4));
    Host.AtMs(Start + 1010, THeadlessInput::Up(VK_F4));
    Play(rect);
    EXPECT_LE(Played(), static_cast<uint64_t>(MovieMs) + MessageMs);
    std::vector<int> frames = FramesShown(rect);
    // Each mode change shows the current picture again at once.
    std::vector<int> distinct(frames.begin(), std::unique(frames.begin(), frames.end()));
    EXPECT_EQ(distinct, Sequence(DemoMovieFrames));
    // std::unique moves the elements but does not shorten the vector, so its size still counts the
    // two repeated pictures, one for each mode change.
    EXPECT_EQ(frames.size(), static_cast<size_t>(DemoMovieFrames + 2));
    auto firstAtOrAfter = [&](uint64_t time) {
        for (const THeadlessPresent* present : MoviePresents())
            if (present->Time >= time)
                return present;
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile here.
        return static_cast<const THeadlessPresent*>(nullptr);
    };
    const THeadlessPresent* zoomed = firstAtOrAfter(Start + 500);
    ASSERT_TRUE(zoomed);
    EXPECT_LE(zoomed->Time, Start + 500 + MessageMs);
    EXPECT_EQ(zoomed->Dest, (THostRect{0, 0, 640, 480}));
    const THeadlessPresent* full = firstAtOrAfter(Start + 1000);
    ASSERT_TRUE(full);
    EXPECT_LE(full->Time, Start + 1000 + MessageMs);
    EXPECT_TRUE(full->FullScreen);
    EXPECT_FALSE(MoviePresents().back()->Pixels.empty());
    EXPECT_TRUE(MoviePresents().back()->FullScreen);
}

TEST_F(MoviePlayback, WhileInactiveTheFramesSoundAndClockStandStill)
{
    const TRect rect{80, 60, 160, 120};
    Host.AtMs(Start + 500, THeadlessInput::Deactivation());
    Host.AtMs(Start + 1500, THeadlessInput::Activation());
    Play(rect);
    // The pause begins when the movie sees the deactivation.
    EXPECT_GE(Played(), static_cast<uint64_t>(MovieMs + 1000) - MessageMs);
    // The deactivation at 500 is seen by 510 at the latest and the activation comes at 1500, so
    // the pause adds between 990 and 1000 milliseconds.
    EXPECT_LE(Played(), static_cast<uint64_t>(MovieMs + 1000));
    for (const THeadlessPresent* present : MoviePresents())
        EXPECT_FALSE(present->Time > Start + 500 && present->Time < Start + 1500) << present->Time;
    EXPECT_EQ(FramesShown(rect), Sequence(DemoMovieFrames));
    EXPECT_EQ(Host.AudioStreamLog, (std::vector<std::string>{"Open", "Pause", "Resume", "Close"}));
    // The sound still has the length and the tone of the whole movie, so the pause neither lost
    // samples nor added silence.
    ExpectTone(Host.AudioSamples);
}

TEST_F(MoviePlayback, WithoutMoviesNothingHappens)
{
    Display->UseMovie = false;
    Play({80, 60, 160, 120});
    // The call returns without any virtual time passing, and neither a present nor an audio stream
    // comes of it.
    EXPECT_EQ(Played(), 0u);
    EXPECT_TRUE(Host.Presents.empty());
    EXPECT_TRUE(Host.AudioStreamLog.empty());
}

TEST_F(MoviePlayback, WithoutAnAudioDeviceTheMoviePlaysSilently)
{
    Host.FailAudioStream(true);
    const TRect rect{80, 60, 160, 120};
    Play(rect);
    // The pictures must not depend on the audio stream: the full sequence is shown even though the
    // stream fails to open.
    EXPECT_EQ(FramesShown(rect), Sequence(DemoMovieFrames));
    EXPECT_TRUE(Host.AudioSamples.empty());
}

TEST_F(MoviePlayback, AFileItCannotPlayRaisesTheReadersReason)
{
    const std::string notAMovie = Movie.Folder.Write("Movie/Note.avi", "not a movie at all");
    struct TCase {
        std::string Path, Message;
    } cases[] = {
        {Movie.Folder.Path() + "Movie/None.avi",
         "DirectShow Error(" + Movie.Folder.Path() + "Movie/None.avi: No such file or directory)"},
        {notAMovie, "DirectShow Error(Invalid data found when processing input)"},
    };
    // Both files fail before the first picture. ADD_FAILURE catches the case that no exception
    // comes, and the clean-up has to hold here as well.
    for (const TCase& c : cases) {
        try {
            Display->PlayMovie(c.Path, 80, 60, 160, 120);
            ADD_FAILURE() << c.Path << " played";
        } catch (const EDirectShowError& error) {
            EXPECT_EQ(error.Message, c.Message);
        }
        EXPECT_TRUE(Host.Presents.empty());
        ExpectCleanedUp();
    }
}

// True for T and for types derived from it. As a plain function for each T it can be stored in the
// table of cases below.
template <typename T>
bool Is(const std::exception& e)
{
    return dynamic_cast<const T*>(&e) != nullptr;
}

TEST_F(MoviePlayback, F12AnErrorAndTheCloseBoxCleanUpBeforeTheyGoOn)
{
    // The display refuses full screen, so F4 fails in its key handler.
    Host.RefuseMode(320, 240);
    Host.RefuseMode(640, 480);
    // The close box has to stay the last case: it closes the form and the board goes with it, so
    // no movie could be checked after it.
    struct TCase {
        int Key;  // 0: the close box
        std::function<bool(const std::exception&)> Expected;
    } cases[] = {
        {VK_F12, Is<EOrvaneDrawReset>},
        {VK_F4, Is<EDirectDrawError>},
        {0, Is<EOrvaneDrawAbort>},
    };
    for (const TCase& c : cases) {
        Start = Host.Elapsed();
        Host.AtMs(Start + 700, c.Key ? THeadlessInput::Down(c.Key) : THeadlessInput::CloseRequest());
        Host.AtMs(Start + 710, THeadlessInput::Up(c.Key));
        bool raised = false;
        try {
            Play({80, 60, 160, 120});
        } catch (const std::exception& e) {
            // An exception of another type leaves this false, so the wrong kind of error fails the
            // case just as no error does.
            raised = c.Expected(e);
        }
        EXPECT_TRUE(raised) << c.Key;
        // The error box comes after the clean-up, from the idle handler.
        EXPECT_TRUE(Host.Boxes.empty());
        EXPECT_GE(Played(), 700u);
        EXPECT_LE(Played(), 700u + MessageMs);
        ExpectCleanedUp();
        // The log grows over all the cases, so just its last entry is looked at.
        EXPECT_EQ(Host.AudioStreamLog.back(), "Close");
    }
    EXPECT_FALSE(Display->Board);  // the close box closed the form
}

}  // namespace
