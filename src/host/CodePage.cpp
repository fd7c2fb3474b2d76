/*
 * Converts CP932 text through iconv and folds ASCII case without disturbing double-byte
 * characters. A converter opens its iconv handle once and reuses it for each Convert, while
 * DecodeCp932 opens one for a single call.
 */
#include "host/CodePage.h"

#include <iconv.h>

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

TCodePageConverter::TCodePageConverter(const char* toEncoding) : Handle(iconv_open(toEncoding, "CP932")) {}

TCodePageConverter::~TCodePageConverter()
{
    if (Handle != NoConverter)
        iconv_close(Handle);
}

bool TCodePageConverter::Convert(std::string_view bytes, std::string& out)
{
    if (Handle == NoConverter)
        return false;
    // Without buffers, iconv returns the handle to its initial state, so a conversion that stopped
    // midway cannot affect this one.
    iconv(Handle, nullptr, nullptr, nullptr, nullptr);
    // One code-page character never takes more than four bytes in any target.
    std::string converted(bytes.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = converted.data();
    size_t outLeft = converted.size();
    if (iconv(Handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    // outLeft counts the unused tail: two bytes get a 16-byte buffer, and a three-byte UTF-8
    // result leaves 13, so 3 remain.
    converted.resize(converted.size() - outLeft);
    out = std::move(converted);
    return true;
}

std::string FoldAsciiCase(std::string_view text, bool codePage)
{
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (codePage && IsLeadByte(c))
            ++i;
        else if (c >= 'A' && c <= 'Z')
            folded[i] = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

bool DecodeCp932(const std::string& bytes, std::string& utf8)
{
    TCodePageConverter toUtf8("UTF-8");
    return toUtf8.Convert(bytes, utf8);
}
