// The party information: members and faces, the inventory, gold, the timer,
// the turn test, the averages and exhaustion, and usability by scene.

#include "PartyFixture.h"
#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_System.h"
#include "game/LiveHooks.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "support/PictureBuilder.h"
#include "support/TempFolder.h"

namespace {

using TEntries = std::vector<std::pair<int32_t, int32_t>>;  // (id, quantity)

// Returns the entries in stored order, so comparing the result also checks that ids ascend.
TEntries Inventory()
{
    TEntries entries;
    for (int32_t i = 0; i < LivePartyInfo->EntryCount; ++i)
        entries.emplace_back(LivePartyInfo->InventoryItem(i), LivePartyInfo->InventoryQuantity(i));
    return entries;
}

class PartyInfo : public PartyTest {
protected:
    TQelgPartyInfo& Party() { return *LivePartyInfo; }
};

TEST_F(PartyInfo, InventoryEdges)
{
    // Each step starts from what the one before left, so a row cannot be moved or dropped by
    // itself. 60 + 60 stops at 99, and 70000 cut to 16 bits would be 4464, an id that must not
    // appear.
    struct Step {
        const char* What;
        std::function<void(TQelgPartyInfo&)> Do;
        TEntries After;
    } steps[] = {
        {"add 5 x 60 twice", [](auto& p) { p.AddItem(5, 60); p.AddItem(5, 60); }, {{5, 99}}},
        {"add 2 and 7", [](auto& p) { p.AddItem(7, 3); p.AddItem(2, 1); }, {{2, 1}, {5, 99}, {7, 3}}},
        {"add 4 between", [](auto& p) { p.AddItem(4, 1); }, {{2, 1}, {4, 1}, {5, 99}, {7, 3}}},
        {"remove 200 of 7", [](auto& p) { p.RemoveItem(7, 200); }, {{2, 1}, {4, 1}, {5, 99}}},
        {"remove one not held", [](auto& p) { p.RemoveItem(9, 1); }, {{2, 1}, {4, 1}, {5, 99}}},
        {"id 0, 70000, -3, none", [](auto& p) { p.AddItem(0, 1); p.AddItem(70000, 1); p.AddItem(-3, 1); p.AddItem(3, 0); },
         {{2, 1}, {4, 1}, {5, 99}}},
        {"remove 70000", [](auto& p) { p.RemoveItem(70000, 1); p.RemoveItem(4464, 1); }, {{2, 1}, {4, 1}, {5, 99}}},
        {"negative amounts", [](auto& p) { p.AddItem(2, -5); p.RemoveItem(2, -5); }, {{2, 1}, {4, 1}, {5, 99}}},
    };
    for (const Step& step : steps) {
        step.Do(Party());
        EXPECT_EQ(Inventory(), step.After) << step.What;
    }
}

TEST_F(PartyInfo, AnItemOfThreeUsesIsUsedUpOnTheThird)
{
    Party().AddItem(itHerb, 2);
    Party().UseItem(itHerb);
    Party().UseItem(itHerb);
    EXPECT_EQ(Party().ItemCount(itHerb), 2);
    // Uses are counted per entry, not per piece: two of the three are spent while both herbs are
    // still held.
    EXPECT_EQ(Party().ItemUsesSpent[0], 2);
    Party().UseItem(itHerb);
    EXPECT_EQ(Party().ItemCount(itHerb), 1);
    EXPECT_EQ(Party().ItemUsesSpent[0], 0);
    // With 0 uses the item is not used up, so five more uses leave the last piece.
    DbItems->ItemById(itHerb).Uses = 0;
    for (int i = 0; i < 5; ++i)
        Party().UseItem(itHerb);
    EXPECT_EQ(Party().ItemCount(itHerb), 1);
    Party().UseItem(itAxe);  // not held
    EXPECT_EQ(Party().EntryCount, 1);
}

TEST_F(PartyInfo, GoldAndTimerStayInRange)
{
    struct Case {
        int32_t Start;
        // A member pointer lets one table drive both directions. A negative amount works the other
        // way round, and the extreme values would overflow 32 bits when negated or added to
        // 999990.
        void (TQelgPartyInfo::*Change)(int32_t);
        int32_t N, Gold;
    } cases[] = {
        {999999, &TQelgPartyInfo::GainGold, 1, 999999}, {3, &TQelgPartyInfo::LoseGold, 10, 0},
        {3, &TQelgPartyInfo::GainGold, -10, 0},          {3, &TQelgPartyInfo::LoseGold, -2147483647 - 1, 999999},
        {999990, &TQelgPartyInfo::GainGold, 2147483647, 999999},
    };
    for (const Case& c : cases) {
        Party().Gold = c.Start;
        (Party().*c.Change)(c.N);
        EXPECT_EQ(Party().Gold, c.Gold) << c.Start << " " << c.N;
    }
    // Frames are seconds * 60 + 59, held between 0 and 359999: 10 gives 659, 6000 would give
    // 360059 and -5 would give -241.
    for (auto [seconds, frames] : {std::pair{0, 59}, {6000, 359999}, {-5, 0}, {2147483647, 359999}, {10, 659}}) {
        Party().SetTimer(seconds);
        EXPECT_EQ(Party().TimerFrames, frames) << seconds;
    }
}

TEST_F(PartyInfo, TheTimerRunsSecondsTimesSixtyFramesAndRefreshesThePagesEachSecond)
{
    static int refreshes;
    refreshes = 0;
    LiveHooks.RefreshMapEventPages = [] { refreshes += 1; };
    // 0 seconds still means 59 frames, but no full second, so the first tick stops the timer
    // without a refresh.
    Party().SetTimer(0);
    Party().StartTimer(true, false);
    Party().TickTimer();
    EXPECT_FALSE(Party().TimerRunning);
    EXPECT_EQ(refreshes, 0);
    Party().SetTimer(2);
    Party().StartTimer(true, true);
    int frames = 0;
    // The loop relies on the timer stopping itself. 2 seconds start at 179 frames; 60 ticks leave
    // 119 and 120 leave 59, less than a full second, which ends the run. The whole seconds change
    // twice on the way, hence two refreshes.
    while (Party().TimerRunning) {
        Party().TickTimer();
        frames += 1;
    }
    LiveHooks.RefreshMapEventPages = nullptr;
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(Party().TimerShown);
}

TEST_F(PartyInfo, TurnTestAveragesAndExhaustion)
{
    EXPECT_EQ(Party().Exhaustion(), 0);  // an empty party
    // There are no members to divide by, so the average falls back to 1.
    EXPECT_EQ(Party().AverageAgility(), 1);
    // Each row is turn, interval, first turn and answer. Interval 0 matches the first turn alone;
    // otherwise the distance from it must be a multiple, as 7 - 3 = 4 is of 2. Turn 1 fails
    // although its distance of -2 divides too, because it comes before turn 3.
    for (auto [turn, interval, first, matches] :
         {std::tuple{3, 0, 3, true}, {4, 0, 3, false}, {3, 2, 3, true}, {5, 2, 3, true}, {7, 2, 3, true},
          {1, 2, 3, false}, {4, 2, 3, false}}) {
        Party().TurnCount = turn;
        EXPECT_EQ(Party().TurnMatches(interval, first), matches) << turn << " " << interval << " " << first;
    }
    Party().AddMember(hrPlain);
    Party().AddMember(hrTwoWeapons);
    TQelgPlayerItem& aldo = *Party().Member(0);
    TQelgPlayerItem& bria = *Party().Member(1);
    DbHeroes->HeroById(hrPlain).SetCurve(ckMaxSp, 1, 0);
    DbHeroes->HeroById(hrTwoWeapons).SetCurve(ckMaxSp, 1, 0);
    aldo.Hp = 15;  // of 30
    bria.Hp = 15;
    aldo.Sp = bria.Sp = 0;
    // 67 fits HP weighing two thirds and SP one third: half the HP lost gives 33.3, and a maximum
    // SP of 0 counted as all spent gives another 33.3.
    EXPECT_EQ(Party().Exhaustion(), 67);
    EXPECT_EQ(Party().AverageAgility(), 6);
    EXPECT_EQ(Party().AverageLevel(), 1);
    EXPECT_TRUE(Party().AnyMemberCommandable());
    // Both have to sleep, as one member able to act is enough.
    aldo.AddCondition(cnSleep);
    bria.AddCondition(cnSleep);
    EXPECT_FALSE(Party().AnyMemberCommandable());
}

TEST_F(PartyInfo, MembersAndTheirFaces)
{
    TTempFolder game;
    ExeFolder = game.Path();
    TOrvaneBitmap faces = CodedBitmap(TOrvanePixelFormat::pf8bit, 192, 96);
    game.Write("FaceSet/.keep");
    SavePngFile(faces, game.Path() + "FaceSet/Crew.png");
    for (int32_t id : {hrPlain, hrTwoWeapons, hrFlat}) {
        DbHeroes->HeroById(id).FaceName = "Crew";
        DbHeroes->HeroById(id).FaceIndex = id + 3;  // cells 4, 5, 6: the second row
    }
    // One pixel stands for the whole face: its top left against the top left of the 48 x 48 cell
    // in the sheet. Index 5 is row 1, column 1, so pixel 48, 48. The cells' corner pixels have to
    // differ for this to tell them apart.
    const auto faceOf = [&](int32_t slot) { return Party().FaceSheet(slot).GetScanLine(0)[0]; };
    const auto cellOf = [&](int32_t index) { return faces.GetScanLine(index / 4 * 48)[index % 4 * 48]; };
    for (int32_t id : {hrPlain, hrTwoWeapons, hrFlat, hrPlain})
        Party().AddMember(id);
    EXPECT_EQ(Party().Members, (std::vector<uint16_t>{hrPlain, hrTwoWeapons, hrFlat}));
    EXPECT_EQ(faceOf(1), cellOf(5));
    Party().RemoveMember(hrTwoWeapons);
    EXPECT_EQ(Party().Members, (std::vector<uint16_t>{hrPlain, hrFlat}));
    // The last member moves down to slot 1 and its face has to move with it.
    EXPECT_EQ(faceOf(1), cellOf(6));
    Party().RemoveMember(hrTwoWeapons);  // not in the party
    EXPECT_EQ(Party().MemberCount, 2);
    EXPECT_EQ(Party().Member(2), nullptr);
    EXPECT_THROW(Party().AddMember(9), Exception);  // no actor has its face
    DbHeroes->HeroById(hrFlat).FaceName = "Missing";
    EXPECT_THROW(Party().LoadMemberFace(1), Exception);
    // The folder is global, so it is cleared for the tests that follow.
    ExeFolder.clear();
}

TEST_F(PartyInfo, TheStartingPartyDropsRepeatsAFifthAndIdsWithoutActor)
{
    // The second hrFlat, 9 and 0 are dropped. hrTwoWeapons comes sixth in the list and still
    // joins, so skipped ids take up no place.
    DbSystem->InitialParty = {hrFlat, hrPlain, hrFlat, 9, 0, hrTwoWeapons};
    DbSystem->PartySize = 6;
    Party().Reset();
    EXPECT_EQ(Party().Members, (std::vector<uint16_t>{hrFlat, hrPlain, hrTwoWeapons}));
}

TEST_F(PartyInfo, ItemsUsableNowByScene)
{
    // The blessing works in scene 2 with an empty party, while scene 1 needs a member able to use
    // it.
    struct Case {
        uint8_t Scene;
        int32_t Item;
        bool Usable;
    } cases[] = {
        {1, itHerb, true},  {2, itHerb, true},   {0, itHerb, false}, {1, itAxe, false},
        {1, itBlessing, false},  // a member may use it but nobody is in the party
        {2, itBlessing, true},   {2, 0, false},
    };
    for (const Case& c : cases) {
        LiveSystem->Scene = c.Scene;
        EXPECT_EQ(Party().IsItemUsableNow(c.Item), c.Usable) << int(c.Scene) << " " << c.Item;
    }
    LiveSystem->Scene = 1;
    Party().AddMember(hrPlain);
    EXPECT_TRUE(Party().IsItemUsableNow(itBlessing));
    Party().Member(0)->AddCondition(cnSleep);
    EXPECT_FALSE(Party().IsItemUsableNow(itBlessing));
    EXPECT_FALSE(Party().Member(0)->CanUseItem(itAxe));
    // Flag 0 belongs to hero 1 and would bar Aldo from an item that heeds the flags.
    DbItems->ItemById(itHerb).HeroFlags = {0};
    DbItems->ItemById(itHerb).HeroFlagCount = 1;
    EXPECT_TRUE(Party().Member(0)->CanUseItem(itHerb));  // medicine ignores the hero flags
}

}  // namespace
