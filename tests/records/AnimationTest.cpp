/*
 * Feeds hand-built chunk bytes to the animation catalog and its records and checks the fields, the
 * bytes written back and the state after a failed load. A section is a record count followed by an
 * id and a body for each record, and a body is a run of chunks closed by an end mark. A record
 * keeps the body it was read from; saving returns those bytes until the record is marked dirty,
 * when the fields are encoded instead.
 */
#include "data/QD_Animation.h"
#include "support/ChunkWriter.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

namespace {

TEST(Animation, BodyWithOnlyANameHasTwentyEmptyFramesAndKeepsItsBytes)
{
    std::vector<uint8_t> body = TChunkWriter().StringChunk(1, "Slash").End();
    std::vector<uint8_t> section = TChunkWriter().Ber(1).Ber(1).Bytes(body);
    TQelAnimation animations;
    EXPECT_EQ(LoadBytes(animations, section), section.size());
    TQelAnimationItem& animation = animations.AnimationById(1);
    EXPECT_EQ(animation.Name, "Slash");
    EXPECT_EQ(animation.FrameCount(), 20);
    // Ids start at 1 and positions at 0, so the last of twenty frames has position 19 and id 20.
    EXPECT_EQ(animation.Frames.ItemByIndex(19)->Id, 20);
    EXPECT_EQ(animation.Frames.ItemByIndex(0)->Cells.Count(), 0);
    EXPECT_EQ(animation.Timings.Count(), 0);
    EXPECT_EQ(animation.AnimationScope, 0);
    EXPECT_EQ(animation.AnchorY, 2);
    EXPECT_EQ(animation.RawBody, body);
    EXPECT_FALSE(animation.Dirty);
}

TEST(Animation, TimingsAndCellsHaveTheirDefaults)
{
    // Nested lists repeat the section layout of count, id and body: the cells sit inside a frame,
    // and the frame list inside chunk 12. Fields checked below that are not stored here must come
    // from the defaults.
    std::vector<uint8_t> timings = TChunkWriter().Ber(1).Ber(1).IntegerChunk(1, 4).Chunk(3, {fsScreen}).End();
    std::vector<uint8_t> cells = TChunkWriter().Ber(1).Ber(1).IntegerChunk(2, 7).IntegerChunk(3, -20).End();
    std::vector<uint8_t> frames = TChunkWriter().Ber(1).Ber(1).Chunk(1, cells).End();
    TQelAnimationItem animation(1);
    LoadBytes(animation, TChunkWriter().Chunk(6, timings).Chunk(12, frames).End());
    ASSERT_EQ(animation.Timings.Count(), 1);
    const TQelAnimationTimingItem& timing = *animation.Timings.ItemByIndex(0);
    EXPECT_EQ(timing.Frame, 4);
    EXPECT_EQ(timing.FlashScope, fsScreen);
    EXPECT_EQ(timing.FlashRed, 31);
    EXPECT_EQ(timing.FlashStrength, 31);
    EXPECT_EQ(timing.Sound.Name, "(OFF)");
    ASSERT_EQ(animation.FrameCount(), 1) << "the stored frames replace the twenty";
    const TQelAnimationCellItem& cell = *animation.Frames.ItemByIndex(0)->Cells.ItemByIndex(0);
    EXPECT_EQ(cell.Visible, 1);
    EXPECT_EQ(cell.CellIndex, 7);
    // Cell 7 is 1 * 5 + 2, so it lies in row 1, column 2 of a sheet five cells wide.
    EXPECT_EQ(cell.SourceColumn(), 2);
    EXPECT_EQ(cell.SourceRow(), 1);
    EXPECT_EQ(cell.X, -20);
    EXPECT_EQ(cell.Zoom, 100);
    EXPECT_EQ(cell.Saturation, 100);
    EXPECT_EQ(cell.Transparency, 0);
}

TEST(Animation, UnchangedRecordsAreWrittenBackByteForByte)
{
    // Chunks out of order and an unknown chunk: a field-by-field writer
    // would not reproduce these bytes.
    std::vector<uint8_t> body =
        TChunkWriter().Chunk(10, {1}).StringChunk(1, "Burn").Chunk(77, {9, 9}).Chunk(9, {1}).End();
    // The second record has id 2 and an empty body, just the end mark.
    std::vector<uint8_t> section = TChunkWriter().Ber(2).Ber(1).Bytes(body).Ber(2).End();
    TQelAnimation animations;
    LoadBytes(animations, section);
    EXPECT_EQ(SaveBytes(animations), section);

    // A changed record marked dirty is written from its fields.
    TQelAnimationItem& burn = animations.AnimationById(1);
    burn.Name = "Blaze";
    // Dirty is set by hand after the edit; the kept body still says "Burn".
    burn.Dirty = true;
    TQelAnimationItem reread(1);
    LoadBytes(reread, SaveBytes(burn));
    EXPECT_EQ(reread.Name, "Blaze");
    // The default is 2, so this 1 was carried from the loaded body through the fields.
    EXPECT_EQ(reread.AnchorY, 1);
}

TEST(Animation, ReloadingParsesEveryBodyAgain)
{
    TQelAnimation animations;
    LoadBytes(animations, TChunkWriter()
                              .Ber(3)
                              .Ber(1).StringChunk(1, "One").End()
                              .Ber(2).StringChunk(1, "Two").End()
                              .Ber(3).StringChunk(1, "Three").End()
                              .Result());
    // Same ids, other bodies of other lengths: nothing may be skipped by the
    // lengths kept from the first load.
    LoadBytes(animations, TChunkWriter()
                              .Ber(2)
                              .Ber(1).StringChunk(1, "Uno, longer").End()
                              .Ber(5).StringChunk(2, "Pic").End()
                              .Result());
    ASSERT_EQ(animations.Count(), 2);
    EXPECT_EQ(animations.AnimationByIndex(0).Name, "Uno, longer");
    EXPECT_EQ(animations.AnimationByIndex(1).Id, 5);
    EXPECT_EQ(animations.AnimationByIndex(1).PictureName, "Pic");
    EXPECT_EQ(animations.FindById(2), nullptr) << "no record is kept from the earlier load";
    EXPECT_EQ(ErrorMessage([&] { animations.AnimationById(2); }), "Invalid Name Of Battle Animations");
    EXPECT_EQ(ErrorMessage([&] { animations.AnimationByIndex(2); }), "Invalid Name Of Battle Animations");
}

TEST(Animation, TruncatedSectionLeavesTheCatalogEmpty)
{
    std::vector<uint8_t> section = TChunkWriter().Ber(2).Ber(1).StringChunk(1, "One").End().Ber(2).StringChunk(1, "Tw");
    TQelAnimation animations;
    // Puts a record in beforehand, so a count of 0 shows that the failed load drops old records as
    // well as the finished record 1.
    animations.GetOrCreate(1);
    EXPECT_THROW(LoadBytes(animations, section), EReadError);
    EXPECT_EQ(animations.Count(), 0);
}

}  // namespace
