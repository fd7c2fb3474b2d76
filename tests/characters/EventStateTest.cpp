// Map event states: page choice, starts and touches, movement types, the
// parallel page and the stored form, on live maps built by the test.

#include "LiveMapFixture.h"
#include "data/QD_Event.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Event.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "support/RecordIo.h"
#include "support/ScriptedRandom.h"

#include <functional>

namespace {

// A probe in the slot of a comment line: the event id and decision-key flag
// of the frame that runs it.
constexpr int32_t ProbeCode = 12410;
// The probe handler is a plain function without state of its own, so it leaves its findings here.
// The fixture clears them before each test.
std::vector<std::pair<int32_t, uint8_t>> ProbeFrames;

void RecordFrame(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine&)
{
    ProbeFrames.emplace_back(frame.EventId, frame.StartedByDecisionKey);
}

// Points the live globals at objects of its own and swaps the probe command's handler for
// RecordFrame. Both reach beyond a single test, so the destructor has to undo them.
class EventStateTest : public LiveMapTest {
protected:
    EventStateTest()
    {
        Actors = std::make_unique<TQelgPlayer>();
        LiveActors = Actors.get();
        PartyInfo = std::make_unique<TQelgPartyInfo>();
        LivePartyInfo = PartyInfo.get();
        LiveScripter = &Scripter;
        ProbeFrames.clear();
        FReplaced = ReplaceCommandHandler(ProbeCode, RecordFrame);
    }
    ~EventStateTest() override
    {
        // This body runs before the members are destroyed, so the globals are null again by the
        // time the objects they pointed at go.
        ReplaceCommandHandler(ProbeCode, FReplaced);
        LiveScripter = nullptr;
        LivePartyInfo = nullptr;
        LiveActors = nullptr;
    }

    // A page of a map event with a script of its own.
    static TQelEventPageItem& Page(TQelEventItem& event, int32_t id, uint8_t trigger,
                                   const TScriptBuilder& script = TScriptBuilder().Line(10110, 0, "Hi").End())
    {
        // AddEvent has already given the event a page 1, so id 1 changes that page and a higher id
        // adds one. The default script has two lines because a page with a single line never
        // starts.
        TQelEventPageItem& page = event.Pages.GetOrCreate(id);
        page.Trigger = trigger;
        script.Into(page);
        return page;
    }

    std::unique_ptr<TQelgPlayer> Actors;
    std::unique_ptr<TQelgPartyInfo> PartyInfo;
    TQelgScripter Scripter;

private:
    TQelgCommandHandler FReplaced = nullptr;
};

}  // namespace

