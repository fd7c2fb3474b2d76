/*
 * Feeds hand-built chunk bodies to event conditions, pages, map events and common events, and
 * checks both the fields the chunks set and the reset values left elsewhere. The round trips run
 * the other way: a filled catalog goes through SaveBytes, the bytes load into a fresh catalog, and
 * CatalogDifference must come back empty. The last test covers lookups that raise an exception
 * with a fixed message.
 */
#include "data/QD_CmnEvent.h"
#include "data/QD_Event.h"
#include "support/ChunkWriter.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "support/ScriptBuilder.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

namespace {

// The reader starts from hero 1 while the writer leaves out hero 0, so a hero of 0 cannot survive
// a save and a load. The two defaults have to be changed together or not at all.
TEST(EventCondition, AbsentChunksLeaveResetValuesThatDifferFromTheirDefaults)
{
    TQelEventCondition condition;
    LoadBytes(condition, TChunkWriter().Chunk(1, {ecHero}).End());
    EXPECT_EQ(condition.ConditionMask, ecHero);
    EXPECT_EQ(condition.HeroId, 1) << "no chunk 7 asks for hero 1";

    condition.HeroId = 0;
    std::vector<uint8_t> body = SaveBytes(condition);
    EXPECT_EQ(body, TChunkWriter().Chunk(1, {ecHero}).End().Result()) << "hero 0 is left out";
    TQelEventCondition loaded;
    LoadBytes(loaded, body);
    EXPECT_EQ(loaded.HeroId, 1) << "and so reads back as hero 1";
}

TEST(EventPage, BodiesWithFewChunksKeepTheRestAtReset)
{
    TQelEventPageItem autoStart(1);
    LoadBytes(autoStart, TChunkWriter().Chunk(33, {3}).End());
    EXPECT_EQ(autoStart.Trigger, 3);
    EXPECT_EQ(autoStart.CharSetName, "");
    EXPECT_EQ(autoStart.InitialFacing, 2);
    EXPECT_EQ(autoStart.Pattern, 1);
    EXPECT_EQ(autoStart.MoveFrequency, 3);
    EXPECT_EQ(autoStart.MoveSpeed, 3);
    EXPECT_EQ(autoStart.MoveRoute.Repeat, 1);
    EXPECT_EQ(autoStart.Condition.SwitchA, 1);
    // A body without a script still yields one line with command code 0. The assertion stops the
    // test before Line(0) is read from an empty list.
    ASSERT_EQ(autoStart.Lines.Count(), 1);
    EXPECT_EQ(autoStart.Lines.Line(0).CommandCode, 0);

    TQelEventPageItem wrongFacing(1);
    // Chunk 23 carries two bytes where the facing takes one. The reader must step over it by its
    // stated length, or chunk 24 would be read from the wrong place.
    LoadBytes(wrongFacing, TChunkWriter().Chunk(23, {1, 0}).IntegerChunk(24, 2).End());
    EXPECT_EQ(wrongFacing.InitialFacing, 2) << "a 2-byte facing block is ignored";
    EXPECT_EQ(wrongFacing.Pattern, 2) << "and the next chunk is read";
}

// Every field away from its reset value, so that a lost chunk shows.
void FillPage(TQelEventPageItem& page, int32_t seed)
{
    // Item and hero ids are filled below although the mask selects neither, because stored values
    // must not depend on the mask. Deriving the ids from the seed also makes swapped pages show
    // up.
    page.Condition.ConditionMask = ecSwitchA | ecVariable | ecTimer;
    page.Condition.SwitchA = seed + 1;
    page.Condition.SwitchB = seed + 2;
    page.Condition.VariableId = seed + 3;
    // A negative number checks that the sign survives the variable-length integer.
    page.Condition.VariableValue = -seed;
    page.Condition.ItemId = seed + 4;
    page.Condition.HeroId = seed + 5;
    page.Condition.TimerSeconds = 90;
    page.CharSetName = "People" + std::to_string(seed);
    page.CharIndex = 7;
    page.InitialFacing = 3;
    page.Pattern = 0;
    page.Translucent = 1;
    page.MoveType = 6;
    page.MoveFrequency = 8;
    page.Trigger = 4;
    page.Layer = 1;
    page.NoEventOverlap = 1;
    page.AnimType = 5;
    page.MoveSpeed = 6;
    TRouteBuilder().Move(1).Switch(33, seed).Move(2).Into(page.MoveRoute);
    page.MoveRoute.Skippable = 1;
    TScriptBuilder().Line(10110, 0, "Event " + std::to_string(seed), {seed}).End().Into(page);
}

TEST(MapEvent, EveryFieldRoundTrips)
{
    TQelEvent events;
    // The gap between 2 and 5 shows that ids are stored and not rebuilt from positions.
    for (int32_t id : {1, 2, 5}) {
        TQelEventItem& event = events.GetOrCreate(id);
        event.Name = "EV" + std::to_string(id);
        event.X = id * 3;
        // Values such as 401 do not fit in one byte, so a coordinate cut to 8 bits would be
        // noticed.
        event.Y = 400 + id;
        for (int32_t page = 1; page <= id; ++page) FillPage(event.Pages.GetOrCreate(page), id * 10 + page);
    }
    std::vector<uint8_t> bytes = SaveBytes(events);

    TQelEvent loaded;
    EXPECT_EQ(LoadBytes(loaded, bytes), bytes.size());
    EXPECT_EQ(CatalogDifference(events, loaded), "");
    // Indexes count from 0 and ids from 1, so index 4 is page 5. Its seed was 5 * 10 + 5 = 55,
    // which gives the text "Event 55", switch 55 and hero 55 + 5 = 60.
    TQelEventPageItem& page = loaded.EventById(5).Pages.PageByIndex(4);
    EXPECT_EQ(page.Id, 5);
    EXPECT_EQ(page.Lines.Line(0).Text, "Event 55");
    EXPECT_EQ(page.MoveRoute.Command(1).SwitchId, 55);
    EXPECT_EQ(page.Condition.HeroId, 60);
}

TEST(MapEvent, BodyWithoutPagesKeepsItsDefaultPage)
{
    TQelEventItem event(4);
    LoadBytes(event, TChunkWriter().StringChunk(1, "Door").IntegerChunk(2, 9).End());
    EXPECT_EQ(event.Name, "Door");
    EXPECT_EQ(event.X, 9);
    EXPECT_EQ(event.Y, 0);
    ASSERT_EQ(event.Pages.Count(), 1);
    EXPECT_EQ(event.Pages.PageById(1).Trigger, 0);

    // A stored page list replaces the default page.
    TQelEventItem twoPages(4);
    // The list holds a count of 2, then ids 2 and 3, each with an empty body. Finding id 2 at
    // index 0 shows that page 1 is gone.
    LoadBytes(twoPages, TChunkWriter().Chunk(5, TChunkWriter().Ber(2).Ber(2).End().Ber(3).End()).End());
    ASSERT_EQ(twoPages.Pages.Count(), 2);
    EXPECT_EQ(twoPages.Pages.PageByIndex(0).Id, 2);
}

TEST(CommonEvent, ResetAndStoredFields)
{
    TQelCommonEventItem called(3);
    LoadBytes(called, TChunkWriter().StringChunk(1, "Shared").End());
    EXPECT_EQ(called.Name, "Shared");
    EXPECT_EQ(called.Trigger, 5);
    EXPECT_EQ(called.UseSwitch, 0);
    EXPECT_EQ(called.ConditionSwitch, 1);

    TQelCommonEvent events;
    TQelCommonEventItem& parallel = events.GetOrCreate(1);
    parallel.Name = "Clock";
    parallel.Trigger = 4;
    parallel.UseSwitch = 1;
    parallel.ConditionSwitch = 12;
    TScriptBuilder().Line(11410, 0, "", {60}).End().Into(parallel);
    std::vector<uint8_t> bytes = SaveBytes(events);
    TQelCommonEvent loaded;
    LoadBytes(loaded, bytes);
    EXPECT_EQ(CatalogDifference(events, loaded), "");
    EXPECT_EQ(loaded.CommonEventById(1).Lines.Line(0).GetParam(0), 60);
}

TEST(EventCatalogs, StrictGettersRaiseTheirMessages)
{
    TQelEvent events;
    events.GetOrCreate(1);
    TQelCommonEvent common;
    common.GetOrCreate(2);
    TQelEventPage& pages = events.EventById(1).Pages;
    EXPECT_EQ(ErrorMessage([&] { events.EventById(2); }), "Invalid Event Name");
    EXPECT_EQ(ErrorMessage([&] { events.EventByIndex(1); }), "Invalid Event Name");
    EXPECT_EQ(ErrorMessage([&] { pages.PageById(0); }), "Invalid Event Page");
    // An index equal to the count is the first one past the end.
    EXPECT_EQ(ErrorMessage([&] { pages.PageByIndex(pages.Count()); }), "Invalid Event Page");
    // The catalog holds id 2 alone, so id 1 fails while index 0 succeeds: lookups by id and by
    // index must not be mixed up.
    EXPECT_EQ(ErrorMessage([&] { common.CommonEventById(1); }), "Invalid Common Event");
    EXPECT_EQ(ErrorMessage([&] { common.CommonEventByIndex(-1); }), "Invalid Common Event");
    EXPECT_EQ(common.CommonEventByIndex(0).Id, 2);
}

}  // namespace
