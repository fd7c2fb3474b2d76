/*
 * Carries out the event-script commands that change actors, vehicle graphics and the system's
 * music, sounds, graphic and transitions. The commands that gain or lose something pass two
 * actions to GainOrLose, which picks one by parameter 2 and runs it through ForEachTargetActor.
 * That walk finds its targets from parameters 0 and 1 and may end with a check for a defeated
 * party; full recovery and the simulated attack use it directly. The other commands address one
 * actor by id, a vehicle or the system, without that walk.
 */
#include "game/QGD_CmdActor.h"

#include <algorithm>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/LiveHooks.h"
#include "game/QGD_CmdMedia.h"
#include "game/QGD_CmdState.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"

namespace {

constexpr int32_t BonusKinds = 6;  // maximum HP, maximum SP, attack, defence, spirit, agility
// One past the last slot, 4, so the same number serves as the request for all slots and as the
// loop bound.
constexpr int32_t RemoveAllSlots = 5;

// A second weapon goes into the shield slot of a two-weapon actor whose
// first hand holds a weapon, as long as neither needs both hands.
int32_t EquipSlotFor(const TQelgPlayerItem& actor, const TQelItemItem& item)
{
    if (!item.IsWeapon() || !actor.HasTwoWeapons() || actor.Equipment(1) != 0)
        return item.EquipSlot();
    // Null when the hand holds nothing the database knows; the new weapon then goes to its usual
    // slot.
    const TQelItemItem* held = DbItems->FindById(actor.Equipment(0));
    if (held && held->IsWeapon() && !held->IsTwoHanded() && !item.IsTwoHanded())
        return 1;
    return item.EquipSlot();
}

void EquipItem(TQelgPlayerItem& actor, int32_t itemId)
{
    // An id the database lacks (0 and below included) is refused: it names no slot.
    const TQelItemItem* item = itemId >= 1 ? DbItems->FindById(itemId) : nullptr;
    if (item)
        actor.Equip(EquipSlotFor(actor, *item), itemId);
}

void RemoveEquipment(TQelgPlayerItem& actor, int32_t slot)
{
    if (slot == RemoveAllSlots)
        for (int32_t each = 0; each < RemoveAllSlots; ++each)
            actor.Unequip(each);
    else if (slot >= 0 && slot < RemoveAllSlots)
        actor.Unequip(slot);
}

// The damage of the simulated attack, in 64 bits: the factors and the
// variance of a script may be any 32-bit values.
int64_t SimulatedDamage(const TQelgPlayerItem& actor, const TQelEventScriptLine& line)
{
    const int64_t power = line.GetParam(2), defenceFactor = line.GetParam(3), spiritFactor = line.GetParam(4);
    const int64_t variance = line.GetParam(5);
    // Each quotient is cut to a whole number on its own. Power 100, factors 100 and 50, defence 80
    // and spirit 80 give 100 - 20 - 5 = 75.
    int64_t d = power - defenceFactor * actor.Defence() / 400 - spiritFactor * actor.Spirit() / 800;
    d = std::max<int64_t>(d, 0);
    if (variance > 0) {
        // The spread is at least 1, so even very small damage gets a draw. Damage 75 with variance
        // 4 gives h = 30 and a result of 75 + RandomWide(31) - 15; taking off half the spread lets
        // the draw go below the computed damage as well as above it.
        const int64_t h = std::max<int64_t>(1, d * variance / 10);
        d = d + RandomWide(h + 1) - h / 2;
    }
    return d;
}

// p2 0 runs gain, p2 1 lose; any other p2 does nothing to the target.
template <class TGain, class TLose>
void GainOrLose(TQelgBaseScripter& scripter, const TQelEventScriptLine& line, TGain gain, TLose lose)
{
    // Any other value still walks the targets, so the defeat check that follows the walk is
    // reached either way.
    const int32_t direction = line.GetParam(2);
    scripter.ForEachTargetActor(line, [&](TQelgPlayerItem& actor) {
        if (direction == 0)
            gain(actor);
        else if (direction == 1)
            lose(actor);
    });
}

}  // namespace

// Parameter 0 picks the targets: 0 the whole party, 1 the actor whose id is parameter 1, a higher
// value the actor whose id is held in that variable. The party size bounds the loop in each case,
// so an empty party means no actor is reached, not even one named by id.
void TQelgBaseScripter::ForEachTargetActor(const TQelEventScriptLine& line,
                                           const std::function<void(TQelgPlayerItem&)>& action)
{
    const int32_t kind = line.GetParam(0), actorId = line.GetParam(1);
    const int32_t count = LivePartyInfo->MemberCount;
    for (int32_t i = 0; i < count; ++i) {
        // A single actor is handled in the first pass only; without this it would be changed once
        // per party member.
        if (i > 0 && kind > 0)
            break;
        if (kind == 0) {
            // The size was taken first: a slot the party no longer has is passed over.
            if (TQelgPlayerItem* member = LivePartyInfo->Member(i))
                action(*member);
        } else {
            action(LiveActors->ById(kind == 1 ? actorId : LiveSystem->GetVariable(actorId)));
        }
    }
    // Runs once per command, after the last target, so the party is judged with all the changes
    // made.
    if (LiveSystem->Scene == 0)
        CheckPartyDefeated();
}

void CmdChangeExperience(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t amount = ScriptOperand(line, 3);
    // Only the low byte counts, so 256 reads as false. The flag goes to the gain; LoseExp takes
    // none.
    const bool show = static_cast<uint8_t>(line.GetParam(5)) != 0;
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.GainExp(amount, show); },
        [&](TQelgPlayerItem& actor) { actor.LoseExp(amount); });
}

