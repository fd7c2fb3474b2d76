/*
 * Drives TMultiInput from scripted key and joystick cues to the button words a frame sees. As the
 * host's clock moves, cues change the key state and a 10 ms timer poll gathers held and newly
 * pressed buttons. Update then turns these into the snapshot of Pressed, Triggered, Repeated and
 * Direction. The application has to have processed an activation first, as nothing is read while
 * it is inactive. The reader has to be destroyed before the host it runs on.
 */
#include "host/Application.h"
#include "host/VirtualKeys.h"
#include "host/headless/HeadlessHost.h"
#include "platform/MultiInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MultiInputTest : public testing::Test {
protected:
    MultiInputTest() { Start(Host); }
    ~MultiInputTest() override
    {
        // The reader goes while its host is still installed, and the global pointer is cleared
        // after that.
        Input.reset();
        SetHost(nullptr);
    }

    // Also called by tests that bring their own host. They reset Input first, so the old reader is
    // gone before the global host changes.
    void Start(THeadlessHost& host)
    {
        SetHost(&host);
        Application.Initialize();
        // Due at the current time, so the ProcessMessages below delivers it without the clock
        // moving.
        host.AtMs(host.Elapsed(), THeadlessInput::Activation());
        Application.ProcessMessages();
        Input = std::make_unique<TMultiInput>();
    }

    // A cue applied before the next poll.
    void Now(THeadlessInput input) { Host.AtMs(Host.Elapsed(), input); }
    void Down(int key) { Now(THeadlessInput::Down(key)); }
    void Up(int key) { Now(THeadlessInput::Up(key)); }
    // One frame: two polls, then the snapshot.
    void Frame()
    {
        // The sleep runs the polls, so it comes before Update. Messages are handled in between to
        // let a change of activation take effect.
        Host.Sleep(20);
        Application.ProcessMessages();
        Input->Update();
    }

    THeadlessHost Host;
    std::unique_ptr<TMultiInput> Input;
};

TEST_F(MultiInputTest, EveryDefaultKeyAndModifier)
{
    struct TCase {
        int Key;
        uint16_t Button;
    } cases[] = {
        {VK_DOWN, btDown},       {VK_NUMPAD0 + 2, btDown},  {'J', btDown},         {VK_LEFT, btLeft},
        {VK_NUMPAD0 + 4, btLeft}, {'H', btLeft},            {VK_RIGHT, btRight},   {VK_NUMPAD0 + 6, btRight},
        {'L', btRight},          {VK_UP, btUp},             {VK_NUMPAD0 + 8, btUp}, {'K', btUp},
        {VK_SPACE, btDecision},  {VK_RETURN, btDecision},   {'Z', btDecision},     {VK_ESCAPE, btCancel},
        {VK_NUMPAD0, btCancel},  {VK_INSERT, btCancel},     {'X', btCancel},       {'C', btCancel},
        {'V', btCancel},         {'B', btCancel},           {'N', btCancel},       {VK_LBUTTON, btMouseLeft},
        {VK_RBUTTON, btMouseRight}, {VK_LSHIFT, btShift},   {VK_RSHIFT, btShift},  {VK_LCONTROL, btCtrl},
        {VK_RCONTROL, btCtrl},   {'A', 0},                  {VK_TAB, 0},           {VK_NUMPAD0 + 5, 0},
    };
    // Each key is pressed and released alone, so the words must equal one button exactly. The last
    // three keys map to none.
    for (const TCase& c : cases) {
        Down(c.Key);
        Frame();
        EXPECT_EQ(Input->Pressed, c.Button) << c.Key;
        EXPECT_EQ(Input->Triggered, c.Button) << c.Key;
        Up(c.Key);
        Frame();
        EXPECT_EQ(Input->Pressed, 0) << c.Key;
    }
}

TEST_F(MultiInputTest, AltMasksOnlyTheKeyTable)
{
    // Plugged in after the start: calibrated when first read.
    Host.SetJoystick({0, 65535, 0, 65535}, {32767, 32767, 1});
    Down(VK_LMENU);
    for (int key : {VK_LEFT, int('Z'), VK_ESCAPE, VK_LBUTTON, VK_LSHIFT, VK_LCONTROL})
        Down(key);
    Frame();
    // Decision comes from the joystick button here, as Z is masked along with Left and Escape.
    // Mouse buttons, Shift and Ctrl pass through.
    EXPECT_EQ(Input->Pressed, btDecision | btMouseLeft | btShift | btCtrl);
    Up(VK_LMENU);
    Frame();
    // The keys were held all along, so they show again without a new press.
    EXPECT_EQ(Input->Pressed, btLeft | btDecision | btCancel | btMouseLeft | btShift | btCtrl);
}