// Among the pages whose whole mask holds, the highest id wins. A mask with two bits needs both:
// switches 3 and 4 for page 2, the item and the hero for page 5.
TEST_F(EventStateTest, TheHighestPageWhoseConditionsHoldIsActive)
{
    NewMap(1, 10, 10);
    TQelEventItem& event = AddEvent(1, 1, 2, 2);
    Page(event, 1, 0);
    TQelEventPageItem& bySwitch = Page(event, 2, 0);
    bySwitch.Condition.ConditionMask = ecSwitchA | ecSwitchB;
    bySwitch.Condition.SwitchA = 3;
    bySwitch.Condition.SwitchB = 4;
    TQelEventPageItem& byVariable = Page(event, 3, 0);
    byVariable.Condition.ConditionMask = ecVariable;
    byVariable.Condition.VariableId = 2;
    byVariable.Condition.VariableValue = 10;
    TQelEventPageItem& byTimer = Page(event, 4, 0);
    byTimer.Condition.ConditionMask = ecTimer;
    byTimer.Condition.TimerSeconds = 30;
    TQelEventPageItem& byItem = Page(event, 5, 0);
    byItem.Condition.ConditionMask = ecItem | ecHero;
    byItem.Condition.ItemId = 1;
    byItem.Condition.HeroId = 1;
    // The timer condition holds once the seconds are down to the limit: 31 * 60 frames are 31 s
    // and keep page 4 off, while 30 * 60 + 59 = 1859 frames still count as 30 s and let it in. The
    // hero leaves so that the item can be tried alone first.
    PartyInfo->TimerFrames = 31 * 60;
    PartyInfo->RemoveMember(1);
    Enter(1, 0, 0);

    struct Step {
        const char* Name;
        std::function<void()> Change;
        int32_t Page;
    } steps[] = {
        {"no condition holds but the first", [] {}, 1},
        {"one switch of two", [] { LiveSystem->SetSwitch(3, 1); }, 1},
        {"both switches", [] { LiveSystem->SetSwitch(4, 1); }, 2},
        {"the variable at its value", [] { LiveSystem->SetVariable(2, 10); }, 3},
        {"the timer at 30 s", [] { LivePartyInfo->TimerFrames = 30 * 60 + 59; }, 4},
        {"the item without the hero", [] { LivePartyInfo->AddItem(1, 1); }, 4},
        {"and the hero", [] { LivePartyInfo->AddMember(1); }, 5},
    };
    // The changes add up, so lower pages still hold when a higher one takes over.
    for (const Step& step : steps) {
        step.Change();
        Live.Events.RefreshPages();
        EXPECT_EQ(Event(1).ActivePageId(), step.Page) << step.Name;
    }
    // No page at all: invisible and passable.
    TQelEventPage& pages = CurrentMap->Events.FindById(1)->Pages;
    // Switch 9 is never set, so no page can hold now. Through is cleared afterwards so that its
    // final 1 has to come from the refresh.
    for (int i = 0; i < pages.Count(); ++i) {
        pages.ItemByIndex(i)->Condition.ConditionMask = ecSwitchA;
        pages.ItemByIndex(i)->Condition.SwitchA = 9;
    }
    Event(1).Through = 0;
    Live.Events.RefreshPages();
    EXPECT_EQ(Event(1).ActivePageId(), 0);
    EXPECT_EQ(Event(1).Trigger(), etNone);
    EXPECT_EQ(Event(1).Through, 1);
}

TEST_F(EventStateTest, APageGivesItsGraphicAndMovementAndAOneLinePageNeverStarts)
{
    NewMap(1, 10, 10);
    TQelEventItem& event = AddEvent(1, 1, 4, 4);
    // The script is a lone end line. Start ignores such a page, and no request is left for the
    // scripter.
    TQelEventPageItem& page = Page(event, 1, etActionKey, TScriptBuilder().End());
    page.CharSetName = "Walker";
    page.CharIndex = 2;
    page.InitialFacing = dirLeft;
    page.Translucent = 1;
    page.AnimType = atFixedDirection;
    page.MoveFrequency = 5;
    page.Layer = lySameAsHero;
    Enter(1, 0, 0);
    TQelgEventItem& state = Event(1);
    EXPECT_EQ(state.CharSet, "Walker");
    EXPECT_EQ(state.CharIndex, 2);
    EXPECT_EQ(state.Facing, dirLeft);
    // The page's Translucent flag becomes transparency level 3, and its fixed-direction animation
    // becomes the locked facing checked next.
    EXPECT_EQ(state.Transparency, 3);
    EXPECT_EQ(state.FacingLocked, 1);
    EXPECT_EQ(state.StopLimit, StopTimeOfFrequency(5));
    state.Start();
    EXPECT_EQ(state.StartRequested, 0);
}

TEST_F(EventStateTest, AStartTurnsTheFacingTowardTheHeroAndTheRunsEndTurnsItBack)
{
    NewMap(1, 10, 10);
    TQelEventItem& event = AddEvent(1, 1, 4, 4);
    Page(event, 1, etActionKey, TScriptBuilder().Line(ProbeCode).End()).InitialFacing = dirDown;
    Enter(1, 1, 4);
    TQelgEventItem& state = Event(1);
    // The hero at (1, 4) is to the left of the event at (4, 4). Start turns Facing that way but
    // leaves MoveDirection alone, and pauses the event until the run ends.
    state.Start();
    state.StartedByDecisionKey = 1;
    EXPECT_EQ(state.StartRequested, 1);
    EXPECT_EQ(state.Paused, 1);
    EXPECT_EQ(state.Facing, dirLeft);
    EXPECT_EQ(state.MoveDirection, dirDown);
    Scripter.Update();
    // The run took the request and ran to its end in this frame.
    EXPECT_EQ(ProbeFrames, (std::vector<std::pair<int32_t, uint8_t>>{{1, 1}}));
    EXPECT_FALSE(Scripter.IsRunning());
    EXPECT_EQ(state.StartRequested, 0);
    EXPECT_EQ(state.Paused, 0);
    EXPECT_EQ(state.Facing, dirDown);
}

