#pragma once
// Drawing sheets onto boards through the sheet's colour table: a plain copy,
// a nearest-neighbour stretch, a stretch centred on a point, a rotation with
// zoom and a sideways wave of the rows. All share one pixel rule: index 0 is
// skipped on a transparent sheet, an opacity below 255 blends each 5/6/5-bit
// channel as (source (opacity + 1) + board (256 - opacity)) >> 8. Before any
// pixel is written the sheet takes the board's brightness (rebuilding its
// colour table when that changes), so a board's brightness fades everything
// drawn onto it.

#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <cstdint>

// The sine and cosine of an angle index: 256 steps per turn, any integer
// taken modulo 256.
double Sin256(int angle);
double Cos256(int angle);

// The source rectangle with its top-left corner at (x, y).
void DrawSheet(TOrvaneBoard& board, int x, int y, const TOrvaneRect& sourceRect, TOrvaneSheet& sheet);

// The source rectangle scaled into the destination rectangle; a clipped
// stretch shows exactly the pixels the unclipped one shows there.
void StretchDrawSheet(TOrvaneBoard& board, const TOrvaneRect& destRect, TOrvaneSheet& sheet,
                      const TOrvaneRect& sourceRect);

// The source rectangle centred on (x, y) and scaled by zoom; the half extents
// are the rectangle's, unscaled.
void DrawSheetZoomed(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                     int halfWidth, int halfHeight, double zoom);

// The source rectangle turned clockwise by the angle index about its pivot
// (relative to its top-left corner), the pivot landing on (x, y), scaled by zoom.
void DrawSheetRotated(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                      int pivotX, int pivotY, int angle, double zoom);

// The source rectangle centred on (x, y) and scaled by zoom, each row shifted
// sideways by amplitude x zoom x the sine of its position: one full wave per
// period source rows, moved along by the phase (an angle index).
void DrawSheetWaved(TOrvaneBoard& board, int x, int y, TOrvaneSheet& sheet, const TOrvaneRect& sourceRect,
                    int halfWidth, int halfHeight, int amplitude, int period, int phase, double zoom);
