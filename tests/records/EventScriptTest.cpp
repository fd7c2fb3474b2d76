/*
 * Covers two packed command formats, event scripts and move routes, first as bare bytes and then
 * inside the records that store them. Both use BER numbers and length-prefixed text, and a record
 * stores the packed block in one chunk and its size in another. Loading decodes the block into
 * lines or commands, and saving encodes them again and refreshes the kept bytes and size. A block
 * that ends inside a line or command has to raise a read error, while a position outside a list
 * raises a list error.
 */
#include "data/QD_CmnEvent.h"
#include "data/QD_EventScript.h"
#include "data/QD_MoveRoute.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"
#include "support/ScriptBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TQelEventScriptList DecodeScript(const std::vector<uint8_t>& bytes)
{
    TQelEventScriptList list;
    TReadStream stream(bytes);
    list.Decode(stream);
    return list;
}

std::vector<uint8_t> EncodeScript(const TQelEventScriptList& list)
{
    TMemoryStream stream;
    list.Encode(stream);
    return stream.TakeBytes();
}

TEST(EventScript, DecodesPackedLinesAndEncodesThemBack)
{
    // One line is code, indent, text length, text, parameter count, parameters. Here 0B is command
    // 11, 00 the indent, 02 41 42 the text "AB" and 01 05 one parameter of 5; the four zeros at
    // the end are a second line with everything empty.
    const std::vector<uint8_t> bytes = {0x0B, 0x00, 0x02, 0x41, 0x42, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00};
    TQelEventScriptList list = DecodeScript(bytes);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Line(0).CommandCode, 11);
    EXPECT_EQ(list.Line(0).Indent, 0);
    EXPECT_EQ(list.Line(0).Text, "AB");
    EXPECT_EQ(list.Line(0).Params, std::vector<int32_t>{5});
    EXPECT_EQ(list.Line(1).CommandCode, 0);
    EXPECT_EQ(list.Line(1).Text, "");
    EXPECT_EQ(list.Line(1).ParamCount(), 0);
    EXPECT_EQ(EncodeScript(list), bytes);
}

TEST(EventScript, BuiltLinesRoundTripWithLongValues)
{
    TScriptBuilder script;
    // The values need different lengths in BER form, which stores seven bits per byte: 300 is 2 *
    // 128 + 44 and takes two bytes, while -1 and 2147483647 take five.
    script.Line(10110, 0, "\x82\xa0 message", {-1, 2147483647, 0})
        .Line(12010, 1, "", {1, 300})
        .Line(10, 1)
        .End();
    TQelEventScriptList list = DecodeScript(script.Bytes());
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Line(0).Text, "\x82\xa0 message");
    EXPECT_EQ(list.Line(0).Params, (std::vector<int32_t>{-1, 2147483647, 0}));
    EXPECT_EQ(list.Line(1).Indent, 1);
    EXPECT_EQ(list.Line(1).Params, (std::vector<int32_t>{1, 300}));
    EXPECT_EQ(EncodeScript(list), script.Bytes());

    TQelEventScriptList copy;
    copy.Assign(list);
    // Changed after the copy was made, so shared lines would show 9 in the copy.
    list.Line(0).SetParam(0, 9);
    EXPECT_EQ(copy.Line(0).GetParam(0), -1) << "the copy is private";
}

TEST(EventScript, ParametersOutsideTheLineReadZeroAndIgnoreWrites)
{
    TQelEventScriptLine line;
    line.SetParamCount(2);
    line.SetParam(0, 7);
    line.SetParam(1, 8);
    // With two parameters, index 2 is the first outside; the write is dropped and does not
    // lengthen the line.
    line.SetParam(2, 9);
    line.SetParam(-1, 9);
    EXPECT_EQ(line.ParamCount(), 2);
    for (auto [i, expected] : {std::pair{0, 7}, {1, 8}, {2, 0}, {3, 0}, {-1, 0}})
        EXPECT_EQ(line.GetParam(i), expected) << "parameter " << i;
    // A negative count acts as 0.
    line.SetParamCount(-3);
    EXPECT_EQ(line.ParamCount(), 0);
}

TEST(EventScript, LinePositionOutsideTheListRaises)
{
    TQelEventScriptList list = DecodeScript({0, 0, 0, 0});
    EXPECT_EQ(list.Line(0).CommandCode, 0);
    EXPECT_THROW(list.Line(1), EListError);
    EXPECT_THROW(list.Line(-1), EListError);
}

