/*
 * Steps a screen-effects object one Update at a time and compares its tint, flash, shake, weather,
 * origin and map animation with values worked out by hand. What it draws is read back as 16-bit
 * pixels from a board that keeps earlier drawing, so a test blackens it between two draws.
 * Expected random values come from seeding the generator again and repeating the draws in the
 * order the effect makes them. Saves are checked by storing the live screen to bytes and loading
 * these into a second one.
 */
#include "EffectsFixture.h"

#include <cmath>
#include <limits>

#include "game/LiveHooks.h"
#include "host/Random.h"
#include "host/headless/RecordingCadenzo.h"

namespace {

class ScreenTest : public EffectsTest {
protected:
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i) Screen->Update();
    }
    uint16_t Pixel(int x, int y) { return Board().GetScanLine(y)[x]; }
    // Every particle out of life, so that only the ones a test places are drawn.
    void NoParticles()
    {
        for (TQelgWeatherParticle& p : Screen->Particles) p = {};
    }
    // The pixels of the board that are not black.
    int LitPixels()
    {
        int lit = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) lit += Pixel(x, y) != 0;
        return lit;
    }
    // Fills a second screen and leaves the live one alone, so the two can be compared. The
    // animation is not linked here; a test that plays it further calls RelinkAnimation first.
    static std::unique_ptr<TQelgScreen> Loaded(const std::vector<uint8_t>& bytes)
    {
        TReadStream reader(bytes);
        auto screen = std::make_unique<TQelgScreen>();
        screen->LoadFromStream(reader);
        return screen;
    }
};

// White drawn at an opacity over black, as the blend gives it.
uint16_t WhiteOverBlack(int opacity)
{
    // The added one lets opacity 255 give the full channel: 31 * 256 >> 8 = 31. Opacity 60 gives
    // 31 * 61 >> 8 = 7 for red and blue and 63 * 61 >> 8 = 15 for green.
    const int r = 31 * (opacity + 1) >> 8, g = 63 * (opacity + 1) >> 8, b = 31 * (opacity + 1) >> 8;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

}  // namespace

TEST_F(ScreenTest, ATintMovesInEqualStepsAndZeroFramesSetsItAtOnce)
{
    // Red goes from 100 to 0 in 60 steps of 100 / 60, so the first update leaves 98.33, read as
    // 98.
    Screen->Tint(0, 0, 0, 100, 60);
    Screen->Update();
    EXPECT_EQ(Screen->TintRed(), 98);
    EXPECT_EQ(Screen->TintSaturation(), 100);
    Updates(59);
    // The stored value must land on the target exactly, with no rounding left over from sixty
    // additions.
    EXPECT_EQ(Screen->TintCurrentRed, 0);
    EXPECT_EQ(Screen->TintRed(), 0);
    // Read back with no Update between, since a tint of no frames may not wait for one.
    Screen->Tint(150, 20, 200, 0, 0);
    EXPECT_EQ(Screen->TintRed(), 150);
    EXPECT_EQ(Screen->TintGreen(), 20);
    EXPECT_EQ(Screen->TintBlue(), 200);
    EXPECT_EQ(Screen->TintSaturation(), 0);
    Screen->Tint(0, 0, 0, 0, -6);  // a negative time counts as none
    EXPECT_EQ(Screen->TintRed(), 0);
}

TEST_F(ScreenTest, AFlashFadesLinearlyAndOneOfNoFramesLastsItsFrame)
{
    Screen->Flash(31, 20, 10, 31, 10);
    for (int k = 1; k <= 10; ++k) {
        Screen->Update();
        // After 3 of 10 updates, for example, 31 * 7 / 10 = 21.7 remains. The tolerance allows for
        // rounding in the repeated steps.
        EXPECT_NEAR(Screen->FlashLevel, 31.0 * (10 - k) / 10, 1e-9) << k;
    }
    EXPECT_EQ(Screen->FlashIntensity(), 0);
    // With no frames the strength still stands until the next Update, so that it can be drawn
    // once.
    Screen->Flash(31, 31, 31, 20, 0);
    EXPECT_EQ(Screen->FlashIntensity(), 20);
    Screen->Update();
    EXPECT_EQ(Screen->FlashIntensity(), 0);
}

