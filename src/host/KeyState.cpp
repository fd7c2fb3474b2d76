#include "host/KeyState.h"

namespace {
struct TSidedKey {
    int Neutral, Left, Right;
};
constexpr TSidedKey SidedKeys[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};
}  // namespace

void TKeyState::Set(int virtualKey, bool down)
{
    if (virtualKey > 0 && virtualKey < VirtualKeyCount)
        FDown[virtualKey].store(down, std::memory_order_relaxed);
}

void TKeyState::SetDown(int virtualKey, bool down)
{
    Set(virtualKey, down);
    for (const TSidedKey& key : SidedKeys) {
        if (virtualKey == key.Left || virtualKey == key.Right)
            Set(key.Neutral, IsDown(key.Left) || IsDown(key.Right));
        else if (virtualKey == key.Neutral) {
            // A script that names only the neutral key means the left one.
            Set(key.Left, down);
            Set(key.Right, false);
        }
    }
}

bool TKeyState::IsDown(int virtualKey) const
{
    return virtualKey > 0 && virtualKey < VirtualKeyCount &&
           FDown[virtualKey].load(std::memory_order_relaxed);
}

void TKeyState::ReleaseAll()
{
    for (auto& down : FDown)
        down.store(false, std::memory_order_relaxed);
}