void CmdChangeLevel(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t amount = ScriptOperand(line, 3);
    const bool show = static_cast<uint8_t>(line.GetParam(5)) != 0;
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.GainLevels(amount, show); },
        [&](TQelgPlayerItem& actor) { actor.LoseLevels(amount); });
}

void CmdChangeParameters(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t kind = line.GetParam(3), amount = ScriptOperand(line, 4);
    // Refused before the walk, so no target is touched and the defeat check is not reached. The
    // kind takes parameter 3, which moves the operand on to 4.
    if (kind < 0 || kind >= BonusKinds)
        return;
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.ChangeBonus(kind, amount); },
        [&](TQelgPlayerItem& actor) { actor.LowerBonus(kind, amount); });
}

void CmdChangeSkills(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t skillId = ScriptOperand(line, 3);
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.LearnSkill(skillId); },
        [&](TQelgPlayerItem& actor) { actor.ForgetSkill(skillId); });
}

void CmdChangeEquipment(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // Parameter 3 is read in two ways: a gain uses the item id from the operand that starts there,
    // a loss uses the number itself as a slot, 5 meaning all. Both are read ahead and the
    // direction decides which one counts.
    const int32_t itemId = ScriptOperand(line, 3), slot = line.GetParam(3);
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { EquipItem(actor, itemId); },
        [&](TQelgPlayerItem& actor) { RemoveEquipment(actor, slot); });
}

void CmdChangeHP(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t amount = ScriptOperand(line, 3);
    const bool canKill = static_cast<uint8_t>(line.GetParam(5)) != 0;
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.Heal(amount); },
        [&](TQelgPlayerItem& actor) { actor.Damage(amount, canKill); });
}

void CmdChangeSP(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t amount = ScriptOperand(line, 3);
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.GainSp(amount); },
        [&](TQelgPlayerItem& actor) { actor.LoseSp(amount); });
}

void CmdChangeCondition(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // A condition the database lacks is refused by the unit itself.
    const int32_t condition = line.GetParam(3);
    GainOrLose(
        scripter, line, [&](TQelgPlayerItem& actor) { actor.AddCondition(condition); },
        [&](TQelgPlayerItem& actor) { actor.RemoveCondition(condition); });
}

void CmdFullRecovery(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    scripter.ForEachTargetActor(line, [](TQelgPlayerItem& actor) { actor.FullRecovery(); });
}

void CmdSimulatedAttack(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const bool store = static_cast<uint8_t>(line.GetParam(6)) != 0;
    const int32_t variable = line.GetParam(7);
    scripter.ForEachTargetActor(line, [&](TQelgPlayerItem& actor) {
        const int32_t d = ClampToInt32(SimulatedDamage(actor, line));
        // Written for each target in turn, so after an attack on the party the variable holds the
        // last member's figure. It is the computed damage, stored before Damage applies it.
        if (store)
            LiveSystem->SetVariable(variable, d);
        actor.Damage(d, true);
    });
}

void CmdChangeActorName(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveActors->ById(line.GetParam(0)).SetName(line.Text);
}

void CmdChangeActorTitle(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveActors->ById(line.GetParam(0)).SetTitle(line.Text);
}

void CmdChangeActorGraphic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveActors->ById(line.GetParam(0))
        .SetCharset(line.Text, line.GetParam(1), static_cast<uint8_t>(line.GetParam(2)) != 0);
    RefreshHeroGraphic();
}

void CmdChangeActorFace(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t actorId = line.GetParam(0);
    LiveActors->ById(actorId).SetFace(line.Text, line.GetParam(1));
    // Only the party slots that hold this actor load their face again; for an actor outside the
    // party the loop changes nothing.
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        if (LivePartyInfo->Members[static_cast<size_t>(slot)] == actorId)
            LivePartyInfo->LoadMemberFace(slot);
}

void CmdChangeVehicleGraphic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t kind = line.GetParam(0);
    // Parameters 0 to 2 are shifted by vkBoat to reach the vehicle kinds. Other values give null,
    // so one test covers both a bad kind and a lookup that finds no vehicle.
    TQelgShip* vehicle = kind >= 0 && kind <= 2 ? VehicleOfKind(kind + vkBoat) : nullptr;
    if (!vehicle)
        return;
    vehicle->GraphicOverride = line.Text;
    vehicle->GraphicOverrideIndex = line.GetParam(1);
    vehicle->RefreshGraphic();
}

void CmdChangeSystemMusic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t slot = line.GetParam(0);
    // The title music is no slot of this command.
    if (slot < 0 || slot >= smsTitle)
        return;
    TQelMusic music;
    ReadScriptMusic(music, line, 1);
    LiveSystem->SetSystemMusic(static_cast<TSystemMusicSlot>(slot), music);
}

void CmdChangeSystemSound(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t slot = line.GetParam(0);
    // The range is checked before the number is cast to the slot type; a number outside it changes
    // nothing.
    if (slot < 0 || slot >= SystemSoundSlotCount)
        return;
    TQelSound sound;
    ReadScriptSound(sound, line, 1);
    LiveSystem->SetSystemSound(static_cast<TSystemSoundSlot>(slot), sound);
}

void CmdChangeSystemGraphic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveSystem->ChangeSystemGraphic(line.Text, line.GetParam(0), line.GetParam(1));
}

void CmdChangeTransition(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t slot = line.GetParam(0);
    if (slot < 0 || slot >= SystemTransitionSlotCount)
        return;
    // Only the low byte of the transition number is passed on: 258 arrives as 2.
    LiveSystem->SetSystemTransition(static_cast<TSystemTransitionSlot>(slot), static_cast<uint8_t>(line.GetParam(1)));
}