TEST_F(ScreenTest, TheActorsFlashReachesTheLiveScreen)
{
    FlashScreen(31, 10, 10, 20, 6);
    EXPECT_EQ(Screen->FlashRed, 31);
    EXPECT_EQ(Screen->FlashGreen, 10);
    EXPECT_EQ(Screen->FlashIntensity(), 20);
    EXPECT_EQ(Screen->FlashFrames, 6);
}

TEST_F(ScreenTest, AShakeFollowsTheSineAtALimitedPaceAndEnds)
{
    struct TCase {
        int32_t Power, Speed, Frames;
        // Limit is the largest change of ShakeX allowed in one frame, Reach the farthest offset
        // from 0. At the edges of the screen a full swing from -320 to 320 makes the limit 640.
        int32_t Limit, Reach;
    } cases[] = {
        {5, 5, 60, 7, 11},
        {0, 0, 40, 1, 1},
        {9, 9, 60, 21, 19},
        {INT32_MAX, INT32_MAX, 100, 640, 320},  // held on the screen
        {INT32_MIN, INT32_MAX, 100, 640, 320},
    };
    for (const TCase& c : cases) {
        Screen->ShakeX = 0;
        Screen->Shake(c.Power, c.Speed, c.Frames);
        int reached = 0;
        // Stops one frame early: the last update has to bring the offset back to 0 and is not held
        // to the pace.
        for (int frame = 0; frame < c.Frames - 1; ++frame) {
            const int before = Screen->ShakeX;
            Screen->Update();
            EXPECT_LE(std::abs(Screen->ShakeX - before), c.Limit) << c.Power << " frame " << frame;
            EXPECT_LE(std::abs(Screen->ShakeX), c.Reach) << c.Power;
            EXPECT_EQ(Screen->ShakeY, 0);
            reached = std::max(reached, std::abs(Screen->ShakeX));
        }
        // The bound must also be met, or a shake that hardly moved would pass.
        EXPECT_EQ(reached, c.Reach) << c.Power;
        Screen->Update();
        EXPECT_EQ(Screen->ShakeFrames, 0);
        EXPECT_EQ(Screen->ShakeX, 0) << c.Power;
    }
}

TEST_F(ScreenTest, TheOriginFoldsIntoTheFieldWhateverTheStep)
{
    // The origin counts sixteenths of a pixel, so the field of 320 x 160 pixels is 5120 x 2560.
    // Moving right lowers it: 0 - 16 folds to 5104. Moving left raises it: 5110 + 16 = 5126 folds
    // to 6.
    Screen->CameraMovedRight(16);
    EXPECT_EQ(Screen->OriginX, 5104);
    Screen->OriginX = 5110;
    Screen->CameraMovedLeft(16);
    EXPECT_EQ(Screen->OriginX, 6);
    Screen->CameraMovedDown(32);
    EXPECT_EQ(Screen->OriginY, 2528);
    Screen->CameraMovedUp(40);
    EXPECT_EQ(Screen->OriginY, 8);
    // Steps of more than one field, and the ends of the integer range, where a plain 32-bit sum or
    // negation would overflow.
    for (int32_t step : {INT32_MIN, INT32_MAX, -5121, 5120 * 7 + 3}) {
        Screen->CameraMovedRight(step);
        Screen->CameraMovedUp(step);
        EXPECT_GE(Screen->OriginX, 0);
        EXPECT_LT(Screen->OriginX, 5120);
        EXPECT_GE(Screen->OriginY, 0);
        EXPECT_LT(Screen->OriginY, 2560);
    }
}

TEST_F(ScreenTest, ResetPlacesTheParticlesWithThreeDrawsEachInOrder)
{
    RandSeed(77);
    Screen->Tint(0, 0, 0, 0, 9);
    Screen->Reset();
    // Marks where Reset left the random sequence. If Reset drew once too often or too seldom, the
    // same draw after the replay would not match.
    const int next = Random(1000);
    RandSeed(77);
    for (const TQelgWeatherParticle& p : Screen->Particles) {
        EXPECT_EQ(p.Life, Random(40));
        EXPECT_EQ(p.X, Random(320));
        EXPECT_EQ(p.Y, Random(160));
    }
    EXPECT_EQ(Random(1000), next);
    EXPECT_EQ(Screen->TintRed(), 100);
    EXPECT_EQ(Screen->TintFrames, 0);
}

