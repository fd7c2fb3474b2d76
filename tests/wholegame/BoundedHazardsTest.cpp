// What long random play can run into where the scenes meet, played out on
// the demo: what a game showed, left for the title after F12; an inn offer
// whose script F10 ended, answered afterwards; the defeat check, which runs
// the field's own update while the message window closes, started from inside
// that update by a parallel common event; a parallel common event that asks
// for a teleport again on every pass of the field's teleport; and the battle
// commands run on the field.

#include <filesystem>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoPlay.h"
#include "data/QD_CmnEvent.h"
#include "game/QGD_CmnEvent.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/OrvanePng.h"
#include "shell/GameWindows.h"
#include "shell/QS_Field.h"
#include "support/PictureBuilder.h"
#include "support/ScriptBuilder.h"
#include "support/harness/GameHarness.h"

namespace {

enum : int32_t {
    ChangeVariable = 10220, ChangeHP = 10460, InnOffer = 10730, Teleport = 10810, Tint = 11030, SetWeather = 11070, ShowPicture = 11110, Wait = 11410,
    Elder = 1,
};
constexpr int kSceneField = 0, kSceneTitle = 6, kSceneGameOver = 7;

// What one game can leave on the screen for the next.
struct TShown {
    std::string Picture;
    int32_t Weather = -1, Strength = -1, TintRed = -1, TintSaturation = -1;
    bool operator==(const TShown&) const = default;
};

TShown Shown()
{
    return {LivePictures->PictureById(1).FileName, LiveScreen->WeatherKind, LiveScreen->WeatherStrength,
            LiveScreen->TintRed(), LiveScreen->TintSaturation()};
}

// F12 pressed at the next frame and let go a little later.
void PressF12(TGameHarness& game)
{
    game.Host.AtFrame(game.Frame() + 1, THeadlessInput::Down(VK_F12));
    game.Host.AtMs(game.Host.Elapsed() + 200, THeadlessInput::Up(VK_F12));
}

}  // namespace

TEST(BoundedHazards, F12LeavesNoPictureWeatherOrTintForTheTitle)
{
    TGameHarness game;
    game.WriteDemo();
    std::filesystem::create_directories(game.Folder() + "Picture");
    SavePngFile(IndexedBitmap(8, 8, {{255, 255, 0}}, [](int, int) -> uint8_t { return 1; }),
                game.Folder() + "Picture/Sun.png");
    game.Start();
    // The title as the start shows it, then as F12 leaves it.
    std::vector<TShown> atTitle;
    game.Script(kSceneTitle).OnUpdate = [&] {
        atTitle.push_back(Shown());
        SaveData->NewGame();
        LiveSystem->Scene = kSceneField;
        if (atTitle.size() == 1) {
            SkipDemoIntro(game);
            game.At(game.Frame() + 5, [&] {
                TScriptBuilder script;
                script.Line(ShowPicture, 0, "Sun", {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0})
                    .Line(SetWeather, 0, "", {1, 2})
                    .Line(Tint, 0, "", {50, 60, 70, 20, 0, 0})
                    .Line(Wait, 0, "", {100})
                    .End();
                LiveScripter->Start(Elder, script.List());
            });
        }
    };
    TShown beforeReset;
    game.At(40, [&] {
        beforeReset = Shown();
        PressF12(game);
    });
    // The reset starts the frame counter again.
    EXPECT_EQ(game.Run(60), 0);

    EXPECT_EQ(beforeReset, (TShown{"Sun", 1, 2, 50, 20}));
    ASSERT_EQ(atTitle.size(), 2u);
    EXPECT_EQ(atTitle[1], atTitle[0]);
    EXPECT_EQ(atTitle[1].Picture, "");
    EXPECT_EQ(atTitle[1].Weather, 0);
}

TEST(BoundedHazards, AnInnOfferEndedByF10IsAnsweredWithNoStayAndNoCharge)
{
    TGameHarness game({"KWILMARO", "", "Window", ""});
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    int32_t hp = 0;
    game.At(10, [&] {
        LivePartyInfo->Gold = 100;
        TQelgPlayerItem& hero = *LivePartyInfo->Member(0);
        hero.Damage(hero.Hp - 1, true);
        hp = hero.Hp;
        TScriptBuilder script;
        script.Line(InnOffer, 0, "", {0, 10}).End();
        LiveScripter->Start(Elder, script.List());
    });
    bool offered = false;
    game.At(50, [&] { offered = MessageWindow->IsOpen() && MessageWindow->InnCheck; });
    // The stay is chosen, written for the offer's script; F10 ends that
    // script while the window closes, before its next step would pay.
    game.Tap(VK_RETURN, 50);
    game.Tap(VK_F10, 52, 2);
    // Another script's first step reads the answer that has lost its script.
    bool ranToItsEnd = false;
    game.At(80, [&] {
        TScriptBuilder script;
        script.Line(Wait, 0, "", {1}).End();
        LiveScripter->Start(Elder, script.List());
    });
    game.At(100, [&] { ranToItsEnd = !LiveScripter->IsRunning(); });
    EXPECT_EQ(game.Run(110), 0);

    EXPECT_TRUE(offered);
    EXPECT_TRUE(ranToItsEnd);
    EXPECT_FALSE(MessageWindow->InnCheck);
    EXPECT_EQ(LivePartyInfo->Gold, 100);
    EXPECT_EQ(LivePartyInfo->Member(0)->Hp, hp);
    EXPECT_EQ(LiveSystem->Scene, kSceneField);
}

