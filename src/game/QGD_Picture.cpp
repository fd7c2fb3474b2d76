/*
 * Keeps a fixed set of numbered pictures and moves, tints, turns and draws them over the screen.
 * Each picture holds current values and target values: Show sets both alike, Move sets new targets
 * with a frame count, and Update closes the gap a little on each call. Draw reads the current
 * values only and adds the flash and shake of LiveScreen. The list creates all its slots up front
 * and passes updates, drawing and camera steps to them in ascending order.
 */
#include "game/QGD_Picture.h"

#include <cmath>

#include "game/QGD_Screen.h"
#include "game/RealValues.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

TQelgPicture* LivePictures = nullptr;

namespace {

// Slots are numbered from 1, so 0 is no picture.
bool IsSlot(int32_t id) { return id >= 1 && id <= PictureCount; }

// The divisor of a movement step: frames left + 1; a negative count from a
// save counts as 0.
double StepDivisor(int32_t framesLeft) { return double(std::max(framesLeft, 0)) + 1; }

// Dividing the remaining way by the frames left + 1 gives an even pace. From 0 to 90 in 3 frames,
// Update divides by 3, 2 and 1 and reaches 30, 60 and 90. With no frames left the divisor is 1, so
// the value sits on its target.
void StepToward(double& value, double target, double divisor) { value += (target - value) / divisor; }

}  // namespace

TQelgPictureItem::TQelgPictureItem(int32_t id) : TCatalogItem(id)
{
    Sheet.AutoSize = true;
    Reset();
}

// The defaults repeat the values that Reset sets, so the two must be changed together. Targets
// other than the position are integers, which is why Show and Move round them.
void TQelgPictureItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitString(FileName, true); break;
    case 2: d.InitDouble(ShownX, 0); break;
    case 3: d.InitDouble(ShownY, 0); break;
    case 4: d.InitDouble(X, 0); break;
    case 5: d.InitDouble(Y, 0); break;
    case 6: d.InitBoolean(WithMap, false); break;
    case 7: d.InitDouble(Zoom, 100); break;
    case 8: d.InitDouble(Transparency, 0); break;
    case 9: d.InitBoolean(UseColorKey, false); break;
    case 11: d.InitDouble(ColorRed, 100); break;
    case 12: d.InitDouble(ColorGreen, 100); break;
    case 13: d.InitDouble(ColorBlue, 100); break;
    case 14: d.InitDouble(ColorSaturation, 100); break;
    case 15: d.InitInteger(Effect, peNone); break;
    case 16: d.InitDouble(EffectPower, 0); break;
    case 31: d.InitDouble(TargetX, 0); break;
    case 32: d.InitDouble(TargetY, 0); break;
    case 33: d.InitInteger(TargetZoom, 100); break;
    case 34: d.InitInteger(TargetTransparency, 0); break;
    case 41: d.InitInteger(TargetRed, 100); break;
    case 42: d.InitInteger(TargetGreen, 100); break;
    case 43: d.InitInteger(TargetBlue, 100); break;
    case 44: d.InitInteger(TargetSaturation, 100); break;
    case 46: d.InitInteger(TargetEffectPower, 0); break;
    case 51: d.InitInteger(FramesLeft, 0); break;
    case 52: d.InitDouble(Angle, 0); break;
    case 53: d.InitInteger(WavePhase, 0); break;
    default: break;
    }
}

void TQelgPictureItem::Reset()
{
    FileName.clear();
    ShownX = ShownY = X = Y = 0;
    WithMap = 0;
    Zoom = 100;
    Transparency = 0;
    UseColorKey = 0;
    ColorRed = ColorGreen = ColorBlue = ColorSaturation = 100;
    Effect = peNone;
    EffectPower = 0;
    TargetX = TargetY = 0;
    TargetZoom = 100;
    TargetTransparency = 0;
    TargetRed = TargetGreen = TargetBlue = TargetSaturation = 100;
    TargetEffectPower = 0;
    FramesLeft = 0;
    Angle = 0;
    WavePhase = 0;
}