TEST(EventScript, BrokenBlocksRaiseStreamReadError)
{
    // As a parameter count, 87 FF FF FF 7F is 2147483647 and 8F FF FF FF 7F is -1; neither can be
    // met by the bytes left.
    const std::vector<std::vector<uint8_t>> broken = {
        {0x0B, 0x00, 0x02, 0x41},                          // text cut short
        {0x0B, 0x00, 0x00, 0x02, 0x05},                    // second parameter missing
        {0x0B, 0x00, 0x00, 0x87, 0xFF, 0xFF, 0xFF, 0x7F},  // huge count, nothing behind it
        {0x0B, 0x00, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F},  // negative count
        {0x0B, 0x00, 0x00, 0x04, 0x01, 0x02, 0x03},        // count one past the bytes
        {0x0B, 0x81},                                      // indent cut inside its BER form
    };
    for (const auto& bytes : broken) {
        // Written out instead of EXPECT_THROW because the message is checked as well as the type.
        try {
            DecodeScript(bytes);
            ADD_FAILURE() << "no error for a block of " << bytes.size() << " bytes";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), "Stream read error");
        }
    }
}

// Common events carry the script under chunks 21 and 22; the page base does
// the decoding, so one page class shows it for all three.
TEST(ScriptPage, ResetHoldsOneEndLine)
{
    TQelCommonEventItem page(1);
    // The end line takes four bytes, one zero each for code, indent, text length and parameter
    // count.
    EXPECT_EQ(page.ScriptSize, 4);
    EXPECT_EQ(page.Script, (std::vector<uint8_t>{0, 0, 0, 0}));
    ASSERT_EQ(page.Lines.Count(), 1);
    EXPECT_EQ(page.Lines.Line(0).CommandCode, 0);
}

TEST(ScriptPage, SaveEncodesTheLinesAndLoadDecodesThem)
{
    TQelCommonEventItem page(1);
    TScriptBuilder().Line(10110, 0, "Hi", {1}).End().Into(page);
    // Saving has to come first, as it is what encodes the lines into Script.
    std::vector<uint8_t> body = SaveBytes(page);
    EXPECT_EQ(page.Script, TScriptBuilder().Line(10110, 0, "Hi", {1}).End().Bytes());

    TQelCommonEventItem loaded(1);
    LoadBytes(loaded, body);
    ASSERT_EQ(loaded.Lines.Count(), 2);
    EXPECT_EQ(loaded.Lines.Line(0).Text, "Hi");
    EXPECT_EQ(loaded.ScriptSize, static_cast<int32_t>(page.Script.size()));
}

TEST(ScriptPage, EmptyListIsWrittenWithoutSizeAndReadsBackEmpty)
{
    TQelCommonEventItem page(1);
    page.Lines.Clear();
    std::vector<uint8_t> body = SaveBytes(page);
    // The empty block is still written in chunk 22, but a size of 0 leaves chunk 21 out.
    EXPECT_EQ(body, TChunkWriter().Chunk(11, {5}).Chunk(22, {}).End().Result());

    TQelCommonEventItem loaded(1);
    // A new page starts with size 4 and an end line, so both zeros below show that the load
    // replaced them.
    LoadBytes(loaded, body);
    EXPECT_EQ(loaded.Lines.Count(), 0);
    EXPECT_EQ(loaded.ScriptSize, 0);
}

TEST(ScriptPage, SizeAndBlockThatDisagreeDecodeOnlyWhatBothCover)
{
    std::vector<uint8_t> twoLines = TScriptBuilder().Line(10, 0).End().Bytes();
    struct Case {
        int32_t size;
        int expectedLines;
    };
    // The block is two lines of four bytes. Size 8 covers both, 4 only the first, 100 is cut to
    // the 8 bytes present and -5 counts as nothing.
    for (Case c : {Case{2 * 4, 2}, Case{4, 1}, Case{100, 2}, Case{-5, 0}}) {
        TQelCommonEventItem page(1);
        LoadBytes(page, TChunkWriter().IntegerChunk(21, c.size).Chunk(22, twoLines).End());
        EXPECT_EQ(page.Lines.Count(), c.expectedLines) << "size " << c.size;
    }
}

TEST(ScriptPage, ScriptCutInsideALineFailsTheLoad)
{
    TQelCommonEventItem page(1);
    // The three bytes give code 11, indent 0 and a text length of 2 with no text behind it.
    EXPECT_THROW(LoadBytes(page, TChunkWriter().IntegerChunk(21, 3).Chunk(22, {0x0B, 0x00, 0x02}).End()),
                 EReadError);
}

std::unique_ptr<TQelMoveRoute> LoadRoute(const std::vector<uint8_t>& packed)
{
    auto route = std::make_unique<TQelMoveRoute>();
    // Chunk 11 holds the byte count and chunk 12 the packed commands.
    LoadBytes(*route,
              TChunkWriter().IntegerChunk(11, static_cast<int32_t>(packed.size())).Chunk(12, packed).End());
    return route;
}

TEST(MoveRoute, DecodesCommandsAndTheirParameters)
{
    // Code 32 takes the next byte as its switch id and the other two stand alone, so four bytes
    // make three commands.
    auto route = LoadRoute({0x01, 0x20, 0x07, 0x0B});
    ASSERT_EQ(route->Count(), 3);
    EXPECT_EQ(route->Command(0).CommandCode, 1);
    EXPECT_EQ(route->Command(1).CommandCode, 32);
    EXPECT_EQ(route->Command(1).SwitchId, 7);
    EXPECT_EQ(route->Command(2).CommandCode, 11);
    EXPECT_EQ(route->Command(2).SwitchId, 0);
    try {
        route->Command(3);
        ADD_FAILURE() << "a fourth command of three";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message, "List index out of bounds (3)");
    }
}

