/*
 * Keeps registry keys as sections of one ini file in the user's configuration folder. Constructing
 * a key appends its empty section when the file lacks it, and each read works out the file name
 * and opens the file again. Without a configuration folder nothing is written and reads give the
 * default.
 */
#include "host/RegistryFile.h"

#include "host/IniFile.h"
#include "host/UserFolders.h"

#include <fstream>

std::string RegistryFileName()
{
    std::string folder = UserConfigFolder();
    return folder.empty() ? std::string() : folder + "registry.ini";
}

TRegistryIniFile::TRegistryIniFile(const std::string& keyPath) : FKey(keyPath)
{
    std::string fileName = RegistryFileName();
    if (fileName.empty())
        return;
    TIniFile file(fileName);
    if (file.HasSection(FKey))
        return;
    // A missing file or key is made, so that a user finds where to write.
    if (!MakeFolders(UserConfigFolder()))
        return;
    bool endsInNewline = true;
    // Opened at its end, so tellg gives the size. A header appended to an unterminated last line
    // would become part of that line.
    if (std::ifstream in{fileName, std::ios::binary | std::ios::ate}; in && in.tellg() > 0) {
        in.seekg(-1, std::ios::end);
        endsInNewline = in.get() == '\n';
    }
    std::ofstream out(fileName, std::ios::app | std::ios::binary);
    out << (endsInNewline ? "" : "\n") << "[" << FKey << "]\n";
}

std::string TRegistryIniFile::ReadString(const std::string& subKey, const std::string& name,
                                         const std::string& defaultValue) const
{
    std::string fileName = RegistryFileName();
    if (fileName.empty())
        return defaultValue;
    std::string section = subKey.empty() ? FKey : FKey + "\\" + subKey;
    return TIniFile(fileName).ReadString(section, name, defaultValue);
}
