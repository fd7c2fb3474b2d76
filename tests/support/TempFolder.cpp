/*
 * Owns a uniquely named directory for the lifetime of an object and creates files below it.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TTempFolder::TTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "myr-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    FPath = pattern + "/";
}

TTempFolder::~TTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string TTempFolder::Write(const std::string& relative, const std::string& contents) const
{
    std::filesystem::path path = FPath + relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes here, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}
