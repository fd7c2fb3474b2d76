/*
 * Pins down how a record is stored as a run of chunks, each an id, a length and a payload, with a
 * zero id closing the record. Records go through SaveBytes and LoadBytes, whose result is the
 * number of bytes consumed, and hand-built streams supply forms the writer does not produce. A
 * load starts from the reset values, so a field whose chunk is missing or has the wrong fixed
 * length stays at reset, while lengths that overrun the data raise EReadError.
 */
#include "support/AllKindsRecord.h"
#include "support/ChunkWriter.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Moves the fields away from their reset values, so a chunk lost on the way shows up in a
// comparison. WordCount has to equal the number of words, because loading clamps it to the block.
void Fill(TTestRecord& r)
{
    r.Name = "Name";
    r.Always = "Al";
    r.Level = 300;
    r.Rate = -1;
    r.Flag = 0;
    r.Ratio = -2.25;
    r.Pair[0] = 0xAA;
    r.Pair[1] = 0x55;
    r.Words = {1, 0x1234, 0xFFFF};
    r.WordCount = 3;
    r.Members.GetOrCreate(2).Value = 20;
    r.Members.GetOrCreate(5).Value = 50;
    r.Nested.Number = 11;
    r.Nested.Text = "nest";
}

TEST(ChunkObject, ResetRecordWritesOnlyTheAlwaysWrittenChunks)
{
    TTestRecord r;
    // String 2 (empty, never omitted), integer 5 (reset 7, omitted only at 0),
    // block 9, count 11 and heap block 12 (one word), list 20 (count 0),
    // object 21 (its closing zero), closing zero.
    const TBytes expected = {0x02, 0x00, 0x05, 0x01, 0x07, 0x09, 0x02, 0x03, 0x04, 0x0B, 0x01, 0x01,
                             0x0C, 0x02, 0x09, 0x00, 0x14, 0x01, 0x00, 0x15, 0x01, 0x00, 0x00};
    EXPECT_EQ(SaveBytes(r), expected);
}

TEST(ChunkObject, IntegerChunksHaveTheirByteCountAsLength)
{
    const struct {
        int32_t Value;
        TBytes Chunk;
    } cases[] = {
        {300, {0x05, 0x02, 0x82, 0x2C}},
        {-1, {0x05, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        TTestRecord r;
        r.Level = c.Value;
        TBytes bytes = SaveBytes(r);
        // The first two bytes are the empty chunk 2, so chunk 5 starts at offset 2. For 300 its
        // payload is 82 2C, since 300 is 2 * 128 + 44, and the length byte is 2.
        EXPECT_EQ(TBytes(bytes.begin() + 2, bytes.begin() + 2 + c.Chunk.size()), c.Chunk) << c.Value;
        TTestRecord back;
        LoadBytes(back, bytes);
        EXPECT_EQ(back.Level, c.Value);
    }
}

TEST(ChunkObject, EveryKindRoundTrips)
{
    TTestRecord original;
    Fill(original);
    TBytes bytes = SaveBytes(original);
    TTestRecord loaded;
    EXPECT_EQ(LoadBytes(loaded, bytes), bytes.size());
    EXPECT_EQ(RecordDifference(original, loaded), "");
    EXPECT_EQ(loaded.Members.ItemByIndex(1)->Id, 5);
    EXPECT_EQ(loaded.Words, (std::vector<uint16_t>{1, 0x1234, 0xFFFF}));
    EXPECT_EQ(loaded.Ratio, -2.25);
    EXPECT_EQ(SaveBytes(loaded), bytes);

    // The comparison itself notices a changed field deep inside.
    loaded.Members.FindById(5)->Value = 51;
    // The path reads as chunk 20, the member at index 1, then that member's chunk 1.
    EXPECT_EQ(RecordDifference(original, loaded), "/20[1]/1: 50 vs 51");
}

TEST(ChunkObject, OmissionDefaultAndResetValueAreDistinct)
{
    // Level's omission default is 0 but its reset value 7: a stored 0 is left
    // out and comes back as 7. Rate and Flag omit their reset values.
    TTestRecord r;
    r.Level = 0;
    TTestRecord back;
    LoadBytes(back, SaveBytes(r));
    EXPECT_EQ(back.Level, 7);
    EXPECT_EQ(back.Rate, 100);
    EXPECT_EQ(back.Flag, 1);
}

TEST(ChunkObject, EmptyStringsWithAndWithoutOmission)
{
    TTestRecord r;
    r.Name = "x";
    r.Always = "y";
    // Chunk 1 is missing here, yet Name ends up empty rather than x: loading resets the record
    // first.
    LoadBytes(r, TChunkWriter().StringChunk(2, "").End());
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.Always, "");
    r.Name = "";
    TBytes bytes = SaveBytes(r);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x02);  // no chunk 1; chunk 2 with length 0
    EXPECT_EQ(bytes[1], 0x00);
}

