// The demo's movie, encoded with FFmpeg's libraries: pictures drawn straight
// in YUV 4:2:0, MPEG-4 at a fixed quantiser without B-frames, one thread and
// bit-exact flags in codec and container, so nothing varies between builds.

#include "DemoMovie.h"
#include "DemoParts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

// Even blocks take the low octal digit of the frame number and odd blocks the next one. Frame 10
// is 12 in octal, so block 0 gets 2 (green) and block 1 gets 1 (blue), while blocks 2 and 3 get 5
// (red and blue) and 6 (red and green). Two digits tell 64 frames apart; after that the colours
// repeat.
uint32_t DemoMovieBlockColour(int frame, int block)
{
    int digit = block % 2 == 0 ? frame % 8 : frame / 8 % 8;
    if (block >= 2) digit = 7 - digit;
    return (digit & 4 ? 0xFF0000u : 0) | (digit & 2 ? 0x00FF00u : 0) | (digit & 1 ? 0x0000FFu : 0);
}

namespace {

// FFmpeg reports failure as a negative number, so zero and positive results both pass.
void Check(int result, const char* what)
{
    if (result < 0) throw std::runtime_error(std::string("demo movie: ") + what + " failed");
}

// The counterpart of Check for calls that report failure with a null pointer. It hands the pointer
// back, so it can wrap a call inside an initialiser.
template <typename T>
T* Made(T* made, const char* what)
{
    if (!made) throw std::runtime_error(std::string("demo movie: no ") + what);
    return made;
}

// Owns everything the encoding uses, freed in any case.
struct TMovieWriter {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Video = nullptr;
    AVCodecContext* Audio = nullptr;
    AVStream* VideoStream = nullptr;
    AVStream* AudioStream = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;

    // Runs after an exception too, when some members are still null; the FFmpeg calls accept that.
    // The file has to be closed before the format context that holds its handle goes. The streams
    // belong to that context and are freed with it.
    ~TMovieWriter()
    {
        av_packet_free(&Packet);
        av_frame_free(&Frame);
        avcodec_free_context(&Video);
        avcodec_free_context(&Audio);
        if (Format) avio_closep(&Format->pb);
        avformat_free_context(Format);
    }

    // The codec must already be open, because opening it settles the parameters copied here. The
    // time base is only a wish: the muxer may replace it when the header is written.
    AVStream* AddStream(AVCodecContext* codec)
    {
        AVStream* stream = Made(avformat_new_stream(Format, nullptr), "stream");
        Check(avcodec_parameters_from_context(stream->codecpar, codec), "stream parameters");
        stream->time_base = codec->time_base;
        return stream;
    }

    // Sends one frame (nullptr: the end) and writes the packets it gives.
    void Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
    {
        Check(avcodec_send_frame(codec, frame), "encoding");
        for (;;) {
            int result = avcodec_receive_packet(codec, Packet);
            // EAGAIN means the encoder wants another frame, EOF that it has been flushed. Emptying
            // it each time leaves room for the next frame sent.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            Check(result, "encoding");
            // Packets come out in the codec's time units and with no stream chosen. Without these
            // two steps pictures and sound would be mistimed or land in the wrong stream.
            av_packet_rescale_ts(Packet, codec->time_base, stream->time_base);
            Packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // serves the next round.
            Check(av_interleaved_write_frame(Format, Packet), "writing");
        }
    }
};

AVCodecContext* VideoEncoder()
{
    const AVCodec* codec = Made(avcodec_find_encoder(AV_CODEC_ID_MPEG4), "MPEG-4 encoder");
    AVCodecContext* context = Made(avcodec_alloc_context3(codec), "video encoder");
    context->width = DemoMovieWidth;
    context->height = DemoMovieHeight;
    context->time_base = {1, DemoMovieFramesPerSecond};
    context->framerate = {DemoMovieFramesPerSecond, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // Key frames are at most 15 pictures, one second, apart.
    context->gop_size = DemoMovieFramesPerSecond;
    context->max_b_frames = 0;
    context->thread_count = 1;
    context->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    // The quality is given in lambda units, hence the factor; it counts only because the QSCALE
    // flag is set above. The quantiser is 2.
    context->global_quality = FF_QP2LAMBDA * 2;
    Check(avcodec_open2(context, codec, nullptr), "opening the video encoder");
    return context;
}

AVCodecContext* AudioEncoder()
{
    const AVCodec* codec = Made(avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE), "PCM encoder");
    AVCodecContext* context = Made(avcodec_alloc_context3(codec), "audio encoder");
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = DemoMovieSoundRate;
    context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    // One tick is one sample, so a sound frame's timestamp is the number of its first sample.
    context->time_base = {1, DemoMovieSoundRate};
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    Check(avcodec_open2(context, codec, nullptr), "opening the audio encoder");
    return context;
}

// Flat blocks in limited-range BT.601.
void DrawPicture(AVFrame& frame, int number)
{
    for (int block = 0; block < 4; ++block) {
        uint32_t colour = DemoMovieBlockColour(number, block);
        int r = colour >> 16, g = colour >> 8 & 0xFF, b = colour & 0xFF;
        // Integer arithmetic in 256ths, with 128 added for rounding, avoids floating-point
        // differences. White gives Y 235 and black 16; pure red gives Y 82, U 90, V 240.
        int y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
        int u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
        int v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
        // Evaluated from left to right: block 3 starts at column 1 * 128 / 2 = 64 and row 1 * 96 /
        // 2 = 48.
        int left = block % 2 * DemoMovieWidth / 2, top = block / 2 * DemoMovieHeight / 2;
        for (int row = top; row < top + DemoMovieHeight / 2; ++row)
            for (int column = left; column < left + DemoMovieWidth / 2; ++column) {
                // Rows are linesize bytes apart, which may be more than the width. Each chroma
                // sample covers 2 x 2 pixels and is written four times with one value; the block
                // edges are even, so no sample straddles two colours.
                frame.data[0][row * frame.linesize[0] + column] = static_cast<uint8_t>(y);
                frame.data[1][row / 2 * frame.linesize[1] + column / 2] = static_cast<uint8_t>(u);
                frame.data[2][row / 2 * frame.linesize[2] + column / 2] = static_cast<uint8_t>(v);
            }
    }
}

// One frame's length of the tone, whose period is a whole number of samples.
void FillTone(AVFrame& frame, int64_t firstSample)
{
    // 11025 / 441 gives 25 samples; the assertion stops a tone that doesn't divide the rate.
    constexpr int period = DemoMovieSoundRate / DemoMovieToneHz;
    static_assert(period * DemoMovieToneHz == DemoMovieSoundRate);
    auto* samples = reinterpret_cast<int16_t*>(frame.data[0]);
    for (int i = 0; i < frame.nb_samples; ++i) {
        // Counting from the start of the movie keeps the wave unbroken between frames: the second
        // begins at sample 735, which is 10 samples into a period.
        double phase = 2 * M_PI * static_cast<double>((firstSample + i) % period) / period;
        samples[i] = static_cast<int16_t>(std::lround(DemoMovieToneAmplitude * std::sin(phase)));
    }
}

}  // namespace

