#include "FieldFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Event.h"
#include "data/QD_Player.h"
#include "data/QD_System.h"
#include "game/BattleSetup.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/QGD_CmnEvent.h"
#include "game/QGD_Event.h"
#include "game/QGD_Party.h"
#include "game/QGD_Screen.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "host/VirtualKeys.h"
#include "platform/GR_CharSet.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/GameWindows.h"
#include "shell/QS_Field.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr uint16_t BlueColour = 0x001F;

struct FieldSceneTest : FieldTest {
    FieldSceneTest()
    {
        WriteSolidPicture(Game.Path() + "CharSet/Blue.png", CharSetWidth, CharSetHeight, 0, 0, 255);
        Display->SetFrameRate(60);
        SetUpperFlags(10000, 15);  // the empty upper tile: under the characters
        MessageWindow = &Window;
    }
    ~FieldSceneTest() override
    {
        MessageWindow = nullptr;
        IsTestPlay = false;
    }

    // A map on which the hero walks with the walker's red picture.
    void EnterField(int32_t width, int32_t height, int32_t x, int32_t y)
    {
        NewMap(1, width, height);
        Enter(1, x, y);
        Hero.TQelgCharacter::SetGraphic("Walker", 0);
    }
    // Presents made by the action.
    size_t PresentsOf(const std::function<void()>& action)
    {
        const size_t before = Host.Presents.size();
        action();
        return Host.Presents.size() - before;
    }

    TQelMessageWindow Window;  // closed: the field updates and draws it
    TQelFieldScene Field;
};

TEST_F(FieldSceneTest, TheHeroIsDrawnOverAnEventLevelWithItAndStarTilesOverBoth)
{
    TQelMap& map = NewMap(1, 20, 15);
    AddEvent(1, 1, 9, 7);
    map.UpperLayer.Tiles[static_cast<size_t>(4 + 7 * 20)] = 10010;  // a star tile
    SetUpperFlags(10010, pfStar | 15);
    Enter(1, 9, 7);
    Hero.TQelgCharacter::SetGraphic("Walker", 0);
    Event(1).SetGraphic("Blue", 0);
    Field.Draw();
    EXPECT_EQ(Pixel(9 * 16 + 8, 7 * 16 + 10), SpriteColour) << "the hero after the event";
    // Below the hero, the event goes first whatever its position.
    Event(1).Layer = lyAboveHero;
    Field.Draw();
    EXPECT_EQ(Pixel(9 * 16 + 8, 7 * 16 + 10), BlueColour);
    // A star tile lies over the hero; a flying airship over the star tile.
    Event(1).Layer = lySameAsHero;
    Hero.X = 4;
    Field.Draw();
    EXPECT_EQ(Pixel(4 * 16 + 8, 7 * 16 + 10), TileColour);
    Airship->MapId = 1;
    Airship->X = 4;
    Airship->Y = 8;  // its sprite rises one tile into the star cell
    Airship->Flying = 1;
    Airship->SetGraphic("Blue", 0);
    Field.Draw();
    EXPECT_EQ(Pixel(4 * 16 + 8, 7 * 16 + 10), BlueColour);
}

TEST_F(FieldSceneTest, TilesAndSpritesShareTheScrollOffsetsAndCellsOutsideTheMapStayBlack)
{
    EnterField(30, 20, 15, 10);
    Live.CameraX = 136;  // 8.5 pixels: the tiles and the sprites move 8
    Live.CameraY = 0;
    Hero.X = 0;
    Hero.Y = 0;
    Field.Draw();
    // Column 0 of the map starts 8 pixels left of the screen, the sprite
    // (24 wide) centred on it: both end at x 8 and x 12.
    EXPECT_EQ(Pixel(7, 10), SpriteColour);
    EXPECT_EQ(Pixel(3, 10), SpriteColour);
    EXPECT_EQ(Pixel(12, 10), TileColour);
    EXPECT_EQ(Pixel(20, 20), TileColour);
    // A map of 15 x 10: past its edges the screen is black.
    NewMap(2, 15, 10);
    Enter(2, 3, 3);
    Field.Draw();
    EXPECT_EQ(Pixel(15 * 16 + 4, 20), 0);
    EXPECT_EQ(Pixel(20, 10 * 16 + 4), 0);
    EXPECT_EQ(Pixel(15 * 16 - 4, 10 * 16 - 4), TileColour);
}

