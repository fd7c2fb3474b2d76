/*
 * Advances and draws the map, and runs sequences that hold the main loop until they finish. Other
 * code reaches the scene through the LiveHooks callbacks, which all go through the FieldScene
 * pointer. Leaving is a matter of recorded values: StartBattle and CheckPartyDefeated write
 * LiveSystem->Scene, which Update tests near its end, while RequestTeleport stores a target that
 * DoPendingTeleport carries out once the live objects have updated. The screen's Brightness tells
 * a teleport whether there is a picture to erase and show again.
 */
#include "shell/QS_Field.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "game/BattleSetup.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/QGD_Map.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Party.h"
#include "game/QGD_Screen.h"
#include "game/QGD_Ship.h"
#include "game/SaveData.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/GR_System.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneDraw.h"
#include "shell/GameWindows.h"
#include "shell/QS_Battle.h"

TQelFieldScene* FieldScene = nullptr;

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneBattle = 2;
constexpr uint8_t SceneGameOver = 7;
constexpr uint8_t SceneDebug = 8;
constexpr uint8_t TransitionNone = 20;
// A parallel event that teleports on every pass must not hold the frame.
constexpr int MaxTeleportPasses = 100;
constexpr int MaxInnFrames = 600;

// Screen cells -1..20 by -1..15.
constexpr int FirstCell = -1;
// The spare cells cover scrolling by part of a tile. With fx = 15 the cell at column 20 starts at
// 16 * 20 - 15 = 305 and still reaches the right edge of a 320-pixel screen, where column 19 would
// end at 304.
constexpr int Columns = 22, Rows = 17;

// Division that rounds down, for a positive divisor. C++ rounds toward zero, so a negative
// remainder takes one off: -40 / 256 gives 0 with remainder -40, and the result is -1, the column
// left of the map.
int32_t FloorDiv(int32_t value, int32_t divisor)
{
    const int32_t q = value / divisor;
    return value % divisor < 0 ? q - 1 : q;
}

TOrvaneBoard& Screen() { return *OrvaneDraw->Board; }

// A tile row at screen y lies wholly behind the message window while it is
// fully open and opaque.
bool RowBehindWindow(int32_t y)
{
    // The limits amount to rows of 16 pixels behind a window of 80: at position 1 it covers 80 to
    // 159, so the last row that fits starts at 144. A row that sticks out by one pixel is still
    // drawn.
    const TQelMessageWindow& window = *MessageWindow;
    if (!window.IsFullyOpenOpaque()) return false;
    switch (window.Position) {
    case 0: return y <= 64;
    case 1: return y >= 80 && y <= 144;
    case 2: return y >= 160;
    default: return false;
    }
}

// A random encounter may be run from and ends on the map whatever its
// outcome; no script waits for it.
void StartEncounter(const TQelgEncounter& encounter)
{
    BattleSetup = TQelgBattleSetup();
    BattleSetup.MonsterGroupId = encounter.GroupId;
    BattleSetup.BackdropName = encounter.Backdrop;
    BattleSetup.FirstStrike = encounter.FirstStrike;
    FieldScene->StartBattle();
}

}  // namespace

TQelFieldScene::TQelFieldScene()
{
    FieldScene = this;
    LiveHooks.StartEncounterBattle = StartEncounter;
    LiveHooks.RequestTeleport = [](int32_t mapId, int32_t x, int32_t y) { FieldScene->RequestTeleport(mapId, x, y); };
    LiveHooks.DoPendingTeleport = [] { FieldScene->DoPendingTeleport(); };
    LiveHooks.CheckPartyDefeated = [] { FieldScene->CheckPartyDefeated(); };
    LiveHooks.EraseFieldScreen = [](int32_t transition) {
        MessageWindow->Close();
        // A screen that is already black stays as it is.
        if (Screen().Brightness > 0) FieldScene->EraseScreen(transition);
    };
    LiveHooks.ShowFieldScreen = [](int32_t transition) {
        MessageWindow->Close();
        FieldScene->ShowScreen(transition);
    };
    TQelFieldScene::Reset();
}

TQelFieldScene::~TQelFieldScene()
{
    // If a later scene has replaced this one, the pointer and the hooks belong to that scene and
    // must stay as they are.
    if (FieldScene != this) return;
    FieldScene = nullptr;
    LiveHooks.StartEncounterBattle = nullptr;
    LiveHooks.RequestTeleport = nullptr;
    LiveHooks.DoPendingTeleport = nullptr;
    LiveHooks.CheckPartyDefeated = nullptr;
    LiveHooks.EraseFieldScreen = nullptr;
    LiveHooks.ShowFieldScreen = nullptr;
}