// The repair matters because StepToward adds to the old value: a current value that is not a
// number would stay so through all later updates, whatever its target.
void TQelgPictureItem::LoadFromStream(TReadStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    // A damaged save may hold reals that are no numbers: they take their reset values.
    for (auto [field, reset] : {std::pair{&ShownX, 0.0}, {&ShownY, 0.0}, {&X, 0.0}, {&Y, 0.0}, {&Zoom, 100.0},
                                {&Transparency, 0.0}, {&ColorRed, 100.0}, {&ColorGreen, 100.0},
                                {&ColorBlue, 100.0}, {&ColorSaturation, 100.0}, {&EffectPower, 0.0},
                                {&TargetX, 0.0}, {&TargetY, 0.0}, {&Angle, 0.0}})
        *field = FiniteOr(*field, reset);
    // A record outside the slots is dropped by the list; its file is not read.
    if (IsSlot(Id))
        LoadPicture();
}

void TQelgPictureItem::LoadPicture()
{
    if (FileName.empty())
        return;
    Sheet.LoadFromFile(FindAssetFile(FileName, "Picture", PictureExtensions), true);
    // UseColorKey is read here, so Show must set it and the file name before calling LoadPicture.
    Sheet.Transparent = UseColorKey != 0;
}

// Makes the targets equal to the current values and leaves no frames to run, so the picture stands
// still until Move. Leftover angle and wave phase of the slot's previous picture are cleared.
void TQelgPictureItem::Show(const std::string& fileName, bool withMap, bool useColorKey,
                            const TQelgPictureLook& look)
{
    FileName = fileName;
    ShownX = X = look.X;
    ShownY = Y = look.Y;
    WithMap = withMap;
    Zoom = look.Zoom;
    Transparency = look.Transparency;
    UseColorKey = useColorKey;
    ColorRed = look.Red;
    ColorGreen = look.Green;
    ColorBlue = look.Blue;
    ColorSaturation = look.Saturation;
    Effect = look.Effect;
    // Without an effect the power must be 0; otherwise UpdateRotationEnding could take it for a
    // rotation that is still finishing.
    EffectPower = look.Effect == peNone ? 0 : look.EffectPower;
    TargetX = X;
    TargetY = Y;
    TargetZoom = RoundReal(Zoom, 100);
    TargetTransparency = RoundReal(Transparency, 0);
    TargetRed = RoundReal(ColorRed, 100);
    TargetGreen = RoundReal(ColorGreen, 100);
    TargetBlue = RoundReal(ColorBlue, 100);
    TargetSaturation = RoundReal(ColorSaturation, 100);
    TargetEffectPower = RoundReal(EffectPower, 0);
    FramesLeft = 0;
    Angle = 0;
    WavePhase = 0;
    LoadPicture();
}

void TQelgPictureItem::Move(const TQelgPictureLook& look, int32_t frames)
{
    // ShownX stays at the place of the show while TargetX follows the map. Shown at 160 and
    // carried to 130, a move to 200 aims at 200 + 130 - 160 = 170, which keeps the shift of 30.
    if (WithMap) {
        // The new target carries what the map and earlier moves have added since the show.
        TargetX = look.X + TargetX - ShownX;
        TargetY = look.Y + TargetY - ShownY;
    } else {
        TargetX = look.X;
        TargetY = look.Y;
    }
    TargetZoom = RoundReal(look.Zoom, 100);
    TargetTransparency = RoundReal(look.Transparency, 0);
    TargetRed = RoundReal(look.Red, 100);
    TargetGreen = RoundReal(look.Green, 100);
    TargetBlue = RoundReal(look.Blue, 100);
    TargetSaturation = RoundReal(look.Saturation, 100);
    const int32_t power = RoundReal(look.EffectPower, 0);
    // The effect in force and the one asked for decide together. The same effect only gets a new
    // power to ease to, while a change between wave and rotation takes its power at once. A
    // picture without an effect does not gain one by a move.
    if (look.Effect == Effect && Effect != peNone) {
        TargetEffectPower = power;
    } else if (Effect == peWave && look.Effect == peNone) {
        TargetEffectPower = 0;  // the wave fades out
    } else if (Effect == peRotation && look.Effect == peNone) {
        // EffectPower is left alone on purpose: UpdateRotationEnding needs it as the speed for the
        // rest of the turn.
        Effect = peNone;  // the rotation finishes its turn
    } else if ((Effect == peWave && look.Effect == peRotation) || (Effect == peRotation && look.Effect == peWave)) {
        Effect = look.Effect;
        EffectPower = look.EffectPower;
        TargetEffectPower = power;
    }
    // With 0 frames the next Update puts the picture on its targets in one step.
    FramesLeft = frames;
}

