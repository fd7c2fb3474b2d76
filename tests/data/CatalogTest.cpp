/*
 * Checks a catalog that keeps its records sorted by id: creating, finding, deleting, cutting to a
 * range, copying and storing as bytes. Make fills a catalog with recognisable levels and Ids lists
 * the ids in index order, so a test can compare order and content separately. The load tests build
 * streams by hand with TChunkWriter and expect a load to replace the previous contents, or to
 * leave the catalog empty when it fails.
 */
#include "support/AllKindsRecord.h"
#include "support/ChunkWriter.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<uint8_t>;

std::vector<int32_t> Ids(const TCatalog& catalog)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < catalog.Count(); ++i) ids.push_back(catalog.ItemByIndex(i)->Id);
    return ids;
}

// Adds to what the catalog already holds. Level becomes ten times the id given here, so after a
// renumbering the level still tells which record it was: id 3 gets 30.
TTestCatalog& Make(TTestCatalog& catalog, std::initializer_list<int32_t> ids)
{
    for (int32_t id : ids) catalog.GetOrCreate(id).Level = id * 10;
    return catalog;
}

TEST(Catalog, SparseIdsAreFoundAndInsertedInOrder)
{
    TTestCatalog catalog;
    Make(catalog, {5, 1, 2});
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2, 5}));
    ASSERT_NE(catalog.FindById(5), nullptr);
    EXPECT_EQ(catalog.FindById(5)->Level, 50);
    EXPECT_EQ(catalog.FindById(1), catalog.ItemByIndex(0));
    // 3 falls in the gap between 2 and 5, 6 lies just past the last id, and the others probe below
    // the first id and both ends of the integer range.
    for (int32_t absent : {3, 6, 0, -1, INT32_MAX, INT32_MIN}) EXPECT_EQ(catalog.FindById(absent), nullptr) << absent;
    TTestRecord& three = catalog.GetOrCreate(3);
    EXPECT_EQ(three.Level, 7);  // made reset
    EXPECT_EQ(&catalog.GetOrCreate(3), &three);
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(catalog.ItemByIndex(catalog.Count()), nullptr);
    EXPECT_EQ(catalog.ItemByIndex(-1), nullptr);
}

TEST(Catalog, DeleteRenumbersTheRecordsBehind)
{
    TTestCatalog catalog;
    Make(catalog, {1, 2, 3, 4});
    catalog.Delete(2);
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2, 3}));
    // The record made as id 3 now answers to id 2 and still has its level of 30.
    EXPECT_EQ(catalog.FindById(2)->Level, 30);
    EXPECT_EQ(catalog.FindById(3)->Level, 40);
    catalog.Delete(9);
    EXPECT_EQ(catalog.Count(), 3);

    TTestCatalog sparse;
    Make(sparse, {1, 2, 5});
    sparse.Delete(1);
    // Ids behind the deleted one drop by one but are not packed: 2 becomes 1 and 5 becomes 4, so
    // the gap stays.
    EXPECT_EQ(Ids(sparse), (std::vector<int32_t>{1, 4}));
}

TEST(Catalog, KeepIdRangeFreesTheOthersWithoutRenumbering)
{
    TTestCatalog catalog;
    Make(catalog, {-3, 0, 1, 4, 20, 21, 25});
    catalog.KeepIdRange(1, 20);
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 4, 20}));
    EXPECT_EQ(catalog.FindById(4)->Level, 40);
    // With the low end above the high end no id qualifies, so the catalog is emptied.
    catalog.KeepIdRange(5, 4);
    EXPECT_EQ(catalog.Count(), 0);
}

TEST(Catalog, AddNewTakesTheNextId)
{
    TTestCatalog empty;
    EXPECT_EQ(empty.AddNew().Id, 1);
    TTestCatalog catalog;
    Make(catalog, {1, 2, 7});
    EXPECT_EQ(catalog.AddNew().Id, 8);
    TTestCatalog full;
    full.GetOrCreate(INT32_MAX);
    EXPECT_THROW(full.AddNew(), Exception);
    EXPECT_EQ(full.Count(), 1);
}

TEST(Catalog, StoredFormIsCountThenIdAndRecord)
{
    TTestCatalog catalog;
    catalog.GetOrCreate(3).Always = "A";
    TTestRecord reset;
    // A reset record begins 02 00, an empty chunk 2. Raising the length and inserting the letter
    // gives 02 01 41, with the remaining chunks unchanged.
    TBytes record = SaveBytes(reset);
    record[1] = 0x01;  // chunk 2 holds one byte
    record.insert(record.begin() + 2, 'A');
    EXPECT_EQ(SaveBytes(catalog), TChunkWriter().Ber(1).Ber(3).Bytes(record).Result());
}

