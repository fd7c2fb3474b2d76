// The map animation on a character: the hero or a map event state, looked up
// by the target at each use.

#include "EffectsFixture.h"

#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/SaveData.h"
#include "support/MapFiles.h"

namespace {

// Lends the globals CurrentMap, LiveMap and LiveHero its own members for the length of one test,
// so a test moves a character simply by changing Hero or an entry of Live.Events.
class AnimationTargetTest : public EffectsTest {
protected:
    AnimationTargetTest()
    {
        SizeMap(Map, 40, 30);
        CurrentMap = &Map;
        LiveMap = &Live;
        LiveHero = &Hero;
        Hero.X = 5;  // its sprite's bottom centre at (88, 80)
        Hero.Y = 4;
        // Timings count frames from 1, so an entry for frame 2 first acts on the second update
        // after ShowAnimation.
        TQelAnimationTimingItem& flash = Animation.Timings.GetOrCreate(1);
        flash.Frame = 2;
        flash.FlashScope = fsTarget;
        flash.FlashStrength = 18;
        flash.FlashRed = 4;
        flash.Sound.Name = "(OFF)";
    }
    ~AnimationTargetTest() override
    {
        // The members behind these globals are destroyed right after this body, before the base
        // destructor runs, so the globals must let go of them here.
        LiveHero = nullptr;
        LiveMap = nullptr;
        CurrentMap = nullptr;
    }
    TQelgEventItem& PlaceEvent(int32_t id, int32_t x, int32_t y)
    {
        TQelgEventItem& event = Live.Events.GetOrCreate(id);
        event.X = x;
        event.Y = y;
        return event;
    }
    uint16_t Pixel(int x, int y) { return Board().GetScanLine(y)[x]; }
    void ClearBoard() { Board().FillRect({0, 0, 320, 240}, 0); }
    // The top edge of the drawn cell in column x, or -1.
    int TopAt(int x)
    {
        for (int y = 0; y < 240; ++y)
            if (Pixel(x, y) != 0) return y;
        return -1;
    }

    TQelMap Map{0};
    TQelgMap Live;
    TQelgParty Hero;
    // This initializer needs the base fixture's database and game folder, which are ready by then,
    // and it runs before the constructor body that adds the flash timing through the reference.
    TQelAnimationItem& Animation = AddAnimation(4, 3);
};

}  // namespace

TEST_F(AnimationTargetTest, OnTheHeroAboveItsFeetByTheVerticalPositionWithTheShake)
{
    // The hero's feet are at y 80, and AnchorY 0, 1 or 2 puts the cell's centre 24, 12 or 0 pixels
    // above them. The last case shakes the centre from x 88 to 81 and leaves its height alone.
    struct TCase {
        uint8_t AnchorY;
        int32_t ShakeX;
        int CentreY;
    } cases[] = {{0, 0, 56}, {1, 0, 68}, {2, 0, 80}, {2, -7, 80}};
    for (const TCase& c : cases) {
        Animation.AnchorY = c.AnchorY;
        Screen->ShowAnimation(4, 10001, false);
        Screen->Update();
        Screen->ShakeX = c.ShakeX;
        // Without this the cell of the case before would remain, and its top at y 8 would be found
        // instead of the next one at y 20.
        ClearBoard();
        Screen->DrawAnimation();
        const int centreX = 88 + c.ShakeX;
        EXPECT_EQ(TopAt(centreX + 10), c.CentreY - 48) << int(c.AnchorY);
        EXPECT_EQ(Pixel(centreX - 1, c.CentreY), Red565) << int(c.AnchorY);
        EXPECT_EQ(Pixel(centreX, c.CentreY), Green565) << int(c.AnchorY);
        EXPECT_EQ(Pixel(centreX + 48, c.CentreY), 0) << int(c.AnchorY);
    }
}

TEST_F(AnimationTargetTest, TheTargetFlashGoesToTheCharacterFrameByFrame)
{
    TQelgEventItem& event = PlaceEvent(3, 10, 2);
    Screen->ShowAnimation(4, 3, false);
    Screen->Update();  // frame 0: no flash yet
    EXPECT_EQ(event.FlashLevel, 0);
    Screen->Update();  // frame 1, the flash's first: 7/6 of its strength
    EXPECT_EQ(event.FlashRed, 4);
    EXPECT_EQ(event.FlashLevel, 21);
    EXPECT_EQ(event.FlashFrames, 0);
    EXPECT_EQ(Hero.FlashLevel, 0);
    EXPECT_EQ(Screen->FlashIntensity(), 0) << "a target flash is not the screen's";
    ClearBoard();
    Screen->DrawAnimation();
    EXPECT_EQ(Pixel(10 * 16 + 8, 2 * 16 + 16), Green565);
}

TEST_F(AnimationTargetTest, ATargetFreedByAMapSetUpIsNeverReachedAndANewOneIsFollowed)
{
    PlaceEvent(3, 10, 2);
    Screen->ShowAnimation(4, 3, false);
    Screen->Update();
    // A teleport sets up the next map: the event states are made anew.
    Live.Events.Clear();
    EXPECT_EQ(Screen->AnimationCharacter(), nullptr);
    // This second update reaches the flash timing, so the missing character is looked up for the
    // flash as well as for the drawing.
    Screen->Update();
    ClearBoard();
    Screen->DrawAnimation();
    EXPECT_EQ(TopAt(10 * 16 + 18), -1);
    EXPECT_TRUE(Screen->AnimationRunning);

    TQelgEventItem& again = PlaceEvent(3, 2, 10);
    EXPECT_EQ(Screen->AnimationCharacter(), &again);
    // There is no update in between: drawing alone must find the new state under the same id.
    Screen->DrawAnimation();
    EXPECT_EQ(Pixel(2 * 16 + 8, 10 * 16 + 16), Green565);
}

TEST_F(AnimationTargetTest, ATargetNothingAnswersToDrawsNothingButTheScreenScopesStillDo)
{
    for (int32_t target : {77, 10002, 10004, 0}) {
        Screen->ShowAnimation(4, target, false);
        EXPECT_EQ(Screen->AnimationCharacter(), nullptr) << target;
        Screen->Update();
        Screen->Update();
        ClearBoard();
        Screen->DrawAnimation();
        // Steps of 8 columns cannot step over a cell 96 pixels wide.
        for (int x = 0; x < 320; x += 8) ASSERT_EQ(TopAt(x), -1) << target;
    }
    EXPECT_EQ(Hero.FlashLevel, 0);
    Screen->ShowAnimation(4, 77, true);
    Screen->Update();
    Screen->DrawAnimation();
    EXPECT_EQ(Pixel(10, 10), Green565);
}
