/*
 * Keeps one atomic byte of state bits per key code, so one thread can record presses while others
 * read them without a lock. SetDown, IsDown and Peek first turn a neutral Shift, Ctrl or Alt code
 * into its two sided codes; Set and Read then change the byte.
 */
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

// Bits of a key's state.
constexpr uint8_t Down = 1;
constexpr uint8_t Unread = 2;          // down, and not read since
constexpr uint8_t ReleaseOnRead = 4;   // released while unread: up after the next read

bool Valid(int virtualKey) { return virtualKey > 0 && virtualKey < VirtualKeyCount; }
}  // namespace

void TKeyState::Set(int virtualKey, bool down)
{
    if (!Valid(virtualKey))
        return;
    std::atomic<uint8_t>& state = FState[virtualKey];
    if (down) {
        // Overwrites the whole byte, so a new press also cancels a release still waiting for its
        // read.
        state.store(Down | Unread);
        return;
    }
    uint8_t old = state.load();
    // Released before a read, 3 becomes 7 and still counts as down; after one, 1 becomes 0. The
    // exchange retries if a reader changed the byte meanwhile.
    while (!state.compare_exchange_weak(old, (old & Unread) ? uint8_t(old | ReleaseOnRead) : uint8_t(0))) {
    }
}

bool TKeyState::Read(int virtualKey)
{
    if (!Valid(virtualKey))
        return false;
    std::atomic<uint8_t>& state = FState[virtualKey];
    uint8_t old = state.load();
    // 3 leaves 1, still held; 7 leaves 0. Both report down.
    while (!state.compare_exchange_weak(old, (old & ReleaseOnRead) ? uint8_t(0) : uint8_t(old & Down))) {
    }
    return (old & Down) != 0;
}

void TKeyState::SetDown(int virtualKey, bool down)
{
    for (const TSidedKey& key : SidedKeys)
        if (virtualKey == key.Neutral) {
            // A script that names only the neutral key means the left one.
            Set(key.Left, down);
            Set(key.Right, false);
            return;
        }
    Set(virtualKey, down);
}

bool TKeyState::IsDown(int virtualKey)
{
    for (const TSidedKey& key : SidedKeys)
        if (virtualKey == key.Neutral) {
            bool left = Read(key.Left);  // both read, so that both count as seen
            bool right = Read(key.Right);
            return left || right;
        }
    return Read(virtualKey);
}

bool TKeyState::Peek(int virtualKey) const
{
    for (const TSidedKey& key : SidedKeys)
        if (virtualKey == key.Neutral)
            return Peek(key.Left) || Peek(key.Right);
    return Valid(virtualKey) && (FState[virtualKey].load() & Down) != 0;
}

void TKeyState::ReleaseAll()
{
    for (auto& state : FState)
        state.store(0);
}
