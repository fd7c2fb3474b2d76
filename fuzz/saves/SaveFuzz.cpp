// The save file over any image, on the demo's live state: the header-only
// read of a slot holding it, then the whole load. The header read never
// touches the game, and writing is stable after one round. A state may
// name pictures the game lacks, whose loads raise as they do in play.

#include "FuzzTarget.h"

#include <cstdio>

#include "data/StreamUtils.h"
#include "game/SaveData.h"
#include "support/liveform/DemoForm.h"

namespace {

constexpr int32_t Slot = 1;

TDemoForm& Form()
{
    static TDemoForm* form = new TDemoForm;
    return *form;
}

std::vector<uint8_t> StateImage()
{
    TMemoryStream stream;
    SaveData->SaveToStream(stream);
    return stream.TakeBytes();
}

void Load(const std::vector<uint8_t>& image)
{
    SaveData->HeaderOnly = false;
    SaveData->ResetAll();
    TReadStream stream(image);
    SaveData->LoadFromStream(stream);
}

// Without a flush to disk: the slot file changes with every input.
void WriteSlot(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(SaveData->SlotFileName(Slot).c_str(), "wb");
    FuzzCheck(file != nullptr, "the slot file can be written");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    Form();
    SaveData->ResetAll();  // each input on the same game, so that a finding replays alone
    WriteSlot(data, size);
    const std::vector<uint8_t> running = StateImage();
    SaveData->LoadHeader(Slot);
    FuzzCheck(StateImage() == running, "a header read leaves the game alone");

    const std::vector<uint8_t> image(data, data + size);
    if (!TQelgSaveData::IsSaveImage(image))
        return;
    Load(image);
    Load(StateImage());
    const std::vector<uint8_t> second = StateImage();
    Load(second);
    FuzzCheck(StateImage() == second, "writing is stable");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    Form();
    SaveData->NewGame();
    std::vector<std::vector<uint8_t>> seeds = {StateImage()};
    LivePartyInfo->Gold = 999;
    LiveSystem->SetSwitch(41, 1);
    LiveSystem->SetVariable(41, -7);
    LiveHero->SetPosition(LiveHero->MapId, LiveHero->X + 1, LiveHero->Y);
    seeds.push_back(StateImage());
    return seeds;
}
