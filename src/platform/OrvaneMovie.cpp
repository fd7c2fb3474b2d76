/*
 * Plays a movie on the screen board and holds the caller until it ends. PlayMovie opens the file,
 * saves the board and hands over to Play, which reads pictures and sound in turn, waits for the
 * time of each and draws through UpdateMovieRect. Window messages are processed during the waits,
 * so an exception can leave from there; the clean-up object then restores the board and restarts
 * the frame clock.
 */
#include "platform/OrvaneMovie.h"

#include <algorithm>

#include "host/Application.h"
#include "host/FileNames.h"
#include "platform/OrvaneDraw.h"

namespace {
// Sound goes to the audio stream this far ahead of its time, so that the
// device never runs dry while the pictures wait for theirs.
constexpr int64_t SoundLeadMs = 250;
// The longest sleep between two looks at the window's messages.
constexpr int64_t MessageIntervalMs = 10;

// Adding as unsigned wraps on overflow, where a signed addition would be undefined.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
}  // namespace

TOrvaneMovie::TOrvaneMovie(int x, int y, int width, int height)
    : FLeft(x), FTop(y), FWidth(width), FHeight(height)
{
}

void TOrvaneMovie::Open(const std::string& fileName)
{
    std::string native = ResolveFileName(fileName);
    // A name that resolves to nothing is passed on as given, so the reader decides the outcome.
    switch (FReader.Open(native.empty() ? fileName : native)) {
    case TMovieOpen::Opened: return;
    case TMovieOpen::Unusable: throw EDirectShowError();
    case TMovieOpen::Refused: throw EDirectShowError(FReader.ErrorText());
    }
}

int64_t TOrvaneMovie::Now() const
{
    // The 32-bit unsigned difference stays right when the host's counter wraps: a start of
    // 4294967290 and a time of 10 give 16.
    return static_cast<int64_t>(static_cast<uint32_t>(Host().TimeGetTime() - FStart)) - FPaused;
}

void TOrvaneMovie::WaitUntil(TOrvaneDraw& display, int64_t time, bool sound)
{
    for (;;) {
        // This throws once the application is terminating, which is how closing the program ends a
        // movie.
        display.ProcessMessages();
        if (!Application.Active()) {
            uint32_t pausedAt = Host().TimeGetTime();
            if (sound)
                Host().PauseAudioStream(true);
            // The cursor shows and hides with the activation (UpdateCursor).
            while (!Application.Active()) {
                Host().WaitEvent();
                display.ProcessMessages();
            }
            if (sound)
                Host().PauseAudioStream(false);
            // Time spent inactive is taken off the movie's clock: after a pause of 3000 ms, every
            // later item comes 3000 ms later on the host's clock.
            FPaused += static_cast<uint32_t>(Host().TimeGetTime() - pausedAt);
        }
        int64_t now = Now();
        if (now >= time)
            return;
        Host().Sleep(static_cast<uint32_t>(std::min(time - now, MessageIntervalMs)));
    }
}

void TOrvaneMovie::Play(TOrvaneDraw& display, bool sound)
{
    FStart = Host().TimeGetTime();
    FPaused = 0;
    for (TMovieItem item; (item = FReader.Read()) != TMovieItem::End;) {
        if (item == TMovieItem::Sound) {
            // Sound due at 1000 is queued from 750 on. A target below zero is already past and
            // causes no wait.
            WaitUntil(display, FReader.ItemTime() - SoundLeadMs, sound);
            if (sound)
                Host().QueueAudio(FReader.Sound().data(), FReader.Sound().size() / 2);
        } else {
            WaitUntil(display, FReader.ItemTime(), sound);
            TakePicture();
            display.UpdateMovieRect();
        }
    }
    // Keeps the last picture up, and the audio stream open, until the movie's end time.
    WaitUntil(display, FReader.EndTime(), sound);
}

