// The save files of the root on the demo game, a few frames into a new game.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "SaveImage.h"
#include "data/FileOutput.h"
#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Map.h"
#include "data/StreamUtils.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/Files.h"
#include "platform/RuntimeData.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int32_t kSwitch = 41;
constexpr int32_t kVariable = 41;

// Runs body once on the demo's field, ten frames into a new game.
void OnTheDemoField(const std::function<void()>& body)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    // The body runs inside frame 10; an ASSERT that fails there leaves only the body, and the run
    // goes on to frame 12.
    game.At(10, body);
    EXPECT_EQ(game.Run(12), 0);
}

// Ties the variable to the gold, so 777 gives 2331 and 5 gives 15. The variable comes back from
// the chunks up to 104 and the gold from chunk 109, which lets a partly loaded file be told from a
// whole one.
void SetSavedState(int32_t gold)
{
    LivePartyInfo->Gold = gold;
    LiveSystem->SetSwitch(kSwitch, 1);
    LiveSystem->SetVariable(kVariable, gold * 3);
}

TEST(SaveFile, TheDemoSavesSignatureAndFifteenChunksAndLoadsBackToTheSameBytes)
{
    OnTheDemoField([] {
        SetSavedState(777);
        ASSERT_TRUE(SaveData->SaveGame(1));
        const TBytes file = ReadWholeFile(SaveData->SlotFileName(1));
        // Slice does not check its range, so a file shorter than 13 bytes has to stop the test
        // here.
        ASSERT_GE(file.size(), 13u);
        // One length byte (0x0B = 11), the eleven letters and 0x64 = 100, the id of the first
        // chunk: 1 + 11 + 1 = 13 bytes.
        EXPECT_EQ(Slice(file, 0, 13), Concat({{0x0B}, {'Q', 'e', 'l', 'S', 'a', 'v', 'e', 'D', 'a', 't', 'a'}, {0x64}}));
        const std::vector<TSaveChunkSpan> chunks = ChunksOf(file);
        ASSERT_EQ(chunks.size(), 15u);
        for (size_t i = 0; i < chunks.size(); ++i)
            EXPECT_EQ(chunks[i].Id, static_cast<int32_t>(100 + i));
        EXPECT_EQ(chunks.back().End(), file.size());  // no closing zero after chunk 114

        SetSavedState(5);
        LiveHero->SetPosition(dmTown, 3, 3);
        ASSERT_TRUE(SaveData->LoadGame(1));
        EXPECT_EQ(LivePartyInfo->Gold, 777);
        EXPECT_EQ(LiveSystem->GetVariable(kVariable), 2331);
        // Saving the loaded state again must give the file byte for byte, which also covers the
        // values not checked one by one.
        EXPECT_EQ(StateImage(), file);
    });
}

