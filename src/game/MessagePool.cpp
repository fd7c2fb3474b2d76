/*
 * Hands out the queued message lines, oldest first.
 */
#include "game/MessagePool.h"

TQelMessagePool* MessagePool = nullptr;

std::string TQelMessagePool::Take()
{
    if (FLines.empty())
        return {};
    // Moved out before pop_front destroys the string.
    std::string line = std::move(FLines.front());
    FLines.pop_front();
    return line;
}
