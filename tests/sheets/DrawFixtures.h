#pragma once
// Coordinate-coded sheets and boards for the drawing tests: the colour a
// board pixel takes tells which sheet pixel was drawn there.

#include "platform/OrvaneSheetDraw.h"

#include <optional>
#include <utility>

// Untouched board pixels hold this; no coded colour equals it.
constexpr uint16_t Marker = 0x0100;

// A width x height sheet (width * height <= 256) whose pixel (x, y) holds the
// index x + width * y; index p has the colour red p & 31, green p >> 5, blue 1.
void MakeCodedSheet(TOrvaneSheet& sheet, int width, int height);
void MakeBoard(TOrvaneBoard& board, int width, int height);

// The sheet pixel a board pixel shows, or nothing when it was not drawn.
std::optional<std::pair<int, int>> Shown(const TOrvaneBoard& board, int x, int y, int sheetWidth);
