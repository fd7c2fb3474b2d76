/*
 * Small path and file-system helpers in which failure shows as false, an empty string or, for the
 * current directory, ".". The checks use stat, which follows symbolic links, so a link to a folder
 * counts as a folder.
 */
#include "host/Files.h"

#include "host/FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

std::string IncludeTrailingBackslash(const std::string& path)
{
    return EndsWithPathDelimiter(path) ? path : path + "/";
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : IncludeTrailingBackslash(folder) + name;
}

std::string LastPathComponent(const std::string& path)
{
    std::string trimmed = path;
    // Stopping at one character keeps "/" from becoming empty here. "a/b//" is trimmed to "a/b"
    // and gives "b"; "/" gives an empty name.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsWritable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink writes no terminating NUL, so the returned length must set the end of the string.
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string ExecutableFolder()
{
    std::string path = ExecutablePath();
    return path.substr(0, path.rfind('/') + 1);  // npos + 1 is 0: empty
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}
