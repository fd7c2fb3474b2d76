/*
 * Checks that the vocabulary record ties each chunk id to the right string, in both directions.
 * Saving a reset record shows which ids are written, and loading one chunk at a time shows which
 * string it fills. FilledChunks does the second check from the record's own description of its
 * chunks, so a string that lands in two places is noticed. The remaining tests cover ids that have
 * no string and shop or inn styles outside the stored sets.
 */
#include "data/QD_Vocabulary.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

// The chunk ids whose strings are not empty.
std::vector<int32_t> FilledChunks(TQelVocabulary& vocabulary)
{
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= 999; ++id) {
        TCatalogVarData d;
        // Describe gives the kind of the chunk and a pointer to its data. The kind has to be
        // tested before the cast, because ids without a string are tried here as well.
        vocabulary.Describe(id, d, false);
        if (d.Kind == cvString && !static_cast<std::string*>(d.Data)->empty()) ids.push_back(id);
    }
    return ids;
}

TEST(Vocabulary, ResetRecordWritesAll120ChunksEmpty)
{
    TQelVocabulary vocabulary;
    TBytes bytes = SaveBytes(vocabulary);
    std::vector<int32_t> ids;
    TReadStream stream(bytes);
    // An id of 0 ends the record. Each length must be 0, so there is no body to skip and the next
    // number read is the next id.
    for (int32_t id; (id = ReadBerInteger(stream)) != 0;) {
        EXPECT_EQ(ReadBerInteger(stream), 0) << id;
        ids.push_back(id);
    }
    EXPECT_TRUE(stream.AtEnd());
    std::vector<int32_t> expected;
    // Both ends of a range are included, so {41, 51} stands for 11 ids. The order matters too,
    // since the ids are compared in the order they were written.
    for (auto [first, last] : {std::pair{1, 37}, {41, 51}, {54, 64}, {67, 77}, {80, 89}, {92, 93}, {95, 95},
                               {101, 108}, {110, 110}, {112, 112}, {114, 115}, {117, 117}, {123, 140},
                               {146, 148}, {151, 153}})
        for (int32_t id = first; id <= last; ++id) expected.push_back(id);
    EXPECT_EQ(expected.size(), 120u);
    EXPECT_EQ(ids, expected);
}

TEST(Vocabulary, EachChunkFillsItsOwnString)
{
    // The samples sit at the edges of the repeated blocks. Shop sets start 13 ids apart, at 41, 54
    // and 67, so 71 is the fifth string of set 2. Inn sets hold five ids each, 80 to 84 and 85 to
    // 89.
    const struct {
        int32_t Id;
        const std::string& (*Field)(const TQelVocabulary&);
    } cases[] = {
        {1, [](const TQelVocabulary& v) -> const std::string& { return v.MonsterAppears; }},
        {27, [](const TQelVocabulary& v) -> const std::string& { return v.SkillFailure4; }},
        {37, [](const TQelVocabulary& v) -> const std::string& { return v.SkillLearned; }},
        {41, [](const TQelVocabulary& v) -> const std::string& { return v.ShopTerms(0).Greeting; }},
        {51, [](const TQelVocabulary& v) -> const std::string& { return v.ShopTerms(0).Sold; }},
        {54, [](const TQelVocabulary& v) -> const std::string& { return v.ShopTerms(1).Greeting; }},
        {71, [](const TQelVocabulary& v) -> const std::string& { return v.ShopTerms(2).LeaveCommand; }},
        {77, [](const TQelVocabulary& v) -> const std::string& { return v.ShopTerms(2).Sold; }},
        {80, [](const TQelVocabulary& v) -> const std::string& { return v.InnTerms(0).InnGreeting; }},
        {84, [](const TQelVocabulary& v) -> const std::string& { return v.InnTerms(0).InnCancel; }},
        {85, [](const TQelVocabulary& v) -> const std::string& { return v.InnTerms(1).InnGreeting; }},
        {89, [](const TQelVocabulary& v) -> const std::string& { return v.InnTerms(1).InnCancel; }},
        {95, [](const TQelVocabulary& v) -> const std::string& { return v.CurrencyUnit; }},
        {107, [](const TQelVocabulary& v) -> const std::string& { return v.SkillCommand; }},
        {117, [](const TQelVocabulary& v) -> const std::string& { return v.ShutdownCommand; }},
        {140, [](const TQelVocabulary& v) -> const std::string& { return v.AccessoryLabel; }},
        {148, [](const TQelVocabulary& v) -> const std::string& { return v.FileLabel; }},
        {153, [](const TQelVocabulary& v) -> const std::string& { return v.No; }},
    };
    for (const auto& c : cases) {
        TQelVocabulary vocabulary;
        // The text holds a byte above 0x7F, so it also shows that strings come back byte for byte.
        LoadBytes(vocabulary, TChunkWriter().StringChunk(c.Id, "G\x83\x41").End());
        EXPECT_EQ(c.Field(vocabulary), "G\x83\x41") << c.Id;
        // Nothing but the loaded id may be filled, which catches two ids that share one string.
        EXPECT_EQ(FilledChunks(vocabulary), std::vector<int32_t>{c.Id});
    }
}

TEST(Vocabulary, UnlistedChunksAreSkipped)
{
    TQelVocabulary vocabulary;
    TChunkWriter writer;
    // These ids lie in the gaps between the listed ranges or after the last one. Their bodies must
    // be skipped without disturbing the record.
    for (int32_t id : {38, 40, 52, 53, 65, 66, 78, 90, 91, 94, 109, 154, 999}) writer.StringChunk(id, "x");
    LoadBytes(vocabulary, writer.End());
    EXPECT_TRUE(FilledChunks(vocabulary).empty());
}

TEST(Vocabulary, StylesOutsideTheSetsGiveEmptySets)
{
    TQelVocabulary vocabulary;
    vocabulary.Shops[2].Greeting = "Hi";
    vocabulary.Inns[1].InnStay = "Stay";
    EXPECT_EQ(vocabulary.ShopTerms(2).Greeting, "Hi");
    EXPECT_EQ(vocabulary.InnTerms(1).InnStay, "Stay");
    // There are three shop sets and two inn sets, so style 2 is valid for shops but already
    // outside for inns. A style outside gives empty strings, not those of another set.
    for (int style : {3, -1, 100}) EXPECT_EQ(vocabulary.ShopTerms(style).Greeting, "") << style;
    for (int style : {2, -1}) EXPECT_EQ(vocabulary.InnTerms(style).InnStay, "") << style;
}

}  // namespace
