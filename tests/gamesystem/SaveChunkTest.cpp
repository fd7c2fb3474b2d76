/*
 * Checks the game state that goes into a save: switches, variables, options and overrides. Tests
 * set fields, turn the object into bytes, and either look at single chunks or load the bytes again
 * and compare. A load starts with a reset, which gives absent chunks their defaults and also
 * reserves the database's sounds before the loaded ones replace them. Switches and variables are
 * numbered from 1 and their lists grow when an id beyond the current count is written.
 */
#include "GameSystemFixture.h"
#include "data/QD_Switch.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

TEST_F(GameSystemTest, SwitchesAndVariablesGrowOnWriteAndIgnoreBadIds)
{
    EXPECT_EQ(System->GetSwitch(5), 0);
    System->SetSwitch(5, 1);
    EXPECT_EQ(System->SwitchCount, 5);
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(System->GetSwitch(id), 0) << id;
    EXPECT_EQ(System->GetSwitch(5), 1);

    // Chunk 31 holds the number of switches and chunk 32 one byte for each, so ids 1 to 4 are
    // stored as zeros ahead of switch 5.
    const auto chunks = ChunkPayloads(SaveBytes(*System));
    EXPECT_EQ(chunks.at(31), std::vector<uint8_t>{5});
    EXPECT_EQ(chunks.at(32), (std::vector<uint8_t>{0, 0, 0, 0, 1}));

    // Ids from 1 to 100000 are accepted here. Others are ignored on writing and read as 0, and the
    // count does not move. The lowest 32-bit value is spelled as a subtraction because its digits
    // alone do not fit an int.
    struct Case {
        int32_t Id;
        bool Stored;
    } cases[] = {{0, false}, {-3, false}, {-2147483647 - 1, false}, {100001, false},
                 {2147483647, false}, {3, true}, {100000, true}};
    for (const Case& c : cases) {
        // Empties both lists; otherwise the counts of an earlier row would remain.
        System->Reset();
        System->SetVariable(c.Id, -7);
        System->SetSwitch(c.Id, 1);
        EXPECT_EQ(System->GetVariable(c.Id), c.Stored ? -7 : 0) << c.Id;
        EXPECT_EQ(System->GetSwitch(c.Id), c.Stored ? 1 : 0) << c.Id;
        EXPECT_EQ(System->VariableCount, c.Stored ? c.Id : 0) << c.Id;
        EXPECT_EQ(System->SwitchCount, c.Stored ? c.Id : 0) << c.Id;
    }
}

// The limit is 100000 or the length of the name list, whichever is larger. With 100005 switch
// names, id 100005 is stored and 100006 is refused. Variables go by their own list.
TEST_F(GameSystemTest, IdLimitFollowsALargerNameList)
{
    while (DbSwitchNames->Count() < 100005)
        DbSwitchNames->AddNew();
    System->SetSwitch(100005, 1);
    System->SetSwitch(100006, 1);
    EXPECT_EQ(System->GetSwitch(100005), 1);
    EXPECT_EQ(System->SwitchCount, 100005);
    System->SetVariable(100005, 4);
    EXPECT_EQ(System->VariableCount, 0);  // the variable names stay short
}

// The values set here differ from those of a reset where a reset value is known from the other
// tests, so a field that was not saved would show up after loading.
TEST_F(GameSystemTest, SaveChunkRoundTrips)
{
    System->Scene = 5;
    System->FrameCount = -123456;
    System->SetSwitch(3, 1);
    // Writing id 4 before id 2 shows that a smaller id does not shorten the list.
    System->SetVariable(4, -2147483647 - 1);
    System->SetVariable(2, 99);
    System->MessageTransparent = 1;
    System->MessagePosition = 0;
    System->MessageAvoidHero = 0;
    System->EventsMoveWhileRunning = 1;
    System->FaceIndex = 7;
    System->FaceRight = 1;
    System->FaceFlipped = 1;
    System->EventMessage = 1;
    System->MusicStopped = 1;
    Fill(System->MusicOverrides[smsAirship], {"Sky", 10, 20, 30, 40});
    // Written into the field directly, because the setter ignores the title slot; the loaded
    // object still reads it back.
    Fill(System->MusicOverrides[smsTitle], {"Opening"});
    Fill(System->PlayingMusic, {"Town", 1, 2, 3, 4});
    Fill(System->MemorizedMusic, {"Cave"});
    Fill(System->SoundOverrides[sssItemUse], {"Gulp", 0, 5, 6, 7});
    // 0 must survive as a stored override and not be taken for an unset one.
    System->TransitionOverrides[stsBattleEndShow] = 0;
    System->TransitionOverrides[stsTeleportErase] = 18;
    System->SaveAllowed = 0;
    System->MenuAllowed = 0;
    System->BattleBackdrop = "Desert";
    System->SaveCount = 12;
    System->LastSaveSlot = 15;
    const std::vector<uint8_t> saved = SaveBytes(*System);

    TQelgSystem loaded;
    LoadBytes(loaded, saved);
    // Saving the loaded object again must give identical bytes, which covers fields that have no
    // check of their own below.
    EXPECT_EQ(SaveBytes(loaded), saved);
    EXPECT_EQ(loaded.Scene, 5);
    EXPECT_EQ(loaded.FrameCount, -123456);
    EXPECT_EQ(loaded.GetSwitch(3), 1);
    EXPECT_EQ(loaded.GetVariable(4), -2147483647 - 1);
    EXPECT_EQ(loaded.VariableCount, 4);
    EXPECT_EQ(loaded.MessagePosition, 0);
    EXPECT_EQ(loaded.MessageAvoidHero, 0);
    EXPECT_EQ(loaded.AirshipMusic().Balance, 40);
    EXPECT_EQ(loaded.TitleMusic().Name, "Opening");
    EXPECT_EQ(loaded.PlayingMusic.Tempo, 3);
    EXPECT_EQ(loaded.ItemUseSound().Volume, 5);
    EXPECT_EQ(loaded.BattleEndShowTransition(), 0);
    EXPECT_EQ(loaded.TeleportEraseTransition(), 18);
    EXPECT_EQ(loaded.SaveAllowed, 0);
    EXPECT_EQ(loaded.TeleportAllowed, 1);
    EXPECT_EQ(loaded.BattleBackdrop, "Desert");
    EXPECT_EQ(loaded.LastSaveSlot, 15);
}

