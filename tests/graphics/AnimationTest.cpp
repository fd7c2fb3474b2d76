/*
 * Checks how an animation is turned into flash tables, sounds and drawn cells. SetAnimation loads
 * the picture and works out one flash level per frame for the target and the screen; the other
 * calls then answer for a given frame. Effects number their frames from 1, whereas the calls on
 * the graphic count from 0, so an effect on frame 3 starts at entry 2. Drawing is checked by
 * counting pixels of a test picture in which the colour index tells the pattern.
 */
#include "GraphicsFixtures.h"

#include "data/QD_Animation.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_Animation.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace {

// Ten 96 x 96 patterns, five to a row; pattern p is index p + 1 throughout.
TOrvaneBitmap CodedBattlePicture()
{
    // Pattern 7 lies in the third column of the second row and gets 1 + 2 + 5 = 8. Index 0 is not
    // used, so a pattern cannot be mistaken for unset pixels.
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, 5 * AnimationCellSize, 2 * AnimationCellSize);
    bitmap.Palette = CodedPalette();
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.GetScanLine(y)[x] = static_cast<uint8_t>(1 + x / AnimationCellSize + 5 * (y / AnimationCellSize));
    return bitmap;
}

// Green and blue are fixed in AddEffect; red can vary, which is enough to tell whose colour a
// table entry holds.
struct TEffect {
    int32_t Frame;
    uint8_t Scope;
    int32_t Strength;
    int32_t Red = 31;
};

void SetFrames(TQelAnimationItem& animation, int count)
{
    animation.Frames.Clear();
    for (int f = 1; f <= count; ++f) animation.Frames.GetOrCreate(f);
}

// Takes the next free id, so effects stand in the list in the order they were added. That order
// decides which one wins.
void AddEffect(TQelAnimationItem& animation, const TEffect& effect)
{
    TQelAnimationTimingItem& timing = animation.Timings.GetOrCreate(animation.Timings.Count() + 1);
    timing.Frame = effect.Frame;
    timing.FlashScope = effect.Scope;
    timing.FlashStrength = effect.Strength;
    timing.FlashRed = effect.Red;
    timing.FlashGreen = 5;
    timing.FlashBlue = 9;
}

std::vector<int32_t> Levels(const std::vector<TQelFlashRecord>& table)
{
    std::vector<int32_t> levels;
    for (const TQelFlashRecord& r : table) levels.push_back(r.Level);
    return levels;
}

// The levels 0 .. count - 1, with the given ones from first on.
std::vector<int32_t> LevelsFrom(size_t count, size_t first, std::vector<int32_t> values)
{
    std::vector<int32_t> levels(count, 0);
    for (size_t i = 0; i < values.size() && first + i < count; ++i) levels[first + i] = values[i];
    return levels;
}

class AnimationTest : public TGameFolderTest {
protected:
    // The picture has to be on disk before a test calls SetAnimation, which loads it by this name.
    AnimationTest()
    {
        WritePicture(CodedBattlePicture(), Game.Path() + "Battle/Coded.png");
        Animation.PictureName = "Coded";
        Board.SetSize(320, 240);
    }

    TQelAnimationItem Animation;
    // Declared after the animation and so destroyed before it, as the graphic goes on reading the
    // animation it was given.
    TQelAnimationGraphic Graphic;
    TOrvaneBoard Board;
};

