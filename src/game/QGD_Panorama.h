#pragma once
// The picture behind the map (save chunk 112, which stores nothing): it shows
// through every cell whose lower tile is not opaque. A looping axis scrolls at
// half the camera's speed and may scroll by itself; a non-looping axis moves
// in proportion to the camera, so that the picture's extra size is crossed
// exactly while the camera crosses the map. Offsets count 1/32 pixel.

#include <cstdint>

#include "data/Catalog.h"
#include "platform/OrvaneSheet.h"

class TOrvaneBoard;

class TQelgPanorama : public TCatalogBaseItem {
public:
    TQelgPanorama();

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // The empty record, then the picture and offsets rebuilt from the camera.
    void LoadFromStream(TReadStream& stream) override;

    // Loads the live map's picture into the sheet with a 16-pixel wrap border,
    // then follows the camera. Load errors raise.
    void Refresh();
    // Folded into the picture (floor modulo); 0 without a picture.
    void SetOffsetX(int64_t v);
    void SetOffsetY(int64_t v);
    // Each non-looping axis of a non-wrapping map takes its place from the camera.
    void FollowCamera();
    // The camera moved by n (1/16 pixel).
    void CameraScrolledRight(int32_t n);
    void CameraScrolledLeft(int32_t n);
    void CameraScrolledDown(int32_t n);
    void CameraScrolledUp(int32_t n);
    // Once per frame: the looping axes that scroll by themselves.
    void AutoScroll();
    // The 16 x 16 part of the picture that shows at the screen cell (x, y),
    // shifted by the screen shake.
    void DrawCell(TOrvaneBoard& board, int x, int y, int shakeX, int shakeY);

    int32_t OffsetX = 0, OffsetY = 0;
    TOrvaneSheet Sheet;
    int32_t PictureWidth = 0, PictureHeight = 0;

private:
    void LoadPicture();
};
