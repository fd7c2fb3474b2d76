/*
 * Puts a battle scene over the records and party of the battle fixture, ready for a test to drive.
 * The constructor presents on the fixture's own form, points the shared message pool and window at
 * its members, and sets up the same group in the live monsters and in the scene. The destructor
 * clears those pointers and releases the display while the members still exist.
 */
#include "BattleSceneFixture.h"

#include "data/QD_Animation.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "host/VirtualKeys.h"

BattleSceneFixture::BattleSceneFixture()
{
    PresentOn(Form);
    MessagePool = &Pool;
    MessageWindow = &Window;
    TQelVocabulary& words = *DbVocabulary;
    words.HpWord = "HP";
    words.SpWord = "SP";
    words.AttackLabel = "Atk";
    words.RecoveryText = "up";
    words.ParameterUp = "rises";
    words.ParameterDown = "falls";
    words.AbsorbedFromMonster = "drained";
    words.AbsorbedFromHero = "sapped";
    words.SkillFailure1 = " is unmoved";
    words.SkillFailure4 = " dodges";
    words.UsesItem = " is used";
    words.MonsterDamaged = "hit";
    words.HeroDamaged = "hurt";
    words.Victory = "Won";
    words.ExpGained = "exp";
    words.GoldGainedPrefix = "Got";
    words.CurrencyUnit = "G";
    words.ItemFound = " found";
    words.EscapeSucceeded = "Away";
    words.EscapeFailed = "Caught";
    words.Defeat = "Lost";
    words.LevelUp = " grows";
    DbConditions->StatusById(cnKnockOut).HeroAfflictedMessage = " falls";
    DbConditions->StatusById(cnKnockOut).MonsterAfflictedMessage = " is beaten";
    DbConditions->StatusById(cnKnockOut).RecoveryMessage = " rises";
    DbConditions->StatusById(cnSleep).RecoveryMessage = " wakes";
    DbConditions->StatusById(cnSleep).HeroAfflictedMessage = " sleeps";
    DbConditions->StatusById(cnSleep).MonsterAfflictedMessage = " dozes";
    TQelAnimationItem& animation = DbAnimations->GetOrCreate(1);
    animation.Frames.Clear();
    animation.Frames.AddNew();
    LiveMonsters->Setup(grPair);
    Scene.MonsterGroupId = grPair;
}

BattleSceneFixture::~BattleSceneFixture()
{
    MessagePool = nullptr;
    MessageWindow = nullptr;
    ReleaseDisplay();
}

// The presses are scheduled ahead, so call this before the step that waits for them. With ms = 700
// they fall at 100, 400 and 700 ms from now; with 0 there are none.
void BattleSceneFixture::KeepConfirming(uint64_t ms)
{
    for (uint64_t t = 0; t < ms; t += 300) {
        Host.AtMs(Host.Elapsed() + t + 100, THeadlessInput::Down(VK_RETURN));
        Host.AtMs(Host.Elapsed() + t + 150, THeadlessInput::Up(VK_RETURN));
    }
}

std::string BattleSceneFixture::Log() const
{
    const auto& lines = Scene.LogWindow.Lines;
    return lines[0] + "|" + lines[1] + "|" + lines[2] + "|" + lines[3];
}
