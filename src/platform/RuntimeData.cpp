/*
 * Looks up asset files by joining a base folder, an asset folder, a name and each extension in
 * turn, and reads the settings that locate the shared package or declare it unneeded. ExeFolder is
 * the state the lookups share, so it must be set before any of them runs.
 */
#include "platform/RuntimeData.h"

#include "host/FileNames.h"
#include "host/IniFile.h"
#include "host/RegistryFile.h"
#include "platform/HelperUtils.h"

#include <cstring>
#include <fstream>

std::string ExeFolder;

const std::vector<std::string> PictureExtensions = {"bmp", "png", "krb"};
const std::vector<std::string> MusicExtensions = {"mid", "wav"};
const std::vector<std::string> SoundExtensions = {"wav"};
const std::vector<std::string> MovieExtensions = {"avi", "mpg"};

namespace {

// The package key, opened (and made when missing) on first use.
TRegistryIniFile& PackageKey()
{
    static TRegistryIniFile key("Software\\VORNA\\MYRSET");
    return key;
}

// The native path of the first candidate that is a file, else "".
std::string FirstFile(const std::string& base, const std::string& folder, const std::string& name,
                      const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions) {
        std::string native = ResolveFile(base + folder + "\\" + name + "." + extension);
        if (!native.empty())
            return native;
    }
    return std::string();
}

}  // namespace

std::string GetRuntimePackagePath()
{
    std::string path = PackageKey().ReadString("", "RuntimePackagePath", "");
    // An empty value is returned as it is, because a backslash added to it would make it look like
    // a real path.
    return path.empty() ? path : IncludeTrailingBackslash(path);
}

bool IsFullPackage()
{
    std::string ini = ResolveFileName(ExeFolder + "MYR_RT.ini");
    // A missing ini file ends the test here and counts as no full package.
    return !ini.empty() && TIniFile(ini).ReadInteger("MYR_RT", "FullPackageFlag", 0) != 0;
}

std::string FindAssetFile(const std::string& name, const std::string& folder,
                          const std::vector<std::string>& extensions)
{
    if (name.empty() || !IsContainedName(name))
        return std::string();
    std::string found = FirstFile(ExeFolder, folder, name, extensions);
    // The registry is read only after the game folder has failed.
    if (found.empty() && !extensions.empty())
        found = FirstFile(GetRuntimePackagePath(), folder, name, extensions);
    // A miss gives back the bare name, so a non-empty result does not prove that a file was found.
    return found.empty() ? name : found;
}

bool IsRiffFile(const std::string& path)
{
    std::string native = ResolveFileName(path);
    std::ifstream file(native.empty() ? path : native, std::ios::binary);
    char magic[4];
    // A file shorter than four bytes fails the read, and the comparison never sees the unfilled
    // buffer.
    return file.read(magic, 4) && std::memcmp(magic, "RIFF", 4) == 0;
}
