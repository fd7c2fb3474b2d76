#pragma once
// A scripted player of the demo: steps that each wait until a probe holds
// and then press keys, a walk to a tile by the shortest open way with the
// arrow keys held, every message page on the field confirmed, and a trace
// of every frame (scene, the board's CRC, the audio calls made) for
// comparing two runs.
//
//     TPlayThrough play(game);
//     play.Step("title", [&] { return ...; }, [&] { play.Press(VK_RETURN); });
//     play.Step("to the sage", play.QuietField(), [&] { play.WalkTo(5, 9, dirUp, true); });
//     game.Run(1000000);
//     EXPECT_EQ(play.StepsDone(), play.StepCount());

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/harness/GameHarness.h"

struct TFrameTrace {
    int64_t Time = 0;
    int Scene = -1;
    uint32_t Crc = 0;
    std::vector<std::string> Audio;  // the calls since the last frame, without folders
    bool operator==(const TFrameTrace&) const = default;
};

class TPlayThrough {
public:
    explicit TPlayThrough(TGameHarness& game);

    // Acts once ready holds, after the previous step acted and its keys had
    // ten frames to take effect, and a walk it began has ended.
    void Step(std::string name, std::function<bool()> ready, std::function<void()> act);
    // A key pressed now and released 50 ms later.
    void Press(int key, uint64_t delay = 0);
    // Walks the hero to (x, y); then turns it to face (a direction, or -1 for
    // none) and, with talk, presses the action key, until a script runs or
    // answered holds (for a script that runs within one frame). A teleport
    // ends the walk.
    void WalkTo(int32_t x, int32_t y, int face = -1, bool talk = false, std::function<bool()> answered = {});

    // The field with no message and no script of the main interpreter running.
    std::function<bool()> QuietField() const;
    bool Walking() const { return FWalk.Active; }

    size_t StepCount() const { return FSteps.size(); }
    size_t StepsDone() const { return FNext; }
    const std::string& NextStepName() const;
    const std::vector<TFrameTrace>& Trace() const { return FTrace; }
    // The frame shown when each step acted, by step name.
    std::vector<std::pair<std::string, std::vector<uint16_t>>> Frames;

private:
    struct TStep {
        std::string Name;
        std::function<bool()> Ready;
        std::function<void()> Act;
    };
    struct TWalk {
        bool Active = false;
        int32_t MapId = 0, X = 0, Y = 0;
        int Face = -1;
        bool Talk = false;
        int HeldKey = 0;
        int Asked = 0;  // frames since the keys of the talk or touch were pressed
        std::function<bool()> Answered;
    };
    void EachFrame();
    void RecordFrame();
    void ConfirmMessage();
    void Walk();
    void Hold(int key);
    // The direction key of the first step of a shortest open way, 0 when none.
    int FirstStepToward(int32_t x, int32_t y) const;

    TGameHarness& FGame;
    std::vector<TStep> FSteps;
    size_t FNext = 0;
    int FSettle = 0, FReading = 0;
    TWalk FWalk;
    std::vector<TFrameTrace> FTrace;
    size_t FAudioSeen = 0;
};
