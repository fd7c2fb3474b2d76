#pragma once
// The demo game's pictures, painted by code: two tile sets, the character
// sets its heroes, vehicles and events name, and two battle animations.

#include "DemoPicture.h"

#include <cstdint>
#include <string>

// The sprite palette's indexes; eight clothing colours from dcCloth on.
inline constexpr uint8_t dcClear = 0;
inline constexpr uint8_t dcInk = 1;
inline constexpr uint8_t dcGrass = 2;
inline constexpr uint8_t dcGrassLight = 3;
inline constexpr uint8_t dcGrassDark = 4;
inline constexpr uint8_t dcWater = 5;
inline constexpr uint8_t dcWaterLight = 6;
inline constexpr uint8_t dcWaterDeep = 7;
inline constexpr uint8_t dcWaterDeeper = 8;
inline constexpr uint8_t dcFoam = 9;
inline constexpr uint8_t dcSand = 10;
inline constexpr uint8_t dcDirt = 11;
inline constexpr uint8_t dcDirtDark = 12;
inline constexpr uint8_t dcStone = 13;
inline constexpr uint8_t dcStoneDark = 14;
inline constexpr uint8_t dcStoneLight = 15;
inline constexpr uint8_t dcWood = 16;
inline constexpr uint8_t dcWoodDark = 17;
inline constexpr uint8_t dcWoodLight = 18;
inline constexpr uint8_t dcRoof = 19;
inline constexpr uint8_t dcRoofDark = 20;
inline constexpr uint8_t dcWhite = 21;
inline constexpr uint8_t dcYellow = 22;
inline constexpr uint8_t dcPink = 23;
inline constexpr uint8_t dcOrange = 24;
inline constexpr uint8_t dcRed = 25;
inline constexpr uint8_t dcSkin = 26;
inline constexpr uint8_t dcHair = 27;
inline constexpr uint8_t dcSnow = 28;
inline constexpr uint8_t dcLava = 29;
inline constexpr uint8_t dcForest = 30;
inline constexpr uint8_t dcIce = 31;
inline constexpr uint8_t dcCloth = 32;

// The palette of the tile sets, character sets and battle animations.
TOrvanePalette SpritePalette();
// A round disc, and a filled rectangle inside a one-pixel ink outline.
void Disc(TPicture& picture, int centreX, int centreY, int radius, uint8_t index);
void Box(TPicture& picture, int x, int y, int width, int height, uint8_t index);

enum class TDemoFigure { Person, Animal, Blob, Thing, Boat };

// A 480 x 256 tile set; the field's grass is lighter than the town's.
TPicture DemoChipSetPicture(bool field);
// A 288 x 256 character set: eight figures of the kind, each walking in four
// directions over three steps.
TPicture DemoCharSetPicture(TDemoFigure figure, int colourShift);
// A 480 x 192 battle animation picture of ten 96 x 96 patterns.
TPicture DemoBattlePicture(bool flame);

// Writes every picture the demo database and maps name under the game folder.
void WriteDemoGraphics(const std::string& folder);
