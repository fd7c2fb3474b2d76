#include "PlayThrough.h"

#include <array>
#include <deque>

#include "game/QGD_Character.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/GameWindows.h"

namespace {

constexpr int kSceneField = 0;

struct TDirectionKey {
    int32_t Dx, Dy;
    int Key;
};
constexpr std::array<TDirectionKey, 4> DirectionKeys = {
    {{0, 1, VK_DOWN}, {-1, 0, VK_LEFT}, {1, 0, VK_RIGHT}, {0, -1, VK_UP}}};

int KeyOfDirection(int direction)
{
    switch (direction) {
    case dirUp: return VK_UP;
    case dirRight: return VK_RIGHT;
    case dirDown: return VK_DOWN;
    case dirLeft: return VK_LEFT;
    default: return 0;
    }
}

std::string WithoutFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tile passability both ways and no character of the hero's layer standing
// there; the characters are not asked to move, which would change the game.
bool OpenStep(int32_t x, int32_t y, int32_t nx, int32_t ny)
{
    const TQelgMap& map = *LiveMap;
    if (nx < 0 || ny < 0 || nx >= map.MapWidth() || ny >= map.MapHeight())
        return false;
    if (!map.IsPassable(x, y, LiveHero->PassDirBetween(x, y, nx, ny), LiveHero->Id) ||
        !map.IsPassable(nx, ny, LiveHero->PassDirBetween(nx, ny, x, y), LiveHero->Id))
        return false;
    for (int i = 0; i < map.CharacterCount(); ++i) {
        const TQelgCharacter* other = map.Character(i);
        if (other != LiveHero && other->X == nx && other->Y == ny && other->Layer == lySameAsHero && other->Active &&
            !other->Through)
            return false;
    }
    return true;
}

}  // namespace

TPlayThrough::TPlayThrough(TGameHarness& game) : FGame(game), FAudioSeen(TRecordingCadenzo::Instance().Calls().size())
{
    game.Host.CaptureCrc = true;
    game.Host.CapturePixels = true;
    game.EachFrame([this] { EachFrame(); });
}

void TPlayThrough::Step(std::string name, std::function<bool()> ready, std::function<void()> act)
{
    FSteps.push_back({std::move(name), std::move(ready), std::move(act)});
}

void TPlayThrough::Press(int key, uint64_t delay)
{
    const uint64_t at = FGame.Host.Elapsed() + delay;
    FGame.Host.AtMs(at, THeadlessInput::Down(key));
    FGame.Host.AtMs(at + 50, THeadlessInput::Up(key));
}

void TPlayThrough::WalkTo(int32_t x, int32_t y, int face, bool talk, std::function<bool()> answered)
{
    FWalk = {true, LiveHero->MapId, x, y, face, talk, 0, 0, std::move(answered)};
}

std::function<bool()> TPlayThrough::QuietField() const
{
    return [] {
        return LiveSystem->Scene == kSceneField && !MessageWindow->IsOpen() && !LiveScripter->IsRunning() &&
               LiveHero->MoveLeft == 0;
    };
}

const std::string& TPlayThrough::NextStepName() const
{
    static const std::string kAll = "(all done)";
    return FNext < FSteps.size() ? FSteps[FNext].Name : kAll;
}

void TPlayThrough::EachFrame()
{
    RecordFrame();
    ConfirmMessage();
    if (FWalk.Active) {
        Walk();
        return;
    }
    if (FSettle > 0) {
        --FSettle;
        return;
    }
    if (FNext >= FSteps.size() || !FSteps[FNext].Ready())
        return;
    if (!FGame.Host.Presents.empty())
        Frames.emplace_back(FSteps[FNext].Name, FGame.Host.Presents.back().Pixels);
    FSteps[FNext].Act();
    ++FNext;
    FSettle = 10;
}

