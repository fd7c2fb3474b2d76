/*
 * Places the background picture relative to the camera and cuts from it the 16 x 16 pieces shown
 * behind screen cells. Refresh loads the picture and then places it; later camera movement arrives
 * through the CameraScrolled methods, where a looping axis adds the movement to its offset and
 * other axes are worked out anew from the camera. Offsets are folded by the picture size, so the
 * picture has to be loaded before an offset is set.
 */
#include "game/QGD_Panorama.h"

#include <algorithm>

#include "game/QGD_Map.h"
#include "game/SaveData.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

namespace {

constexpr int Border = 16;

int32_t FoldOffset(int64_t v, int32_t pictureSize)
{
    const int64_t period = int64_t{pictureSize} * 32;
    if (period <= 0) return 0;
    // The remainder takes the sign of v, so a negative one is lifted by one period: a 320-pixel
    // picture has a period of 10240, and -64 becomes 10176.
    const int64_t m = v % period;
    return static_cast<int32_t>(m < 0 ? m + period : m);
}

// The offset on a non-looping axis: the camera's range crossed by the
// picture's extra size (at most the map's), 0 on a map no larger than the screen.
int64_t FollowedOffset(int32_t camera, int32_t mapTiles, int32_t screenTiles, int32_t pictureSize, int32_t screen)
{
    // On a map 40 tiles wide with a 480-pixel picture, a is 320 and c is 160. The camera's far
    // end, 320 * 16 = 5120, gives 5120 * 160 * 2 / 320 = 5120, which is 160 pixels in 1/32 units.
    const int64_t a = (int64_t{mapTiles} - screenTiles) * 16;
    const int64_t c = std::min<int64_t>(a, std::max<int64_t>(0, int64_t{pictureSize} - screen));
    return a == 0 ? 0 : int64_t{camera} * c * 2 / a;
}

}  // namespace

TQelgPanorama::TQelgPanorama() { TQelgPanorama::Reset(); }

void TQelgPanorama::Describe(int32_t, TCatalogVarData&, bool) {}

void TQelgPanorama::Reset()
{
    OffsetX = OffsetY = 0;
    PictureWidth = PictureHeight = 0;
}

void TQelgPanorama::LoadFromStream(TReadStream& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    Refresh();
}

void TQelgPanorama::Refresh()
{
    LoadPicture();
    FollowCamera();
}

void TQelgPanorama::LoadPicture()
{
    const TQelgMap& map = *LiveMap;
    if (!map.HasPanorama()) {
        PictureWidth = PictureHeight = 0;
        Sheet.SetSize(0, 0);
        return;
    }
    if (map.PanoramaName().empty()) {
        // A panorama without a name becomes a cleared 16 x 16 picture, so folding and DrawCell
        // still have a nonzero size to work with.
        PictureWidth = PictureHeight = 16;
        Sheet.SetSize(PictureWidth + Border, PictureHeight + Border);
        Sheet.Clear();
        return;
    }
    TOrvaneBitmap picture;
    LoadImageFile(picture, FindAssetFile(map.PanoramaName(), "Panorama", PictureExtensions));
    PictureWidth = picture.Width();
    PictureHeight = picture.Height();
    Sheet.SetSize(PictureWidth + Border, PictureHeight + Border);
    Sheet.CopyFromBitmap(picture, 0, 0);
    // The border repeats the picture beyond its right and bottom edges, so a
    // cell starting anywhere inside reads in one piece; a picture narrower
    // than the border repeats as often as it takes.
    const int w = PictureWidth, h = PictureHeight;
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h + Border; ++y) {
        const uint8_t* source = Sheet.GetScanLine(y % h);
        uint8_t* line = Sheet.GetScanLine(y);
        // Rows inside the picture start at x = w and leave the loaded pixels alone; rows below it
        // are filled from 0. The source is always inside the picture, so the loop never reads a
        // border pixel.
        for (int x = y < h ? w : 0; x < w + Border; ++x) line[x] = source[x % w];
    }
}

void TQelgPanorama::SetOffsetX(int64_t v) { OffsetX = FoldOffset(v, PictureWidth); }
void TQelgPanorama::SetOffsetY(int64_t v) { OffsetY = FoldOffset(v, PictureHeight); }

void TQelgPanorama::FollowCamera()
{
    const TQelgMap& map = *LiveMap;
    if (!map.PanoramaLoopH() && !map.WrapsHorizontally())
        SetOffsetX(FollowedOffset(map.CameraX, map.MapWidth(), 20, PictureWidth, 320));
    if (!map.PanoramaLoopV() && !map.WrapsVertically())
        SetOffsetY(FollowedOffset(map.CameraY, map.MapHeight(), 15, PictureHeight, 240));
}

void TQelgPanorama::CameraScrolledRight(int32_t n)
{
    // n is added unscaled although the offset's unit is half as large, which gives the half speed:
    // 256 units, one tile, move the picture 8 pixels.
    if (LiveMap->PanoramaLoopH())
        SetOffsetX(int64_t{OffsetX} + n);
    else
        FollowCamera();
}

void TQelgPanorama::CameraScrolledLeft(int32_t n)
{
    if (LiveMap->PanoramaLoopH())
        SetOffsetX(int64_t{OffsetX} - n);
    else
        FollowCamera();
}

void TQelgPanorama::CameraScrolledDown(int32_t n)
{
    if (LiveMap->PanoramaLoopV())
        SetOffsetY(int64_t{OffsetY} + n);
    else
        FollowCamera();
}

void TQelgPanorama::CameraScrolledUp(int32_t n)
{
    if (LiveMap->PanoramaLoopV())
        SetOffsetY(int64_t{OffsetY} - n);
    else
        FollowCamera();
}

void TQelgPanorama::AutoScroll()
{
    const TQelgMap& map = *LiveMap;
    // A negative speed moves the picture left (or up), a positive one right
    // (or down), by s * s / 32 pixels per frame.
    auto step = [](int32_t s) { return s < 0 ? int64_t{s} * s : -int64_t{s} * s; };
    if (map.PanoramaLoopH() && map.PanoramaAutoH()) SetOffsetX(OffsetX + step(map.PanoramaSpeedH()));
    if (map.PanoramaLoopV() && map.PanoramaAutoV()) SetOffsetY(OffsetY + step(map.PanoramaSpeedV()));
}

void TQelgPanorama::DrawCell(TOrvaneBoard& board, int x, int y, int shakeX, int shakeY)
{
    if (!LiveMap->HasPanorama() || PictureWidth < 1 || PictureHeight < 1) return;
    // u is at most PictureWidth - 1, so u + 16 stays within the border and one draw is enough even
    // across the seam; v works the same way.
    const int32_t u = FloorMod(OffsetX / 32 + x - shakeX, PictureWidth);
    const int32_t v = FloorMod(OffsetY / 32 + y - shakeY, PictureHeight);
    DrawSheet(board, x, y, {u, v, u + 16, v + 16}, Sheet);
}
