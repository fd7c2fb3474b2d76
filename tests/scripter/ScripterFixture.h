#pragma once
// The interpreter over a reset database and game-system object on the
// headless host, with a message window and a map side the test sets, and
// probe handlers put into a few command slots for the length of a test:
//
//     Probe(12410) logs its line's first parameter,
//     Probe(11410) sets the wait counter to its first parameter,
//     Probe(12120) moves the counter to its first parameter.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "game/QGD_CmnEvent.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/QGD_System.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/MultiInput.h"
#include "support/ScriptBuilder.h"
#include "support/TempFolder.h"

// Probe codes: rows whose slots the tests borrow.
constexpr int32_t LogCode = 12410;
constexpr int32_t WaitCode = 11410;
constexpr int32_t JumpCode = 12120;

// The host with F10 held while the test says so.
class TF10Host : public THeadlessHost {
public:
    bool IsKeyDown(int virtualKey) override;
    bool F10Down = false;
};

class TTestScenes : public TQelgScriptScenes {
public:
    bool WindowShown() const override { return Shown; }
    int32_t WindowCloseStep() const override { return CloseStep; }
    bool WindowWasShown() const override { return WasShown; }
    void StartClosingWindow() override { ++CloseRequests; }
    bool InnCheck() const override { return InnPending; }
    void ClearInnCheck() override { InnPending = false; }
    int32_t InnPrice() const override { return Price; }
    uint8_t InnAnswer() const override { return Answer; }
    void InnRest() override { ++Rests; }
    uint8_t BattleResult() const override { return Battle; }
    void OpenMessagePage() override { Pages.emplace_back(); }
    void AddMessageLine(const std::string& line) override { Pages.back().push_back(line); }
    int32_t MessageLineCount() const override
    {
        return Pages.empty() ? 0 : static_cast<int32_t>(Pages.back().size());
    }
    // Answers are kept on their page behind a "> ".
    void AddMessageChoice(const std::string& text) override { Pages.back().push_back("> " + text); }
    void SetCancelChoice(int32_t choice) override { Cancel = choice; }
    void SetMessageResult(const TQelgResultRef& target) override { Result = target; }
    void SetNumberInput(int32_t digits, int32_t variable) override { Number = {digits, variable}; }
    void FadeOutScene(int32_t step) override { Fades.push_back(step); }

    std::vector<std::vector<std::string>> Pages;
    int32_t Cancel = -1;
    TQelgResultRef Result;
    std::pair<int32_t, int32_t> Number{0, 0};
    std::vector<int32_t> Fades;

    bool Shown = false, WasShown = false, InnPending = false;
    int32_t CloseStep = 0, Price = 0, CloseRequests = 0, Rests = 0;
    uint8_t Answer = NoCase, Battle = NoCase;
};

class TTestMap : public TQelgScriptMap {
public:
    // The characters the test names; no other reference names one.
    TQelgCharacter* Character(int32_t reference, int32_t eventId) override;
    void EraseEvent(int32_t eventId) override { Erased.push_back(eventId); }
    void EventRunEnded(int32_t eventId) override { Ended.push_back(eventId); }
    bool EventActive(int32_t eventId) override { return !Inactive.count(eventId); }
    bool MovesPending() override { return Moving; }
    void RefreshPages() override { ++Refreshes; }
    bool PushRequestedEvent(TQelgBaseScripter& scripter) override;
    bool HeroBusy() override { return Busy; }
    void EndHeroForcedRoute() override { ++RouteEnds; }
    bool SavedMapStampMatches() override { return MapStamp; }
    bool SavedDatabaseStampMatches() override { return DatabaseStamp; }

    // Requested events: id and script, pushed once each.
    std::vector<std::pair<int32_t, TQelEventScriptList>> Requests;
    std::map<int32_t, bool> Inactive;
    std::map<int32_t, TQelgCharacter*> Characters;
    std::vector<int32_t> Erased;
    std::vector<int32_t> Ended;
    bool Moving = false, Busy = false, MapStamp = true, DatabaseStamp = true;
    int32_t Refreshes = 0, RouteEnds = 0;
};

class ScripterTest : public testing::Test {
protected:
    ScripterTest();
    ~ScripterTest() override;

    // Puts a handler into a code's slot until the test ends.
    void Probe(int32_t code, TQelgCommandHandler handler);
    // The three probes above.
    void UseProbes();
    // The first parameters the log probe saw, then forgets them.
    std::vector<int32_t> TakeLog();

    // A database common event with a script.
    void AddCommonEvent(int32_t id, uint8_t trigger, const TScriptBuilder& script, int32_t conditionSwitch = 0);

    TF10Host Host;
    TTempFolder Dir;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
    std::unique_ptr<TQelgPlayer> Actors;
    std::unique_ptr<TQelgPartyInfo> PartyInfo;
    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TQelgCommonEvent> CommonEvents;
    TTestScenes Scenes;
    TTestMap Map;

private:
    std::vector<std::pair<int32_t, TQelgCommandHandler>> FReplaced;
};

// What the log probe records, for probes of a test's own.
void AddToLog(int32_t value);

// The lines of a builder as a list the interpreter can take.
inline const TQelEventScriptList& Lines(const TScriptBuilder& builder) { return builder.List(); }
