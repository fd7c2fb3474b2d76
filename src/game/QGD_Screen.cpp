/*
 * Advances the effects laid over the screen frame by frame and draws two of them, the battle
 * animation and the weather. Tint, Flash, Shake, SetWeather and ShowAnimation record what is
 * wanted, Update moves it one frame on, and the drawing methods and the tint and shake readers use
 * the result. Update counts the frames down before it applies them, and the fade formulas depend
 * on that order. A running animation feeds its flashes back through Flash. The animation graphic
 * is not among the saved fields, so RelinkAnimation has to follow a load.
 */
#include "game/QGD_Screen.h"

#include <algorithm>

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "game/LiveHooks.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/RealValues.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

TQelgScreen* LiveScreen = nullptr;

int32_t LiveShakeX() { return LiveScreen ? LiveScreen->ShakeX : 0; }
int32_t LiveShakeY() { return LiveScreen ? LiveScreen->ShakeY : 0; }

namespace {

constexpr int32_t kOriginWidth = 5120;   // the 320-pixel field in sixteenths
constexpr int32_t kOriginHeight = 2560;  // the 160-pixel field in sixteenths
// Bounds ShakeX after a load and after every update, so that sums with screen positions stay
// small.
constexpr int32_t kShakeLimit = 320;
constexpr int32_t kHeroTarget = 10001;
constexpr int32_t kBoatTarget = 10002, kShipTarget = 10003, kAirshipTarget = 10004;

// What tells rain from snow.
struct TWeatherLook {
    int32_t Life;           // of a new particle
    int32_t Chance;         // a dead particle comes back when Random(Chance) is 0
    int32_t OpacityFactor;  // opacity per frame of life, added to the strength
    TOrvaneRect Sprite;     // in the weather sheet
};
constexpr TWeatherLook kRain{12, 10, 5, {0, 0, 6, 24}};
constexpr TWeatherLook kSnow{30, 20, 7, {0, 24, 2, 26}};

// An unknown kind, from a save or a caller, gives nullptr and so means no weather. UpdateWeather
// compares the returned address with &kRain, so the two looks must stay single objects.
const TWeatherLook* LookOf(int32_t kind)
{
    return kind == wkRain ? &kRain : kind == wkSnow ? &kSnow : nullptr;
}

// value mod period toward minus infinity, for any 64-bit value.
int32_t Fold(int64_t value, int32_t period) { return FloorMod(static_cast<int32_t>(value % period), period); }

// Frames left + 1; a negative count from a save counts as 0.
double StepDivisor(int32_t framesLeft) { return double(std::max(framesLeft, 0)) + 1; }

void CountDown(int32_t& frames)
{
    if (frames > 0)
        --frames;
}

// The 320 x 160 field repeated over the screen: four rows, three columns,
// anchored at (x, y).
template <class TDraw>
void AtTiledPlaces(int64_t x, int64_t y, TDraw draw)
{
    // With x = 300 and y = 100 the columns fall at -20, 300 and 620 and the rows at -60, 100, 260
    // and 420, twelve draws for each call.
    for (int row = -1; row <= 2; ++row)
        for (int column = -1; column <= 1; ++column)
            draw(static_cast<int>(x + 320 * column), static_cast<int>(y + 160 * row));
}

}  // namespace

TQelgScreen::TQelgScreen()
{
    WeatherSheet.SetSize(6, 26);
    WeatherSheet.SetPaletteEntry(1, 255, 255, 255);
    WeatherSheet.Transparent = true;
    // Rain: a line falling to the left, four rows per column.
    for (int row = 0; row < 24; ++row)
        WeatherSheet.GetScanLine(row)[5 - row / 4] = 1;
    WeatherSheet.FillRect(kSnow.Sprite, 1);
    WeatherSheet.UpdateColorTable();
    // The actors' terrain damage flashes the live screen through this hook.
    LiveHooks.FlashScreen = [](int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) {
        if (LiveScreen != nullptr)
            LiveScreen->Flash(red, green, blue, level, frames);
    };
    Reset();
}

