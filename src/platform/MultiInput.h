#pragma once
// The game's one input object. A 10 ms periodic timer samples the keys, the
// mouse buttons, Shift, Ctrl and joystick 1 on its own thread and folds them
// into ten logical buttons; once per frame Update takes the snapshot that
// every scene, window and script reads: Pressed (held), Triggered (newly
// pressed since the last snapshot), Repeated (key-repeat pulses) and Direction.

#include "host/Exception.h"

#include <atomic>
#include <cstdint>

// Button bits of every button word.
constexpr uint16_t btDown = 0x0001;
constexpr uint16_t btLeft = 0x0002;
constexpr uint16_t btRight = 0x0004;
constexpr uint16_t btUp = 0x0008;
constexpr uint16_t btDecision = 0x0010;
constexpr uint16_t btCancel = 0x0020;
constexpr uint16_t btMouseLeft = 0x0040;
constexpr uint16_t btMouseRight = 0x0080;
constexpr uint16_t btShift = 0x0100;
constexpr uint16_t btCtrl = 0x0200;

constexpr int InputButtonCount = 10;
constexpr int KeysPerButton = 8;

// The system could not give the input poll its timer.
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("Not enough timers available") {}
};

class TMultiInput {
public:
    // Fills the key table, calibrates the joystick and starts the poll.
    TMultiInput();
    ~TMultiInput();
    TMultiInput(const TMultiInput&) = delete;
    TMultiInput& operator=(const TMultiInput&) = delete;

    // The frame snapshot (main thread).
    void Update();
    // Two snapshots: presses pending now are never seen.
    void Flush();

    void SetDefaultKeys();
    void CalibrateJoystick();
    // One sample of the devices (the timer's thread).
    void PollInput();

    int32_t JoystickId = 0;
    int32_t RepeatPeriod = 4;
    // Virtual-key codes per button; 0 is an empty slot.
    int32_t Keys[InputButtonCount][KeysPerButton] = {};
    int32_t TimerResolution = 1;
    int32_t TimerId = 0;

    // Written by the poll.
    std::atomic<uint16_t> Held{0};
    std::atomic<uint16_t> NewPresses{0};
    // The snapshot; the poll zeroes these too while the game is inactive.
    std::atomic<uint16_t> Pressed{0};
    std::atomic<uint16_t> Triggered{0};
    std::atomic<uint16_t> Repeated{0};

    uint32_t JoyXLow = 0, JoyXHigh = 0, JoyYLow = 0, JoyYHigh = 0;
    uint8_t RepeatButton = 0;
    int32_t RepeatCounter = 0;
    uint8_t LastAxis = 0;    // 1 horizontal, 0 vertical
    int32_t Direction = 0;   // 0 none, 2 down, 4 left, 6 right, 8 up
    bool JoystickDisabled = false;

private:
    bool FCalibrated = false;  // the thresholds come from a joystick's capabilities

    void SetThresholds();
    void UpdateRepeat();
    void UpdateDirection();
};

// The game's input object while it exists (made when the main form is shown).
extern TMultiInput* MultiInput;
