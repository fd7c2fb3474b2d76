#pragma once
// The down state of every virtual-key code, written by the host's main thread
// as it pumps events and read from any thread (the input poll runs on its own).
// The side-neutral Shift, Ctrl and Alt codes follow their left and right keys.

#include <atomic>
#include <cstdint>

#include "host/VirtualKeys.h"

class TKeyState {
public:
    void SetDown(int virtualKey, bool down);
    bool IsDown(int virtualKey) const;
    void ReleaseAll();

private:
    void Set(int virtualKey, bool down);
    std::atomic<bool> FDown[VirtualKeyCount] = {};
};
