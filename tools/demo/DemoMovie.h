#pragma once
// The demo's movie, Movie/Theatre.avi: MPEG-4 pictures and PCM sound in AVI,
// encoded with FFmpeg's own encoders when the demo is written, bit-exact, so
// every build writes the same bytes. Each picture is four flat blocks (2 x 2)
// whose colours code its frame number; the sound is a steady tone.

#include <cstdint>

inline constexpr const char* DemoMovieName = "Theatre";
inline constexpr int DemoMovieWidth = 128, DemoMovieHeight = 96;
inline constexpr int DemoMovieFramesPerSecond = 15, DemoMovieFrames = 30;  // two seconds
inline constexpr int DemoMovieSoundRate = 11025;                           // mono, 16-bit
inline constexpr int DemoMovieToneHz = 441, DemoMovieToneAmplitude = 8000;

// The colour (0xRRGGBB) of block 0 to 3 (top left, top right, bottom left,
// bottom right) of a frame. Each channel is 0 or 255, so a block is a digit
// of three bits (red 4, green 2, blue 1): blocks 0 and 1 hold the frame number
// in octal, low digit first, and blocks 2 and 3 their complements to 7.
uint32_t DemoMovieBlockColour(int frame, int block);
