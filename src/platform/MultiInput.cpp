/*
 * Collects keyboard, mouse and joystick state in a 10 ms timer and turns it into per-update button
 * masks. PollInput writes Held and gathers fresh presses in NewPresses; Update takes both over as
 * Pressed and Triggered, then derives Repeated and Direction from them. A tap that begins and ends
 * between two updates therefore still shows up in Triggered.
 */
#include "platform/MultiInput.h"

#include "host/Application.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"

TMultiInput* MultiInput = nullptr;

namespace {

constexpr uint32_t PollPeriodMs = 10;
constexpr int CalibrationReads = 60;
constexpr uint32_t SlowJoystickMs = 500;

}  // namespace

TMultiInput::TMultiInput()
{
    // Keys and joystick thresholds must be ready before the timer starts, because PollInput reads
    // them from its first tick.
    SetDefaultKeys();
    CalibrateJoystick();
    TimerId = Host().StartPeriodicTimer(PollPeriodMs, [this] { PollInput(); });
    if (TimerId == 0)
        throw EOutOfResources();
}

TMultiInput::~TMultiInput()
{
    // The timer's callback holds this object's pointer, so it has to stop before the object goes.
    if (TimerId != 0)
        Host().StopPeriodicTimer(TimerId);
}

void TMultiInput::SetDefaultKeys()
{
    const int32_t defaults[6][KeysPerButton] = {
        {VK_DOWN, VK_NUMPAD0 + 2, 'J'},
        {VK_LEFT, VK_NUMPAD0 + 4, 'H'},
        {VK_RIGHT, VK_NUMPAD0 + 6, 'L'},
        {VK_UP, VK_NUMPAD0 + 8, 'K'},
        {VK_SPACE, VK_RETURN, 0, 'Z'},
        {VK_ESCAPE, VK_NUMPAD0, VK_INSERT, 'X', 'C', 'V', 'B', 'N'},
    };
    // Unused slots and buttons from 6 up get 0, which PollInput skips as no key.
    for (int button = 0; button < InputButtonCount; ++button)
        for (int slot = 0; slot < KeysPerButton; ++slot)
            Keys[button][slot] = button < 6 ? defaults[button][slot] : 0;
}

void TMultiInput::SetThresholds()
{
    THostJoyCaps caps;
    FCalibrated = Host().JoyGetDevCaps(caps);
    // Without a device the default ranges serve, and FCalibrated stays false so that PollInput
    // tries again once a read succeeds.
    if (!FCalibrated)
        caps = THostJoyCaps();
    // A deflection beyond a quarter of the half-range counts.
    auto thresholds = [](uint32_t min, uint32_t max, uint32_t& low, uint32_t& high) {
        uint32_t centre = (max + min) >> 1;
        uint32_t half = (max - min) >> 1;
        // A range of 0..65535 has centre and half 32767 and margin 8191, so the thresholds are
        // 24576 and 40958. The 64-bit product keeps half * 25 from overflowing.
        uint32_t margin = static_cast<uint32_t>(static_cast<uint64_t>(half) * 25 / 100);
        low = centre - margin;
        high = centre + margin;
    };
    thresholds(caps.XMin, caps.XMax, JoyXLow, JoyXHigh);
    thresholds(caps.YMin, caps.YMax, JoyYLow, JoyYHigh);
}

void TMultiInput::CalibrateJoystick()
{
    SetThresholds();

    // A driver this slow would stall the 10 ms poll: it is not read at all.
    JoystickDisabled = false;
    THostJoyPos pos;
    uint32_t start = Host().TimeGetTime();
    for (int i = 0; i < CalibrationReads; ++i) {
        Host().JoyGetPos(pos);
        // The limit applies to all 60 reads together, about 8 ms each. Unsigned subtraction stays
        // right when the clock wraps round.
        if (Host().TimeGetTime() - start > SlowJoystickMs) {
            JoystickDisabled = true;
            break;
        }
    }
}