TEST_F(MultiInputTest, DirectionFavoursTheAddedAxis)
{
    // First is held for a full frame before Added joins it. Left then Down gives 2 but Down then
    // Left gives 4, so the result depends on the earlier snapshot and not just on the keys held.
    // Opposite keys cancel out, which leaves Left to decide when Up and Down are both held.
    struct TCase {
        std::vector<int> First, Added;
        int Direction;
    } cases[] = {
        {{VK_LEFT}, {VK_DOWN}, 2},
        {{VK_DOWN}, {VK_LEFT}, 4},
        {{VK_UP}, {VK_RIGHT}, 6},
        {{VK_RIGHT}, {VK_UP}, 8},
        {{VK_UP}, {VK_DOWN}, 0},
        {{VK_LEFT}, {VK_RIGHT}, 0},
        {{VK_UP, VK_DOWN}, {VK_LEFT}, 4},
        {{}, {VK_UP}, 8},
    };
    for (const TCase& c : cases) {
        for (int key : c.First)
            Down(key);
        Frame();
        for (int key : c.Added)
            Down(key);
        Frame();
        EXPECT_EQ(Input->Direction, c.Direction) << c.Direction;
        for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
            Up(key);
        Frame();
        EXPECT_EQ(Input->Direction, 0);
    }
}

TEST_F(MultiInputTest, RepeatPulsesOnThePressAndFromTheTwentyThirdFrame)
{
    Down(VK_ESCAPE);
    std::vector<int> pulses;
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        if (Input->Repeated & btCancel)
            pulses.push_back(frame);
        EXPECT_EQ(Input->Repeated & ~btCancel, 0);
    }
    // Frame 0 is the press itself. The next pulse comes 23 frames later and then one every 4
    // frames.
    EXPECT_EQ(pulses, (std::vector<int>{0, 23, 27, 31, 35, 39}));

    // Decision pressed while cancel is held takes the repeat over.
    Down(VK_SPACE);
    Frame();
    EXPECT_EQ(Input->Repeated, btDecision);
    // Cancel last pulsed at frame 39 and is still held. In its old rhythm it would be due again at
    // 43, well inside these frames.
    for (int frame = 1; frame < 30; ++frame) {
        Frame();
        EXPECT_EQ(Input->Repeated & btCancel, 0);
    }
}

TEST_F(MultiInputTest, RepeatRunsForTheHighestNewButton)
{
    Down(VK_LEFT);
    Down(VK_SPACE);
    Frame();
    EXPECT_EQ(Input->Triggered, btLeft | btDecision);
    EXPECT_EQ(Input->Repeated, btDecision);
    // While the repeating button is up its counter stands still.
    Up(VK_SPACE);
    // Runs past the 23-frame delay, so Left, which is still held, would show here if it inherited
    // the repeat.
    for (int frame = 1; frame < 30; ++frame) {
        Frame();
        EXPECT_EQ(Input->Repeated, 0) << frame;
    }
}

TEST_F(MultiInputTest, PressBetweenTwoSnapshotsIsReportedOnce)
{
    Frame();
    // The polls fall at 10 and 20 ms. The first finds the key down and the second finds it up, so
    // the press is remembered although the button is no longer held at the snapshot.
    Host.AtMs(Host.Elapsed() + 5, THeadlessInput::Down('Z'));
    Host.AtMs(Host.Elapsed() + 15, THeadlessInput::Up('Z'));  // one poll sees it
    Frame();
    EXPECT_EQ(Input->Triggered, btDecision);
    EXPECT_EQ(Input->Pressed, 0);
    EXPECT_EQ(Input->Repeated, 0);  // a released button does not repeat
    Frame();
    EXPECT_EQ(Input->Triggered, 0);

    // Shorter than a poll period: the key stays down until the next poll.
    Host.AtMs(Host.Elapsed() + 1, THeadlessInput::Down('Z'));
    // Pressed and released before the poll at 10 ms. The key state keeps such a tap down until it
    // has been read once.
    Host.AtMs(Host.Elapsed() + 9, THeadlessInput::Up('Z'));
    Frame();
    EXPECT_EQ(Input->Triggered, btDecision);
    EXPECT_EQ(Input->Pressed, 0);
    Frame();
    EXPECT_EQ(Input->Triggered, 0);

    // Tapped while Alt masks the keys (Alt+Enter): no press once Alt is up.
    Down(VK_LMENU);
    // The poll at 10 ms must read the keys even though Alt masks them. Left unread, the tap would
    // stay down and appear as a press at 20 ms, after Alt went up at 15.
    Host.AtMs(Host.Elapsed() + 1, THeadlessInput::Down(VK_RETURN));
    Host.AtMs(Host.Elapsed() + 2, THeadlessInput::Up(VK_RETURN));
    Host.AtMs(Host.Elapsed() + 15, THeadlessInput::Up(VK_LMENU));
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        EXPECT_EQ(Input->Triggered, 0) << frame;
    }
}

