#pragma once
// The effects laid over the whole screen: a tint that fades toward a target,
// a flash that fades out, a horizontal shake, a battle animation played on
// the map (on a character, at the screen centre or tiled over the screen),
// and rain or snow. Every drawing of the map and of battles reads the tint,
// the flash and the shake offset here. Stored as chunk 102 of a save file.

#include <array>
#include <cstdint>

#include "data/Catalog.h"
#include "platform/GR_Animation.h"
#include "platform/OrvaneSheet.h"

class TQelgCharacter;

enum TQelgWeatherKind : int32_t { wkNone = 0, wkRain = 1, wkSnow = 2 };

// One drop or flake in the 320 x 160 field that repeats over the screen.
struct TQelgWeatherParticle {
    int32_t Life = 0;  // frames left
    int32_t X = 0;     // 0..319 when placed
    int32_t Y = 0;     // 0..159 when placed
};

constexpr int WeatherParticleCount = 100;

class TQelgScreen : public TCatalogBaseItem {
public:
    TQelgScreen();
    ~TQelgScreen() override;

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    // All fields to their reset values, then 300 draws place the particles.
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;

    // The current tint and flash strength, rounded halves to even.
    int32_t TintRed() const;
    int32_t TintGreen() const;
    int32_t TintBlue() const;
    int32_t TintSaturation() const;
    int32_t FlashIntensity() const;
    // The tint and flash as a sheet's screen colour control.
    void ApplyTintAndFlash(TOrvaneColorControl& control) const;

    // Over `frames` frames; 0 (or less) sets the tint at once.
    void Tint(int32_t red, int32_t green, int32_t blue, int32_t gray, int32_t frames);
    // Fades out over `frames` frames; all zero clears it.
    void Flash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames);
    void Shake(int32_t power, int32_t speed, int32_t frames);
    void SetWeather(int32_t kind, int32_t strength);
    // An animation id the database does not hold raises.
    void ShowAnimation(int32_t animationId, int32_t target, bool wholeScreen);
    // After a load: the running animation takes its graphic again.
    void RelinkAnimation();
    // The character the map animation plays on, looked up by its target at
    // each use, since a map set-up frees the event states it may name; none
    // when nothing answers to the target.
    TQelgCharacter* AnimationCharacter() const;

    // Once per frame, by the field and battle scenes.
    void Update();
    void DrawAnimation();
    void DrawWeather();

    // The camera's movement in sixteenths of a pixel: weather and tiled
    // animations move with the map.
    void CameraMovedDown(int32_t step);
    void CameraMovedLeft(int32_t step);
    void CameraMovedRight(int32_t step);
    void CameraMovedUp(int32_t step);

    // Save chunk 102.
    int32_t TintTargetRed = 100, TintTargetGreen = 100, TintTargetBlue = 100, TintTargetGray = 100;
    double TintCurrentRed = 100, TintCurrentGreen = 100, TintCurrentBlue = 100, TintCurrentGray = 100;
    int32_t TintFrames = 0;
    int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;  // 0..31
    double FlashLevel = 0;                                // 0..31
    int32_t FlashFrames = 0;
    int32_t ShakePower = 0;
    int32_t ShakeSpeed = 0;
    int32_t ShakeX = 0;  // pixels, within -320..320
    int32_t ShakeY = 0;  // every update sets it to 0
    int32_t ShakeFrames = 0;
    int32_t OriginX = 0;  // sixteenths of a pixel, 0..5119
    int32_t OriginY = 0;  // sixteenths of a pixel, 0..2559
    int32_t AnimationId = 0;
    int32_t AnimationTarget = 0;  // a character reference: 10001 hero .. 10004 airship, else a map event id
    int32_t AnimationCounter = 0;
    uint8_t AnimationRunning = 0;
    uint8_t AnimationWholeScreen = 0;
    int32_t WeatherKind = wkNone;
    int32_t WeatherStrength = 0;  // 0..2

    // Not saved.
    TQelAnimationGraphic AnimationGraphic;
    TOrvaneSheet WeatherSheet;  // the rain sprite at (0, 0), the snow sprite at (0, 24)
    std::array<TQelgWeatherParticle, WeatherParticleCount> Particles;

private:
    void UpdateTint();
    void UpdateShake();
    void UpdateAnimation();
    void UpdateWeather();
    void HoldCounters();
};

extern TQelgScreen* LiveScreen;

// The live screen's shake offsets in pixels, 0 while there is none: every
// map drawing adds them to its positions.
int32_t LiveShakeX();
int32_t LiveShakeY();
