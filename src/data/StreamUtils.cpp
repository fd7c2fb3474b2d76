/*
 * Loads files into memory and converts between raw bytes and BER values. ParseFileImage reads a
 * file, wraps its bytes in a bounded view and hands that to a parser, which draws integers,
 * strings and the signature from it in file order. The writers append the same forms to a memory
 * stream, so ReadBerString reads back what WriteBerString wrote. File trouble leaves as
 * EFOpenError, data that runs short as EReadError.
 */
#include "data/StreamUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void TReadStream::ReadBytes(void* dest, size_t count)
{
    if (count > Remaining()) throw EReadError();
    // An empty read skips memcpy, because a default or empty view may hold a null pointer.
    if (count) std::memcpy(dest, Data_ + Position_, count);
    Position_ += count;
}

TReadStream TReadStream::View(size_t position, size_t length) const
{
    // Position is tested first so that the subtraction cannot wrap below zero.
    if (position > Size_ || length > Size_ - position) throw EReadError();
    return TReadStream(Data_ + position, length);
}

void TMemoryStream::WriteBytes(const void* data, size_t count)
{
    // The data must not lie in this stream's own buffer: the insert may move that buffer while
    // copying.
    const auto* bytes = static_cast<const uint8_t*>(data);
    Bytes_.insert(Bytes_.end(), bytes, bytes + count);
}

std::string ReadBerString(TReadStream& stream)
{
    size_t length = stream.CheckedLength(ReadBerInteger(stream));
    return stream.ReadText(length);
}

int BerIntegerSize(int32_t value)
{
    // Unsigned, so a negative value shifts in zeros and takes five bytes. 300 takes two, since 300
    // >> 7 is 2 and 300 >> 14 is 0.
    uint32_t bits = static_cast<uint32_t>(value);
    int size = 1;
    while (size < 5 && (bits >> (7 * size)) != 0) ++size;
    return size;
}

void WriteBerInteger(TMemoryStream& stream, int32_t value, bool withLength)
{
    uint32_t bits = static_cast<uint32_t>(value);
    int size = BerIntegerSize(value);
    if (withLength) stream.WriteByte(static_cast<uint8_t>(size));
    // Highest group first: 300 becomes 0x82 0x2C.
    for (int group = size - 1; group > 0; --group)
        stream.WriteByte(static_cast<uint8_t>(0x80 | ((bits >> (7 * group)) & 0x7F)));
    stream.WriteByte(static_cast<uint8_t>(bits & 0x7F));
}

void WriteBerString(TMemoryStream& stream, std::string_view text)
{
    WriteBerInteger(stream, static_cast<int32_t>(text.size()));
    stream.WriteText(text);
}

void ReadSignature(TReadStream& stream, std::string_view signature)
{
    if (ReadBerString(stream) != signature) throw EReadError();
}

namespace {

int32_t PackedDosDateTime(time_t time)
{
    struct tm local;
    if (!localtime_r(&time, &local)) return 0;
    // Years count from 1980 in seven bits and seconds are halved to fit five, so odd seconds are
    // lost.
    uint32_t date = static_cast<uint32_t>(((local.tm_year - 80) & 0x7F) << 9 | (local.tm_mon + 1) << 5 |
                                          local.tm_mday);
    uint32_t clock = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return static_cast<int32_t>(date << 16 | clock);
}

[[noreturn]] void RaiseFileError(const std::string& path, int error)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

}  // namespace

namespace {

// At most limit bytes from the start of the file.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t limit, TFileStamp* stamp)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) RaiseFileError(path, errno);
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    // The error was saved before close, which may overwrite errno.
    if (error) {
        ::close(fd);
        RaiseFileError(path, error);
    }
    std::vector<uint8_t> bytes(std::min(static_cast<size_t>(info.st_size), limit));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 bytes means the file became shorter after fstat; it is reported as EIO
        // rather than returned half filled.
        if (got <= 0) {
            int error = got < 0 ? errno : EIO;
            ::close(fd);
            RaiseFileError(path, error);
        }
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (stamp) {
        // The size of the whole file, even when limit cut the read short.
        stamp->Size = static_cast<int64_t>(info.st_size);
        stamp->Age = PackedDosDateTime(info.st_mtime);
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path, TFileStamp* stamp)
{
    return ReadFileBytes(path, SIZE_MAX, stamp);
}

std::vector<uint8_t> ReadFileHead(const std::string& path, size_t limit) { return ReadFileBytes(path, limit, nullptr); }

void ParseFileImage(const std::string& path, const std::function<void(TReadStream&)>& parse, TFileStamp* stamp)
{
    // Owns the bytes until parse returns or throws, so nothing may keep the view or a part of it.
    std::vector<uint8_t> bytes = ReadWholeFile(path, stamp);
    TReadStream image(bytes);
    parse(image);
}
