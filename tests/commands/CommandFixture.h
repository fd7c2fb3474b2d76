#pragma once
// The state, party and actor commands on a small database: three heroes
// (Bria wields two weapons), a sword, a dagger, a two-handed axe, a shield,
// a herb, three conditions, three skills and a monster, with the live
// objects of a save-data root on the headless host. Scripts run on a main
// interpreter in one frame; the map side counts page refreshes and the
// field's defeat check counts its calls.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "support/ScriptBuilder.h"
#include "support/TempFolder.h"

enum : int32_t { hrAldo = 1, hrBria = 2, hrCato = 3 };
enum : int32_t { itSword = 1, itDagger = 2, itAxe = 3, itShieldItem = 4, itHerb = 5 };
enum : int32_t { cnDown = 1, cnPoison = 2, cnSleep = 3 };

class TCountingMap : public TQelgScriptMap {
public:
    void RefreshPages() override { ++Refreshes; }
    int32_t Refreshes = 0;
};

class CommandTest : public testing::Test {
protected:
    CommandTest();
    ~CommandTest() override;

    // Runs the lines, then a closing line, to the end.
    void Run(const TScriptBuilder& script);
    void Run(const TQelEventScriptList& lines);
    // One command line.
    void Run(int32_t code, const std::vector<int32_t>& params, const std::string& text = "");
    void SetParty(const std::vector<int32_t>& actors);
    TQelgPlayerItem& Actor(int32_t id) { return LiveActors->ById(id); }
    int32_t Var(int32_t id) { return LiveSystem->GetVariable(id); }

    THeadlessHost Host;
    TTempFolder Dir;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSaveData> Root;
    TCountingMap Map;
    static int DefeatChecks;
};
