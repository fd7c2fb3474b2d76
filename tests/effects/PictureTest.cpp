/*
 * Checks pictures through their whole life: shown, moved, updated frame by frame, drawn, erased,
 * stored and loaded. Show sets the values at once, Move only sets targets and a frame count, and
 * Update then carries the values there, so most tests call them in that order and read the fields
 * in between. Drawing is judged by single pixels of the board, whose colours tell which part of
 * the small test picture landed there. Loading is judged by storing the result again and by the
 * slot numbers, which must be 1 to 20 whatever was stored.
 */
#include "EffectsFixture.h"

#include <cmath>
#include <limits>

#include "game/RealValues.h"

namespace {

// The test picture is 20 x 10: ten red columns, ten green ones and a blue 4 x 4 corner at the top
// left. Centred at (100, 100) and unzoomed it covers x 90 to 109 and y 95 to 104, with green
// starting at x 100.
class PictureTest : public EffectsTest {
protected:
    PictureTest() { WritePicture("Picture", "Quarters", QuarteredBitmap(20, 10)); }

    // Returns the slot itself, not a copy, so a test can go on moving, updating and reading it.
    // The picture is shown without a transparent colour.
    TQelgPictureItem& Shown(int32_t id, const TQelgPictureLook& look, bool withMap = false)
    {
        TQelgPictureItem& picture = Pictures->PictureById(id);
        picture.Show("Quarters", withMap, false, look);
        return picture;
    }
    void Updates(TQelgPictureItem& picture, int count)
    {
        for (int i = 0; i < count; ++i) picture.Update();
    }
    uint16_t Pixel(int x, int y) { return Board().GetScanLine(y)[x]; }
};

// Lists the ids in stored order, so a comparison with SlotIds catches missing, extra and misplaced
// slots alike.
std::vector<int32_t> Ids(const TQelgPicture& pictures)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < pictures.Count(); ++i) ids.push_back(pictures.ItemByIndex(i)->Id);
    return ids;
}

