// Call frames, the call stack and the interpreter's stored form.

#include "ScripterFixture.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

namespace {

// The payload of one chunk of a record's stored form; empty when absent.
std::vector<uint8_t> ChunkPayload(const std::vector<uint8_t>& bytes, int32_t wanted)
{
    TReadStream stream(bytes);
    // A record is a run of chunks, each an id, a length and a payload, closed by the id 0.
    for (int32_t id; (id = ReadBerInteger(stream)) != 0;) {
        const size_t length = stream.CheckedLength(ReadBerInteger(stream));
        std::vector<uint8_t> payload(length);
        // The payload is read even when it is not the wanted one, because that moves the stream on
        // to the next id.
        stream.ReadBytes(payload.data(), length);
        if (id == wanted)
            return payload;
    }
    return {};
}

}  // namespace

TEST_F(ScripterTest, FrameIdsAreDepthsAndAReturnFreesTheId)
{
    TQelgScripter scripter;
    const TScriptBuilder script = TScriptBuilder().Line(LogCode).End();
    scripter.Push(Lines(script), 3);
    EXPECT_EQ(scripter.Call(Lines(script), 0).Id, 2);
    scripter.Pop();
    // The return freed id 2, so the next call at that depth gets it again instead of 3.
    TQelgScriptData& again = scripter.Call(Lines(script), 0);
    EXPECT_EQ(again.Id, 2);
    EXPECT_EQ(&scripter.TopFrame(), &again);
    EXPECT_EQ(scripter.Frames.ItemAt(0).EventId, 3);
    // The inner handler checks the message and throws again. Without the second throw,
    // EXPECT_THROW would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                scripter.Frames.ItemAt(2);
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message, "Invalid Event Name");
                throw;
            }
        },
        Exception);
}

TEST_F(ScripterTest, AFrameRunsItsOwnCopyOfTheCommands)
{
    TScriptBuilder source;
    source.Line(LogCode, 0, "", {1}).End();
    TQelgScripter scripter;
    scripter.Push(Lines(source), 0);
    // The source grows to three lines after the push, yet the frame keeps its two. Editing a
    // script cannot shift the lines under a running frame.
    source.Line(LogCode, 0, "", {2});
    EXPECT_EQ(scripter.TopFrame().Commands.Count(), 2);
}

TEST_F(ScripterTest, BranchBytesStartAtNoCaseAndNeverGrowPastTheLimit)
{
    TQelgScriptData frame;
    frame.EnsureBranchBytes(3);
    frame.SetBranch(1, 0);
    // Growing keeps the byte already set at indent 1 and fills the new places with NoCase, so that
    // 0 is not taken for an answer.
    frame.EnsureBranchBytes(5);
    EXPECT_EQ(frame.BranchCount, 5);
    EXPECT_EQ(frame.Branch(0), NoCase);
    EXPECT_EQ(frame.Branch(1), 0);
    EXPECT_EQ(frame.Branch(4), NoCase);

    // Stored indents are kept, but one outside the array has no byte.
    frame.EnsureBranchBytes(2147483647);
    EXPECT_EQ(frame.BranchCount, BranchIndentLimit);
    for (int32_t indent : {-1, BranchIndentLimit, 2147483647}) {
        // A write outside the array is dropped and a read there gives NoCase, so callers need no
        // range test of their own.
        frame.SetBranch(indent, 0);
        EXPECT_EQ(frame.Branch(indent), NoCase) << indent;
    }
    // The limit is a count, so the last indent with a byte is one below it.
    frame.SetBranch(BranchIndentLimit - 1, 7);
    EXPECT_EQ(frame.Branch(BranchIndentLimit - 1), 7);
}

TEST_F(ScripterTest, TheInterpreterRoundTripsWhereItStopped)
{
    TQelgScripter saved;
    TQelgScriptData& bottom = saved.Push(Lines(TScriptBuilder().Line(LogCode, 0, "a", {4}).End()), 12, 1);
    bottom.ProgramCounter = 1;
    // Code 0 at indent 1 closes a block and not the list, so the frame holds three lines.
    TQelgScriptData& top = saved.Call(Lines(TScriptBuilder().Line(WaitCode, 1).Line(0, 1).End()), 0);
    top.EnsureBranchBytes(2);
    top.SetBranch(1, 0);
    saved.WaitingForKey = 1;
    // 300 does not fit in one byte, so a key variable cut to its low byte would come back as 44.
    saved.KeyVariable = 300;
    saved.KeyAcceptCancel = 1;
    saved.WaitCounter = 9;
    const std::vector<uint8_t> bytes = SaveBytes(saved);

    TQelgScripter loaded;
    LoadBytes(loaded, bytes);
    ASSERT_EQ(loaded.Frames.Count(), 2);
    const TQelgScriptData& first = loaded.Frames.ItemAt(0);
    EXPECT_EQ(first.ProgramCounter, 1);
    EXPECT_EQ(first.EventId, 12);
    EXPECT_EQ(first.StartedByDecisionKey, 1);
    ASSERT_EQ(first.Commands.Count(), 2);
    EXPECT_EQ(first.Commands.Line(0).Text, "a");
    EXPECT_EQ(first.Commands.Line(0).GetParam(0), 4);
    const TQelgScriptData& second = loaded.Frames.ItemAt(1);
    EXPECT_EQ(second.Commands.Count(), 3);
    EXPECT_EQ(second.Branch(0), NoCase);
    EXPECT_EQ(second.Branch(1), 0);
    EXPECT_EQ(loaded.WaitingForKey, 1);
    EXPECT_EQ(loaded.KeyVariable, 300);
    EXPECT_EQ(loaded.KeyAcceptCancel, 1);
    EXPECT_EQ(loaded.WaitCounter, 9);
    // Saving the loaded interpreter must give the same bytes, which also covers stored fields that
    // have no expectation of their own.
    EXPECT_EQ(SaveBytes(loaded), bytes);
}