void TQelFieldScene::Reset()
{
    TQelScene::Reset();
    Started = TeleportRequested = ForceDraw = false;
    TeleportMapId = TeleportX = TeleportY = 0;
}

void TQelFieldScene::Update()
{
    if (!Started) {
        FadeIn(10);
        Started = true;
    }
    TQelMessageWindow& window = *MessageWindow;
    // A message after a closing page opens with its animation again.
    if (window.CloseStep > 0) window.WasShown = false;
    TQelgMap& map = *LiveMap;
    // The marks of all characters are cleared before anything runs, so nothing in this frame meets
    // a mark left from the frame before.
    for (int i = 0; i < map.CharacterCount(); ++i) map.Character(i)->Updated = 0;
    if (LiveCommonEvents) LiveCommonEvents->RunParallel();
    for (int i = 0; i < map.CharacterCount(); ++i) map.Character(i)->Update();
    window.Update();
    LivePartyInfo->TickTimer();
    LiveScreen->Update();
    LivePictures->UpdateAll();
    if (LiveScripter) LiveScripter->Update();
    if (LivePanorama) LivePanorama->AutoScroll();
    // Comes after the objects have updated, so a teleport asked for above happens in this same
    // frame unless the hero is still Leaving.
    DoPendingTeleport();
    // The frame in which the window's closing nearly ends is drawn even under lag.
    if (window.CloseStep == 7) ForceDraw = true;
    // The calls above may have changed the scene, by a battle or a defeat for instance. Clearing
    // Started makes the field fade in when it runs again.
    if (LiveSystem->Scene != SceneField) {
        FadeOut(10);
        Started = false;
    } else if (IsTestPlay && Host().IsKeyDown(VK_F9)) {
        // Set after the test for a changed scene, so the switch to the debug scene does no fade
        // here and leaves Started true.
        LiveSystem->Scene = SceneDebug;
    }
}

// Orders from back to front: what sorts later is painted over what sorts earlier. With an event
// and the hero both at screen y 120 on one layer, the hero sorts last and covers the event,
// whatever their x positions. Equal characters compare false both ways, as std::stable_sort
// requires.
bool TQelFieldScene::CompareCharacters(TQelgCharacter* a, TQelgCharacter* b)
{
    if (a->Layer != b->Layer) return a->Layer < b->Layer;
    const int32_t ay = a->ScreenY(), by = b->ScreenY();
    if (ay != by) return ay < by;
    const bool aHero = a == LiveHero, bHero = b == LiveHero;
    if (aHero != bHero) return bHero;
    return a->ScreenX() < b->ScreenX();
}

