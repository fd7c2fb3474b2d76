#include "platform/OrvaneFileBytes.h"

#include "host/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using TFile = std::unique_ptr<FILE, int (*)(FILE*)>;

TFile OpenFile(const std::string& fileName, const char* mode)
{
    TFile file(std::fopen(fileName.c_str(), mode), std::fclose);
    if (!file)
        throw Exception("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    return file;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& fileName)
{
    TFile file = OpenFile(fileName, "rb");
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    if (std::ferror(file.get()))
        throw Exception("Cannot read file \"" + fileName + "\"");
    return bytes;
}

void WriteFileBytes(const std::string& fileName, const std::vector<uint8_t>& bytes)
{
    TFile file = OpenFile(fileName, "wb");
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (std::fclose(file.release()) != 0 || !written)
        throw Exception("Cannot write file \"" + fileName + "\"");
}
