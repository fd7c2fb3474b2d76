/*
 * Checks how music, sound, system and test-party records are read and written as bytes. The tests
 * build chunk streams with TChunkWriter or save a record with SaveBytes, load the bytes into a
 * fresh object and compare its fields. Each chunk is an id, a length and a body, and an id of 0
 * ends the record. Loading starts from the reset values, so a chunk that is absent leaves a
 * default behind. Saving changes the system record itself, since it advances SaveCounter.
 */
#include "data/QD_System.h"
#include "support/ChunkWriter.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "support/SampleDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TBytes = std::vector<uint8_t>;

TEST(Music, EmptyBodyLoadsTheResetValues)
{
    TQelMusic music;
    music.Name = "x";
    music.Volume = 3;
    // The single 0x00 is the end mark, so no field is stored. Name and Volume were changed first
    // to show that loading resets old values instead of keeping them.
    LoadBytes(music, TBytes{0x00});
    EXPECT_EQ(music.Name, "(OFF)");
    EXPECT_EQ(music.Fade, 0);
    EXPECT_EQ(music.Volume, 100);
    EXPECT_EQ(music.Tempo, 100);
    EXPECT_EQ(music.Balance, 50);
    // The reset music writes only its name.
    EXPECT_EQ(SaveBytes(music), TChunkWriter().StringChunk(1, "(OFF)").End().Result());
}

TEST(Music, EmptyNameIsWrittenAndStaysEmpty)
{
    TQelMusic music;
    music.Name = "";
    TBytes bytes = SaveBytes(music);
    // Chunk 1 with length 0, then the end mark. An empty name differs from the default "(OFF)", so
    // it has to be written, or loading would turn it back into "(OFF)".
    EXPECT_EQ(bytes, (TBytes{0x01, 0x00, 0x00}));
    TQelMusic back;
    LoadBytes(back, bytes);
    EXPECT_EQ(back.Name, "");

    TQelSound sound;
    sound.Name = "";
    EXPECT_EQ(SaveBytes(sound), (TBytes{0x01, 0x00, 0x00}));
}

TEST(Music, EqualsComparesEveryStoredField)
{
    TQelMusic base;
    base.Name = "Field";
    const struct {
        const char* Field;
        void (*Change)(TQelMusic&);
    } cases[] = {
        {"Name", [](TQelMusic& m) { m.Name = "field"; }},
        {"Fade", [](TQelMusic& m) { m.Fade = 1; }},
        {"Volume", [](TQelMusic& m) { m.Volume = 99; }},
        {"Tempo", [](TQelMusic& m) { m.Tempo = 101; }},
        {"Balance", [](TQelMusic& m) { m.Balance = 0; }},
    };
    // Each case starts from an equal copy and changes one field, so a field that Equals leaves out
    // fails under its own name.
    for (const auto& c : cases) {
        TQelMusic other;
        other.Assign(base);
        EXPECT_TRUE(other.Equals(base)) << c.Field;
        c.Change(other);
        EXPECT_FALSE(other.Equals(base)) << c.Field;
    }
}

TEST(Sound, EqualsAndAssignCopyEveryField)
{
    TQelSound source;
    source.Name = "Bell";
    source.Volume = 80;
    source.Tempo = 120;
    source.Balance = 10;
    TQelSound copy;
    EXPECT_FALSE(copy.Equals(source));
    copy.Assign(source);
    EXPECT_TRUE(copy.Equals(source));
    copy.Balance = 11;
    EXPECT_FALSE(copy.Equals(source));
}

TEST(Music, AssignFromAnotherClassChangesNothing)
{
    TQelSound sound;
    sound.Name = "Bell";
    TQelMusic music;
    music.Volume = 7;
    music.Assign(sound);
    EXPECT_EQ(music.Name, "(OFF)");
    // Volume keeps its earlier 7, which shows that Assign from another class does not even reset
    // the target.
    EXPECT_EQ(music.Volume, 7);
    TQelSound other;
    other.Assign(music);
    EXPECT_EQ(other.Name, "(OFF)");
}

TEST(System, WithoutPartyChunksTheGameStartsWithHeroOne)
{
    TQelSystem system;
    LoadBytes(system, TChunkWriter().StringChunk(19, "Skin").End());
    EXPECT_EQ(system.SystemGraphic, "Skin");
    EXPECT_EQ(system.PartySize, 1);
    EXPECT_EQ(system.InitialPartyMember(0), 1);
    for (int outside : {1, -1, 1000}) EXPECT_EQ(system.InitialPartyMember(outside), 0) << outside;
    EXPECT_EQ(system.Chunk81, 1);
    EXPECT_EQ(system.Chunk82, 1);
    EXPECT_EQ(system.TitleMusic.Name, "(OFF)");
    EXPECT_EQ(system.ItemSound.Volume, 100);
}

