#include "host/CodePage.h"

TByteType ByteTypeAt(std::string_view text, size_t index)
{
    size_t i = 0;
    while (i < index) {
        i += CharLengthAt(text, i);
    }
    if (i > index) {
        return TByteType::Trail;
    }
    return IsLeadByte(static_cast<unsigned char>(text[index])) ? TByteType::Lead : TByteType::Single;
}