// At step k the level is strength * (7 - k) / 6, rounded down and capped at 31, for k from 0 to 5.
// Strength 12 gives 14, 12, 10, 8, 6, 4; strength 31 would start at 36 and is held at 31. The
// tables are ten entries longer than the animation, which leaves room for a flash to fade out.
TEST_F(AnimationTest, FlashLevelsStartAtSevenSixthsAndFadeOverFiveFrames)
{
    struct {
        int Frames;
        TEffect Effect;
        std::vector<int32_t> Target, Screen;
    } cases[] = {
        {20, {1, fsTarget, 31}, LevelsFrom(30, 0, {31, 31, 25, 20, 15, 10}), LevelsFrom(30, 0, {})},
        {20, {1, fsTarget, 12}, LevelsFrom(30, 0, {14, 12, 10, 8, 6, 4}), LevelsFrom(30, 0, {})},
        {20, {3, fsScreen, 12}, LevelsFrom(30, 0, {}), LevelsFrom(30, 2, {14, 12, 10, 8, 6, 4})},
        {5, {12, fsTarget, 31}, LevelsFrom(15, 11, {31, 31, 25, 20}), LevelsFrom(15, 0, {})},
        {5, {0, fsTarget, 12}, LevelsFrom(15, 0, {12, 10, 8, 6, 4}), LevelsFrom(15, 0, {})},
        {5, {1, fsNone, 31}, LevelsFrom(15, 0, {}), LevelsFrom(15, 0, {})},
        // Strengths far outside 0..31 neither overflow nor go negative.
        {5, {1, fsTarget, INT32_MAX}, LevelsFrom(15, 0, {31, 31, 31, 31, 31, 31}), LevelsFrom(15, 0, {})},
        {5, {1, fsTarget, -12}, LevelsFrom(15, 0, {}), LevelsFrom(15, 0, {})},
        {5, {INT32_MAX, fsTarget, 31}, LevelsFrom(15, 0, {}), LevelsFrom(15, 0, {})},
        {5, {INT32_MIN, fsScreen, 31}, LevelsFrom(15, 0, {}), LevelsFrom(15, 0, {})},
    };
    // An effect on frame 12 of a 5-frame animation starts at entry 11 and is cut off at entry 14.
    // One on frame 0 starts before the table, so its first level is lost and 12 comes first.
    for (const auto& c : cases) {
        SetFrames(Animation, c.Frames);
        Animation.Timings.Clear();
        AddEffect(Animation, c.Effect);
        Graphic.SetAnimation(&Animation, false);
        EXPECT_EQ(Levels(Graphic.TargetFlashTable), c.Target) << c.Effect.Frame << " " << c.Effect.Strength;
        EXPECT_EQ(Levels(Graphic.ScreenFlashTable), c.Screen) << c.Effect.Frame << " " << c.Effect.Strength;
    }
    // An entry holds the effect's colour with its level.
    Animation.Timings.Clear();
    AddEffect(Animation, {3, fsScreen, 12, 20});
    Graphic.SetAnimation(&Animation, false);
    TQelFlashRecord record;
    // Entry 3 is the effect's second step, hence level 12 and not 14.
    Graphic.GetScreenFlash(3, record);
    EXPECT_EQ(record, (TQelFlashRecord{20, 5, 9, 12}));
}

TEST_F(AnimationTest, LaterEffectsOverwriteEarlierOnesAndNoFlashLeavesBothTablesZero)
{
    SetFrames(Animation, 10);
    AddEffect(Animation, {1, fsTarget, 31, 31});
    AddEffect(Animation, {3, fsTarget, 12, 7});
    Graphic.SetAnimation(&Animation, false);
    // The second effect starts at entry 2 and replaces the 25, 20, 15 and 10 still due from the
    // first, colour included. Levels are neither added nor compared.
    EXPECT_EQ(Levels(Graphic.TargetFlashTable), LevelsFrom(20, 0, {31, 31, 14, 12, 10, 8, 6, 4}));
    EXPECT_EQ(Graphic.TargetFlashTable[1].Red, 31);
    EXPECT_EQ(Graphic.TargetFlashTable[2].Red, 7);

    // The second argument turns flashes off; the tables keep their 20 entries.
    Graphic.SetAnimation(&Animation, true);
    EXPECT_EQ(Graphic.TargetFlashTable, std::vector<TQelFlashRecord>(20));
    EXPECT_EQ(Graphic.ScreenFlashTable, std::vector<TQelFlashRecord>(20));

    // Outside the table a flash is a zero record.
    Graphic.SetAnimation(&Animation, false);
    for (int frame : {-1, 20, INT_MAX}) {
        // Filled with other values first, so a call that left the record untouched would fail.
        TQelFlashRecord record{1, 2, 3, 4};
        Graphic.GetTargetFlash(frame, record);
        EXPECT_EQ(record, TQelFlashRecord{}) << frame;
    }
    Graphic.SetAnimation(nullptr, false);
    TQelFlashRecord record{1, 2, 3, 4};
    Graphic.GetTargetFlash(0, record);
    EXPECT_EQ(record, TQelFlashRecord{});
}

