/*
 * Pins down the simulated host that other tests run on. Its clock moves when the program sleeps or
 * waits, and that movement fires timers and applies the scripted cues that have come due. A cue
 * shows up in two places, the key state read by IsKeyDown and the event queue drained by
 * PollEvent. Windows, presents, boxes and libraries are recorded in public members, so a test can
 * compare them afterwards.
 */
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include "host/VirtualKeys.h"

namespace {

TEST(HeadlessHost, ClockMovesOnlyBySleepingAndWraps)
{
    THeadlessHost host;
    // Starts 16 ms before the 32-bit wrap: 0xFFFFFFF0 + 0x20 leaves 0x10, while Elapsed counts
    // from zero whatever the start value.
    host.SetClockStart(0xFFFFFFF0u);
    EXPECT_EQ(host.TimeGetTime(), 0xFFFFFFF0u);
    EXPECT_EQ(host.TimeGetTime(), 0xFFFFFFF0u);
    host.Sleep(0x20);
    EXPECT_EQ(host.TimeGetTime(), 0x10u);
    EXPECT_EQ(host.Elapsed(), 0x20u);
}

TEST(HeadlessHost, TimersFireAsTheClockPassesEachPeriod)
{
    THeadlessHost host;
    std::vector<uint64_t> ticks;
    // The callback reads the clock itself. Ticks of 10, 20 and 30 within one sleep to 35 show that
    // time stands at each tick's own due moment while it runs.
    int id = host.StartPeriodicTimer(10, [&] { ticks.push_back(host.Elapsed()); });
    ASSERT_NE(id, 0);
    host.Sleep(9);
    EXPECT_TRUE(ticks.empty());
    host.Sleep(26);  // to 35
    EXPECT_EQ(ticks, (std::vector<uint64_t>{10, 20, 30}));
    host.StopPeriodicTimer(id);
    host.Sleep(100);
    EXPECT_EQ(ticks.size(), 3u);
    // Zero is the id that means no timer was started, and a period of zero gets it.
    EXPECT_EQ(host.StartPeriodicTimer(0, [] {}), 0);
}

TEST(HeadlessHost, TimedCuesReachTheKeyStateBeforeTheTickOfTheirMillisecond)
{
    THeadlessHost host;
    host.AtMs(20, THeadlessInput::Down('Z'));
    host.AtMs(40, THeadlessInput::Up('Z'));
    std::vector<bool> seen;
    host.StartPeriodicTimer(10, [&] { seen.push_back(host.IsKeyDown('Z')); });
    // Ticks fall at 10, 20, 30, 40 and 50. The press at 20 and the release at 40 are each already
    // visible to the tick of the same millisecond.
    host.Sleep(50);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false, false}));
    // The window hears of both, in order.
    THostEvent event;
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::KeyDown);
    EXPECT_EQ(event.Key, 'Z');
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::KeyUp);
    EXPECT_FALSE(host.PollEvent(event));
}

TEST(HeadlessHost, FrameCuesWaitForTheFrameSource)
{
    THeadlessHost host;
    int64_t frame = 0;
    // The host asks this lambda for the frame number, so assigning to the local variable is enough
    // to move the script on.
    host.SetFrameSource([&] { return frame; });
    host.AtFrame(3, THeadlessInput::Down(VK_MENU));
    host.AtFrame(3, THeadlessInput::Down(VK_RETURN));
    THostEvent event;
    frame = 2;
    EXPECT_FALSE(host.PollEvent(event));
    EXPECT_FALSE(host.IsKeyDown(VK_MENU));
    frame = 3;
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Key, VK_MENU);
    // A cue naming the neutral Alt key also sets the left one.
    EXPECT_TRUE(host.IsKeyDown(VK_LMENU));
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Key, VK_RETURN);
    // Alt comes from the press queued just before, so the order of two cues for the same frame
    // matters.
    EXPECT_TRUE(event.Alt);
}

TEST(HeadlessHost, WaitEventJumpsToTheNextCueOrEndsTheRun)
{
    THeadlessHost host;
    int ticks = 0;
    host.StartPeriodicTimer(10, [&] { ++ticks; });
    host.AtMs(1000, THeadlessInput::Activation());
    // Jumps from 0 to 1000 in one call but still passes every period: 1000 / 10 gives 100 ticks,
    // the one at 1000 included.
    host.WaitEvent();
    EXPECT_EQ(host.Elapsed(), 1000u);
    EXPECT_EQ(ticks, 100);  // the poll keeps running while the program waits
    THostEvent event;
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::Activate);

    // With no cue left the wait returns with a close request instead of hanging. Stalled lets a
    // test tell this close from a scripted one.
    host.WaitEvent();  // nothing more is scripted
    EXPECT_TRUE(host.Stalled);
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::Close);
}