TEST(ChunkObject, BooleansKeepTheirRawByte)
{
    TTestRecord r;
    LoadBytes(r, TChunkWriter().Chunk(7, {0x02}).End());
    EXPECT_EQ(r.Flag, 2);
    TTestRecord back;
    LoadBytes(back, SaveBytes(r));
    EXPECT_EQ(back.Flag, 2);
}

TEST(ChunkObject, WrongLengthFixedChunksAreSkipped)
{
    const struct {
        int32_t Id;
        TBytes Payload;
    } cases[] = {
        {9, {1, 2, 3}},  // 3 bytes for a 2-byte block
        {9, {1}},
        {7, {1, 0}},     // boolean of two bytes
        {8, {0, 0, 0, 0}},  // double of four bytes
    };
    for (const auto& c : cases) {
        TTestRecord r;
        // The chunk after the bad one shows that the reader moved on by the declared length.
        LoadBytes(r, TChunkWriter().Chunk(c.Id, c.Payload).IntegerChunk(5, 42).End());
        EXPECT_EQ(r.Pair[0], 3) << c.Id;
        EXPECT_EQ(r.Pair[1], 4) << c.Id;
        EXPECT_EQ(r.Flag, 1) << c.Id;
        EXPECT_EQ(r.Ratio, 0.5) << c.Id;
        EXPECT_EQ(r.Level, 42) << c.Id;
    }
}

TEST(ChunkObject, UnknownIdsAreSkippedAndRepeatsApplyAgain)
{
    TTestRecord r;
    TBytes bytes = TChunkWriter()
                       .Chunk(3, {0xFF, 0xFF})
                       .IntegerChunk(5, 1)
                       .Chunk(1000, {1, 2, 3})
                       .StringChunk(1, "first")
                       .Chunk(500, {})
                       .IntegerChunk(5, 2)
                       .StringChunk(1, "second")
                       .End()
                       .Byte(0x77);
    // The byte after the closing zero is not part of the record, so it is left unconsumed.
    EXPECT_EQ(LoadBytes(r, bytes), bytes.size() - 1);
    EXPECT_EQ(r.Level, 2);
    EXPECT_EQ(r.Name, "second");
}

TEST(ChunkObject, NestedBodyShorterThanDeclaredIsSkippedWhole)
{
    // Object 21 declares 10 bytes; its own chunks and closing zero use 4.
    TTestRecord r;
    // Resuming right after the nested closing zero would take 05 01 77 as Level 119 and the next
    // zero as the end of the record, and 42 would never be read.
    LoadBytes(r, TChunkWriter()
                     .Chunk(21, 10, {0x01, 0x01, 0x09, 0x00, 0x05, 0x01, 0x77, 0x00, 0x00, 0x00})
                     .IntegerChunk(5, 42)
                     .End());
    EXPECT_EQ(r.Nested.Number, 9);
    EXPECT_EQ(r.Level, 42);
}

TEST(ChunkObject, NestedBodyCannotReadBeyondItsDeclaredLength)
{
    // The nested record's closing zero lies outside its 3 declared bytes.
    TTestRecord r;
    // A zero does follow the three bytes, so a reader that ignored the declared length would
    // finish without an error.
    TBytes bytes = TChunkWriter().Chunk(21, 3, {0x01, 0x01, 0x09}).End().End();
    EXPECT_THROW(LoadBytes(r, bytes), EReadError);
}