TQelgScreen::~TQelgScreen() = default;

// The ids are the field numbers of the save chunk, so changing one breaks existing saves. The
// second argument of each case equals the value Reset gives that field; keep the two in step. The
// particles, the weather sheet and the animation graphic have no id.
void TQelgScreen::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitInteger(TintTargetRed, 100); break;
    case 2: d.InitInteger(TintTargetGreen, 100); break;
    case 3: d.InitInteger(TintTargetBlue, 100); break;
    case 4: d.InitInteger(TintTargetGray, 100); break;
    case 11: d.InitDouble(TintCurrentRed, 100); break;
    case 12: d.InitDouble(TintCurrentGreen, 100); break;
    case 13: d.InitDouble(TintCurrentBlue, 100); break;
    case 14: d.InitDouble(TintCurrentGray, 100); break;
    case 15: d.InitInteger(TintFrames, 0); break;
    case 21: d.InitInteger(FlashRed, 0); break;
    case 22: d.InitInteger(FlashGreen, 0); break;
    case 23: d.InitInteger(FlashBlue, 0); break;
    case 24: d.InitDouble(FlashLevel, 0); break;
    case 25: d.InitInteger(FlashFrames, 0); break;
    case 31: d.InitInteger(ShakePower, 0); break;
    case 32: d.InitInteger(ShakeSpeed, 0); break;
    case 33: d.InitInteger(ShakeX, 0); break;
    case 34: d.InitInteger(ShakeY, 0); break;
    case 35: d.InitInteger(ShakeFrames, 0); break;
    case 41: d.InitInteger(OriginX, 0); break;
    case 42: d.InitInteger(OriginY, 0); break;
    case 43: d.InitInteger(AnimationId, 0); break;
    case 44: d.InitInteger(AnimationTarget, 0); break;
    case 45: d.InitInteger(AnimationCounter, 0); break;
    case 46: d.InitBoolean(AnimationRunning, false); break;
    case 47: d.InitBoolean(AnimationWholeScreen, false); break;
    case 48: d.InitInteger(WeatherKind, wkNone); break;
    case 49: d.InitInteger(WeatherStrength, 0); break;
    default: break;
    }
}

void TQelgScreen::Reset()
{
    TintTargetRed = TintTargetGreen = TintTargetBlue = TintTargetGray = 100;
    TintCurrentRed = TintCurrentGreen = TintCurrentBlue = TintCurrentGray = 100;
    TintFrames = 0;
    FlashRed = FlashGreen = FlashBlue = 0;
    FlashLevel = 0;
    FlashFrames = 0;
    ShakePower = ShakeSpeed = ShakeX = ShakeY = ShakeFrames = 0;
    OriginX = OriginY = 0;
    AnimationId = AnimationTarget = AnimationCounter = 0;
    AnimationRunning = AnimationWholeScreen = 0;
    WeatherKind = wkNone;
    WeatherStrength = 0;
    for (TQelgWeatherParticle& particle : Particles) {
        // A life of up to 39 can exceed the 12 frames of rain or the 30 of snow. DrawWeather hides
        // such a particle until its life has counted down into range, so the first drops appear
        // staggered.
        particle.Life = Random(40);
        particle.X = Random(320);
        particle.Y = Random(160);
    }
}

void TQelgScreen::LoadFromStream(TReadStream& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    HoldCounters();
}

