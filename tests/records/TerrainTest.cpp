/*
 * Checks the small terrain, attribute and condition records by loading short bodies and reading
 * the fields back. The condition tests turn on the id given to the constructor: condition 1 is
 * death, which has its own reset values and loses two of its messages on loading. None of these
 * tests needs a database.
 */
#include "data/QD_Attrib.h"
#include "data/QD_Ground.h"
#include "data/QD_Status.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

#include <gtest/gtest.h>

namespace {

TEST(Terrain, BodyWithOnlyANameHasTheResetValues)
{
    TQelGroundItem terrain(1);
    LoadBytes(terrain, TChunkWriter().StringChunk(1, "Grass").End());
    EXPECT_EQ(terrain.Damage, 0);
    EXPECT_EQ(terrain.EncounterWeight, 100);
    EXPECT_EQ(terrain.BoatPass, 0);
    EXPECT_EQ(terrain.ShipPass, 0);
    EXPECT_EQ(terrain.AirshipPass, 1);
    EXPECT_EQ(terrain.AirshipLand, 1);
    EXPECT_EQ(terrain.CharacterDrawMode, 0);

    TQelGroundItem sea(2);
    // Stored zeros must override the reset value of 1 for both airship fields. The chunks are also
    // out of numeric order, so the reader must accept them as they come.
    LoadBytes(sea, TChunkWriter().Chunk(7, {0}).Chunk(9, {0}).IntegerChunk(2, -5).Chunk(11, {2}).End());
    EXPECT_EQ(sea.AirshipPass, 0);
    EXPECT_EQ(sea.AirshipLand, 0);
    EXPECT_EQ(sea.Damage, -5);
    EXPECT_EQ(sea.CharacterDrawMode, 2);
}

TEST(Attribute, RatesByRank)
{
    TQelAttribItem attribute(1);
    LoadBytes(attribute, TChunkWriter().StringChunk(1, "Fire").End());
    // Ranks 0 to 4 have a rate each; a rank outside that range gives 0 and not the normal 100.
    for (auto [rank, rate] : {std::pair{0, 300}, {1, 200}, {2, 100}, {3, 50}, {4, 0}, {5, 0}, {-1, 0}})
        EXPECT_EQ(attribute.RateForRank(rank), rate) << "rank " << rank;

    // Chunk 13 replaces the rate of rank 2, so the same rank that gave 100 above now gives 120.
    LoadBytes(attribute, TChunkWriter().IntegerChunk(13, 120).Chunk(2, {1}).End());
    EXPECT_EQ(attribute.RateForRank(2), 120);
    EXPECT_EQ(attribute.AttributeType, 1);
}

TEST(Condition, DeathResetsToItsOwnValues)
{
    const struct {
        int32_t id;
        uint8_t persistence;
        int32_t colour, priority;
        uint8_t restriction;
    } cases[] = {{1, 1, 5, 100, 1}, {2, 0, 6, 50, 0}, {50, 0, 6, 50, 0}};
    for (const auto& c : cases) {
        TQelStatusItem condition(c.id);
        // An empty body leaves every field at its reset value, so the id alone accounts for the
        // differences between the cases.
        LoadBytes(condition, TChunkWriter().End());
        EXPECT_EQ(condition.Persistence, c.persistence) << "condition " << c.id;
        EXPECT_EQ(condition.Colour, c.colour) << "condition " << c.id;
        EXPECT_EQ(condition.Priority, c.priority) << "condition " << c.id;
        EXPECT_EQ(condition.Restriction, c.restriction) << "condition " << c.id;
        EXPECT_EQ(condition.ChanceA, 100);
        EXPECT_EQ(condition.ChanceB, 80);
        EXPECT_EQ(condition.ChanceC, 60);
        EXPECT_EQ(condition.ChanceD, 30);
        EXPECT_EQ(condition.HitRate, 100);
    }
}

TEST(Condition, DeathLosesItsAlreadyAndContinuingMessages)
{
    // Both conditions load this same body, so whatever differs afterwards comes from the id.
    std::vector<uint8_t> body = TChunkWriter()
                                    .StringChunk(51, " falls")
                                    .StringChunk(53, " is already down")
                                    .StringChunk(54, " lies still")
                                    .StringChunk(55, " rises")
                                    .End();
    TQelStatusItem death(1);
    LoadBytes(death, body);
    EXPECT_EQ(death.HeroAfflictedMessage, " falls");
    // For condition 1 the texts of chunks 53 and 54 do not reach the record, although chunk 55
    // after them is still read.
    EXPECT_EQ(death.AlreadyMessage, "");
    EXPECT_EQ(death.ContinuingMessage, "");
    EXPECT_EQ(death.RecoveryMessage, " rises");

    TQelStatusItem sleep(2);
    LoadBytes(sleep, body);
    EXPECT_EQ(sleep.AlreadyMessage, " is already down");
    EXPECT_EQ(sleep.ContinuingMessage, " lies still");
}

TEST(Condition, DeathValuesLeftOutByTheWriterComeBackAsDeathValues)
{
    // Colour 6 and priority 50 are the writer's defaults, so death written
    // with them reads back with its own reset values instead.
    TQelStatusItem death(1);
    death.Colour = 6;
    death.Priority = 50;
    // The id has to be 1 here as well. A record with id 2 would fill the missing chunks with
    // colour 6 and priority 50 and hide the difference.
    TQelStatusItem loaded(1);
    LoadBytes(loaded, SaveBytes(death));
    EXPECT_EQ(loaded.Colour, 5);
    EXPECT_EQ(loaded.Priority, 100);
}

}  // namespace
