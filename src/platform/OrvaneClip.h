#pragma once
// Clipping of blits before their pixel loops run, so that the loops never
// test bounds. Positions and lengths are updated in place; limits are sizes.

// position/length against 0..limit.
void ClipSpan(int& position, int& length, int limit);
void ClipRect(int& x, int& y, int& width, int& height, int widthLimit, int heightLimit);

// Like ClipSpan; every inward move of position moves other by the same amount.
void ClipSpanPair(int& position, int& other, int& length, int limit);

// A same-size copy: the source trimmed to the source's size, then the
// destination to the destination's size, each trim moving the other origin.
void ClipBlit(int& sourceX, int& sourceY, int& destX, int& destY, int& width, int& height,
              int sourceWidthLimit, int sourceHeightLimit, int destWidthLimit, int destHeightLimit);

// A scaled span: trimming position/length scales the other length in the
// same proportion (and moves the other position when the near edge moves).
void ClipScaledSpan(int& position, int& other, int& length, int& otherLength, int limit);

struct TScaledBlit {
    int SourceX, SourceY, SourceWidth, SourceHeight;
    int DestX, DestY, DestWidth, DestHeight;
};
void ClipScaledBlit(TScaledBlit& blit, int sheetWidth, int sheetHeight, int boardWidth, int boardHeight);
// Rows only: the source against the sheet's height, the destination against the board's.
void ClipScaledSpanPair(TScaledBlit& blit, int sheetHeight, int boardHeight);