TEST(ChunkObject, CountsAreClampedToTheirBlocks)
{
    // Count and Words are the expected WordCount and number of words after loading. Four bytes
    // make two words, so a count of 5 becomes 2 whichever chunk comes first, and a negative count
    // becomes 0.
    const struct {
        TBytes Bytes;
        int32_t Count;
        size_t Words;
    } cases[] = {
        {TChunkWriter().IntegerChunk(11, 5).Chunk(12, {1, 0, 2, 0}).End(), 2, 2},
        {TChunkWriter().Chunk(12, {1, 0, 2, 0}).IntegerChunk(11, 5).End(), 2, 2},
        {TChunkWriter().IntegerChunk(11, 4).End(), 1, 1},  // block keeps its reset word
        {TChunkWriter().IntegerChunk(11, -3).End(), 0, 1},
        {TChunkWriter().IntegerChunk(11, 1).Chunk(12, {1, 0, 2}).End(), 1, 1},  // odd byte dropped
        {TChunkWriter().IntegerChunk(11, 1).Chunk(12, {1, 0, 2, 0}).End(), 1, 2},
    };
    for (const auto& c : cases) {
        TTestRecord r;
        LoadBytes(r, c.Bytes);
        EXPECT_EQ(r.WordCount, c.Count);
        EXPECT_EQ(r.Words.size(), c.Words);
        // The writer never leaves the block either.
        TTestRecord back;
        LoadBytes(back, SaveBytes(r));
        EXPECT_EQ(back.WordCount, c.Count);
        // Saving writes just WordCount words, so the last case shrinks from two words to one. A
        // count of 0 must still write the empty block chunk, as back would otherwise keep its
        // reset word.
        EXPECT_EQ(back.Words.size(), static_cast<size_t>(c.Count));
    }
}

TEST(ChunkObject, EveryTruncationRaisesStreamReadError)
{
    TTestRecord original;
    Fill(original);
    TBytes bytes = SaveBytes(original);
    // Runs from losing the closing zero alone up to an empty stream.
    for (size_t drop = 1; drop <= bytes.size(); ++drop) {
        TTestRecord r;
        try {
            LoadBytes(r, TChunkWriter().Bytes(bytes).Truncate(drop));
            ADD_FAILURE() << "no error with " << drop << " bytes dropped";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
    }
}

TEST(ChunkObject, NegativeAndHugeLengthsRaise)
{
    // Ber writes a length without regard to the bytes behind it. In the last case the list's own
    // length is right, but its one member, id 2, opens chunk 1 with length 5 and no payload.
    const TBytes cases[] = {
        TChunkWriter().Ber(1).Ber(-1).Bytes({0x41, 0x00}),
        TChunkWriter().Ber(12).Ber(INT32_MAX).Bytes({0x00}),
        TChunkWriter().Ber(500).Ber(INT32_MIN).Bytes({0x00}),
        TChunkWriter().Ber(20).Ber(0x10000).Bytes({0x00}),
        TChunkWriter().Ber(21).LongBer(100, 5).Bytes({0x00}),
        TChunkWriter().Chunk(20, {0x01, 0x02, 0x01, 0x05}).End(),  // list member runs out
    };
    for (const TBytes& bytes : cases) {
        TTestRecord r;
        EXPECT_THROW(LoadBytes(r, bytes), EReadError);
    }
}

TEST(ChunkObject, AssignCopiesThroughTheStoredForm)
{
    TTestRecord source;
    Fill(source);
    TTestRecord copy;
    copy.Level = 1;
    // Must be gone after the assignment, which replaces the list instead of merging into it.
    copy.Members.GetOrCreate(9);
    copy.Assign(source);
    EXPECT_EQ(RecordDifference(source, copy), "");
    EXPECT_EQ(copy.Members.Count(), 2);

    // The source's chunks are read by the target's own description.
    TTestNested nested;
    nested.Assign(source);
    // N is 4E with its top bit clear, so the integer ends after one byte and the rest of the
    // four-byte payload is passed over.
    EXPECT_EQ(nested.Number, 'N');  // chunk 1 holds "Name", read here as an integer
    EXPECT_EQ(nested.Text, "Al");
}

}  // namespace
