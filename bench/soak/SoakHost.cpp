/*
 * Drives a soak run from inside the game's own calls to its host. Present counts the frame, runs
 * the caller's hook, then either lets the random player queue keys or asks for the close; the
 * sleeping and waiting calls check the virtual clock. Each of these calls bumps FProgress, which a
 * watchdog thread polls to notice a game that spins. Either kind of hang ends the process with
 * status 2.
 */
#include "SoakHost.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "RandomPlayer.h"
#include "game/SaveData.h"
#include "host/headless/RecordingCadenzo.h"

TSoakHost::TSoakHost(TSoakCount& count, TRandomPlayer& player, std::function<void()> onFrame)
    : FCount(count), FPlayer(player), FOnFrame(std::move(onFrame)), FFramesSeen(count.Frames)
{
    SetTimeLimit(UINT64_MAX);
    FWatchdog = std::thread([this] { Watch(); });
}

TSoakHost::~TSoakHost()
{
    // The flag must be set before the join, which can then last about one 200 ms nap of the
    // watchdog.
    FDone = true;
    FWatchdog.join();
}

bool TSoakHost::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                        const THostRect& dest)
{
    bool shown = THeadlessHost::Present(pixels, width, height, pitchBytes, dest);
    Presents.clear();
    Log.clear();
    TRecordingCadenzo::Instance().ForgetCalls();
    ++FProgress;
    FLastPresentMs = Elapsed();
    // FCount.Frames is a plain integer, so the watchdog thread reads this atomic copy instead.
    FFramesSeen = ++FCount.Frames;
    // Scene 2 counts in slot 2; scene 9 or above, or no LiveSystem, counts in slot 9.
    const size_t scene = LiveSystem ? std::min<size_t>(LiveSystem->Scene, 9) : 9;
    ++FCount.FramesInScene[scene];
    if (FOnFrame)
        FOnFrame();
    if (FCount.Frames >= FCount.Target) {
        // More frames may come before the game closes, so the request is queued once.
        if (!FCloseAsked)
            AtMs(Elapsed(), THeadlessInput::CloseRequest());
        FCloseAsked = true;
    } else {
        FPlayer.Play(*this, static_cast<int>(scene));
    }
    return shown;
}

void TSoakHost::Sleep(uint32_t milliseconds)
{
    THeadlessHost::Sleep(milliseconds);
    ++FProgress;
    CheckVirtualHang();
}

void TSoakHost::SleepUntil(uint32_t time)
{
    THeadlessHost::SleepUntil(time);
    ++FProgress;
    CheckVirtualHang();
}

void TSoakHost::WaitEvent()
{
    THeadlessHost::WaitEvent();
    ++FProgress;
    if (Stalled)
        Hang("the game waits for an event that never comes");
    CheckVirtualHang();
}

void TSoakHost::QueueAudio(const int16_t*, size_t) {}

void TSoakHost::CheckVirtualHang()
{
    if (Elapsed() - FLastPresentMs > HangBoundMs)
        Hang("no present for " + std::to_string(Elapsed() - FLastPresentMs) + " ms of virtual time");
}

void TSoakHost::Hang(const std::string& what) const
{
    std::fprintf(stderr, "soak: hang after frame %lld (virtual ms %llu in this run): %s\n",
                 static_cast<long long>(FCount.Frames), static_cast<unsigned long long>(Elapsed()),
                 what.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

void TSoakHost::Watch()
{
    uint64_t seen = FProgress;
    auto since = std::chrono::steady_clock::now();
    while (!FDone) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        if (FProgress != seen) {
            seen = FProgress;
            since = now;
        } else if (now - since > HangBoundReal) {
            std::fprintf(stderr, "soak: hang after frame %lld: no present and no wait for %lld s of real time\n",
                         static_cast<long long>(FFramesSeen.load()),
                         static_cast<long long>(HangBoundReal.count()));
            std::fflush(stderr);
            // The game thread is stuck and cannot unwind, so the process ends here without
            // destructors or exit handlers.
            std::_Exit(2);
        }
    }
}
