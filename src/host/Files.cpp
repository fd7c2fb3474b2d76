#include "host/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "host/IniFile.h"

std::string IncludeTrailingSlash(const std::string& path)
{
    std::string result = path;
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

std::string LastPathComponent(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

std::string FindNameNoCase(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return {};
    std::string prefix = IncludeTrailingSlash(folder);
    struct stat info;
    if (lstat((prefix + name).c_str(), &info) == 0)
        return name;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(prefix.c_str()), closedir);
    if (!dir)
        return {};
    std::string wanted = AsciiLower(name);
    while (dirent* entry = readdir(dir.get()))
        if (AsciiLower(entry->d_name) == wanted)
            return entry->d_name;
    return {};
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}
