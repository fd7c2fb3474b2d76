// The effect steps of skills and medicine: healing, raising and lowering a
// parameter, absorbing HP or SP, curing a condition and moving an
// attribute's rank, each with its chance and its log line.

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/QGD_Unit.h"
#include "host/Random.h"
#include "shell/QS_Battle.h"
#include "shell/QS_BattleRules.h"

namespace {

// Upper limit for the amount that goes into one effect step.
constexpr int32_t MostPerStep = 999;

// "name  word- \001n\001text" for a change, "name  word ?\001n\001text" for
// an absorption, the half spaces around the number.
std::string ChangeLine(const TQelgUnitItem& unit, const std::string& word, const char* mark, int32_t n,
                       const std::string& text)
{
    return unit.GetName() + "  " + word + mark + "\001" + std::to_string(n) + "\001" + text;
}

std::string AttributeLine(const TQelgUnitItem& unit, int32_t attributeId, const std::string& text)
{
    return unit.GetName() + "--" + DbAttributes->AttribById(attributeId).Name + text;
}

// Parameters 2 to 5 have labels of their own; every other number, including the 1 that stands for
// SP, gets the SP word.
const std::string& ParameterWord(int32_t parameter)
{
    const TQelVocabulary& words = *DbVocabulary;
    switch (parameter) {
    case 2: return words.AttackLabel;
    case 3: return words.DefenceLabel;
    case 4: return words.SpiritLabel;
    case 5: return words.AgilityLabel;
    default: return words.SpWord;
    }
}

// The wording depends on the side of the unit that loses the points, not on the one that gains
// them.
const std::string& AbsorbedText(const TQelgUnitItem& target)
{
    return target.IsMonster() ? DbVocabulary->AbsorbedFromMonster : DbVocabulary->AbsorbedFromHero;
}

// A draw below the chance succeeds: with a chance of 30, a draw of 29 works and one of 30 fails.
bool Fails(int32_t chance) { return Random(100) >= chance; }

}  // namespace

// Writes at LogLine after clearing the older lines and a short wait. It returns true in every
// case, so an effect step can end with it to report success.
bool TQelBattleScene::ShowEffectLine(const std::string& text, int maximumWait)
{
    ClearLogFrom();
    Wait(4, 4);
    SetLog(LogLine, text);
    Wait(20, maximumWait);
    return true;
}

// False means a failed draw, nothing to heal or a target at 0 HP, and no line is shown.
// ApplyMedicineTo relies on that refusal and heals a revived target itself.
bool TQelBattleScene::HealHp(TQelgUnitItem& target, int32_t amount, int32_t chance)
{
    if (Fails(chance))
        return false;
    ClearLogFrom();
    amount = std::min(MostPerStep, amount);
    // The knocked-out are revived by curing their condition, not healed.
    if (target.Hp == 0 || amount == 0)
        return false;
    // The line shows what Heal returned, not the amount asked for, and it appears even when that
    // is 0.
    const int32_t gained = target.Heal(amount);
    return ShowEffectLine(ChangeLine(target, DbVocabulary->HpWord, "- ", gained, DbVocabulary->RecoveryText));
}

bool TQelBattleScene::LowerParameter(TQelgUnitItem& target, int32_t parameter, int32_t chance, int32_t amount)
{
    if (Fails(chance))
        return false;
    amount = std::min(MostPerStep, amount);
    // Parameter 1 takes SP away, the others move a modifier. Both return the change really made,
    // and a change of 0 counts as a failure without a line.
    const int32_t change = parameter == 1 ? target.LoseSp(amount) : target.LowerModifier(parameter, amount);
    if (change == 0)
        return false;
    return ShowEffectLine(ChangeLine(target, ParameterWord(parameter), "- ", change, DbVocabulary->ParameterDown));
}

bool TQelBattleScene::RaiseParameter(TQelgUnitItem& target, int32_t parameter, int32_t chance, int32_t amount)
{
    if (Fails(chance))
        return false;
    amount = std::min(MostPerStep, amount);
    // SP is a stock that is refilled and the others are modifiers that rise, so both the call and
    // the closing text differ.
    const bool sp = parameter == 1;
    const int32_t change = sp ? target.GainSp(amount) : target.ChangeModifier(parameter, amount);
    // SP shows even a gain of 0; a modifier that cannot move fails.
    if (change == 0 && !sp)
        return false;
    const std::string& text = sp ? DbVocabulary->RecoveryText : DbVocabulary->ParameterUp;
    return ShowEffectLine(ChangeLine(target, ParameterWord(parameter), "- ", change, text));
}

bool TQelBattleScene::AbsorbHp(TQelgUnitItem& user, TQelgUnitItem& target, int32_t amount, int32_t chance)
{
    if (Fails(chance))
        return false;
    // Defence comes first, then the step limit, then the HP left. An amount of 3000 on a defending
    // target without strong defence and with 800 HP goes 1500, 999, 800. The user thus never draws
    // more than the target has.
    const int32_t d = std::min(target.Hp, std::min(MostPerStep, DefendedDamage(target, amount)));
    if (d <= 0)
        return false;
    // The line is shown before the HP moves, so a knock-out message follows it on the next log
    // line.
    ShowEffectLine(ChangeLine(target, DbVocabulary->HpWord, " ?", d, AbsorbedText(target)), 40);
    target.Damage(d, true);
    user.Heal(d);
    if (target.Hp == 0)
        ShowKnockOut(target, LogLine + 1);
    Wait(0, 20);
    return true;
}

bool TQelBattleScene::AbsorbSp(TQelgUnitItem& user, TQelgUnitItem& target, int32_t amount, int32_t chance)
{
    if (Fails(chance))
        return false;
    // Defence plays no part for SP. A target with no SP left gives 0, and the step fails without a
    // line or a change.
    const int32_t d = std::min(target.Sp, std::min(MostPerStep, amount));
    if (d <= 0)
        return false;
    target.LoseSp(d);
    user.GainSp(d);
    return ShowEffectLine(ChangeLine(target, DbVocabulary->SpWord, " ?", d, AbsorbedText(target)));
}

bool TQelBattleScene::CureCondition(TQelgUnitItem& target, int32_t conditionId, int32_t chance)
{
    // The draw is made first, so it is used up even when the target does not have the condition. A
    // counter of 0 means the condition is absent.
    if (Fails(chance) || target.ConditionCounter(conditionId) == 0)
        return false;
    target.RemoveCondition(conditionId);
    return ShowEffectLine(target.GetName() + DbConditions->StatusById(conditionId).RecoveryMessage);
}

bool TQelBattleScene::LowerAttribute(TQelgUnitItem& target, int32_t attributeId, int32_t chance)
{
    // The rank is changed inside this test, and only if the draw succeeds. When the rank call
    // returns false, no line is shown.
    if (Fails(chance) || !target.LowerAttributeRank(attributeId))
        return false;
    return ShowEffectLine(AttributeLine(target, attributeId, DbVocabulary->ResistanceDown));
}

bool TQelBattleScene::RaiseAttribute(TQelgUnitItem& target, int32_t attributeId, int32_t chance)
{
    // As in LowerAttribute, the order matters: a failed draw must end the test before the rank is
    // touched.
    if (Fails(chance) || !target.RaiseAttributeRank(attributeId))
        return false;
    return ShowEffectLine(AttributeLine(target, attributeId, DbVocabulary->ResistanceUp));
}