void TQelFieldScene::Draw()
{
    ForceDraw = false;
    TQelgMap& map = *LiveMap;
    std::array<std::vector<TQelgCharacter*>, 3> lists;
    for (int i = 0; i < map.Events.Count(); ++i) {
        TQelgEventItem* event = map.Events.ItemByIndex(i);
        if (event->Layer <= lyAboveHero && event->IsOnScreen()) lists[event->Layer].push_back(event);
    }
    lists[lySameAsHero].push_back(LiveHero);
    // A flying vehicle stays out of the sorted lists; the airship in flight is drawn further down,
    // over the characters above the hero.
    for (TQelgShip* vehicle : {LiveBoat, LiveShip, LiveAirship})
        if (vehicle && vehicle->IsOnScreen() && !vehicle->Flying) lists[lySameAsHero].push_back(vehicle);
    for (auto& list : lists) std::stable_sort(list.begin(), list.end(), CompareCharacters);

    TOrvaneBoard& board = Screen();
    board.Clear();
    const int32_t shakeX = LiveScreen->ShakeX, shakeY = LiveScreen->ShakeY;
    // The camera counts sixteenths of a pixel, so a tile is 256 units wide and the shake, given in
    // pixels, is scaled by 16.
    const int32_t ox = map.CameraX - 16 * shakeX, oy = map.CameraY - 16 * shakeY;
    const int32_t column0 = FloorDiv(ox, 256), row0 = FloorDiv(oy, 256);
    // Floor arithmetic: a camera left of the map still lines the tiles up
    // with the characters.
    const int32_t fx = FloorMod(FloorDiv(ox, 16), 16), fy = FloorMod(FloorDiv(oy, 16), 16);

    struct TCell {
        int32_t Lower, Upper;
        bool LowerStar, UpperStar;
    };
    std::array<TCell, Columns * Rows> cells;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            TCell& cell = cells[static_cast<size_t>(r * Columns + c)];
            const int32_t x = column0 + c + FirstCell, y = row0 + r + FirstCell;
            cell.Lower = map.LowerTile(x, y);
            // Without a lower tile the cell is empty: the upper one is forced to -1 too, which
            // keeps both star flags false and spares the flag lookups a negative tile.
            cell.Upper = cell.Lower >= 0 ? map.UpperTile(x, y) : -1;
            cell.LowerStar = cell.Lower >= 0 && (map.LowerFlags(cell.Lower) & pfStar) != 0;
            cell.UpperStar = cell.Upper >= 0 && (map.UpperFlags(cell.Upper) & pfStar) != 0;
        }
    TQelChipSetGraphic& tiles = MapChipSetGraphic(*CurrentMap);
    LiveScreen->ApplyTintAndFlash(tiles.Sheet.ScreenEffect);
    if (LivePanorama) LiveScreen->ApplyTintAndFlash(LivePanorama->Sheet.ScreenEffect);
    const int32_t counter = LiveSystem->FrameCount;
    auto cellAt = [&](int r, int c) -> const TCell& { return cells[static_cast<size_t>(r * Columns + c)]; };
    for (int r = 0; r < Rows; ++r) {
        if (RowBehindWindow(16 * (r + FirstCell) - fy)) continue;
        for (int c = 0; c < Columns; ++c) {
            const TCell& cell = cellAt(r, c);
            if (cell.Lower < 0) continue;
            const int x = 16 * (c + FirstCell) - fx, y = 16 * (r + FirstCell) - fy;
            if (LivePanorama && !tiles.IsOpaqueTile(cell.Lower)) LivePanorama->DrawCell(board, x, y, shakeX, shakeY);
            // Star tiles wait for the second pass below, so that they cover the characters level
            // with the hero.
            if (!cell.LowerStar) tiles.DrawTile(board, x, y, 16, cell.Lower, counter);
            if (cell.Upper >= 0 && !cell.UpperStar) tiles.DrawTile(board, x, y, 16, cell.Upper, counter);
        }
    }
    for (TQelgCharacter* character : lists[lyBelowHero]) character->Draw();
    // Level with the hero, by screen row bands: the list is ordered by sprite
    // bottom, so the bands take it in order; bottoms above or below them are
    // not drawn.
    const int32_t bandTop = 16 * FirstCell - fy, bandBottom = 16 * (Rows + FirstCell) + 16 - fy;
    for (TQelgCharacter* character : lists[lySameAsHero]) {
        const int32_t y = character->ScreenY();
        if (y > bandTop && y <= bandBottom) character->Draw();
    }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const TCell& cell = cellAt(r, c);
            const int x = 16 * (c + FirstCell) - fx, y = 16 * (r + FirstCell) - fy;
            if (cell.LowerStar) tiles.DrawTile(board, x, y, 16, cell.Lower, counter);
            if (cell.UpperStar) tiles.DrawTile(board, x, y, 16, cell.Upper, counter);
        }
    for (TQelgCharacter* character : lists[lyAboveHero]) character->Draw();
    if (LiveAirship && LiveAirship->IsOnScreen() && LiveAirship->Flying) LiveAirship->Draw();
    LiveScreen->DrawWeather();
    LiveScreen->DrawAnimation();
    LivePictures->DrawAll();
    MessageWindow->DrawWindow();
    if (LivePartyInfo->TimerShown)
        LiveSystem->Graphic->DrawTimer(board, 4, MessageWindow->Position == 0 ? 220 : 4, LivePartyInfo->TimerFrames);
}

void TQelFieldScene::StartBattle()
{
    MessageWindow->StartClose();
    TQelgSystem& system = *LiveSystem;
    if (system.TeleportEraseTransition() != TransitionNone) LiveHero->StopAnimation();
    DrawFrame();
    // Kept before the battle music starts below and takes the place of the field's.
    system.MusicBeforeBattle.Assign(system.PlayingMusic);
    CadenzoStopSound();
    system.PlaySound(system.BattleStartSound());
    system.PlayMusic(system.BattleMusic(), false);
    system.FaceName.clear();
    system.LoadFaceSheet();
    // The battle scene learns here whether the field was already erased.
    if (BattleScene) BattleScene->FieldErased = Screen().Brightness == 0;
    if (Screen().Brightness != 0) Flash();
    EraseScreen(system.BattleStartEraseTransition());
    system.Scene = SceneBattle;
}

