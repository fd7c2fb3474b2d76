// Monsters of a battle: set-up, transformation, the drawing order and
// effects, the animation run and the choice of action, with scripted draws.

#include "BattleFixture.h"

#include "data/QD_Animation.h"
#include "data/QD_Skill.h"
#include "game/QGD_Screen.h"
#include "support/ScriptedRandom.h"

namespace {

// Tests the monsters of a battle from set-up to their choice of action. LiveMonsters->Setup builds
// them from a group record, so changes to the group or to pictures come before it, while changes
// to a monster's state come after. The drawing tests render to the shared board and read back
// pixels or the opacity used. The animation tests step LiveMonsters->Update until the run ends,
// and the choice tests queue scripted draws and read the Action that results. Two further fixtures
// build on this one, for animations and for choices.
class Monsters : public BattleFixture {
protected:
    TQelgMonsterItem& Monster(int position) { return LiveMonsters->At(position); }

    // Draws the monster alone; the opacity it was drawn with, -1 when it was not drawn.
    int DrawnOpacity(TQelgMonsterItem& monster)
    {
        // Drawing overwrites this value, so a -1 that survives the call means the monster was
        // skipped.
        monster.Battler.Opacity = -1;
        monster.Draw(*OrvaneDraw->Board);
        return monster.Battler.Opacity;
    }

    uint16_t Pixel(int x, int y) { return OrvaneDraw->Board->GetScanLine(y)[x]; }

