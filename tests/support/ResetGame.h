#pragma once
// The smallest game folder the form starts on: a database whose parts all
// hold their reset values, and a map tree whose one map, of reset values, is
// the start map. No database root may exist while it is written.

#include <string>

void WriteResetGameFiles(const std::string& folder);
