#pragma once
// Reads a movie (AVI or MPEG) with FFmpeg, in the order of its file: each
// picture with its time, converted to RGB565 at its own size when asked, and
// its sound resampled to 44.1 kHz stereo 16-bit. Both hosts share it; the
// display object paces and shows what it reads. The bytes come from a file
// that we open or from memory, never through FFmpeg's own protocols, so a
// movie's name cannot reach another file or the network.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Converted pictures and their buffers: a picture is refused when a side
// exceeds this, before anything is allocated for it.
inline constexpr int MovieMaxSide = 4096;
inline constexpr int MovieSoundRate = 44100;  // stereo, 16-bit

struct TMoviePicture {
    int Width = 0, Height = 0;
    int Stride = 0;                    // pixels per row
    const uint16_t* Pixels = nullptr;  // RGB565, top row first
};

enum class TMovieOpen {
    Opened,
    Unusable,  // the reader itself could not be set up
    Refused,   // not a movie it can play; ErrorText says why
};

enum class TMovieItem { End, Picture, Sound };

class TMovieReader {
public:
    TMovieReader();
    ~TMovieReader();
    TMovieReader(const TMovieReader&) = delete;
    TMovieReader& operator=(const TMovieReader&) = delete;

    TMovieOpen Open(const std::string& path);
    // The bytes stay the caller's and must outlive the reader.
    TMovieOpen OpenMemory(const uint8_t* data, size_t size);
    const std::string& ErrorText() const;
    // What an opened movie holds that can be decoded.
    bool HasPicture() const;
    bool HasSound() const;

    // Decodes on to the next picture or block of sound; End after the last
    // one or at a read error. A packet that does not decode is skipped.
    TMovieItem Read();
    // Milliseconds from the movie's start: when what Read gave begins, and
    // when everything read so far has ended.
    int64_t ItemTime() const;
    int64_t EndTime() const;
    // The picture the last Read gave, converted; its pixels stay valid until
    // the next conversion. An empty picture when its pixel format cannot be
    // converted or the last Read gave none.
    TMoviePicture ConvertPicture();
    // The sound Read gave: interleaved samples, left first.
    const std::vector<int16_t>& Sound() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};