void TPlayThrough::RecordFrame()
{
    TFrameTrace frame;
    frame.Time = static_cast<int64_t>(FGame.Host.Elapsed());
    frame.Scene = LiveSystem ? LiveSystem->Scene : -1;
    frame.Crc = FGame.Host.Presents.empty() ? 0 : FGame.Host.Presents.back().Crc;
    for (const TCadenzoCall& call : TRecordingCadenzo::Instance().CallsFrom(FAudioSeen)) {
        frame.Audio.push_back(call.Name + " " + WithoutFolder(call.Path));
        ++FAudioSeen;
    }
    FTrace.push_back(std::move(frame));
}

// Each page the field shows is confirmed a quarter of a second after it opened.
void TPlayThrough::ConfirmMessage()
{
    if (FReading > 0) {
        --FReading;
        return;
    }
    if (LiveSystem->Scene == kSceneField && MessageWindow->IsFullyOpen()) {
        Press(VK_RETURN);
        FReading = 15;
    }
}

// The keys reach the hero a frame late, so each is chosen from the tile the
// hero is stepping onto, while the step before it still runs.
void TPlayThrough::Walk()
{
    if (LiveSystem->Scene != kSceneField || MessageWindow->IsOpen() || LiveScripter->IsRunning()) {
        Hold(0);
        // A script answering the talk ends the walk.
        if (FWalk.Asked > 0 && LiveScripter->IsRunning()) {
            FWalk = {};
            FSettle = 20;
        }
        return;
    }
    // A teleport on the way ends the walk: its goal was on the map left.
    if (LiveHero->MapId != FWalk.MapId) {
        Hold(0);
        FWalk = {};
        FSettle = 20;
        return;
    }
    if (LiveHero->X != FWalk.X || LiveHero->Y != FWalk.Y) {
        Hold(FirstStepToward(FWalk.X, FWalk.Y));
        return;
    }
    Hold(0);
    if (FWalk.Asked > 0 && FWalk.Answered && FWalk.Answered()) {
        FWalk = {};
        FSettle = 20;
        return;
    }
    if (LiveHero->MoveLeft != 0 || (FWalk.Asked > 0 && ++FWalk.Asked < 60))
        return;
    // A talk or a touch is tried again every second until a script answers
    // it: an encounter on the last step may take the keys.
    if (FWalk.Face >= 0 || FWalk.Talk) {
        if (FWalk.Face >= 0)
            Press(KeyOfDirection(FWalk.Face));
        if (FWalk.Talk)
            Press(VK_RETURN, 200);
        FWalk.Asked = 1;
        return;
    }
    FWalk.Active = false;
    FSettle = 20;
}

void TPlayThrough::Hold(int key)
{
    if (key != FWalk.HeldKey && FWalk.HeldKey)
        FGame.Host.AtMs(FGame.Host.Elapsed(), THeadlessInput::Up(FWalk.HeldKey));
    // A held key the host has let go of is pressed again.
    if (key && (key != FWalk.HeldKey || !FGame.Host.IsKeyDown(key)))
        FGame.Host.AtMs(FGame.Host.Elapsed(), THeadlessInput::Down(key));
    FWalk.HeldKey = key;
}

int TPlayThrough::FirstStepToward(int32_t x, int32_t y) const
{
    const int32_t width = LiveMap->MapWidth(), height = LiveMap->MapHeight();
    // Searched from the goal, so that each tile knows its step toward it.
    std::vector<int> toward(static_cast<size_t>(width * height), -1);
    std::deque<std::pair<int32_t, int32_t>> open = {{x, y}};
    toward[static_cast<size_t>(y * width + x)] = 0;
    while (!open.empty()) {
        const auto [cx, cy] = open.front();
        open.pop_front();
        if (cx == LiveHero->X && cy == LiveHero->Y)
            return toward[static_cast<size_t>(cy * width + cx)];
        for (const TDirectionKey& d : DirectionKeys) {
            const int32_t px = cx - d.Dx, py = cy - d.Dy;  // a tile from which d leads here
            if (px < 0 || py < 0 || px >= width || py >= height || toward[static_cast<size_t>(py * width + px)] >= 0)
                continue;
            if (!OpenStep(px, py, cx, cy))
                continue;
            toward[static_cast<size_t>(py * width + px)] = d.Key;
            open.emplace_back(px, py);
        }
    }
    return 0;
}
