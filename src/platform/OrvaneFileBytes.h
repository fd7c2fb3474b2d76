#pragma once
// Whole files as bytes, for the picture readers and writers.

#include <cstdint>
#include <string>
#include <vector>

// A file that cannot be opened or read raises "Cannot open file ..." or
// "Cannot read file ..." naming it.
std::vector<uint8_t> ReadFileBytes(const std::string& fileName);
void WriteFileBytes(const std::string& fileName, const std::vector<uint8_t>& bytes);
