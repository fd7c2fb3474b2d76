#include "host/CodePage.h"

#include <iconv.h>

#include <vector>

bool DecodeCp932(const std::string& bytes, std::string& utf8)
{
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    // One code-page byte never needs more than three UTF-8 bytes.
    std::vector<char> out(bytes.size() * 3 + 1);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    size_t done = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    utf8.assign(out.data(), outPtr);
    return true;
}
