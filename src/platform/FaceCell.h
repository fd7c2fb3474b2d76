#pragma once
// Loads one 48 x 48 face of a face-set picture (four faces to a row) into a
// sheet. A negative index or a cell outside the picture leaves the sheet
// empty; a picture that cannot be read raises, or with raiseErrors false
// leaves the sheet empty too.

#include <cstdint>
#include <string>

#include "platform/OrvaneSheet.h"

void LoadFaceCell(TOrvaneSheet& sheet, const std::string& faceName, int32_t index, bool raiseErrors = true);
