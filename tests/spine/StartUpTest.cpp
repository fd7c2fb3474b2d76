/*
 * Follows start-up from the command line to a running game: the option words, the title from the
 * ini file, the game folder, the map tree and the main loop. Tests that need the form use a
 * TSpineRun, whose constructor has already written a working game folder; they change files or
 * ExeFolder between that and Start, which is when the form reads them. The results are then read
 * from the form, the host and global state. The last tests call the command line and folder
 * functions directly, and one runs the whole program without TSpineRun.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "SpineRun.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/RuntimeData.h"
#include "shell/ProgramBlock.h"
#include "support/MapFiles.h"
#include "support/ResetGame.h"

namespace {

TEST(StartUp, CommandWordsCompareExactly)
{
    struct Case {
        // Each word counts only in its own place and with exact case; even the trailing space in
        // "Window " makes it unknown. BattleTest switches on test play too, and both it and
        // KWILMARO skip the logos, while the title depends on HideTitle alone.
        std::array<std::string, 4> Words;
        bool BattleTest, TestPlay, Logos, Title;
        TScreenMode Mode;
    } cases[] = {
        {{"", "", "", ""}, false, false, true, true, smFullScreen},
        {{"BattleTest", "", "", "7"}, true, true, false, true, smFullScreen},
        {{"battletest", "", "", ""}, false, false, true, true, smFullScreen},
        {{"BATTLETEST", "", "", ""}, false, false, true, true, smFullScreen},
        {{"KWILMARO", "", "", ""}, false, true, false, true, smFullScreen},
        {{"kwilmaro", "", "", ""}, false, false, true, true, smFullScreen},
        {{"", "HideTitle", "", ""}, false, false, true, false, smFullScreen},
        {{"", "hidetitle", "", ""}, false, false, true, true, smFullScreen},
        {{"", "", "Window", ""}, false, false, true, true, smWindow},
        {{"", "", "window", ""}, false, false, true, true, smFullScreen},
        {{"", "", "Window ", ""}, false, false, true, true, smFullScreen},
        {{"KWILMARO", "HideTitle", "Window", ""}, false, true, false, false, smWindow},
    };
    for (const Case& c : cases) {
        TSpineRun run(c.Words);
        run.Start();
        std::string label = c.Words[0] + "|" + c.Words[1] + "|" + c.Words[2];
        EXPECT_EQ(IsBattleTest, c.BattleTest) << label;
        EXPECT_EQ(IsTestPlay, c.TestPlay) << label;
        EXPECT_EQ(ShowLogos, c.Logos) << label;
        EXPECT_EQ(ShowTitle, c.Title) << label;
        EXPECT_EQ(run.Display().ScreenMode(), c.Mode) << label;
        EXPECT_EQ(run.Display().FrameRate(), 60);
        EXPECT_EQ(run.Display().MaxLag(), 20);
        EXPECT_TRUE(run.Display().ScreenZoom());
    }
}

TEST(StartUp, TitleComesFromTheIniNamedAfterTheProgram)
{
    // The file is found by the program's name in any case, but the section is MYR_RT for every
    // program: mygame reads [MYR_RT] from MYGAME.ini and ignores MYR_RT.ini. Section and key also
    // match in any case, spaces around the value are dropped, and bytes above 0x7F come through
    // unchanged.
    struct Case {
        const char* Program;
        const char* IniName;
        const char* Contents;
        const char* Title;
    } cases[] = {
        {"myr_rt", "MYR_RT.INI", "[myr_rt]\r\ngametitle = The Quest \r\n", "The Quest"},
        {"myr_rt", "myr_rt.ini", "[Other]\nGameTitle=No\n", "Untitled"},
        {"myr_rt", nullptr, nullptr, "Untitled"},
        {"mygame", "MYGAME.ini", "[MYR_RT]\nGameTitle=\x83Q\x81[\x83\x80\n", "\x83Q\x81[\x83\x80"},
        {"mygame", "MYR_RT.ini", "[MYR_RT]\nGameTitle=Not mine\n", "Untitled"},
    };
    for (const Case& c : cases) {
        TSpineRun run({"", "", "Window", ""}, c.Program);
        if (c.IniName)
            run.Game.Write(c.IniName, c.Contents);
        run.Start();
        EXPECT_EQ(run.Form->Caption(), c.Title) << c.Program << " " << (c.IniName ? c.IniName : "-");
        EXPECT_EQ(run.Host.Caption(), c.Title);
        EXPECT_EQ(Application.Title, c.Title);
    }
}

TEST(StartUp, GameFolderNameIsTheFoldersOwnName)
{
    TSpineRun run;
    std::string folder = run.Game.Write("Hero Saga/x");
    folder = folder.substr(0, folder.size() - 1);  // ".../Hero Saga/"
    WriteResetGameFiles(folder);
    // Replaces the folder set by the constructor, and must come before Start, where the name is
    // taken from it.
    ExeFolder = folder;
    run.Start();
    EXPECT_EQ(GameFolderName, "Hero Saga");
    EXPECT_FALSE(ExeReadOnly);
}

TEST(StartUp, TheFormMakesTheMapTreeAndTheCurrentMapAndAMissingTreeStopsIt)
{
    {
        // The inner block ends this run, so that the checks after it see the globals once the form
        // has been destroyed.
        TSpineRun run;
        run.Start();
        EXPECT_TRUE(run.Host.Boxes.empty());
        ASSERT_NE(MapTree, nullptr);
        ASSERT_NE(CurrentMap, nullptr);
        EXPECT_EQ(CurrentMap->Id, 0);
        EXPECT_EQ(MapTree->Count(), 2);  // the root and the start map
        EXPECT_NE(LiveHero, nullptr);
        EXPECT_NE(LiveMap, nullptr);
    }
    EXPECT_EQ(MapTree, nullptr);  // freed with the form
    EXPECT_EQ(CurrentMap, nullptr);

    TSpineRun run;
    // The constructor wrote a good map tree, so it is removed here, before Start looks for it.
    std::remove((run.Game.Path() + "MYR_RT.qmt").c_str());
    run.Start();
    ASSERT_EQ(run.Host.Boxes.size(), 1u);
    EXPECT_NE(run.Host.Boxes[0].Text.find("MYR_RT.qmt"), std::string::npos) << run.Host.Boxes[0].Text;
    EXPECT_EQ(LiveHero, nullptr);  // nothing after the tree was made
}

TEST(StartUp, AMapTreeWithoutAStartPositionStopsTheNewGame)
{
    TSpineRun run({"KWILMARO", "", "Window", ""});  // test play: no logos before the title
    TQelMapTree tree;
    // One map exists, but no start position is set. Writing the tree replaces the file that the
    // constructor made.
    tree.GetOrCreate(1);
    WriteMapTreeFile(run.Game.Path(), tree);
    run.Start();
    // New Game on the title, once its menu is open.
    run.Host.AtMs(2000, THeadlessInput::Down(VK_RETURN));
    run.Host.AtMs(2100, THeadlessInput::Up(VK_RETURN));
    // Ends the loop should the error not stop the game; the exit status of 1 and the message box
    // then tell the two endings apart.
    run.Host.AtMs(5000, THeadlessInput::CloseRequest());
    EXPECT_EQ(run.Run(), 1);
    ASSERT_EQ(run.Host.Boxes.size(), 1u);
    EXPECT_EQ(run.Host.Boxes[0].Text, "Create Start Party Position");
}

TEST(StartUp, AFolderWeMayNotWriteToIsReadOnly)
{
    // Permission bits do not hold the superuser back, so the folder would still be writable.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write anywhere";
    TSpineRun run;
    chmod(run.Game.Path().c_str(), 0555);
    run.Start();
    EXPECT_TRUE(ExeReadOnly);
    // Files cannot be deleted from a folder without write permission, so it is given back before
    // the temporary folder is cleaned up.
    chmod(run.Game.Path().c_str(), 0755);
}

TEST(StartUp, TheProgramRunsOnAGameOfResetFilesUntilClosed)
{
    THeadlessHost host;
    SetHost(&host);
    RegisterRecordingCadenzo(host);
    TTempFolder game;
    game.Write("MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=1\n");
    WriteResetGameFiles(game.Path());
    // Points the user's configuration folder into the temporary game folder, away from the real
    // one.
    setenv("XDG_CONFIG_HOME", (game.Path() + "config").c_str(), 1);
    host.AtMs(2000, THeadlessInput::CloseRequest());
    // Empty arguments count as words, which puts Window in the third place.
    TProgramArguments arguments = ParseCommandLine({"/usr/bin/myr_rt", "", "", "Window"});
    EXPECT_EQ(RunProgram(arguments, game.Path()), 0);
    EXPECT_TRUE(host.Boxes.empty());
    EXPECT_FALSE(host.Stalled);
    EXPECT_EQ(host.Caption(), "Untitled");
    // About 60 frames a second were presented, each a black screen.
    EXPECT_GE(host.Presents.size(), 100u);
    EXPECT_LE(host.Presents.size(), 125u);
    EXPECT_EQ(host.Presents.back().Dest, (THostRect{0, 0, 640, 480}));
    EXPECT_EQ(LiveSystem, nullptr);  // freed with the form
    SetHost(nullptr);
}

TEST(StartUp, CommandLineOptionsComeOutBeforeTheWordsAreCounted)
{
    // The option may stand anywhere and in either form. Once it is taken out the words close up,
    // so HideTitle after --game-dir=/h is still the second word. Words past the fourth are
    // dropped, and an unknown option or a missing value is an error.
    struct Case {
        std::vector<std::string> Argv;
        std::string GameDir;
        std::array<std::string, 4> Words;
        bool Error;
    } cases[] = {
        {{"myr_rt"}, "", {"", "", "", ""}, false},
        {{"myr_rt", "--game-dir", "/g", "BattleTest", "", "", "12"}, "/g", {"BattleTest", "", "", "12"}, false},
        {{"myr_rt", "KWILMARO", "--game-dir=/h", "HideTitle"}, "/h", {"KWILMARO", "HideTitle", "", ""}, false},
        {{"myr_rt", "a", "b", "c", "d", "e"}, "", {"a", "b", "c", "d"}, false},
        {{"myr_rt", "--game-dir"}, "", {"", "", "", ""}, true},
        {{"myr_rt", "--fast"}, "", {"", "", "", ""}, true},
    };
    for (const Case& c : cases) {
        TProgramArguments arguments = ParseCommandLine(c.Argv);
        EXPECT_EQ(arguments.ProgramName, "myr_rt");
        EXPECT_EQ(!arguments.Error.empty(), c.Error) << c.Argv.back();
        // After an error only the program name and the presence of a message are checked.
        if (c.Error)
            continue;
        EXPECT_EQ(arguments.GameDir, c.GameDir);
        EXPECT_EQ(arguments.Words, c.Words);
    }
}

TEST(StartUp, GameFolderIsTheOptionElseTheProgramsFolderWithADatabaseElseHere)
{
    TTempFolder place;
    std::string withDatabase = place.Write("with/myr_rt.QDB");
    std::string withoutDatabase = place.Write("without/readme.txt");
    TProgramArguments plain = ParseCommandLine({"myr_rt"});
    TProgramArguments option = ParseCommandLine({"myr_rt", "--game-dir", "/games/one"});
    // The option wins without a look for a database, and the folder gets a closing slash. The same
    // goes for /cwd, the last resort.
    EXPECT_EQ(ChooseGameFolder(option, place.Path() + "with/myr_rt", "/cwd"), "/games/one/");
    EXPECT_EQ(ChooseGameFolder(plain, place.Path() + "with/myr_rt", "/cwd"), place.Path() + "with/");
    EXPECT_EQ(ChooseGameFolder(plain, place.Path() + "without/myr_rt", "/cwd"), "/cwd/");
    place.Write("folder/MYR_RT.qdb/readme.txt");
    EXPECT_TRUE(HoldsGame(place.Path() + "with"));
    EXPECT_FALSE(HoldsGame(place.Path() + "without/"));
    EXPECT_FALSE(HoldsGame(place.Path() + "folder/"));  // a folder of that name is no database
}

}  // namespace
