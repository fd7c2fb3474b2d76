#pragma once
// Database files written from what the Db* parts hold now, with the same
// section table the loader reads. Raw sections for error paths go through
// TChunkWriter: the file layout is a BER string and then chunk-like sections.

#include "support/ChunkWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// Appends every part's section in id order.
TChunkWriter& WriteDatabaseSections(TChunkWriter& writer);
// Appends one part's section.
TChunkWriter& WriteDatabaseSection(TChunkWriter& writer, int32_t id);
// Signature and every section: the image of a whole MYR_RT.qdb.
std::vector<uint8_t> DatabaseFileImage();
// Writes that image to folder/MYR_RT.qdb.
void WriteDatabaseFile(const std::string& folder);
// Writes the database of a root whose parts all hold their reset values; no
// other root may exist.
void WriteResetDatabaseFile(const std::string& folder);
