/*
 * Drives the database root through creation, reset, reading and loading from a folder, and checks
 * the parts it owns. Constructing a TQelDataBase fills the global pointers DbSystem, DbVocabulary,
 * DbSwitchNames and DbVariableNames, and destroying it sets them back to null, so a test keeps one
 * in scope while it uses them. An image is a signature followed by sections of id, length and
 * body. Signed starts such an image, NamesBody supplies a catalog body, and Read feeds the result
 * to ReadSections without touching a file.
 */
#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "data/QD_System.h"
#include "data/QD_Variable.h"
#include "data/QD_Vocabulary.h"
#include "support/ChunkWriter.h"
#include "support/DatabaseImage.h"
#include "support/RecordCompare.h"
#include "support/RecordIo.h"
#include "support/SampleDatabase.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using TBytes = std::vector<uint8_t>;

// Returns the writer rather than bytes, so sections can be chained on. A different word gives an
// image that ReadSections must refuse.
TChunkWriter Signed(const char* signature = "DRELVANISKO")
{
    TChunkWriter writer;
    writer.String(signature);
    return writer;
}

void Read(TQelDataBase& database, const TBytes& image)
{
    TReadStream stream(image);
    database.ReadSections(stream);
}

// Ids count up from 1 in the order given, so a list of a and b makes b id 2. The same bytes also
// serve as a variables body, so the two catalogs must share this stored form.
TBytes NamesBody(std::initializer_list<const char*> names)
{
    TQelSwitch catalog;
    int32_t id = 0;
    for (const char* name : names) catalog.GetOrCreate(++id).Name = name;
    return SaveBytes(catalog);
}

// The expected state comes from freshly constructed objects; the two name catalogs must each hold
// one record, id 1, with an empty name.
void ExpectAtReset(const char* where)
{
    SCOPED_TRACE(where);
    TQelSystem system;
    EXPECT_EQ(RecordDifference(*DbSystem, system), "");
    TQelVocabulary vocabulary;
    EXPECT_EQ(RecordDifference(*DbVocabulary, vocabulary), "");
    for (TCatalog* names : {static_cast<TCatalog*>(DbSwitchNames), static_cast<TCatalog*>(DbVariableNames)}) {
        // A failure returns from this helper but not from the calling test, and keeps the lines
        // below off a missing record.
        ASSERT_EQ(names->Count(), 1);
        EXPECT_EQ(names->ItemByIndex(0)->Id, 1);
        EXPECT_EQ(names->ItemByIndex(0)->Name, "");
    }
}

TEST(Database, SectionTableIsInFileOrder)
{
    // Starting from 10 also checks that the first id is at least 11.
    int32_t previous = 10;
    for (const TQelDbSection& section : TQelDataBase::Sections()) {
        EXPECT_GT(section.Id, previous);
        EXPECT_LE(section.Id, 25);
        previous = section.Id;
    }
    EXPECT_EQ(TQelDataBase::FindSection(26), nullptr);
    EXPECT_EQ(TQelDataBase::FindSection(22)->Id, 22);
}

TEST(Database, CreatesResetPartsAndFreesThem)
{
    {
        // The block ends the database's life before the pointers are checked for null.
        TQelDataBase database;
        ASSERT_NE(DbSystem, nullptr);
        ExpectAtReset("created");
        DbSwitchNames->GetOrCreate(4);
        DbSystem->PartySize = 0;
        database.Reset();
        ExpectAtReset("reset");
        Read(database, Signed());
        ExpectAtReset("signature alone");
    }
    EXPECT_EQ(DbSystem, nullptr);
    EXPECT_EQ(DbVocabulary, nullptr);
    EXPECT_EQ(DbSwitchNames, nullptr);
    EXPECT_EQ(DbVariableNames, nullptr);
}

