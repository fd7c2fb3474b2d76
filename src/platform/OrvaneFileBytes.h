#pragma once
// Writing whole files, for the picture writers (reading is ReadWholeFile).

#include <cstdint>
#include <string>
#include <vector>

// A file that cannot be written raises EFOpenError naming it.
void WriteWholeFile(const std::string& fileName, const std::vector<uint8_t>& bytes);
