#pragma once
// The screen effects and the twenty pictures over a reset database, drawing
// onto the display object's 320 x 240 board, with a game folder of their own
// (pictures and battle animations are looked up there) and the recording
// audio library loaded through the headless host. The random generator
// starts from a fixed seed.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "game/QGD_Picture.h"
#include "game/QGD_Screen.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneDraw.h"
#include "support/TempFolder.h"

class EffectsTest : public testing::Test {
protected:
    EffectsTest();
    ~EffectsTest() override;

    TOrvaneBoard& Board() { return *Display->Board; }
    // Writes an 8-bit picture into a folder of the game (Picture, Battle).
    void WritePicture(const std::string& folder, const std::string& name, const TOrvaneBitmap& bitmap) const;
    // Battle animation `id` on the picture "Cells" (written here): `frames`
    // frames, each showing cell 0 at its anchor.
    TQelAnimationItem& AddAnimation(int32_t id, int frames);

    THeadlessHost Host;
    TTempFolder Game;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgScreen> Screen;
    std::unique_ptr<TQelgPicture> Pictures;
};

// An 8-bit picture of the given size: index 1 in the left half, 2 in the
// right half, 3 in the top-left 4 x 4 corner; palette 1 red, 2 green, 3 blue.
TOrvaneBitmap QuarteredBitmap(int width, int height);

// The RGB565 colours of the palette entries of QuarteredBitmap.
constexpr uint16_t Red565 = 0xF800, Green565 = 0x07E0, Blue565 = 0x001F;

// The stored form of a record or of a catalog.
std::vector<uint8_t> Stored(TCatalogBaseItem& record);
std::vector<uint8_t> Stored(TCatalog& catalog);
