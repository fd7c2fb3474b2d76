#include "support/DatabaseImage.h"

#include "data/DataBaseObj.h"

#include <fstream>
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
    std::vector<uint8_t> image = DatabaseFileImage();
    std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "MYR_RT.qdb";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}
