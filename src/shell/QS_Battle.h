#pragma once
// The battle (scene 2): the party against one monster group over a 320 x 160
// backdrop, with the command and log windows in the strip below it. The
// scene sets the battle up on its first update, lets the player command each
// actor, orders the turn's actions and carries out one action per frame, with
// the group's battle pages run before each. Messages, animations and choices
// run as nested loops inside one update; a battle ends by raising
// EQelBattleEnd, which only Update catches.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ResultTarget.h"
#include "host/Exception.h"
#include "platform/OrvaneSheet.h"
#include "shell/GameWindows.h"
#include "shell/QS_Base.h"
#include "shell/QS_BattleWindows.h"

class TQelgPlayerItem;
class TQelgUnitItem;
class TQelgMonsterItem;
class TQelSkillItem;

// Leaves every nested battle loop; carries nothing.
class EQelBattleEnd : public Exception {
public:
    EQelBattleEnd() : Exception("") {}
};

// What a battle leaves for the script that started it.
enum TQelBattleResult : uint8_t { brVictory = 0, brEscape = 1, brDefeat = 2, brAbort = 3 };

// The command phase's states.
enum : uint8_t { bcPartyCommand = 0, bcActorCommand = 1, bcExecuting = 2 };

class TQelBattleScene : public TQelScene {
public:
    TQelBattleScene();
    ~TQelBattleScene() override;

    void Update() override;
    void Reset() override;
    void Draw() override;

    // The backdrop at 320 x 160 from the folder "Backdrop"; load errors raise.
    void LoadBackdrop();
    void AbortBattle();
    // At least `minimum` and at most `maximum` frames; decision or Shift
    // cuts it short from pass `minimum` on, a held cancel pauses it.
    void Wait(int minimum, int maximum);
    // The work of one frame in every battle loop.
    void Tick();

    // Set-up and the command phase. The entry fields come from the battle
    // set-up its starter left.
    void TakeSetup();
    void StartBattle();
    void OpenPartyCommand();
    void OpenActorCommand(int32_t slot);
    void NextActor();
    void PreviousActor();
    void SlideToActorCommands();
    void SlideToPartyCommands();
    // The choice loops: true when chosen, false when cancelled.
    bool ChooseMonsterTarget();
    bool ChooseActorTarget();
    bool ChooseSkillTarget(const TQelSkillItem& skill);
    bool ChooseSkill();
    bool ChooseItemTarget(int32_t itemId);
    bool ChooseItem();
    void AutoBattle();

    // The turn.
    void StartTurn();
    void RunBattleEvents();
    void CheckBattleEnd();

    // One action and its parts.
    void ExecuteAction(TQelgUnitItem& unit);
    void ApplyConditionTurn(TQelgUnitItem& unit);
    bool RetargetIfDead(TQelgUnitItem& unit);
    void DoBasicAction(TQelgUnitItem& unit);
    void DoAttack(TQelgUnitItem& attacker);
    void AttackTarget(TQelgUnitItem& attacker, TQelgUnitItem& target);
    void Hit(TQelgUnitItem& attacker, TQelgUnitItem& target);
    void ShowMiss(TQelgUnitItem& target);
    void SelfDestruct(TQelgMonsterItem& monster);
    void RunAway(TQelgMonsterItem& monster);
    void DoTransform(TQelgMonsterItem& monster);
    // False when the hit chance failed and nothing happened.
    bool ApplyDamage(TQelgUnitItem& target, int32_t damage, int32_t hitChance, int32_t releaseTenths);
    void ShowKnockOut(TQelgUnitItem& unit, int line);
    void ReleaseByDamage(TQelgUnitItem& unit, int line);
    // True when the unit has the condition afterwards (or had it already).
    bool InflictCondition(TQelgUnitItem& unit, int32_t conditionId, int32_t chance);
    void ClearLogFrom();

