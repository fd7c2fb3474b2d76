#pragma once
// Writing a whole file image at once.

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside path, flushes it, renames it
// over path and flushes the folder, so that a failure or a crash leaves
// either the old file or the new one, never a mix. On any failure the
// temporary file is removed, the old file is left as it was, and EFOpenError
// naming the file is raised.
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The steps of WriteWholeFile in order, for tests that make one of them fail.
enum class TWriteStep { OpenFolder, Open, Write, Flush, Rename };
// Asked before each step: an errno value fails it, 0 lets it run. Empty in
// the program.
extern int (*WriteStepFault)(TWriteStep step);
