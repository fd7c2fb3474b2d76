/*
 * Prepares and draws one battle animation. SetAnimation stores the item, loads its picture and
 * works out the flash of each frame in advance; after that the owner asks frame by frame for
 * drawing, sounds and flashes. Frames count from 0 here, while the timings in the data count from
 * 1, so the two are converted wherever they meet. The one Sheet is shared by all cells, and its
 * flash, tone and opacity are set anew before each cell is drawn.
 */
#include "platform/GR_Animation.h"

#include "data/QD_Animation.h"
#include "platform/CadenzoBridge.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

#include <algorithm>

namespace {

constexpr int32_t MaxFlashLevel = 31;
// Far off any board; keeps the sums of data offsets and positions in range.
constexpr int64_t PositionLimit = int64_t(1) << 24;

int ClampPosition(int64_t value)
{
    // The value is limited while still 64 bits wide, so the narrowing to int cannot change it.
    return static_cast<int>(std::clamp(value, -PositionLimit, PositionLimit));
}

// Frames before 0 or past the table give a zero record, so callers may ask for a frame beyond the
// end without a check of their own.
void CopyEntry(const std::vector<TQelFlashRecord>& table, int frame, TQelFlashRecord& record)
{
    record = frame >= 0 && static_cast<size_t>(frame) < table.size() ? table[static_cast<size_t>(frame)]
                                                                      : TQelFlashRecord{};
}

}  // namespace

TQelAnimationGraphic::TQelAnimationGraphic()
{
    Sheet.AutoSize = true;
    Sheet.Transparent = true;
}

void TQelAnimationGraphic::Clear()
{
    // The name goes together with the picture; if it stayed, LoadPicture would take the emptied
    // sheet for the loaded one and skip the read.
    FLoadedName.clear();
    Sheet.Clear();
}

void TQelAnimationGraphic::SetAnimation(const TQelAnimationItem* animation, bool noFlash)
{
    // Only the pointer is kept, and later calls read through it, so the item must outlive its use
    // here.
    FAnimation = animation;
    LoadPicture(animation != nullptr ? animation->PictureName : std::string());
    BuildFlashTables(noFlash);
}

void TQelAnimationGraphic::LoadPicture(const std::string& name)
{
    if (name == FLoadedName) return;
    // The name is noted before the read. If the read raises, the next call with the same name
    // returns at once and does not try the file again.
    FLoadedName = name;
    Sheet.Clear();
    Sheet.LoadFromFile(FindAssetFile(name, "Battle", PictureExtensions), true);
}

void TQelAnimationGraphic::BuildFlashTables(bool noFlash)
{
    if (FAnimation == nullptr) {
        // No flashes to look up: every frame answers a zero record.
        TargetFlashTable.clear();
        ScreenFlashTable.clear();
        return;
    }
    // The extra entries give a flash that starts near the last frame room to fade out after it.
    size_t count = static_cast<size_t>(FAnimation->FrameCount()) + FlashTailFrames;
    TargetFlashTable.assign(count, TQelFlashRecord{});
    ScreenFlashTable.assign(count, TQelFlashRecord{});
    if (noFlash) return;
    // Where two flashes of one scope overlap, the later timing in the list replaces the record of
    // the earlier one; they are not mixed.
    for (int i = 0; i < FAnimation->Timings.Count(); ++i) {
        const TQelAnimationTimingItem& timing = *FAnimation->Timings.ItemByIndex(i);
        std::vector<TQelFlashRecord>* table = timing.FlashScope == fsTarget   ? &TargetFlashTable
                                              : timing.FlashScope == fsScreen ? &ScreenFlashTable
                                                                              : nullptr;
        if (table == nullptr) continue;
        // The first frame carries 7/6 of the strength, then it fades over five frames.
        int64_t first = int64_t(timing.Frame) - 1;
        // Frame 3 with strength 30 gives first = 2 and fills entries 2 to 7 with 35 (cut to 31),
        // 30, 25, 20, 15 and 10; entry 8 is left as it was. The lower bound drops the part of a
        // flash that would start before the table, and the last test the part past its end.
        for (int64_t j = std::max<int64_t>(first, 0); j <= first + 5 && j < int64_t(count); ++j) {
            int64_t level = int64_t(timing.FlashStrength) * (first + 1 - j + 6) / 6;
            (*table)[static_cast<size_t>(j)] = {timing.FlashRed, timing.FlashGreen, timing.FlashBlue,
                                                static_cast<int32_t>(std::clamp<int64_t>(level, 0, MaxFlashLevel))};
        }
    }
}