TEST_F(FieldSceneTest, TheScreensShakeAndTintReachTilesAndSpritesAndPicturesLieOverThem)
{
    EnterField(30, 20, 15, 10);
    Live.CameraX = Live.CameraY = 0;
    Hero.X = Hero.Y = 0;
    Screen.ShakeX = 8;
    Field.Draw();
    // Tiles and sprite move right together: the map's left edge and the
    // sprite (x -4..20 unshaken) now begin 8 pixels further right.
    EXPECT_EQ(Pixel(3, 40), 0);
    EXPECT_EQ(Pixel(10, 40), TileColour);
    EXPECT_EQ(Pixel(6, 10), SpriteColour);
    EXPECT_EQ(Pixel(26, 10), SpriteColour);
    Screen.ShakeX = 0;

    Screen.Tint(100, 0, 100, 100, 0);  // no green: the green tiles go black
    Field.Draw();
    EXPECT_EQ(Pixel(40, 40), 0);
    EXPECT_EQ(Pixel(8, 10), SpriteColour);
    Screen.Tint(0, 100, 100, 100, 0);  // no red: the red sprite goes black
    Field.Draw();
    EXPECT_EQ(Pixel(40, 40), TileColour);
    EXPECT_EQ(Pixel(8, 10), 0);
    Screen.Tint(100, 100, 100, 100, 0);

    WriteSolidPicture(Game.Path() + "Picture/Dot.png", 8, 8, 0, 0, 255);
    TQelgPictureLook look;
    look.X = 8;
    look.Y = 10;
    Pictures.PictureById(1).Show("Dot", false, false, look);
    Field.Draw();
    EXPECT_EQ(Pixel(8, 10), BlueColour) << "over the hero";
}

TEST_F(FieldSceneTest, ATeleportToAnotherMapEndsTheFlashThePicturesAndTheMapAnimation)
{
    NewMap(1, 20, 15);
    NewMap(2, 20, 15);
    Enter(1, 5, 5);
    WriteSolidPicture(Game.Path() + "Picture/Dot.png", 8, 8, 0, 0, 255);
    auto showAll = [&] {
        Screen.Flash(31, 31, 31, 31, 60);
        Pictures.PictureById(3).Show("Dot", false, false, TQelgPictureLook{});
        Screen.AnimationRunning = 1;
    };
    showAll();
    Field.RequestTeleport(1, 7, 7);
    Field.DoPendingTeleport();
    EXPECT_EQ(Screen.FlashIntensity(), 31) << "the same map keeps them";
    EXPECT_EQ(Pictures.PictureById(3).FileName, "Dot");
    EXPECT_EQ(Screen.AnimationRunning, 1);
    Field.RequestTeleport(2, 3, 3);
    Field.DoPendingTeleport();
    EXPECT_EQ(Hero.MapId, 2);
    EXPECT_EQ(Screen.FlashIntensity(), 0);
    EXPECT_EQ(Pictures.PictureById(3).FileName, "");
    EXPECT_EQ(Pictures.PictureById(3).Sheet.Width(), 0);
    EXPECT_EQ(Screen.AnimationRunning, 0);
}

TEST_F(FieldSceneTest, TheEraseCommandLeavesABlackScreenAsItIs)
{
    NewMap(1, 20, 15);
    Enter(1, 5, 5);
    Board().Brightness = 0;
    EXPECT_EQ(PresentsOf([] { EraseFieldScreen(0); }), 0u);
    Board().Brightness = 100;
    EXPECT_GT(PresentsOf([] { EraseFieldScreen(0); }), 0u);
    EXPECT_EQ(Board().Brightness, 0);
    EXPECT_GT(PresentsOf([] { ShowFieldScreen(0); }), 0u);
    EXPECT_EQ(Board().Brightness, 100);
}