// With the name gone, LoadPicture has nothing to load for this slot after a save is read back. The
// other values stay until Show or Reset.
void TQelgPictureItem::Erase()
{
    FileName.clear();
    Sheet.FreePixels();
}

void TQelgPictureItem::Update()
{
    // Counts down before the divisor is taken, so the last frame of a move divides by 1 and lands
    // exactly on the targets.
    if (FramesLeft > 0)
        --FramesLeft;
    const double d = StepDivisor(FramesLeft);
    StepToward(X, TargetX, d);
    StepToward(Y, TargetY, d);
    StepToward(Zoom, TargetZoom, d);
    StepToward(Transparency, TargetTransparency, d);
    StepToward(ColorRed, TargetRed, d);
    StepToward(ColorGreen, TargetGreen, d);
    StepToward(ColorBlue, TargetBlue, d);
    StepToward(ColorSaturation, TargetSaturation, d);
    switch (Effect) {
    case peNone:
        UpdateRotationEnding();
        break;
    case peRotation:
        StepToward(EffectPower, TargetEffectPower, d);
        Angle += EffectPower;
        break;
    case peWave:
        StepToward(EffectPower, TargetEffectPower, d);
        // Added as unsigned, because a signed overflow would be undefined while an unsigned sum
        // simply wraps.
        WavePhase = static_cast<int32_t>(static_cast<uint32_t>(WavePhase) + 8);
        break;
    default:
        break;
    }
}

// Lets a rotation whose effect was switched off run on until it is upright; a full turn is 256. At
// power 10 a turn takes 25 frames: with more than 25 frames of the move left it keeps turning,
// after that it only completes the turn under way, so angle 250 becomes 260 and is set to 0.
void TQelgPictureItem::UpdateRotationEnding()
{
    const int32_t speed = TruncReal(EffectPower, 0);
    // Also keeps a speed of 0 out of the division below.
    if (speed <= 0)
        return;
    const int32_t framesPerTurn = 256 / speed;
    const int32_t framesLeft = std::max(FramesLeft, 0);
    if (framesPerTurn < framesLeft || Angle > 0) {
        // Takes off whole turns before adding the step: 260 becomes 4, then 14 at power 10.
        Angle = Angle - 256 * std::trunc(Angle / 256) + EffectPower;
        if (framesPerTurn >= framesLeft && Angle >= 256)
            Angle = 0;  // the turn is complete: upright
    }
}

void TQelgPictureItem::Draw()
{
    // A sheet without width has no picture to draw.
    if (Sheet.Width() == 0)
        return;
    // Pictures take the screen's flash, never its tint.
    Sheet.ScreenEffect.SetAll(RoundReal(ColorRed, 100), RoundReal(ColorGreen, 100), RoundReal(ColorBlue, 100),
                              RoundReal(ColorSaturation, 100), LiveScreen->FlashRed, LiveScreen->FlashGreen,
                              LiveScreen->FlashBlue, LiveScreen->FlashIntensity(), true);
    // Transparency is a percentage and opacity runs to 255: 40 gives 255 - 102 = 153.
    Sheet.Opacity = RoundReal(255 - Transparency * 255 / 100, 255);
    // The shake is added to the drawn position only, so X and Y keep their course when it ends.
    const int x = RoundReal(X, 0) + LiveScreen->ShakeX;
    const int y = RoundReal(Y, 0) + LiveScreen->ShakeY;
    const int halfWidth = Sheet.Width() / 2, halfHeight = Sheet.Height() / 2;
    const double zoom = Zoom / 100;
    // The angle index modulo 256 in floating point, so that any accumulated angle fits.
    const int angle = static_cast<int>(std::fmod(std::nearbyint(FiniteOr(Angle, 0)), 256.0));
    TOrvaneBoard& board = *OrvaneDraw->Board;
    switch (Effect) {
    // A nonzero angle without an effect is a rotation still finishing its turn, so it falls
    // through to the rotated drawing.
    case peNone:
        if (angle == 0) {
            DrawSheetZoomed(board, x, y, Sheet, Sheet.GetRect(), halfWidth, halfHeight, zoom);
            break;
        }
        [[fallthrough]];
    case peRotation:
        DrawSheetRotated(board, x, y, Sheet, Sheet.GetRect(), halfWidth, halfHeight, angle, zoom);
        break;
    case peWave:
        DrawSheetWaved(board, x, y, Sheet, Sheet.GetRect(), halfWidth, halfHeight, RoundReal(EffectPower * 4, 0),
                       32, WavePhase, zoom);
        break;
    default:
        break;
    }
}

