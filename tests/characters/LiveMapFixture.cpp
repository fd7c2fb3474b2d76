/*
 * Builds a small game on disk and in memory so that tests can run the live map against real map
 * files. The constructor writes one-colour pictures into a temporary folder and points the game's
 * global pointers at the fixture's members; the destructor undoes this. A test then makes maps
 * with NewMap and AddEvent, calls Enter to write them out and set up the live map, and steps it
 * with RunFrames.
 */
#include "LiveMapFixture.h"

#include <filesystem>

#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "support/MapFiles.h"

// An 8-bit picture of one index, colour 1 of the palette.
void WriteSolidPicture(const std::string& path, int width, int height, uint8_t red, uint8_t green, uint8_t blue)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    bitmap.Palette[1] = {red, green, blue};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.GetScanLine(y)[x] = 1;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SavePngFile(bitmap, path);
}

LiveMapTest::LiveMapTest()
{
    // The host must be in place before the application and the display start, and the recorder
    // must be registered with it before LoadCadenzo looks for a library.
    SetHost(&Host);
    Application.Initialize();
    Application.MainForm = &Form;
    Display = std::make_unique<TOrvaneDraw>(&Form);
    Display->SetScreenMode(smWindow);
    Display->Initialize();
    ExeFolder = Game.Path();
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    WriteSolidPicture(Game.Path() + "ChipSet/Tiles.png", ChipSetWidth, ChipSetHeight, 0, 255, 0);
    WriteSolidPicture(Game.Path() + "CharSet/Walker.png", CharSetWidth, CharSetHeight, 255, 0, 0);
    Database = std::make_unique<TQelDataBase>();
    DbTileSets->GetOrCreate(1).PictureName = "Tiles";
    System = std::make_unique<TQelgSystem>();
    LiveSystem = System.get();
    InstallMapGraphics(Map);
    // The tree's root entry: walks up the tree for music and permissions end there.
    Tree.GetOrCreate(0);
    MapTree = &Tree;
    CurrentMap = &Map;
    LiveMap = &Live;
    LiveHero = &Hero;
}

LiveMapTest::~LiveMapTest()
{
    // The globals go first, while the objects they point at still exist; the host is taken away
    // last, after the display and the audio library that were started under it.
    LiveHero = nullptr;
    LiveMap = nullptr;
    CurrentMap = nullptr;
    MapTree = nullptr;
    LiveSystem = nullptr;
    System.reset();
    Database.reset();
    Display.reset();
    UnloadCadenzo();
    Application.MainForm = nullptr;
    SetHost(nullptr);
}

TQelMap& LiveMapTest::NewMap(int32_t id, int32_t width, int32_t height, uint8_t wrapKind)
{
    auto map = std::make_unique<TQelMap>(id);
    SizeMap(*map, width, height);
    map->SetWrapKind(wrapKind);
    std::fill(map->LowerLayer.Tiles.begin(), map->LowerLayer.Tiles.end(), uint16_t{5000});
    Tree.GetOrCreate(id);
    // The reference is taken before the move; the map itself stays at its address, so it holds
    // until the same id is made again or Maps is cleared.
    TQelMap& result = *map;
    Maps[id] = std::move(map);
    return result;
}

TQelEventItem& LiveMapTest::AddEvent(int32_t mapId, int32_t eventId, int32_t x, int32_t y)
{
    TQelEventItem& event = Maps.at(mapId)->Events.GetOrCreate(eventId);
    event.X = x;
    event.Y = y;
    // Its page leaves the state as a bare character is: on the hero's layer
    // at frequency 2.
    TQelEventPageItem& page = *event.Pages.ItemByIndex(0);
    page.Layer = lySameAsHero;
    page.MoveFrequency = 2;
    return event;
}

void LiveMapTest::Enter(int32_t mapId, int32_t x, int32_t y)
{
    for (auto& [id, map] : Maps) WriteMapFile(Game.Path(), *map);
    // With no current map the hero's arrival counts as a change of map, so entering the same id
    // twice sets it up afresh.
    Hero.MapId = 0;
    Hero.SetPosition(mapId, x, y);
    // As the hero's chunk of a save stamps it: states saved from here on
    // belong to this version of the map.
    Hero.MapSaveCounter = CurrentMap->SaveCounter;
}

void LiveMapTest::RunFrames(int frames)
{
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < Live.CharacterCount(); ++i) Live.Character(i)->Updated = 0;
        // A second pass, so that the first character to update finds the flags of the later ones
        // already cleared.
        for (int i = 0; i < Live.CharacterCount(); ++i) Live.Character(i)->Update();
        ++System->FrameCount;
    }
}

void LiveMapTest::SetLowerFlags(int32_t tile, uint8_t flags)
{
    Tiles().LowerFlags[static_cast<size_t>(ChipIndexOfTile(tile))] = flags;
}

void LiveMapTest::SetUpperFlags(int32_t tile, uint8_t flags)
{
    Tiles().UpperFlags[static_cast<size_t>(ChipIndexOfTile(tile))] = flags;
}

void LiveMapTest::Force(TQelgCharacter& character, const TRouteBuilder& route, int32_t frequency, bool repeat,
                        bool skippable)
{
    const std::vector<uint8_t> bytes = route.Bytes();
    character.SetForcedRoute(bytes.data(), bytes.size(), frequency, repeat, skippable);
}
