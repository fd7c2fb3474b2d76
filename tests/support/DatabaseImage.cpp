/*
 * Saves the current database parts through the section table and wraps each body as a chunk; a
 * whole file image has the signature string in front. The parts are read as they stand at the
 * call, so they must be filled before an image is made.
 */
#include "support/DatabaseImage.h"

#include "data/DataBaseObj.h"
#include "data/FileOutput.h"

#include <stdexcept>

TChunkWriter& WriteDatabaseSection(TChunkWriter& writer, int32_t id)
{
    const TQelDbSection* section = TQelDataBase::FindSection(id);
    if (!section) throw std::logic_error("no database section " + std::to_string(id));
    TMemoryStream body;
    section->Save(body);
    return writer.Chunk(id, body.Bytes());
}

TChunkWriter& WriteDatabaseSections(TChunkWriter& writer)
{
    for (const TQelDbSection& section : TQelDataBase::Sections()) WriteDatabaseSection(writer, section.Id);
    return writer;
}

std::vector<uint8_t> DatabaseFileImage()
{
    TChunkWriter writer;
    writer.String("DRELVANISKO");
    return WriteDatabaseSections(writer).Result();
}

void WriteDatabaseFile(const std::string& folder)
{
    std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "MYR_RT.qdb";
    WriteWholeFile(path, DatabaseFileImage());
}

void WriteResetDatabaseFile(const std::string& folder)
{
    // Not passed on, yet it must live until the file is written: the sections save the parts this
    // root sets up.
    TQelDataBase database;
    WriteDatabaseFile(folder);
}
