/*
 * Plays fades, transitions and flashes on the fixture's scene and checks how many frames they
 * take, which brightness they leave and what they put on the screen. Run plays one effect and
 * counts its frames and presents; Frame(i) then gives the i-th picture presented, from 0.
 * Brightness carries over from one effect to the next and decides how some of them run, so the
 * table cases set it before each run.
 */
#include "SceneFixture.h"
#include "host/VirtualKeys.h"

namespace {

struct TEffectCase {
    const char* Name;
    int StartBrightness;
    std::function<void(TQelScene&)> Effect;
    int Frames;
    int EndBrightness;
};

}  // namespace

TEST_F(SceneTest, EffectsRunTheirFramesAndLeaveTheirBrightness)
{
    // A fade takes 100 / step frames, rounded up: step 3 gives 34, step 10 gives 10, and none if
    // the brightness is already at its end. Kind 0 picks by brightness, a fade from black and a
    // cross-fade when lit.
    const TEffectCase cases[] = {
        {"fade-in step 3 from black", 0, [](TQelScene& s) { s.FadeIn(3); }, 34, 100},
        {"fade-in step 10 from black", 0, [](TQelScene& s) { s.FadeIn(10); }, 10, 100},
        {"fade-in step 1 from black", 0, [](TQelScene& s) { s.FadeIn(1); }, 100, 100},
        {"fade-in at its end", 100, [](TQelScene& s) { s.FadeIn(3); }, 0, 100},
        {"fade-out step 3", 100, [](TQelScene& s) { s.FadeOut(3); }, 34, 0},
        {"fade-out at its end", 0, [](TQelScene& s) { s.FadeOut(3); }, 0, 0},
        {"cross-fade", 100, [](TQelScene& s) { s.CrossFade(); }, 41, 100},
        {"show 0 on a dark screen fades in", 0, [](TQelScene& s) { s.ShowScreen(0); }, 34, 100},
        {"show 0 on a lit screen cross-fades", 100, [](TQelScene& s) { s.ShowScreen(0); }, 41, 100},
        {"show 19 is instant", 0, [](TQelScene& s) { s.ShowScreen(19); }, 0, 100},
        {"show 20 waits", 40, [](TQelScene& s) { s.ShowScreen(20); }, 41, 100},
        {"show 255 waits like 20", 40, [](TQelScene& s) { s.ShowScreen(255); }, 41, 100},
        {"erase 0 fades out", 100, [](TQelScene& s) { s.EraseScreen(0); }, 34, 0},
        {"erase 19 is instant", 100, [](TQelScene& s) { s.EraseScreen(19); }, 0, 0},
        {"erase 20 waits", 100, [](TQelScene& s) { s.EraseScreen(20); }, 41, 0},
        {"flash from a dark screen", 0, [](TQelScene& s) { s.Flash(); }, 20, 100},
    };
    for (const TEffectCase& c : cases) {
        Screen().Brightness = c.StartBrightness;
        const TCounts counts = Run([&] { c.Effect(Scene); });
        EXPECT_EQ(counts.Frames, c.Frames) << c.Name;
        EXPECT_EQ(Screen().Brightness, c.EndBrightness) << c.Name;
    }
    for (int kind = 1; kind <= 18; ++kind) {
        EXPECT_EQ(Run([&] { Scene.ShowScreen(kind); }).Frames, 41) << "show " << kind;
        EXPECT_EQ(Run([&] { Scene.EraseScreen(kind); }).Frames, 41) << "erase " << kind;
    }
}

TEST_F(SceneTest, FadesRedrawThroughTheBrightnessAndPresentTheEnd)
{
    Screen().Brightness = 0;
    // Colours carry red in the low byte: 0x193264 is red 100, green 50, blue 25. Frame(4) is the
    // fifth step of 10.
    const TCounts counts = Run([&] { Scene.FadeIn(10); });
    ASSERT_EQ(counts.Presents, 11);  // ten paced frames, then the final picture
    // Brightness 50 after five steps: (200, 100, 50) halved.
    EXPECT_EQ(Pixel(Frame(4), 7, 7), Rgb565(0x193264));
    EXPECT_EQ(Pixel(Frame(10), 7, 7), Rgb565(Scene.Colour));
}

