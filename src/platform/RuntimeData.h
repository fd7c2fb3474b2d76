#pragma once
// Paths of the running game, and where its assets are found: the game folder
// first, then the shared resource package named in the registry file.

#include <string>
#include <vector>

// The game folder, with a trailing slash. Set first thing at start-up.
extern std::string ExeFolder;

// Extensions tried, in order, for each kind of asset.
extern const std::vector<std::string> PictureExtensions;  // bmp, png, krb
extern const std::vector<std::string> MusicExtensions;    // mid, wav
extern const std::vector<std::string> SoundExtensions;    // wav
extern const std::vector<std::string> MovieExtensions;    // avi, mpg

// The package folder from the registry (read anew on every call), with a
// trailing delimiter; "" when the value is missing or empty.
std::string GetRuntimePackagePath();

// FullPackageFlag in section MYR_RT of MYR_RT.ini in the game folder is a
// nonzero integer: the game needs no package.
bool IsFullPackage();

// The file named name (without extension) in the asset folder folder: each
// extension in the game folder, then each in the package folder. Its native
// path when found, else the name itself; "" for an empty name or a name that
// would leave the asset folder (absolute, or with a ".." component).
std::string FindAssetFile(const std::string& name, const std::string& folder,
                          const std::vector<std::string>& extensions);

// The file begins with the four bytes "RIFF".
bool IsRiffFile(const std::string& path);
