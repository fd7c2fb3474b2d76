/*
 * Builds and takes down the surroundings of the game-system tests and supplies short builders for
 * settings and expected audio calls.
 */
#include "GameSystemFixture.h"

#include <cstdlib>

#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"

// The host is set first because the recording library is registered with it before LoadCadenzo
// runs.
GameSystemTest::GameSystemTest()
{
    SetHost(&Host);
    ExeFolder = Dir.Path();
    setenv("XDG_CONFIG_HOME", (Dir.Path() + "config").c_str(), 1);
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    Database = std::make_unique<TQelDataBase>();
    // These are the names that tests expect a reset to reserve, so they are set before the system
    // object is made.
    TQelSound* reserved[] = {&DbSystem->CursorSound, &DbSystem->DecisionSound,
                             &DbSystem->CancelSound, &DbSystem->BuzzerSound};
    const char* names[] = {"Cursor", "Decision", "Cancel", "Buzzer"};
    for (int i = 0; i < 4; ++i)
        reserved[i]->Name = names[i];
    System = std::make_unique<TQelgSystem>();
    // Drops what the setup itself recorded, so that a test sees its own calls alone.
    Forget();
}

// Goes in reverse order, so the system object ends while its database and the audio library are
// still there.
GameSystemTest::~GameSystemTest()
{
    System.reset();
    Database.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}

void Fill(TQelMusic& music, const TMusicSetting& setting)
{
    music.Name = setting.Name;
    music.Fade = setting.Fade;
    music.Volume = setting.Volume;
    music.Tempo = setting.Tempo;
    music.Balance = setting.Balance;
}

void Fill(TQelSound& sound, const TMusicSetting& setting)
{
    sound.Name = setting.Name;
    sound.Volume = setting.Volume;
    sound.Tempo = setting.Tempo;
    sound.Balance = setting.Balance;
}

TCadenzoCall Call(const std::string& name, std::vector<int32_t> values)
{
    return TCadenzoCall{name, "", std::move(values)};
}

TCadenzoCall PathCall(const std::string& name, const std::string& path, std::vector<int32_t> values)
{
    return TCadenzoCall{name, path, std::move(values)};
}
