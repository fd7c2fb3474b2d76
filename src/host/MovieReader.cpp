/*
 * Demultiplexes and decodes a movie with FFmpeg, handing out its pictures and sound one item at a
 * time. Open connects a file or memory block to libavformat through the TSource callbacks and sets
 * up at most one video and one audio decoder. Each Read then drains the decoders before feeding
 * them another packet, and resamples sound to stereo 16-bit at once. A picture stays in the shared
 * Frame until ConvertPicture turns it into RGB565, so that call must come before the next Read.
 */
#include "host/MovieReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The containers a movie of the game may come in.
constexpr const char* MovieFormats = "avi,mpeg,mpegvideo";
constexpr int InputBufferSize = 32768;
// Sound outside these is refused frame by frame: resampling from a lower
// rate would multiply the samples of a broken stream.
constexpr int MinSoundRate = 1000, MaxSoundRate = 384000, MaxSoundChannels = 64;
// The time base of the times given out; stream timestamps are rescaled to it.
constexpr AVRational Milliseconds{1, 1000};

std::string ErrorName(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The bytes of a movie: a file of ours or a block in memory.
struct TSource {
    // An open File is owned and closed by the destructor; Data is only borrowed. With File null
    // the callbacks use Data.
    std::FILE* File = nullptr;
    const uint8_t* Data = nullptr;
    size_t Size = 0, Position = 0;

    ~TSource()
    {
        if (File)
            std::fclose(File);
    }

    // Called by libavformat to refill its buffer. It may return fewer bytes than asked for, but
    // the end has to be reported as AVERROR_EOF rather than 0.
    static int Read(void* opaque, uint8_t* buffer, int size)
    {
        auto* source = static_cast<TSource*>(opaque);
        size_t count;
        if (source->File) {
            count = std::fread(buffer, 1, static_cast<size_t>(size), source->File);
        } else {
            // Near the end only the remainder is copied: with Size 100 and Position 90, a request
            // for 32 yields 10 bytes.
            count = std::min(static_cast<size_t>(size), source->Size - source->Position);
            std::memcpy(buffer, source->Data + source->Position, count);
            source->Position += count;
        }
        return count == 0 ? AVERROR_EOF : static_cast<int>(count);
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        auto* source = static_cast<TSource*>(opaque);
        // AVSEEK_FORCE is a flag that may be combined with the mode, and would spoil the
        // comparisons below.
        whence &= ~AVSEEK_FORCE;
        if (source->File) {
            // A size query must not move the stream, so the position is saved and put back.
            if (whence == AVSEEK_SIZE) {
                long here = std::ftell(source->File);
                if (here < 0 || std::fseek(source->File, 0, SEEK_END) != 0)
                    return -1;
                long size = std::ftell(source->File);
                std::fseek(source->File, here, SEEK_SET);
                return size;
            }
            if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END)
                return -1;
            if (fseeko(source->File, offset, whence) != 0)
                return -1;
            return ftello(source->File);
        }
        int64_t size = static_cast<int64_t>(source->Size);
        int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<int64_t>(source->Position)
                       : whence == SEEK_END ? size
                                            : -1;
        if (whence == AVSEEK_SIZE)
            return size;
        // Compares the offset with the room on either side instead of adding first, so a huge
        // offset cannot overflow. At base 100 of 300 bytes, offsets from -100 to 200 pass. An
        // unknown whence has base -1 and fails here.
        if (base < 0 || offset < -base || offset > size - base)
            return -1;
        source->Position = static_cast<size_t>(base + offset);
        return base + offset;
    }
};

// A movie names no other file.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// One stream's decoder. Context is non-null only once the stream was opened successfully, which is
// what Used() tests.
struct TDecoder {
    AVCodecContext* Context = nullptr;
    int Stream = -1;
    bool Finished = false;  // drained after the end of the file

    ~TDecoder() { avcodec_free_context(&Context); }
    bool Used() const { return Context != nullptr; }
};

}  // namespace

// Source is declared first and so destroyed last: the file stays open while the FFmpeg objects
// that read through it are taken down.
struct TMovieReader::TImpl {
    TSource Source;
    AVIOContext* Input = nullptr;
    AVFormatContext* Format = nullptr;
    TDecoder Video, Audio;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    SwsContext* Scaler = nullptr;
    SwrContext* Resampler = nullptr;
    AVChannelLayout ResamplerLayout{};
    int ResamplerFormat = -1, ResamplerRate = 0;
    uint8_t* Pixels = nullptr;
    size_t PixelBytes = 0;
    std::vector<int16_t> Sound;
    std::string Error;
    int64_t StartMs = 0;
    int64_t ItemMs = 0, EndMs = 0;
    int64_t SoundFrames = 0;  // resampled so far
    bool AtEnd = false;       // no packet is left; the decoders drain
    bool Resampled = false;   // the resampler has been drained

