/*
 * Maps a command code to the row that holds its handler, through a byte index over the whole code
 * range, so that a lookup reads one array element instead of searching the rows. The small
 * handlers here end a frame or enter a case; the others come from the included command headers.
 * The table is writable: ReplaceCommandHandler swaps a handler in place, and later lookups and the
 * span from CommandTable show the swap. The index holds row positions, not handlers, so a swap
 * leaves it valid.
 */
#include "game/QGD_ScripterDispatch.h"

#include <array>

#include "game/QGD_CmdActor.h"
#include "game/QGD_CmdBattle.h"
#include "game/QGD_CmdMap.h"
#include "game/QGD_CmdState.h"
#include "game/QGD_CmdMedia.h"
#include "game/QGD_CmdMessageFlow.h"
#include "game/QGD_CmdScene.h"
#include "game/QGD_Scripter.h"

namespace {

// Code 0 closes a command list: the frame is ended through the scripter, and neither the frame nor
// the line is read.
void EndOfList(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine&) { scripter.EndFrame(); }

// Case lines all follow one rule; they differ only in the value they enter on.
template <int32_t Value>
void CaseOf(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // Value is a template argument, so an instance is a plain function that fits the handler type
    // and carries no state. The battle cases show the rule: 20710 enters on 0, 20711 on 1 and
    // 20712 on 2. An else branch is a case as well and enters on 1.
    scripter.EnterCase(frame, line, Value);
}

// A choice case enters on the index its first parameter holds.
void ChoiceCase(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // The value comes from the line, so the single row 20140 serves any number of choices: a line
    // whose first parameter is 2 enters on 2.
    scripter.EnterCase(frame, line, line.GetParam(0));
}

// Ordered as the commands are grouped; lookups go through the code index.
TQelgCommandRow Rows[] = {
    {0, "EndOfList", cfInterpreter, cgNone, EndOfList},
    {10110, "CmdShowMessage", cfMessage, cgA, CmdShowMessage},
    {10120, "CmdSetMessageOptions", cfMessage, cgA, CmdSetMessageOptions},
    {10130, "CmdSetFaceGraphic", cfMessage, cgA, CmdSetFaceGraphic},
    {10140, "CmdShowChoices", cfMessage, cgA, CmdShowChoices},
    {10150, "CmdInputNumber", cfMessage, cgA, CmdInputNumber},
    {20140, "CmdChoiceCase", cfMessage, cgNone, ChoiceCase},
    {10210, "CmdControlSwitches", cfState, cgNone, CmdControlSwitches},
    {10220, "CmdControlVariables", cfState, cgNone, CmdControlVariables},
    {10230, "CmdControlTimer", cfState, cgNone, CmdControlTimer},
    {10310, "CmdChangeGold", cfState, cgNone, CmdChangeGold},
    {10320, "CmdChangeItems", cfState, cgNone, CmdChangeItems},
    {10330, "CmdChangePartyMember", cfState, cgNone, CmdChangePartyMember},
    {10410, "CmdChangeExperience", cfActor, cgNone, CmdChangeExperience},
    {10420, "CmdChangeLevel", cfActor, cgNone, CmdChangeLevel},
    {10430, "CmdChangeParameters", cfActor, cgNone, CmdChangeParameters},
    {10440, "CmdChangeSkills", cfActor, cgNone, CmdChangeSkills},
    {10450, "CmdChangeEquipment", cfActor, cgNone, CmdChangeEquipment},
    {10460, "CmdChangeHP", cfActor, cgNone, CmdChangeHP},
    {10470, "CmdChangeSP", cfActor, cgNone, CmdChangeSP},
    {10480, "CmdChangeCondition", cfActor, cgNone, CmdChangeCondition},
    {10490, "CmdFullRecovery", cfActor, cgNone, CmdFullRecovery},
    {10500, "CmdSimulatedAttack", cfActor, cgNone, CmdSimulatedAttack},
    {10610, "CmdChangeActorName", cfActor, cgNone, CmdChangeActorName},
    {10620, "CmdChangeActorTitle", cfActor, cgNone, CmdChangeActorTitle},
    {10630, "CmdChangeActorGraphic", cfActor, cgNone, CmdChangeActorGraphic},
    {10640, "CmdChangeActorFace", cfActor, cgNone, CmdChangeActorFace},
    {10650, "CmdChangeVehicleGraphic", cfActor, cgNone, CmdChangeVehicleGraphic},
    {10660, "CmdChangeSystemMusic", cfActor, cgNone, CmdChangeSystemMusic},
    {10670, "CmdChangeSystemSound", cfActor, cgNone, CmdChangeSystemSound},
    {10680, "CmdChangeSystemGraphic", cfActor, cgNone, CmdChangeSystemGraphic},
    {10690, "CmdChangeTransition", cfActor, cgNone, CmdChangeTransition},
    {10710, "CmdStartBattle", cfScene, cgB, CmdStartBattle},
    {20710, "CmdBattleVictoryCase", cfScene, cgNone, CaseOf<0>},
    {20711, "CmdBattleEscapeCase", cfScene, cgNone, CaseOf<1>},
    {20712, "CmdBattleDefeatCase", cfScene, cgNone, CaseOf<2>},
    {10720, "CmdOpenShop", cfScene, cgB, CmdOpenShop},
    {20720, "CmdShopCase0", cfScene, cgNone, CaseOf<0>},
    {20721, "CmdShopCase1", cfScene, cgNone, CaseOf<1>},
    {10730, "CmdInnOffer", cfScene, cgNone, CmdInnOffer},
    {20730, "CmdInnStayCase", cfScene, cgNone, CaseOf<0>},
    {20731, "CmdInnCancelCase", cfScene, cgNone, CaseOf<1>},
    {10740, "CmdOpenNameInput", cfScene, cgB, CmdOpenNameInput},
    {10810, "CmdTeleport", cfMap, cgB, CmdTeleport},
    {10820, "CmdStorePlayerPosition", cfMap, cgNone, CmdStorePlayerPosition},
    {10830, "CmdTeleportByVariables", cfMap, cgB, CmdTeleportByVariables},
    {10840, "CmdBoardOrLeaveVehicle", cfMap, cgNone, CmdBoardOrLeaveVehicle},
    {10850, "CmdSetVehiclePosition", cfMap, cgNone, CmdSetVehiclePosition},
    {10860, "CmdSetEventPosition", cfMap, cgNone, CmdSetEventPosition},
    {10870, "CmdSwapEventPositions", cfMap, cgNone, CmdSwapEventPositions},
    {10910, "CmdGetTerrainId", cfMap, cgNone, CmdGetTerrainId},
    {10920, "CmdGetEventId", cfMap, cgNone, CmdGetEventId},
    {11010, "CmdEraseScreen", cfMap, cgB, CmdEraseScreen},
    {11020, "CmdShowScreen", cfMap, cgB, CmdShowScreen},
    {11030, "CmdTintScreen", cfMap, cgNone, CmdTintScreen},
    {11040, "CmdFlashScreen", cfMap, cgNone, CmdFlashScreen},
    {11050, "CmdShakeScreen", cfMap, cgNone, CmdShakeScreen},
    {11060, "CmdPanScreen", cfMap, cgNone, CmdPanScreen},
    {11070, "CmdSetWeather", cfMap, cgNone, CmdSetWeather},
    {11110, "CmdShowPicture", cfMap, cgB, CmdShowPicture},
    {11120, "CmdMovePicture", cfMap, cgB, CmdMovePicture},
    {11130, "CmdErasePicture", cfMap, cgB, CmdErasePicture},
    {11210, "CmdShowAnimation", cfMap, cgNone, CmdShowAnimation},
    {11310, "CmdSetPlayerTransparency", cfMap, cgNone, CmdSetPlayerTransparency},
    {11320, "CmdFlashCharacter", cfMap, cgNone, CmdFlashCharacter},
    {11330, "CmdSetMoveRoute", cfMap, cgNone, CmdSetMoveRoute},
    {11340, "CmdWaitForAllMovement", cfMap, cgNone, CmdWaitForAllMovement},
    {11350, "CmdHaltAllMovement", cfMap, cgNone, CmdHaltAllMovement},
    {11410, "CmdWait", cfMap, cgNone, CmdWait},
    {11510, "CmdPlayMusic", cfMedia, cgNone, CmdPlayMusic},
    {11520, "CmdFadeOutMusic", cfMedia, cgNone, CmdFadeOutMusic},
    {11530, "CmdMemorizeMusic", cfMedia, cgNone, CmdMemorizeMusic},
    {11540, "CmdPlayMemorizedMusic", cfMedia, cgNone, CmdPlayMemorizedMusic},
    {11550, "CmdPlaySound", cfMedia, cgNone, CmdPlaySound},
    {11560, "CmdPlayMovie", cfMedia, cgB, CmdPlayMovie},
    {11610, "CmdKeyInputProcessing", cfMedia, cgNone, CmdKeyInputProcessing},
    {11710, "CmdChangeTileset", cfMedia, cgNone, CmdChangeTileset},
    {11720, "CmdChangePanorama", cfMedia, cgNone, CmdChangePanorama},
    {11740, "CmdChangeEncounterRate", cfMedia, cgNone, CmdChangeEncounterRate},
    {11750, "CmdReplaceTile", cfMedia, cgNone, CmdReplaceTile},
    {11810, "CmdChangeTeleportTargets", cfMedia, cgNone, CmdChangeTeleportTargets},
    {11820, "CmdEnableTeleport", cfMedia, cgNone, CmdEnableTeleport},
    {11830, "CmdSetEscapeTarget", cfMedia, cgNone, CmdSetEscapeTarget},
    {11840, "CmdEnableEscape", cfMedia, cgNone, CmdEnableEscape},
    {11910, "CmdOpenSaveMenu", cfMedia, cgB, CmdOpenSaveMenu},
    {11930, "CmdEnableSave", cfMedia, cgNone, CmdEnableSave},
    {11950, "CmdOpenMenu", cfMedia, cgB, CmdOpenMenu},
    {11960, "CmdEnableMenu", cfMedia, cgNone, CmdEnableMenu},
    {12010, "CmdConditionalBranch", cfFlow, cgNone, CmdConditionalBranch},
    {22010, "CmdElseBranch", cfFlow, cgNone, CaseOf<1>},
    {12110, "CmdLabel", cfFlow, cgNone, CmdLabel},
    {12120, "CmdJumpToLabel", cfFlow, cgNone, CmdJumpToLabel},
    {12210, "CmdLoopStart", cfFlow, cgNone, CmdLoopStart},
    {22210, "CmdLoopEnd", cfFlow, cgNone, CmdLoopEnd},
    {12220, "CmdBreakLoop", cfFlow, cgNone, CmdBreakLoop},
    {12310, "CmdEndEventProcessing", cfFlow, cgNone, CmdEndEventProcessing},
    {12320, "CmdEraseEvent", cfFlow, cgNone, CmdEraseEvent},
    {12330, "CmdCallEvent", cfFlow, cgNone, CmdCallEvent},
    {12410, "CmdComment", cfFlow, cgNone, CmdComment},
    {12420, "CmdGameOver", cfFlow, cgB, CmdGameOver},
    {12510, "CmdReturnToTitle", cfFlow, cgB, CmdReturnToTitle},
    {13110, "CmdChangeMonsterHP", cfBattle, cgNone, CmdChangeMonsterHP},
    {13120, "CmdChangeMonsterSP", cfBattle, cgNone, CmdChangeMonsterSP},
    {13130, "CmdChangeMonsterCondition", cfBattle, cgNone, CmdChangeMonsterCondition},
    {13150, "CmdShowHiddenMonster", cfBattle, cgNone, CmdShowHiddenMonster},
    {13210, "CmdChangeBattleBackdrop", cfBattle, cgNone, CmdChangeBattleBackdrop},
    {13260, "CmdShowBattleAnimation", cfBattle, cgNone, CmdShowBattleAnimation},
    {13310, "CmdBattleConditionalBranch", cfBattle, cgNone, CmdBattleConditionalBranch},
    {23310, "CmdBattleElseBranch", cfBattle, cgNone, CaseOf<1>},
    {13410, "CmdEndBattle", cfBattle, cgNone, CmdEndBattle},
};

// Must stay above the highest code, here 23310 + 1. Raise it before adding a row with a higher
// code, since the index is written at the row's code without a range check.
constexpr int32_t CodeCount = 23311;  // codes 0 .. the highest row's
// Zero cannot mark an absent code, because position 0 is the row of EndOfList.
constexpr uint8_t NoRow = 255;
// A position is one byte and 255 is taken, so the table may hold at most 254 rows; a larger one
// stops the build here and needs a wider index type.
static_assert(std::size(Rows) < NoRow);

// The row of every code by position; NoRow where a code has none.
const std::array<uint8_t, CodeCount>& CodeIndex()
{
    static const std::array<uint8_t, CodeCount> index = [] {
        std::array<uint8_t, CodeCount> built;
        // The local array starts with indeterminate values, so without this a code that has no row
        // would lead to an arbitrary one.
        built.fill(NoRow);
        // A row writes its position at its own code: row 1 has code 10110, so built[10110] becomes
        // 1, while built[10111] stays 255. Codes must be unique, for of two equal ones the later
        // row would win and the earlier could not be found by code.
        for (size_t row = 0; row < std::size(Rows); ++row)
            built[static_cast<size_t>(Rows[row].Code)] = static_cast<uint8_t>(row);
        return built;
    }();
    return index;
}

// Gives a writable row, which ReplaceCommandHandler needs; FindCommand hands the same row out as
// const. It points into the static table, so it stays valid and is not to be freed.
TQelgCommandRow* RowOf(int32_t code)
{
    // Both ends are tested before the cast, which would turn a negative code into a huge position.
    // 23311 is already outside.
    if (code < 0 || code >= CodeCount)
        return nullptr;
    const uint8_t row = CodeIndex()[static_cast<size_t>(code)];
    // The marker is tested before it serves as a position. For 10110 the index gives 1 and the
    // result is the CmdShowMessage row; for 10111 it gives 255 and the result is nullptr.
    return row == NoRow ? nullptr : &Rows[row];
}

}  // namespace

// A view of the live table, not a copy. The rows come in table order and not by code: 20140 stands
// before 10210.
std::span<const TQelgCommandRow> CommandTable() { return Rows; }

// A found row can still have an empty handler slot, so a caller that wants to run the command
// tests both.
const TQelgCommandRow* FindCommand(int32_t code) { return RowOf(code); }

// Passing the returned handler back with the same code undoes the swap. Passing nullptr empties
// the slot while the row keeps its name and gate. The swap holds for the whole program until it is
// undone.
TQelgCommandHandler ReplaceCommandHandler(int32_t code, TQelgCommandHandler handler)
{
    TQelgCommandRow* row = RowOf(code);
    // An unknown code changes nothing. Its nullptr looks the same as that of a known row whose
    // slot was empty; FindCommand tells the two apart.
    if (!row)
        return nullptr;
    TQelgCommandHandler before = row->Handler;
    row->Handler = handler;
    return before;
}