TEST_F(EventStateTest, TheSamePageKeepsItsParallelScriptAndAnotherResetsIt)
{
    NewMap(1, 10, 10);
    TQelEventItem& event = AddEvent(1, 1, 4, 4);
    Page(event, 1, etParallel, TScriptBuilder().Line(12410).Line(12410).Line(11410, 0, "", {0}).End());
    // SwitchA keeps its default, switch 1. Turning on switch 2 below therefore leaves page 1
    // active, and turning on 1 brings in page 2.
    Page(event, 2, etParallel).Condition.ConditionMask = ecSwitchA;
    Enter(1, 0, 0);
    TQelgEventItem& state = Event(1);
    state.Update();
    ASSERT_TRUE(state.Interpreter->IsRunning());
    // A position set by hand tells a script that goes on from one that was started again.
    state.Interpreter->TopFrame().ProgramCounter = 2;
    LiveSystem->SetSwitch(2, 1);
    Live.Events.RefreshPages();
    EXPECT_EQ(state.Interpreter->TopFrame().ProgramCounter, 2) << "the same page goes on";
    LiveSystem->SetSwitch(1, 1);
    Live.Events.RefreshPages();
    EXPECT_EQ(state.ActivePageId(), 2);
    EXPECT_FALSE(state.Interpreter->IsRunning()) << "another page stops the script";
}

// Event 1 lies below the hero on the same tile and is started by CheckHeroTouch. Event 2 shares
// the hero's layer, cannot enter its tile, and is started by the failed move itself.
TEST_F(EventStateTest, TouchEventsStartOnTheHerosTileBelowAndByBumpingOnItsLayer)
{
    NewMap(1, 10, 10);
    Page(AddEvent(1, 1, 3, 3), 1, etTouch).Layer = lyBelowHero;
    TQelEventPageItem& walker = Page(AddEvent(1, 2, 6, 3), 1, etTouch);
    walker.Layer = lySameAsHero;
    Enter(1, 3, 3);
    Event(1).CheckHeroTouch();
    EXPECT_EQ(Event(1).StartRequested, 1);
    Hero.SetPosition(1, 7, 3);
    Event(2).Move(dirRight);
    EXPECT_EQ(Event(2).MoveLeft, 0);
    EXPECT_EQ(Event(2).StartRequested, 1);
    // Not while a script runs.
    Event(1).StartRequested = 0;
    // Even a script with just an end line counts as running until the scripter is updated, and
    // that is enough to hold the touch back.
    Scripter.Push(TScriptBuilder().End().List(), 0);
    Hero.SetPosition(1, 3, 3);
    Event(1).CheckHeroTouch();
    EXPECT_EQ(Event(1).StartRequested, 0);
}

TEST_F(EventStateTest, AnAutoStartPageRequestsItsRunAgainOnceItEnds)
{
    NewMap(1, 10, 10);
    Page(AddEvent(1, 1, 3, 3), 1, etAutoStart, TScriptBuilder().Line(ProbeCode).End());
    Enter(1, 0, 0);
    for (int run = 0; run < 2; ++run) {
        RunFrames(1);
        EXPECT_EQ(Event(1).StartRequested, 1) << run;
        Scripter.Update();
        EXPECT_EQ(Event(1).StartRequested, 0) << run;
    }
    EXPECT_EQ(ProbeFrames.size(), 2u);
}

