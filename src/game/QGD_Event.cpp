#include "game/QGD_Event.h"

#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"
#include "host/Random.h"

namespace {

enum : uint8_t { mtFixed, mtRandom, mtVertical, mtHorizontal, mtTowardHero, mtAwayFromHero, mtCustomRoute };

bool ConditionHolds(const TQelEventCondition& condition)
{
    const uint8_t mask = condition.ConditionMask;
    if ((mask & ecSwitchA) && !LiveSystem->GetSwitch(condition.SwitchA))
        return false;
    if ((mask & ecSwitchB) && !LiveSystem->GetSwitch(condition.SwitchB))
        return false;
    if ((mask & ecVariable) && LiveSystem->GetVariable(condition.VariableId) < condition.VariableValue)
        return false;
    if ((mask & ecItem) && !LivePartyInfo->IsItemOwned(condition.ItemId))
        return false;
    if ((mask & ecHero) && !LivePartyInfo->HasMember(condition.HeroId))
        return false;
    if ((mask & ecTimer) && LivePartyInfo->TimerSeconds() > condition.TimerSeconds)
        return false;
    return true;
}

// A random mover's rest after a step: three to six fifths of its frequency's.
int32_t RandomRest(int32_t stopTime) { return (Random(4) + 3) * stopTime / 5; }

}  // namespace

TQelgEventItem::TQelgEventItem(int32_t id) : TQelgCharacter(id), Interpreter(std::make_unique<TQelgRegularScripter>())
{
    TQelgEventItem::Reset();
}

TQelgEventItem::~TQelgEventItem() = default;

void TQelgEventItem::Describe(int32_t id, TCatalogVarData& varData, bool reading)
{
    switch (id) {
    case 101: varData.InitBoolean(StartRequested, false); break;
    case 102: varData.InitInteger(RoutePosition, 0); break;
    case 103: varData.InitBoolean(StartedByDecisionKey, false); break;
    case 108: varData.InitObject(*Interpreter); break;
    default: TQelgCharacter::Describe(id, varData, reading); break;
    }
}

void TQelgEventItem::Reset()
{
    TQelgCharacter::Reset();
    EventRecord = CurrentMap ? CurrentMap->Events.FindById(Id) : nullptr;
    ActivePage = nullptr;
    if (EventRecord) {
        X = EventRecord->X;
        Y = EventRecord->Y;
    }
    StartRequested = 0;
    RoutePosition = 0;
    StartedByDecisionKey = 0;
    ChoosePage();
}

void TQelgEventItem::LoadFromStream(TReadStream& stream)
{
    TQelgCharacter::LoadFromStream(stream);
    EventRecord = CurrentMap ? CurrentMap->Events.FindById(Id) : nullptr;
    ChoosePage();
}

int32_t TQelgEventItem::ActivePageId() const { return ActivePage ? ActivePage->Id : 0; }

int32_t TQelgEventItem::Trigger() const { return ActivePage ? int32_t{ActivePage->Trigger} : int32_t{etNone}; }

void TQelgEventItem::ChoosePage()
{
    // Pages by position from the last: the highest page that holds wins.
    const TQelEventPageItem* chosen = nullptr;
    for (int i = EventRecord ? EventRecord->Pages.Count() - 1 : -1; i >= 0 && !chosen; --i) {
        const TQelEventPageItem* page = EventRecord->Pages.ItemByIndex(i);
        if (ConditionHolds(page->Condition))
            chosen = page;
    }
    if (!chosen) {
        StartRequested = 0;
        Paused = 0;
        ActivePage = nullptr;
        Through = 1;
        return;
    }
    if (chosen != ActivePage)
        ApplyPage(*chosen);
}

void TQelgEventItem::ApplyPage(const TQelEventPageItem& page)
{
    const TQelEventPageItem* old = ActivePage;
    ActivePage = &page;
    StartRequested = 0;
    Paused = 0;
    CharSet = page.CharSetName;
    CharIndex = page.CharIndex;
    if (MoveLeft == 0 && (!old || old->InitialFacing != page.InitialFacing || old->Pattern != page.Pattern))
        MoveDirection = Facing = page.InitialFacing;
    if (page.AnimType == atFixedGraphic || page.AnimType == atSpin)
        Frame = page.Pattern;
    Transparency = page.Translucent ? 3 : 0;
    Frequency = page.MoveFrequency;
    Layer = page.Layer;
    NoOverlap = page.NoEventOverlap;
    AnimationType = page.AnimType;
    Speed = page.MoveSpeed;
    FacingLocked = page.AnimType == atFixedDirection || page.AnimType == atFixedContinuous ||
                   page.AnimType == atFixedGraphic;
    if (FacingLocked)
        Facing = page.InitialFacing;
    const int32_t stopTime = StopTimeOfFrequency(Frequency);
    if (page.MoveType == mtRandom)
        StopLimit = RandomRest(stopTime);
    else if (page.MoveType == mtCustomRoute)
        StopLimit = stopTime / 2;
    else
        StopLimit = stopTime;
    // A route with the same commands goes on where it was.
    if (!old || !old->MoveRoute.SameCommands(page.MoveRoute))
        RoutePosition = 0;
    Through = RouteThrough;
    Interpreter->Reset();
}

void TQelgEventItem::Start()
{
    if (!Active || StartRequested || !ActivePage)
        return;
    // A page holding only its closing line has nothing to run.
    if (ActivePage->Lines.Count() <= 1)
        return;
    StartRequested = 1;
    Paused = 1;
    const int32_t trigger = Trigger();
    if (trigger <= etTouch && !FacingLocked && ActivePage->AnimType != atSpin) {
        // The facing shows the hero; the direction stays, so that the end of
        // the run turns the event back.
        const uint8_t direction = MoveDirection;
        FaceHero();
        Facing = MoveDirection;
        MoveDirection = direction;
    }
}

