#include "host/FileNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// "表示" in CP932: the second byte of 表 is a backslash.
const std::string HyoujiCp932 = "\x95\x5C\x8E\xA6";
const std::string HyoujiUtf8 = "\xE8\xA1\xA8\xE7\xA4\xBA";
// "テスト" in CP932 and UTF-8.
const std::string TesutoCp932 = "\x83\x65\x83\x58\x83\x67";
const std::string TesutoUtf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";

TEST(FileNames, ResolvesGameNamesToTheFilesOnDisk)
{
    TTempFolder dir;
    std::string plain = dir.Write("Title/Logo.PNG");
    std::string japanese = dir.Write(HyoujiUtf8 + "/" + TesutoUtf8 + ".wav");
    std::string rawBytes = dir.Write("Sound/" + TesutoCp932 + ".wav");
    // A game folder whose own (UTF-8) name has bytes that look like code-page
    // lead bytes: "あ" ends in 0x82, which would swallow the slash after it.
    std::string game = dir.Path() + "\xE3\x81\x82/";
    std::string inGame = dir.Write("\xE3\x81\x82/Title/Logo.png");

    struct TCase {
        std::string Name;
        std::string Expected;
    } cases[] = {
        {dir.Path() + "Title/Logo.PNG", plain},                  // exact
        {dir.Path() + "title\\LOGO.png", plain},                 // backslash, any case
        {dir.Path() + "TITLE\\.\\logo.png", plain},              // "." skipped
        {dir.Path() + HyoujiCp932 + "\\" + TesutoCp932 + ".WAV", japanese},
        {dir.Path() + "sound\\" + TesutoCp932 + ".wav", rawBytes},
        {game + "title\\LOGO.PNG", inGame},
        {game + "Title/" + HyoujiCp932, ""},                     // missing below it
        {dir.Path() + "Title\\Logo.bmp", ""},                    // missing
        {dir.Path() + "Title\\Logo.PNG\\x", ""},                 // a file is no folder
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ResolveFileName(c.Name), c.Expected) << c.Name;
    EXPECT_EQ(ResolveFile(dir.Path() + "TITLE\\logo.png"), plain);
    EXPECT_EQ(ResolveFile(dir.Path() + "TITLE"), "");  // a folder is no file
}

TEST(FileNames, SeesFilesAddedAfterAFolderWasListed)
{
    TTempFolder dir;
    dir.Write("Save/old.txt");
    EXPECT_EQ(ResolveFileName(dir.Path() + "SAVE\\NEW.TXT"), "");
    std::string added = dir.Write("Save/new.txt");
    EXPECT_EQ(ResolveFileName(dir.Path() + "SAVE\\NEW.TXT"), added);
}

TEST(FileNames, ContainedNames)
{
    struct TCase {
        std::string Name;
        bool Contained;
    } cases[] = {
        {"Logo", true},
        {"sub\\Logo", true},
        {"..Logo", true},
        {HyoujiCp932, true},  // its backslash is a trail byte, not a root
        {"..", false},
        {"a\\..\\..\\b", false},
        {"a/../b", false},
        {"/etc/passwd", false},
        {"\\Windows", false},
        {"C:\\game", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsContainedName(c.Name), c.Contained) << c.Name;
}

TEST(FileNames, PathDelimiterAtTheEnd)
{
    EXPECT_TRUE(EndsWithPathDelimiter("a/"));
    EXPECT_TRUE(EndsWithPathDelimiter("a\\"));
    EXPECT_TRUE(EndsWithPathDelimiter(TesutoCp932 + "\\"));
    EXPECT_FALSE(EndsWithPathDelimiter("a"));
    EXPECT_FALSE(EndsWithPathDelimiter(""));
    EXPECT_FALSE(EndsWithPathDelimiter("x\x95\x5C"));  // 表
}

}  // namespace
