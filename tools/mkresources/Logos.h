#pragma once
// The three start-up logos, 320 x 240 pictures of 256 colours drawn by code.

#include "GlyphFont.h"

#include "platform/OrvaneBitmap.h"

TOrvaneBitmap DrawLogo(int number, const TGlyphFont& font);
// The glyphs as the 156 x 48 EXFONT picture: index 0 black, 1 white ink.
TOrvaneBitmap DrawExFont(const TGlyphFont& font);
