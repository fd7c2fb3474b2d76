/*
 * Tests the primitives under the stored data: variable-length integers, length-prefixed strings,
 * bounded streams, the signature check and whole-file access. Values are written to a
 * TMemoryStream and read back through a TReadStream, and the integer bytes are also spelled out,
 * so that matching errors in writer and reader cannot hide each other. Reads that would leave the
 * stream raise EReadError, while file trouble raises EFOpenError.
 */
#include "data/FileOutput.h"
#include "data/StreamUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using TBytes = std::vector<uint8_t>;

TBytes BerBytes(int32_t value, bool withLength = false)
{
    TMemoryStream stream;
    WriteBerInteger(stream, value, withLength);
    return stream.Bytes();
}

int32_t ReadBer(const TBytes& bytes, size_t* consumed = nullptr)
{
    TReadStream stream(bytes);
    int32_t value = ReadBerInteger(stream);
    if (consumed) *consumed = stream.Position();
    return value;
}

TEST(BerInteger, EncodesAndDecodesTheTable)
{
    // Seven bits per byte, highest group first, with the top bit set on all but the last byte:
    // 10000 is 78 * 128 + 16, hence CE 10. Negative values are encoded as 32-bit patterns, so they
    // take five bytes, and the first carries the top four bits, 8F for -1.
    const struct {
        int32_t Value;
        TBytes Bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {300, {0x82, 0x2C}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {10000, {0xCE, 0x10}},
        {2147483647, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-1, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-2, {0x8F, 0xFF, 0xFF, 0xFF, 0x7E}},
        {-128, {0x8F, 0xFF, 0xFF, 0xFF, 0x00}},
        {INT32_MIN, {0x88, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BerBytes(c.Value), c.Bytes) << c.Value;
        EXPECT_EQ(BerIntegerSize(c.Value), static_cast<int>(c.Bytes.size())) << c.Value;
        size_t consumed = 0;
        EXPECT_EQ(ReadBer(c.Bytes, &consumed), c.Value) << c.Value;
        EXPECT_EQ(consumed, c.Bytes.size()) << c.Value;
    }
}

TEST(BerInteger, ReaderKeepsTheLowBitsOfLongForms)
{
    // The top bits fall off: there is no limit on the number of bytes.
    EXPECT_EQ(ReadBer({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}), 0);
    // A leading 80 adds seven zero bits in front, so padded forms read as the plain value. In the
    // line above, the leading 1 is shifted by 35 bits and is lost.
    EXPECT_EQ(ReadBer({0x80, 0x80, 0x05}), 5);
    EXPECT_EQ(ReadBer({0x80, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}), -1);
}

TEST(BerInteger, LengthFormPrefixesTheByteCount)
{
    EXPECT_EQ(BerBytes(300, true), (TBytes{0x02, 0x82, 0x2C}));
    EXPECT_EQ(BerBytes(-1, true), (TBytes{0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(BerBytes(0, true), (TBytes{0x01, 0x00}));
}

TEST(BerInteger, ReadingPastTheEndRaises)
{
    // A byte with the top bit set promises another, so these inputs end too early; the empty one
    // has no byte at all.
    for (const TBytes& bytes : {TBytes{}, TBytes{0x81}, TBytes{0xFF, 0xFF, 0xFF}}) {
        try {
            ReadBer(bytes);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
    }
}

TEST(BerString, RoundTripsRawBytes)
{
    // The explicit length 4 keeps the zero byte inside the text. 200 characters need a two-byte
    // length, 81 48.
    const std::string texts[] = {"", "AB", std::string("\x82\xa0\x00\x01", 4), std::string(200, 'x')};
    for (const std::string& text : texts) {
        TMemoryStream stream;
        WriteBerString(stream, text);
        TReadStream reader = stream.Reader();
        EXPECT_EQ(ReadBerString(reader), text);
        EXPECT_TRUE(reader.AtEnd());
    }
    TMemoryStream empty;
    WriteBerString(empty, "");
    EXPECT_EQ(empty.Bytes(), TBytes{0x00});
}

TEST(BerString, BadLengthsRaiseBeforeReading)
{
    const TBytes cases[] = {
        {0x03, 0x41, 0x42},                        // one byte short
        {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x41},      // negative
        {0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x41},      // far beyond the end
    };
    for (const TBytes& bytes : cases) {
        TReadStream stream(bytes);
        EXPECT_THROW(ReadBerString(stream), EReadError);
    }
}

TEST(ReadStream, ViewsAndSeeksStayInside)
{
    const TBytes bytes = {1, 2, 3, 4, 5};
    TReadStream stream(bytes);
    // Covers the bytes 2, 3 and 4, and counts its positions from 0.
    TReadStream view = stream.View(1, 3);
    EXPECT_EQ(view.Size(), 3u);
    EXPECT_EQ(view.ReadByte(), 2);
    // The position just past the last byte is valid, one further is not.
    view.Seek(3);
    EXPECT_TRUE(view.AtEnd());
    EXPECT_THROW(view.ReadByte(), EReadError);
    EXPECT_THROW(view.Seek(4), EReadError);
    EXPECT_THROW(stream.View(3, 3), EReadError);
    EXPECT_THROW(stream.View(6, 0), EReadError);
    EXPECT_EQ(stream.Position(), 0u);
    // A refused skip or read leaves the position alone, which is why all five bytes can still be
    // read below.
    EXPECT_THROW(stream.Skip(6), EReadError);
    uint8_t out[5];
    EXPECT_THROW(stream.ReadBytes(out, 6), EReadError);
    stream.ReadBytes(out, 5);
    EXPECT_EQ(out[4], 5);
}

TEST(ReadStream, CheckedLengthRefusesNegativeAndOverlong)
{
    // Parentheses make four zero bytes; braces would make a single byte of value 4.
    const TBytes bytes(4);
    TReadStream stream(bytes);
    stream.Skip(1);
    EXPECT_EQ(stream.CheckedLength(3), 3u);
    EXPECT_EQ(stream.CheckedLength(0), 0u);
    // One byte is already skipped, so the limit is the 3 remaining, not the size of 4.
    EXPECT_THROW(stream.CheckedLength(4), EReadError);
    EXPECT_THROW(stream.CheckedLength(-1), EReadError);
    EXPECT_THROW(stream.CheckedLength(INT32_MIN), EReadError);
}

TEST(Signature, OnlyTheExactWordPasses)
{
    const struct {
        std::string Word;
        bool Accepted;
    } cases[] = {{"DRELVANISKO", true}, {"DRELVANISK", false}, {"DRELVANISKOX", false}, {"", false}};
    for (const auto& c : cases) {
        TMemoryStream stream;
        WriteBerString(stream, c.Word);
        TReadStream reader = stream.Reader();
        if (c.Accepted)
            EXPECT_NO_THROW(ReadSignature(reader, "DRELVANISKO")) << c.Word;
        else
            EXPECT_THROW(ReadSignature(reader, "DRELVANISKO"), EReadError) << c.Word;
    }
}

TEST(WholeFile, ReadsBytesAndStampOrNamesTheMissingFile)
{
    // The process id keeps test runs side by side from sharing the file.
    std::string path = testing::TempDir() + "whole_file_" + std::to_string(::getpid());
    const TBytes bytes = {0, 1, 2, 0xFF};
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is read.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 4);
    TFileStamp stamp;
    EXPECT_EQ(ReadWholeFile(path, &stamp), bytes);
    EXPECT_EQ(stamp.Size, 4);
    EXPECT_NE(stamp.Age, 0);
    std::remove(path.c_str());
    try {
        ReadWholeFile(path);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // A folder exists but cannot be read as a file.
    EXPECT_THROW(ReadWholeFile(testing::TempDir()), EFOpenError);
}

TEST(WholeFile, WritingReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TTempFolder folder;
    std::string path = folder.Write("file.bin", "old contents");
    const TBytes bytes = {7, 0, 9};
    WriteWholeFile(path, bytes);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    // access returns 0 for a path that exists, so the temporary name next to the target must be
    // gone.
    EXPECT_NE(::access((path + ".tmp").c_str(), F_OK), 0);

    std::string unwritable = folder.Path() + "no such folder/file.bin";
    try {
        WriteWholeFile(unwritable, bytes);
        ADD_FAILURE() << "a file was written into a missing folder";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(unwritable), std::string::npos) << e.what();
    }
}

}  // namespace