TEST(Catalog, OutOfOrderAndRepeatedRecordsLoadSorted)
{
    TTestCatalog catalog;
    // Id 8 is not in the stream, so its absence afterwards shows that loading replaces the
    // contents.
    Make(catalog, {8});
    // count 3: record 2, record 1, record 2 again with a level.
    LoadBytes(catalog, TChunkWriter().Ber(3).Ber(2).End().Ber(1).End().Ber(2).IntegerChunk(5, 9).End());
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(catalog.FindById(1)->Level, 7);
    EXPECT_EQ(catalog.FindById(2)->Level, 9);

    // Count 2, then id 2 and id 1, each with a body of just the closing zero. Level 9 from the
    // previous load must give way to the reset value 7.
    LoadBytes(catalog, TBytes{0x02, 0x02, 0x00, 0x01, 0x00});
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(catalog.FindById(2)->Level, 7);

    // Repeats apart from each other: each body replaces the record whole, so
    // the last one read wins even when it holds nothing.
    LoadBytes(catalog, TChunkWriter()
                           .Ber(6)
                           .Ber(3).IntegerChunk(5, 1).End()
                           .Ber(1).IntegerChunk(5, 4).End()
                           .Ber(3).IntegerChunk(5, 2).End()
                           .Ber(2).End()
                           .Ber(3).End()
                           .Ber(1).IntegerChunk(5, 5).End());
    // Id 3 is read with levels 1 and 2 and then with an empty body, so it ends at the reset level
    // 7; id 1 ends at 5.
    EXPECT_EQ(Ids(catalog), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(catalog.FindById(1)->Level, 5);
    EXPECT_EQ(catalog.FindById(3)->Level, 7);
}

TEST(Catalog, FailedLoadLeavesItEmpty)
{
    TTestCatalog catalog;
    Make(catalog, {1, 2, 3});
    TBytes body = SaveBytes(catalog);
    Make(catalog, {4});
    const TBytes cases[] = {
        TChunkWriter().Bytes(body).Truncate(2),                 // third record cut short
        TChunkWriter().Ber(INT32_MAX).Ber(1).End(),             // a count far beyond the data
        TChunkWriter().Ber(2).Ber(1).Ber(5).Ber(-7).End(),      // a negative chunk length
    };
    for (const TBytes& bytes : cases) {
        try {
            LoadBytes(catalog, bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
        EXPECT_EQ(catalog.Count(), 0);
        // Refilled so that the next failing load has something to clear.
        Make(catalog, {1});
    }
}

TEST(Catalog, NegativeCountLoadsNothing)
{
    TTestCatalog catalog;
    Make(catalog, {1});
    TBytes bytes = TChunkWriter().Ber(-5);
    // The count itself is consumed, and the record held before is dropped as with a count of zero.
    EXPECT_EQ(LoadBytes(catalog, bytes), bytes.size());
    EXPECT_EQ(catalog.Count(), 0);
}

TEST(Catalog, AssignCopiesEveryRecord)
{
    TTestCatalog source;
    Make(source, {2, 4});
    source.FindById(4)->Members.GetOrCreate(1).Value = 3;
    TTestCatalog copy;
    Make(copy, {1, 9});
    copy.Assign(source);
    EXPECT_EQ(CatalogDifference(source, copy), "");
    EXPECT_NE(copy.FindById(4), source.FindById(4));
    // Assigning a catalog to itself must not clear the records it is about to copy.
    copy.Assign(copy);
    EXPECT_EQ(Ids(copy), (std::vector<int32_t>{2, 4}));
}

TEST(Catalog, StrictGettersRaiseTheirMessage)
{
    TTestCatalog catalog;
    Make(catalog, {1, 3});
    EXPECT_EQ(catalog.RequireById(3, "Invalid Thing").Level, 30);
    EXPECT_EQ(catalog.RequireByIndex(1, "Invalid Thing").Id, 3);
    for (int32_t id : {0, 2, 4}) {
        try {
            catalog.RequireById(id, "Invalid Thing");
            ADD_FAILURE() << id;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Invalid Thing");
        }
    }
    EXPECT_THROW(catalog.RequireByIndex(2, "Invalid Thing"), Exception);
}

}  // namespace
