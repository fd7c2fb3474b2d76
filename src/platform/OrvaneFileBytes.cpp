/*
 * Creates or replaces a file with the given bytes and raises an error on failure.
 */
#include "platform/OrvaneFileBytes.h"

#include "data/StreamUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void WriteWholeFile(const std::string& fileName, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file)
        throw EFOpenError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write.
    if (std::fclose(file) != 0 || !written)
        throw EFOpenError("Cannot write file \"" + fileName + "\"");
}