void TQelAnimationGraphic::GetTargetFlash(int frame, TQelFlashRecord& record) const
{
    CopyEntry(TargetFlashTable, frame, record);
}

void TQelAnimationGraphic::GetScreenFlash(int frame, TQelFlashRecord& record) const
{
    CopyEntry(ScreenFlashTable, frame, record);
}

int32_t TQelAnimationGraphic::GetShortLength() const
{
    // The last timing by position in the list decides, whatever frames the others carry: Frame 12
    // gives 12 and Frame 35 gives 20.
    if (FAnimation == nullptr || FAnimation->Timings.Count() == 0) return 0;
    return std::min(20, FAnimation->Timings.ItemByIndex(FAnimation->Timings.Count() - 1)->Frame);
}

void TQelAnimationGraphic::PlayFrameSounds(int frame)
{
    if (FAnimation == nullptr) return;
    for (int i = 0; i < FAnimation->Timings.Count(); ++i) {
        const TQelAnimationTimingItem& timing = *FAnimation->Timings.ItemByIndex(i);
        // Drawing frame 4 plays the timings with Frame 5, and several on one frame are all
        // started. The sum is made in 64 bits so that the largest int cannot overflow. The name
        // "(OFF)" marks a timing without a sound.
        if (int64_t(timing.Frame) != int64_t(frame) + 1 || timing.Sound.Name == "(OFF)") continue;
        std::string path = FindAssetFile(timing.Sound.Name, "Sound", SoundExtensions);
        CadenzoPlaySoundEx(path.c_str(), timing.Sound.Volume, timing.Sound.Tempo, timing.Sound.Balance);
    }
}

void TQelAnimationGraphic::DrawFrame(TOrvaneBoard& board, int x, int y, int frame)
{
    if (FAnimation == nullptr) return;
    const TQelAnimationPatternItem* pattern = FAnimation->Frames.ItemByIndex(frame);
    if (pattern == nullptr) return;
    // Cells are drawn in list order, so a later cell covers an earlier one where they overlap.
    for (int i = 0; i < pattern->Cells.Count(); ++i) {
        const TQelAnimationCellItem& cell = *pattern->Cells.ItemByIndex(i);
        if (cell.Visible) DrawCell(board, x, y, frame, cell);
    }
}

void TQelAnimationGraphic::ApplyScreenFlash(int frame)
{
    TQelFlashRecord flash;
    GetScreenFlash(frame, flash);
    // A record with level 0 is set as well; otherwise the flash of an earlier frame would stay on
    // the shared sheet.
    Sheet.ScreenEffect.SetFlash(flash.Red, flash.Green, flash.Blue, flash.Level, true);
}

void TQelAnimationGraphic::DrawCell(TOrvaneBoard& board, int x, int y, int frame, const TQelAnimationCellItem& cell)
{
    // The products are made in 64 bits because the pattern comes from data and may be large. Once
    // the test below has passed, both values lie inside the sheet and fit an int.
    int64_t left = int64_t(cell.SourceColumn()) * AnimationCellSize;
    int64_t top = int64_t(cell.SourceRow()) * AnimationCellSize;
    // A pattern beyond the picture has nothing to show.
    if (left <= -AnimationCellSize || left >= Sheet.Width() || top <= -AnimationCellSize || top >= Sheet.Height())
        return;
    TOrvaneRect source{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + AnimationCellSize,
                       static_cast<int>(top) + AnimationCellSize};
    // The animation is tinted by its own screen flash.
    ApplyScreenFlash(frame);
    Sheet.ObjectEffect.SetTone(cell.Red, cell.Green, cell.Blue, cell.Saturation, true);
    // Transparency is a percentage: 0 gives 255, 30 gives 70 * 255 / 100 = 178, and 100 gives 0.
    // Values outside 0 to 100 are held at the ends.
    Sheet.Opacity = static_cast<int>(std::clamp<int64_t>((100 - int64_t(cell.Transparency)) * 255 / 100, 0, 255));
    // The two half sizes make the middle of the cell its anchor, so zooming grows it evenly around
    // the point. A Zoom of 100 is the natural size.
    DrawSheetZoomed(board, ClampPosition(int64_t(x) + cell.X), ClampPosition(int64_t(y) + cell.Y), Sheet, source,
                          AnimationCellSize / 2, AnimationCellSize / 2, cell.Zoom / 100.0);
}
