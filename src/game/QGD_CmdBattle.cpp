/*
 * Runs the event commands that act on a battle in progress: monsters' HP, SP, conditions and
 * presence, the backdrop, animations, the battle branch and the abort. Each handler reads its
 * parameters from the line and asks BattleLink whether a battle runs before it touches
 * LiveMonsters or the battle itself. The branch is the exception, since its switch, variable and
 * actor tests need no battle and only its monster test checks for one. Results go straight into
 * the monsters or the battle, while a wait or a branch goes through the interpreter.
 */
#include "game/QGD_CmdBattle.h"

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "game/BattleLink.h"
#include "game/QGD_CmdMessageFlow.h"
#include "game/QGD_CmdState.h"
#include "game/QGD_Monster.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"

namespace {

// The monster a battle command names; only asked while a battle runs.
TQelgMonsterItem& NamedMonster(const TQelEventScriptLine& line) { return LiveMonsters->At(line.GetParam(0)); }

bool BattleConditionHolds(const TQelEventScriptLine& line)
{
    const int32_t p1 = line.GetParam(1), p2 = line.GetParam(2);
    switch (line.GetParam(0)) {
    // Parameter 2 is the wanted state, with 0 for on and anything else for off. A switch that is
    // on with parameter 2 at 1 gives true == false, so the branch fails.
    case 0: return (LiveSystem->GetSwitch(p1) != 0) == (p2 == 0);
    case 1: return VariableConditionHolds(line);
    case 2: return LiveActors->ById(p1).CanActNormally();
    // The running test comes first and short-circuits, so LiveMonsters is not indexed outside a
    // battle.
    case 3: return BattleLink->BattleRunning() && LiveMonsters->At(p1).CanActNormally();
    default: return false;
    }
}

}  // namespace

void CmdChangeMonsterHP(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (!BattleLink->BattleRunning())
        return;
    TQelgMonsterItem& monster = NamedMonster(line);
    const int32_t amount = ScriptOperand(line, 2);
    // Taken before the change, so that the death sound and fade start only when HP drops to 0 in
    // this command, not again for a monster already at 0.
    const bool wasUp = monster.Hp > 0;
    switch (line.GetParam(1)) {
    case 0: monster.Heal(amount); break;
    // Parameter 4 is cut to its low byte before the test, so 256 counts as zero.
    case 1: monster.Damage(amount, static_cast<uint8_t>(line.GetParam(4)) != 0); break;
    // An unknown operation leaves at once and skips the death check.
    default: return;
    }
    if (wasUp && monster.Hp == 0) {
        LiveSystem->PlaySound(LiveSystem->EnemyDeathSound());
        monster.StartDeathFade();
    }
}

void CmdChangeMonsterSP(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (!BattleLink->BattleRunning())
        return;
    TQelgMonsterItem& monster = NamedMonster(line);
    const int32_t amount = ScriptOperand(line, 2);
    if (line.GetParam(1) == 0)
        monster.GainSp(amount);
    else if (line.GetParam(1) == 1)
        monster.LoseSp(amount);
}

void CmdChangeMonsterCondition(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (!BattleLink->BattleRunning())
        return;
    TQelgMonsterItem& monster = NamedMonster(line);
    if (line.GetParam(1) == 0)
        monster.AddCondition(line.GetParam(2));
    else if (line.GetParam(1) == 1)
        monster.RemoveCondition(line.GetParam(2));
}

void CmdShowHiddenMonster(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (BattleLink->BattleRunning())
        NamedMonster(line).Present = 1;
}

void CmdChangeBattleBackdrop(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (BattleLink->BattleRunning())
        BattleLink->ChangeBackdrop(line.Text);
}

void CmdShowBattleAnimation(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (!BattleLink->BattleRunning())
        return;
    const int32_t animationId = line.GetParam(0);
    LiveMonsters->ShowAnimation(animationId, line.GetParam(1));
    if (line.GetParam(2) == 0)
        return;
    // Animation 0 is the monsters' attack pause, which has no record.
    constexpr int32_t AttackPauseFrames = 20;
    // The wait is two game frames for each animation frame: 15 animation frames set the counter to
    // 30. Animation 0 takes the fixed 20 and must not reach the database lookup.
    scripter.WaitCounter =
        animationId == 0 ? AttackPauseFrames : 2 * DbAnimations->AnimationById(animationId).FrameCount();
}

void CmdBattleConditionalBranch(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    scripter.DecideBranch(frame, line, BattleConditionHolds(line));
}

void CmdEndBattle(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    // The battle's end frees this interpreter's frames: nothing here may
    // touch the frame or the line once it has been asked for.
    if (BattleLink->BattleRunning())
        BattleLink->AbortBattle();
}
