#pragma once
// The game's strings are bytes in the Japanese code page (CP932); the window
// system wants UTF-8.

#include <string>

// Bytes that do not convert become '?'.
std::string CodePageToUtf8(const std::string& text);