TEST_F(ScreenTest, RainAndSnowMoveAndRespawnDrawingInTheirOrder)
{
    NoParticles();
    Screen->Particles[0] = {5, 100, 50};
    Screen->SetWeather(wkRain, 1);
    RandSeed(5);
    Screen->Update();
    EXPECT_EQ(Screen->Particles[0].Life, 4);
    EXPECT_EQ(Screen->Particles[0].X, 99);
    EXPECT_EQ(Screen->Particles[0].Y, 54);
    // Particle 0 was alive and only moved, without a draw, so the replay begins with particle 1.
    RandSeed(5);
    for (int i = 1; i < WeatherParticleCount; ++i) {
        // A dead particle comes back on one draw in ten. It then draws its X before its Y, and is
        // not moved or aged in that same update.
        if (Random(10) != 0) {
            EXPECT_EQ(Screen->Particles[i].Life, 0) << i;
            continue;
        }
        EXPECT_EQ(Screen->Particles[i].Life, 12) << i;
        EXPECT_EQ(Screen->Particles[i].X, Random(320)) << i;
        EXPECT_EQ(Screen->Particles[i].Y, Random(160)) << i;
    }

    for (TQelgWeatherParticle& p : Screen->Particles) p = {9, 100, 100};
    Screen->SetWeather(wkSnow, 0);
    RandSeed(6);
    Screen->Update();
    RandSeed(6);
    for (const TQelgWeatherParticle& p : Screen->Particles) {
        EXPECT_EQ(p.Life, 8);
        // X is drawn before Y, and the two checks keep that order. A flake goes left by 0 or 1 and
        // down by 2 or 3.
        EXPECT_EQ(p.X, 100 - Random(2));
        EXPECT_EQ(p.Y, 100 + Random(2) + 2);
    }

    Screen->SetWeather(wkNone, 2);
    Screen->Update();
    // Without weather the particles are neither moved nor aged, whatever the strength.
    EXPECT_EQ(Screen->Particles[0].Life, 8);
}

TEST_F(ScreenTest, RainDrawsItsFirstParticlesByStrengthFadingWithTheirLife)
{
    struct TCase {
        int32_t Strength;
        int32_t Life;
        bool TwentyFirstDrawn;
        int Opacity;
    } cases[] = {{0, 12, false, 60}, {2, 12, true, 84}, {1, 6, true, 36}, {-1, 12, false, 0}};
    // The opacities in the table are life x (5 + strength): 12 x 5 = 60, 12 x 7 = 84 and 6 x 6 =
    // 36. A negative strength draws nothing.
    Screen->SetWeather(wkRain, 0);
    for (const TCase& c : cases) {
        NoParticles();
        Screen->Particles[0] = {c.Life, 100, 20};   // the top of its line at (105, 20)
        Screen->Particles[20] = {c.Life, 200, 20};  // particle 21
        Screen->WeatherStrength = c.Strength;
        Board().FillRect({0, 0, 320, 240}, 0);
        Screen->DrawWeather();
        if (c.Strength < 0) {
            EXPECT_EQ(LitPixels(), 0);
            continue;
        }
        EXPECT_EQ(Pixel(105, 20), WhiteOverBlack(c.Opacity)) << c.Strength;
        EXPECT_EQ(Pixel(100, 43), WhiteOverBlack(c.Opacity)) << c.Strength;  // its bottom row
        EXPECT_EQ(Pixel(105, 180), WhiteOverBlack(c.Opacity)) << "the field repeats 160 lower";
        EXPECT_EQ(Pixel(205, 20) != 0, c.TwentyFirstDrawn) << c.Strength;
    }
}

