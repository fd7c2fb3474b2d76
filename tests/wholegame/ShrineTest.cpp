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

void Face(uint8_t direction) { LiveHero->MoveDirection = LiveHero->Facing = direction; }

TEST(Shrine, TheDoorThePoolTheStatueAndTheWayOutPlayTheirEffects)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    std::map<std::string, TSeen> seen;
    std::vector<int64_t> captured;
    auto note = [&](int64_t frame, const std::string& name) {
        game.At(frame, [&seen, &captured, frame, name] {
            seen[name] = Seen();
            captured.push_back(frame);
        });
    };

    game.At(1, [] {
        // The intro has played; the field's grass brings no monsters here.
        LiveScripter->Reset();
        LiveSystem->SetSwitch(swIntroDone, 1);
        LiveMap->Events.RefreshPages();
        FieldScene->RequestTeleport(dmField, 36, 25);
    });
    game.At(5, [] {
        LiveMap->EncounterRateOverride = 0;
        Face(dirDown);
    });
    note(6, "before the door");
    game.Tap(VK_DOWN, 8, 1);
    // The step, the erase, the teleport and the show take their frames.
    note(140, "inside");

    game.At(150, [] {
        LiveHero->SetPosition(dmShrine, 9, 6);
        Face(dirUp);
    });
    game.Tap(VK_SPACE, 152, 1);
    note(160, "statue");
    note(175, "statue later");

    game.At(260, [] {
        LiveHero->SetPosition(dmShrine, 11, 9);
        Face(dirRight);
    });
    game.Tap(VK_SPACE, 262, 1);
    note(290, "pool");
    note(400, "pool done");

    // The priest looks up three tiles, waits a second and looks back.
    int32_t restPan = 0, raisedPan = 0, backPan = 0;
    game.At(405, [&] {
        LiveHero->SetPosition(dmShrine, 5, 16);
        Face(dirLeft);
        restPan = LiveHero->PanY;
    });
    game.Tap(VK_SPACE, 407, 1);
    game.At(460, [&] { raisedPan = LiveHero->PanY; });
    note(460, "looking up");
    game.At(560, [&] { backPan = LiveHero->PanY; });

    game.At(570, [] {
        LiveHero->SetPosition(dmShrine, 9, 22);
        Face(dirDown);
    });
    game.Tap(VK_DOWN, 572, 1);
    note(750, "outside");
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
    for (int64_t f : captured) sheet.Add(game.PresentOf(f));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/shrine.png");
}

}  // namespace