// The folder must end with a separator, since names are simply appended. The order is fixed: open
// encoders, add streams, open the file, write the header, encode, flush, write the trailer.
void WriteDemoMovie(const std::string& folder)
{
    std::filesystem::create_directories(folder + "Movie");
    std::string path = folder + "Movie/" + DemoMovieName + ".avi";
    TMovieWriter writer;
    Check(avformat_alloc_output_context2(&writer.Format, nullptr, "avi", nullptr), "the AVI muxer");
    writer.Format->flags |= AVFMT_FLAG_BITEXACT;
    writer.Video = VideoEncoder();
    writer.Audio = AudioEncoder();
    writer.VideoStream = writer.AddStream(writer.Video);
    writer.AudioStream = writer.AddStream(writer.Audio);
    // The "file:" prefix keeps FFmpeg from reading a colon in the path, as after a drive letter,
    // as the end of a protocol name.
    Check(avio_open(&writer.Format->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(avformat_write_header(writer.Format, nullptr), "the header");
    writer.Frame = Made(av_frame_alloc(), "frame");
    writer.Packet = Made(av_packet_alloc(), "packet");

    // 11025 / 15 is exactly 735, so sound and pictures end together; a rate that doesn't divide
    // evenly would make the sound drift.
    constexpr int samplesPerFrame = DemoMovieSoundRate / DemoMovieFramesPerSecond;
    for (int number = 0; number < DemoMovieFrames; ++number) {
        AVFrame& frame = *writer.Frame;
        // Unreferencing drops the old buffer and resets the fields, so the one frame can alternate
        // between picture and sound but must be described anew each time.
        av_frame_unref(&frame);
        frame.format = AV_PIX_FMT_YUV420P;
        frame.width = DemoMovieWidth;
        frame.height = DemoMovieHeight;
        Check(av_frame_get_buffer(&frame, 0), "a picture buffer");
        DrawPicture(frame, number);
        frame.pts = number;
        writer.Encode(writer.Video, writer.VideoStream, &frame);

        av_frame_unref(&frame);
        frame.format = AV_SAMPLE_FMT_S16;
        frame.sample_rate = DemoMovieSoundRate;
        frame.ch_layout = AV_CHANNEL_LAYOUT_MONO;
        frame.nb_samples = samplesPerFrame;
        Check(av_frame_get_buffer(&frame, 0), "a sound buffer");
        FillTone(frame, static_cast<int64_t>(number) * samplesPerFrame);
        frame.pts = static_cast<int64_t>(number) * samplesPerFrame;
        writer.Encode(writer.Audio, writer.AudioStream, &frame);
    }
    // Flushing has to come before the trailer, or packets still held by an encoder would be lost.
    writer.Encode(writer.Video, writer.VideoStream, nullptr);
    writer.Encode(writer.Audio, writer.AudioStream, nullptr);
    Check(av_write_trailer(writer.Format), "the index");
}
