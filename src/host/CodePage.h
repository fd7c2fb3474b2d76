#pragma once
// Lead and trail bytes of the Japanese code page (CP932). Strings stay raw
// code-page bytes everywhere; this is how text walks tell characters apart.

#include <cstddef>
#include <string>
#include <string_view>

inline bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Byte length of the character starting at index: 2 for a lead byte with a
// byte after it, else 1 (a lead byte at the end of the text stands alone).
inline size_t CharLengthAt(std::string_view text, size_t index)
{
    return IsLeadByte(static_cast<unsigned char>(text[index])) && index + 1 < text.size() ? 2 : 1;
}

// Converts code-page bytes to UTF-8; false when they are not valid CP932.
bool DecodeCp932(const std::string& bytes, std::string& utf8);