TEST_F(SceneTest, InstantAndWaitingKindsShowAsTheyShould)
{
    // A pattern that differs from the scene's own colour, so the old picture can be told from the
    // new one.
    FillBoard(Screen(), CoordinateColour);
    TCounts counts = Run([&] { Scene.ShowScreen(20); });
    ASSERT_EQ(counts.Presents, 41);
    for (int i = 0; i < 41; ++i)
        ASSERT_EQ(Pixel(Frame(i), 300, 200), CoordinateColour(300, 200)) << i;  // the old picture

    counts = Run([&] { Scene.ShowScreen(19); });
    ASSERT_EQ(counts.Presents, 1);
    EXPECT_EQ(Pixel(Frame(0), 300, 200), Rgb565(Scene.Colour));

    counts = Run([&] { Scene.EraseScreen(19); });
    ASSERT_EQ(counts.Presents, 1);
    EXPECT_EQ(Pixel(Frame(0), 5, 5), 0);

    // The instant erase left the brightness at 0 and the screen black; both are put right so that
    // the waiting erase has a picture to keep.
    Screen().Brightness = 100;
    Scene.Draw();
    counts = Run([&] { Scene.EraseScreen(20); });
    ASSERT_EQ(counts.Presents, 41);
    EXPECT_EQ(Pixel(Frame(40), 5, 5), Rgb565(Scene.Colour));  // unchanged to the end
    EXPECT_EQ(Screen().GetScanLine(5)[5], 0);                   // the next frame is black
}

TEST_F(SceneTest, FlashEndsAtNormalBrightnessEvenFromDark)
{
    // Above 100 the brightness moves a colour towards white: grey 100 at 110 goes a tenth of the
    // way to 255, 15 in whole numbers, giving 115 = 0x73.
    Scene.Colour = 0x646464;
    Screen().Brightness = 0;
    const TCounts counts = Run([&] { Scene.Flash(); });
    ASSERT_EQ(counts.Presents, 21);
    EXPECT_EQ(Pixel(Frame(0), 0, 0), 0xFFFF);                    // brightness 200: white
    EXPECT_EQ(Pixel(Frame(10), 0, 0), 0xFFFF);                   // the second flash
    EXPECT_EQ(Pixel(Frame(19), 0, 0), Rgb565(0x737373));         // 110: 100 + 155 / 10
    EXPECT_EQ(Pixel(Frame(20), 0, 0), Rgb565(Scene.Colour));     // back to normal
    EXPECT_EQ(Screen().Brightness, 100);
}

TEST_F(SceneTest, EveryEffectDropsThePressesMadeDuringIt)
{
    const std::function<void(TQelScene&)> effects[] = {
        [](TQelScene& s) { s.FadeIn(3); },         [](TQelScene& s) { s.FadeOut(3); },
        [](TQelScene& s) { s.CrossFade(); },       [](TQelScene& s) { s.ShowScreen(5); },
        [](TQelScene& s) { s.EraseScreen(12); },   [](TQelScene& s) { s.Flash(); },
    };
    int index = 0;
    for (const auto& effect : effects) {
        // A fade-in starts from black and a fade-out from full; the other way round they take no
        // frames and the press would fall outside.
        Screen().Brightness = index % 2 ? 100 : 0;
        Input->Flush();
        const uint64_t now = Host.Elapsed();
        Host.AtMs(now + 30, THeadlessInput::Down(VK_SPACE));
        Host.AtMs(now + 60, THeadlessInput::Up(VK_SPACE));
        effect(Scene);  // the press and release fall inside its frames
        Input->Update();
        EXPECT_EQ(Input->Triggered & btDecision, 0) << index;
        ++index;
    }
}

TEST_F(SceneTest, StartingMusicDoesNotCountAsLag)
{
    Display->ResetClock();
    Host.Sleep(200);  // as if the music took long to start
    // Shows that the sleep did count as lag, so the 0 at the end comes from PlayMusic.
    ASSERT_GE(Display->GetLag(), 10);
    TQelMusic music;
    music.Name = "Town";
    System->PlayMusic(music, false);
    EXPECT_EQ(Display->GetLag(), 0);
}
