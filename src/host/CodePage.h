#pragma once
// The Japanese code page (CP932) of every string the game data holds.

#include <string>

// Bytes that open a double-byte character.
bool IsCp932LeadByte(unsigned char byte);
// Converts CP932 bytes to UTF-8; false when the bytes are not valid CP932.
bool DecodeCp932(const std::string& bytes, std::string& utf8);