    ~TImpl()
    {
        sws_freeContext(Scaler);
        swr_free(&Resampler);
        av_channel_layout_uninit(&ResamplerLayout);
        av_free(Pixels);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        // The demuxer goes before Input because it still refers to it, and with custom I/O it does
        // not close Input itself.
        avformat_close_input(&Format);
        // libavformat may have replaced the buffer given to it at the start, so the current one is
        // freed through Input.
        if (Input)
            av_freep(&Input->buffer);
        avio_context_free(&Input);
    }

    TMovieOpen Open();
    TMovieOpen Refuse(std::string reason)
    {
        Error = std::move(reason);
        return TMovieOpen::Refused;
    }
    bool OpenDecoder(TDecoder& decoder, AVMediaType type, std::string& reason);
    // The decoder's next frame into Frame; false when it has none now or any more.
    bool ReceiveFrame(TDecoder& decoder);
    bool ReceivePicture();
    bool ReceiveSound();
    bool Resample(const AVFrame* frame);
    bool SetUpResampler(const AVFrame& frame);
    void SendNextPacket();
    int64_t StreamMs(int stream, int64_t timestamp) const
    {
        // With a time base of 1/25 and StartMs 500, timestamp 50 is 2000 ms into the file and
        // gives 1500.
        return av_rescale_q(timestamp, Format->streams[stream]->time_base, Milliseconds) - StartMs;
    }
};

TMovieReader::TMovieReader() : Impl(std::make_unique<TImpl>())
{
    // Failures reach the player through ErrorText, not FFmpeg's own log.
    av_log_set_level(AV_LOG_QUIET);
}

TMovieReader::~TMovieReader() = default;

const std::string& TMovieReader::ErrorText() const { return Impl->Error; }
int64_t TMovieReader::ItemTime() const { return Impl->ItemMs; }
int64_t TMovieReader::EndTime() const { return Impl->EndMs; }
// The vector is refilled by the next resampling, so the samples must be used or copied before Read
// is called again.
const std::vector<int16_t>& TMovieReader::Sound() const { return Impl->Sound; }
bool TMovieReader::HasPicture() const { return Impl->Video.Used(); }
bool TMovieReader::HasSound() const { return Impl->Audio.Used(); }

TMovieOpen TMovieReader::Open(const std::string& path)
{
    Impl->Source.File = std::fopen(path.c_str(), "rb");
    if (!Impl->Source.File)
        return Impl->Refuse(path + ": " + std::strerror(errno));
    return Impl->Open();
}

TMovieOpen TMovieReader::OpenMemory(const uint8_t* data, size_t size)
{
    // The block is not copied and has to stay in place for as long as the reader reads from it.
    Impl->Source.Data = data;
    Impl->Source.Size = size;
    return Impl->Open();
}

TMovieOpen TMovieReader::TImpl::Open()
{
    // The buffer must come from av_malloc, since libavformat may free or reallocate it.
    auto* buffer = static_cast<uint8_t*>(av_malloc(InputBufferSize));
    Input = buffer ? avio_alloc_context(buffer, InputBufferSize, 0, &Source, TSource::Read, nullptr, TSource::Seek)
                   : nullptr;
    // Without a context nobody has taken over the buffer; av_free accepts null as well.
    if (!Input)
        av_free(buffer);
    Format = Input ? avformat_alloc_context() : nullptr;
    Packet = av_packet_alloc();
    Frame = av_frame_alloc();
    // Running out of memory says nothing about the movie, so it gives Unusable and leaves no error
    // text, unlike Refuse.
    if (!Format || !Packet || !Frame)
        return TMovieOpen::Unusable;
    Format->pb = Input;
    Format->flags |= AVFMT_FLAG_CUSTOM_IO;
    Format->io_open = RefuseNestedOpen;
    Format->format_whitelist = av_strdup(MovieFormats);
    if (!Format->format_whitelist)
        return TMovieOpen::Unusable;
    if (int result = avformat_open_input(&Format, "", nullptr, nullptr); result < 0)
        return Refuse(ErrorName(result));  // Format is freed
    // Reads ahead to fill in the stream parameters that OpenDecoder checks; containers such as
    // MPEG carry little of this in a header.
    if (int result = avformat_find_stream_info(Format, nullptr); result < 0)
        return Refuse(ErrorName(result));
    std::string reason = "no picture or sound";
    bool video = OpenDecoder(Video, AVMEDIA_TYPE_VIDEO, reason);
    bool audio = OpenDecoder(Audio, AVMEDIA_TYPE_AUDIO, reason);
    // One working stream is enough. When both fail, reason holds the last cause that was recorded.
    if (!video && !audio)
        return Refuse(reason);
    for (unsigned i = 0; i < Format->nb_streams; ++i)
        if (static_cast<int>(i) != Video.Stream && static_cast<int>(i) != Audio.Stream)
            Format->streams[i]->discard = AVDISCARD_ALL;
    // start_time counts microseconds: 500000 makes StartMs 500, and StreamMs subtracts it so that
    // the movie begins near 0. A negative or unknown start leaves StartMs at 0.
    if (Format->start_time != AV_NOPTS_VALUE && Format->start_time > 0)
        StartMs = av_rescale_q(Format->start_time, AV_TIME_BASE_Q, Milliseconds);
    return TMovieOpen::Opened;
}

