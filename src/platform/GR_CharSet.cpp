/*
 * Caches character pictures and draws single cells from them. Names, Sheets and Used are parallel:
 * one index stands for the same picture in all three, and it is what Acquire returns and Draw
 * takes. On a map change the marks are meant to be cleared with ClearUsed, set again by Acquire
 * for the pictures still needed, and then read by Prune. Removing a picture moves the later ones
 * down, so indexes obtained before a Prune may no longer fit.
 */
#include "platform/GR_CharSet.h"

#include "host/CodePage.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

#include <algorithm>

void TQelCharSetGraphic::Clear()
{
    Names.clear();
    Sheets.clear();
    Used.clear();
    Transparent = false;
    TransparencyLevel = 0;
    Dim = false;
}

void TQelCharSetGraphic::ClearUsed()
{
    std::fill(Used.begin(), Used.end(), false);
}

void TQelCharSetGraphic::Prune()
{
    size_t i = 0;
    // Written as i + 1 because size() - 1 would wrap to a huge number for an empty cache.
    while (i + 1 < Names.size()) {
        if (Used[i]) {
            ++i;
        } else if (Names.size() < CharSetKeepCount) {
            return;
        } else {
            // The next entry slides into place i, so i must not advance. With 21 pictures and the
            // first three unused, two are removed; 19 are then left and the third stays.
            Remove(i);
        }
    }
}

// Erases from all three vectors, which must keep equal lengths.
void TQelCharSetGraphic::Remove(size_t index)
{
    Names.erase(Names.begin() + static_cast<std::ptrdiff_t>(index));
    Sheets.erase(Sheets.begin() + static_cast<std::ptrdiff_t>(index));
    Used.erase(Used.begin() + static_cast<std::ptrdiff_t>(index));
}

int TQelCharSetGraphic::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<int>(i);
    return -1;
}

int TQelCharSetGraphic::Acquire(const std::string& name)
{
    int index = IndexOf(name);
    if (index >= 0) {
        Used[static_cast<size_t>(index)] = true;
        return index;
    }
    // In the cache before the load: a picture that fails stays as an empty sheet.
    Names.push_back(name);
    Used.push_back(true);
    Sheets.push_back(std::make_unique<TOrvaneSheet>());
    TOrvaneSheet& sheet = *Sheets.back();
    sheet.SetSize(CharSetWidth, CharSetHeight);
    sheet.LoadFromFile(FindAssetFile(name, "CharSet", PictureExtensions), true);
    return static_cast<int>(Names.size()) - 1;
}

void TQelCharSetGraphic::Draw(TOrvaneBoard& board, int x, int y, int index, int character, int direction,
                              int frame, int mode)
{
    TOrvaneSheet* found = GetSheet(index);
    if (found == nullptr || mode < cdNormal || mode > cdTranslucent) return;
    TOrvaneSheet& sheet = *found;
    // Steps 0, 1, 2, 3 show columns 0, 1, 2, 1, so the walk passes through the middle pose twice.
    int64_t column = frame == 3 ? 1 : frame;
    int64_t row = direction >= 1 && direction <= 3 ? direction : 0;
    // Characters stand four to a row in blocks of 72 x 128. Character 5, direction 2, frame 3
    // gives left = 72 + 24 = 96 and top = 128 + 64 = 192.
    int64_t left = int64_t(character % 4) * 72 + CharCellWidth * column;
    int64_t top = int64_t(character / 4) * 128 + CharCellHeight * row;
    // A character or frame far outside the picture has no cell to draw.
    if (left <= -CharCellWidth || left >= sheet.Width() || top <= -CharCellHeight || top >= sheet.Height()) return;
    int sx = static_cast<int>(left), sy = static_cast<int>(top);

    // The sheet keeps these settings between calls, so they are written each time and a dimmed
    // drawing does not carry over to the next.
    sheet.Transparent = Transparent;
    const int tone = Dim ? 50 : 100;
    sheet.ObjectEffect.SetTone(tone, tone, tone, 100, true);
    int opacity = OpacityOfLevel(TransparencyLevel);
    int half = opacity / 2;
    int cellLeft = x - CharCellWidth / 2, cellTop = y - CharCellHeight;

    // The rows of the cell from the top that keep the full opacity.
    int fullRows = mode == cdNormal ? CharCellHeight : mode == cdDeepBush ? 21 : mode == cdShallowBush ? 16 : 0;
    // Normal mode has 32 full rows and skips the second part; translucent has 0 and skips the
    // first. Deep bush draws 21 rows in full and the other 11 at half, so the parts meet without
    // overlapping.
    if (fullRows > 0) {
        sheet.Opacity = opacity;
        DrawSheet(board, cellLeft, cellTop, {sx, sy, sx + CharCellWidth, sy + fullRows}, sheet);
    }
    if (fullRows < CharCellHeight) {
        sheet.Opacity = half;
        DrawSheet(board, cellLeft, cellTop + fullRows, {sx, sy + fullRows, sx + CharCellWidth, sy + CharCellHeight},
                        sheet);
    }
}
