#pragma once
// The twenty pictures event scripts show over the map. Each slot holds a file
// of the Picture folder with its place, zoom, transparency and colours, an
// optional rotation or wave, and the targets a move carries it toward over a
// number of frames; a slot that moves with the map is shifted whenever the
// camera moves. Stored as chunk 103 of a save file.

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "platform/OrvaneSheet.h"

constexpr int32_t PictureCount = 20;

enum TQelgPictureEffect : int32_t { peNone = 0, peRotation = 1, peWave = 2 };

// The settings a show starts with and a move heads for, in the command's order.
struct TQelgPictureLook {
    double X = 0;
    double Y = 0;
    double Zoom = 100;          // percent
    double Transparency = 0;    // percent, 0 opaque
    double Red = 100;           // tones, percent
    double Green = 100;
    double Blue = 100;
    double Saturation = 100;
    int32_t Effect = peNone;
    double EffectPower = 0;     // rotation speed in angle steps per frame, or wave strength
};

class TQelgPictureItem : public TCatalogItem {
public:
    explicit TQelgPictureItem(int32_t id = 0);

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Reloads the picture file of a shown slot.
    void LoadFromStream(TReadStream& stream) override;

    // A missing or bad picture file raises.
    void Show(const std::string& fileName, bool withMap, bool useColorKey, const TQelgPictureLook& look);
    void Move(const TQelgPictureLook& look, int32_t frames);
    // Empties the slot; its settings stay.
    void Erase();
    void Update();
    void Draw();

    // The camera's movement in sixteenths of a pixel; only with-map slots follow.
    void CameraMovedDown(int32_t step);
    void CameraMovedLeft(int32_t step);
    void CameraMovedRight(int32_t step);
    void CameraMovedUp(int32_t step);

    // Save chunk 103, per slot.
    std::string FileName;  // empty: no picture
    double ShownX = 0, ShownY = 0;
    double X = 0, Y = 0;  // centre on the screen, pixels
    uint8_t WithMap = 0;
    double Zoom = 100;
    double Transparency = 0;
    uint8_t UseColorKey = 0;
    double ColorRed = 100, ColorGreen = 100, ColorBlue = 100, ColorSaturation = 100;
    int32_t Effect = peNone;
    double EffectPower = 0;
    double TargetX = 0, TargetY = 0;
    int32_t TargetZoom = 100;
    int32_t TargetTransparency = 0;
    int32_t TargetRed = 100, TargetGreen = 100, TargetBlue = 100, TargetSaturation = 100;
    int32_t TargetEffectPower = 0;
    int32_t FramesLeft = 0;
    double Angle = 0;  // angle steps, 256 per turn, accumulated
    int32_t WavePhase = 0;

    // Not saved: 0 x 0 while no picture is shown.
    TOrvaneSheet Sheet;

private:
    void LoadPicture();
    void ShiftWithMap(double dx, double dy);
    void UpdateRotationEnding();
};

class TQelgPicture : public TCatalogOf<TQelgPictureItem> {
public:
    TQelgPicture();

    // Every slot 1..20 erased and at its reset values, so that a new game
    // never shows a picture of the one before.
    void Reset();
    // Afterwards the list holds exactly the slots 1..20.
    void LoadFromStream(TReadStream& stream) override;

    // A number outside 1..20 raises.
    TQelgPictureItem& PictureById(int32_t id) const;

    void UpdateAll();
    // Slot 20 last, on top.
    void DrawAll();
    void EraseAll();
    void CameraMovedDown(int32_t step);
    void CameraMovedLeft(int32_t step);
    void CameraMovedRight(int32_t step);
    void CameraMovedUp(int32_t step);

private:
    template <class TAction>
    void ForEachSlot(TAction action) const;
    void KeepOnlySlots();
};

extern TQelgPicture* LivePictures;