std::vector<int32_t> SlotIds()
{
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= PictureCount; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

TEST_F(PictureTest, AMoveReachesItsTargetsInEqualStepsOnItsLastFrame)
{
    TQelgPictureItem& picture = Shown(1, {.X = 100, .Y = 100});
    // X has 100 to go in 10 frames, so 10 a frame; Zoom goes from its default 100 to 300, so 20 a
    // frame.
    picture.Move({.X = 200, .Y = 100, .Zoom = 300, .Transparency = 50, .Red = 0}, 10);
    picture.Update();
    EXPECT_DOUBLE_EQ(picture.X, 110);
    EXPECT_DOUBLE_EQ(picture.Zoom, 120);
    picture.Update();
    EXPECT_DOUBLE_EQ(picture.X, 120);
    Updates(picture, 8);
    // Exact comparisons, unlike the ones above: the last frame must land on the targets with no
    // rounding left over.
    EXPECT_EQ(picture.X, 200);
    EXPECT_EQ(picture.Zoom, 300);
    EXPECT_EQ(picture.Transparency, 50);
    EXPECT_EQ(picture.ColorRed, 0);
    EXPECT_EQ(picture.FramesLeft, 0);

    // No frames: the targets on the next update.
    picture.Move({.X = -40, .Y = 7, .Zoom = 100}, 0);
    picture.Update();
    EXPECT_EQ(picture.X, -40);
    EXPECT_EQ(picture.Y, 7);
    EXPECT_EQ(picture.Zoom, 100);
}

TEST_F(PictureTest, ShowTakesTheSettingsAsTargetsRoundedHalvesToEven)
{
    // Each half has an even and an odd neighbour: 150.5 gives 150 and 2.5 gives 2, but 99.5 gives
    // 100. The position is not rounded, so 10.5 stays.
    TQelgPictureItem& picture = Shown(3, {.X = 10.5, .Y = -3, .Zoom = 150.5, .Transparency = 2.5, .Red = 99.5,
                                          .Effect = peWave, .EffectPower = 6.5});
    EXPECT_EQ(picture.ShownX, 10.5);
    EXPECT_EQ(picture.TargetX, 10.5);
    EXPECT_EQ(picture.TargetZoom, 150);
    EXPECT_EQ(picture.TargetTransparency, 2);
    EXPECT_EQ(picture.TargetRed, 100);
    EXPECT_EQ(picture.TargetEffectPower, 6);
    EXPECT_EQ(picture.Sheet.Width(), 20);
    EXPECT_FALSE(picture.Sheet.Transparent);
    // Without an effect the power is not taken.
    picture.Show("Quarters", false, true, {.Effect = peNone, .EffectPower = 9});
    EXPECT_EQ(picture.EffectPower, 0);
    EXPECT_TRUE(picture.Sheet.Transparent);
    // A file that cannot be found raises, so a wrong name does not pass as an empty picture.
    EXPECT_THROW(picture.Show("Missing", false, false, {}), Exception);
}

TEST_F(PictureTest, MoveChangesEffectsOnlyAsTheRulesAllow)
{
    // Shown and Moved are the effects given to Show and Move; the rest is what the picture must
    // hold right after Move. Each case shows power 8 and moves to power 3, so an 8 left in Power
    // means the change is still to come and a 3 means it was immediate.
    struct TCase {
        int32_t Shown, Moved;
        int32_t Effect;
        double Power;
        int32_t TargetPower;
    } cases[] = {
        {peRotation, peRotation, peRotation, 8, 3},  // the speed changes gradually
        {peWave, peWave, peWave, 8, 3},
        {peWave, peNone, peWave, 8, 0},              // the wave fades out
        {peRotation, peNone, peNone, 8, 8},          // the turn is finished by Update
        {peRotation, peWave, peWave, 3, 3},          // switched at once
        {peWave, peRotation, peRotation, 3, 3},
        {peNone, peRotation, peNone, 0, 0},          // only a show gives an effect
    };
    for (const TCase& c : cases) {
        // The same slot is used again for each case, so Show must also replace the effect the case
        // before left behind.
        TQelgPictureItem& picture = Shown(2, {.Effect = c.Shown, .EffectPower = 8});
        picture.Move({.Effect = c.Moved, .EffectPower = 3}, 5);
        EXPECT_EQ(picture.Effect, c.Effect) << c.Shown << " to " << c.Moved;
        EXPECT_EQ(picture.EffectPower, c.Power) << c.Shown << " to " << c.Moved;
        EXPECT_EQ(picture.TargetEffectPower, c.TargetPower) << c.Shown << " to " << c.Moved;
    }
}

TEST_F(PictureTest, ARotationSwitchedOffKeepsTurningUntilTheMoveFitsOneTurn)
{
    TQelgPictureItem& picture = Shown(1, {.Effect = peRotation, .EffectPower = 8});
    // At 8 a frame a turn of 256 takes 32 frames; five updates give 40.
    Updates(picture, 5);
    EXPECT_EQ(picture.Angle, 40);
    picture.Move({.Effect = peNone}, 60);
    // 32 frames per turn: with 33 frames left the turn goes on past 256.
    Updates(picture, 27);
    // 40 + 27 * 8 = 256. The full turn is held as 256 here and wraps on the next update, 264
    // becoming 8.
    EXPECT_EQ(picture.Angle, 256);
    picture.Update();
    EXPECT_EQ(picture.Angle, 8);
    // These 30 updates make 58 of the 60 frames and bring the angle from 8 to 248, one step short
    // of a full turn.
    Updates(picture, 30);
    EXPECT_EQ(picture.Angle, 248);
    picture.Update();  // the turn completes with one frame left: upright
    EXPECT_EQ(picture.Angle, 0);
    // Runs past the end of the move: once upright, the picture must not start turning again.
    Updates(picture, 10);
    EXPECT_EQ(picture.Angle, 0);

    // Switched off with no frames: the current turn is finished all the same.
    picture.Show("Quarters", false, false, {.Effect = peRotation, .EffectPower = 64});
    // At 64 a frame a turn takes four updates: this one gives 64, the two after the move 192, and
    // the last completes the turn.
    picture.Update();
    picture.Move({.Effect = peNone}, 0);
    Updates(picture, 2);
    EXPECT_EQ(picture.Angle, 192);
    picture.Update();
    EXPECT_EQ(picture.Angle, 0);
}

TEST_F(PictureTest, AWaveMovedWithoutEffectFadesOverTheMove)
{
    TQelgPictureItem& picture = Shown(4, {.Effect = peWave, .EffectPower = 10});
    // The power falls by 1 a frame, from 10 to 0, while the phase keeps advancing by 8 a frame, to
    // 80 after ten. The effect stays a wave, now of power 0.
    picture.Move({.Effect = peNone}, 10);
    picture.Update();
    EXPECT_DOUBLE_EQ(picture.EffectPower, 9);
    EXPECT_EQ(picture.WavePhase, 8);
    Updates(picture, 9);
    EXPECT_EQ(picture.EffectPower, 0);
    EXPECT_EQ(picture.Effect, peWave);
    EXPECT_EQ(picture.WavePhase, 80);
}

TEST_F(PictureTest, AWithMapPictureFollowsTheCameraAndMovesCarryTheOffset)
{
    TQelgPictureItem& map = Shown(1, {.X = 160, .Y = 120}, true);
    TQelgPictureItem& fixed = Shown(2, {.X = 160, .Y = 120});
    // The camera moves in sixteenths of a pixel: 256 to the right shifts the picture 16 pixels
    // left, from 160 to 144.
    Pictures->CameraMovedRight(256);
    EXPECT_EQ(map.X, 144);
    EXPECT_EQ(map.Y, 120);
    EXPECT_EQ(fixed.X, 160);
    map.Move({.X = 100, .Y = 50}, 0);
    // The 16 pixels already scrolled are taken off the new target too, 100 - 16 = 84. Otherwise
    // the move would pull the picture away from the map.
    EXPECT_EQ(map.TargetX, 84);
    EXPECT_EQ(map.TargetY, 50);
    // Down 32 and up 8 come to 1.5 pixels upwards on the screen, left 24 to 1.5 pixels rightwards.
    // Position and target shift alike, and with no update in between nothing else moves them.
    Pictures->CameraMovedDown(32);
    Pictures->CameraMovedUp(8);
    Pictures->CameraMovedLeft(24);
    EXPECT_EQ(map.X, 145.5);
    EXPECT_EQ(map.TargetX, 85.5);
    EXPECT_EQ(map.Y, 118.5);
    EXPECT_EQ(map.TargetY, 48.5);
    EXPECT_EQ(fixed.X, 160);
    EXPECT_EQ(fixed.Y, 120);
}

TEST_F(PictureTest, DrawingTakesZoomOpacityShakeAndTheScreensFlashButNotItsTint)
{
    TQelgPictureItem& picture = Shown(1, {.X = 100, .Y = 100, .Zoom = 200});
    // A black tint at once: the colours checked below would be lost if the picture took it.
    Screen->Tint(0, 0, 0, 0, 0);
    picture.Draw();
    // 20 x 10 at twice the size about (100, 100): 80..119 x 90..109.
    EXPECT_EQ(Pixel(80, 100), Red565);
    EXPECT_EQ(Pixel(119, 109), Green565);
    EXPECT_EQ(Pixel(80, 90), Blue565);
    EXPECT_EQ(Pixel(79, 100), 0);
    EXPECT_EQ(Pixel(120, 100), 0);
    EXPECT_EQ(picture.Sheet.Opacity, 255);

    Board().FillRect({0, 0, 320, 240}, 0);
    // The picture now covers x 50 to 89. Column 91 lay inside it without the shake, so it must be
    // empty.
    Screen->ShakeX = -30;
    Screen->Flash(31, 31, 31, 32, 0);
    picture.Draw();
    EXPECT_EQ(Pixel(50, 100), 0xFFDF);  // the flash colour alone (green 2 x 31), shaken 30 left
    EXPECT_EQ(Pixel(91, 100), 0);

    // The opacity is 255 * (100 - transparency) / 100, rounded with halves to even: 50 gives 127.5
    // and so 128, 25 gives 191.25 and so 191, and -10 gives 280.5 and so 280, which is not cut to
    // 255.
    struct TCase {
        double Transparency;
        int Opacity;
    } cases[] = {{0, 255}, {50, 128}, {100, 0}, {25, 191}, {-10, 280}};
    Screen->Flash(0, 0, 0, 0, 0);
    Screen->ShakeX = 0;
    for (const TCase& c : cases) {
        Board().FillRect({0, 0, 320, 240}, 0);
        picture.Show("Quarters", false, false, {.X = 100, .Y = 100, .Transparency = c.Transparency});
        picture.Draw();
        EXPECT_EQ(picture.Sheet.Opacity, c.Opacity) << c.Transparency;
    }
    EXPECT_EQ(Pixel(100, 100), Green565) << "an opacity above 255 draws opaque";
    picture.Show("Quarters", false, false, {.X = 100, .Y = 100, .Transparency = 100});
    // On a black board a picture wrongly drawn as black would go unnoticed, so the board gets a
    // colour, read back in its 16-bit form for the comparison.
    Board().FillRect({0, 0, 320, 240}, 0x123456);
    const uint16_t board = Pixel(100, 100);
    picture.Draw();
    EXPECT_EQ(Pixel(100, 100), board);
}

TEST_F(PictureTest, RotatedAndWavedPicturesDrawAboutTheirCentre)
{
    // A quarter turn clockwise: the 20 x 10 picture stands 10 wide and 20 high,
    // its left (red) half on top, its top-left corner at the top right.
    TQelgPictureItem& picture = Shown(1, {.X = 100, .Y = 100, .Effect = peRotation, .EffectPower = 64});
    // One update turns the picture by its power, 64 of 256, a quarter turn. It then covers x 95 to
    // 104 and y 90 to 109, with the blue corner at x 101 to 104 and y 90 to 93.
    picture.Update();
    picture.Draw();
    EXPECT_EQ(Pixel(100, 93), Red565);
    EXPECT_EQ(Pixel(100, 106), Green565);
    EXPECT_EQ(Pixel(103, 91), Blue565);
    EXPECT_EQ(Pixel(110, 100), 0);

    // An angle far past one turn still gives its index modulo 256.
    Board().FillRect({0, 0, 320, 240}, 0);
    // About 2 to the power 38, too large for a 32-bit integer but exact in a double, so the
    // quarter turn must survive the reduction.
    picture.Angle = 256.0 * (1 << 30) + 64;
    picture.Draw();
    EXPECT_EQ(Pixel(100, 93), Red565);

    // A wave of strength 2 shifts rows by up to 8 pixels; row 8 of 32 by all 8.
    Board().FillRect({0, 0, 320, 240}, 0);
    picture.Show("Quarters", false, false, {.X = 100, .Y = 100, .Effect = peWave, .EffectPower = 2});
    // Set by hand, as an update would also advance the phase. The picture's top row, at y 95, gets
    // the full shift, so its blue corner starts at x 98 and column 90 is left empty.
    picture.WavePhase = 64;
    picture.Draw();
    EXPECT_EQ(Pixel(90 + 8, 95), Blue565);
    EXPECT_EQ(Pixel(90, 95), 0);
}

TEST_F(PictureTest, PictureTwentyIsDrawnLastAndNumbersOutsideTheSlotsRaise)
{
    Shown(1, {.X = 50, .Y = 50});
    // Both pictures cover the same place; were picture 1 drawn later, its green would show at (50,
    // 50).
    TQelgPictureItem& top = Shown(20, {.X = 50, .Y = 50, .Red = 0, .Green = 0, .Blue = 0});  // black
    Pictures->DrawAll();
    EXPECT_EQ(Pixel(50, 50), 0);
    Board().FillRect({0, 0, 320, 240}, 0x112233);
    const uint16_t board = Pixel(50, 50);
    Pictures->EraseAll();
    Pictures->DrawAll();
    EXPECT_EQ(Pixel(50, 50), board);
    // Erasing empties the slots in place, so references to them stay valid.
    EXPECT_EQ(&Pictures->PictureById(20), &top);
    for (int32_t id : {0, 21, -1, INT32_MIN, INT32_MAX}) EXPECT_THROW(Pictures->PictureById(id), Exception) << id;
}

TEST_F(PictureTest, ChunkRoundTripsReloadTheShownFilesAndKeepErasedSlotsEmpty)
{
    TQelgPictureItem& shown = Pictures->PictureById(5);
    // Stored in the middle of a move, with fractions and a running effect, so that a field lost on
    // the way shows in the bytes.
    shown.Show("Quarters", true, true, {.X = 12.25, .Y = -4, .Zoom = 180, .Transparency = 30, .Red = 120,
                                        .Saturation = 40, .Effect = peRotation, .EffectPower = 3.5});
    shown.Move({.X = 90, .Y = 9, .Zoom = 50, .Green = 10, .Effect = peRotation, .EffectPower = 6}, 30);
    Updates(shown, 7);
    TQelgPictureItem& erased = Shown(6, {.X = 33, .Y = 44, .Red = 150});
    // Erasing drops the image and the file name but keeps position and colours, which must survive
    // the round trip too.
    erased.Erase();
    EXPECT_EQ(erased.Sheet.Width(), 0);
    EXPECT_EQ(erased.X, 33);
    EXPECT_EQ(erased.ColorRed, 150);

    const std::vector<uint8_t> bytes = Stored(*Pictures);
    TQelgPicture loaded;
    TReadStream reader(bytes);
    loaded.LoadFromStream(reader);
    // Storing the loaded pictures again covers the stored fields without naming each one. The
    // sheets are checked separately below.
    EXPECT_EQ(Stored(loaded), bytes);
    EXPECT_EQ(Ids(loaded), SlotIds());
    const TQelgPictureItem& back = loaded.PictureById(5);
    EXPECT_EQ(back.Sheet.Width(), 20);
    EXPECT_TRUE(back.Sheet.Transparent);
    EXPECT_EQ(back.FramesLeft, 23);
    EXPECT_EQ(loaded.PictureById(6).FileName, "");
    EXPECT_EQ(loaded.PictureById(6).Sheet.Width(), 0);
    EXPECT_EQ(loaded.PictureById(6).X, 33);
}

TEST_F(PictureTest, ResetErasesEverySlotOfTheGameBefore)
{
    Shown(1, {.X = 10, .Effect = peWave, .EffectPower = 3});
    Shown(20, {.X = 20}, true);
    Pictures->Reset();
    EXPECT_EQ(Ids(*Pictures), SlotIds());
    TQelgPicture fresh;
    // Compared with newly built pictures, so a value left over in any slot shows up, not just the
    // few read below.
    EXPECT_EQ(Stored(*Pictures), Stored(fresh));
    for (int32_t id : {1, 20}) {
        EXPECT_EQ(Pictures->PictureById(id).Sheet.Width(), 0) << id;
        EXPECT_EQ(Pictures->PictureById(id).FileName, "") << id;
    }
}

TEST_F(PictureTest, ALoadOfOtherSlotNumbersLeavesExactlyTheTwentySlots)
{
    // The first list lacks slot 1, which the load must add; the second has extra numbers on both
    // sides, which it must drop.
    for (std::vector<int32_t> stored : {std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                            17, 18, 19, 20},
                                        std::vector<int32_t>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                            15, 16, 17, 18, 19, 20, 21, 22, 25}}) {
        // A plain catalog takes any id, so it can write records that TQelgPicture would not hold.
        TCatalogOf<TQelgPictureItem> written;
        for (int32_t id : stored) {
            TQelgPictureItem& picture = written.GetOrCreate(id);
            picture.X = id;
            // Records outside the slots name a file that does not exist: it is never read.
            picture.FileName = id >= 1 && id <= PictureCount ? "Quarters" : "Missing";
        }
        const std::vector<uint8_t> bytes = Stored(written);
        TReadStream reader(bytes);
        Pictures->LoadFromStream(reader);
        EXPECT_EQ(Ids(*Pictures), SlotIds()) << stored.size() << " stored";
        EXPECT_EQ(Pictures->PictureById(20).X, 20);
        EXPECT_EQ(Pictures->PictureById(20).Sheet.Width(), 20);
    }
    // Slot 1 comes from the second list; after the first load it was only filled in.
    EXPECT_EQ(Pictures->PictureById(1).X, 1);
}