TEST_F(FieldSceneTest, TilesAndSpritesStayAlignedUnderANegativeCameraAndAShake)
{
    EnterField(30, 20, 0, 5);
    // Where map column 0 and the hero's 24-pixel sprite (centred on it)
    // begin on the screen; left of the map the screen stays black.
    const struct Case {
        int32_t CameraX, ShakeX;
        int TileLeft, SpriteLeft;
    } cases[] = {
        {0, 5, 5, 1},
        {0, -3, -3, -7},
        {-128, 5, 13, 9},
        {-128, -3, 5, 1},
    };
    for (const Case& c : cases) {
        Live.CameraX = c.CameraX;
        Live.CameraY = 0;
        Screen.ShakeX = c.ShakeX;
        Field.Draw();
        const int tileRow = 8, spriteRow = 80;
        if (c.TileLeft > 0) {
            EXPECT_EQ(Pixel(c.TileLeft - 1, tileRow), 0) << c.CameraX << " " << c.ShakeX;
        }
        EXPECT_EQ(Pixel(c.TileLeft + 15, tileRow), TileColour) << c.CameraX << " " << c.ShakeX;
        EXPECT_EQ(Pixel(c.TileLeft + 16, tileRow), TileColour);
        if (c.SpriteLeft > 0) {
            EXPECT_NE(Pixel(c.SpriteLeft - 1, spriteRow), SpriteColour) << c.CameraX << " " << c.ShakeX;
        }
        EXPECT_EQ(Pixel(c.SpriteLeft + 23, spriteRow), SpriteColour) << c.CameraX << " " << c.ShakeX;
        EXPECT_EQ(Pixel(c.SpriteLeft + 24, spriteRow), TileColour) << c.CameraX << " " << c.ShakeX;
    }
}

TEST_F(FieldSceneTest, ATeleportErasesAndShowsByTheSystemsTransitions)
{
    NewMap(1, 20, 15);
    NewMap(2, 20, 15);
    Enter(1, 5, 5);
    const uint8_t showKind = System->TeleportShowTransition();
    const size_t eraseAndShow = PresentsOf([&] {
        Field.EraseScreen(0);
        Field.ShowScreen(showKind);
    });
    const size_t show = PresentsOf([&] { Field.ShowScreen(showKind); });
    struct Case {
        const char* Name;
        uint8_t Erase;
        int Brightness;
        size_t Presents;
    } cases[] = {
        {"erase and show", 0, 100, eraseAndShow},
        {"a cut without erase, still shown", 20, 100, show},
        {"an erased screen: neither", 0, 0, 0},
    };
    int32_t target = 2;
    for (const Case& c : cases) {
        System->SetTeleportEraseTransition(c.Erase);
        Board().Brightness = c.Brightness;
        Field.RequestTeleport(target, 7, 8);
        EXPECT_EQ(PresentsOf([&] { Field.DoPendingTeleport(); }), c.Presents) << c.Name;
        EXPECT_FALSE(Field.TeleportRequested);
        EXPECT_EQ(Hero.MapId, target) << c.Name;
        EXPECT_EQ(Hero.X, 7);
        target = 3 - target;
    }
    // While the hero steps off a vehicle the teleport waits.
    Hero.Leaving = 1;
    Field.RequestTeleport(1, 2, 2);
    Field.DoPendingTeleport();
    EXPECT_TRUE(Field.TeleportRequested);
}

TEST_F(FieldSceneTest, LeavingTheFieldFadesOutOverTenFramesAndF9OpensTheDebugSceneInTestPlay)
{
    EnterField(20, 15, 5, 5);
    const size_t fadeOut = PresentsOf([&] { Field.FadeOut(10); });
    const size_t fadeIn = PresentsOf([&] { Field.FadeIn(10); });
    EXPECT_EQ(fadeOut, 11u);  // ten steps of 10 %, and the black frame
    Field.Started = true;
    Hero.MenuRequested = 1;
    EXPECT_EQ(PresentsOf([&] { Field.Update(); }), fadeOut);
    EXPECT_EQ(System->Scene, 1);
    EXPECT_FALSE(Field.Started);

    System->Scene = 0;
    IsTestPlay = true;
    Host.AtMs(0, THeadlessInput::Down(VK_F9));
    Display->ProcessMessages();
    EXPECT_EQ(PresentsOf([&] { Field.Update(); }), fadeIn);
    EXPECT_EQ(System->Scene, 8);
    // A scene change made by the update wins over F9.
    System->Scene = 0;
    Hero.MenuRequested = 1;
    Field.Update();
    EXPECT_EQ(System->Scene, 1);
    IsTestPlay = false;
    System->Scene = 0;
    Field.Update();
    EXPECT_EQ(System->Scene, 0);
}

