#include "RandomPlayer.h"

#include <array>
#include <span>

#include "host/VirtualKeys.h"
#include "host/headless/HeadlessHost.h"

namespace {

struct TPlayKey {
    int Key;
    int Weight;         // its share of the presses
    uint32_t MaxHoldMs;  // held from one frame up to this long
};

// The game's default keys: the arrows walk and move cursors (held longest),
// Space, Return and Z decide, Escape and X cancel, Shift is read by the game.
constexpr std::array<TPlayKey, 13> kPlayKeys{{
    {VK_UP, 6, 700},
    {VK_DOWN, 6, 700},
    {VK_LEFT, 6, 700},
    {VK_RIGHT, 6, 700},
    {VK_SPACE, 3, 120},
    {VK_RETURN, 3, 120},
    {'Z', 3, 120},
    {VK_ESCAPE, 2, 120},
    {'X', 1, 120},
    {VK_SHIFT, 1, 500},
    // Test play only: the debug scene, the end of the running event, walking through everything.
    {VK_F9, 1, 60},
    {VK_F10, 1, 60},
    {VK_CONTROL, 1, 500},
}};
constexpr size_t kKeysOfPlay = 10;
constexpr size_t kFirstCancelKey = 7;  // Escape, then X
constexpr uint32_t kFrameMs = 17;
constexpr int kSceneField = 0, kSceneBattle = 2;
// Frames in another scene before the player heads back, and for how long.
constexpr int64_t kLingerFrames = 240, kLeaveFrames = 120;
constexpr uint32_t kPressOneFrameIn = 6;
constexpr uint32_t kResetOneFrameIn = 2500;

}  // namespace

void TRandomPlayer::Press(THeadlessHost& host, int key, uint32_t holdMs)
{
    const uint64_t now = host.Elapsed();
    host.AtMs(now, THeadlessInput::Down(key));
    host.AtMs(now + holdMs, THeadlessInput::Up(key));
    FHeldUntil[key] = now + holdMs;
}

void TRandomPlayer::Play(THeadlessHost& host, int scene)
{
    const uint64_t now = host.Elapsed();
    std::erase_if(FHeldUntil, [now](const auto& held) { return held.second <= now; });
    FFramesInScene = scene == FScene ? FFramesInScene + 1 : 0;
    FScene = scene;
    if (OneIn(kResetOneFrameIn) && !FHeldUntil.count(VK_F12)) {
        ++FResets;
        Press(host, VK_F12, kFrameMs * (1 + std::uniform_int_distribution<uint32_t>(0, 5)(FDraws)));
        return;
    }
    if (!OneIn(kPressOneFrameIn))
        return;
    const bool leaving = scene != kSceneField && scene != kSceneBattle &&
                         FFramesInScene % (kLingerFrames + kLeaveFrames) >= kLingerFrames;
    std::span<const TPlayKey> keys(kPlayKeys.data(), FTestPlay ? kPlayKeys.size() : kKeysOfPlay);
    if (leaving)
        keys = std::span<const TPlayKey>(kPlayKeys.data() + kFirstCancelKey, 2);
    int total = 0;
    for (const TPlayKey& key : keys)
        total += key.Weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(FDraws);
    for (const TPlayKey& key : keys) {
        pick -= key.Weight;
        if (pick >= 0)
            continue;
        // On the map a cancel key opens the menu: a quarter as often there.
        const auto index = static_cast<size_t>(&key - kPlayKeys.data());
        const bool cancel = index == kFirstCancelKey || index == kFirstCancelKey + 1;
        if (cancel && scene == kSceneField && !OneIn(4))
            return;
        if (!FHeldUntil.count(key.Key))
            Press(host, key.Key, std::uniform_int_distribution<uint32_t>(kFrameMs, key.MaxHoldMs)(FDraws));
        return;
    }
}
