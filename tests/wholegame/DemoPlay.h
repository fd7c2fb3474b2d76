#pragma once
// Helpers of the scenarios that play the demo on the real field: the intro
// taken as played, the hero turned, and what the live state showed at named
// frames, with the frames kept for a review picture.
//
//     TSnapshots<TSeen> seen(game, Seen);
//     seen.Note(60, "walked");
//     game.Run(100);
//     EXPECT_EQ(seen["walked"].X, 5);

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/harness/GameHarness.h"

// At the start of the field's first frame (the title answers New Game
// on the frame before): the intro's script ended and its switch
// on and its page closed, so that its tint and message do not hold the hero.
void SkipDemoIntro(TGameHarness& game);
// Move direction and facing at once.
void FaceHero(uint8_t direction);

template <class TSeen>
class TSnapshots {
public:
    TSnapshots(TGameHarness& game, TSeen (*take)()) : FGame(game), FTake(take) {}
    void Note(int64_t frame, const std::string& name)
    {
        FGame.At(frame, [this, frame, name] {
            FSeen[name] = FTake();
            Frames.push_back(frame);
        });
    }
    TSeen& operator[](const std::string& name) { return FSeen[name]; }

    std::vector<int64_t> Frames;  // in the order they were noted

private:
    TGameHarness& FGame;
    TSeen (*FTake)();
    std::map<std::string, TSeen> FSeen;
};
