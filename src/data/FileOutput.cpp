#include "data/FileOutput.h"

#include "data/StreamUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int (*WriteStepFault)(TWriteStep step) = nullptr;

namespace {

[[noreturn]] void RaiseWriteError(const std::string& path, int error)
{
    throw EFOpenError("Cannot write file \"" + path + "\": " + std::strerror(error));
}

// errno of the step's fault, or 0 when it is to run.
int Fault(TWriteStep step) { return WriteStepFault ? WriteStepFault(step) : 0; }

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all bytes; 0 or the errno of the failure.
int WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    if (int error = Fault(TWriteStep::Write)) return error;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : EIO;
        done += static_cast<size_t>(put);
    }
    return 0;
}

}  // namespace

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The folder is opened first so that its flush after the rename cannot
    // be the step that fails once the old file is gone.
    int error = Fault(TWriteStep::OpenFolder);
    const int folder = error ? -1 : ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!error && folder < 0) error = errno;
    if (error) RaiseWriteError(path, error);

    const std::string temporary = path + ".tmp";
    error = Fault(TWriteStep::Open);
    const int fd = error ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!error && fd < 0) error = errno;
    if (error) {
        ::close(folder);
        RaiseWriteError(path, error);
    }
    error = WriteAll(fd, bytes);
    // On disk before the rename, so that a crash leaves the old file or the new one.
    if (!error) error = Fault(TWriteStep::Flush);
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) error = Fault(TWriteStep::Rename);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        ::close(folder);
        RaiseWriteError(path, error);
    }
    // The rename itself on disk. The new file is complete and in place
    // already, so a folder that cannot be flushed is not a failed write.
    ::fsync(folder);
    ::close(folder);
}