TEST_F(FieldSceneTest, TheInnNightEndsWithTheTuneOrAfterSixHundredFrames)
{
    EnterField(20, 15, 5, 5);
    const size_t fades = PresentsOf([&] {
        Field.FadeOut(3);
        Field.FadeIn(3);
    });
    DbSystem->InnMusic.Name = "Inn";
    TRecordingCadenzo::Instance().SetMusicLooping(false);
    // The tune never ends nor loops: the wait stops at 600 frames.
    EXPECT_EQ(PresentsOf([&] { Field.InnRest(); }), fades + 600);
    // A silent inn ends the night after its first frame.
    DbSystem->InnMusic.Name = "(OFF)";
    EXPECT_EQ(PresentsOf([&] { Field.InnRest(); }), fades + 1);
    // A page still shown begins to close as the night begins.
    Window.Open();
    Window.AddLine("Good night.");
    Field.InnRest();
    EXPECT_TRUE(Window.CloseStep > 0 || !Window.IsOpen());
}

TEST_F(FieldSceneTest, AnEncounterStartsTheBattleThroughTheFieldScene)
{
    EnterField(20, 15, 5, 5);
    DbSystem->BattleMusic.Name = "Fight";
    System->PlayingMusic.Name = "Town";
    ASSERT_NE(LiveHooks.StartEncounterBattle, nullptr);
    // An event's battle before it leaves its own rules and result behind.
    TQelgScripter scripter;
    BattleSetup.ResultRef = scripter.ResultRefFor(scripter.Push(TQelEventScriptList(), 0), TQelEventScriptLine());
    BattleSetup.CanEscape = false;
    BattleSetup.DefeatContinues = true;
    StartEncounterBattle(TQelgEncounter{3, "Cave", true});
    EXPECT_EQ(System->Scene, 2);
    EXPECT_EQ(System->MusicBeforeBattle.Name, "Town");
    EXPECT_EQ(System->PlayingMusic.Name, "Fight");
    EXPECT_EQ(BattleSetup.MonsterGroupId, 3);
    EXPECT_EQ(BattleSetup.BackdropName, "Cave");
    EXPECT_TRUE(BattleSetup.FirstStrike);
    EXPECT_TRUE(BattleSetup.CanEscape);
    EXPECT_FALSE(BattleSetup.DefeatContinues);
    EXPECT_FALSE(BattleSetup.ResultRef.Valid());
    BattleSetup = TQelgBattleSetup();
}

}  // namespace

namespace {

TEST_F(FieldSceneTest, APartyOfTheDeadEndsTheGameAndAnyoneAliveKeepsItGoing)
{
    EnterField(20, 15, 5, 5);
    Field.CheckPartyDefeated();  // no members: nothing
    EXPECT_EQ(System->Scene, 0);
    DbHeroes->GetOrCreate(1).Curves.fill(10);
    DbHeroes->GetOrCreate(2).Curves.fill(10);
    Actors->ResetActors();
    Party->AddMember(1);
    Party->AddMember(2);
    Actors->ById(1).Hp = 0;
    Actors->ById(2).Hp = 4;
    Field.CheckPartyDefeated();
    EXPECT_EQ(System->Scene, 0);
    Actors->ById(2).Hp = 0;
    DbSystem->GameOverMusic.Name = "End";
    const size_t fade = PresentsOf([&] { Field.FadeOut(3); });
    Board().Brightness = 100;
    EXPECT_EQ(PresentsOf([&] { Field.CheckPartyDefeated(); }), fade);
    EXPECT_EQ(System->Scene, 7);
    EXPECT_EQ(System->PlayingMusic.Name, "End");
    // A page still shown closes first, frame by frame, with the field going on.
    System->Scene = 0;
    Board().Brightness = 100;
    Window.Open();
    Window.AddLine("Farewell.");
    const size_t withPage = PresentsOf([&] { Field.CheckPartyDefeated(); });
    EXPECT_FALSE(Window.IsOpen());
    EXPECT_GT(withPage, fade + 1);
    EXPECT_EQ(System->Scene, 7);
}

}  // namespace

