/*
 * Sets up and takes down the surroundings of an effects test, and makes the pictures and stored
 * bytes the tests compare. The host comes first, then the display, the database and the effect
 * objects, with LiveScreen and LivePictures pointing at objects the fixture owns. The destructor
 * clears those two pointers before it frees the objects and takes the host away last.
 */
#include "EffectsFixture.h"

#include <cstdlib>
#include <filesystem>

#include "host/Random.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "support/PictureBuilder.h"

EffectsTest::EffectsTest()
{
    SetHost(&Host);
    ExeFolder = Game.Path();
    setenv("XDG_CONFIG_HOME", (Game.Path() + "config").c_str(), 1);
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    Display = std::make_unique<TOrvaneDraw>(&Form);
    Database = std::make_unique<TQelDataBase>();
    // Seeded before the screen is built, so its random numbers repeat from its constructor on.
    RandSeed(2024);
    Screen = std::make_unique<TQelgScreen>();
    LiveScreen = Screen.get();
    Pictures = std::make_unique<TQelgPicture>();
    LivePictures = Pictures.get();
    TRecordingCadenzo::Instance().Reset();
}

EffectsTest::~EffectsTest()
{
    LivePictures = nullptr;
    LiveScreen = nullptr;
    Pictures.reset();
    Screen.reset();
    Database.reset();
    Display.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}

void EffectsTest::WritePicture(const std::string& folder, const std::string& name,
                               const TOrvaneBitmap& bitmap) const
{
    std::filesystem::create_directories(Game.Path() + folder);
    SavePngFile(bitmap, Game.Path() + folder + "/" + name + ".png");
}

TQelAnimationItem& EffectsTest::AddAnimation(int32_t id, int frames)
{
    WritePicture("Battle", "Cells", QuarteredBitmap(96, 96));
    TQelAnimationItem& animation = DbAnimations->GetOrCreate(id);
    animation.PictureName = "Cells";
    // Leaves exactly the frames 1 to `frames` when the id already had some.
    animation.Frames.Clear();
    for (int f = 1; f <= frames; ++f) animation.Frames.GetOrCreate(f).Cells.GetOrCreate(1);
    return animation;
}

TOrvaneBitmap QuarteredBitmap(int width, int height)
{
    // The three colours take the indices 1 to 3. The corner is tested first, otherwise the left
    // half would paint over it.
    return IndexedBitmap(width, height, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, [&](int x, int y) -> uint8_t {
        return x < 4 && y < 4 ? 3 : x < width / 2 ? 1 : 2;
    });
}

std::vector<uint8_t> Stored(TCatalogBaseItem& record)
{
    TMemoryStream stream;
    record.SaveToStream(stream);
    return stream.TakeBytes();
}

std::vector<uint8_t> Stored(TCatalog& catalog)
{
    TMemoryStream stream;
    catalog.SaveToStream(stream);
    return stream.TakeBytes();
}
