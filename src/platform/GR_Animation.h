#pragma once
// The drawable form of one battle animation: its picture of the Battle folder
// cut into 96 x 96 cells, the flash of the target and of the screen worked
// out for every frame, the drawing of a frame and the sounds timed for it.

#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <cstdint>
#include <string>
#include <vector>

class TQelAnimationItem;
class TQelAnimationCellItem;

// A flash: colour 0..31 per channel and level 0..31 (0 no flash).
struct TQelFlashRecord {
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
    int32_t Level = 0;
    bool operator==(const TQelFlashRecord&) const = default;
};

constexpr int AnimationCellSize = 96;
constexpr int AnimationCellsPerRow = 5;
// Frames past the last one that still carry flash entries.
constexpr int FlashTailFrames = 10;

class TQelAnimationGraphic {
public:
    TQelAnimationGraphic();

    // Forgets the loaded picture.
    void Clear();
    // Takes the animation (or none), loads its picture and builds both flash
    // tables; with noFlash they stay all zero.
    void SetAnimation(const TQelAnimationItem* animation, bool noFlash);
    // Nothing when the name is the loaded one. A picture that cannot be read raises.
    void LoadPicture(const std::string& name);

    // Draws every shown cell of the frame (from 0) centred at (x + cell x, y + cell y).
    void DrawFrame(TOrvaneBoard& board, int x, int y, int frame);
    // Plays the sounds of the timed effects of the frame (from 0).
    void PlayFrameSounds(int frame);
    // The flash of the frame; a zero record for a frame outside the table.
    void GetTargetFlash(int frame, TQelFlashRecord& record) const;
    void GetScreenFlash(int frame, TQelFlashRecord& record) const;
    // 0 without timed effects, else the last one's frame number, at most 20.
    int32_t GetShortLength() const;

    const TQelAnimationItem* Animation() const { return FAnimation; }
    const std::string& LoadedName() const { return FLoadedName; }

    TOrvaneSheet Sheet;
    std::vector<TQelFlashRecord> TargetFlashTable;
    std::vector<TQelFlashRecord> ScreenFlashTable;

private:
    void BuildFlashTables(bool noFlash);
    void ApplyScreenFlash(int frame);
    void DrawCell(TOrvaneBoard& board, int x, int y, int frame, const TQelAnimationCellItem& cell);

    const TQelAnimationItem* FAnimation = nullptr;
    std::string FLoadedName;
};