// Negative tint, flash and shake frame counts need no repair here: CountDown leaves them alone,
// StepDivisor treats them as 0 and UpdateShake stops on them.
void TQelgScreen::HoldCounters()
{
    // A damaged save may hold reals that are no numbers, offsets far off the
    // screen or a counter below 0: each is brought back where the rules expect it.
    for (auto [field, reset] : {std::pair{&TintCurrentRed, 100.0}, {&TintCurrentGreen, 100.0},
                                {&TintCurrentBlue, 100.0}, {&TintCurrentGray, 100.0}, {&FlashLevel, 0.0}})
        *field = FiniteOr(*field, reset);
    ShakeX = std::clamp(ShakeX, -kShakeLimit, kShakeLimit);
    ShakeY = std::clamp(ShakeY, -kShakeLimit, kShakeLimit);
    OriginX = Fold(OriginX, kOriginWidth);
    OriginY = Fold(OriginY, kOriginHeight);
    // AnimationCounter / 2 serves as a frame index, which must not be negative.
    AnimationCounter = std::max(AnimationCounter, 0);
}

int32_t TQelgScreen::TintRed() const { return RoundReal(TintCurrentRed, 100); }
int32_t TQelgScreen::TintGreen() const { return RoundReal(TintCurrentGreen, 100); }
int32_t TQelgScreen::TintBlue() const { return RoundReal(TintCurrentBlue, 100); }
int32_t TQelgScreen::TintSaturation() const { return RoundReal(TintCurrentGray, 100); }
int32_t TQelgScreen::FlashIntensity() const { return RoundReal(FlashLevel, 0); }

void TQelgScreen::ApplyTintAndFlash(TOrvaneColorControl& control) const
{
    control.SetAll(TintRed(), TintGreen(), TintBlue(), TintSaturation(), FlashRed, FlashGreen, FlashBlue,
                   FlashIntensity(), true);
}

void TQelgScreen::Tint(int32_t red, int32_t green, int32_t blue, int32_t gray, int32_t frames)
{
    TintTargetRed = red;
    TintTargetGreen = green;
    TintTargetBlue = blue;
    TintTargetGray = gray;
    TintFrames = std::max(frames, 0);
    // Without this the new tint would show only after the next Update.
    if (TintFrames == 0) {
        TintCurrentRed = red;
        TintCurrentGreen = green;
        TintCurrentBlue = blue;
        TintCurrentGray = gray;
    }
}

// With 0 frames the flash lasts until the next Update, which divides the level by 1 and so clears
// it. UpdateAnimation relies on this.
void TQelgScreen::Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames)
{
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = std::max(frames, 0);
}

// ShakeX keeps its value, so a new shake carries on from the current offset instead of jumping.
void TQelgScreen::Shake(int32_t power, int32_t speed, int32_t frames)
{
    ShakePower = power;
    ShakeSpeed = speed;
    ShakeFrames = std::max(frames, 0);
}

void TQelgScreen::SetWeather(int32_t kind, int32_t strength)
{
    WeatherKind = kind;
    WeatherStrength = strength;
}

void TQelgScreen::ShowAnimation(int32_t animationId, int32_t target, bool wholeScreen)
{
    AnimationId = animationId;
    AnimationTarget = target;
    AnimationCounter = 0;
    // The graphic is set before the running flag, so an id that raises here never reaches the line
    // that starts the run.
    AnimationGraphic.SetAnimation(&DbAnimations->AnimationById(animationId), false);
    AnimationRunning = 1;
    AnimationWholeScreen = wholeScreen;
}

// The counter is left alone, so the animation goes on from the saved frame.
void TQelgScreen::RelinkAnimation()
{
    if (AnimationRunning && AnimationId > 0)
        AnimationGraphic.SetAnimation(&DbAnimations->AnimationById(AnimationId), false);
}

TQelgCharacter* TQelgScreen::AnimationCharacter() const
{
    switch (AnimationTarget) {
    case kHeroTarget: return LiveHero;
    case kBoatTarget: return LiveBoat;
    case kShipTarget: return LiveShip;
    case kAirshipTarget: return LiveAirship;
    default: break;
    }
    return LiveMap != nullptr ? LiveMap->Events.FindById(AnimationTarget) : nullptr;
}

