#pragma once
// The down state of every virtual-key code, written by the host's main thread
// as it pumps events and read from any thread (the input poll runs on its own).
// The side-neutral Shift, Ctrl and Alt codes read as down while either side is.
//
// A key stays down until it has been read once after going down: a tap whose
// press and release are pumped together (the main thread was busy) still
// reaches the next poll.

#include <atomic>
#include <cstdint>

#include "host/VirtualKeys.h"

class TKeyState {
public:
    void SetDown(int virtualKey, bool down);
    bool IsDown(int virtualKey);
    // The same answer without counting as the read (the host's own look).
    bool Peek(int virtualKey) const;
    // At once, unread presses included (the window lost the focus).
    void ReleaseAll();

private:
    void Set(int virtualKey, bool down);
    bool Read(int virtualKey);
    std::atomic<uint8_t> FState[VirtualKeyCount] = {};
};