TEST(BoundedHazards, ADefeatInAParallelEventClosesTheMessageWindowAndEndsInGameOver)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    // The clock counts in parallel on every frame; from now on it knocks the party out.
    game.At(10, [] {
        TScriptBuilder()
            .Line(ChangeHP, 0, "", {0, 0, 1, 0, 9999, 1})
            .End()
            .Into(DbCommonEvents->GetOrCreate(ceClock));
        LiveCommonEvents->Rebuild();
        MessageWindow->Open();
        MessageWindow->AddLine("The bell tolls.");
    });
    int64_t gameOverAt = -1;
    bool windowOpenAtGameOver = true;
    game.EachFrame([&] {
        if (gameOverAt < 0 && LiveSystem->Scene == kSceneGameOver) {
            gameOverAt = game.Frame();
            windowOpenAtGameOver = MessageWindow->IsOpen();
        }
    });
    EXPECT_EQ(game.Run(40), 0);

    EXPECT_GT(gameOverAt, 10);
    EXPECT_FALSE(windowOpenAtGameOver);
    EXPECT_FALSE(LivePartyInfo->Member(0)->IsAlive());
}

TEST(BoundedHazards, AParallelEventTeleportingOnEveryPassLetsTheFramesGoOn)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    // A parallel script stops after each teleport it asks for and goes on at
    // the next pass: a thousand of them ask again on every pass for ten frames.
    game.At(10, [] {
        TScriptBuilder script;
        for (int i = 0; i < 1000; ++i)
            script.Line(Teleport, 0, "", {dmTown, 6, 7});
        script.End().Into(DbCommonEvents->GetOrCreate(ceClock));
        LiveCommonEvents->Rebuild();
    });
    // The last pass's request waits for the next frame.
    int64_t framesAfter = 0;
    bool pendingAtAFrameStart = false;
    game.EachFrame([&] {
        if (game.Frame() > 10)
            ++framesAfter;
        pendingAtAFrameStart = pendingAtAFrameStart || FieldScene->TeleportRequested;
    });
    EXPECT_EQ(game.Run(60), 0);

    // Every frame ends: the erase and show of each frame's teleport, then the next frame.
    EXPECT_TRUE(pendingAtAFrameStart);
    EXPECT_EQ(framesAfter, 50);
    EXPECT_FALSE(game.PresentOf(59).empty());
    EXPECT_EQ(LiveHero->MapId, dmTown);
    EXPECT_EQ(LiveHero->X, 6);
    EXPECT_EQ(LiveHero->Y, 7);
}

TEST(BoundedHazards, TheBattleCommandsOnTheFieldActOnNoBattleAndTheScriptGoesOn)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    TScriptBuilder script;
    script.Line(13110, 0, "", {0, 1, 0, 50, 1})
        .Line(13120, 0, "", {0, 1, 0, 5})
        .Line(13130, 0, "", {0, 0, 1})
        .Line(13150, 0, "", {0})
        .Line(13210, 0, "NoSuchBackdrop")
        .Line(13260, 0, "", {1, -1, 1})
        // Monster 0 cannot act when there is no battle: the else block runs.
        .Line(13310, 0, "", {3, 0})
        .Line(ChangeVariable, 1, "", {0, varNumber, 0, 0, 0, 1})
        .BlockEnd(1)
        .Line(23310, 0)
        .Line(ChangeVariable, 1, "", {0, varNumber, 0, 0, 0, 2})
        .BlockEnd(1)
        .Line(13410, 0)
        .Line(ChangeVariable, 0, "", {0, varNumber, 0, 1, 0, 10})
        .End();
    game.At(10, [&] { LiveScripter->Start(Elder, script.List()); });
    bool ended = false;
    game.At(30, [&] { ended = !LiveScripter->IsRunning(); });
    EXPECT_EQ(game.Run(40), 0);

    EXPECT_TRUE(ended);
    EXPECT_EQ(LiveSystem->GetVariable(varNumber), 12);
    EXPECT_EQ(LiveSystem->Scene, kSceneField);
    EXPECT_EQ(LiveMonsters->Count(), 0);
}
