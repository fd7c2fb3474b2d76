/*
 * Checks how the game system lays its own music, sounds and transitions over those of the
 * database. A setter given a value that differs stores an override; given the database's own value
 * it clears the override, so the getter falls through to the database again. The helpers map a
 * slot to the database field behind it, which lets one loop run the same steps over many slots.
 * Changes to the first four sounds must also reach the audio library, where those sounds are held
 * reserved.
 */
#include "GameSystemFixture.h"

namespace {

// The table is indexed by the slot's number, so its order has to follow the enum. It returns a
// reference because the tests change the database through it and compare addresses.
TQelMusic& DatabaseMusic(TSystemMusicSlot slot)
{
    TQelMusic* musics[] = {&DbSystem->BattleMusic, &DbSystem->VictoryMusic, &DbSystem->InnMusic,
                           &DbSystem->BoatMusic,   &DbSystem->ShipMusic,    &DbSystem->AirshipMusic,
                           &DbSystem->GameOverMusic, &DbSystem->TitleMusic};
    return *musics[slot];
}

TQelSound& DatabaseSound(TSystemSoundSlot slot)
{
    TQelSound* sounds[] = {&DbSystem->CursorSound,      &DbSystem->DecisionSound,
                           &DbSystem->CancelSound,      &DbSystem->BuzzerSound,
                           &DbSystem->BattleStartSound, &DbSystem->EscapeSound,
                           &DbSystem->EnemyAttackSound, &DbSystem->EnemyDamagedSound,
                           &DbSystem->HeroDamagedSound, &DbSystem->MissSound,
                           &DbSystem->EnemyDefeatedSound, &DbSystem->ItemSound};
    return *sounds[slot];
}

uint8_t& DatabaseTransition(TSystemTransitionSlot slot)
{
    uint8_t* kinds[] = {&DbSystem->TeleportErase,   &DbSystem->TeleportShow,
                        &DbSystem->BattleStartErase, &DbSystem->BattleStartShow,
                        &DbSystem->BattleEndErase,  &DbSystem->BattleEndShow};
    return *kinds[slot];
}

}  // namespace

// An empty name in the override marks it as unset. Comparing addresses shows that the getter then
// hands out the database's object itself and not an equal copy.
TEST_F(GameSystemTest, MusicSettersKeepOnlyWhatDiffersFromTheDatabase)
{
    // Stops before the title slot, which behaves differently and is checked at the end.
    for (int i = 0; i < smsTitle; ++i) {
        const auto slot = static_cast<TSystemMusicSlot>(i);
        Fill(DatabaseMusic(slot), {"Theme", 300, 90, 100, 50});
        TQelMusic louder;
        Fill(louder, {"Theme", 300, 91, 100, 50});
        System->SetSystemMusic(slot, louder);
        EXPECT_EQ(System->SystemMusic(slot).Volume, 91) << i;  // volume alone makes an override
        EXPECT_EQ(System->MusicOverrides[slot].Name, "Theme") << i;

        System->SetSystemMusic(slot, DatabaseMusic(slot));
        EXPECT_TRUE(System->MusicOverrides[slot].Name.empty()) << i;
        DatabaseMusic(slot).Tempo = 140;  // later changes of the database show through
        EXPECT_EQ(&System->SystemMusic(slot), &DatabaseMusic(slot)) << i;
    }
    // The title music has no setter.
    TQelMusic other;
    Fill(other, {"Other"});
    System->SetSystemMusic(smsTitle, other);
    EXPECT_EQ(&System->TitleMusic(), &DbSystem->TitleMusic);
}

TEST_F(GameSystemTest, SoundSettersClearOnTheDatabaseValueAndKeepReservedSoundsInStep)
{
    for (int i = 0; i < SystemSoundSlotCount; ++i) {
        const auto slot = static_cast<TSystemSoundSlot>(i);
        // Copied now, since it is needed for the expected calls after both changes.
        const std::string name = DatabaseSound(slot).Name;
        TQelSound balanced;
        Fill(balanced, {name, 0, 100, 100, 10});
        Forget();
        System->SetSystemSound(slot, balanced);
        EXPECT_EQ(System->SystemSound(slot).Balance, 10) << i;
        System->SetSystemSound(slot, DatabaseSound(slot));
        EXPECT_EQ(&System->SystemSound(slot), &DatabaseSound(slot)) << i;

        // Both changes keep the name and alter only the balance, yet each one cancels and reserves
        // the sound again. Slots after the buzzer are not reserved and make no calls.
        std::vector<TCadenzoCall> expected;
        if (slot <= sssBuzzer)
            for (int change = 0; change < 2; ++change) {
                expected.push_back(PathCall("CadenzoCancelSound", name));
                expected.push_back(PathCall("CadenzoReserveSound", name));
            }
        EXPECT_EQ(Calls(), expected) << i;
    }

    // With a new name, the old one is cancelled before the new one is reserved.
    TQelSound beep;
    Fill(beep, {"Beep"});
    Forget();
    System->SetDecisionSound(beep);
    EXPECT_EQ(Calls(), (std::vector<TCadenzoCall>{PathCall("CadenzoCancelSound", "Decision"),
                                                  PathCall("CadenzoReserveSound", "Beep")}));
    EXPECT_EQ(System->DecisionSound().Name, "Beep");
}

// 0 is a real transition, so 255 stands for "not overridden". In slot 2 the database holds 5:
// setting 17 stores 17, setting 5 stores 255, and a later 9 in the database is what the getter
// returns.
TEST_F(GameSystemTest, TransitionSettersStore255ForTheDatabaseValue)
{
    for (int i = 0; i < SystemTransitionSlotCount; ++i) {
        const auto slot = static_cast<TSystemTransitionSlot>(i);
        DatabaseTransition(slot) = static_cast<uint8_t>(3 + i);
        System->SetSystemTransition(slot, 17);
        EXPECT_EQ(System->TransitionOverrides[slot], 17) << i;
        EXPECT_EQ(System->SystemTransition(slot), 17) << i;
        System->SetSystemTransition(slot, static_cast<uint8_t>(3 + i));
        EXPECT_EQ(System->TransitionOverrides[slot], 255) << i;
        DatabaseTransition(slot) = 9;
        EXPECT_EQ(System->SystemTransition(slot), 9) << i;
    }
    // The named setter follows the same rule; the loop left this database value at 9.
    System->SetTeleportEraseTransition(DbSystem->TeleportErase);
    EXPECT_EQ(System->TransitionOverrides[stsTeleportErase], 255);
}

// The fixture has already forgotten its own calls, so these four come from this reset. Nothing is
// cancelled here.
TEST_F(GameSystemTest, ResetReservesTheFourSystemSoundsInOrder)
{
    System->Reset();
    EXPECT_EQ(Calls(), (std::vector<TCadenzoCall>{PathCall("CadenzoReserveSound", "Cursor"),
                                                  PathCall("CadenzoReserveSound", "Decision"),
                                                  PathCall("CadenzoReserveSound", "Cancel"),
                                                  PathCall("CadenzoReserveSound", "Buzzer")}));
}
