/*
 * Derives the user's folders from environment variables and creates a folder path one level at a
 * time.
 */
#include "host/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// XDG variables count only when they hold an absolute path.
std::string XdgFolder(const char* variable, const char* homeRelative)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return WithSlash(value) + "myr-rt/";
    std::string home = UserHomeFolder();
    return home.empty() ? std::string() : home + homeRelative + "myr-rt/";
}

}  // namespace

std::string UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && home[0] ? WithSlash(home) : std::string();
}

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config/"); }

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share/"); }

bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    // Starting at 1 keeps a leading slash from giving an empty prefix: "/a/b/" makes "/a", "/a/b"
    // and "/a/b/" in turn.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string prefix = path.substr(0, i);
        // EEXIST is also what a plain file of that name gives, so the stat at the end checks that
        // the whole path is a folder.
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