TEST_F(PictureTest, RealsThatAreNoNumbersLoadAsTheirResetValues)
{
    TQelgPictureItem written(3);
    written.Zoom = std::numeric_limits<double>::quiet_NaN();
    written.Angle = std::numeric_limits<double>::infinity();
    written.TargetX = -std::numeric_limits<double>::infinity();
    written.ColorBlue = std::numeric_limits<double>::quiet_NaN();
    // Huge but still a number, so unlike the fields above it is not one of those that must be
    // reset.
    written.X = 1e300;
    written.FramesLeft = -5;
    const std::vector<uint8_t> bytes = Stored(written);
    TQelgPictureItem loaded(3);
    TReadStream reader(bytes);
    loaded.LoadFromStream(reader);
    EXPECT_EQ(loaded.Zoom, 100);
    EXPECT_EQ(loaded.Angle, 0);
    EXPECT_EQ(loaded.TargetX, 0);
    EXPECT_EQ(loaded.ColorBlue, 100);
    // A negative frame count counts as none: the values reach their targets at once.
    loaded.Update();
    // The target had been reset to 0, so the update takes X from 1e300 straight there.
    EXPECT_EQ(loaded.X, 0);
    EXPECT_EQ(loaded.Zoom, 100);
    // Far off the screen, a real still becomes a defined integer.
    loaded.Show("Quarters", false, false, {.Zoom = 1e300});
    // Converting 1e300 directly to an integer would be undefined, so the value is held at
    // RealLimit first.
    EXPECT_EQ(loaded.TargetZoom, int32_t(RealLimit));
    loaded.Show("Quarters", false, false, {.X = 1e300, .Y = -1e300});
    // Drawing turns the position into integers as well; the picture must end up off the board, not
    // wrapped around onto it.
    loaded.Draw();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << ", " << y;
}
