// Save chunks 108 (the actors) and 109 (the party): round trips, damaged
// counts and blocks, and a save from a database that has changed since.

#include "PartyFixture.h"
#include "data/QD_Player.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

namespace {

// Turns 16-bit values into bytes, low byte first: 40 becomes 40, 0 and 258 becomes 2, 1.
std::vector<uint8_t> Words(std::initializer_list<uint16_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

class SaveChunks : public PartyTest {};

TEST_F(SaveChunks, ActorsRoundTrip)
{
    TQelgPlayerItem& aldo = LiveActors->ById(hrPlain);
    aldo.SetName("Zed");
    aldo.SetCharset("Other", 4, true);
    aldo.GainLevels(4, false);
    aldo.ChangeBonus(pkAgility, 7);
    aldo.LearnSkill(skHeavy);
    aldo.SetEquipment(0, itBladeSword);
    aldo.AddCondition(cnPoison);
    aldo.Hp = 0;  // a stored 0 survives: the chunk is always written
    const std::vector<uint8_t> image = SaveBytes(*LiveActors);

    // Fresh actors, so that what matches below came from the image and not from the old objects.
    RebuildRoot();
    LoadBytes(*LiveActors, image);
    TQelgPlayerItem& loaded = LiveActors->ById(hrPlain);
    EXPECT_EQ(loaded.GetName(), "Zed");
    EXPECT_EQ(loaded.Level, 5);
    EXPECT_EQ(loaded.Hp, 0);
    EXPECT_EQ(loaded.AgilityBonus, 7);
    EXPECT_EQ(loaded.Skills, (std::vector<uint16_t>{skStrike, skHeavy}));
    EXPECT_EQ(loaded.Equipment(0), itBladeSword);
    EXPECT_EQ(loaded.ConditionCounter(cnPoison), 1);
    // Saving again and comparing bytes also covers stored fields without a check of their own,
    // such as the charset.
    EXPECT_EQ(SaveBytes(*LiveActors), image);
}

TEST_F(SaveChunks, ActorsOfDeletedHeroesAreSkippedAndNewHeroesGetFreshActors)
{
    // Actor 9 has no hero; actor 2 follows it and must still load; hero 3 is missing.
    TChunkWriter file;
    // The count comes first, then for each actor an id, its chunks and an end mark. An unknown id
    // still has to be read up to that mark, or actor 2 would start in the middle of actor 9's
    // data.
    file.Ber(3);
    file.Ber(9).StringChunk(1, "Ghost").IntegerChunk(31, 7).End();
    file.Ber(2).StringChunk(1, "Bee").IntegerChunk(31, 4).End();
    file.Ber(1).End();
    LoadBytes(*LiveActors, file.Result());
    // The database's heroes set the count, not the file: 9 is out, and 3, which the file lacks, is
    // in.
    EXPECT_EQ(LiveActors->Count(), 3);
    EXPECT_EQ(LiveActors->FindById(9), nullptr);
    EXPECT_EQ(LiveActors->ById(2).GetName(), "Bee");
    EXPECT_EQ(LiveActors->ById(2).Level, 4);
    EXPECT_EQ(LiveActors->ById(3).Level, 1);  // fresh from its hero
    EXPECT_EQ(LiveActors->ById(3).Hp, 30);
    EXPECT_THROW(LiveActors->ById(4), Exception);
    // At takes a position from 0, so 3 is one past the last, while ById takes an id.
    EXPECT_THROW(LiveActors->At(3), Exception);

    TChunkWriter cut;
    cut.Ber(2).Ber(1).StringChunk(1, "A");  // ends inside the first actor
    EXPECT_THROW(LoadBytes(*LiveActors, cut.Result()), Exception);
    // A failed load leaves no actors at all rather than some half read.
    EXPECT_EQ(LiveActors->Count(), 0);
}

TEST_F(SaveChunks, PartyRoundTrip)
{
    TQelgPartyInfo& party = *LivePartyInfo;
    party.AddMember(hrTwoWeapons);
    party.AddMember(hrPlain);
    party.AddItem(itHerb, 4);
    party.AddItem(itAxe, 1);
    party.UseItem(itHerb);
    party.Gold = 1234;
    party.SetTimer(30);
    party.StartTimer(true, false);
    party.CountStep();
    party.CountVictory();
    const std::vector<uint8_t> image = SaveBytes(party);

    RebuildRoot();
    LoadBytes(*LivePartyInfo, image);
    EXPECT_EQ(LivePartyInfo->Members, (std::vector<uint16_t>{hrTwoWeapons, hrPlain}));
    EXPECT_EQ(LivePartyInfo->ItemCount(itHerb), 4);
    // The inventory is ordered by id, so the axe comes before the herb and the spent use is at
    // index 1. Members keep the order of joining.
    EXPECT_EQ(LivePartyInfo->ItemUsesSpent, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(LivePartyInfo->TimerFrames, 1859);
    EXPECT_EQ(SaveBytes(*LivePartyInfo), image);

    // An empty party is saved as such, not as the starting party.
    DbSystem->InitialParty = {hrPlain};
    DbSystem->PartySize = 1;
    RebuildRoot();
    LivePartyInfo->RemoveMember(hrPlain);
    const std::vector<uint8_t> empty = SaveBytes(*LivePartyInfo);
    // Reset puts the starting hero back in, so the load itself has to empty the party.
    LivePartyInfo->Reset();
    LoadBytes(*LivePartyInfo, empty);
    EXPECT_EQ(LivePartyInfo->MemberCount, 0);
}

TEST_F(SaveChunks, DamagedPartiesAreRepairedOnLoad)
{
    // The stored count is trimmed to the shortest block: five entries against 3 ids and 2
    // quantities leave 2. Members that are 0, repeated or without an actor are dropped.
    struct Case {
        const char* Name;
        TChunkWriter Body;
        std::vector<uint16_t> Members;
        // In the last case id 2 goes because it follows 4; entries out of order are dropped, not
        // sorted in. The first 6 has quantity 0 and makes way for the second with 5, and 200 is
        // cut to 99.
        std::vector<std::pair<int32_t, int32_t>> Entries;
    } cases[] = {
        {"more members than the block", TChunkWriter().IntegerChunk(1, 7).Chunk(2, Words({1, 2})), {1, 2}, {}},
        {"more than four", TChunkWriter().IntegerChunk(1, 6).Chunk(2, Words({1, 2, 3, 1, 2, 3})), {1, 2, 3}, {}},
        {"zero, repeated, without actor", TChunkWriter().IntegerChunk(1, 4).Chunk(2, Words({0, 2, 2, 40})), {2}, {}},
        {"negative count", TChunkWriter().IntegerChunk(1, -3).Chunk(2, Words({1})), {}, {}},
        {"entries against the shortest block",
         TChunkWriter().IntegerChunk(1, 0).IntegerChunk(11, 5).Chunk(12, Words({1, 4, 6})).Chunk(13, {3, 4}).Chunk(
             14, {0, 0, 0, 0}),
         {},
         {{1, 3}, {4, 4}}},
        {"entries out of order, empty or too many",
         TChunkWriter().IntegerChunk(1, 0).IntegerChunk(11, 5).Chunk(12, Words({4, 2, 6, 6, 7})).Chunk(
             13, {3, 1, 0, 5, 200}).Chunk(14, {0, 0, 0, 0, 0}),
         {},
         {{4, 3}, {6, 5}, {7, 99}}},
    };
    // Not const, because End still has to close each body. One party takes all the loads in turn,
    // so each must replace what the case before left.
    for (Case& c : cases) {
        c.Body.End();
        LoadBytes(*LivePartyInfo, c.Body.Result());
        EXPECT_EQ(LivePartyInfo->Members, c.Members) << c.Name;
        EXPECT_EQ(LivePartyInfo->MemberCount, static_cast<int32_t>(c.Members.size())) << c.Name;
        std::vector<std::pair<int32_t, int32_t>> entries;
        for (int32_t i = 0; i < LivePartyInfo->EntryCount; ++i)
            entries.emplace_back(LivePartyInfo->InventoryItem(i), LivePartyInfo->InventoryQuantity(i));
        EXPECT_EQ(entries, c.Entries) << c.Name;
        // An entry's quantity and spent uses share one index, so the lists have to stay equally
        // long.
        EXPECT_EQ(LivePartyInfo->ItemQuantities.size(), LivePartyInfo->ItemUsesSpent.size()) << c.Name;
    }
}

}  // namespace
