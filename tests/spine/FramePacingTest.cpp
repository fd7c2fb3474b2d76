#include <gtest/gtest.h>

#include "DisplayFixture.h"

namespace {

struct FramePacing : TDisplayFixture, ::testing::Test {
    void SetUp() override
    {
        Display->SetScreenMode(smWindow);
        Open();
    }
};

TEST_F(FramePacing, FramesAreDueAtSixtiethsOfWholeSeconds)
{
    Display->ResetClock();
    uint32_t base = Display->ClockBase();
    for (int k = 0; k < 130; ++k) {
        Display->WaitFrame();
        // A frame passes at the first millisecond strictly after its due time.
        uint32_t due = base + static_cast<uint32_t>(k / 60 * 1000 + (k % 60) * 1000 / 60);
        ASSERT_EQ(Display->GetElapsed(), due + 1) << "frame " << k;
        if (k % 60 == 59) {
            EXPECT_EQ(Display->ClockBase(), base + static_cast<uint32_t>((k / 60 + 1) * 1000));
        }
    }
    EXPECT_EQ(Display->FrameIndex(), 10);
}

TEST_F(FramePacing, LagRoundsHalvesToEven)
{
    Display->SetFrameRate(50);  // 20 ms frames put halves on whole milliseconds
    Display->ResetClock();
    uint32_t base = Display->ClockBase();
    struct Case {
        uint32_t SinceBase;
        int Lag;
    } cases[] = {{0, 0}, {9, 0}, {10, 0}, {11, 1}, {30, 2}, {50, 2}, {70, 4}, {90, 4}, {110, 6}};
    for (const Case& c : cases) {
        Host.Sleep(base + c.SinceBase - Display->GetElapsed());
        EXPECT_EQ(Display->GetLag(), c.Lag) << c.SinceBase;
    }
}

TEST_F(FramePacing, OnlyALagBeyondMaxLagRestartsTheClock)
{
    struct Case {
        uint32_t Late;  // ms since the clock base when the wait begins
        bool Restarts;
    } cases[] = {
        {332, false},  // lag 20 after the wait's first millisecond
        {349, true},   // lag 21
    };
    for (const Case& c : cases) {
        Display->ResetClock();
        uint32_t base = Display->ClockBase();
        Host.Sleep(c.Late);
        Display->WaitFrame();
        EXPECT_EQ(Display->ClockBase(), c.Restarts ? base + c.Late + 1 : base) << c.Late;
        EXPECT_EQ(Display->FrameIndex(), 1);
    }
}

TEST_F(FramePacing, AMessagePassLongerThanTwoFramesRestartsTheClock)
{
    for (uint32_t passMs : {32u, 34u}) {
        Display->ResetClock();
        uint32_t base = Display->ClockBase();
        // An event that keeps the message pass busy, as a window drag does.
        Form.OnActivate = [&] { Host.Sleep(passMs); };
        Host.AtMs(Host.Elapsed() + 1, THeadlessInput::Activation());
        Display->WaitFrame();
        EXPECT_EQ(Display->ClockBase(), passMs == 34 ? base + 1 + passMs : base) << passMs;
    }
}

}  // namespace