// The flash has to fade before UpdateAnimation runs. In the other order, the flash an animation
// sets with 0 frames would be wiped in the same update and never be drawn.
void TQelgScreen::Update()
{
    CountDown(TintFrames);
    CountDown(FlashFrames);
    CountDown(ShakeFrames);
    UpdateTint();
    FlashLevel -= FlashLevel / StepDivisor(FlashFrames);
    UpdateShake();
    UpdateAnimation();
    UpdateWeather();
}

void TQelgScreen::UpdateTint()
{
    const double d = StepDivisor(TintFrames);
    TintCurrentRed += (TintTargetRed - TintCurrentRed) / d;
    TintCurrentGreen += (TintTargetGreen - TintCurrentGreen) / d;
    TintCurrentBlue += (TintTargetBlue - TintCurrentBlue) / d;
    TintCurrentGray += (TintTargetGray - TintCurrentGray) / d;
}

void TQelgScreen::UpdateShake()
{
    ShakeY = 0;
    // The countdown has already run, so a shake of 1 frame ends here without moving anything.
    if (ShakeFrames <= 0) {
        ShakeX = 0;
        return;
    }
    // Only the angle modulo 256 matters, so the product may wrap in 64 bits.
    const uint64_t turn = (uint64_t(int64_t(ShakeSpeed) + 2) * uint64_t(int64_t(ShakeFrames)) * 4) & 255;
    const auto goal = static_cast<int64_t>(Sin256(static_cast<int>(turn)) * double(2 * int64_t(ShakePower) + 1));
    // The most ShakeX may move in one update. Power 3 and speed 4 give 12 / 4 + 1 = 4 pixels,
    // however far away the goal is; the + 1 lets even a shake of speed 0 move.
    const int64_t limit = int64_t(ShakePower) * ShakeSpeed / 4 + 1;
    const int64_t offset = std::max(ShakeX - limit, std::min(ShakeX + limit, goal));
    ShakeX = ClampWide(offset, -kShakeLimit, kShakeLimit);
}

void TQelgScreen::UpdateAnimation()
{
    if (!AnimationRunning)
        return;
    // Stops at the top of the range, since a loaded counter may already be there and overflow
    // would be undefined.
    if (AnimationCounter < INT32_MAX)
        ++AnimationCounter;
    const TQelAnimationItem* animation = AnimationGraphic.Animation();
    const int64_t frames = animation != nullptr ? animation->FrameCount() : 0;
    // An animation of 5 frames plays at counters 1 to 9, whose halves are 0 to 4, and stops at 10.
    // With no animation the limit is 0 and the run ends at once.
    if (AnimationCounter >= 2 * frames) {
        AnimationRunning = 0;
        return;
    }
    // Each animation frame lasts two screen frames.
    const int frame = AnimationCounter / 2;
    TQelFlashRecord flash;
    AnimationGraphic.GetScreenFlash(frame, flash);
    // This happens on every update of the run, so it replaces any flash started elsewhere
    // meanwhile.
    Flash(flash.Red, flash.Green, flash.Blue, flash.Level, 0);
    if (TQelgCharacter* character = AnimationCharacter()) {
        AnimationGraphic.GetTargetFlash(frame, flash);
        character->SetFlash(flash.Red, flash.Green, flash.Blue, flash.Level, 0);
    }
    // Each frame has just one odd counter (1 for frame 0, 3 for frame 1), so its sounds start once
    // although it lasts two updates.
    if (AnimationCounter % 2 == 1)
        AnimationGraphic.PlayFrameSounds(frame);
}

void TQelgScreen::UpdateWeather()
{
    const TWeatherLook* look = LookOf(WeatherKind);
    if (look == nullptr)
        return;
    // All particles move whatever the strength; strength only decides how many DrawWeather shows.
    // Positions may leave the 320 x 160 field, which the tiled drawing allows for.
    for (TQelgWeatherParticle& p : Particles) {
        if (p.Life > 0) {
            --p.Life;
            // Rain falls straight and fast, snow drifts: two draws a flake, x first.
            if (look == &kRain) {
                p.X -= 1;
                p.Y += 4;
            } else {
                p.X -= Random(2);
                p.Y += Random(2) + 2;
            }
        } else if (Random(look->Chance) == 0) {
            p.Life = look->Life;
            p.X = Random(320);
            p.Y = Random(160);
        }
    }
}