// The stream has an end and no chunks, so the values 0, 9 and 4 set beforehand must give way to 2,
// 1 and 255.
TEST_F(GameSystemTest, AbsentChunksLeaveTheResetValues)
{
    System->MessagePosition = 0;
    System->LastSaveSlot = 9;
    System->TransitionOverrides[stsTeleportErase] = 4;
    Fill(System->PlayingMusic, {"Town"});
    LoadBytes(*System, TChunkWriter().End());
    EXPECT_EQ(System->MessagePosition, 2);
    EXPECT_EQ(System->LastSaveSlot, 1);
    EXPECT_EQ(System->TransitionOverrides[stsTeleportErase], 255);
    EXPECT_EQ(System->MessageAvoidHero, 1);
    EXPECT_EQ(System->MenuAllowed, 1);
    EXPECT_EQ(System->PlayingMusic.Name, "(OFF)");
    EXPECT_TRUE(System->MusicOverrides[smsBattle].Name.empty());
}

TEST_F(GameSystemTest, StoredCountsAreClampedToTheirBlocks)
{
    // Counts beyond their blocks, and counts short of them.
    LoadBytes(*System, TChunkWriter()
                           .IntegerChunk(31, 10)
                           .Chunk(32, {1, 0, 1})
                           .IntegerChunk(33, 1)
                           .Chunk(34, {5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0})
                           .End());
    // The count of 10 is cut to the three bytes present, while the variable count of 1 hides the
    // second and third values, 6 and 7.
    EXPECT_EQ(System->SwitchCount, 3);
    EXPECT_EQ(System->GetSwitch(3), 1);
    EXPECT_EQ(System->VariableCount, 1);
    EXPECT_EQ(System->GetVariable(1), 5);
    EXPECT_EQ(System->GetVariable(2), 0);
    // Growing starts the new entries at 0, whatever the block held beyond its count.
    System->SetSwitch(5, 1);
    // Growing to three entries brings id 2 back into range; it must read 0 and not the hidden 6.
    System->SetVariable(3, 1);
    EXPECT_EQ(System->GetSwitch(4), 0);
    EXPECT_EQ(System->GetVariable(2), 0);
    EXPECT_EQ(System->GetVariable(3), 1);
    // Three variables of four bytes each.
    EXPECT_EQ(ChunkPayloads(SaveBytes(*System)).at(34).size(), 12u);
}

TEST_F(GameSystemTest, ALoadReservesTheResolvedSystemSounds)
{
    Fill(System->SoundOverrides[sssCursor], {"Tick"});
    Fill(System->SoundOverrides[sssBuzzer], {"Honk"});
    const std::vector<uint8_t> saved = SaveBytes(*System);
    Forget();
    LoadBytes(*System, saved);
    std::vector<TCadenzoCall> reservations;
    // Keeps the reservation calls alone, since a load may make other audio calls as well.
    for (const TCadenzoCall& call : Calls())
        if (call.Name == "CadenzoReserveSound" || call.Name == "CadenzoCancelSound")
            reservations.push_back(call);
    // The reset inside the load reserves the database's sounds; they are
    // then exchanged for the loaded ones.
    const std::vector<TCadenzoCall> expected = {
        PathCall("CadenzoReserveSound", "Cursor"), PathCall("CadenzoReserveSound", "Decision"),
        PathCall("CadenzoReserveSound", "Cancel"), PathCall("CadenzoReserveSound", "Buzzer"),
        PathCall("CadenzoCancelSound", "Cursor"),  PathCall("CadenzoCancelSound", "Decision"),
        PathCall("CadenzoCancelSound", "Cancel"),  PathCall("CadenzoCancelSound", "Buzzer"),
        PathCall("CadenzoReserveSound", "Tick"),   PathCall("CadenzoReserveSound", "Decision"),
        PathCall("CadenzoReserveSound", "Cancel"), PathCall("CadenzoReserveSound", "Honk")};
    EXPECT_EQ(reservations, expected);
}

// Both conditions are needed: a face name and a message that comes from an event.
TEST_F(GameSystemTest, FaceIsShownOnlyForAnEventMessage)
{
    System->FaceName = "Hero";
    EXPECT_FALSE(System->IsFaceShown());
    System->EventMessage = 1;
    EXPECT_TRUE(System->IsFaceShown());
    System->FaceName.clear();
    EXPECT_FALSE(System->IsFaceShown());
}