void TQelgEventItem::Start(bool byDecisionKey)
{
    Start();
    StartedByDecisionKey = byDecisionKey;
}

void TQelgEventItem::CheckHeroTouch()
{
    if (MainScriptRunning())
        return;
    if (LiveHero->X == X && LiveHero->Y == Y && Layer != lySameAsHero && Trigger() == etTouch &&
        !LiveHero->ForcedActive) {
        StopCounter = 0;
        Start();
        StartedByDecisionKey = 0;
    }
}

void TQelgEventItem::CheckBump()
{
    if (MainScriptRunning() || Layer != lySameAsHero || Trigger() != etTouch)
        return;
    const int32_t d = MoveDirection;
    const int32_t dx = (d == dirRight || d == dirUpRight || d == dirDownRight) ? 1
                       : (d == dirLeft || d == dirDownLeft || d == dirUpLeft) ? -1
                                                                             : 0;
    const int32_t dy = (d == dirUp || d == dirUpRight || d == dirUpLeft) ? -1
                       : (d == dirDown || d == dirDownRight || d == dirDownLeft) ? 1
                                                                               : 0;
    if (LiveHero->X == LiveMap->WrapX(X + dx) && LiveHero->Y == LiveMap->WrapY(Y + dy)) {
        StopCounter = 0;
        Start();
        StartedByDecisionKey = 0;
    }
}

void TQelgEventItem::Move(int32_t direction)
{
    TQelgCharacter::Move(direction);
    if (MoveLeft == 0)
        CheckBump();
}

void TQelgEventItem::DecideNextMove()
{
    if (!ActivePage)
        return;
    RunRoute(ForcedRoute, ForcedIndex, true);
    if (Trigger() == etAutoStart) {
        Start();
        StartedByDecisionKey = 0;
    }
    if (MoveLeft > 0)
        return;
    CheckHeroTouch();
    const int32_t moveType = ActivePage->MoveType;
    if (Paused || ForcedActive || moveType == mtFixed || StopCounter < StopLimit ||
        (MainScriptRunning() && !LiveSystem->EventsMoveWhileRunning))
        return;
    const uint8_t direction = MoveDirection;
    if (moveType == mtCustomRoute) {
        RunRoute(ActivePage->MoveRoute, RoutePosition, false);
        return;
    }
    if (moveType == mtRandom) {
        const int32_t r = Random(10);
        if (r >= 8) {
            StopCounter = Random(StopLimit);
            return;
        }
        if (r <= 1)
            TurnLeft();
        else if (r <= 3)
            TurnRight();
        else if (r == 4)
            TurnAround();
        Move(MoveDirection);
    } else {
        MoveByType(moveType);
    }
    const int32_t stopTime = StopTimeOfFrequency(Frequency);
    if (MoveLeft == 0) {
        if (StartRequested || StopCounter >= stopTime + 60) {
            StopCounter = 0;
        } else {
            // The turn is tried again next time.
            MoveDirection = direction;
            if (!FacingLocked)
                Facing = direction;
        }
        return;
    }
    StopLimit = moveType == mtRandom ? RandomRest(stopTime) : stopTime;
}

void TQelgEventItem::MoveByType(int32_t moveType)
{
    switch (moveType) {
    case mtVertical:
    case mtHorizontal: {
        const bool vertical = moveType == mtVertical;
        if (vertical && MoveDirection != dirUp && MoveDirection != dirDown)
            MoveDirection = dirDown;
        if (!vertical && MoveDirection != dirRight && MoveDirection != dirLeft)
            MoveDirection = dirRight;
        Move(MoveDirection);
        if (MoveLeft == 0 && StopCounter >= StopTimeOfFrequency(Frequency) + 20) {
            TurnAround();
            Move(MoveDirection);
        }
        break;
    }
    case mtTowardHero:
    case mtAwayFromHero:
        if (!IsOnScreen()) {
            FaceRandom();
        } else {
            const int32_t r = Random(10);
            if (r == 0)
                FaceRandom();
            else if (r >= 2)
                moveType == mtTowardHero ? FaceHero() : FaceAwayFromHero();
        }
        Move(MoveDirection);
        break;
    }
}

void TQelgEventItem::UpdateFacing()
{
    if (ActivePage && ActivePage->AnimType != atSpin)
        TQelgCharacter::UpdateFacing();
}

void TQelgEventItem::Update()
{
    if (!Active || !ActivePage)
        return;
    if (Trigger() == etParallel) {
        if (!Interpreter->IsRunning())
            Interpreter->Start(Id, ActivePage->Lines);
        Interpreter->Run();
    }
    TQelgCharacter::Update();
}

void TQelgEventItem::Draw()
{
    if (ActivePage)
        TQelgCharacter::Draw();
}

TQelgEvent::TQelgEvent()
{
    LiveHooks.RefreshMapEventPages = [] {
        if (LiveMap)
            LiveMap->Events.RefreshPages();
    };
}

void TQelgEvent::RefreshPages()
{
    for (int i = 0; i < Count(); ++i)
        ItemByIndex(i)->ChoosePage();
}

void TQelgEvent::LoadFromStream(TReadStream& stream)
{
    if (ScriptMap->SavedMapStampMatches())
        TCatalog::LoadFromStream(stream);
}