void TQelgScreen::DrawAnimation()
{
    const TQelAnimationItem* animation = AnimationGraphic.Animation();
    if (!AnimationRunning || animation == nullptr)
        return;
    const int frame = AnimationCounter / 2;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    // The whole-screen flag wins over the animation's own scope. If the target character cannot be
    // found, nothing is drawn, but UpdateAnimation still runs the animation to its end.
    if (AnimationWholeScreen) {
        AtTiledPlaces(int64_t(OriginX / 16) + ShakeX, int64_t(OriginY / 16) + ShakeY,
                      [&](int x, int y) { AnimationGraphic.DrawFrame(board, x, y, frame); });
    } else if (animation->AnimationScope == 1) {
        AnimationGraphic.DrawFrame(board, 160 + ShakeX, 120 + ShakeY, frame);
    } else if (const TQelgCharacter* character = AnimationCharacter()) {
        // Over the sprite's head, its middle or its feet.
        const int32_t lift = animation->AnchorY == 0 ? 24 : animation->AnchorY == 1 ? 12 : 0;
        AnimationGraphic.DrawFrame(board, ClampWide(int64_t(character->ScreenX()) + ShakeX, INT32_MIN, INT32_MAX),
                                   ClampWide(int64_t(character->ScreenY()) + ShakeY - lift, INT32_MIN, INT32_MAX),
                                   frame);
    }
}

void TQelgScreen::DrawWeather()
{
    const TWeatherLook* look = LookOf(WeatherKind);
    if (look == nullptr)
        return;
    ApplyTintAndFlash(WeatherSheet.ScreenEffect);
    // Opacity follows the life left, so particles fade out as they age. Rain at strength 0 starts
    // at 12 * 5 = 60, while snow at strength 2 starts at 30 * 9 = 270 and is held at 255.
    const int64_t factor = int64_t(WeatherStrength) + look->OpacityFactor;
    // Strengths 0, 1 and 2 show 20, 60 and 100 particles; the clamp keeps other values inside the
    // array.
    const auto count = static_cast<size_t>(ClampWide(int64_t(WeatherStrength) * 40 + 20, 0, WeatherParticleCount));
    TOrvaneBoard& board = *OrvaneDraw->Board;
    for (size_t i = 0; i < count; ++i) {
        const TQelgWeatherParticle& p = Particles[i];
        // Lives above the look's own occur after Reset and when snow changes to rain.
        if (p.Life < 1 || p.Life > look->Life)
            continue;
        // Opaque once the product reaches 255 (snow at strength 2 early in its life).
        WeatherSheet.Opacity = ClampWide(p.Life * factor, 0, 255);
        AtTiledPlaces(int64_t(OriginX / 16) + p.X + ShakeX, int64_t(OriginY / 16) + p.Y + ShakeY,
                      [&](int x, int y) { DrawSheet(board, x, y, look->Sprite, WeatherSheet); });
    }
}

// The origin moves against the camera, as the map picture does. A step of 16 to the right from
// OriginX 0 gives 5104, which draws at pixel 319: one pixel to the left within the repeating
// field.
void TQelgScreen::CameraMovedDown(int32_t step) { OriginY = Fold(int64_t(OriginY) - step, kOriginHeight); }
void TQelgScreen::CameraMovedUp(int32_t step) { OriginY = Fold(int64_t(OriginY) + step, kOriginHeight); }
void TQelgScreen::CameraMovedRight(int32_t step) { OriginX = Fold(int64_t(OriginX) - step, kOriginWidth); }
void TQelgScreen::CameraMovedLeft(int32_t step) { OriginX = Fold(int64_t(OriginX) + step, kOriginWidth); }