TEST(Database, BuiltDatabaseRoundTripsRecordForRecord)
{
    const int records = 40;
    TBytes image;
    {
        TQelDataBase database;
        FillSampleDatabase(records, 5);
        image = DatabaseFileImage();
    }
    // The expected parts are rebuilt without the database. FillSampleDatabase was given 5, and its
    // parts correspond to the arguments 5, 6, 7 and 8 here, so changing that numbering on one side
    // breaks the comparison.
    TQelVocabulary vocabulary;
    FillSampleVocabulary(vocabulary, 5);
    TQelSystem system;
    FillSampleSystem(system, records, 6);
    system.SaveCounter += 1;  // writing the file counted one save
    TQelSwitch switches;
    FillSampleNames(switches, records, 7);
    TQelVariable variables;
    FillSampleNames(variables, records, 8);

    TQelDataBase database;
    Read(database, image);
    EXPECT_EQ(RecordDifference(vocabulary, *DbVocabulary), "");
    EXPECT_EQ(RecordDifference(system, *DbSystem), "");
    EXPECT_EQ(CatalogDifference(switches, *DbSwitchNames), "");
    EXPECT_EQ(CatalogDifference(variables, *DbVariableNames), "");
    EXPECT_EQ(DbSwitchNames->Count(), records);
    EXPECT_EQ(DbSystem->BattleTestParty.Count(), records);
    // Guards against a match between parts that were never filled.
    EXPECT_NE(DbVocabulary->CurrencyUnit, "");
}

TEST(Database, EverySectionWritesBackWhatItRead)
{
    // Whatever parts the root holds: the image read back and written again is
    // the same file, byte for byte.
    TQelDataBase database;
    FillSampleDatabase(25, 9);
    TBytes image = DatabaseFileImage();
    database.Reset();
    Read(database, image);
    // If the counter was n, the image holds n + 1 and so does the part read back; taking one off
    // lets the second write store n + 1 again.
    DbSystem->SaveCounter -= 1;  // writing the image counts a save
    EXPECT_EQ(DatabaseFileImage(), image);
}

TEST(Database, UnknownSectionsAreSkipped)
{
    TQelDataBase database;
    // Unlike in a record, an id of 0 does not end the sections. The unknown ones are stepped over
    // by their length, so sections 23 and 24 are both read.
    TBytes image = Signed()
                       .Chunk(23, NamesBody({"a", "b"}))
                       .Chunk(30, {1, 2, 3, 4, 5})
                       .Chunk(0, {0x17})
                       .Chunk(-1, {})
                       .Chunk(10, {0xFF, 0xFF})  // just below the first known section
                       .Chunk(24, NamesBody({"v"}));
    Read(database, image);
    EXPECT_EQ(DbSwitchNames->Count(), 2);
    EXPECT_EQ(DbSwitchNames->SwitchById(2).Name, "b");
    EXPECT_EQ(DbVariableNames->VariableById(1).Name, "v");
}

TEST(Database, SectionBodyShorterThanDeclaredIsSkippedWhole)
{
    TQelDataBase database;
    TBytes body = NamesBody({"a"});
    TBytes padded = body;
    padded.insert(padded.end(), {0x01, 0x01, 0x05});  // would be a section 1 if read as one
    Read(database, Signed().Chunk(23, padded).Chunk(24, NamesBody({"v"})));
    EXPECT_EQ(DbSwitchNames->Count(), 1);
    EXPECT_EQ(DbVariableNames->VariableById(1).Name, "v");
}