TEST(SaveFile, TheScreenThePicturesAndTheTeleportTargetsComeBackWithALoad)
{
    constexpr int32_t HeroTarget = 10001;
    OnTheDemoField([] {
        LiveScreen->Tint(40, 60, 80, 20, 30);
        LiveScreen->SetWeather(wkSnow, 2);
        LiveScreen->ShowAnimation(anFlame, HeroTarget, false);
        for (int i = 0; i < 5; ++i)
            LiveScreen->Update();  // halfway through the tint, the animation running
        TQelgPictureLook look;
        look.X = 100;
        look.Y = 50;
        look.Zoom = 150;
        look.Effect = peRotation;
        look.EffectPower = 8;
        LivePictures->PictureById(3).Show("Sign", false, true, look);
        LivePictures->PictureById(3).Update();
        LiveTeleports->Set(dmTown, 4, 5, true, kSwitch);
        ASSERT_TRUE(SaveData->SaveGame(7));
        const TBytes file = ReadWholeFile(SaveData->SlotFileName(7));
        // The next two checks make sure both values are in motion: a red already at its target 40
        // or an angle still at 0 could come back right without having been saved.
        const double tintRed = LiveScreen->TintCurrentRed, angle = LivePictures->PictureById(3).Angle;
        ASSERT_NE(tintRed, 40.0);
        ASSERT_NE(angle, 0.0);

        // Another game meanwhile: the picture gone, another animation, other targets.
        SaveData->ResetAll();
        // A different animation on the same target, so the check of AnimationGraphic fails if the
        // load restores the id but leaves the slash's graphic in place.
        LiveScreen->ShowAnimation(anSlash, HeroTarget, true);
        LiveTeleports->Set(dmGarden, 1, 1, false, 0);
        ASSERT_TRUE(SaveData->LoadGame(7));

        EXPECT_EQ(StateImage(), file);
        EXPECT_EQ(LiveScreen->TintTargetRed, 40);
        EXPECT_EQ(LiveScreen->TintCurrentRed, tintRed);
        // The tint was given 30 frames and five updates have passed, so 25 are left; the
        // animation's counter stands at 5 for the same reason.
        EXPECT_EQ(LiveScreen->TintFrames, 25);
        EXPECT_EQ(LiveScreen->WeatherKind, wkSnow);
        EXPECT_EQ(LiveScreen->WeatherStrength, 2);
        EXPECT_TRUE(LiveScreen->AnimationRunning);
        EXPECT_EQ(LiveScreen->AnimationCounter, 5);
        EXPECT_EQ(LiveScreen->AnimationCharacter(), LiveHero);
        // The running animation plays with its own graphic again.
        EXPECT_EQ(LiveScreen->AnimationGraphic.Animation(), &DbAnimations->AnimationById(anFlame));

        const TQelgPictureItem& sign = LivePictures->PictureById(3);
        EXPECT_EQ(sign.FileName, "Sign");
        EXPECT_EQ(sign.Angle, angle);
        EXPECT_EQ(sign.Zoom, 150);
        EXPECT_GT(sign.Sheet.Width(), 0) << "the shown file is read again";
        EXPECT_EQ(LivePictures->PictureById(4).FileName, "");

        ASSERT_EQ(LiveTeleports->Count(), 2);
        EXPECT_EQ(LiveTeleports->At(1).Id, dmTown);
        EXPECT_EQ(LiveTeleports->At(1).X, 4);
        EXPECT_EQ(LiveTeleports->At(1).Y, 5);
        EXPECT_EQ(LiveTeleports->At(1).SwitchId, kSwitch);
    });
}

TEST(SaveFile, AnEmptyPartysHeaderHoldsOnlyTheStamp)
{
    OnTheDemoField([] {
        while (LivePartyInfo->MemberCount > 0)
            LivePartyInfo->RemoveMember(LivePartyInfo->Member(0)->Id);
        ASSERT_TRUE(SaveData->SaveGame(2));
        const TBytes file = ReadWholeFile(SaveData->SlotFileName(2));
        const TSaveChunkSpan header = ChunksOf(file).front();
        // Chunk 1, eight bytes of the stamp, the end of the chunk stream.
        ASSERT_EQ(header.Length, 11u);
        EXPECT_EQ(file[header.Body], 1);
        EXPECT_EQ(file[header.Body + 1], 8);
        EXPECT_EQ(file[header.End() - 1], 0);
        // The short chunk must still count as a header: a stamp alone is enough for LoadHeader to
        // answer true, and the names stay empty.
        ASSERT_TRUE(SaveData->LoadHeader(2));
        EXPECT_GT(LiveSaveHeader->TimeStamp, 0);
        EXPECT_EQ(LiveSaveHeader->LeaderName, "");
        EXPECT_EQ(LiveSaveHeader->FaceName(0), "");
    });
}

TEST(SaveFile, AHeaderNamesTheLeaderAndTheFacesAndIsStampedWithTheHostsDate)
{
    TGameHarness game;
    game.WriteDemo();
    game.Host.SetDateStart(40000.25);
    game.Start();
    game.At(10, [&] {
        ASSERT_TRUE(SaveData->SaveGame(4));
        // The reference is taken before the reset and read after it, so the item has to outlive
        // ResetAll and still hold the values of a new game, which are the saved ones at frame 10.
        const TQelgPlayerItem& leader = *LivePartyInfo->Member(0);
        SaveData->ResetAll();
        ASSERT_TRUE(SaveData->LoadHeader(4));
        const TQelgSaveHeader& header = *LiveSaveHeader;
        // Elapsed counts milliseconds and a day has 86400000 of them, so 43200000 ms would add 0.5
        // to the stamp.
        EXPECT_DOUBLE_EQ(header.TimeStamp, 40000.25 + static_cast<double>(game.Host.Elapsed()) / 86400000.0);
        EXPECT_EQ(header.LeaderName, leader.GetName());
        EXPECT_EQ(header.LeaderLevel, leader.Level);
        EXPECT_EQ(header.LeaderHp, leader.Hp);
        EXPECT_EQ(header.FaceName(0), leader.FaceName());
        EXPECT_EQ(header.FaceName(4), "");
        EXPECT_EQ(header.FaceIndex(-1), 0);
    });
    EXPECT_EQ(game.Run(12), 0);
}

