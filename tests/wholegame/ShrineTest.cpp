// The demo's shrine played on the real form under scripted keys: the hero
// steps on the stone door in the field's corner, the screen is erased, the
// shrine shown at dusk in the rain with the sign picture over it; the statue
// flashes and shakes the screen and plays the flame on the hero; the pool
// turns and fades the picture and notes the hero's place; the priest pans the
// camera up and back; the way out clears
// the sky and returns to the field. The frames go into
// build/tests/wholegame/shrine.png.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Field.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

struct TSeen {
    int32_t MapId = -1, X = -1, Y = -1;
    int32_t TintBlue = -1, Weather = -1, Shake = 0, Flash = -1;
    bool AnimationRunning = false, PictureShown = false;
    double PictureAngle = 0, PictureTransparency = 0;
};

TSeen Seen()
{
    const TQelgPictureItem& sign = LivePictures->PictureById(1);
    return {LiveHero->MapId,           LiveHero->X,
            LiveHero->Y,               LiveScreen->TintBlue(),
            LiveScreen->WeatherKind,   std::abs(LiveScreen->ShakeX),
            LiveScreen->FlashIntensity(), LiveScreen->AnimationRunning != 0,
            !sign.FileName.empty(),    sign.Angle,
            sign.Transparency};
}

// The hero put on a shrine tile facing a way, and a key tapped two frames later.
void Approach(TGameHarness& game, int64_t frame, int32_t x, int32_t y, uint8_t direction, int key)
{
    game.At(frame, [x, y, direction] {
        LiveHero->SetPosition(dmShrine, x, y);
        FaceHero(direction);
    });
    game.Tap(key, frame + 2, 1);
}

TEST(Shrine, TheDoorThePoolTheStatueAndTheWayOutPlayTheirEffects)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TSnapshots<TSeen> seen(game, Seen);

    SkipDemoIntro(game);
    game.At(2, [] { FieldScene->RequestTeleport(dmField, 36, 25); });
    // The field's grass brings no monsters here.
    game.At(5, [] {
        LiveMap->EncounterRateOverride = 0;
        FaceHero(dirDown);
    });
    seen.Note(6, "before the door");
    game.Tap(VK_DOWN, 8, 1);
    // The step, the erase, the teleport and the show take their frames.
    seen.Note(140, "inside");

    Approach(game, 150, 9, 6, dirUp, VK_SPACE);
    seen.Note(160, "statue");
    seen.Note(175, "statue later");

    Approach(game, 260, 11, 9, dirRight, VK_SPACE);
    seen.Note(290, "pool");
    seen.Note(400, "pool done");

    // The priest looks up three tiles, waits a second and looks back.
    int32_t restPan = 0, raisedPan = 0, backPan = 0;
    Approach(game, 405, 5, 16, dirLeft, VK_SPACE);
    game.At(406, [&] { restPan = LiveHero->PanY; });
    game.At(460, [&] { raisedPan = LiveHero->PanY; });
    seen.Note(460, "looking up");
    game.At(560, [&] { backPan = LiveHero->PanY; });

    Approach(game, 570, 9, 22, dirDown, VK_DOWN);
    seen.Note(750, "outside");
    game.Run(752);

    EXPECT_EQ(seen["before the door"].MapId, dmField);
    const TSeen& inside = seen["inside"];
    EXPECT_EQ(inside.MapId, dmShrine);
    EXPECT_EQ(inside.X, 9);
    EXPECT_EQ(inside.Y, 20);
    EXPECT_EQ(inside.TintBlue, 110);
    EXPECT_EQ(inside.Weather, wkRain);
    EXPECT_TRUE(inside.PictureShown) << "shown after the teleport, so it stays";

    EXPECT_GT(seen["statue"].Flash, 0);
    EXPECT_TRUE(seen["statue"].AnimationRunning);
    EXPECT_GT(seen["statue"].Shake + seen["statue later"].Shake, 0);

    EXPECT_NE(seen["pool"].PictureAngle, 0);
    EXPECT_GT(seen["pool"].PictureTransparency, 0);
    EXPECT_EQ(seen["pool done"].PictureTransparency, 30);
    EXPECT_EQ(LiveSystem->GetVariable(varShrineMap), dmShrine);
    EXPECT_EQ(LiveSystem->GetVariable(varShrineX), 11);
    EXPECT_EQ(LiveSystem->GetVariable(varShrineY), 9);

    EXPECT_EQ(raisedPan, restPan + 3 * 256);
    EXPECT_EQ(backPan, restPan);

    const TSeen& outside = seen["outside"];
    EXPECT_EQ(outside.MapId, dmField);
    EXPECT_EQ(outside.X, 36);
    EXPECT_EQ(outside.Y, 27);
    EXPECT_EQ(outside.TintBlue, 100);
    EXPECT_EQ(outside.Weather, wkNone);
    EXPECT_FALSE(outside.PictureShown);

    TContactSheet sheet(4);
    for (int64_t f : seen.Frames) sheet.Add(game.PresentOf(f));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/shrine.png");
}

}  // namespace