bool TMovieReader::TImpl::OpenDecoder(TDecoder& decoder, AVMediaType type, std::string& reason)
{
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(Format, type, -1, -1, &codec, 0);
    // A stream type that is simply absent leaves reason alone, so a cause found for the other type
    // is not overwritten.
    if (stream < 0) {
        if (stream == AVERROR_DECODER_NOT_FOUND)
            reason = "no decoder for the " + std::string(av_get_media_type_string(type)) + " stream";
        return false;
    }
    const AVCodecParameters* parameters = Format->streams[stream]->codecpar;
    // Tested before a decoder is allocated, so an oversized picture costs no decoder memory.
    if (type == AVMEDIA_TYPE_VIDEO && (parameters->width <= 0 || parameters->height <= 0 ||
                                       parameters->width > MovieMaxSide || parameters->height > MovieMaxSide)) {
        reason = "a picture of " + std::to_string(parameters->width) + " x " + std::to_string(parameters->height);
        return false;
    }
    decoder.Context = avcodec_alloc_context3(codec);
    if (!decoder.Context)
        return false;
    int result = avcodec_parameters_to_context(decoder.Context, parameters);
    // One thread keeps decoding on the calling thread, without the extra frames of delay that
    // frame threading adds.
    decoder.Context->thread_count = 1;
    // The picture size can change in mid-stream; this makes the decoder itself refuse larger
    // areas. ReceivePicture still checks each side, because a long thin picture can pass an area
    // limit.
    decoder.Context->max_pixels = static_cast<int64_t>(MovieMaxSide) * MovieMaxSide;
    if (result >= 0)
        result = avcodec_open2(decoder.Context, codec, nullptr);
    if (result < 0) {
        reason = ErrorName(result);
        // Sets Context back to null, so Used() stays false and the rest of the reader treats the
        // stream as absent.
        avcodec_free_context(&decoder.Context);
        return false;
    }
    decoder.Stream = stream;
    return true;
}

TMovieItem TMovieReader::Read()
{
    TImpl& impl = *Impl;
    for (;;) {
        // Taking out all finished frames before sending a packet matters: a decoder with output
        // waiting may refuse new input, and SendNextPacket does not send a packet twice.
        if (impl.ReceivePicture())
            return TMovieItem::Picture;
        if (impl.ReceiveSound())
            return TMovieItem::Sound;
        bool videoDone = !impl.Video.Used() || impl.Video.Finished;
        bool audioDone = !impl.Audio.Used() || impl.Audio.Finished;
        // A decoder that was never opened counts as done; otherwise a silent movie would never
        // reach its end.
        if (impl.AtEnd && videoDone && audioDone) {
            if (impl.Resampler && !impl.Resampled) {
                // Set before the call, so the tail is asked for once and later calls to Read go on
                // returning End.
                impl.Resampled = true;
                if (impl.Resample(nullptr))
                    return TMovieItem::Sound;
            }
            return TMovieItem::End;
        }
        impl.SendNextPacket();
    }
}

