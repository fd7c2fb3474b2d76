#include "data/FileOutput.h"

#include "data/StreamUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseWriteError(const std::string& path, int error)
{
    throw EFOpenError("Cannot write file \"" + path + "\": " + std::strerror(error));
}

}  // namespace

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) RaiseWriteError(path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            int error = put < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            RaiseWriteError(path, error);
        }
        done += static_cast<size_t>(put);
    }
    // On disk before the rename, so that a crash leaves the old file or the new one.
    int error = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        RaiseWriteError(path, error);
    }
}