TEST_F(ScreenTest, SnowIsOpaqueOnceItsOpacityPassesTheTopAndTakesTintOriginAndShake)
{
    Screen->SetWeather(wkSnow, 2);
    NoParticles();
    Screen->Particles[0] = {30, 10, 20};
    Screen->DrawWeather();
    EXPECT_EQ(Pixel(10, 20), 0xFFFF);  // 30 x 9 = 270: opaque, not wrapped
    EXPECT_EQ(Pixel(11, 21), 0xFFFF);
    EXPECT_EQ(Pixel(10, 180), 0xFFFF);
    // One flake covers 2 x 2 pixels and shows twice, 160 rows apart: 8 pixels.
    EXPECT_EQ(LitPixels(), 8);

    // Moved by the origin (in sixteenths) and the shake, tinted by the screen.
    Board().FillRect({0, 0, 320, 240}, 0);
    Screen->OriginX = 5 * 16;
    Screen->OriginY = 150 * 16;
    Screen->ShakeX = -3;
    // No red and no frames: white turns to 0x07FF at once, before the draw below.
    Screen->Tint(0, 100, 100, 100, 0);
    Screen->Particles[0] = {30, 300, 20};
    Screen->DrawWeather();
    EXPECT_EQ(Pixel(302, 10), 0x07FF);  // 300 + 5 - 3, and 20 + 150 - 160
    EXPECT_EQ(Pixel(302, 170), 0x07FF);
    EXPECT_EQ(LitPixels(), 8);

    // A strength far out of range still draws at most the hundred particles.
    Screen->WeatherStrength = INT32_MAX;
    for (TQelgWeatherParticle& p : Screen->Particles) p = {1, 150, 50};
    Screen->DrawWeather();
    EXPECT_EQ(Pixel(150 + 5 - 3, 50 + 150 - 160), 0x07FF);
    // The limit applies to the drawing only; the stored strength stays as it was set.
    EXPECT_EQ(Screen->WeatherStrength, INT32_MAX);
}

TEST_F(ScreenTest, AMapAnimationShowsEachFrameForTwoUpdatesAndSoundsOnOddCounts)
{
    TQelAnimationItem& animation = AddAnimation(3, 10);
    for (int f = 1; f <= 10; ++f) {
        TQelAnimationTimingItem& timing = animation.Timings.GetOrCreate(f);
        timing.Frame = f;
        // Timing frames count from 1 and the names from 0, so a name carries the halved counter:
        // Beat2 belongs to timing frame 3.
        timing.Sound.Name = "Beat" + std::to_string(f - 1);
    }
    // A second timing on frame 4. Its "(OFF)" must not play a sound of its own or displace Beat3.
    TQelAnimationTimingItem& flash = animation.Timings.GetOrCreate(11);
    flash.Frame = 4;
    flash.FlashScope = fsScreen;
    flash.FlashStrength = 12;
    flash.FlashGreen = 7;
    flash.Sound.Name = "(OFF)";
    Screen->ShowAnimation(3, 10001, false);
    std::vector<int> frames;
    std::vector<std::string> sounds;
    for (int update = 1; update <= 20; ++update) {
        // Emptied before each update, so that the calls read below belong to this update alone.
        TRecordingCadenzo::Instance().Reset();
        Screen->Update();
        frames.push_back(Screen->AnimationRunning ? Screen->AnimationCounter / 2 : -1);
        auto calls = TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx");
        sounds.push_back(calls.empty() ? "" : calls.back().Path);
        // The counter 6 / 2 = 3 is timing frame 4 counted from 1. Its flash thus begins one update
        // before its sound, which comes at update 7.
        if (update == 6) {  // frame 3: the flash's first frame, at 7/6 of its strength
            EXPECT_EQ(Screen->FlashIntensity(), 14);
            EXPECT_EQ(Screen->FlashGreen, 7);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, -1}));
    for (int update = 1; update <= 20; ++update) {
        const bool odd = update % 2 == 1 && update < 20;
        EXPECT_EQ(sounds[size_t(update - 1)], odd ? "Beat" + std::to_string(update / 2) : "") << update;
    }
    EXPECT_EQ(Screen->FlashIntensity(), 0);
    EXPECT_THROW(Screen->ShowAnimation(99, 10001, false), Exception);
}

TEST_F(ScreenTest, SavingMidAnimationContinuesFromTheSavedCounter)
{
    AddAnimation(2, 10);
    Screen->ShowAnimation(2, 5, true);
    Screen->Tint(10, 20, 30, 40, 50);
    Screen->Shake(3, 4, 90);
    Screen->SetWeather(wkSnow, 1);
    Screen->Flash(1, 2, 3, 30, 15);
    Screen->OriginX = 4000;
    Updates(7);
    const std::vector<uint8_t> bytes = Stored(*Screen);
    std::unique_ptr<TQelgScreen> loadedScreen = Loaded(bytes);
    TQelgScreen& loaded = *loadedScreen;
    loaded.RelinkAnimation();
    // Storing the loaded screen again must give the same bytes, so loading neither drops nor
    // alters a value.
    EXPECT_EQ(Stored(loaded), bytes);
    EXPECT_EQ(loaded.AnimationCounter, 7);
    EXPECT_EQ(loaded.AnimationTarget, 5);
    // Both screens run side by side to update 20, the end of ten frames of two updates. Particles
    // are not compared, because both screens draw from the same random sequence.
    for (int update = 8; update <= 20; ++update) {
        Screen->Update();
        loaded.Update();
        EXPECT_EQ(loaded.AnimationRunning, Screen->AnimationRunning) << update;
        EXPECT_EQ(loaded.AnimationCounter, Screen->AnimationCounter) << update;
        EXPECT_EQ(loaded.ShakeX, Screen->ShakeX) << update;
    }
    EXPECT_FALSE(loaded.AnimationRunning);
}

