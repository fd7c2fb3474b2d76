#pragma once
// Writing a whole file image at once.

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside path and renames it over path,
// so that a failed write never leaves a half-written file; raises EFOpenError
// naming the file when it cannot be written.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
