/*
 * Small number, letter and folder helpers. GetSpecialFolder chooses a path, creates it and throws
 * when either step fails; GetPersonalFolder turns that throw into a second attempt with the
 * desktop.
 */
#include "platform/HelperUtils.h"

#include "host/Exception.h"
#include "host/UserFolders.h"

#include <cstdlib>

int32_t Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

int32_t FloorMod(int32_t value, int32_t divisor)
{
    // The remainder takes the sign of value: -3 % 20 is -3, which becomes 17.
    const int32_t m = value % divisor;
    return m < 0 ? m + divisor : m;
}

bool IsLatinLetter(unsigned char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

std::string GetTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    return IncludeTrailingBackslash(tmp && tmp[0] ? tmp : "/tmp");
}

std::string GetSpecialFolder(TSpecialFolder folder)
{
    std::string home = UserHomeFolder();
    std::string path = folder == TSpecialFolder::Personal ? UserDataFolder()
                       : home.empty()                     ? std::string()
                                                          : home + "Desktop/";
    // An unknown home leaves the path empty, and the test stops there before any folder is made.
    if (path.empty() || !MakeFolders(path))
        throw Exception(folder == TSpecialFolder::Personal ? "The personal folder cannot be found"
                                                           : "The desktop folder cannot be found");
    return path;
}

std::string GetPersonalFolder()
{
    try {
        return GetSpecialFolder(TSpecialFolder::Personal);
    } catch (const Exception&) {
        // A failure here is not caught and reaches the caller.
        return GetSpecialFolder(TSpecialFolder::Desktop);
    }
}