TEST_F(AnimationTest, ShortLengthIsTheLastEffectsFrameUpToTwenty)
{
    // Set once, before the effects are added: the length is read from the animation itself at each
    // call and not stored here.
    Graphic.SetAnimation(&Animation, false);
    EXPECT_EQ(Graphic.GetShortLength(), 0);
    // An effect without flash or strength still counts, and its frame 35 is cut to 20.
    AddEffect(Animation, {35, fsNone, 0});
    EXPECT_EQ(Graphic.GetShortLength(), 20);
    AddEffect(Animation, {8, fsNone, 0});  // the last in the list, not the latest
    EXPECT_EQ(Graphic.GetShortLength(), 8);
}

TEST_F(AnimationTest, FrameSoundsPlayThroughTheAudioLibrary)
{
    // The host lives in this test, so the library is unloaded and the host detached before it goes
    // out of scope.
    THeadlessHost host;
    SetHost(&host);
    TRecordingCadenzo::Instance().Reset();
    RegisterRecordingCadenzo(host);
    LoadCadenzo();
    std::string swish = Game.Write("Sound/Swish.wav");
    struct {
        int32_t Frame;
        const char* Name;
        int32_t Volume, Tempo, Balance;
    } sounds[] = {{1, "Swish", 80, 110, 30}, {1, "(OFF)", 100, 100, 50}, {1, "Missing", 100, 90, 50},
                  {2, "Swish", 100, 100, 50}};
    for (const auto& s : sounds) {
        TQelAnimationTimingItem& timing = Animation.Timings.GetOrCreate(Animation.Timings.Count() + 1);
        timing.Frame = s.Frame;
        timing.Sound.Name = s.Name;
        timing.Sound.Volume = s.Volume;
        timing.Sound.Tempo = s.Tempo;
        timing.Sound.Balance = s.Balance;
    }
    Graphic.SetAnimation(&Animation, false);
    // Frame 0 stands for effects on frame 1. Both audible sounds play in list order, "(OFF)" is
    // skipped, and the sound of frame 2 stays silent.
    Graphic.PlayFrameSounds(0);
    std::vector<TCadenzoCall> expected = {
        {"CadenzoPlaySoundEx", swish, {80, 110, 30}},
        {"CadenzoPlaySoundEx", "Missing", {100, 90, 50}},  // unresolved: the name itself
    };
    EXPECT_EQ(TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx"), expected);
    TRecordingCadenzo::Instance().Reset();
    Graphic.PlayFrameSounds(5);
    EXPECT_TRUE(TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx").empty());
    UnloadCadenzo();
    SetHost(nullptr);
}

TEST_F(AnimationTest, FramesDrawTheirShownCellsPlacedZoomedAndFaded)
{
    // The three frames hold an ordinary cell beside a hidden one, a zoomed and faded cell, and a
    // cell that cannot be drawn.
    SetFrames(Animation, 3);
    TQelAnimationCellItem& plain = Animation.Frames.ItemByIndex(0)->Cells.GetOrCreate(1);
    plain.CellIndex = 7;
    plain.X = 10;
    plain.Y = -5;
    TQelAnimationCellItem& hidden = Animation.Frames.ItemByIndex(0)->Cells.GetOrCreate(2);
    hidden.CellIndex = 1;
    // Were it drawn, its pixels would change the count of pattern 7 below.
    hidden.Visible = 0;
    TQelAnimationCellItem& big = Animation.Frames.ItemByIndex(1)->Cells.GetOrCreate(1);
    big.CellIndex = 3;
    big.Zoom = 200;
    big.Transparency = 50;
    big.Red = 150;
    big.Saturation = 80;
    TQelAnimationCellItem& far = Animation.Frames.ItemByIndex(2)->Cells.GetOrCreate(1);
    far.CellIndex = 1000000000;  // no such pattern in the picture
    // Added to the anchor at 160, this offset leaves the 32-bit range.
    far.X = INT32_MAX;
    AddEffect(Animation, {2, fsScreen, 12});
    Graphic.SetAnimation(&Animation, false);
    EXPECT_EQ(Graphic.Sheet.Width(), 480);  // the sheet takes the picture's size
    EXPECT_EQ(Graphic.Sheet.Height(), 192);

    // Right and bottom edges are not included, so the rectangle from 122 to 218 is exactly 96
    // pixels wide.
    auto countColour = [&](TOrvaneRect rect, auto predicate) {
        int count = 0;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x) count += predicate(Board.GetScanLine(y)[x]) ? 1 : 0;
        return count;
    };
    const uint16_t background = 0xFFFF;

    // Pattern 7 (index 8) at its natural size, centred on (170, 115).
    Board.FillRect({0, 0, 320, 240}, 0xFFFFFF);
    Graphic.DrawFrame(Board, 160, 120, 0);
    EXPECT_EQ(countColour({122, 67, 218, 163}, [](uint16_t p) { return IndexOfPixel(p) == 8; }), 96 * 96);
    // The same count over the whole board shows that nothing was drawn outside the rectangle.
    EXPECT_EQ(countColour({0, 0, 320, 240}, [&](uint16_t p) { return p != background; }), 96 * 96);
    EXPECT_EQ(Graphic.Sheet.ScreenEffect.FlashLevel(), 0);

    // Zoom 200 and transparency 50: 192 x 192 around the anchor at opacity 127,
    // tinted by the cell's tone and the frame's screen flash.
    Board.FillRect({0, 0, 320, 240}, 0xFFFFFF);
    Graphic.DrawFrame(Board, 160, 120, 1);
    EXPECT_EQ(countColour({64, 24, 256, 216}, [&](uint16_t p) { return p != background; }), 192 * 192);
    EXPECT_EQ(countColour({0, 0, 320, 240}, [&](uint16_t p) { return p != background; }), 192 * 192);
    // Half of 255, rounded down.
    EXPECT_EQ(Graphic.Sheet.Opacity, 127);
    EXPECT_EQ(Graphic.Sheet.ObjectEffect.ToneRed(), 150);
    EXPECT_EQ(Graphic.Sheet.ObjectEffect.ToneGray(), 80);
    // The effect of strength 12 on frame 2 begins with this frame, so its first level of 14
    // applies.
    EXPECT_EQ(Graphic.Sheet.ScreenEffect.FlashLevel(), 14);

    // A pattern outside the picture and frames outside the animation draw nothing.
    Board.FillRect({0, 0, 320, 240}, 0xFFFFFF);
    for (int frame : {2, 3, -1})
        Graphic.DrawFrame(Board, 160, 120, frame);
    EXPECT_EQ(countColour({0, 0, 320, 240}, [&](uint16_t p) { return p != background; }), 0);
}

// With the file gone, the second call succeeds only because the name is unchanged and nothing is
// read. Clear forgets the name, so the next call looks for the file and throws.
TEST_F(AnimationTest, APictureLoadsOnlyWhenItsNameChanges)
{
    Graphic.SetAnimation(&Animation, false);
    std::filesystem::remove(Game.Path() + "Battle/Coded.png");
    Graphic.SetAnimation(&Animation, false);
    EXPECT_EQ(Graphic.LoadedName(), "Coded");
    Graphic.Clear();
    EXPECT_EQ(Graphic.LoadedName(), "");
    EXPECT_ANY_THROW(Graphic.SetAnimation(&Animation, false));
}

}  // namespace