TEST_F(ScripterTest, ASaveOfAnotherMapVersionLoadsEmpty)
{
    TQelgScripter saved;
    saved.Push(Lines(TScriptBuilder().End()), 1);
    saved.WaitCounter = 5;
    const std::vector<uint8_t> bytes = SaveBytes(saved);

    TQelgScripter loaded;
    // The target already runs a script. A load under a different map stamp must clear that as
    // well, not merely ignore the stored frames.
    loaded.Push(Lines(TScriptBuilder().End()), 2);
    Map.MapStamp = false;
    LoadBytes(loaded, bytes);
    EXPECT_FALSE(loaded.IsRunning());
    EXPECT_EQ(loaded.WaitCounter, 0);
}

TEST_F(ScripterTest, TheKeyVariableIsStoredAsAnIntegerAndOldBytesStillLoad)
{
    TQelgScripter scripter;
    struct Case {
        // The payload is a BER compressed integer: seven bits a byte, high bits first, with the
        // top bit set on all but the last. 300 is 2 * 128 + 44, giving 0x82 0x2C, and 100000 is 6
        // * 16384 + 13 * 128 + 32, giving 0x86 0x8D 0x20.
        int32_t Id;
        std::vector<uint8_t> Payload;
    } cases[] = {{5, {5}}, {127, {127}}, {300, {0x82, 0x2C}}, {100000, {0x86, 0x8D, 0x20}}};
    for (const Case& c : cases) {
        scripter.Reset();
        scripter.KeyVariable = c.Id;
        const std::vector<uint8_t> bytes = SaveBytes(scripter);
        EXPECT_EQ(ChunkPayload(bytes, 22), c.Payload) << c.Id;
        TQelgScripter loaded;
        LoadBytes(loaded, bytes);
        EXPECT_EQ(loaded.KeyVariable, c.Id);
    }
    // An old save held the low byte alone, 200 included.
    for (uint8_t old : {44, 200}) {
        TQelgScripter loaded;
        LoadBytes(loaded, TChunkWriter().Chunk(22, {old}).End());
        EXPECT_EQ(loaded.KeyVariable, old);
    }
}

TEST_F(ScripterTest, StoredFramesAreRenumberedByDepth)
{
    // Frames stored as 3 and 7: the pop must still remove the top one.
    TQelgScriptData frame;
    frame.Commands.Assign(Lines(TScriptBuilder().Line(LogCode).End()));
    const std::vector<uint8_t> body = SaveBytes(frame);
    TChunkWriter frames;
    // The list is a count followed by an id and a body for each frame. This body was saved before
    // EventId became 9, so the two frames can be told apart after the load.
    frames.Ber(2).Ber(3).Bytes(body).Ber(7);
    frame.EventId = 9;
    frames.Bytes(SaveBytes(frame));
    TQelgScripter scripter;
    LoadBytes(scripter, TChunkWriter().Chunk(1, frames.Result()).End());
    ASSERT_EQ(scripter.Frames.Count(), 2);
    EXPECT_EQ(scripter.Frames.ItemAt(0).Id, 1);
    EXPECT_EQ(scripter.Frames.ItemAt(1).Id, 2);
    scripter.Pop();
    ASSERT_EQ(scripter.Frames.Count(), 1);
    // The frame left is the one with event 0, so the pop took the upper one, with event 9.
    EXPECT_EQ(scripter.TopFrame().EventId, 0);
}

TEST_F(ScripterTest, ResultReferencesWriteOnlyIntoTheirOwnFrame)
{
    TQelgScripter scripter;
    const TScriptBuilder script = TScriptBuilder().Line(10140, 2).End();
    TQelgScriptData& frame = scripter.Push(Lines(script), 0);
    // The choice line is at indent 2, so making the reference also grows the frame to three branch
    // bytes, for indents 0 to 2.
    const TQelgResultRef ref = scripter.ResultRefFor(frame, frame.Commands.Line(0));
    EXPECT_EQ(frame.BranchCount, 3);
    EXPECT_EQ(ref.Read(), NoCase);
    ref.Write(1);
    EXPECT_EQ(frame.Branch(2), 1);
    EXPECT_EQ(ref.Read(), 1);

    // The frame ends and another takes its depth: the old answer goes nowhere.
    scripter.Pop();
    TQelgScriptData& next = scripter.Push(Lines(script), 0);
    // The new frame has the same depth and a byte at the same indent. A reference that knew its
    // frame by depth alone would write into it.
    next.EnsureBranchBytes(3);
    EXPECT_FALSE(ref.Valid());
    ref.Write(0);
    EXPECT_EQ(next.Branch(2), NoCase);
    EXPECT_EQ(ref.Read(), NoCase);
    EXPECT_FALSE(TQelgResultRef().Valid());
}