TEST_F(EventStateTest, ARandomMoverInACorridorRetriesItsTurnUntilItsRestRunsOut)
{
    // A corridor one tile wide from top to bottom: only up and down are open.
    TQelMap& map = NewMap(1, 3, 5);
    // Tile 5000 is open on all four edges and 5001 on none. The loop lays 5001 in columns 0 and 2
    // of each row, at y * 3 and y * 3 + 2, and leaves column 1 as the corridor.
    SetLowerFlags(5000, 0x0F);
    SetLowerFlags(5001, 0);
    for (int32_t y = 0; y < 5; ++y) {
        map.LowerLayer.Tiles[static_cast<size_t>(y * 3)] = 5001;
        map.LowerLayer.Tiles[static_cast<size_t>(y * 3 + 2)] = 5001;
    }
    TQelEventPageItem& page = Page(AddEvent(1, 1, 1, 2), 1, etActionKey);
    page.MoveType = 1;
    page.MoveFrequency = 8;  // a rest of 0 frames
    {
        // Entering the map draws the first rest, so the scripted numbers must be in place before
        // Enter.
        TScriptedRandom draws;
        draws.Expect(4, 0);  // the page's first rest
        Enter(1, 1, 4);
    }
    TQelgEventItem& mover = Event(1);
    EXPECT_EQ(mover.StopLimit, 0);
    mover.MoveDirection = mover.Facing = dirDown;
    {
        // Turn left from down is right: a wall; the direction comes back.
        TScriptedRandom draws;
        // The draw out of 10 picks the move: in this test 0 turns left, 2 turns right and 5 goes
        // straight on.
        draws.Expect(10, 0);
        mover.DecideNextMove();
        EXPECT_EQ(mover.MoveLeft, 0);
        EXPECT_EQ(mover.MoveDirection, dirDown);
        EXPECT_EQ(mover.Facing, dirDown);
    }
    {
        // Once the stop counter reaches the rest + 60 it keeps the new direction.
        TScriptedRandom draws;
        draws.Expect(10, 2);
        // The rest is 0, so 0 + 60 is where the mover gives up: it stays turned to the wall on its
        // left, and the counter starts over.
        mover.StopCounter = 60;
        mover.DecideNextMove();
        EXPECT_EQ(mover.MoveDirection, dirLeft);
        EXPECT_EQ(mover.StopCounter, 0);
    }
    {
        // Forward is open: a step, and a new rest drawn.
        TScriptedRandom draws;
        // The step leads from (1, 2) up to (1, 1). At frequency 8 the rest drawn as 1 comes to 0
        // frames, just like the 0 drawn on entering.
        draws.Expect(10, 5).Expect(4, 1);
        mover.MoveDirection = dirUp;
        mover.DecideNextMove();
        EXPECT_EQ(mover.MoveLeft, 256);
        EXPECT_EQ(mover.Y, 1);
        EXPECT_EQ(mover.StopLimit, 0);
    }
}

TEST_F(EventStateTest, StatesLoadOnlyIntoTheMapVersionTheyWereSavedOn)
{
    NewMap(1, 10, 10);
    Page(AddEvent(1, 1, 3, 3), 1, etActionKey);
    Enter(1, 0, 0);
    Event(1).X = 7;
    Event(1).RoutePosition = 4;
    const std::vector<uint8_t> bytes = SaveBytes(Live.Events);
    // Changed after the save, so that the 7 checked below has to come from the stored bytes.
    Event(1).X = 1;
    LoadBytes(Live.Events, bytes);
    EXPECT_EQ(Event(1).X, 7);
    EXPECT_EQ(Event(1).RoutePosition, 4);
    EXPECT_EQ(Event(1).ActivePageId(), 1);
}

