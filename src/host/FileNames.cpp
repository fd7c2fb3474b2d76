/*
 * Finds the file on disk that a CP932 or native name means. ResolveFileName keeps the leading
 * folders that exist as written, splits the rest into components and has MatchComponent pick an
 * entry in the folder resolved so far; a component without a match ends the search with an empty
 * result. Matching without regard to case reads folder listings from one shared cache guarded by a
 * mutex. IsContainedName uses the same splitting but judges the text alone, without touching the
 * disk.
 */
#include "host/FileNames.h"

#include "host/CodePage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

bool Exists(const std::string& path, struct stat& info) { return stat(path.c_str(), &info) == 0; }

bool Exists(const std::string& path)
{
    struct stat info;
    return Exists(path, info);
}

// Components split at every delimiter; an empty first component marks an
// absolute name.
std::vector<std::string> SplitComponents(const std::string& name)
{
    // Starting with one empty component means the result is never empty, so callers may use
    // front(). "/a" gives "" and "a"; "a//b" gives "a", "" and "b".
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\') {
            parts.emplace_back();
            continue;
        }
        parts.back() += name[i];
        // A trail byte can have the value of a backslash. Copying it together with its lead byte
        // keeps it from splitting the component.
        if (IsLeadByte(c) && i + 1 < name.size())
            parts.back() += name[++i];
    }
    return parts;
}

// Directory listings, refreshed when the directory changes.
class TListingCache {
public:
    // Returns a copy, so the caller's list stays intact when another thread refreshes the listing
    // after the lock is released. An empty dir means the current directory; a missing one gives an
    // empty list.
    std::vector<std::string> Entries(const std::string& dir)
    {
        struct stat info;
        if (!Exists(dir.empty() ? "." : dir, info) || !S_ISDIR(info.st_mode))
            return {};
        std::lock_guard<std::mutex> lock(Mutex);
        TListing& listing = Listings[dir];
        if (!listing.Valid || listing.Modified.tv_sec != info.st_mtim.tv_sec ||
            listing.Modified.tv_nsec != info.st_mtim.tv_nsec) {
            listing.Names = ReadDirectory(dir.empty() ? "." : dir);
            listing.Modified = info.st_mtim;
            listing.Valid = true;
        }
        return listing.Names;
    }

private:
    struct TListing {
        bool Valid = false;
        timespec Modified{};
        std::vector<std::string> Names;
    };

    static std::vector<std::string> ReadDirectory(const std::string& dir)
    {
        std::vector<std::string> names;
        if (DIR* handle = opendir(dir.c_str())) {
            while (dirent* entry = readdir(handle)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            closedir(handle);
        }
        return names;
    }

    std::mutex Mutex;
    std::unordered_map<std::string, TListing> Listings;
};

TListingCache& Listings()
{
    static TListingCache cache;
    return cache;
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// The entry of dir that component names, or "" when there is none.
std::string MatchComponent(const std::string& dir, const std::string& component)
{
    if (component == "..")
        return component;
    struct TCandidate {
        std::string Name;
        bool RawBytes;
    };
    std::vector<TCandidate> candidates;
    std::string utf8;
    // The converted name goes first, so it wins when both forms exist. A plain ASCII name converts
    // to itself and leaves just the raw candidate.
    if (DecodeCp932(component, utf8) && utf8 != component)
        candidates.push_back({utf8, false});
    candidates.push_back({component, true});

    for (const TCandidate& candidate : candidates)
        if (Exists(Join(dir, candidate.Name)))
            return candidate.Name;
    std::vector<std::string> entries = Listings().Entries(dir);
    for (const TCandidate& candidate : candidates) {
        // Raw names fold as code-page text, which leaves trail bytes alone. UTF-8 names can fold
        // every ASCII letter, since UTF-8 has no ASCII bytes inside longer characters.
        std::string wanted = FoldAsciiCase(candidate.Name, candidate.RawBytes);
        for (const std::string& entry : entries)
            if (FoldAsciiCase(entry, candidate.RawBytes) == wanted)
                return entry;
    }
    return std::string();
}

}  // namespace

bool EndsWithPathDelimiter(const std::string& name)
{
    if (name.empty())
        return false;
    size_t last = name.size() - 1;
    if (name[last] == '/')
        return true;
    if (name[last] != '\\')
        return false;
    // A backslash right after a lead byte is that character's second byte.
    for (size_t i = 0; i < last; ++i)
        if (IsLeadByte(static_cast<unsigned char>(name[i])) && ++i == last)
            return false;
    return true;
}

std::string ResolveFileName(const std::string& path)
{
    if (path.empty())
        return std::string();
    if (Exists(path))
        return path;
    // The folders named up to the last slash that exist as given are native
    // names (a game folder's UTF-8 name may hold bytes that look like lead
    // bytes); a slash is never part of a double-byte character.
    size_t native = 0;
    // For "/games/X/BGM\A.MID" with an existing /games/X, the passes accept "/", "/games/" and
    // "/games/X/". native becomes 9, and "BGM\A.MID" is left to be matched.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        struct stat info;
        if (!Exists(path.substr(0, slash + 1), info) || !S_ISDIR(info.st_mode))
            break;
        native = slash + 1;
    }
    std::vector<std::string> parts = SplitComponents(path.substr(native));
    // An empty first component comes from a leading delimiter, so "\DATA" starts at the root,
    // while "DATA" starts at the current directory.
    std::string resolved = native > 0 ? path.substr(0, native) : parts.front().empty() ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == ".")
            continue;
        std::string entry = MatchComponent(resolved, part);
        if (entry.empty())
            return std::string();
        resolved = Join(resolved, entry);
    }
    // MatchComponent returns ".." without looking at the disk, so the finished name is checked
    // once more.
    return Exists(resolved) ? resolved : std::string();
}

std::string ResolveFile(const std::string& path)
{
    std::string native = ResolveFileName(path);
    struct stat info;
    return !native.empty() && Exists(native, info) && S_ISREG(info.st_mode) ? native : std::string();
}

bool IsContainedName(const std::string& name)
{
    std::vector<std::string> parts = SplitComponents(name);
    const std::string& first = parts.front();
    bool driveName = first.size() >= 2 && first[1] == ':';
    // A leading delimiter leaves an empty first component with more after it. The empty name has
    // one component only and counts as contained.
    if ((first.empty() && parts.size() > 1) || driveName)
        return false;
    for (const std::string& part : parts)
        if (part == "..")
            return false;
    return true;
}
