// The database loader over any file image.

#include "FuzzTarget.h"

#include "data/DataBaseObj.h"
#include "support/ChunkWriter.h"
#include "support/DatabaseImage.h"
#include "support/SampleDatabase.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    TQelDataBase database;
    TReadStream stream(data, size);
    database.ReadSections(stream);
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    std::vector<std::vector<uint8_t>> corpus;
    TQelDataBase database;
    corpus.push_back(DatabaseFileImage());
    // Full databases: every record class, with scripts, routes, lists and tables.
    for (auto [records, seed] : {std::pair{3, 1u}, {1, 2u}, {2, 9u}}) {
        FillSampleDatabase(records, seed);
        corpus.push_back(DatabaseFileImage());
    }
    TChunkWriter unknown;
    unknown.String("DRELVANISKO").Chunk(30, {1, 2, 3});
    corpus.push_back(WriteDatabaseSection(unknown, 23).Result());
    return corpus;
}