// Nothing here calls RefreshPages: the route's switch command and the timer's change of second
// must each choose the pages anew. Page 1 is the one AddEvent made.
TEST_F(EventStateTest, RouteSwitchesAndTheTimerRechooseThePages)
{
    NewMap(1, 10, 10);
    TQelEventItem& event = AddEvent(1, 1, 3, 3);
    Page(event, 2, etActionKey).Condition.ConditionMask = ecSwitchA;
    event.Pages.FindById(2)->Condition.SwitchA = 4;
    TQelEventPageItem& hurry = Page(event, 3, etActionKey);
    hurry.Condition.ConditionMask = ecTimer;
    hurry.Condition.TimerSeconds = 30;
    PartyInfo->SetTimer(31);
    Enter(1, 0, 0);
    EXPECT_EQ(Event(1).ActivePageId(), 1);
    Force(Event(1), TRouteBuilder().Switch(32, 4));
    RunFrames(1);
    EXPECT_EQ(Event(1).ActivePageId(), 2);

    // The timer's displayed second turns from 31 to 30.
    PartyInfo->StartTimer(false, false);
    for (int frame = 0; frame < 60; ++frame)
        PartyInfo->TickTimer();
    EXPECT_EQ(PartyInfo->TimerSeconds(), 30);
    EXPECT_EQ(Event(1).ActivePageId(), 3);
}

TEST_F(EventStateTest, StatesOfAnotherMapVersionAreDropped)
{
    // Reports a mismatch whatever the counters say, so the load's refusal is tested apart from the
    // comparison of stamps.
    struct TOtherVersion : TQelgScriptMap {
        bool SavedMapStampMatches() override { return false; }
    } otherVersion;
    NewMap(1, 10, 10);
    Page(AddEvent(1, 1, 3, 3), 1, etParallel);
    Enter(1, 0, 0);
    Event(1).Update();
    Event(1).X = 7;
    const std::vector<uint8_t> bytes = SaveBytes(Live.Events);
    Event(1).X = 3;
    // With the interpreter stopped here, it can run again below only if the load brought its frame
    // back.
    Event(1).Interpreter->Reset();
    TQelgScriptMap* before = ScriptMap;
    ScriptMap = &otherVersion;
    LoadBytes(Live.Events, bytes);
    // ScriptMap is a global and otherVersion a local, so the old pointer must be back before the
    // test ends. The second load takes the same bytes, which shows that the stamp alone made the
    // first one drop them.
    ScriptMap = before;
    EXPECT_EQ(Event(1).X, 3) << "the set-up's state stays";
    EXPECT_FALSE(Event(1).Interpreter->IsRunning());
    LoadBytes(Live.Events, bytes);
    EXPECT_EQ(Event(1).X, 7);
    EXPECT_TRUE(Event(1).Interpreter->IsRunning()) << "the parallel page's frame was saved with it";
}

// The hero carries the save counters of the map and the database, and a stamp matches when they
// agree with the current ones. Loading event states depends on the map's stamp: one counter off
// keeps X at 3, and once saving the hero has renewed the counters the same bytes give 7.
TEST_F(EventStateTest, TheHerosStampsNameTheMapAndDatabaseVersionsOfASave)
{
    NewMap(1, 10, 10);
    Page(AddEvent(1, 1, 3, 3), 1, etActionKey);
    Enter(1, 0, 0);
    TQelgScriptMap& stamps = *ScriptMap;
    Event(1).X = 7;
    const std::vector<uint8_t> bytes = SaveBytes(Live.Events);
    Event(1).X = 3;
    Hero.MapSaveCounter = Map.SaveCounter + 1;
    EXPECT_FALSE(stamps.SavedMapStampMatches());
    LoadBytes(Live.Events, bytes);
    EXPECT_EQ(Event(1).X, 3) << "saved on another version of the map";
    SaveBytes(Hero);  // a save stamps the hero with the versions it was made on
    EXPECT_TRUE(stamps.SavedMapStampMatches());
    EXPECT_TRUE(stamps.SavedDatabaseStampMatches());
    LoadBytes(Live.Events, bytes);
    EXPECT_EQ(Event(1).X, 7);
    Hero.DatabaseSaveCounter = DbSystem->SaveCounter + 1;
    EXPECT_FALSE(stamps.SavedDatabaseStampMatches());
    // Without a hero there are no counters to compare, and the answer is a plain no. The pointer
    // is put back afterwards because other code shares it.
    LiveHero = nullptr;
    EXPECT_FALSE(stamps.SavedMapStampMatches()) << "no hero, no save to match";
    LiveHero = &Hero;
}
