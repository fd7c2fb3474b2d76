// How the hero starts map events: the decision key across counter tiles,
// touch by a blocked move and by the key, and the hero-touch of an event
// below the hero on arrival.

#include "FieldFixture.h"
#include "data/QD_Event.h"
#include "game/QGD_Party.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t CounterTile = 10001;
constexpr uint8_t ActionKey = 0, HeroTouch = 1, Touch = 2;
constexpr uint8_t BelowHero = 0;

struct HeroTriggersTest : FieldTest {
    // A 20 x 15 map; the hero at (2, 5) facing right.
    TQelMap& Street()
    {
        TQelMap& map = NewMap(1, 20, 15);
        SetUpperFlags(10000, 15);
        SetUpperFlags(CounterTile, pfCounter);
        return map;
    }
    // An event whose page has something to run.
    TQelEventItem& EventAt(int32_t id, int32_t x, int32_t y, uint8_t trigger, uint8_t layer = lySameAsHero)
    {
        TQelEventItem& event = AddEvent(1, id, x, y);
        TQelEventPageItem& page = *event.Pages.ItemByIndex(0);
        page.Trigger = trigger;
        page.Layer = layer;
        TScriptBuilder().Line(12410).End().Into(page);
        return event;
    }
    void EnterFacingRight()
    {
        Enter(1, 2, 5);
        Hero.MoveDirection = Hero.Facing = dirRight;
    }
};

TEST_F(HeroTriggersTest, TheDecisionKeyReachesAcrossUpToThreeCounterTiles)
{
    const struct Case {
        int Counters;
        int Distance;
        bool Starts;
    } cases[] = {
        {0, 1, true}, {0, 2, false}, {1, 2, true}, {3, 4, true}, {3, 5, false}, {4, 5, false}, {2, 4, false},
    };
    for (const Case& c : cases) {
        TQelMap& map = Street();
        for (int i = 1; i <= c.Counters; ++i) map.UpperLayer.Tiles[static_cast<size_t>(2 + i + 5 * 20)] = CounterTile;
        EventAt(1, 2 + c.Distance, 5, ActionKey);
        EnterFacingRight();
        Press(btDecision);
        EXPECT_EQ(Event(1).StartRequested != 0, c.Starts) << c.Counters << " counters, " << c.Distance << " ahead";
        EXPECT_EQ(Event(1).StartedByDecisionKey != 0, c.Starts);
    }
}

TEST_F(HeroTriggersTest, ACounterPassesOnlyTheDecisionKey)
{
    TQelMap& map = Street();
    map.UpperLayer.Tiles[static_cast<size_t>(3 + 5 * 20)] = CounterTile;
    EventAt(1, 4, 5, Touch);
    EnterFacingRight();
    Press(0, 6);
    EXPECT_EQ(Hero.X, 2);
    EXPECT_FALSE(Event(1).StartRequested);
    Press(btDecision);
    EXPECT_FALSE(Event(1).StartRequested);
}

TEST_F(HeroTriggersTest, ATouchEventStartsByABlockedMoveAndByTheKey)
{
    Street();
    EventAt(1, 3, 5, Touch);
    EnterFacingRight();
    Press(0, 6);
    EXPECT_EQ(Hero.X, 2);
    EXPECT_TRUE(Event(1).StartRequested);
    EXPECT_FALSE(Event(1).StartedByDecisionKey);

    Event(1).StartRequested = 0;
    Event(1).Paused = 0;
    Press(btDecision);
    EXPECT_TRUE(Event(1).StartRequested);
    EXPECT_TRUE(Event(1).StartedByDecisionKey);
}

TEST_F(HeroTriggersTest, AHeroTouchEventBelowTheHeroStartsWhenTheHeroArrivesOnIt)
{
    Street();
    EventAt(1, 3, 5, HeroTouch, BelowHero);
    EventAt(2, 5, 5, HeroTouch);  // on the hero's layer: only by walking against it
    EnterFacingRight();
    Press(0, 6);
    EXPECT_FALSE(Event(1).StartRequested);  // on the way
    RunFrames(15);
    EXPECT_EQ(Hero.X, 3);
    EXPECT_TRUE(Event(1).StartRequested);
    EXPECT_FALSE(Event(1).StartedByDecisionKey);
    EXPECT_FALSE(Event(2).StartRequested);
}

}  // namespace
