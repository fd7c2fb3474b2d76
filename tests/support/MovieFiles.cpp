/*
 * Assembles an uncompressed AVI as nested byte strings, from the inside out, because each chunk
 * states the size of its finished body. RawAviBytes first makes the headers, then adds pictures
 * and sound in turn to the movie list while it records each chunk in the index, and last wraps
 * everything in the RIFF chunk. Numbers are stored low byte first, whatever the machine's byte
 * order.
 */
#include "support/MovieFiles.h"

namespace {

void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    // The low half goes first: 0x00000140 becomes 40 01 00 00.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A chunk: tag, size and the body padded to an even length.
std::string Chunk(const char* tag, const std::string& body)
{
    std::string chunk(tag, 4);
    // The size leaves out the padding byte: a body of 5 bytes declares 5 and takes 6.
    Put32(chunk, static_cast<uint32_t>(body.size()));
    chunk += body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

std::string List(const char* type, const std::string& body) { return Chunk("LIST", std::string(type, 4) + body); }

std::string StreamHeader(const char* type, const char* handler, uint32_t scale, uint32_t rate, uint32_t length,
                         uint32_t sampleSize, int width, int height)
{
    std::string header(type, 4);
    // Exactly four bytes are taken, so a handler of four zero bytes is kept whole instead of
    // ending at its first zero.
    header.append(handler, 4);
    Put32(header, 0);  // flags
    Put32(header, 0);  // priority, language
    Put32(header, 0);  // initial frames
    Put32(header, scale);
    Put32(header, rate);
    Put32(header, 0);  // start
    Put32(header, length);
    Put32(header, 0);  // suggested buffer size
    Put32(header, 0xFFFFFFFF);  // quality
    Put32(header, sampleSize);
    Put16(header, 0);
    Put16(header, 0);
    Put16(header, static_cast<uint32_t>(width));
    Put16(header, static_cast<uint32_t>(height));
    return Chunk("strh", header);
}

}  // namespace

std::string RawAviBytes(const TRawAviShape& shape)
{
    const auto width = static_cast<uint32_t>(shape.Width), height = static_cast<uint32_t>(shape.Height);
    // Bitmap rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, stored as (15 + 3)
    // / 4 * 4 = 16.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pictureBytes = rowBytes * height;
    const bool sound = shape.SoundRate > 0;

    std::string mainHeader;
    // Microseconds per frame, 100000 at 10 frames a second; FramesPerSecond must not be 0.
    Put32(mainHeader, static_cast<uint32_t>(1000000 / shape.FramesPerSecond));
    Put32(mainHeader, 0);     // max bytes per second
    Put32(mainHeader, 0);     // padding
    Put32(mainHeader, 0x10);  // has an index
    Put32(mainHeader, static_cast<uint32_t>(shape.Frames));
    Put32(mainHeader, 0);
    Put32(mainHeader, sound ? 2 : 1);
    Put32(mainHeader, pictureBytes);
    Put32(mainHeader, width);
    Put32(mainHeader, height);
    mainHeader.append(16, '\0');

    std::string bitmapInfo;
    Put32(bitmapInfo, 40);
    Put32(bitmapInfo, width);
    Put32(bitmapInfo, height);
    Put16(bitmapInfo, 1);
    Put16(bitmapInfo, 24);
    Put32(bitmapInfo, 0);  // uncompressed
    Put32(bitmapInfo, pictureBytes);
    bitmapInfo.append(16, '\0');
    std::string headers = Chunk("avih", mainHeader) +
                          List("strl", StreamHeader("vids", "DIB ", 1, static_cast<uint32_t>(shape.FramesPerSecond),
                                                    static_cast<uint32_t>(shape.Frames), 0, shape.Width,
                                                    shape.Height) +
                                           Chunk("strf", bitmapInfo));
    if (sound) {
        std::string waveFormat;
        Put16(waveFormat, 1);  // PCM
        Put16(waveFormat, 1);  // mono
        Put32(waveFormat, static_cast<uint32_t>(shape.SoundRate));
        // Bytes per second, equal to the rate because a mono 8-bit sample takes one byte.
        Put32(waveFormat, static_cast<uint32_t>(shape.SoundRate));
        Put16(waveFormat, 1);  // block align
        Put16(waveFormat, 8);  // bits
        uint32_t samples = static_cast<uint32_t>(shape.Frames * shape.SoundSamplesPerFrame);
        headers += List("strl", StreamHeader("auds", "\0\0\0\0", 1, static_cast<uint32_t>(shape.SoundRate), samples,
                                             1, 0, 0) +
                                    Chunk("strf", waveFormat));
    }

    std::string movie = "movi", index;
    auto add = [&](const char* tag, const std::string& body) {
        Put32(index.append(tag, 4), 0x10);  // a key frame
        // The offset is taken before the chunk is appended and counts from the "movi" tag, so the
        // first entry says 4.
        Put32(index, static_cast<uint32_t>(movie.size()));
        Put32(index, static_cast<uint32_t>(body.size()));
        movie += Chunk(tag, body);
    };
    for (int frame = 0; frame < shape.Frames; ++frame) {
        add("00db", std::string(pictureBytes, static_cast<char>((40 * frame + 20) & 0xFF)));
        if (sound) {
            std::string samples;
            // The level changes every 10 samples, so one wave takes 20, which is 400 Hz at 8000
            // samples a second. The default 800 samples a frame hold 40 whole waves, so the frames
            // join without a break.
            for (int i = 0; i < shape.SoundSamplesPerFrame; ++i)
                samples += static_cast<char>(i / 10 % 2 ? 0xC0 : 0x40);
            add("01wb", samples);
        }
    }
    // The movie string already starts with its list type, so it goes through Chunk; List would put
    // another type in front.
    std::string body = "AVI " + List("hdrl", headers) + Chunk("LIST", movie) + Chunk("idx1", index);
    return Chunk("RIFF", body);
}
