// The generic chunk reader over any record body, through a catalog of records
// of every chunk kind. Whatever loads must write out and load back unchanged
// once written: the first write may drop a field equal to its omission
// default, which then reads back as its reset value.

#include "FuzzTarget.h"

#include "support/AllKindsRecord.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> input(data, data + size);
    TTestCatalog first;
    LoadBytes(first, input);
    TTestCatalog loaded;
    LoadBytes(loaded, SaveBytes(first));
    std::vector<uint8_t> saved = SaveBytes(loaded);
    TTestCatalog again;
    FuzzCheck(LoadBytes(again, saved) == saved.size(), "a written catalog reads back whole");
    FuzzCheck(CatalogDifference(loaded, again).empty(), "a written catalog reads back equal");
    FuzzCheck(SaveBytes(again) == saved, "writing is stable");
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    TTestCatalog catalog;
    catalog.GetOrCreate(1);
    TTestRecord& full = catalog.GetOrCreate(3);
    full.Name = "Name";
    full.Always = "A";
    full.Level = -1;
    full.Flag = 0;
    full.Ratio = 2.5;
    full.WordCount = 2;
    full.Words = {7, 0x1234};
    full.Members.GetOrCreate(2).Value = 300;
    full.Nested.Text = "n";
    return {SaveBytes(catalog), {0x00}};
}