TEST(MoveRoute, GraphicAndSoundCommandsCarryTheirFields)
{
    std::vector<uint8_t> packed = TChunkWriter()
                                      .Ber(34).String("Hero1").Ber(3)
                                      .Ber(35).String("Step").Ber(80).Ber(150).Ber(20)
                                      .Ber(33).Ber(300)
                                      .Result();
    auto route = LoadRoute(packed);
    ASSERT_EQ(route->Count(), 3);
    EXPECT_EQ(route->Command(0).CharSetName, "Hero1");
    EXPECT_EQ(route->Command(0).CharSetIndex, 3);
    EXPECT_EQ(route->Command(1).SoundName, "Step");
    EXPECT_EQ(route->Command(1).SoundVolume, 80);
    EXPECT_EQ(route->Command(1).SoundTempo, 150);
    EXPECT_EQ(route->Command(1).SoundBalance, 20);
    // Fields belong to their own command; the name set by the command before must not carry over.
    EXPECT_EQ(route->Command(1).CharSetName, "");
    EXPECT_EQ(route->Command(2).SwitchId, 300);

    TRouteBuilder built;
    built.Graphic("Hero1", 3).Sound("Step", 80, 150, 20).Switch(33, 300);
    EXPECT_EQ(built.Bytes(), packed);
}

TEST(MoveRoute, FlagsHaveTheirDefaultsAndRepeatOffIsWritten)
{
    TQelMoveRoute empty;
    LoadBytes(empty, TChunkWriter().End());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Repeat, 1);
    EXPECT_EQ(empty.Skippable, 0);

    TQelMoveRoute route;
    EXPECT_EQ(SaveBytes(route), TChunkWriter().Chunk(12, {}).End().Result())
        << "repeat on is left out; the block is always written";
    route.Repeat = 0;
    route.Skippable = 1;
    EXPECT_EQ(SaveBytes(route), TChunkWriter().Chunk(12, {}).Chunk(21, {0}).Chunk(22, {1}).End().Result());
}

TEST(MoveRoute, SaveEncodesCommandsAndLoadReadsThemBack)
{
    TQelMoveRoute route;
    TRouteBuilder().Move(2).Switch(32, 5).Graphic("Bird", 1).Sound("Wing", 90, 100, 50).Move(41).Into(route);
    route.Repeat = 0;
    std::vector<uint8_t> body = SaveBytes(route);
    EXPECT_EQ(route.ByteCount, static_cast<int32_t>(route.Bytes.size()));

    TQelMoveRoute loaded;
    LoadBytes(loaded, body);
    ASSERT_EQ(loaded.Count(), 5);
    EXPECT_EQ(loaded.Command(2).CharSetName, "Bird");
    EXPECT_EQ(loaded.Command(3).SoundVolume, 90);
    EXPECT_EQ(loaded.Command(4).CommandCode, 41);
    EXPECT_EQ(loaded.Repeat, 0);
    // Looks at codes only, which is why some fields are checked one by one above.
    EXPECT_TRUE(loaded.SameCommands(route));
}

TEST(MoveRoute, BrokenRoutesRaiseStreamReadError)
{
    // Code 0x22 is 34 with a name of five bytes of which one is there; 0x23 is 35 with an empty
    // name, volume 80 and tempo 100.
    for (const std::vector<uint8_t>& packed : std::vector<std::vector<uint8_t>>{
             {0x20},                    // switch id missing
             {0x22, 0x05, 0x41},        // graphic name cut short
             {0x23, 0x00, 0x50, 0x64},  // sound balance missing
         })
        EXPECT_THROW(LoadRoute(packed), EReadError) << packed.size() << " bytes";
}

TEST(MoveRoute, SetFromBytesReplacesTheCommands)
{
    auto route = LoadRoute({0x01, 0x02});
    const uint8_t packed[] = {0x20, 0x07, 0x0B};
    route->SetFromBytes(packed, sizeof packed);
    EXPECT_EQ(route->ByteCount, 3);
    // The old route also had two commands, so the codes below and not this count show the
    // replacement.
    ASSERT_EQ(route->Count(), 2);
    EXPECT_EQ(route->Command(0).SwitchId, 7);
    EXPECT_EQ(route->Command(1).CommandCode, 11);
}

TEST(MoveRoute, SameCommandsComparesCodesOnly)
{
    auto a = LoadRoute({0x20, 0x07, 0x0B});
    EXPECT_TRUE(a->SameCommands(*LoadRoute({0x20, 0x09, 0x0B})));
    EXPECT_FALSE(a->SameCommands(*LoadRoute({0x21, 0x07, 0x0B})));
    // The second route matches as far as it goes, yet one command against two is a difference.
    EXPECT_FALSE(a->SameCommands(*LoadRoute({0x20, 0x07})));
}

}  // namespace
