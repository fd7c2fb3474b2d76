#pragma once
// The soak's player: at every frame it may press one of the keys of play for
// a while (in test play F9, F10 and Ctrl too), and now and then F12; never
// the close. It draws from its own
// seeded generator, so the game's own random sequence is left as it is and
// one seed always plays the same game.

#include <cstdint>
#include <map>
#include <random>

class THeadlessHost;

class TRandomPlayer {
public:
    explicit TRandomPlayer(uint32_t seed) : FDraws(seed) {}

    // Chooses the presses of the coming frame on the host's clock: each press
    // is a key down now and its key up after the time it is held, so that a
    // key is let go even while the game shows nothing (as when F12 is held).
    // After a while in a scene other than the field or a battle it presses
    // only cancel keys for a while, so that play comes back to the map.
    void Play(THeadlessHost& host, int scene);
    // A new run on a new host: no key is held there.
    void StartRun(bool testPlay)
    {
        FHeldUntil.clear();
        FTestPlay = testPlay;
        FScene = -1;
    }

    int64_t Resets() const { return FResets; }

private:
    bool OneIn(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(FDraws) == 0; }
    void Press(THeadlessHost& host, int key, uint32_t holdMs);

    std::mt19937 FDraws;
    std::map<int, uint64_t> FHeldUntil;  // key -> virtual ms of its key up
    int FScene = -1;
    int64_t FFramesInScene = 0;
    bool FTestPlay = false;
    int64_t FResets = 0;
};
