/*
 * Ties one headless host, one game folder and one form together for the length of a test.
 */
#include "support/harness/HeadlessGame.h"

#include <gtest/gtest.h>

#include "game/SaveData.h"
#include "support/liveform/DemoForm.h"

THeadlessGame::THeadlessGame(std::array<std::string, 4> words)
{
    Host.CapturePixels = true;
    Host.SetFrameSource([] { return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1}; });
    // In milliseconds: ten minutes of virtual time.
    Host.SetTimeLimit(10 * 60 * 1000);
    Form = MakeHeadlessForm(Host, FGame.Path(), std::move(words));
}

// The form goes first, while the host and folder, both members, still exist.
THeadlessGame::~THeadlessGame() { FreeHeadlessForm(Form); }

int64_t THeadlessGame::Frame() const { return LiveSystem ? int64_t{LiveSystem->FrameCount} : -1; }

void THeadlessGame::CreateAndShow()
{
    Form->Create();
    Form->Show();
    for (const THeadlessBox& box : Host.Boxes)
        ADD_FAILURE() << "start-up ended in the box \"" << box.Text << "\"";
}
