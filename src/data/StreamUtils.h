#pragma once
// Byte streams and the BER encoding of every data and save file: integers as
// big-endian groups of 7 bits (bit 7 set on all bytes but the last), strings
// as a BER length followed by raw code-page bytes.
//
// Files are read whole into memory and parsed through TReadStream, a bounded
// read-only view; records are written into a growable TMemoryStream. Every
// read past the end of a view raises EReadError, and every length taken from
// a file is checked against what remains before anything is allocated.

#include "host/Exception.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A read-only view over bytes owned by someone else (a file image, a memory
// stream); positions are relative to the start of the view.
class TReadStream {
public:
    TReadStream() = default;
    TReadStream(const uint8_t* data, size_t size) : Data_(data), Size_(size) {}
    explicit TReadStream(const std::vector<uint8_t>& bytes) : TReadStream(bytes.data(), bytes.size()) {}

    size_t Size() const { return Size_; }
    size_t Position() const { return Position_; }
    size_t Remaining() const { return Size_ - Position_; }
    bool AtEnd() const { return Position_ >= Size_; }
    const uint8_t* Data() const { return Data_; }

    // Positions beyond the end raise; the end itself is allowed.
    void Seek(size_t position)
    {
        if (position > Size_) throw EReadError();
        Position_ = position;
    }
    void Skip(size_t count)
    {
        if (count > Remaining()) throw EReadError();
        Position_ += count;
    }

    uint8_t ReadByte()
    {
        if (Position_ >= Size_) throw EReadError();
        return Data_[Position_++];
    }
    void ReadBytes(void* dest, size_t count);
    std::string ReadText(size_t count)
    {
        std::string text;
        ReadText(count, text);
        return text;
    }
    // Into text, sized once from the count.
    void ReadText(size_t count, std::string& text)
    {
        if (count > Remaining()) throw EReadError();
        text.assign(reinterpret_cast<const char*>(Data_ + Position_), count);
        Position_ += count;
    }

    // The view of the `length` bytes starting at `position`; raises when they
    // are not all inside this view. This view's position does not move.
    TReadStream View(size_t position, size_t length) const;

    // A length read from the file, checked to be neither negative nor longer
    // than what remains.
    size_t CheckedLength(int32_t length) const
    {
        if (length < 0 || static_cast<size_t>(length) > Remaining()) throw EReadError();
        return static_cast<size_t>(length);
    }

private:
    const uint8_t* Data_ = nullptr;
    size_t Size_ = 0;
    size_t Position_ = 0;
};

// A growable byte buffer that records are written into.
class TMemoryStream {
public:
    void WriteByte(uint8_t value) { Bytes_.push_back(value); }
    void WriteBytes(const void* data, size_t count);
    void WriteText(std::string_view text) { WriteBytes(text.data(), text.size()); }

    size_t Size() const { return Bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return Bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(Bytes_); }
    void Clear() { Bytes_.clear(); }

    // A view over the bytes written so far, valid until the next write.
    TReadStream Reader() const { return TReadStream(Bytes_); }

private:
    std::vector<uint8_t> Bytes_;
};

// Straight from the view's bytes, inlined: the hot path of every load. No
// limit on the number of bytes: the value keeps its low 32 bits.
inline int32_t ReadBerInteger(TReadStream& stream)
{
    const uint8_t* data = stream.Data();
    size_t at = stream.Position(), size = stream.Size();
    uint32_t value = 0;
    for (;;) {
        if (at >= size) throw EReadError();
        uint8_t byte = data[at++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) break;
    }
    stream.Seek(at);
    return static_cast<int32_t>(value);
}
std::string ReadBerString(TReadStream& stream);
// With `withLength`, one byte holding the number of BER bytes (1..5) comes
// first: the payload form of an integer chunk.
void WriteBerInteger(TMemoryStream& stream, int32_t value, bool withLength = false);
void WriteBerString(TMemoryStream& stream, std::string_view text);
// Number of bytes of the BER form of value (1..5).
int BerIntegerSize(int32_t value);

// Reads the file's leading BER string and raises EReadError unless it is
// exactly `signature`.
void ReadSignature(TReadStream& stream, std::string_view signature);

// The size and last-write stamp of a file, the stamp as a packed DOS
// date-time in local time (what the file's "age" means to its readers).
struct TFileStamp {
    int64_t Size = 0;
    int32_t Age = 0;
};

// Reads a whole file; raises EFOpenError naming the file when it cannot be
// opened or read.
std::vector<uint8_t> ReadWholeFile(const std::string& path, TFileStamp* stamp = nullptr);

// The first `limit` bytes of a file, fewer when it is shorter; raises as
// ReadWholeFile does.
std::vector<uint8_t> ReadFileHead(const std::string& path, size_t limit);

// How every loader reads its file: the whole file, then `parse` over a view of
// its bytes, which live only during the call. A stamp is filled before parse
// runs. Raises what ReadWholeFile raises, then whatever parse raises.
void ParseFileImage(const std::string& path, const std::function<void(TReadStream&)>& parse,
                    TFileStamp* stamp = nullptr);
