/*
 * Reads a whole file into memory, measuring it first so that one over the caller's limit is
 * refused before any memory is set aside for it.
 */
#include "FileBytes.h"

#include <cstdio>
#include <memory>

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        error = "cannot read the file";
        return false;
    }
    long size = std::ftell(file.get());
    if (size < 0 || static_cast<unsigned long>(size) > maxBytes) {
        error = size < 0 ? "cannot read the file" : "the file is too large";
        return false;
    }
    std::rewind(file.get());
    bytes.resize(static_cast<size_t>(size));
    // An empty file succeeds with no bytes; a short read fails, though bytes already has its full
    // size by then.
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}