TEST(System, PartySizeIsClampedToItsBlock)
{
    // Members take two bytes each, low byte first, so 0x34, 0x12 gives 0x1234. A size of 3 with a
    // four-byte block drops to 2, and a size of 4 without a block falls to the default single
    // hero. Without chunk 21 the size stays 1, so the second stored member reads as 0.
    const struct {
        TBytes Bytes;
        int32_t Size;
        std::vector<int32_t> Members;  // positions 0..3
    } cases[] = {
        {TChunkWriter().IntegerChunk(21, 3).Chunk(22, {5, 0, 6, 0, 7, 0}).End(), 3, {5, 6, 7, 0}},
        {TChunkWriter().IntegerChunk(21, 3).Chunk(22, {5, 0, 6, 0}).End(), 2, {5, 6, 0, 0}},
        {TChunkWriter().IntegerChunk(21, 4).End(), 1, {1, 0, 0, 0}},
        {TChunkWriter().IntegerChunk(21, 0).Chunk(22, {5, 0}).End(), 0, {0, 0, 0, 0}},
        {TChunkWriter().Chunk(22, {0x34, 0x12, 6, 0}).End(), 1, {0x1234, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TQelSystem system;
        LoadBytes(system, c.Bytes);
        EXPECT_EQ(system.PartySize, c.Size);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(system.InitialPartyMember(i), c.Members[i]) << i;
    }
}

TEST(System, TestMemberEquipmentSlots)
{
    TQelTestPlayer party;
    LoadBytes(party, TChunkWriter().Ber(1).Ber(1).IntegerChunk(11, 4).IntegerChunk(13, 70000).End());
    const TQelTestPlayerItem& member = *party.ItemByIndex(0);
    EXPECT_EQ(member.Hero, 1);
    EXPECT_EQ(member.Level, 1);
    // Chunk 11 fills slot 0 and chunk 13 slot 2. Only the low 16 bits are kept, so 70000 becomes
    // 4464.
    const int32_t expected[] = {4, 0, 70000 & 0xFFFF, 0, 0};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(member.Equipment(slot), expected[slot]) << slot;
    EXPECT_EQ(member.Equipment(5), 0);
    EXPECT_EQ(member.Equipment(-1), 0);
    EXPECT_EQ(party.ItemByIndex(1), nullptr);
}

TEST(System, SavingCountsTheSave)
{
    TQelSystem system;
    system.SaveCounter = 41;
    TBytes bytes = SaveBytes(system);
    EXPECT_EQ(system.SaveCounter, 42);
    TQelSystem back;
    LoadBytes(back, bytes);
    EXPECT_EQ(back.SaveCounter, 42);
    // The counter wraps at the top of its range: one more save turns INT32_MAX into INT32_MIN.
    system.SaveCounter = INT32_MAX;
    SaveBytes(system);
    EXPECT_EQ(system.SaveCounter, INT32_MIN);
}

TEST(System, TransitionsAreAlwaysWritten)
{
    TQelSystem system;
    TBytes bytes = SaveBytes(system);
    for (uint8_t id = 61; id <= 66; ++id) {
        // Id, length 1, value 0: these chunks are written even though their value is zero.
        const TBytes chunk = {id, 0x01, 0x00};
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), chunk.begin(), chunk.end()), bytes.end()) << int(id);
    }
}

TEST(System, FilledRecordRoundTripsFieldForField)
{
    TQelSystem original;
    FillSampleSystem(original, 3, 7);
    TBytes bytes = SaveBytes(original);
    TQelSystem loaded;
    // LoadBytes returns the number of bytes read, so equality means nothing was left over.
    EXPECT_EQ(LoadBytes(loaded, bytes), bytes.size());
    EXPECT_EQ(RecordDifference(original, loaded), "");
    EXPECT_EQ(loaded.BattleTestParty.Count(), 3);
    EXPECT_EQ(loaded.InitialPartyMember(3), original.InitialPartyMember(3));
    // Guards the comparison above, which would also hold if both sides gave 0 for a missing
    // member.
    EXPECT_NE(loaded.InitialPartyMember(3), 0);
}

}  // namespace
