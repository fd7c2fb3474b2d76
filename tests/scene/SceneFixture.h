#pragma once
// A scene on the display object of a plain form over the headless host, at
// 60 frames per second with the program's maximum lag, with the input object
// and a game-system object over a reset database. Every present is captured
// with its pixels.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "game/QGD_System.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "shell/QS_Base.h"

// Draws the whole screen in one colour, through the board's brightness.
class TSolidScene : public TQelScene {
public:
    void Update() override {}
    void Draw() override;
    uint32_t Colour = 0x3264C8;  // red 200, green 100, blue 50
};

class SceneTest : public testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    TOrvaneBoard& Screen() { return *Display->Board; }
    // Frames run and presents made by the action.
    struct TCounts {
        int Frames = 0;
        int Presents = 0;
    };
    TCounts Run(const std::function<void()>& action);
    // The pixels of a present made by the last Run, 0-based.
    const std::vector<uint16_t>& Frame(int index) const;
    // The pixel (x, y) of a captured frame.
    static uint16_t Pixel(const std::vector<uint16_t>& frame, int x, int y) { return frame[y * 320 + x]; }

    THeadlessHost Host;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;
    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
    TSolidScene Scene;

private:
    size_t FirstPresent = 0;
};

// Fills a board with f(x, y).
void FillBoard(TOrvaneBoard& board, const std::function<uint16_t(int, int)>& f);
// The coordinates of a pixel as its value: low byte x mod 256, high byte y.
inline uint16_t CoordinateColour(int x, int y) { return static_cast<uint16_t>((x & 0xFF) | (y << 8)); }
