/*
 * Checks how profile text becomes sections, keys and values, and when a read falls back to its
 * default. One text packs in the awkward spellings, and a table of lookups then states what each
 * must give.
 */
#include "host/IniFile.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFile, FollowsTheProfileRules)
{
    TIniFile ini;
    // Line ends are mixed on purpose, and GameTitle appears twice: the first value stands. Case
    // folding must skip the trail byte of a double-byte character, or the last two keys would
    // become one and the later lookup would read the earlier value.
    ini.Parse("; comment\r\n"
              "[MYR_RT]\r\n"
              "  GameTitle =  \x83Q\x81[\x83\x80 Title \t\r\n"
              "FullPackageFlag=1\n"
              "GameTitle=second wins nothing\n"
              "Empty=\n"
              "Quoted= \"My Game\" \n"
              "Single='x'\n"
              "HalfQuoted=\"open\n"
              "[Other]\n"
              "Count = -12\n"
              "Bad = 12x\n"
              "[myr_rt]\n"
              "Late=ignored? no: sections merge\n"
              "\x83\x41=katakana a\n"      // a double-byte key whose trail byte is 'A'
              "\x83\x61=katakana dji\n");  // and one whose trail byte is 'a': two keys
    struct Case {
        const char* Section;
        const char* Key;
        std::string Expected;
    } cases[] = {
        {"MYR_RT", "GameTitle", "\x83Q\x81[\x83\x80 Title"},  // code-page bytes as they are
        {"myr_rt", "gametitle", "\x83Q\x81[\x83\x80 Title"},
        {"MYR_RT", "FullPackageFlag", "1"},
        {"MYR_RT", "Empty", ""},
        {"MYR_RT", "Quoted", "My Game"},  // one pair of quotes around the value goes
        {"MYR_RT", "Single", "x"},
        {"MYR_RT", "HalfQuoted", "\"open"},
        {"MYR_RT", "Missing", "default"},
        {"Nowhere", "GameTitle", "default"},
        {"MYR_RT", "Late", "ignored? no: sections merge"},
        {"MYR_RT", "\x83\x41", "katakana a"},
        {"MYR_RT", "\x83\x61", "katakana dji"},
    };
    // The default is a word no entry holds, so a key present with an empty value can be told from
    // a missing one.
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "default"), c.Expected) << c.Section << "/" << c.Key;
    EXPECT_EQ(ini.ReadInteger("other", "count", 7), -12);
    // "12x" is rejected as a whole and gives the default 7, not the leading 12.
    EXPECT_EQ(ini.ReadInteger("Other", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Other", "Missing", 7), 7);
}

TEST(IniFile, MissingFileReadsDefaults)
{
    // Constructing from a file that cannot be opened must not throw.
    TIniFile ini("/nonexistent/folder/x.ini");
    EXPECT_EQ(ini.ReadString("MYR_RT", "GameTitle", "Untitled"), "Untitled");
}

}  // namespace