// Moves the current position and its target by the same amount, so a running move keeps its
// remaining way. ShownX and ShownY are left out, since Move measures the shift against them.
void TQelgPictureItem::ShiftWithMap(double dx, double dy)
{
    if (!WithMap)
        return;
    X += dx;
    TargetX += dx;
    Y += dy;
    TargetY += dy;
}

// The picture goes against the camera, and the step is in 1/16 pixel: a step of 32 downwards lifts
// it by 2 pixels. Dividing by 16.0 keeps the fractions of smaller steps.
void TQelgPictureItem::CameraMovedDown(int32_t step) { ShiftWithMap(0, -step / 16.0); }
void TQelgPictureItem::CameraMovedLeft(int32_t step) { ShiftWithMap(step / 16.0, 0); }
void TQelgPictureItem::CameraMovedRight(int32_t step) { ShiftWithMap(-step / 16.0, 0); }
void TQelgPictureItem::CameraMovedUp(int32_t step) { ShiftWithMap(0, step / 16.0); }

TQelgPicture::TQelgPicture() { Reset(); }

// Needs all slots to exist, as PictureById throws for a gap; Reset and KeepOnlySlots see to that.
template <class TAction>
void TQelgPicture::ForEachSlot(TAction action) const
{
    for (int32_t id = 1; id <= PictureCount; ++id)
        action(PictureById(id));
}

void TQelgPicture::Reset()
{
    // The slots are created first because the loop below looks them up. Erase is needed beside the
    // item's Reset, which clears the values but leaves the pixels.
    for (int32_t id = 1; id <= PictureCount; ++id)
        GetOrCreate(id);
    ForEachSlot([](TQelgPictureItem& picture) {
        picture.Erase();
        picture.Reset();
    });
}

void TQelgPicture::LoadFromStream(TReadStream& stream)
{
    TCatalogOf<TQelgPictureItem>::LoadFromStream(stream);
    KeepOnlySlots();
}

// A loaded list may hold ids outside the range or lack some inside it. The first are dropped and
// the gaps filled with fresh pictures.
void TQelgPicture::KeepOnlySlots()
{
    KeepIdRange(1, PictureCount);
    for (int32_t id = 1; id <= PictureCount; ++id)
        GetOrCreate(id);
}

TQelgPictureItem& TQelgPicture::PictureById(int32_t id) const
{
    // An id out of range is not looked up at all and ends in the same exception as a missing slot.
    TQelgPictureItem* picture = IsSlot(id) ? FindById(id) : nullptr;
    if (picture == nullptr)
        throw Exception("Invalid Picture Number " + std::to_string(id));
    return *picture;
}

void TQelgPicture::UpdateAll() { ForEachSlot([](TQelgPictureItem& p) { p.Update(); }); }
// Slots are drawn in ascending order, so a higher number covers a lower one where they overlap.
void TQelgPicture::DrawAll() { ForEachSlot([](TQelgPictureItem& p) { p.Draw(); }); }
void TQelgPicture::EraseAll() { ForEachSlot([](TQelgPictureItem& p) { p.Erase(); }); }
void TQelgPicture::CameraMovedDown(int32_t step) { ForEachSlot([&](TQelgPictureItem& p) { p.CameraMovedDown(step); }); }
void TQelgPicture::CameraMovedLeft(int32_t step) { ForEachSlot([&](TQelgPictureItem& p) { p.CameraMovedLeft(step); }); }
void TQelgPicture::CameraMovedRight(int32_t step) { ForEachSlot([&](TQelgPictureItem& p) { p.CameraMovedRight(step); }); }
void TQelgPicture::CameraMovedUp(int32_t step) { ForEachSlot([&](TQelgPictureItem& p) { p.CameraMovedUp(step); }); }