TEST_F(MultiInputTest, FlushDropsAPendingPress)
{
    Down(VK_RETURN);
    // One poll is enough to make the press pending. Flush drops it, and as the key stays down no
    // new press follows, though Pressed still reports it.
    Host.Sleep(10);
    Input->Flush();
    EXPECT_EQ(Input->Triggered, 0);
    Frame();
    EXPECT_EQ(Input->Triggered, 0);
    EXPECT_EQ(Input->Pressed, btDecision);
}

TEST_F(MultiInputTest, InactiveGameReadsNothing)
{
    Down(VK_SPACE);
    Frame();
    ASSERT_EQ(Input->Repeated, btDecision);
    Now(THeadlessInput::Deactivation());
    Application.ProcessMessages();
    Host.Sleep(10);  // one poll, no snapshot
    // The poll itself clears the snapshot words too, so a game that stops calling Update does not
    // keep stale buttons.
    for (uint16_t word : {Input->Held.load(), Input->NewPresses.load(), Input->Pressed.load(),
                          Input->Triggered.load(), Input->Repeated.load()})
        EXPECT_EQ(word, 0);
    Frame();
    EXPECT_EQ(Input->Pressed, 0);
    Now(THeadlessInput::Activation());
    Application.ProcessMessages();
    Frame();
    // Space was not released in the meantime, so it is read again once the game is active.
    EXPECT_EQ(Input->Pressed, btDecision);
}

TEST_F(MultiInputTest, JoystickThresholdsAndButtons)
{
    THeadlessHost host;
    host.SetJoystick({0, 65535, 0, 65535}, {32767, 32767, 0});
    Input.reset();
    Start(host);
    // Both limits lie 8191 from the resting position 32767: 32767 - 8191 = 24576 and 32767 + 8191
    // = 40958. The limits themselves are still neutral, so a direction starts at 24575 or 40959.
    EXPECT_EQ(Input->JoyXLow, 24576u);
    EXPECT_EQ(Input->JoyXHigh, 40958u);
    struct TCase {
        uint32_t X, Y, Buttons;
        uint16_t Pressed;
    } cases[] = {
        {32767, 32767, 0, 0},   {0, 32767, 0, btLeft},      {24575, 32767, 0, btLeft},
        {24576, 32767, 0, 0},   {40958, 32767, 0, 0},       {40959, 32767, 0, btRight},
        {32767, 0, 0, btUp},    {32767, 65535, 0, btDown},  {0, 0, 0, btLeft | btUp},
        {32767, 32767, 1, btDecision}, {32767, 32767, 2, btCancel}, {32767, 32767, 4, btDecision},
    };
    for (const TCase& c : cases) {
        host.SetJoystick({0, 65535, 0, 65535}, {c.X, c.Y, c.Buttons});
        host.Sleep(20);
        Input->Update();
        EXPECT_EQ(Input->Pressed, c.Pressed) << c.X << "," << c.Y << " buttons " << c.Buttons;
    }
    Input.reset();  // before its host goes
}

// A joystick whose every read takes 10 ms.
class TSlowJoystickHost : public THeadlessHost {
public:
    bool JoyGetPos(THostJoyPos& pos) override
    {
        // Sleeping moves the simulated clock, so the caller measures a read as long as a whole
        // poll period.
        Sleep(10);
        return THeadlessHost::JoyGetPos(pos);
    }
};

TEST_F(MultiInputTest, SlowJoystickIsSwitchedOff)
{
    TSlowJoystickHost host;
    // Stick in the corner and a button down, so any read that got through would set bits in
    // Pressed.
    host.SetJoystick({0, 65535, 0, 65535}, {0, 0, 1});
    Input.reset();
    Start(host);
    // Already set after Start, so the slowness is noticed while the reader is constructed.
    EXPECT_TRUE(Input->JoystickDisabled);
    host.Sleep(20);
    Input->Update();
    EXPECT_EQ(Input->Pressed, 0);
    // The local host ends with this body, before the fixture's destructor would reset the reader.
    Input.reset();
}

// A host that has no timer to give.
class TNoTimerHost : public THeadlessHost {
public:
    // Zero is the id that stands for no timer.
    int StartPeriodicTimer(uint32_t, std::function<void()>) override { return 0; }
};

TEST_F(MultiInputTest, TimerLifetime)
{
    EXPECT_EQ(Host.RunningTimers(), 1u);
    Input.reset();
    EXPECT_EQ(Host.RunningTimers(), 0u);

    TNoTimerHost host;
    SetHost(&host);
    // Without a timer nothing would poll, so construction has to fail instead of giving a reader
    // that stays silent.
    EXPECT_THROW(TMultiInput(), EOutOfResources);
}

}  // namespace
