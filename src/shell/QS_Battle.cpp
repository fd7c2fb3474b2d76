/*
 * Runs a battle as a state machine on CommandState, advanced by one Update per frame. The first
 * Update sets the battle up; later ones act on the player's decision or cancel, or, while a turn
 * is carried out, take one unit off TurnQueue. NextActor and PreviousActor step ActorIndex through
 * the party, and going past the last member starts the turn, which fills the queue. Waits, slides
 * and event scripts loop inside a single Update and share Tick. EQelBattleEnd can come out of
 * these loops, so code after a wait must not count on being reached.
 */
#include "shell/QS_Battle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/DataBaseObj.h"
#include "data/QD_Vocabulary.h"
#include "game/BattleSetup.h"
#include "game/GameDataUnit.h"
#include "game/MessagePool.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Screen.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"
#include "shell/GameMain.h"

TQelBattleScene* BattleScene = nullptr;

namespace {

constexpr uint8_t SceneGameOver = 7;
constexpr uint8_t SceneDebug = 8;
constexpr int BackdropWidth = 320, BackdropHeight = 160;

TOrvaneBoard& Screen() { return *OrvaneDraw->Board; }

void PlaySystemSound(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

}  // namespace

// Both agilities are raised to at least 1, so a zero cannot divide. Monsters 9 against party 8
// give 112.5, rounded to 112, and so a chance of 38; monsters at half the party's agility or less
// give the full 100.
int32_t BattleEscapeChance(int32_t monsterAgility, int32_t partyAgility)
{
    // The default rounding mode takes halves to the even neighbour.
    const double quotient = static_cast<double>(std::max(1, monsterAgility)) / std::max(1, partyAgility);
    const double ratio = std::nearbyint(100.0 * quotient);
    return static_cast<int32_t>(std::clamp(150.0 - ratio, 0.0, 100.0));
}

TQelBattleScene::TQelBattleScene()
{
    BattleScene = this;
    // Virtual dispatch inside a constructor stops at this class in any case; the qualified name
    // makes that plain.
    TQelBattleScene::Reset();
}

TQelBattleScene::~TQelBattleScene()
{
    // A scene built later has already put itself here, and destroying the older one must not wipe
    // that pointer.
    if (BattleScene == this)
        BattleScene = nullptr;
}

// Leaves the entry fields (group, backdrop name, escape, defeat and first strike flags, ResultRef)
// untouched, which is what lets StartBattle fill them before calling this.
void TQelBattleScene::Reset()
{
    TQelScene::Reset();
    Started = false;
    CommandState = bcPartyCommand;
    Backdrop.Clear();
    for (TQelWindow* window : BattleWindows())
        window->Close();
    ActorIndex = ItemTopRow = ItemCursor = EscapeChance = 0;
    CurrentActor = nullptr;
    TurnQueue.clear();
    if (LiveMonsters)
        LiveMonsters->Clear();
    if (LiveBattleScripter)
        LiveBattleScripter->Reset();
}

void TQelBattleScene::LoadBackdrop()
{
    Backdrop.SetSize(BackdropWidth, BackdropHeight);
    Backdrop.LoadFromFile(FindAssetFile(BackdropName, "Backdrop", PictureExtensions), true);
}

void TQelBattleScene::AbortBattle() { EndBattle(brAbort); }

void TQelBattleScene::Pass()
{
    MultiInput->Update();
    Tick();
    DrawFrame();
}

// The keys are looked at from pass `minimum` on, so Wait(4, 4) cannot be cut short: its passes run
// 0 to 3. Wait(0, 20) with decision already held leaves before a single frame is drawn.
void TQelBattleScene::Wait(int minimum, int maximum)
{
    OrvaneDraw->ResetClock();
    for (int pass = 0; pass < maximum; ++pass) {
        MultiInput->Update();
        if (pass >= minimum && (MultiInput->Pressed.load() & (btDecision | btShift)))
            break;
        Tick();
        DrawFrame();
    }
    // A held cancel keeps the message on the screen.
    while (MultiInput->Pressed.load() & btCancel)
        Pass();
    MultiInput->Flush();
}

// Neither reads input nor draws; the loops around it do both. It may not return, since the timer
// can end the battle from here.
void TQelBattleScene::Tick()
{
    LiveScreen->Update();
    LiveMonsters->Update();
    for (TQelWindow* window : BattleWindows())
        window->Update();
    MessageWindow->Update();
    LiveBattleScripter->Run();
    TQelgPartyInfo& party = *LivePartyInfo;
    // Waits and slides come through here as well, so the timer keeps running during messages and
    // can stop the battle in the middle of an action.
    if (party.TimerInBattle) {
        party.TickTimer();
        if (party.TimerSeconds() == 0)
            EndBattle(brAbort);
    }
    if (IsTestPlay && Host().IsKeyDown(VK_F9))
        RunDebugScene();
}

void TQelBattleScene::RunDebugScene()
{
    TQelScene* debug = FormQelGameMain ? FormQelGameMain->Scenes[SceneDebug].get() : nullptr;
    if (!debug)
        return;
    // The editor runs in a loop of its own; leaving it brings the battle back.
    LiveSystem->Scene = SceneDebug;
    TOrvaneDraw& display = *OrvaneDraw;
    // Tick is not called in this loop, so the battle stands still meanwhile. The scene number has
    // to be changed from within the loop to leave it; a display without a board ends it too.
    while (LiveSystem->Scene == SceneDebug && display.Board) {
        MultiInput->Update();
        debug->Update();
        // Once the lag reaches half the permitted maximum the picture is skipped, while the logic
        // and the frame pacing still run on each pass.
        if (display.GetLag() < display.MaxLag() / 2) {
            debug->Draw();
            display.Present();
        }
        display.WaitFrame();
    }
}

void TQelBattleScene::Update()
{
    try {
        if (!Started)
            StartBattle();
        Tick();
        const uint16_t triggered = MultiInput->Triggered.load();
        switch (CommandState) {
        case bcPartyCommand:
            if (triggered & btDecision)
                ChoosePartyCommand();
            break;
        case bcActorCommand:
            if (triggered & btDecision)
                ChooseActorCommand();
            else if (triggered & btCancel) {
                PlaySystemSound(LiveSystem->CancelSound());
                PreviousActor();
            }
            break;
        default:
            // Comes before the queue is looked at, so the outcome of the previous action is judged
            // here: a last monster felled in one Update brings victory in the next, before another
            // unit acts or the menu opens.
            RunBattleEvents();
            if (TurnQueue.empty()) {
                // Cleared once the whole first turn is done and not earlier, because ExecuteAction
                // drops monsters' actions for as long as it is set.
                FirstStrike = false;
                OpenPartyCommand();
            } else {
                // Taken off first: an action that starts a turn anew gets a fresh list.
                TQelgUnitItem* unit = TurnQueue.front();
                TurnQueue.erase(TurnQueue.begin());
                ExecuteAction(*unit);
            }
            break;
        }
    } catch (const EQelBattleEnd&) {
    }
}

void TQelBattleScene::ChoosePartyCommand()
{
    switch (PartyCommandWindow.CursorIndex) {
    case 0:
        PlaySystemSound(LiveSystem->DecisionSound());
        // NextActor adds one before it looks, so -1 makes it begin at slot 0. It also has to run
        // before the slide, as it sets up the actor window that then moves in.
        ActorIndex = -1;
        NextActor();
        SlideToActorCommands();
        break;
    case 1:
        PlaySystemSound(LiveSystem->DecisionSound());
        AutoBattle();
        break;
    default:
        if (CanEscape) {
            PlaySystemSound(LiveSystem->DecisionSound());
            Escape();
        } else {
            PlaySystemSound(LiveSystem->BuzzerSound());
        }
        break;
    }
}

void TQelBattleScene::ChooseActorCommand()
{
    PlaySystemSound(LiveSystem->DecisionSound());
    // The choice loops below run nested in this call, so the command cursor is stilled for their
    // duration and woken again if the player cancels.
    ActorCommandWindow.SetCursorActive(false);
    TQelgUnitActItem& action = CurrentActor->Action;
    bool chosen = true;
    switch (ActorCommandWindow.CursorIndex) {
    case 0:
        // The kind is written before a target is chosen. A cancelled choice leaves it half filled,
        // which does no harm because the same actor's next decision writes it again.
        action.Kind = akBasicAction;
        action.BasicType = baAttack;
        if (CurrentActor->AttacksAll())
            action.TargetScope = tkAllMonsters;
        else
            chosen = ChooseMonsterTarget();
        break;
    case 1:
        action.Kind = akSkillAction;
        chosen = ChooseSkill();
        break;
    case 2:
        action.Kind = akBasicAction;
        action.BasicType = baDefend;
        break;
    default:
        action.Kind = akItemAction;
        chosen = ChooseItem();
        break;
    }
    if (chosen)
        NextActor();
    else
        ActorCommandWindow.SetCursorActive(true);
}

std::array<TQelWindow*, 8> TQelBattleScene::BattleWindows()
{
    return {&StatusWindow, &PartyCommandWindow, &ActorCommandWindow, &SkillWindow,
            &ItemWindow,   &TargetWindow,       &MonsterWindow,      &LogWindow};
}

void TQelBattleScene::SetLog(int k, const std::string& text) { LogWindow.SetLine(k, text); }

void TQelBattleScene::ClearLog() { LogWindow.Setup(); }

void TQelBattleScene::TakeSetup()
{
    const TQelgBattleSetup& setup = BattleSetup;
    MonsterGroupId = setup.MonsterGroupId;
    BackdropName = setup.BackdropName;
    CanEscape = setup.CanEscape;
    DefeatContinues = setup.DefeatContinues;
    FirstStrike = setup.FirstStrike;
    ResultRef = std::make_unique<TQelgResultRef>(setup.ResultRef);
}

// The order matters: the monsters must be set up before their average agility is read, and Reset
// zeroes EscapeChance, so the chance is worked out after both.
void TQelBattleScene::StartBattle()
{
    TakeSetup();
    Reset();
    // Set after Reset, which clears it, and before the first wait. If the battle ends during the
    // opening messages, the next Update then does not begin it a second time.
    Started = true;
    LoadBackdrop();
    LiveMonsters->Setup(MonsterGroupId);
    LivePartyInfo->ResetTurns();
    LiveScreen->Flash(0, 0, 0, 0, 0);
    EscapeChance = BattleEscapeChance(LiveMonsters->AverageAgility(), LivePartyInfo->AverageAgility());
    ClearLog();
    ShowScreen(LiveSystem->BattleStartShowTransition());
    const TQelVocabulary& words = *DbVocabulary;
    MessagePool->Clear();
    for (int i = 0; i < LiveMonsters->Count(); ++i)
        if (LiveMonsters->At(i).Present)
            MessagePool->Add(LiveMonsters->At(i).GetName() + words.MonsterAppears);
    // Four appearance lines fill the log; the next four start on a cleared one.
    LogLine = 0;
    while (MessagePool->Count() > 0) {
        if (LogLine == 0) {
            ClearLog();
            Wait(4, 4);
        }
        SetLog(LogLine, MessagePool->Take());
        LogLine = (LogLine + 1) % 4;
        if (LogLine != 0 && MessagePool->Count() > 0)
            Wait(8, 8);
        else
            Wait(30, 90);
    }
    if (FirstStrike) {
        ClearLog();
        SetLog(0, words.FirstStrikeMessage);
        Wait(30, 90);
    }
    LogWindow.Close();
    OpenPartyCommand();
}

// Runs the battle events first, so it may end the battle instead of opening the menu.
void TQelBattleScene::OpenPartyCommand()
{
    RunBattleEvents();
    LogWindow.Close();
    // Nobody can take a command: NextActor passes over the whole party, gives each member an
    // automatic or empty action and starts the turn without a menu.
    if (!LivePartyInfo->AnyMemberCommandable()) {
        ActorIndex = -1;
        NextActor();
        return;
    }
    ActorCommandWindow.SetCursorVisible(false);
    StatusWindow.Setup();
    StatusWindow.X = 76;
    StatusWindow.SetCursorVisible(false);
    const TQelVocabulary& words = *DbVocabulary;
    PartyCommandWindow.Setup(0, 160, 76, 80, false);
    PartyCommandWindow.DrawText(8, 8, words.FightCommand, 0, true);
    PartyCommandWindow.DrawText(8, 24, words.AutoBattleCommand, 0, true);
    // Colour 3 marks escape as barred, but the entry can still be picked; ChoosePartyCommand then
    // answers with the buzzer.
    PartyCommandWindow.DrawText(8, 40, words.EscapeCommand, CanEscape ? 0 : 3, true);
    PartyCommandWindow.ItemCount = 3;
    PartyCommandWindow.SetCursorActive(true);
    CommandState = bcPartyCommand;
}

// The slot must hold a member, since CurrentActor is used at once. The window's left edge at 244
// plus its width of 76 meets the right edge of the 320 pixel screen.
void TQelBattleScene::OpenActorCommand(int32_t slot)
{
    PartyCommandWindow.SetCursorActive(false);
    CurrentActor = LivePartyInfo->Member(slot);
    StatusWindow.SetCursor(slot);
    StatusWindow.SetCursorVisible(true);
    StatusWindow.SetCursorActive(false);
    const TQelVocabulary& words = *DbVocabulary;
    ActorCommandWindow.Setup(244, 160, 76, 80, false);
    ActorCommandWindow.DrawText(8, 8, words.AttackCommand, 0, true);
    ActorCommandWindow.DrawText(8, 24, CurrentActor->SkillCommandName(), 0, true);
    ActorCommandWindow.DrawText(8, 40, words.DefendCommand, 0, true);
    ActorCommandWindow.DrawText(8, 56, words.ItemCommand, 0, true);
    ActorCommandWindow.ItemCount = 4;
    ActorCommandWindow.SetCursorActive(true);
    CommandState = bcActorCommand;
}

void TQelBattleScene::NextActor()
{
    for (;;) {
        ActorIndex += 1;
        if (ActorIndex >= LivePartyInfo->MemberCount) {
            StartTurn();
            return;
        }
        TQelgPlayerItem& member = *LivePartyInfo->Member(ActorIndex);
        if (member.IsCommandable()) {
            OpenActorCommand(ActorIndex);
            return;
        }
        // Written for each member passed over, as otherwise the kind left from an earlier turn
        // would be carried out again. In a party of three whose slot 1 cannot be commanded, slot 0
        // is followed by slot 2, and after that index 3 starts the turn.
        member.Action.Kind = member.IsAutoBattle() ? akAutoAction : akNoAction;
    }
}

void TQelBattleScene::PreviousActor()
{
    for (;;) {
        ActorIndex -= 1;
        if (ActorIndex < 0) {
            // Opening comes before the slide because it sets up the windows to be moved. It also
            // runs the battle events again, so stepping back from the first actor can start an
            // event page.
            OpenPartyCommand();
            SlideToPartyCommands();
            return;
        }
        if (LivePartyInfo->Member(ActorIndex)->IsCommandable()) {
            OpenActorCommand(ActorIndex);
            return;
        }
    }
}

// Tests for the end after drawing, so both end positions are shown. Sliding to the actor commands
// (i from 1 to 9) takes the party window from -12 to -76, the status window from 64 to 0 and the
// actor window from 308 to 244. Sliding back (8 to 0) ends at 0, 76 and 320, and the step turns
// negative by itself.
void TQelBattleScene::Slide(int first, int last, int partyX, int statusX, int actorX)
{
    OrvaneDraw->ResetClock();
    const int step = first <= last ? 1 : -1;
    for (int i = first;; i += step) {
        PartyCommandWindow.X = partyX - 8 * i;
        StatusWindow.X = statusX - 8 * i;
        ActorCommandWindow.X = actorX - 8 * i;
        Tick();
        DrawFrame();
        if (i == last)
            break;
    }
    MultiInput->Flush();
}

void TQelBattleScene::SlideToActorCommands() { Slide(1, 9, -4, 72, 316); }

void TQelBattleScene::SlideToPartyCommands() { Slide(8, 0, 0, 76, 320); }

void TQelBattleScene::AutoBattle()
{
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        LivePartyInfo->Member(slot)->Action.Kind = akAutoAction;
    StartTurn();
}

void TQelBattleScene::StartTurn()
{
    LivePartyInfo->CountTurn();
    if (FirstStrike) {
        for (int i = 0; i < LiveMonsters->Count(); ++i)
            LiveMonsters->At(i).Action.Kind = akNoAction;
    } else {
        LiveMonsters->ChooseActions();
    }
    StatusWindow.Close();
    PartyCommandWindow.Close();
    ActorCommandWindow.Close();
    ClearLog();
    // The queue holds plain pointers to units owned elsewhere. Fallen members are queued as well
    // and are dropped when their turn to act comes, so one revived in the meantime can still act.
    TurnQueue.clear();
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        TurnQueue.push_back(LivePartyInfo->Member(slot));
    for (int i = 0; i < LiveMonsters->Count(); ++i)
        if (LiveMonsters->At(i).Present)
            TurnQueue.push_back(&LiveMonsters->At(i));
    for (TQelgUnitItem* unit : TurnQueue)
        if (unit->Action.Kind == akAutoAction)
            unit->ChooseAutoAction();
    // Rolled once per unit ahead of the sort: values drawn inside the comparison would change
    // between calls and break the ordering that std::stable_sort requires.
    for (TQelgUnitItem* unit : TurnQueue)
        unit->RollActionOrder();
    // Stable, so that equal values keep the queue's order.
    std::stable_sort(TurnQueue.begin(), TurnQueue.end(),
                     [](const TQelgUnitItem* a, const TQelgUnitItem* b) { return a->ActionOrder > b->ActionOrder; });
    LiveBattleScripter->ResetPages();
    CommandState = bcExecuting;
}

// Lets a running script finish, checks for an end, then starts the next page, and repeats until no
// page starts. Returning normally therefore means that the battle goes on and no script is
// running.
void TQelBattleScene::RunBattleEvents()
{
    CheckBattleEnd();
    ClearLog();
    TQelgBattleScripter& scripter = *LiveBattleScripter;
    for (;;) {
        while (scripter.IsRunning()) {
            MultiInput->Update();
            Tick();
            if (scripter.IsRunning())
                DrawFrame();
        }
        // A script may have switched to the game over scene. That leaves the battle directly,
        // without going through EndBattle.
        if (LiveSystem->Scene == SceneGameOver)
            throw EQelBattleEnd();
        // Checked after each script, since its commands may have changed who is still standing.
        CheckBattleEnd();
        scripter.StartNextPage(MonsterGroupId);
        if (!scripter.IsRunning())
            return;
    }
}

// Defeat is tested first, so when both sides are down at once the party has lost. A party without
// members also counts as beaten, because allStopped starts out true.
void TQelBattleScene::CheckBattleEnd()
{
    TQelgPartyInfo& party = *LivePartyInfo;
    bool allStopped = true, anyAlive = false;
    for (int32_t slot = 0; slot < party.MemberCount; ++slot) {
        const TQelgPlayerItem& member = *party.Member(slot);
        allStopped = allStopped && member.HasStopCondition();
        anyAlive = anyAlive || member.IsAlive();
    }
    // A party knocked out by conditions that still allow acting is beaten too.
    if (allStopped || !anyAlive)
        Defeat();
    else if (LiveMonsters->AliveCount() == 0)
        Victory();
}

// Painted from back to front: backdrop, monsters, weather, battle windows, message window, timer.
// The tint and flash go into the backdrop's effect before it is drawn, or they would show a frame
// late.
void TQelBattleScene::Draw()
{
    TOrvaneBoard& board = Screen();
    board.Clear();
    LiveScreen->ApplyTintAndFlash(Backdrop.ScreenEffect);
    DrawSheet(board, LiveScreen->ShakeX, LiveScreen->ShakeY, {0, 0, BackdropWidth, BackdropHeight}, Backdrop);
    LiveMonsters->Draw(board);
    LiveScreen->DrawWeather();
    for (TQelWindow* window : BattleWindows())
        window->DrawWindow();
    MessageWindow->DrawWindow();
    const TQelgPartyInfo& party = *LivePartyInfo;
    if (party.TimerInBattle && party.TimerShown)
        LiveSystem->Graphic->DrawTimer(board, 4, 140, party.TimerFrames);
}