TEST(Database, WrongSignaturesAreRejected)
{
    for (const char* signature : {"DRELVANISK", "DRELVANISKO ", "drelvaniskO", ""}) {
        TQelDataBase database;
        try {
            Read(database, Signed(signature).Chunk(23, NamesBody({"a", "b"})));
            ADD_FAILURE() << signature;
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
        // One record means the catalog is still at reset; section 23 behind the wrong signature
        // would have made it two.
        EXPECT_EQ(DbSwitchNames->Count(), 1) << signature;
    }
    TQelDataBase database;
    EXPECT_THROW(Read(database, TBytes{}), EReadError);
}

TEST(Database, BrokenSectionsRaiseStreamReadError)
{
    TBytes names = NamesBody({"a", "b", "c"});
    TBytes cut = names;
    cut.resize(cut.size() - 2);
    // Images whose lengths are missing, impossible or wrong for their body. Behind the cut body
    // section 24 follows at once, so a catalog read past its declared length would take bytes from
    // there instead of failing.
    const struct {
        const char* What;
        TBytes Image;
    } cases[] = {
        {"declared past the end", Signed().Chunk(23, static_cast<int32_t>(names.size() + 1), names)},
        {"negative length", Signed().Ber(23).Ber(-4).Bytes(names)},
        {"huge length", Signed().Ber(40).Ber(INT32_MAX).Bytes(names)},
        {"id without length", Signed().Ber(23)},
        {"body needs more than declared", Signed().Chunk(23, cut).Chunk(24, NamesBody({"v"}))},
        {"file cut inside a body", Signed().Chunk(23, names).Truncate(1)},
    };
    for (const auto& c : cases) {
        TQelDataBase database;
        try {
            Read(database, c.Image);
            ADD_FAILURE() << c.What;
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error") << c.What;
        }
    }
    // A catalog that fails to load is left empty.
    TQelDataBase database;
    EXPECT_THROW(Read(database, Signed().Chunk(23, cut)), EReadError);
    // Neither the reset record nor the names read before the failure may remain.
    EXPECT_EQ(DbSwitchNames->Count(), 0);
}

TEST(Database, LoadResetsOnlyWhenTheFileChanged)
{
    TTempFolder folder;
    auto writeFile = [&](const TBytes& image) {
        std::ofstream(folder.Path() + "MYR_RT.qdb", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    };
    {
        TQelDataBase writer;
        DbSwitchNames->GetOrCreate(1).Name = "first";
        WriteDatabaseFile(folder.Path());
    }
    TQelDataBase database;
    database.Load(folder.Path());
    EXPECT_EQ(DbSwitchNames->SwitchById(1).Name, "first");
    std::ifstream file(folder.Path() + "MYR_RT.qdb", std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the file size.
    EXPECT_EQ(database.LastSize, static_cast<int32_t>(file.tellg()));
    EXPECT_NE(database.LastAge, 0);

    // A file of another size is read after a reset; the same file again is
    // read without one, so what no section holds stays.
    writeFile(Signed().Chunk(23, NamesBody({"second", "x"})));
    DbSystem->TitlePicture = "dropped";
    database.Load(folder.Path().substr(0, folder.Path().size() - 1));  // without the trailing separator
    // The new image has no system section, so only the reset can have cleared this.
    EXPECT_EQ(DbSystem->TitlePicture, "");
    EXPECT_EQ(DbSwitchNames->SwitchById(2).Name, "x");
    DbSystem->TitlePicture = "kept";
    database.Load(folder.Path());
    // Size and age match the last load, so no reset came first and the value survives.
    EXPECT_EQ(DbSystem->TitlePicture, "kept");
    EXPECT_EQ(DbSwitchNames->SwitchById(1).Name, "second");
}

TEST(Database, MissingFileNamesItAndChangesNothing)
{
    TTempFolder folder;
    TQelDataBase database;
    DbSystem->TitlePicture = "kept";
    try {
        database.Load(folder.Path());
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("MYR_RT.qdb"), std::string::npos) << e.what();
    }
    // The file must be opened before anything is reset.
    EXPECT_EQ(DbSystem->TitlePicture, "kept");
}

TEST(Database, StrictGettersRaiseTheirMessages)
{
    TQelDataBase database;
    // Switches now have ids 1 and 3, variables 1 and 2, so the lookups below try the gap and both
    // sides.
    DbSwitchNames->GetOrCreate(3);
    DbVariableNames->GetOrCreate(2);
    EXPECT_EQ(DbSwitchNames->SwitchById(3).Id, 3);
    const struct {
        const char* Message;
        void (*Lookup)();
    } cases[] = {
        {"Invalid Switch", [] { DbSwitchNames->SwitchById(0); }},
        {"Invalid Switch", [] { DbSwitchNames->SwitchById(2); }},
        {"Invalid Switch", [] { DbSwitchNames->SwitchById(4); }},
        {"Invalid Variable", [] { DbVariableNames->VariableById(0); }},
        {"Invalid Variable", [] { DbVariableNames->VariableById(3); }},
    };
    for (const auto& c : cases) {
        try {
            c.Lookup();
            ADD_FAILURE() << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.Message);
        }
    }
}

}  // namespace