void TOrvaneMovie::DrawPicture(TOrvaneBoard& board)
{
    if (!FPicture.Pixels || FWidth <= 0 || FHeight <= 0)
        return;
    int64_t left = std::max<int64_t>(FLeft, 0), right = std::min<int64_t>(FLeft + FWidth, board.Width());
    int64_t top = std::max<int64_t>(FTop, 0), bottom = std::min<int64_t>(FTop + FHeight, board.Height());
    if (left >= right || top >= bottom)
        return;
    // Nearest neighbour: the source pixel under each board pixel's centre.
    FColumns.resize(static_cast<size_t>(right - left));
    // Columns count from the uncut left edge, so clipping does not shift the picture. For a
    // picture 320 wide shown 640 wide, column 5 takes 11 * 320 / 1280 = 2.
    for (int64_t x = left; x < right; ++x)
        FColumns[static_cast<size_t>(x - left)] =
            static_cast<int>((2 * (x - FLeft) + 1) * FPicture.Width / (2 * FWidth));
    for (int64_t y = top; y < bottom; ++y) {
        int64_t sourceY = (2 * (y - FTop) + 1) * FPicture.Height / (2 * FHeight);
        // Pixels points to 16-bit values, so Stride counts pixels here, not bytes.
        const uint16_t* source = FPicture.Pixels + sourceY * FPicture.Stride;
        uint16_t* line = board.GetScanLine(static_cast<int>(y)) + left;
        for (int column : FColumns)
            *line++ = source[column];
    }
}

void TOrvaneMovie::SaveBoard(const TOrvaneBoard& board)
{
    FSavedBoard.SetSize(board.Width(), board.Height());
    FSavedBoard.CopyBoard(0, 0, {0, 0, board.Width(), board.Height()}, board);
}

void TOrvaneMovie::RestoreBoard(TOrvaneBoard& board) const
{
    board.CopyBoard(0, 0, {0, 0, FSavedBoard.Width(), FSavedBoard.Height()}, FSavedBoard);
}

// --- The display object's movie calls ---

void TOrvaneDraw::PlayMovie(const std::string& fileName, int x, int y, int width, int height)
{
    if (!UseMovie)
        return;
    // Each movie starts with a fresh reader.
    TOrvaneMovie movie(x, y, width, height);
    MovieRect = {x, y, WrapAdd(x, width), WrapAdd(y, height)};
    bool sound = false;
    // Whatever the outcome: the movie's state goes, the sound stops, the
    // board shows the game again and the frame clock restarts, before an
    // error or a reset goes on.
    struct TCleanUp {
        TOrvaneDraw& Display;
        TOrvaneMovie& Movie;
        bool& Sound;
        ~TCleanUp()
        {
            Display.MoviePlaying = false;
            // The movie is a local of PlayMovie, so the pointer must not outlive it.
            Display.FMovie = nullptr;
            if (Sound)
                Host().CloseAudioStream();
            // Closing the form during the movie frees the board, and then there is nothing to
            // restore.
            if (Display.Board)
                Movie.RestoreBoard(*Display.Board);
            Display.MovieRect = {};
            Display.UpdateMovieRect();
            Display.ResetClock();
        }
    } cleanUp{*this, movie, sound};
    // Opened only after the clean-up object exists, so that a refused file also clears MovieRect
    // and restarts the clock.
    movie.Open(fileName);
    // If the audio stream does not open, the movie plays silently with the same timing.
    sound = movie.Reader().HasSound() && Host().OpenAudioStream();
    if (Board)
        movie.SaveBoard(*Board);
    FMovie = &movie;
    UpdateMovieRect();
    // From here UpdateMovieRect draws, and AppException sends an error from a message handler back
    // through this call.
    MoviePlaying = true;
    movie.Play(*this, sound);
}

void TOrvaneDraw::UpdateMovieRect()
{
    if (!MoviePlaying || !FMovie || !Board)
        return;
    FMovie->DrawPicture(*Board);
    Present();
}