TEST_F(ScreenTest, DamagedValuesInASaveLoadWhereTheRulesExpectThem)
{
    // Written straight into the fields, past the methods that would normally set them.
    Screen->TintCurrentRed = std::numeric_limits<double>::quiet_NaN();
    Screen->FlashLevel = std::numeric_limits<double>::infinity();
    Screen->TintFrames = -4;
    Screen->FlashFrames = -1;
    Screen->ShakeX = INT32_MIN;
    Screen->OriginX = -16;
    Screen->OriginY = 2560 * 3 + 5;
    Screen->AnimationCounter = -9;
    // Differs from the 100 that the damaged current value loads as, so the update below has a
    // change to show.
    Screen->TintTargetRed = 50;
    std::unique_ptr<TQelgScreen> loadedScreen = Loaded(Stored(*Screen));
    TQelgScreen& loaded = *loadedScreen;
    EXPECT_EQ(loaded.TintRed(), 100);
    EXPECT_EQ(loaded.FlashLevel, 0);
    EXPECT_EQ(loaded.ShakeX, -320);
    EXPECT_EQ(loaded.OriginX, 5104);
    // 2560 * 3 + 5 folds to 5, just as -16 folds to 5104.
    EXPECT_EQ(loaded.OriginY, 5);
    EXPECT_EQ(loaded.AnimationCounter, 0);
    // Negative frame counts count as none: the tint reaches its target at once.
    loaded.Update();
    EXPECT_EQ(loaded.TintRed(), 50);
    EXPECT_FALSE(std::isnan(loaded.FlashLevel));
}

TEST_F(ScreenTest, AnAnimationTiledOverTheScreenOrAtItsCentre)
{
    TQelAnimationItem& animation = AddAnimation(1, 2);
    Screen->ShowAnimation(1, 10001, true);
    Screen->Update();
    Screen->DrawAnimation();
    // The 96 x 96 cell centred at (0, 0) and (0, 160): its right half is green.
    EXPECT_EQ(Pixel(10, 10), Green565);
    EXPECT_EQ(Pixel(10, 170), Green565);
    EXPECT_EQ(Pixel(300, 150), Red565);  // the one centred at (320, 160), left half
    // The rows of cells end at y 47 and begin again at y 112, so y 100 lies in the gap.
    EXPECT_EQ(Pixel(160, 100), 0);

    Board().FillRect({0, 0, 320, 240}, 0);
    // The origin's 100 pixels and the shake's 4 move the first cell's centre to x 104: 100 is in
    // its red half, 110 in its green half.
    Screen->OriginX = 100 * 16;
    Screen->ShakeX = 4;
    Screen->DrawAnimation();
    EXPECT_EQ(Pixel(110, 10), Green565);
    EXPECT_EQ(Pixel(100, 10), Red565);

    // Screen scope: once, at the centre.
    Board().FillRect({0, 0, 320, 240}, 0);
    animation.AnimationScope = 1;
    // OriginX still holds 100 pixels here, and the cell at the centre must not follow it.
    Screen->ShowAnimation(1, 10001, false);
    Screen->ShakeX = 0;
    Screen->Update();
    Screen->DrawAnimation();
    EXPECT_EQ(Pixel(150, 120), Red565);
    EXPECT_EQ(Pixel(170, 120), Green565);
    EXPECT_EQ(Pixel(10, 10), 0);
    // With the update above this makes four, the whole length of two frames, and a finished
    // animation draws nothing.
    Updates(3);
    EXPECT_FALSE(Screen->AnimationRunning);
    Board().FillRect({0, 0, 320, 240}, 0);
    Screen->DrawAnimation();
    EXPECT_EQ(LitPixels(), 0);
}
