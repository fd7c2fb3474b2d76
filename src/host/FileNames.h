#pragma once
// File names on Linux for a game made on Windows. Game data names files in the
// Japanese code page, with backslashes and in any letter case; the disk holds
// UTF-8 (or raw code-page) names in one case. A name is resolved component by
// component: the exact name first, then the name converted from CP932 to
// UTF-8, then its raw bytes, each exactly and then ignoring ASCII letter case.

#include <string>

// The native name of the existing file or folder that path names (absolute,
// or relative to the current directory), or "" when there is none. A native
// name that exists as given is returned unchanged.
std::string ResolveFileName(const std::string& path);

// The native name of the regular file that path names, or "" when there is none.
std::string ResolveFile(const std::string& path);

// Whether a name taken from game data stays inside the folder it is looked up
// in: it is not absolute and has no ".." component.
bool IsContainedName(const std::string& name);

// Whether the name ends in '/' or in a backslash that is not the second byte
// of a double-byte character.
bool EndsWithPathDelimiter(const std::string& name);
