#pragma once
// A game-system object over a reset database, with the recording audio
// library loaded through the headless host and an empty game folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "data/QD_System.h"
#include "game/QGD_System.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "support/TempFolder.h"

class GameSystemTest : public testing::Test {
protected:
    GameSystemTest();
    ~GameSystemTest() override;

    // The calls made since the last Forget.
    std::vector<TCadenzoCall> Calls() const { return TRecordingCadenzo::Instance().Calls(); }
    void Forget() { TRecordingCadenzo::Instance().Reset(); }


    THeadlessHost Host;
    TTempFolder Dir;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
};

// The fields of a music or sound, for tables of cases.
struct TMusicSetting {
    std::string Name;
    int32_t Fade = 0, Volume = 100, Tempo = 100, Balance = 50;
};
void Fill(TQelMusic& music, const TMusicSetting& setting);
void Fill(TQelSound& sound, const TMusicSetting& setting);  // the fade is not a sound's

// Shorthands for expected audio calls.
TCadenzoCall Call(const std::string& name, std::vector<int32_t> values = {});
TCadenzoCall PathCall(const std::string& name, const std::string& path, std::vector<int32_t> values = {});
