// The save file of the root: the signature, then one chunk per saved live
// object in id order, read back in file order.

#include <cstdio>

#include "data/FileOutput.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/Files.h"
#include "host/UserFolders.h"
#include "platform/HelperUtils.h"
#include "platform/RuntimeData.h"

namespace {

constexpr std::string_view Signature = "QelSaveData";
constexpr int32_t FirstChunk = 100;
// A slot's header read takes this many bytes first: the signature and the
// first chunk's id and length always fit.
constexpr size_t HeadBytes = 1 + Signature.size() + 2 * 5;

// The body of one chunk, written and read by the live object of its id.
struct TSaveChunk {
    int32_t Id;
    void (*Save)(TMemoryStream& body);
    void (*Load)(TReadStream& body);
};

template <auto& Variable>
void SaveBody(TMemoryStream& body)
{
    Variable->SaveToStream(body);
}

template <auto& Variable>
void LoadBody(TReadStream& body)
{
    Variable->LoadFromStream(body);
}

template <auto& Variable>
constexpr TSaveChunk Chunk(int32_t id)
{
    return {id, &SaveBody<Variable>, &LoadBody<Variable>};
}

// In file order, which the loaders rely on: the hero (104) sets up its map
// before the map's events (111), the interpreter (113) and the common events
// (114) compare their stamps with it; the party (109) takes its faces from
// the actors (108).
const TSaveChunk SaveChunks[] = {
    Chunk<LiveSaveHeader>(100),
    Chunk<LiveSystem>(101),
    Chunk<LiveScreen>(102),
    Chunk<LivePictures>(103),
    Chunk<LiveHero>(104),
    Chunk<LiveBoat>(105),
    Chunk<LiveShip>(106),
    Chunk<LiveAirship>(107),
    Chunk<LiveActors>(108),
    Chunk<LivePartyInfo>(109),
    Chunk<LiveTeleports>(110),
    Chunk<LiveMap>(111),
    Chunk<LivePanorama>(112),
    Chunk<LiveScripter>(113),
    Chunk<LiveCommonEvents>(114),
};

const TSaveChunk* FindChunk(int32_t id)
{
    for (const TSaveChunk& chunk : SaveChunks)
        if (chunk.Id == id)
            return &chunk;
    return nullptr;
}

std::string SaveFolder()
{
    std::string folder = ExeReadOnly ? GetPersonalFolder() + GameFolderName + "/" : ExeFolder;
    MakeFolders(folder);  // a failure shows in the file operation that follows
    return folder;
}

// One chunk's id and body, the stream left after it; raises EReadError when
// the length is negative or runs past the end.
TReadStream NextChunk(TReadStream& stream, int32_t& id)
{
    id = ReadBerInteger(stream);
    const size_t length = stream.CheckedLength(ReadBerInteger(stream));
    TReadStream body = stream.View(stream.Position(), length);
    stream.Skip(length);
    return body;
}

}  // namespace

std::string TQelgSaveData::SlotFileName(int32_t slot)
{
    char name[32];
    std::snprintf(name, sizeof name, "Save%.2d.qsd", static_cast<int>(slot));
    return SaveFolder() + name;
}

void TQelgSaveData::SaveToStream(TMemoryStream& stream)
{
    WriteBerString(stream, Signature);
    TMemoryStream body;
    for (const TSaveChunk& chunk : SaveChunks) {
        body.Clear();
        chunk.Save(body);
        WriteBerInteger(stream, chunk.Id);
        WriteBerInteger(stream, static_cast<int32_t>(body.Size()));
        stream.WriteBytes(body.Bytes().data(), body.Size());
    }
}

void TQelgSaveData::LoadFromStream(TReadStream& stream)
{
    ReadSignature(stream, Signature);
    while (!stream.AtEnd()) {
        int32_t id = 0;
        TReadStream body = NextChunk(stream, id);
        if (HeaderOnly && id != FirstChunk)
            return;  // the header is the first chunk: anything else is not read for it
        if (const TSaveChunk* chunk = FindChunk(id))
            chunk->Load(body);
        if (HeaderOnly)
            return;
    }
    LiveScreen->RelinkAnimation();  // its graphic comes from the map and database loaded before
}

void TQelgSaveData::SaveToFile(const std::string& path)
{
    TMemoryStream image;
    SaveToStream(image);
    WriteWholeFile(path, image.Bytes());
}

bool TQelgSaveData::SaveGame(int32_t slot)
{
    std::string path;
    try {
        path = SlotFileName(slot);
        SaveToFile(path);
        return true;
    } catch (const Exception& error) {
        std::fprintf(stderr, "myr_rt: the game was not saved in slot %d (%s): %s\n", static_cast<int>(slot),
                     path.c_str(), error.what());
        return false;
    }
}

bool TQelgSaveData::IsSaveImage(const std::vector<uint8_t>& image)
{
    TReadStream stream(image);
    try {
        ReadSignature(stream, Signature);
        while (!stream.AtEnd()) {
            int32_t id = 0;
            NextChunk(stream, id);
        }
        return true;
    } catch (const EReadError&) {
        return false;
    }
}

namespace {

// The slot file's image when it can be read and is framed as a save; else
// false, with a line on stderr when a file is there.
bool ReadSaveImage(const std::string& path, std::vector<uint8_t>& image)
{
    if (!FileExists(path))
        return false;
    try {
        image = ReadWholeFile(path);
    } catch (const EFOpenError& error) {
        std::fprintf(stderr, "myr_rt: %s\n", error.what());
        return false;
    }
    if (TQelgSaveData::IsSaveImage(image))
        return true;
    std::fprintf(stderr, "myr_rt: %s is not a sound save file\n", path.c_str());
    return false;
}

}  // namespace

bool TQelgSaveData::CanLoad(int32_t slot)
{
    std::vector<uint8_t> image;
    return ReadSaveImage(SlotFileName(slot), image);
}

bool TQelgSaveData::LoadGame(int32_t slot)
{
    HeaderOnly = false;
    std::vector<uint8_t> image;
    if (!ReadSaveImage(SlotFileName(slot), image))
        return false;
    ResetAll();
    TReadStream stream(image);
    LoadFromStream(stream);
    return true;
}

bool TQelgSaveData::LoadHeader(int32_t slot)
{
    LiveSaveHeader->Reset();
    HeaderOnly = true;
    try {
        const std::string path = SlotFileName(slot);
        if (!FileExists(path))
            return false;
        std::vector<uint8_t> head = ReadFileHead(path, HeadBytes);
        TReadStream stream(head);
        ReadSignature(stream, Signature);
        if (ReadBerInteger(stream) != FirstChunk)
            return false;
        const int32_t length = ReadBerInteger(stream);
        if (length < 0)
            return false;
        head = ReadFileHead(path, stream.Position() + static_cast<size_t>(length));
        TReadStream whole(head);
        LoadFromStream(whole);
        return true;
    } catch (const Exception&) {
        LiveSaveHeader->Reset();
        return false;
    }
}
