/*
 * Puts a display, input object, database and game system over the headless host for each test,
 * publishes them through globals, and takes them down again in reverse. Run measures an action by
 * the clock base, the frame index and the growth of the host's list of presents. Frame then counts
 * from where the latest Run began.
 */
#include "SceneFixture.h"

#include "game/SaveData.h"
#include "host/Application.h"

void TSolidScene::Draw()
{
    OrvaneDraw->Board->FillRect(TOrvaneRect{0, 0, 320, 240}, Colour);
}

SceneTest::SceneTest()
{
    SetHost(&Host);
    Host.CapturePixels = true;
    Application.Initialize();
    Application.MainForm = &Form;
    Display = std::make_unique<TOrvaneDraw>(&Form);
    Display->SetFrameRate(60);
    Display->SetMaxLag(20);
    Display->SetScreenMode(smWindow);
    Display->Initialize();
    Application.ProcessMessages();
    Input = std::make_unique<TMultiInput>();
    MultiInput = Input.get();
    Database = std::make_unique<TQelDataBase>();
    System = std::make_unique<TQelgSystem>();
    LiveSystem = System.get();
    System->Scene = 6;
}

SceneTest::~SceneTest()
{
    // Members would otherwise be destroyed after this body, with the host already unset, hence the
    // explicit resets.
    LiveSystem = nullptr;
    System.reset();
    Database.reset();
    MultiInput = nullptr;
    Input.reset();
    Display.reset();
    Application.MainForm = nullptr;
    SetHost(nullptr);
}

SceneTest::TCounts SceneTest::Run(const std::function<void()>& action)
{
    Display->ResetClock();
    const uint32_t base = Display->ClockBase();
    FirstPresent = Host.Presents.size();
    action();
    TCounts counts;
    // Whole seconds count 60 frames each: a base moved on by 1000 with frame index 5 gives 65.
    counts.Frames = static_cast<int>((Display->ClockBase() - base) / 1000 * 60) + Display->FrameIndex();
    counts.Presents = static_cast<int>(Host.Presents.size() - FirstPresent);
    return counts;
}

const std::vector<uint16_t>& SceneTest::Frame(int index) const
{
    return Host.Presents.at(FirstPresent + static_cast<size_t>(index)).Pixels;
}

void FillBoard(TOrvaneBoard& board, const std::function<uint16_t(int, int)>& f)
{
    for (int y = 0; y < board.Height(); ++y) {
        uint16_t* row = board.GetScanLine(y);
        for (int x = 0; x < board.Width(); ++x)
            row[x] = f(x, y);
    }
}
