// The battle's choice loops: a monster or actor target, a skill and its
// targets, an item and its targets, each answered by a decision or cancel.
#include "shell/QS_Battle.h"

#include <algorithm>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Skill.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"

namespace {

// ChoiceLoop runs while the value stays chGoingOn; of the two values that end it, chChosen alone
// becomes true for the caller.
enum TChoice { chGoingOn, chChosen, chCancelled };

void PlaySystemSound(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

// A remembered top row, held to the list as it is now (it may have shrunk since).
void RestoreTopRow(TQelWindow& window, int topRow)
{
    // A column count of 0 would divide by zero in the next step, so at least 1 is used.
    const int columns = std::max(1, window.Columns);
    // Rounded up, so a part-filled last row counts: 7 entries in 2 columns make (7 + 1) / 2 = 4
    // rows. With 3 rows visible, the top row is then held to 0 or 1.
    const int rows = (window.ItemCount + columns - 1) / columns;
    // The inner max keeps the upper bound at 0 when the list is shorter than the window;
    // std::clamp needs a low bound that is not above the high one.
    window.SetTopRow(std::clamp(topRow, 0, std::max(0, rows - window.VisibleRows)));
}

}  // namespace

// Runs its own frame loop inside the caller and calls onKey on a decision. An onKey may start
// another ChoiceLoop, as ChooseSkill and ChooseItem do for their targets: the outer loop then
// stands still until the inner one returns, and each loop closes its own window alone.
template <class TKey>
bool TQelBattleScene::ChoiceLoop(TQelWindow& window, TKey onKey)
{
    OrvaneDraw->ResetClock();
    int choice = chGoingOn;
    while (choice == chGoingOn) {
        MultiInput->Update();
        Tick();
        const uint16_t triggered = MultiInput->Triggered.load();
        // Decision is tested first, so it wins when both keys are triggered in the same frame.
        if (triggered & btDecision) {
            choice = onKey();
        } else if (triggered & btCancel) {
            PlaySystemSound(LiveSystem->CancelSound());
            choice = chCancelled;
        }
        DrawFrame();
    }
    MultiInput->Flush();
    window.Close();
    return choice == chChosen;
}

bool TQelBattleScene::ChooseMonsterTarget()
{
    MonsterWindow.Setup();
    return ChoiceLoop(MonsterWindow, [this] {
        // With no monster to pick, a decision is passed over without a sound and the loop goes on;
        // cancel still leaves it.
        if (MonsterWindow.Monsters.empty())
            return chGoingOn;
        PlaySystemSound(LiveSystem->DecisionSound());
        CurrentActor->Action.TargetScope = tkOneMonster;
        CurrentActor->Action.TargetIndex = MonsterWindow.SelectedMonster();
        return chChosen;
    });
}

bool TQelBattleScene::ChooseActorTarget()
{
    TargetWindow.Setup();
    TargetWindow.X = 0;
    TargetWindow.SetCursorActive(true);
    return ChoiceLoop(TargetWindow, [this] {
        PlaySystemSound(LiveSystem->DecisionSound());
        CurrentActor->Action.TargetScope = tkOneActor;
        // The cursor position itself serves as the actor index here, while the monster choice asks
        // its window which monster is selected.
        CurrentActor->Action.TargetIndex = TargetWindow.CursorIndex;
        return chChosen;
    });
}

// Returns true once the action has its target. One enemy or one ally opens a further choice; the
// other known scopes are settled at once. False means that choice was cancelled or the scope is
// unknown, and the skill or item list takes over again.
bool TQelBattleScene::ChooseSkillTarget(const TQelSkillItem& skill)
{
    TQelgUnitActItem& action = CurrentActor->Action;
    // Scope is read for normal skills alone; the other types go without a target.
    if (skill.SkillType != stNormal) {
        action.TargetScope = tkNone;
        return true;
    }
    switch (skill.Scope) {
    case ssOneEnemy: return ChooseMonsterTarget();
    case ssAllEnemies: action.TargetScope = tkAllMonsters; return true;
    case ssUser:
        action.TargetScope = tkOneActor;
        action.TargetIndex = ActorIndex;
        return true;
    case ssOneAlly: return ChooseActorTarget();
    case ssAllAllies: action.TargetScope = tkAllActors; return true;
    default: return false;
    }
}

bool TQelBattleScene::ChooseSkill()
{
    TQelgUnitActItem& action = CurrentActor->Action;
    SkillWindow.Setup(CurrentActor->Id);
    // A skill number above 0 is an earlier pick of this actor, so the list reopens at its place.
    // The skill is sought by number, not by its old position in the list.
    if (action.Skill > 0) {
        RestoreTopRow(SkillWindow, action.SkillCursor);
        SkillWindow.SelectSkill(action.Skill);
    }
    return ChoiceLoop(SkillWindow, [this, &action] {
        // SkillCursor keeps the top row, not the cursor. It is stored with the skill before the
        // test below, so a refused pick is remembered too.
        action.SkillCursor = SkillWindow.TopRow;
        action.Skill = SkillWindow.CurrentSkill();
        if (!CurrentActor->CanUseSkill(action.Skill)) {
            PlaySystemSound(LiveSystem->BuzzerSound());
            return chGoingOn;
        }
        PlaySystemSound(LiveSystem->DecisionSound());
        // The list stays open behind the target choice with its cursor off; the cursor comes back
        // if that choice fails.
        SkillWindow.SetCursorActive(false);
        if (ChooseSkillTarget(DbSkills->SkillById(action.Skill)))
            return chChosen;
        SkillWindow.SetCursorActive(true);
        return chGoingOn;
    });
}

bool TQelBattleScene::ChooseItemTarget(int32_t itemId)
{
    const TQelItemItem& item = DbItems->ItemById(itemId);
    TQelgUnitActItem& action = CurrentActor->Action;
    // Medicine with scope 0 asks for one actor, and with another scope it takes the whole party. A
    // skill item follows the scope of its skill, and the remaining types need no target.
    if (item.ItemType == itMedicine) {
        if (item.Scope == 0)
            return ChooseActorTarget();
        action.TargetScope = tkAllActors;
        return true;
    }
    if (item.ItemType == itSkillItem)
        return ChooseSkillTarget(DbSkills->SkillById(item.SkillId));
    action.TargetScope = tkNone;
    return true;
}

bool TQelBattleScene::ChooseItem()
{
    ItemWindow.Setup(CurrentActor->Id);
    // The item position is kept in the scene and not in the actor's action, so the next actor's
    // list opens where the last one was left.
    if (ItemCursor > 0) {
        RestoreTopRow(ItemWindow, ItemTopRow);
        ItemWindow.SetCursor(ItemCursor);  // held to the last entry
    }
    return ChoiceLoop(ItemWindow, [this] {
        ItemTopRow = ItemWindow.TopRow;
        ItemCursor = ItemWindow.CursorIndex;
        TQelgUnitActItem& action = CurrentActor->Action;
        action.Item = ItemWindow.CurrentItem();
        if (!CurrentActor->CanUseItem(action.Item)) {
            PlaySystemSound(LiveSystem->BuzzerSound());
            return chGoingOn;
        }
        PlaySystemSound(LiveSystem->DecisionSound());
        ItemWindow.SetCursorActive(false);
        if (ChooseItemTarget(action.Item))
            return chChosen;
        ItemWindow.SetCursorActive(true);
        return chGoingOn;
    });
}
