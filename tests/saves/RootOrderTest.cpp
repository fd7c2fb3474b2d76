// The root makes its seventeen live objects in a fixed order, each
// published before the next is made (later constructors read the earlier
// ones), and frees them in the same order.

#include <gtest/gtest.h>

#include <vector>

#include "data/DataBaseObj.h"
#include "game/SaveData.h"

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

}  // namespace