TEST(SaveFile, AReadOnlyGameSavesInItsOwnFolderOfTheUsersData)
{
    OnTheDemoField([] {
        const std::string gameFolder = ExeFolder;
        EXPECT_EQ(SaveData->SlotFileName(15), gameFolder + "Save15.qsd");
        // A global that later tests share. Only EXPECTs follow up to the line that clears it,
        // because a failed ASSERT would leave the body with the flag still set.
        ExeReadOnly = true;
        GameFolderName = "Quest";
        const std::string path = SaveData->SlotFileName(3);
        EXPECT_EQ(path, std::string(getenv("XDG_DATA_HOME")) + "/myr-rt/Quest/Save03.qsd");
        // Save03.qsd has ten characters, so cutting ten leaves the folder with its slash. It is
        // checked before SaveGame: asking for the name must be enough to have the folder made.
        EXPECT_TRUE(DirectoryExists(path.substr(0, path.size() - 10)));
        EXPECT_TRUE(SaveData->SaveGame(3));
        EXPECT_TRUE(FileExists(path));
        EXPECT_FALSE(FileExists(gameFolder + "Save03.qsd"));
        ExeReadOnly = false;
    });
}

TEST(SaveFile, AFailedSaveAnswersFalseAndKeepsTheOldFile)
{
    OnTheDemoField([] {
        ASSERT_TRUE(SaveData->SaveGame(6));
        const TBytes old = ReadWholeFile(SaveData->SlotFileName(6));
        // Makes the new image differ from the old file; otherwise the comparison at the end could
        // not tell a kept file from an overwritten one.
        LivePartyInfo->Gold = 4321;
        WriteStepFault = [](TWriteStep step) { return step == TWriteStep::Write ? 28 : 0; };  // ENOSPC
        testing::internal::CaptureStderr();
        const bool saved = SaveData->SaveGame(6);
        const std::string said = testing::internal::GetCapturedStderr();
        WriteStepFault = nullptr;
        EXPECT_FALSE(saved);
        EXPECT_NE(said.find(SaveData->SlotFileName(6)), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(ReadWholeFile(SaveData->SlotFileName(6)), old);
        EXPECT_EQ(LivePartyInfo->Gold, 4321);
    });
}

// What LoadGame and LoadHeader answer for a damaged slot 3, and whether the
// running game (the state of slot 2) is still there afterwards.
TEST(SaveFile, DamagedFilesAreRefusedBeforeTheRunningGameIsTouched)
{
    OnTheDemoField([] {
        // Slot 1 (gold 777) supplies the bytes to damage; slot 2 (gold 5) is the running game that
        // a refused load must leave alone.
        SetSavedState(777);
        ASSERT_TRUE(SaveData->SaveGame(1));
        const TBytes saved = ReadWholeFile(SaveData->SlotFileName(1));
        SetSavedState(5);
        ASSERT_TRUE(SaveData->SaveGame(2));
        const std::vector<TSaveChunkSpan> chunks = ChunksOf(saved);
        // Works because the ids run from 100 without gaps: 105 is index 5.
        auto chunk = [&](int32_t id) { return chunks[static_cast<size_t>(id - 100)]; };
        const TBytes signature = Slice(saved, 0, chunk(100).Start);
        TBytes wrongSignature = saved;
        // Byte 0 is the length of the signature, so byte 1 is its first letter; the length stays
        // right and only the text is wrong.
        wrongSignature[1] = 'X';
        const TSaveChunkSpan boat = chunk(105), last = chunk(114);
        const TBytes boatBody = Slice(saved, boat.Body, boat.End());
        const TBytes lastBody = Slice(saved, last.Body, last.End());

        enum TAfter { kKept, kLoaded, kLoadedUpTo104 };
        struct TCase {
            const char* Name;
            TBytes File;
            bool Game, Header;
            TAfter After;
        };
        // Damage behind chunk 100 refuses the game but not the header; a file that starts at 101
        // does the reverse. An unknown chunk is skipped, and missing chunks at the end are allowed
        // as long as the file stops on a chunk border: cut after 104 it loads, cut three bytes
        // into 104 it does not.
        const TCase cases[] = {
            {"0 bytes", {}, false, false, kKept},
            {"wrong signature", wrongSignature, false, false, kKept},
            {"L = -1", Concat({Slice(saved, 0, boat.Start), MakeChunk(105, -1, boatBody), Slice(saved, boat.End(), saved.size())}),
             false, true, kKept},
            {"L past the end", Concat({Slice(saved, 0, last.Start), MakeChunk(114, static_cast<int32_t>(lastBody.size() + 1), lastBody)}),
             false, true, kKept},
            {"cut inside 104", Slice(saved, 0, chunk(104).Body + 3), false, true, kKept},
            {"first chunk 101", Concat({signature, Slice(saved, chunk(101).Start, saved.size())}), true, false, kLoaded},
            {"an extra chunk 200", Concat({Slice(saved, 0, boat.End()), MakeChunk(200, 3, {1, 2, 3}), Slice(saved, boat.End(), saved.size())}),
             true, true, kLoaded},
            {"ends after 104", Slice(saved, 0, chunk(104).End()), true, true, kLoadedUpTo104},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            // Each case starts from slot 2 again, since the case before may have loaded slot 3.
            ASSERT_TRUE(SaveData->LoadGame(2));
            const TBytes running = StateImage();
            WriteBytes(SaveData->SlotFileName(3), c.File);
            EXPECT_EQ(SaveData->LoadHeader(3), c.Header);
            // A refused header must not show the stamp of an earlier read.
            EXPECT_EQ(LiveSaveHeader->TimeStamp > 0, c.Header);
            EXPECT_EQ(StateImage(), running) << "the header read touched the game";
            EXPECT_EQ(SaveData->CanLoad(3), c.Game);
            EXPECT_EQ(SaveData->LoadGame(3), c.Game);
            switch (c.After) {
            case kKept: EXPECT_EQ(StateImage(), running); break;
            // The whole image of slot 1 comes out: chunk 200 is not written back, and a missing
            // header is made anew by the save.
            case kLoaded: EXPECT_EQ(StateImage(), saved); break;
            case kLoadedUpTo104:
                EXPECT_EQ(LiveSystem->GetVariable(kVariable), 2331);
                EXPECT_EQ(LivePartyInfo->Gold, 0);  // chunk 109 missing: reset
                break;
            }
        }
        EXPECT_FALSE(SaveData->LoadGame(9));    // no file
        EXPECT_FALSE(SaveData->LoadHeader(9));
    });
}

TEST(SaveFile, AMapFileSavedAgainSinceRestartsItsEventsAndDropsTheScript)
{
    OnTheDemoField([] {
        TQelgEventItem& elder = LiveMap->Events.ById(1);
        ASSERT_NE(elder.ActivePage, nullptr);
        LiveScripter->Push(elder.ActivePage->Lines, elder.Id);  // as if the hero had spoken to him
        const int32_t elderX = elder.X;
        elder.SetPosition(LiveHero->MapId, elderX + 2, elder.Y);
        const int32_t heroX = LiveHero->X, heroY = LiveHero->Y;
        ASSERT_TRUE(SaveData->SaveGame(5));

        // The map file is unchanged here, so the script and the elder's moved position come back;
        // this sets the load after the edit apart.
        ASSERT_TRUE(SaveData->LoadGame(5));
        EXPECT_TRUE(LiveScripter->IsRunning());
        EXPECT_EQ(LiveMap->Events.ById(1).X, elderX + 2);

        const std::string mapPath = ExeFolder + MapFileName(LiveHero->MapId);
        TQelMap map(LiveHero->MapId);
        map.LoadFromFile(mapPath);
        // The counter is the only thing changed in the map. A count other than the one at the time
        // of the save makes the load take the events from the map and drop the running script.
        ++map.SaveCounter;
        map.SaveToFile(mapPath);
        ASSERT_TRUE(SaveData->LoadGame(5));
        EXPECT_FALSE(LiveScripter->IsRunning());
        // Back at the x it had at frame 10, which is its x in the map file as long as the elder
        // has not walked by then.
        EXPECT_EQ(LiveMap->Events.ById(1).X, elderX);
        EXPECT_EQ(LiveHero->X, heroX);  // the hero keeps its place
        EXPECT_EQ(LiveHero->Y, heroY);
    });
}

}  // namespace
