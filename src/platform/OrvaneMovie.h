#pragma once
// One movie as the display object plays it: a fresh reader, the game
// rectangle its pictures are scaled into on the screen board, the movie's
// own clock on the host's clock, and what the board held before the movie.

#include <cstdint>
#include <string>
#include <vector>

#include "host/MovieReader.h"
#include "platform/OrvaneBoard.h"

class TOrvaneDraw;

class TOrvaneMovie {
public:
    // The game rectangle (x, y, width, height); one of zero or negative size
    // shows no picture, and the parts off the board are cut away.
    TOrvaneMovie(int x, int y, int width, int height);

    // Raises EDirectShowError when the file cannot be played.
    void Open(const std::string& fileName);
    TMovieReader& Reader() { return FReader; }

    // Reads the movie through, each picture and block of sound at its time,
    // through the display's board, Present and message processing. With
    // sound, the host's audio stream must be open.
    void Play(TOrvaneDraw& display, bool sound);

    // The reader's last picture becomes the one shown.
    void TakePicture() { FPicture = FReader.ConvertPicture(); }
    // Scales the picture shown into the rectangle on the board, clipped;
    // nothing before the first picture.
    void DrawPicture(TOrvaneBoard& board);

    // What the board shows before the movie and gets back after it.
    void SaveBoard(const TOrvaneBoard& board);
    void RestoreBoard(TOrvaneBoard& board) const;

private:
    int64_t Now() const;
    // Processes messages at least once and until the movie's clock reaches
    // time; while the application is inactive, the sound and the clock stand
    // still.
    void WaitUntil(TOrvaneDraw& display, int64_t time, bool sound);

    TMovieReader FReader;
    int64_t FLeft, FTop, FWidth, FHeight;
    TMoviePicture FPicture;
    std::vector<int> FColumns;  // source column of each board column drawn
    TOrvaneBoard FSavedBoard;
    uint32_t FStart = 0;   // host milliseconds when the movie started
    int64_t FPaused = 0;   // milliseconds spent inactive since
};
