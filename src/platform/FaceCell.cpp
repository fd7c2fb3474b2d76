#include "platform/FaceCell.h"

#include "platform/RuntimeData.h"

void LoadFaceCell(TOrvaneSheet& sheet, const std::string& faceName, int32_t index, bool raiseErrors)
{
    sheet.Clear();
    if (faceName.empty())
        return;
    // The picture is read even for a cell that misses it, so that a missing
    // file is reported all the same.
    const bool inRange = index >= 0 && index / 4 <= INT32_MAX / 48;
    const int x = inRange ? index % 4 * 48 : -48;
    const int y = inRange ? index / 4 * 48 : -48;
    sheet.LoadFromFileAt(FindAssetFile(faceName, "FaceSet", PictureExtensions), x, y, raiseErrors);
}