namespace {

// What the probe commands saw: who ran, the timer and the hero's map then.
struct TSeen {
    int32_t Who, Timer, Map;
    bool operator==(const TSeen&) const = default;
};
std::vector<TSeen> Seen;
int32_t TeleportAsks = 0;

constexpr int32_t LookCode = 12410, TeleportCode = 10810;

void Look(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    Seen.push_back({line.GetParam(0), LivePartyInfo->TimerFrames, LiveHero->MapId});
}

void AskTeleport(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    ++TeleportAsks;
    RequestTeleport(line.GetParam(0), 3, 3);
}

struct FieldOrderTest : FieldSceneTest {
    FieldOrderTest()
        : FLook(ReplaceCommandHandler(LookCode, Look)), FTeleport(ReplaceCommandHandler(TeleportCode, AskTeleport))
    {
        Seen.clear();
        TeleportAsks = 0;
        LiveScripter = &Scripter;
        LiveCommonEvents = &CommonEvents;
    }
    ~FieldOrderTest() override
    {
        LiveCommonEvents = nullptr;
        LiveScripter = nullptr;
        ReplaceCommandHandler(LookCode, FLook);
        ReplaceCommandHandler(TeleportCode, FTeleport);
    }
    void ParallelCommonEvent(const TScriptBuilder& script)
    {
        TQelCommonEventItem& event = DbCommonEvents->GetOrCreate(1);
        event.Trigger = etParallel;
        script.Into(event);
        CommonEvents.Rebuild();
    }
    void EventWith(int32_t id, uint8_t trigger, const TScriptBuilder& script)
    {
        TQelEventPageItem& page = *AddEvent(1, id, id, 1).Pages.ItemByIndex(0);
        page.Trigger = trigger;
        script.Into(page);
    }

    TQelgScripter Scripter;
    TQelgCommonEvent CommonEvents;

private:
    TQelgCommandHandler FLook, FTeleport;
};

TEST_F(FieldOrderTest, OneUpdateRunsCommonEventsThenTheMapThenTheTimerThenTheMainScriptThenTheTeleport)
{
    NewMap(1, 20, 15);
    NewMap(2, 20, 15);
    ParallelCommonEvent(TScriptBuilder().Line(LookCode, 0, "", {1}).End());
    EventWith(1, etAutoStart, TScriptBuilder().Line(LookCode, 0, "", {3}).Line(TeleportCode, 0, "", {2}).End());
    EventWith(2, etParallel, TScriptBuilder().Line(LookCode, 0, "", {2}).End());
    Enter(1, 10, 10);
    Party->TimerRunning = 1;
    Party->TimerFrames = 600;
    Field.Update();
    // The teleport the main script asked for comes in the same update, and
    // its pass runs the common event again on the new map.
    EXPECT_EQ(Seen, (std::vector<TSeen>{{1, 600, 1}, {2, 600, 1}, {3, 599, 1}, {1, 599, 2}}));
    EXPECT_EQ(Hero.MapId, 2);
    EXPECT_FALSE(Field.TeleportRequested);
}

TEST_F(FieldOrderTest, ATeleportAskedForOnEveryPassStopsAfterAHundredPassesAndWaits)
{
    NewMap(1, 20, 15);
    NewMap(2, 20, 15);
    ParallelCommonEvent(TScriptBuilder().Line(TeleportCode, 0, "", {2}).End());
    Enter(1, 10, 10);
    Field.Update();
    // One ask in the update, one in each pass's refresh of the events.
    EXPECT_EQ(TeleportAsks, 101);
    EXPECT_TRUE(Field.TeleportRequested);
    EXPECT_EQ(Hero.MapId, 2);
    Field.Update();
    EXPECT_EQ(TeleportAsks, 202);
}

TEST_F(FieldSceneTest, RowsWhollyBehindAnOpaqueWindowAreNotDrawn)
{
    EnterField(30, 20, 15, 10);
    System->MessageAvoidHero = 0;
    Live.CameraY = 128;  // rows start 8 pixels above the screen's: one reaches under the window's top
    for (int32_t transparent : {0, 1}) {
        System->MessageTransparent = transparent;
        Window.Open();
        Window.OpenStep = 8;
        Window.X = 320;  // drawn off the screen, so that what lies behind it shows
        Field.Draw();
        EXPECT_EQ(Pixel(20, 155), TileColour) << "a row partly behind the window";
        EXPECT_EQ(Pixel(20, 200), transparent ? TileColour : 0) << transparent;
    }
}

}  // namespace