    // Skills and items.
    void DoSkill(TQelgUnitItem& unit);
    void DoItem(TQelgUnitItem& unit);
    void ApplySkill(TQelgUnitItem& unit);
    void ApplySkillTo(TQelgUnitItem& user, TQelgUnitItem& target);
    void ApplyMedicineTo(TQelgUnitItem& user, TQelgUnitItem& target);
    // The effect steps: each draws its chance first and answers whether
    // something happened. Parameter 1 is SP, 2..5 attack, defence, spirit, agility.
    bool HealHp(TQelgUnitItem& target, int32_t amount, int32_t chance);
    bool LowerParameter(TQelgUnitItem& target, int32_t parameter, int32_t chance, int32_t amount);
    bool RaiseParameter(TQelgUnitItem& target, int32_t parameter, int32_t chance, int32_t amount);
    bool AbsorbHp(TQelgUnitItem& user, TQelgUnitItem& target, int32_t amount, int32_t chance);
    bool AbsorbSp(TQelgUnitItem& user, TQelgUnitItem& target, int32_t amount, int32_t chance);
    bool CureCondition(TQelgUnitItem& target, int32_t conditionId, int32_t chance);
    bool LowerAttribute(TQelgUnitItem& target, int32_t attributeId, int32_t chance);
    bool RaiseAttribute(TQelgUnitItem& target, int32_t attributeId, int32_t chance);

    // The end: each leaves by raising EQelBattleEnd (Escape only on success).
    void Escape();
    void Victory();
    void Defeat();
    [[noreturn]] void EndBattle(TQelBattleResult result);
    // The message pool's lines in the message window, up to four a page.
    void ShowPoolMessages();

    // The entry fields, set by whoever starts the battle.
    int32_t MonsterGroupId = 0;
    std::string BackdropName;
    bool CanEscape = false;
    bool DefeatContinues = false;
    bool FirstStrike = false;
    std::unique_ptr<TQelgResultTarget> ResultRef;

    TOrvaneSheet Backdrop;
    uint8_t CommandState = bcPartyCommand;
    bool Started = false;
    TQelBattleStatusWindow StatusWindow;
    TQelWindow PartyCommandWindow;
    TQelWindow ActorCommandWindow;
    TQelSkillWindow SkillWindow;
    TQelItemWindow ItemWindow;
    TQelBattleStatusWindow TargetWindow;
    TQelBattleMonsterWindow MonsterWindow;
    TQelBattleMessageWindow LogWindow;
    int32_t LogLine = 0;
    int32_t ActorIndex = 0;
    TQelgPlayerItem* CurrentActor = nullptr;
    int32_t ItemTopRow = 0;
    int32_t ItemCursor = 0;
    int32_t EscapeChance = 0;
    std::vector<TQelgUnitItem*> TurnQueue;
    bool FieldErased = false;

private:
    // The eight windows in their order of update and drawing.
    std::array<TQelWindow*, 8> BattleWindows();
    // The party and actor commands on a decision, by their cursors.
    void ChoosePartyCommand();
    void ChooseActorCommand();
    // The three command-strip windows at x - 8 i for i from first to last.
    void Slide(int first, int last, int partyX, int statusX, int actorX);
    // Test play's switch and variable editor, while F9 is held, until it is left.
    void RunDebugScene();
    // EndBattle runs: an end asked for inside its own waits is not begun again.
    bool FEnding = false;
    // An effect step's log line after its short pause, then the wait to read
    // it; always true.
    bool ShowEffectLine(const std::string& text, int maximumWait = 60);
    // Battle frames while the message window is open and not closing: the
    // player reads and confirms.
    void ReadMessageWindow();
    // Input update, Tick and a drawn frame: one pass of every nested loop.
    void Pass();
    // Sets log line k of the log window.
    void SetLog(int k, const std::string& text);
    // The log's window set up empty.
    void ClearLog();
    // Log lines first..3 emptied.
    void ClearLogLines(int first);
    template <class TKey>
    bool ChoiceLoop(TQelWindow& window, TKey onKey);
};

// The battle scene while it exists.
extern TQelBattleScene* BattleScene;

// 150 - 100 x (monsters' / party's average agility), rounded halves to
// even, held to 0..100.
int32_t BattleEscapeChance(int32_t monsterAgility, int32_t partyAgility);