    // The colour the group draws at (x, y) on black.
    uint16_t GroupPixel(int x, int y)
    {
        // Without clearing, pixels from an earlier draw would be taken for the group's.
        OrvaneDraw->Board->Clear();
        LiveMonsters->Draw(*OrvaneDraw->Board);
        return Pixel(x, y);
    }
};

TEST_F(Monsters, SetupNumbersTheMembersAndHidesHiddenOnes)
{
    // The fourth value of a member hides it at the start; the second and third are its position.
    SetGroup(2, {{mnSlime, 60, 70, 0}, {mnBig, 160, 90, 1}, {mnSmall, 250, 100, 0}});
    LiveMonsters->Setup(2);
    ASSERT_EQ(LiveMonsters->Count(), 3);
    EXPECT_EQ(LiveMonsters->GroupId, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Monster(i).Id, i + 1);
    EXPECT_EQ(Monster(1).Present, 0);
    EXPECT_EQ(Monster(0).Present, 1);
    // A hidden monster is still set up with its full HP and SP, but AliveCount below leaves it
    // out.
    EXPECT_EQ(Monster(1).Hp, 30);
    EXPECT_EQ(Monster(1).Sp, 40);
    EXPECT_EQ(Monster(2).X, 250);
    EXPECT_EQ(Monster(2).Y, 100);
    EXPECT_EQ(Monster(0).Battler.Width(), 32);
    EXPECT_EQ(Monster(0).Battler.Height(), 24);
    EXPECT_EQ(LiveMonsters->AliveCount(), 2);
    // With three members, position 3 is the first one past the end.
    EXPECT_THROW(LiveMonsters->At(3), Exception);
    EXPECT_THROW(LiveMonsters->Setup(99), Exception);
}

TEST_F(Monsters, AMissingBattlerLeavesTheMonsterInvisibleButInTheBattle)
{
    // The name is changed before Setup, because that is when the picture is looked up.
    DbMonsters->MonsterById(mnSlime).PictureName = "Nowhere";
    LiveMonsters->Setup(grPair);
    EXPECT_EQ(Monster(0).Battler.Width(), 0);
    EXPECT_TRUE(Monster(0).IsAlive());
    EXPECT_NO_THROW(LiveMonsters->Draw(*OrvaneDraw->Board));
}

TEST_F(Monsters, TheHueRotationTurnsTheBattlerColours)
{
    LiveMonsters->Setup(grPair);
    // Copied by value: the second Setup rebuilds the battler, and the old colour is needed for
    // comparison.
    const TOrvaneRgb plain = Monster(0).Battler.Palette[7];
    DbMonsters->MonsterById(mnSlime).Hue = 120;
    LiveMonsters->Setup(grPair);
    const TOrvaneRgb turned = Monster(0).Battler.Palette[7];
    EXPECT_GT(plain.Green, plain.Blue);
    EXPECT_GT(turned.Blue, turned.Green);  // green turned a third of the way round is blue
}

TEST_F(Monsters, TransformKeepsTheLowerHpAndTheHigherSp)
{
    struct TCase {
        int32_t From, Into, ExpectedHp, ExpectedSp;
    } cases[] = {
        {mnSlime, mnBig, 30, 40},  // HP 50 cut to 30, SP 10 raised to 40
        {mnBig, mnSlime, 30, 40},  // HP 30 stays, SP 40 above the new 10 stays
    };
    for (const TCase& c : cases) {
        // A group of one, so that the monster under test is at position 0 in both cases.
        SetGroup(3, {{c.From, 100, 100, 0}});
        LiveMonsters->Setup(3);
        TQelgMonsterItem& monster = Monster(0);
        monster.AddCondition(cnConfused);
        monster.Transform(c.Into);
        EXPECT_EQ(monster.MonsterId, c.Into);
        EXPECT_EQ(monster.Hp, c.ExpectedHp);
        EXPECT_EQ(monster.Sp, c.ExpectedSp);
        // Conditions survive the change of form, unlike the picture, which is replaced.
        EXPECT_EQ(monster.ConditionCounter(cnConfused), 1);
        EXPECT_EQ(monster.Battler.Width(), DbMonsters->MonsterById(c.Into).PictureName == "Big" ? 48 : 32);
        // Transforming also starts a flash at full level that lasts 20 frames.
        EXPECT_EQ(monster.FlashRed, 31);
        EXPECT_DOUBLE_EQ(monster.FlashLevel, 31);
        EXPECT_EQ(monster.FlashFrames, 20);
    }
    EXPECT_THROW(Monster(0).Transform(77), Exception);
}

TEST_F(Monsters, AFlashFadesInEqualStepsToNothing)
{
    LiveMonsters->Setup(grPair);
    Monster(0).Flash(31, 0, 0, 20, 4);
    std::vector<double> levels;
    for (int i = 0; i < 4; ++i) {
        Monster(0).TickEffects();
        levels.push_back(Monster(0).FlashLevel);
    }
    // A level of 20 over 4 frames loses 5 a tick. The tick comes before the reading, so the first
    // value is 15 and the starting 20 does not appear.
    EXPECT_EQ(levels, (std::vector<double>{15, 10, 5, 0}));
}

TEST_F(Monsters, TheKnockOutFadeIsDrawn35TimesThenNoMore)
{
    SetGroup(3, {{mnSlime, 100, 100, 0}, {mnGhost, 200, 100, 0}});
    LiveMonsters->Setup(3);
    for (int position : {0, 1}) {
        TQelgMonsterItem& monster = Monster(position);
        monster.AddCondition(cnKnockOut);
        monster.StartDeathFade();
        std::vector<int> opacities;
        // Forty frames go past the expected 35, so a fade that ran too long would be noticed.
        for (int frame = 0; frame < 40; ++frame) {
            monster.TickEffects();
            const int opacity = DrawnOpacity(monster);
            if (opacity >= 0)
                opacities.push_back(opacity);
        }
        // This has to stop the test on a mismatch, because the lines below read the first, second
        // and last entries.
        ASSERT_EQ(opacities.size(), 35u);
        const bool translucent = position == 1;
        // The fade falls by 7 a frame, and 245 / 7 gives the 35 draws. The ghost's own opacity of
        // 160 scales each step: 245 * 160 / 255 is 153 in whole numbers.
        EXPECT_EQ(opacities.front(), translucent ? 245 * 160 / 255 : 245);
        EXPECT_EQ(opacities[1], translucent ? 238 * 160 / 255 : 238);
        EXPECT_EQ(opacities.back(), translucent ? 7 * 160 / 255 : 7);
        EXPECT_FALSE(monster.IsDrawn());
    }
}

TEST_F(Monsters, ABlinkHidesTheBattlerInFiveFrameSteps)
{
    LiveMonsters->Setup(grPair);
    TQelgMonsterItem& monster = Monster(0);
    monster.SetBlink(20);
    std::string shown;
    // The first tick takes the counter from 20 to 19 before anything is drawn, so the loop starts
    // there.
    for (int counter = 19; counter >= 0; --counter) {
        monster.TickEffects();
        ASSERT_EQ(monster.BlinkCounter, counter);
        shown += DrawnOpacity(monster) >= 0 ? 'o' : '-';
    }
    // The counter divided by 5 decides: odd results hide the battler (19 / 5 is 3), even ones show
    // it (14 / 5 is 2).
    EXPECT_EQ(shown, "-----ooooo-----ooooo");  // 19..15 hidden, 14..10 shown, 9..5 hidden, 4..0 shown
}

TEST_F(Monsters, EqualBottomEdgesPutTheEarlierMonsterOnTopAndAVanishingOneOverAll)
{
    // Slime 32 x 24 at y 80 and Small 16 x 16 at y 84: both bottoms at 92.
    SetGroup(3, {{mnSlime, 100, 80, 0}, {mnSmall, 100, 84, 0}});
    LiveMonsters->Setup(3);
    // Hiding one monster at a time gives the plain colour of the other at the shared pixel.
    Monster(1).Present = 0;
    const uint16_t slime = GroupPixel(100, 84);
    Monster(1).Present = 1;
    Monster(0).Present = 0;
    const uint16_t small = GroupPixel(100, 84);
    Monster(0).Present = 1;
    // The comparisons that follow mean something only if the two colours differ.
    ASSERT_NE(slime, small);
    EXPECT_EQ(GroupPixel(100, 84), slime);

    SetGroup(4, {{mnSmall, 100, 84, 0}, {mnSlime, 100, 80, 0}});
    LiveMonsters->Setup(4);
    // With the order in the group swapped the small one is now first, and so it is on top.
    EXPECT_EQ(GroupPixel(100, 84), small);

    // Vanishing at full size (counter 20, opacity 240) the slime covers the small one.
    Monster(1).StartVanish();
    EXPECT_NE(GroupPixel(100, 84), small);
    // The key is the bottom edge, 80 plus half the height of 24, and a vanishing monster gets 1000
    // more. That puts it far above the small one's 92.
    EXPECT_EQ(Monster(1).DrawOrderKey(), 80 + 12 + 1000);
}

TEST_F(Monsters, CompareMonsterOrderSortsByKeyThenHigherIndexFirst)
{
    // The pairs hold the index and then the key. A smaller key sorts first, is drawn first and
    // ends up underneath.
    EXPECT_LT(CompareMonsterOrder({0, 10}, {1, 20}), 0);
    EXPECT_GT(CompareMonsterOrder({0, 30}, {1, 20}), 0);
    // On equal keys the higher index sorts first, which leaves the earlier monster to be drawn
    // last, on top.
    EXPECT_LT(CompareMonsterOrder({2, 20}, {1, 20}), 0);
    EXPECT_GT(CompareMonsterOrder({1, 20}, {2, 20}), 0);
}

TEST_F(Monsters, TheRewardsRatesAndSidesComeFromTheRecord)
{
    TQelMonsterItem& record = DbMonsters->MonsterById(mnSlime);
    record.Exp = 7;
    record.Gold = 12;
    record.DropItem = 3;
    record.DropChance = 40;
    LiveMonsters->Setup(grPair);
    TQelgMonsterItem& slime = Monster(0);
    EXPECT_EQ(slime.ExpReward(), 7);
    EXPECT_EQ(slime.GoldReward(), 12);
    EXPECT_EQ(slime.DropItem(), 3);
    EXPECT_EQ(slime.DropChance(), 40);
    EXPECT_EQ(slime.HitRate(), 90);
    struct TCase {
        uint8_t On;
        int32_t N;
        double Rate;
    } cases[] = {{0, 30, 0}, {1, 30, 100.0 / 30}, {1, 1, 100}, {1, 0, 0}, {1, -5, 0}};
    for (const TCase& c : cases) {
        // The record changes after Setup and the rate follows, so the monster reads it at the time
        // of the call.
        record.CriticalHits = c.On;
        record.CriticalRate = c.N;
        EXPECT_DOUBLE_EQ(slime.CriticalRate(), c.Rate) << c.N;
    }
    EXPECT_TRUE(slime.IsSameSide(Monster(1)));
    EXPECT_FALSE(slime.IsSameSide(*LivePartyInfo->Member(0)));
    EXPECT_TRUE(LivePartyInfo->Member(0)->IsSameSide(*LivePartyInfo->Member(1)));
    SetGroup(3, {{mnSmall, 0, 0, 0}});
    LiveMonsters->Setup(3);
    EXPECT_EQ(Monster(0).HitRate(), 70);
    record.Name = "";
    // Id 0 is refused like an unknown id; it does not mean "no change".
    EXPECT_THROW(Monster(0).Transform(0), Exception);
}

TEST_F(Monsters, AverageAgilityCountsEveryMonster)
{
    DbMonsters->MonsterById(mnSlime).Agility = 9;
    DbMonsters->MonsterById(mnBig).Agility = 2;
    LiveMonsters->Setup(grPair);
    Monster(1).Present = 0;
    // (9 + 2) / 2 is 5 in whole numbers; if the absent monster were left out, the result would be
    // 9.
    EXPECT_EQ(LiveMonsters->AverageAgility(), 5);
    LiveMonsters->Clear();
    // An empty group reports 1, not 0.
    EXPECT_EQ(LiveMonsters->AverageAgility(), 1);
    EXPECT_EQ(LiveMonsters->GroupId, 0);
}

TEST_F(Monsters, TheBattlerTakesTheScreensToneFlashAndShake)
{
    TQelgScreen screen;
    LiveScreen = &screen;
    SetGroup(3, {{mnSlime, 100, 100, 0}});
    LiveMonsters->Setup(3);
    const uint16_t centre = GroupPixel(100, 100);
    ASSERT_NE(centre, 0);
    // The slime covers x 84 to 115, so 126 is background before the shake.
    EXPECT_EQ(GroupPixel(116 + 10, 100), 0);
    screen.ShakeX = 10;  // 32 wide at 100: the right edge moves from 115 to 125
    // The old centre moves by 10, from x 100 to 110, with its colour unchanged.
    EXPECT_EQ(GroupPixel(110, 100), centre);
    EXPECT_NE(GroupPixel(116 + 8, 100), 0);
    screen.ShakeX = 0;
    // The last argument, 0, makes the tone apply at once, with no frames to wait for.
    screen.Tint(0, 0, 0, 100, 0);
    EXPECT_EQ(GroupPixel(100, 100), 0);  // toned to black
    EXPECT_EQ(Monster(0).Battler.ScreenEffect.ToneRed(), 0);
    // A tone of 100 in each channel is neutral and undoes the black before the flash is tested.
    screen.Tint(100, 100, 100, 100, 0);
    screen.Flash(31, 31, 31, 31, 10);
    EXPECT_EQ(Monster(0).Battler.ScreenEffect.FlashLevel(), 0);
    // Called for the drawing, not for the colour: the battler picks up the screen's flash only
    // when the group is drawn, so its level reads 0 before and 31 after.
    GroupPixel(100, 100);
    EXPECT_EQ(Monster(0).Battler.ScreenEffect.FlashLevel(), 31);
    LiveScreen = nullptr;
}

// --- The animation run ---

TEST_F(Monsters, WithoutAnAnimationTheAttackPausesTwentyFramesWithTheSound)
{
    LiveMonsters->Setup(grPair);
    LiveMonsters->ShowAnimation(0, 0);
    int frames = 0;
    // The limit of 100 turns an animation that never ends into a failed count instead of a hang.
    while (LiveMonsters->AnimationRunning && frames < 100) {
        LiveMonsters->Update();
        frames += 1;
        // The sound belongs to the first update; the second count after the loop makes sure that
        // it was not repeated.
        if (frames == 1) {
            EXPECT_EQ(SoundsPlayed(), 1u);
        }
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(SoundsPlayed(), 1u);
}

// Prepares one known animation, a live screen and a pair of monsters, and records the flashes
// while the animation runs.
class MonsterAnimations : public Monsters {
protected:
    MonsterAnimations()
    {
        // Ten frames; frame 3 flashes the target, frame 5 the screen, both with a sound.
        TQelAnimationItem& animation = DbAnimations->GetOrCreate(1);
        // Cleared first, so that frames already in the record cannot change the length the tests
        // count on.
        animation.Frames.Clear();
        for (int32_t i = 1; i <= 10; ++i)
            animation.Frames.GetOrCreate(i);
        animation.Timings.Clear();
        TQelAnimationTimingItem& target = animation.Timings.GetOrCreate(1);
        target.Frame = 3;
        target.FlashScope = fsTarget;
        target.Sound.Name = "Hit";
        TQelAnimationTimingItem& screen = animation.Timings.GetOrCreate(2);
        screen.Frame = 5;
        screen.FlashScope = fsScreen;
        screen.Sound.Name = "Boom";
        // Screen has its initializer at its declaration and so exists before this body runs.
        LiveScreen = Screen.get();
        LiveMonsters->Setup(grPair);
    }
    // The body runs before the members are destroyed, so LiveScreen is reset while Screen still
    // exists.
    ~MonsterAnimations() override { LiveScreen = nullptr; }

    // Runs the animation to its end: the updates it took and the highest
    // target flash level each monster saw.
    int Run(std::vector<double>& flashes)
    {
        flashes.assign(2, 0);
        int updates = 0;
        while (LiveMonsters->AnimationRunning && updates < 100) {
            LiveMonsters->Update();
            updates += 1;
            for (int i = 0; i < 2; ++i)
                flashes[size_t(i)] = std::max(flashes[size_t(i)], Monster(i).FlashLevel);
            ScreenFlashLevels.push_back(LiveScreen->FlashIntensity());
        }
        return updates;
    }

    std::unique_ptr<TQelgScreen> Screen = std::make_unique<TQelgScreen>();
    // One entry per update. Run appends and does not clear, so a second run in the same test would
    // add to the first.
    std::vector<int32_t> ScreenFlashLevels;
};

TEST_F(MonsterAnimations, AnAnimationOnOneMonsterFlashesItAndThenTheScreen)
{
    LiveMonsters->ShowAnimation(1, 1);
    std::vector<double> flashes;
    // Ten frames of two counts each make 20 updates.
    EXPECT_EQ(Run(flashes), 20);  // stops on the update that reaches twice its frames
    EXPECT_EQ(flashes[0], 0);
    EXPECT_GT(flashes[1], 0);
    EXPECT_GT(*std::max_element(ScreenFlashLevels.begin(), ScreenFlashLevels.end()), 0);
    EXPECT_EQ(SoundsPlayed(), 2u);  // each timed sound once, on the frame's first count
}

TEST_F(MonsterAnimations, AnAnimationOnEveryMonsterFlashesThemAll)
{
    // A target of -1 means the whole group, where 0 and up name a single position.
    LiveMonsters->ShowAnimation(1, -1);
    std::vector<double> flashes;
    Run(flashes);
    EXPECT_GT(flashes[0], 0);
    EXPECT_GT(flashes[1], 0);
}

TEST_F(MonsterAnimations, AnAnimationOnThePartySideFlashesAndDrawsNothing)
{
    // A target of -2 is the party's side: the timed sounds still play, but neither a monster nor
    // the screen flashes.
    LiveMonsters->ShowAnimation(1, -2);
    std::vector<double> flashes;
    // The short length is the last timed frame, 5: ten updates, not twenty.
    EXPECT_EQ(Run(flashes), 10);
    EXPECT_EQ(flashes, (std::vector<double>{0, 0}));
    for (int32_t level : ScreenFlashLevels)
        EXPECT_EQ(level, 0);
    EXPECT_EQ(SoundsPlayed(), 2u);
    LiveMonsters->ShowAnimation(1, -2);
    // With both monsters hidden, any pixel found on the board would have to come from the
    // animation.
    for (int i = 0; i < 2; ++i)
        Monster(i).Present = 0;
    OrvaneDraw->Board->Clear();
    LiveMonsters->Draw(*OrvaneDraw->Board);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
}

TEST_F(MonsterAnimations, WithoutTimedEffectsAPartySideAnimationEndsAtItsFirstUpdate)
{
    DbAnimations->AnimationById(1).Timings.Clear();
    LiveMonsters->ShowAnimation(1, -2);
    std::vector<double> flashes;
    // With no timed frame the short length is 0, which the first update already reaches.
    EXPECT_EQ(Run(flashes), 1);
}

// --- The choice of action ---

class MonsterChoices : public Monsters {
protected:
    MonsterChoices() { LiveMonsters->Setup(grPair); }

    TQelgUnitActItem Choose(int position = 0)
    {
        // The choice is stored in the monster's Action. It is returned as a copy, so a later
        // choice does not alter what the test holds.
        Monster(position).ChooseAutoAction();
        return Monster(position).Action;
    }
};

TEST_F(MonsterChoices, OnlyPatternsWithinNineOfTheBestTakePart)
{
    struct TCase {
        std::vector<int32_t> Ratings;
        int Sum;
        int Draw;
        uint8_t Chosen;  // the basic type of the chosen pattern
    } cases[] = {
        {{50, 45, 40}, 15, 0, baDefend},   {{50, 45, 40}, 15, 9, baDefend}, {{50, 45, 40}, 15, 10, baObserve},
        {{50, 45, 40}, 15, 14, baObserve}, {{50, 41}, 11, 9, baDefend},     {{50, 41}, 11, 10, baObserve},
        {{5, 3}, 18, 9, baDefend},         {{5, 3}, 18, 10, baObserve},
    };
    for (const TCase& c : cases) {
        std::vector<TPattern> patterns;
        const uint8_t types[] = {baDefend, baObserve, baCharge};
        for (size_t i = 0; i < c.Ratings.size(); ++i)
            patterns.push_back({.Rating = c.Ratings[i], .Basic = types[i]});
        SetPatterns(mnSlime, patterns);
        TScriptedRandom draws;
        draws.Expect(c.Sum, c.Draw);
        const TQelgUnitActItem action = Choose();
        EXPECT_EQ(action.Kind, akBasicAction);
        EXPECT_EQ(action.BasicType, c.Chosen) << c.Sum << " " << c.Draw;
        EXPECT_EQ(action.TargetScope, tkNone);
    }
}

TEST_F(MonsterChoices, NothingRatedOrNothingHoldingLeavesNoAction)
{
    SetPatterns(mnSlime, {{.Rating = 0}, {.Rating = 0}});
    // Nothing is queued, because with no pattern to choose from no draw is made.
    TScriptedRandom draws;
    EXPECT_EQ(Choose().Kind, akNoAction);
    SetPatterns(mnSlime, {{.Rating = 50, .Condition = acSwitch}});
    LiveSystem->SetSwitch(1, 0);
    // The switch id goes directly into the record, after SetPatterns has put the pattern there.
    DbMonsters->MonsterById(mnSlime).Actions.ItemByIndex(0)->ConditionSwitch = 1;
    EXPECT_EQ(Choose().Kind, akNoAction);
}

TEST_F(MonsterChoices, EachConditionTypeTestsItsValue)
{
    LivePartyInfo->TurnCount = 3;
    LiveSystem->SetSwitch(4, 1);
    Monster(0).Hp = 25;  // 50 %
    Monster(0).Sp = 1;   // 10 %
    // Read from the party instead of written as numbers, so the ranges below sit exactly on the
    // boundary whatever the fixture's values are.
    const int32_t exhaustion = LivePartyInfo->Exhaustion();
    const int32_t level = LivePartyInfo->AverageLevel();
    struct TCase {
        uint8_t Type;
        int32_t A, B;
        bool Holds;
    } cases[] = {
        {acTurn, 0, 3, true},      {acTurn, 0, 2, false},         {acTurn, 2, 1, true},
        {acTurn, 2, 0, false},     {acTurn, 2, 5, false},         {acMonstersAlive, 2, 2, true},
        {acMonstersAlive, 3, 9, false}, {acOwnHp, 50, 50, true},  {acOwnHp, 51, 100, false},
        {acOwnSp, 0, 10, true},    {acOwnSp, 11, 100, false},     {acPartyLevel, level, level, true},
        {acPartyLevel, level + 1, 99, false}, {acPartyExhaustion, exhaustion, exhaustion, true},
        {acPartyExhaustion, exhaustion + 1, 100, false}, {acSwitch, 0, 0, true}, {8, 5, 1, true},
        {200, 5, 1, true},
    };
    for (const TCase& c : cases) {
        SetPatterns(mnSlime, {{.Rating = 50, .Condition = c.Type, .A = c.A, .B = c.B, .Basic = baDefend}});
        DbMonsters->MonsterById(mnSlime).Actions.ItemByIndex(0)->ConditionSwitch = 4;
        TScriptedRandom draws;
        // A single pattern that holds weighs 10 and is still drawn for; one that does not hold
        // causes no draw.
        if (c.Holds)
            draws.Expect(10, 0);
        EXPECT_EQ(Choose().Kind, c.Holds ? akBasicAction : akNoAction) << int(c.Type) << " " << c.A << " " << c.B;
    }
}

TEST_F(MonsterChoices, HpAndSpPercentagesOfAZeroMaximumReadZero)
{
    TQelMonsterItem& record = DbMonsters->MonsterById(mnSlime);
    record.MaxHp = 0;
    record.MaxSp = 0;
    Monster(0).Hp = 5;  // a record changed under a running battle
    for (uint8_t type : {acOwnHp, acOwnSp})
        for (const auto& [a, b, holds] : std::vector<std::tuple<int32_t, int32_t, bool>>{{0, 0, true}, {1, 100, false}}) {
            // A range of 0 to 0 must hold and 1 to 100 must not, although 5 HP are left: with a
            // maximum of 0 the percentage is taken as 0.
            SetPatterns(mnSlime, {{.Rating = 50, .Condition = type, .A = a, .B = b, .Basic = baDefend}});
            TScriptedRandom draws;
            if (holds)
                draws.Expect(10, 0);
            EXPECT_EQ(Choose().Kind, holds ? akBasicAction : akNoAction) << int(type) << " " << a;
        }
}

TEST_F(MonsterChoices, AnAttackTargetsARandomLivingActorDrawnUntilOneLives)
{
    SetPatterns(mnSlime, {{.Rating = 50, .Basic = baAttack}});
    LivePartyInfo->Member(0)->AddCondition(cnKnockOut);
    TScriptedRandom draws;
    // The first draw picks the pattern. Then the fallen member 0 comes up twice and is drawn
    // again, until member 1 is accepted.
    draws.Expect(10, 3).Expect(2, 0).Expect(2, 0).Expect(2, 1);
    const TQelgUnitActItem action = Choose();
    EXPECT_EQ(action.BasicType, baAttack);
    EXPECT_EQ(action.TargetScope, tkOneActor);
    EXPECT_EQ(action.TargetIndex, 1);
}

TEST_F(MonsterChoices, WithNobodyAliveNoTargetIsDrawnAndNothingIsDone)
{
    SetPatterns(mnSlime, {{.Rating = 50, .Basic = baAttack}});
    for (int slot = 0; slot < 2; ++slot)
        LivePartyInfo->Member(slot)->AddCondition(cnKnockOut);
    TScriptedRandom draws;
    // The pattern is still drawn, but with everyone down there is no draw for a target, which
    // could otherwise go on without end.
    draws.Expect(10, 0);
    EXPECT_EQ(Choose().Kind, akNoAction);
    // A charged monster skips the patterns, so this second choice takes no draw at all.
    Monster(0).Charged = 1;
    EXPECT_EQ(Choose().Kind, akNoAction);
}

TEST_F(MonsterChoices, RestrictionsAndTheChargeOverruleThePatterns)
{
    SetPatterns(mnSlime, {{.Rating = 50, .Basic = baDefend}});
    {
        Monster(0).AddCondition(cnSleep);
        TScriptedRandom draws;
        EXPECT_EQ(Choose().Kind, akNoAction);
        // Undone before the next block, so that each block tests one cause by itself.
        Monster(0).RemoveCondition(cnSleep);
    }
    {
        Monster(0).Charged = 1;
        TScriptedRandom draws;
        // The charge leads straight to an attack: the only draw is for the target, and the Defend
        // pattern is not consulted.
        draws.Expect(2, 1);
        const TQelgUnitActItem action = Choose();
        EXPECT_EQ(action.BasicType, baAttack);
        EXPECT_EQ(action.TargetScope, tkOneActor);
        EXPECT_EQ(action.TargetIndex, 1);
        Monster(0).Charged = 0;
    }
    {
        Monster(0).AddCondition(cnConfused);
        TScriptedRandom draws;
        draws.Expect(2, 0);
        EXPECT_EQ(Choose().TargetScope, tkOneActor);
        Monster(0).RemoveCondition(cnConfused);
    }
    {
        Monster(0).AddCondition(cnBerserk);
        // The fallen monster is accepted as the target here, in contrast to actors, who are drawn
        // until one lives.
        Monster(1).AddCondition(cnKnockOut);
        TScriptedRandom draws;
        draws.Expect(2, 1);  // the whole list, fallen monsters too
        const TQelgUnitActItem action = Choose();
        EXPECT_EQ(action.BasicType, baAttack);
        EXPECT_EQ(action.TargetScope, tkOneMonster);
        EXPECT_EQ(action.TargetIndex, 1);
    }
}

TEST_F(MonsterChoices, SkillPatternsTakeTheirTargetsByScope)
{
    struct TCase {
        int32_t Skill;
        std::vector<std::pair<int, int>> TargetDraws;
        uint8_t Scope;
        int32_t Index;
    } cases[] = {
        {skFire, {{2, 1}}, tkOneActor, 1},
        {skHeal, {{2, 1}}, tkOneMonster, 1},
    };
    for (const TCase& c : cases) {
        SetPatterns(mnSlime, {{.Kind = akSkill, .Rating = 50, .Skill = c.Skill}});
        TScriptedRandom draws;
        draws.Expect(10, 0);
        // These draws follow the one for the pattern: a skill for one target draws it from the
        // side its scope names.
        for (const auto& [n, value] : c.TargetDraws)
            draws.Expect(n, value);
        const TQelgUnitActItem action = Choose();
        EXPECT_EQ(action.Kind, akSkillAction);
        EXPECT_EQ(action.Skill, c.Skill);
        EXPECT_EQ(action.TargetScope, c.Scope);
        EXPECT_EQ(action.TargetIndex, c.Index);
    }
    // Scopes are seen from the user, so for a monster the enemies are the actors and the allies
    // are the monsters.
    for (const auto& [scope, kind] : {std::pair{ssAllEnemies, tkAllActors}, std::pair{ssAllAllies, tkAllMonsters}}) {
        DbSkills->SkillById(skFire).Scope = scope;
        SetPatterns(mnSlime, {{.Kind = akSkill, .Rating = 50, .Skill = skFire}});
        TScriptedRandom draws;
        draws.Expect(10, 0);
        EXPECT_EQ(Choose().TargetScope, kind);
    }
    // Guard needs an effect that can do something, or the pattern would be left out of the choice.
    DbSkills->SkillById(skGuard).AffectsDefence = 1;
    SetPatterns(mnBig, {{.Kind = akSkill, .Rating = 50, .Skill = skGuard}});
    TScriptedRandom draws;
    draws.Expect(10, 0);
    const TQelgUnitActItem self = Choose(1);
    EXPECT_EQ(self.TargetScope, tkOneMonster);
    // A skill on the user aims at the monster's own position, 1, without a draw for the target.
    EXPECT_EQ(self.TargetIndex, 1);
}

TEST_F(MonsterChoices, ASkillThatWouldDoNothingIsLeftOut)
{
    // Guard changes nothing on anyone; Revive works only on a fallen monster.
    SetPatterns(mnSlime, {{.Kind = akSkill, .Rating = 50, .Skill = skGuard},
                          {.Kind = akSkill, .Rating = 50, .Skill = skRevive},
                          {.Rating = 45, .Basic = baDefend}});
    {
        TScriptedRandom draws;
        // Defend weighs 5, not 10: the two skills drop out, but their rating of 50 still counts as
        // the best, and 45 - 50 + 10 is 5.
        draws.Expect(5, 4);
        EXPECT_EQ(Choose().BasicType, baDefend);
    }
    DbSkills->SkillById(skFire).SpCost = 99;  // a skill it cannot pay for rates 0
    SetPatterns(mnSlime, {{.Kind = akSkill, .Rating = 50, .Skill = skFire}});
    TScriptedRandom draws;
    EXPECT_EQ(Choose().Kind, akNoAction);
}

TEST_F(MonsterChoices, AOneAllySkillTakesTheFirstDrawnMonsterItHelps)
{
    SetGroup(3, {{mnSlime, 60, 80, 0}, {mnBig, 160, 80, 0}, {mnSmall, 260, 80, 0}});
    LiveMonsters->Setup(3);
    // Only this monster can be helped by Revive, so draws of the other two are rejected.
    Monster(2).AddCondition(cnKnockOut);
    SetPatterns(mnSlime, {{.Kind = akSkill, .Rating = 50, .Skill = skRevive}});
    {
        TScriptedRandom draws;
        draws.Expect(10, 0).Expect(3, 0).Expect(3, 1).Expect(3, 2);
        const TQelgUnitActItem action = Choose();
        EXPECT_EQ(action.TargetScope, tkOneMonster);
        EXPECT_EQ(action.TargetIndex, 2);
    }
    TScriptedRandom draws;
    draws.Expect(10, 0);
    // The search gives up after a hundred draws. The skill is still chosen, so its use has to cope
    // with a target it does not help.
    for (int i = 0; i < 100; ++i)
        draws.Expect(3, 1);
    const TQelgUnitActItem action = Choose();
    EXPECT_EQ(action.Kind, akSkillAction);
    EXPECT_EQ(action.TargetIndex, 0);  // a hundred misses leave the index at 0
}

TEST_F(MonsterChoices, TransformAndTheSwitchesAreCopied)
{
    SetPatterns(mnSlime, {{.Kind = akTransform, .Rating = 50}});
    // A reference to the record itself, so the edits further down apply to the second choice.
    TQelMonsterActItem& pattern = *DbMonsters->MonsterById(mnSlime).Actions.ItemByIndex(0);
    pattern.TransformInto = mnBig;
    pattern.SwitchOnAfter = 1;
    pattern.SwitchOnId = 7;
    pattern.SwitchOffId = 8;
    TScriptedRandom draws;
    draws.Expect(10, 0);
    const TQelgUnitActItem action = Choose();
    EXPECT_EQ(action.Kind, akTransformAction);
    EXPECT_EQ(action.TransformInto, mnBig);
    EXPECT_EQ(action.SwitchOn, 7);
    // SwitchOffId is 8, but its flag SwitchOffAfter is not set yet, so the action carries 0. Once
    // the flag is set below, the 8 comes through.
    EXPECT_EQ(action.SwitchOff, 0);
    pattern.ActionKind = akBasic;
    pattern.BasicAction = baSelfDestruct;
    pattern.SwitchOffAfter = 1;
    draws.Expect(10, 0);
    const TQelgUnitActItem blast = Choose();
    // Self-destruction takes the whole party as its target, with no draw beyond the one for the
    // pattern.
    EXPECT_EQ(blast.TargetScope, tkAllActors);
    EXPECT_EQ(blast.SwitchOff, 8);
}

TEST_F(MonsterChoices, ChooseActionsAsksEveryMonsterInListOrder)
{
    SetPatterns(mnSlime, {{.Rating = 50, .Basic = baDefend}});
    SetPatterns(mnBig, {{.Rating = 50, .Basic = baAttack}, {.Rating = 50, .Basic = baObserve}});
    TScriptedRandom draws;
    // The slime's one pattern sums to 10 and the big one's two to 20, so the different sums pin
    // down the order. A draw of 15 falls in the second pattern's share, 10 to 19.
    draws.Expect(10, 0).Expect(20, 15);
    LiveMonsters->ChooseActions();
    EXPECT_EQ(Monster(0).Action.BasicType, baDefend);
    EXPECT_EQ(Monster(1).Action.BasicType, baObserve);
}

}  // namespace
