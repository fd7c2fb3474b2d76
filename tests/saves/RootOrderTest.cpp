// The root makes its seventeen live objects in a fixed order, each
// published before the next is made (later constructors read the earlier
// ones), and frees them in the same order. The form makes the root after
// the input, the maps and the database and before the messages and the
// scenes, and frees it after the database and before the messages and the
// scenes.

#include <gtest/gtest.h>

#include <vector>

#include "data/DataBaseObj.h"
#include "game/GameDataUnit.h"
#include "game/MessagePool.h"
#include "game/SaveData.h"
#include "platform/MultiInput.h"
#include "shell/GameWindows.h"
#include "shell/QS_Battle.h"
#include "shell/QS_Field.h"
#include "support/harness/GameHarness.h"

namespace {

struct TTraced {
    const void* Variable;
    bool Made;
    bool Published;  // the variable held the object when the root told of it
    bool operator==(const TTraced&) const = default;
};

std::vector<TTraced> Trace;

void Record(const void* variable, bool made)
{
    Trace.push_back({variable, made, *static_cast<void* const*>(variable) != nullptr});
}

TEST(RootOrder, TheSeventeenLiveObjectsAreMadeAndFreedInOneOrder)
{
    const std::vector<const void*> order = {
        &LiveSaveHeader, &LiveSystem,   &LiveScreen,       &LivePictures, &LiveHero,     &LiveBoat,
        &LiveShip,       &LiveAirship,  &LiveActors,       &LivePartyInfo, &LiveTeleports, &LiveMap,
        &LivePanorama,   &LiveScripter, &LiveCommonEvents, &LiveMonsters, &LiveBattleScripter,
    };
    std::vector<TTraced> expected;
    for (bool made : {true, false})
        for (const void* variable : order)
            expected.push_back({variable, made, true});

    Trace.clear();
    LiveObjectTrace = Record;
    {
        TQelDataBase database;
        TQelgSaveData root;
    }
    LiveObjectTrace = nullptr;
    EXPECT_EQ(Trace, expected);
    for (const void* variable : order)
        EXPECT_EQ(*static_cast<void* const*>(variable), nullptr) << "a variable still holds a freed object";
}

// Which of the form's objects exist.
struct TFormObjects {
    bool Input, MapTree, CurrentMap, Database, MessagePool, MessageWindow, FieldScene, BattleScene;
    bool operator==(const TFormObjects&) const = default;
};

TFormObjects FormObjects()
{
    return {MultiInput != nullptr,  MapTree != nullptr,       CurrentMap != nullptr, DbHeroes != nullptr,
            MessagePool != nullptr, MessageWindow != nullptr, FieldScene != nullptr, BattleScene != nullptr};
}

std::vector<TFormObjects> AtRoot;  // when the root made its first object, and when it freed it

void RecordForm(const void* variable, bool /*made*/)
{
    if (variable == &LiveSaveHeader)
        AtRoot.push_back(FormObjects());
}

TEST(RootOrder, TheFormMakesAndFreesTheRootBetweenTheDatabaseAndTheMessages)
{
    AtRoot.clear();
    {
        TGameHarness game;
        game.WriteDemo();
        LiveObjectTrace = RecordForm;
        game.Start();
        EXPECT_EQ(game.Run(5), 0);
    }
    LiveObjectTrace = nullptr;
    const std::vector<TFormObjects> expected = {
        {true, true, true, true, false, false, false, false},
        {false, false, false, false, true, true, true, true},
    };
    EXPECT_EQ(AtRoot, expected);
}

}  // namespace
