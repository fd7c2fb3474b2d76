/*
 * Composes a picture of the map back to front on one shared board, from the live map's camera,
 * tiles and characters. The update pass walks the same character list separately, so a frame shows
 * its results only if it runs before the drawing.
 */
#include "FieldStandIn.h"

#include <algorithm>
#include <vector>

#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneDraw.h"

namespace {

// One cell of a layer at its place on the screen; the layers wrap where the map does.
void DrawLayer(bool upper)
{
    TQelChipSetGraphic& tiles = MapChipSetGraphic(*CurrentMap);
    // The camera counts sixteenths of a pixel: 4000 gives ox 250, fx 10 and left 15, so column 0
    // starts at x -10. With ox -5, fx is 11 and left -1, so the division stays exact below zero.
    const int32_t ox = LiveMap->CameraX / 16, oy = LiveMap->CameraY / 16;
    const int32_t fx = FloorMod(ox, 16), fy = FloorMod(oy, 16);
    const int32_t left = (ox - fx) / 16, top = (oy - fy) / 16;
    for (int32_t row = 0; row <= 15; ++row)
        for (int32_t column = 0; column <= 20; ++column) {
            const int32_t x = left + column, y = top + row;
            const int32_t tile = upper ? LiveMap->UpperTile(x, y) : LiveMap->LowerTile(x, y);
            if (tile >= 0)
                tiles.DrawTile(*OrvaneDraw->Board, column * 16 - fx, row * 16 - fy, 16, tile, LiveSystem->FrameCount);
        }
}

}  // namespace

void UpdateCharacters()
{
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) LiveMap->Character(i)->Updated = 0;
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) LiveMap->Character(i)->Update();
}

void DrawMap()
{
    OrvaneDraw->Board->Clear();
    DrawLayer(false);
    std::vector<TQelgCharacter*> characters;
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) characters.push_back(LiveMap->Character(i));
    // Stable, so characters equal in layer and screen height keep their list order.
    std::stable_sort(characters.begin(), characters.end(), [](TQelgCharacter* a, TQelgCharacter* b) {
        return a->Layer != b->Layer ? a->Layer < b->Layer : a->ScreenY() < b->ScreenY();
    });
    for (TQelgCharacter* c : characters) c->Draw();
    DrawLayer(true);
}