void TMovieReader::TImpl::SendNextPacket()
{
    if (AtEnd)
        return;
    int result = av_read_frame(Format, Packet);
    if (result < 0) {
        // The end of the file, or one that cannot be read on: what the
        // decoders hold still comes out.
        AtEnd = true;
        // A null packet puts a decoder into draining: it gives out the frames it held back for
        // reordering, then reports its end.
        for (TDecoder* decoder : {&Video, &Audio})
            if (decoder->Used())
                avcodec_send_packet(decoder->Context, nullptr);
        return;
    }
    for (TDecoder* decoder : {&Video, &Audio})
        if (decoder->Used() && Packet->stream_index == decoder->Stream)
            avcodec_send_packet(decoder->Context, Packet);  // a broken packet is skipped
    // The packet is reused, so its data must be released after each read, including when no
    // decoder wanted it.
    av_packet_unref(Packet);
}

bool TMovieReader::TImpl::ReceiveFrame(TDecoder& decoder)
{
    if (!decoder.Used() || decoder.Finished)
        return false;
    int result = avcodec_receive_frame(decoder.Context, Frame);
    // EAGAIN only means that another packet is needed. Any other failure, the end of draining
    // included, finishes this decoder, which lets Read come to an end.
    if (result < 0 && result != AVERROR(EAGAIN))
        decoder.Finished = true;
    return result >= 0;
}

bool TMovieReader::TImpl::ReceivePicture()
{
    while (ReceiveFrame(Video)) {
        if (Frame->width <= 0 || Frame->height <= 0 || Frame->width > MovieMaxSide ||
            Frame->height > MovieMaxSide) {
            // A picture of unusable size is dropped and the next one tried, so ConvertPicture is
            // not handed its dimensions.
            av_frame_unref(Frame);
            continue;
        }
        AVStream* stream = Format->streams[Video.Stream];
        int64_t duration = std::max<int64_t>(Frame->pkt_duration, 0);
        AVRational rate = av_guess_frame_rate(Format, stream, Frame);
        // Without a stored duration one frame of the guessed rate is used: 25 frames per second in
        // a time base of 1/1000 gives 40 ticks.
        if (duration == 0 && rate.num > 0 && rate.den > 0)
            duration = av_rescale_q(1, av_inv_q(rate), stream->time_base);
        int64_t timestamp = Frame->best_effort_timestamp, endMs;
        if (timestamp == AV_NOPTS_VALUE) {
            ItemMs = EndMs;  // right after the last one
            endMs = ItemMs + av_rescale_q(duration, stream->time_base, Milliseconds);
        } else {
            ItemMs = std::max<int64_t>(StreamMs(Video.Stream, timestamp), 0);
            // Rescales the sum rather than the duration alone, so that rounding does not open gaps
            // between pictures. At 1/25, timestamp 50 with duration 1 runs from 2000 to 2040 ms.
            endMs = StreamMs(Video.Stream, timestamp + duration);
        }
        // EndMs covers both picture and sound and never moves back, even when a timestamp does.
        EndMs = std::max({EndMs, ItemMs, endMs});
        return true;
    }
    return false;
}

bool TMovieReader::TImpl::ReceiveSound()
{
    while (ReceiveFrame(Audio)) {
        // The order matters: Resample relies on a resampler that matches this frame. A frame that
        // gives no samples, perhaps because the resampler is still filling, is passed over and the
        // next one tried.
        bool usable = SetUpResampler(*Frame) && Resample(Frame);
        av_frame_unref(Frame);
        if (usable)
            return true;
    }
    return false;
}

