#pragma once
// Small helpers: folders of the user and the system, path delimiters
// (IncludeTrailingBackslash, from the host's file helpers), Clamp.

#include "host/Files.h"

#include <cstdint>
#include <string>

// max when value > max, then min when value < min (min wins when min > max).
int32_t Clamp(int32_t value, int32_t min, int32_t max);

// value mod divisor taken toward minus infinity: 0 <= result < divisor for a
// positive divisor, whatever the sign of value.
int32_t FloorMod(int32_t value, int32_t divisor);

// The bytes A..Z and a..z.
bool IsLatinLetter(unsigned char byte);

// The system's temporary folder ($TMPDIR, else /tmp) with a trailing '/'.
std::string GetTempFolder();

enum class TSpecialFolder { Personal, Desktop };
// The folder with a trailing '/', created when missing; raises an Exception
// naming the folder when it cannot be found or made.
std::string GetSpecialFolder(TSpecialFolder folder);
// The personal folder, else the desktop folder when that one fails.
std::string GetPersonalFolder();
