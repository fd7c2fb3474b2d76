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

// Converts code-page text into another encoding (an iconv name), kept open
// for repeated use by one thread.
class TCodePageConverter {
public:
    explicit TCodePageConverter(const char* toEncoding);
    ~TCodePageConverter();
    TCodePageConverter(const TCodePageConverter&) = delete;
    TCodePageConverter& operator=(const TCodePageConverter&) = delete;

    // False, leaving out alone, when the bytes are not whole valid CP932
    // characters or the conversion is not available.
    bool Convert(std::string_view bytes, std::string& out);

private:
    void* Handle;
};

// Converts code-page bytes to UTF-8; false when they are not valid CP932.
bool DecodeCp932(const std::string& bytes, std::string& utf8);

// ASCII letters folded to lower case. In code-page text the second byte of a
// double-byte character stays as it is (it may look like a letter), so two
// different Japanese characters never fold alike; other text (UTF-8) folds
// every ASCII letter.
std::string FoldAsciiCase(std::string_view text, bool codePage = true);

// Equal but for the case of ASCII letters, as code-page text.
inline bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && FoldAsciiCase(a) == FoldAsciiCase(b);
}