TEST(HeadlessHost, TimeLimitAsksForTheClose)
{
    THeadlessHost host;
    host.SetTimeLimit(100);
    host.Sleep(99);
    EXPECT_FALSE(host.LimitReached);
    // The limit is inclusive: 99 ms is still below it, the 100th reaches it.
    host.Sleep(1);
    EXPECT_TRUE(host.LimitReached);
    THostEvent event;
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::Close);
}

int StandInAnswer() { return 42; }

TEST(HeadlessHost, RegisteredLibrariesAreFoundByName)
{
    THeadlessHost host;
    // Registered under a bare name, so it is found by that name in whatever folder is asked for,
    // and both loads give the same handle.
    host.RegisterLibrary("libcadenzo.so", {{"CadenzoAnswer", reinterpret_cast<void*>(&StandInAnswer)}});
    host.RegisterLibrary("/pkg/libother.so", {});
    void* standard = host.LoadLibrary("libcadenzo.so");
    void* fromFolder = host.LoadLibrary("/some/package/libcadenzo.so");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard, fromFolder);
    EXPECT_EQ(host.GetProcAddress(standard, "CadenzoAnswer"), reinterpret_cast<void*>(&StandInAnswer));
    EXPECT_EQ(host.GetProcAddress(standard, "Missing"), nullptr);
    EXPECT_EQ(host.LoadLibrary("libmissing.so"), nullptr);
    EXPECT_EQ(host.LoadLibrary("/elsewhere/libother.so"), nullptr);  // a path name matches only itself
    EXPECT_NE(host.LoadLibrary("/pkg/libother.so"), nullptr);
    // Failed attempts count too: three loads succeeded and two did not.
    EXPECT_EQ(host.LoadAttempts.size(), 5u);
    // Each successful load counts by itself. Two of the first library and one of the other make 3,
    // and every free takes one away.
    host.FreeLibrary(standard);
    EXPECT_EQ(host.LoadedLibraries(), 2u);
    host.FreeLibrary(standard);
    EXPECT_EQ(host.LoadedLibraries(), 1u);
}

TEST(HeadlessHost, PresentsAreCapturedAndBoxesRecorded)
{
    THeadlessHost host;
    // Three rows of two 16-bit pixels, 4 bytes a row, so the rows lie without gaps.
    uint16_t pixels[2 * 3] = {0x1234, 0xFFFF, 0, 0, 0xF800, 0x001F};
    EXPECT_FALSE(host.Present(pixels, 2, 3, 4, {0, 0, 2, 3}));  // no window yet
    ASSERT_TRUE(host.OpenWindow("t"));
    ASSERT_TRUE(host.SetWindowed(640, 480));
    ASSERT_TRUE(host.Present(pixels, 2, 3, 4, {0, 0, 640, 480}));
    EXPECT_EQ(host.Presents[0].Crc, 0u);  // not asked for
    EXPECT_TRUE(host.Presents[0].Pixels.empty());
    // Makes the next present number 0 again. The call log is separate and keeps its entries.
    host.Presents.clear();
    host.CaptureCrc = true;
    host.CapturePixels = true;
    ASSERT_TRUE(host.Present(pixels, 2, 3, 4, {0, 0, 640, 480}));
    ASSERT_EQ(host.Presents.size(), 1u);
    // A reference into the vector, good until another present is added.
    const THeadlessPresent& shown = host.Presents[0];
    // CRC-32 of the bytes 34 12 FF FF 00 00 00 00 00 F8 1F 00.
    EXPECT_EQ(shown.Crc, 0x44E541B7u);
    EXPECT_EQ(shown.Pixels, std::vector<uint16_t>(pixels, pixels + 6));
    EXPECT_EQ(shown.Dest, (THostRect{0, 0, 640, 480}));
    EXPECT_FALSE(shown.FullScreen);
    EXPECT_EQ(shown.ScreenWidth, 640);

    host.RefuseMode(320, 240);
    EXPECT_FALSE(host.SetFullScreen(320, 240));
    EXPECT_TRUE(host.SetFullScreen(640, 480));
    host.MessageBox("text", "caption");
    ASSERT_EQ(host.Boxes.size(), 1u);
    EXPECT_EQ(host.Boxes[0].Text, "text");
    EXPECT_EQ(host.Boxes[0].Caption, "caption");
    // Calls that failed leave no entry: neither the present without a window nor the refused
    // 320x240 mode is listed.
    EXPECT_EQ(host.Log, (std::vector<std::string>{"OpenWindow", "SetWindowed 640x480", "Present", "Present",
                                                  "SetFullScreen 640x480", "MessageBox"}));
}

}  // namespace