void TQelFieldScene::InnRest()
{
    TQelgSystem& system = *LiveSystem;
    // A copy, because PlayingMusic changes with the inn's tune; the field's music is started again
    // from it at the end.
    TQelMusic music;
    music.Assign(system.PlayingMusic);
    system.FadeOutMusic(800);
    MessageWindow->StartClose();
    LiveHero->StopAnimation();
    FadeOut(3);
    system.PlayMusic(system.InnMusic(), false);
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        if (TQelgPlayerItem* member = LivePartyInfo->Member(slot)) member->FullRecovery();
    // The tune's end (or its first loop) ends the night, at most 600 frames.
    for (int frame = 0; frame < MaxInnFrames; ++frame) {
        OrvaneDraw->Present();
        OrvaneDraw->WaitFrame();
        if (CadenzoGetMusicPlaying() == 0 || CadenzoGetMusicLooping() != 0) break;
    }
    system.PlayMusic(music, false);
    FadeIn(3);
}

void TQelFieldScene::CheckPartyDefeated()
{
    const TQelgPartyInfo& party = *LivePartyInfo;
    if (party.MemberCount == 0) return;
    // One living member is enough to go on. A slot without a member counts as not alive.
    for (int32_t slot = 0; slot < party.MemberCount; ++slot)
        if (const TQelgPlayerItem* member = party.Member(slot); member && member->IsAlive()) return;
    // On the field the message window closes first, the field going on under it.
    if (LiveSystem->Scene == SceneField) {
        MessageWindow->StartClose();
        while (MessageWindow->IsOpen()) {
            Update();
            DrawFrame();
        }
    }
    LiveSystem->PlayMusic(LiveSystem->GameOverMusic(), false);
    LiveSystem->Scene = SceneGameOver;
    FadeOut(3);
}

// Only records the target, so a script can ask in the middle of its run. A second request made
// before the first is carried out replaces it.
void TQelFieldScene::RequestTeleport(int32_t mapId, int32_t x, int32_t y)
{
    TeleportRequested = true;
    TeleportMapId = mapId;
    TeleportX = x;
    TeleportY = y;
}

void TQelFieldScene::DoPendingTeleport()
{
    if (!TeleportRequested || LiveHero->Leaving) return;
    MessageWindow->StartClose();
    // Taken before the erase, which may leave the screen black. A field that was visible is shown
    // again at the end; a teleport made over a black screen stays black.
    const bool visible = Screen().Brightness > 0;
    const uint8_t erase = LiveSystem->TeleportEraseTransition();
    if (visible && erase != TransitionNone) {
        LiveHero->StopAnimation();
        EraseScreen(erase);
    }
    // A teleport asked for during a pass runs at once in the next one; one
    // still asked for after the last pass waits for the next frame.
    for (int pass = 0; TeleportRequested && pass < MaxTeleportPasses; ++pass) {
        // Cleared before RefreshEvents, whose events may ask for another teleport; clearing it
        // afterwards would lose that request. An event that asks again in every pass causes 100
        // moves and then leaves the flag set.
        TeleportRequested = false;
        // Compared before SetPosition moves the hero to the target.
        const bool mapChanges = LiveHero->MapId != TeleportMapId;
        LiveHero->SetPosition(TeleportMapId, TeleportX, TeleportY);
        // What showed over the old map does not follow the party.
        if (mapChanges) {
            LiveScreen->Flash(0, 0, 0, 0, 0);
            LivePictures->EraseAll();
            LiveScreen->AnimationRunning = 0;
        }
        if (Screen().Brightness == 0) LiveHero->StopAnimation();
        RefreshEvents();
        OrvaneDraw->ProcessMessages();
    }
    if (visible) ShowScreen(LiveSystem->TeleportShowTransition());
}

// Runs the parallel common events and the map events alone, without the hero, vehicles, timer or
// pictures that Update also advances. The menu calls it too, after a teleport or an escape.
void TQelFieldScene::RefreshEvents()
{
    TQelgEvent& events = LiveMap->Events;
    for (int i = 0; i < events.Count(); ++i) events.ItemByIndex(i)->Updated = 0;
    if (LiveCommonEvents) LiveCommonEvents->RunParallel();
    for (int i = 0; i < events.Count(); ++i) events.ItemByIndex(i)->Update();
}