void TMultiInput::PollInput()
{
    if (!Application.Active()) {
        // Clearing Held also means that a key still down when the application becomes active again
        // counts as a new press.
        Held = 0;
        NewPresses = 0;
        Pressed = 0;
        Triggered = 0;
        Repeated = 0;
        return;
    }
    uint16_t previous = Held;
    uint16_t held = 0;
    THost& host = Host();

    THostJoyPos pos;
    if (!JoystickDisabled && host.JoyGetPos(pos)) {
        // A joystick plugged in after the start has no thresholds yet.
        if (!FCalibrated)
            SetThresholds();
        if (pos.X < JoyXLow) held |= btLeft;
        if (pos.X > JoyXHigh) held |= btRight;
        if (pos.Y < JoyYLow) held |= btUp;
        if (pos.Y > JoyYHigh) held |= btDown;
        if (pos.Buttons & 1) held |= btDecision;
        if (pos.Buttons & 2) held |= btCancel;
        if (pos.Buttons & 4) held |= btDecision;
    }
    // Every key is read even while Alt masks them: a key tapped with Alt held
    // (Alt+Enter) must not come through as a press once Alt is let go.
    bool alt = host.IsKeyDown(VK_MENU);
    for (int button = 0; button < InputButtonCount; ++button)
        for (int32_t key : Keys[button])
            if (key != 0 && host.IsKeyDown(key) && !alt)
                held |= static_cast<uint16_t>(1u << button);
    if (host.IsKeyDown(VK_LBUTTON)) held |= btMouseLeft;
    if (host.IsKeyDown(VK_RBUTTON)) held |= btMouseRight;
    if (host.IsKeyDown(VK_SHIFT)) held |= btShift;
    if (host.IsKeyDown(VK_CONTROL)) held |= btCtrl;

    Held = held;
    // Only bits that were up in the previous poll are added, and they pile up until Update
    // collects them.
    NewPresses.fetch_or(static_cast<uint16_t>(held & ~previous));
}

void TMultiInput::Update()
{
    Pressed = Held.load();
    // Reading and clearing in one atomic step keeps a press that arrives at this moment from being
    // lost.
    Triggered = NewPresses.exchange(0);
    UpdateRepeat();
    UpdateDirection();
}

void TMultiInput::Flush()
{
    // The first call uses up waiting presses and the first repeat; the second then leaves
    // Triggered empty unless a poll came in between. Buttons still held stay in Pressed.
    Update();
    Update();
}

void TMultiInput::UpdateRepeat()
{
    uint16_t triggered = Triggered;
    if (triggered != 0) {
        RepeatCounter = 1;
        // When several buttons are triggered together, the highest-numbered one takes over the
        // repeat.
        for (int button = InputButtonCount - 1; button >= 0; --button)
            if (triggered & (1u << button)) {
                RepeatButton = static_cast<uint8_t>(button);
                break;
            }
    }
    Repeated = 0;
    uint16_t bit = static_cast<uint16_t>(1u << RepeatButton);
    if (RepeatCounter > 0 && (Pressed & bit)) {
        // Fires at once, pauses, then repeats steadily: a period of 4 would fire at counts 1, 24,
        // 28, 32.
        if (RepeatCounter == 1 || (RepeatCounter >= 6 * RepeatPeriod && RepeatCounter % RepeatPeriod == 0))
            Repeated = bit;
        RepeatCounter = static_cast<int32_t>(static_cast<uint32_t>(RepeatCounter) + 1u);
    }
}

void TMultiInput::UpdateDirection()
{
    uint16_t pressed = Pressed;
    int dy = 0, dx = 0;
    if (pressed & btDown) dy += 1;
    if (pressed & btUp) dy -= 1;
    if (pressed & btLeft) dx -= 1;
    if (pressed & btRight) dx += 1;
    if (dx != 0 && dy != 0) {
        // The axis added to a held one wins.
        if (LastAxis == 0)
            dy = 0;
        else
            dx = 0;
    } else if (dx != 0) {
        LastAxis = 1;
    } else if (dy != 0) {
        LastAxis = 0;
    }
    // Directions follow the numeric keypad, 0 being none. At most one of dx and dy is nonzero
    // here, and opposite buttons have cancelled out.
    Direction = 0;
    if (dy > 0) Direction = 2;
    if (dx < 0) Direction = 4;
    if (dx > 0) Direction = 6;
    if (dy < 0) Direction = 8;
}