bool TMovieReader::TImpl::SetUpResampler(const AVFrame& frame)
{
    int channels = frame.ch_layout.nb_channels;
    if (frame.sample_rate < MinSoundRate || frame.sample_rate > MaxSoundRate || channels < 1 ||
        channels > MaxSoundChannels)
        return false;
    // The resampler carries samples over from frame to frame, so it is kept while format, rate and
    // layout stay the same. Rebuilding it each time would lose them and cause clicks.
    if (Resampler && frame.format == ResamplerFormat && frame.sample_rate == ResamplerRate &&
        av_channel_layout_compare(&frame.ch_layout, &ResamplerLayout) == 0)
        return true;
    // A new kind of sound: what the old resampler holds is dropped.
    swr_free(&Resampler);
    av_channel_layout_uninit(&ResamplerLayout);
    // On this and the later failures Resampler is null, so the next frame tries the setup again
    // whatever the remembered values are.
    if (av_channel_layout_copy(&ResamplerLayout, &frame.ch_layout) < 0)
        return false;
    // Channels without names (as AVI gives them) are taken in the usual order.
    AVChannelLayout input{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&input, channels);
    else
        av_channel_layout_copy(&input, &frame.ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int result = swr_alloc_set_opts2(&Resampler, &stereo, AV_SAMPLE_FMT_S16, MovieSoundRate, &input,
                                     static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    // The resampler keeps its own copy of the layout.
    av_channel_layout_uninit(&input);
    // Mono plays at its full level on both sides, not mixed down by 3 dB.
    const double monoToStereo[2] = {1.0, 1.0};
    // A custom matrix has to be set before swr_init, which otherwise works out its own.
    if (result >= 0 && channels == 1)
        result = swr_set_matrix(Resampler, monoToStereo, 1);
    if (result < 0 || swr_init(Resampler) < 0) {
        swr_free(&Resampler);
        return false;
    }
    ResamplerFormat = frame.format;
    ResamplerRate = frame.sample_rate;
    return true;
}

// Converts one frame into Sound, or with null flushes what the resampler still holds. False means
// that no samples came out.
bool TMovieReader::TImpl::Resample(const AVFrame* frame)
{
    int inputs = frame ? frame->nb_samples : 0;
    // An upper bound on the output, counting delayed samples and rounding up. At half of
    // MovieSoundRate, 1024 samples with no delay need room for 2048.
    int64_t room = av_rescale_rnd(swr_get_delay(Resampler, ResamplerRate) + inputs, MovieSoundRate,
                                  ResamplerRate, AV_ROUND_UP);
    if (room <= 0)
        return false;
    // Two values per frame, left and right interleaved, which is why one output pointer is enough.
    Sound.resize(static_cast<size_t>(room) * 2);
    auto* out = reinterpret_cast<uint8_t*>(Sound.data());
    int made = swr_convert(Resampler, &out, static_cast<int>(room),
                           frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inputs);
    if (made <= 0)
        return false;
    // Cuts the buffer from the estimate to what was really made.
    Sound.resize(static_cast<size_t>(made) * 2);
    // Sound is timed by the samples given out, not by packet timestamps: once MovieSoundRate
    // frames are out, the next item starts at 1000 ms. Multiplying first keeps the fraction of a
    // second.
    ItemMs = SoundFrames * 1000 / MovieSoundRate;
    SoundFrames += made;
    EndMs = std::max(EndMs, SoundFrames * 1000 / MovieSoundRate);
    return true;
}

TMoviePicture TMovieReader::ConvertPicture()
{
    TImpl& impl = *Impl;
    const AVFrame& frame = *impl.Frame;
    // Frame has no size before the first picture or after a sound item, which leaves it released;
    // an empty picture is returned then.
    if (frame.width <= 0 || frame.height <= 0 || frame.width > MovieMaxSide || frame.height > MovieMaxSide)
        return {};
    auto format = static_cast<AVPixelFormat>(frame.format);
    // Reuses the scaler while size and format are unchanged and otherwise replaces it. Source and
    // target sizes are equal, so only the pixel format is converted.
    impl.Scaler = sws_getCachedContext(impl.Scaler, frame.width, frame.height, format, frame.width, frame.height,
                                       AV_PIX_FMT_RGB565, SWS_POINT, nullptr, nullptr, nullptr);
    if (!impl.Scaler)
        return {};
    // Rows of whole 32-byte blocks, as the converter's fast paths want.
    int stride = (frame.width + 15) & ~15;
    // A width of 17 gives a stride of 32 pixels, or 64 bytes per row at two bytes a pixel.
    size_t bytes = static_cast<size_t>(stride) * 2 * static_cast<size_t>(frame.height);
    // The buffer only grows, so smaller pictures reuse it. If allocation fails PixelBytes becomes
    // 0, and the next call tries again.
    if (bytes > impl.PixelBytes) {
        av_free(impl.Pixels);
        impl.Pixels = static_cast<uint8_t*>(av_malloc(bytes));
        impl.PixelBytes = impl.Pixels ? bytes : 0;
        if (!impl.Pixels)
            return {};
    }
    uint8_t* planes[4] = {impl.Pixels, nullptr, nullptr, nullptr};
    // swscale takes strides in bytes, while the returned picture gives its stride in pixels.
    int strides[4] = {stride * 2, 0, 0, 0};
    if (sws_scale(impl.Scaler, frame.data, frame.linesize, 0, frame.height, planes, strides) != frame.height)
        return {};
    // The pixels belong to the reader and last until the next conversion or its destruction.
    return {frame.width, frame.height, stride, reinterpret_cast<const uint16_t*>(impl.Pixels)};
}
