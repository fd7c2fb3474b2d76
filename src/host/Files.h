#pragma once
// File and folder helpers of the Linux layer. Paths are file-system bytes.

#include <string>

// The path with the path delimiter '/' appended unless it already ends in
// one ('/' or a backslash that is not half of a double-byte character).
std::string IncludeTrailingBackslash(const std::string& path);
// The file `name` in `folder`, the folder's delimiter added when missing; an
// empty folder leaves the name as it is (relative to the current directory).
std::string PathInFolder(const std::string& folder, const std::string& name);
// The last component of a path, trailing slashes ignored.
std::string LastPathComponent(const std::string& path);
bool DirectoryExists(const std::string& path);
// Something other than a folder is there.
bool FileExists(const std::string& path);
// False when we may not write there (read-only file systems included).
bool IsWritable(const std::string& path);
// The running executable's full path; empty when the system cannot tell.
std::string ExecutablePath();
// The folder of the running executable, with a trailing slash; empty when
// the system cannot tell.
std::string ExecutableFolder();
std::string CurrentDirectory();
