#pragma once
// The headless host of one soak run: it keeps nothing of what it is shown
// (so that its own records do not grow over a million frames), lets the
// random player press keys at every present, ends the run when the soak has
// its frames, and stops the soak when the game hangs.
//
// A hang is a stretch of more than HangBoundMs of virtual time without a
// present (the game waits but shows nothing), or of more than HangBoundReal
// of real time in which the game neither presents nor waits (it spins without
// ever handing the clock on); the watchdog thread notices the second.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "host/headless/HeadlessHost.h"

class TRandomPlayer;

struct TSoakCount {
    int64_t Frames = 0;         // presents over every run so far
    std::array<int64_t, 10> FramesInScene{};  // by the scene shown; the last for none or another
    uint64_t VirtualMs = 0;     // virtual time of the finished runs
    int64_t Target = 0;         // the run ends at this many frames
};

class TSoakHost : public THeadlessHost {
public:
    static constexpr uint64_t HangBoundMs = 10 * 1000;
    static constexpr std::chrono::seconds HangBoundReal{120};

    TSoakHost(TSoakCount& count, TRandomPlayer& player, std::function<void()> onFrame);
    ~TSoakHost() override;

    bool Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                 const THostRect& dest) override;
    void Sleep(uint32_t milliseconds) override;
    void SleepUntil(uint32_t time) override;
    void WaitEvent() override;
    void QueueAudio(const int16_t* samples, size_t frames) override;

private:
    void CheckVirtualHang();
    [[noreturn]] void Hang(const std::string& what) const;
    void Watch();

    TSoakCount& FCount;
    TRandomPlayer& FPlayer;
    std::function<void()> FOnFrame;
    uint64_t FLastPresentMs = 0;
    bool FCloseAsked = false;
    std::atomic<uint64_t> FProgress{0};
    std::atomic<int64_t> FFramesSeen;  // the frames, for the watchdog's report
    std::atomic<bool> FDone{false};
    std::thread FWatchdog;
};
