/*
 * Lets a test take part in the form's own loop. Scene slots are wrapped in probes, whose update
 * first runs the due frame actions and then forwards to the scene inside; InstallProbes is
 * repeated before slots are used, so one filled since the last call is wrapped too. Run hands
 * control to Application.Run until a scheduled close request, and the recorded presents and
 * library calls can be read afterwards.
 */
#include "support/harness/GameHarness.h"

#include <gtest/gtest.h>

#include "DemoGame.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"

namespace {
constexpr int kTitleScene = 6;
}  // namespace

// Stands in a scene slot: runs the harness's frame actions, then the scene
// that the form or the test put there.
class TGameHarness::TProbeScene : public TQelScene {
public:
    TProbeScene(TGameHarness& harness, std::unique_ptr<TQelScene> inner)
        : Inner(std::move(inner)), FHarness(harness)
    {
    }
    void Update() override
    {
        // Inner is read after the actions, so a scene that an action installs is updated in the
        // same frame.
        FHarness.RunFrameActions();
        if (Inner)
            Inner->Update();
    }
    void Draw() override
    {
        if (Inner)
            Inner->Draw();
    }
    void Reset() override
    {
        if (Inner)
            Inner->Reset();
    }

    std::unique_ptr<TQelScene> Inner;

private:
    TGameHarness& FHarness;
};

void TScriptScene::Update()
{
    if (OnUpdate)
        OnUpdate();
}

void TScriptScene::Draw()
{
    if (OnDraw)
        OnDraw();
}

void TScriptScene::Reset()
{
    TQelScene::Reset();
    if (OnReset)
        OnReset();
}

void TGameHarness::WriteDemo() { WriteDemoGame(Folder()); }

void TGameHarness::Start(TStartAt at)
{
    CreateAndShow();
    InstallProbes();
    // The title scene itself is replaced: the script's first update starts the game and moves to
    // scene 0, and SceneOf(6) then returns this script.
    if (at == TStartAt::NewGame)
        Script(kTitleScene).OnUpdate = [] {
            SaveData->NewGame();
            LiveSystem->Scene = 0;
        };
}

void TGameHarness::InstallProbes()
{
    // A null slot also fails the cast and is wrapped with an empty Inner, which makes the
    // static_casts in Script and SceneOf valid for every slot.
    for (auto& slot : Form->Scenes)
        if (!dynamic_cast<TProbeScene*>(slot.get()))
            slot = std::make_unique<TProbeScene>(*this, std::move(slot));
}

TScriptScene& TGameHarness::Script(int sceneNumber)
{
    InstallProbes();
    auto scene = std::make_unique<TScriptScene>();
    TScriptScene& result = *scene;
    // The probe owns the scene and the previous one is destroyed here, so a reference from an
    // earlier call for this slot ends.
    static_cast<TProbeScene&>(*Form->Scenes.at(static_cast<size_t>(sceneNumber))).Inner = std::move(scene);
    return result;
}

TQelScene* TGameHarness::SceneOf(int sceneNumber)
{
    InstallProbes();
    return static_cast<TProbeScene&>(*Form->Scenes.at(static_cast<size_t>(sceneNumber))).Inner.get();
}

void TGameHarness::At(int64_t frame, std::function<void()> action) { FActions.emplace(frame, std::move(action)); }

void TGameHarness::EachFrame(std::function<void()> action) { FEachFrame.push_back(std::move(action)); }

void TGameHarness::Tap(int virtualKey, int64_t frame, int64_t frames)
{
    Host.AtFrame(frame, THeadlessInput::Down(virtualKey));
    Host.AtFrame(frame + frames, THeadlessInput::Up(virtualKey));
}

void TGameHarness::RunFrameActions()
{
    const int64_t now = Frame();
    // Overdue actions run too, and one added for this frame by an action still runs in this pass.
    while (!FActions.empty() && FActions.begin()->first <= now) {
        // Taken out first: an action may add further actions.
        std::function<void()> action = std::move(FActions.begin()->second);
        FActions.erase(FActions.begin());
        action();
    }
    for (const auto& action : FEachFrame)
        action();
}

int TGameHarness::Run(int64_t lastFrame)
{
    InstallProbes();
    Host.AtFrame(lastFrame, THeadlessInput::CloseRequest());
    Application.Run();
    for (const THeadlessBox& box : Host.Boxes)
        ADD_FAILURE() << "the run ended in the box \"" << box.Text << "\"";
    EXPECT_FALSE(Host.Stalled) << "the game waited for an event the script never brings";
    EXPECT_FALSE(Host.LimitReached);
    return Application.ExitCode;
}

const std::vector<uint16_t>& TGameHarness::PresentOf(int64_t frame) const
{
    static const std::vector<uint16_t> kNone;
    for (auto present = Host.Presents.rbegin(); present != Host.Presents.rend(); ++present)
        if (present->Frame == frame)
            return present->Pixels;
    ADD_FAILURE() << "nothing was presented in frame " << frame;
    return kNone;
}

std::vector<std::string> TGameHarness::SoundsPlayed() const
{
    std::vector<std::string> names;
    for (const TCadenzoCall& call : TRecordingCadenzo::Instance().Calls())
        if (call.Name.rfind("CadenzoPlaySound", 0) == 0) {
            // A path ending in Se/Cursor.wav gives Cursor; without a slash or a dot, nothing is
            // cut at that end.
            const size_t slash = call.Path.find_last_of('/');
            std::string name = call.Path.substr(slash == std::string::npos ? 0 : slash + 1);
            names.push_back(name.substr(0, name.find_last_of('.')));
        }
    return names;
}

std::string TGameHarness::LastSound() const
{
    const std::vector<std::string> names = SoundsPlayed();
    return names.empty() ? std::string() : names.back();
}
