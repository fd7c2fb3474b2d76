/*
 * Holds the changeable state of each actor and derives names, parameters, combat figures and
 * automatic battle choices from it. An actor stores overrides, bonuses, skills and item ids, and
 * combines them with its hero record and the item records whenever a value is asked for, so the
 * databases must be loaded before actors are reset or read. Experience drives the level: level
 * changes are turned into experience changes, and HP and SP are then cut to the new maxima.
 * Automatic battle rates skills and the plain attack on a common scale and fills in Action. The
 * catalog at the end rebuilds the actors for a new game or a save.
 */
#include "game/QGD_Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/LiveHooks.h"
#include "game/MessagePool.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"

namespace {

// The largest experience total an actor can hold; LevelCap also uses it to decide which levels are
// within reach.
constexpr int32_t kMaxExp = 999999;
// One more than kMaxExp, so a level priced at this value fails the test in GainExp, which has
// already clamped Exp to kMaxExp.
constexpr int32_t kExpBeyondReach = 1000000;
// A curve of a million levels is far beyond every level a game can reach.
constexpr int64_t kMaxExpRepeats = 1000000;
// Bounds the downward search in LevelCap, whatever maximum level the hero record gives.
constexpr int32_t kMaxLevelScanned = 9999;
constexpr int32_t kSlotCount = 5;

// Trunc of a value that may be huge or not a number: any magnitude past the
// point where the sum stops counts the same.
int64_t TruncSaturated(double value)
{
    // Not-a-number would pass through the clamp unchanged, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // Infinities become plus or minus ten million here. Clamping must come before the cast, since
    // a double outside the range of int64_t has no defined conversion.
    return static_cast<int64_t>(std::clamp(value, -1e7, 1e7));
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }

// Relies on the item types of the five slots following one another from itWeapon in slot order:
// slot 0 takes itWeapon, slot 4 takes itWeapon + 4.
uint8_t SlotType(int32_t slot) { return static_cast<uint8_t>(itWeapon + slot); }

// A stand-in that reads an actor's chunks without keeping them.
class TSkippedRecord : public TCatalogBaseItem {
public:
    // Claims no chunk, so nothing from the record is stored while the stream still moves on to the
    // next actor.
    void Describe(int32_t, TCatalogVarData&, bool) override {}
};

}  // namespace

// A virtual call in a constructor runs this class's own version, so a new actor starts at its
// hero's initial values without a separate reset.
TQelgPlayerItem::TQelgPlayerItem(int32_t id) : TQelgUnitItem(id) { Reset(); }

// Looked up at each use, not cached. The result is null while no hero database exists or when the
// id has no hero, and callers that use Hero() supply a fallback for that.
const TQelPlayerItem* TQelgPlayerItem::Hero() const { return DbHeroes ? DbHeroes->FindById(Id) : nullptr; }

// Ties chunk numbers to fields. The numbers are the save format, so changing one makes existing
// saves read into the wrong field.
void TQelgPlayerItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    constexpr int32_t kAlways = 2147483647;
    switch (id) {
    case 1: d.InitString(ActorName, false); break;
    case 2: d.InitString(ActorTitle, false); break;
    case 11: d.InitString(CharSetOverride, true); break;
    case 12: d.InitInteger(CharIndexOverride, 0); break;
    case 13: d.InitInteger(CharTransparencyOverride, 0); break;
    case 21: d.InitString(FaceOverride, true); break;
    case 22: d.InitInteger(FaceIndexOverride, 0); break;
    case 31: d.InitInteger(Level, kAlways); break;
    case 32: d.InitInteger(Exp, kAlways); break;
    case 33: d.InitInteger(MaxHpBonus, kAlways); break;
    case 34: d.InitInteger(MaxSpBonus, kAlways); break;
    case 41: d.InitInteger(AttackBonus, 0); break;
    case 42: d.InitInteger(DefenceBonus, 0); break;
    case 43: d.InitInteger(SpiritBonus, 0); break;
    case 44: d.InitInteger(AgilityBonus, 0); break;
    // The count has its own chunk, and the list in chunk 52 is described with it. Chunks 81 and 82
    // pair up in the same way.
    case 51: d.InitCount(SkillCount, Skills, kAlways); break;
    case 52: d.InitDynBlock(Skills, SkillCount); break;
    case 61: d.InitBlock(EquipmentIds); break;
    case 71: d.InitInteger(Hp, kAlways); break;
    case 72: d.InitInteger(Sp, kAlways); break;
    case 81: d.InitCount(ConditionCount, ConditionCounters, 0); break;
    case 82: d.InitDynBlock(ConditionCounters, ConditionCount); break;
    }
}

void TQelgPlayerItem::Reset()
{
    // The base state is cleared first, because HP and SP are filled in further down.
    TQelgUnitItem::Reset();
    // The marker stands for the database text, so GetName and GetTitle follow the hero record
    // until a different text is set.
    ActorName = ActorTextMarker;
    ActorTitle = ActorTextMarker;
    CharSetOverride.clear();
    CharIndexOverride = CharTransparencyOverride = 0;
    FaceOverride.clear();
    FaceIndexOverride = 0;
    MaxHpBonus = MaxSpBonus = AttackBonus = DefenceBonus = SpiritBonus = AgilityBonus = 0;
    Skills.clear();
    SkillCount = 0;
    EquipmentIds.fill(0);
    const TQelPlayerItem* hero = Hero();
    if (!hero) {
        Level = 1;
        Exp = 0;
        return;
    }
    // The level must be set before the lines below: experience, the HP and SP curves and the
    // starting skills all depend on it.
    Level = hero->InitialLevel;
    Exp = ExpForLevel(Level);
    Hp = Curve(ckMaxHp);
    Sp = Curve(ckMaxSp);
    for (int i = 0; i < hero->Learning.Count(); ++i) {
        const TQelPlayerLearningItem& entry = *hero->Learning.ItemByIndex(i);
        if (entry.LearnLevel <= Level)
            LearnSkill(entry.SkillId);
    }
    // Stored directly: no inventory change, no two-hand rule.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // An initial item that is missing or that the hero may not use leaves the slot empty.
        // CanEquip accepts 0, so an empty initial slot passes through as 0.
        const int32_t item = hero->InitialEquipment(slot);
        EquipmentIds[static_cast<size_t>(slot)] = static_cast<uint16_t>(CanEquip(slot, item) ? item : 0);
    }
}

// --- Names and graphics ---

std::string TQelgPlayerItem::GetName() const
{
    return ActorName == ActorTextMarker ? DbHeroes->HeroById(Id).Name : ActorName;
}

void TQelgPlayerItem::SetName(const std::string& text)
{
    // Setting the database name again stores the marker, not a copy, so the actor goes back to
    // following the hero record.
    ActorName = text == DbHeroes->HeroById(Id).Name ? ActorTextMarker : text;
}

std::string TQelgPlayerItem::GetTitle() const
{
    return ActorTitle == ActorTextMarker ? DbHeroes->HeroById(Id).Title : ActorTitle;
}

void TQelgPlayerItem::SetTitle(const std::string& text)
{
    ActorTitle = text == DbHeroes->HeroById(Id).Title ? ActorTextMarker : text;
}

std::string TQelgPlayerItem::CharsetName() const
{
    // An empty CharSetOverride decides for all three graphic values: name, index and transparency
    // come together from the hero record or together from the overrides.
    return CharSetOverride.empty() ? DbHeroes->HeroById(Id).CharSetName : CharSetOverride;
}

int32_t TQelgPlayerItem::CharsetIndex() const
{
    return CharSetOverride.empty() ? DbHeroes->HeroById(Id).CharIndex : CharIndexOverride;
}

int32_t TQelgPlayerItem::CharsetTransparency() const
{
    if (!CharSetOverride.empty())
        return CharTransparencyOverride;
    // Translucency is a yes or no in the hero record but a level in the actor: 3 when set, 0
    // otherwise. SetCharset converts in the same way.
    return DbHeroes->HeroById(Id).Translucent ? 3 : 0;
}

void TQelgPlayerItem::SetCharset(const std::string& name, int32_t index, bool translucent)
{
    const TQelPlayerItem& hero = DbHeroes->HeroById(Id);
    // All three values must match before the override is dropped. The same sheet with another
    // index, for example, is still stored as an override.
    if (name == hero.CharSetName && index == hero.CharIndex && translucent == (hero.Translucent != 0)) {
        CharSetOverride.clear();
        CharIndexOverride = CharTransparencyOverride = 0;
        return;
    }
    CharSetOverride = name;
    CharIndexOverride = index;
    CharTransparencyOverride = translucent ? 3 : 0;
}

std::string TQelgPlayerItem::FaceName() const
{
    return FaceOverride.empty() ? DbHeroes->HeroById(Id).FaceName : FaceOverride;
}

int32_t TQelgPlayerItem::FaceIndex() const
{
    return FaceOverride.empty() ? DbHeroes->HeroById(Id).FaceIndex : FaceIndexOverride;
}

void TQelgPlayerItem::SetFace(const std::string& name, int32_t index)
{
    const TQelPlayerItem& hero = DbHeroes->HeroById(Id);
    // As with the character graphic, choosing the database face removes the override, and
    // FaceOverride being empty governs the index too.
    if (name == hero.FaceName && index == hero.FaceIndex) {
        FaceOverride.clear();
        FaceIndexOverride = 0;
        return;
    }
    FaceOverride = name;
    FaceIndexOverride = index;
}

// --- Level and experience ---

int32_t TQelgPlayerItem::ExpForLevel(int64_t level) const
{
    // Gives the total experience needed to reach a level from zero. Each pass adds the price of
    // one level, then raises the price b by the growth r and shrinks r. With base 100, inflation
    // 50 and correction 0, r starts at 2: level 2 costs 100 and level 3 costs 100 + 200 = 300. For
    // level 4 the factor is 0.808, so r drops to 1.808 after the first pass and the total is 100 +
    // 200 + 361 = 661.
    const TQelPlayerItem* hero = Hero();
    if (level < 2 || !hero)
        return 0;
    // The growth factors are formed in extended precision and stored as
    // doubles at each assignment.
    double b = hero->ExpBase;
    double r = static_cast<double>(static_cast<long double>(hero->ExpInflation) * 0.01L + 1.5L);
    // Depends on the level asked for, not on the pass, so the total for one level can't be
    // continued to get the next; it has to be summed afresh.
    const long double levelFactor = static_cast<long double>(level) * 0.002L + 0.8L;
    int64_t sum = 0;
    // Reaching level n takes n - 1 passes. The limit keeps the loop finite when a huge level count
    // comes in and the sum hardly grows.
    const int64_t repeats = std::min(level - 1, kMaxExpRepeats);
    for (int64_t i = 0; i < repeats; ++i) {
        // The price is cut to a whole number before it is added, while b keeps its fraction for
        // the next pass.
        sum += int64_t{hero->ExpCorrection} + TruncSaturated(b);
        // The price must grow before r is updated; swapping the two lines would change the
        // thresholds from level 3 on.
        b = static_cast<double>(static_cast<long double>(b) * r);
        r = static_cast<double>(levelFactor * (static_cast<long double>(r) - 1) + 1);
        if (sum > kMaxExp)
            return kExpBeyondReach;
    }
    // The upper bound is already met here; the lower one matters when a negative correction pulls
    // the sum far down.
    return ClampWide(sum, std::numeric_limits<int32_t>::min(), kExpBeyondReach);
}

int32_t TQelgPlayerItem::LevelCap() const
{
    const TQelPlayerItem* hero = Hero();
    if (!hero)
        return 1;
    // Searches downward for the highest level whose total fits in kMaxExp. Level 1 costs 0, so the
    // search ends there at the latest when the maximum level is at least 1.
    for (int32_t level = std::min(hero->MaxLevel, kMaxLevelScanned); level >= 1; --level)
        if (ExpForLevel(level) <= kMaxExp)
            return level;
    return 1;
}

void TQelgPlayerItem::GainExp(int64_t n, bool showMessages)
{
    // The sum is formed in 64 bits and then clamped, so a large gain stops at 999999. Experience
    // goes on rising after the level cap is reached.
    Exp = ClampWide(int64_t{Exp} + n, 0, kMaxExp);
    const int32_t oldLevel = Level;
    const int32_t cap = LevelCap();
    // One gain can pass several levels. The cap does not depend on the current level, so computing
    // it once before the loop is enough.
    while (Level < cap && Exp >= ExpForLevel(int64_t{Level} + 1))
        Level += 1;
    if (Level > oldLevel) {
        // Without a message pool the level and skills still change; only the messages are left
        // out.
        const bool show = showMessages && MessagePool;
        if (show) {
            char line[512];
            // The output is limited to the buffer, so an overlong name or vocabulary text is cut
            // off rather than written past the end.
            std::snprintf(line, sizeof line, "%s  %s\001%d\001%s", GetName().c_str(),
                          DbVocabulary->LevelWord.c_str(), Level, DbVocabulary->LevelUp.c_str());
            MessagePool->Add(line);
        }
        const TQelPlayerLearning& learning = DbHeroes->HeroById(Id).Learning;
        for (int i = 0; i < learning.Count(); ++i) {
            const TQelPlayerLearningItem& entry = *learning.ItemByIndex(i);
            // Takes the skills of every level just passed. Going from 3 to 5 learns the entries
            // for 4 and 5, but not those for 3, even if they have since been forgotten.
            if (entry.LearnLevel <= oldLevel || entry.LearnLevel > Level)
                continue;
            LearnSkill(entry.SkillId);
            if (show)
                MessagePool->Add(DbSkills->SkillById(entry.SkillId).Name + DbVocabulary->SkillLearned);
        }
        // An empty entry closes the group of level-up messages.
        if (show)
            MessagePool->Add("");
    }
    // A level-up does not refill HP or SP.
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
}

void TQelgPlayerItem::LoseExp(int64_t n)
{
    // Levels fall while the total is below the current level's threshold, but not under 1. Skills
    // learned on the way up are kept.
    Exp = ClampWide(int64_t{Exp} - n, 0, kMaxExp);
    while (Level > 1 && Exp < ExpForLevel(Level))
        Level -= 1;
    // The curves follow the level, so the maxima may have dropped below the current values.
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
}

void TQelgPlayerItem::GainLevels(int64_t n, bool showMessages)
{
    // Aims for the exact threshold of the new level, so progress beyond the old threshold is
    // absorbed. With thresholds 100 and 300 for levels 2 and 3, an actor at level 2 with 250 gains
    // 50. A level beyond reach is priced at 1000000, which GainExp clamps to 999999.
    GainExp(int64_t{ExpForLevel(int64_t{Level} + n)} - Exp, showMessages);
}

// Lands on the lower level's threshold: with the same thresholds, level 3 with 450 loses 350 and
// stands at 100. Losing more levels than there are gives a threshold of 0, and so level 1.
void TQelgPlayerItem::LoseLevels(int64_t n) { LoseExp(int64_t{Exp} - ExpForLevel(int64_t{Level} - n)); }

// --- Parameters ---

int32_t TQelgPlayerItem::Curve(int32_t kind) const
{
    const TQelPlayerItem* hero = Hero();
    return hero ? hero->GetCurve(kind, Level) : 0;
}

std::vector<const TQelItemItem*> TQelgPlayerItem::EquippedItems() const
{
    // Kept in slot order. Empty slots and items no longer in the database are skipped, and an item
    // worn in two slots appears twice, so its bonuses count twice.
    std::vector<const TQelItemItem*> items;
    for (uint16_t id : EquipmentIds)
        if (const TQelItemItem* item = id ? DbItems->FindById(id) : nullptr)
            items.push_back(item);
    return items;
}

const TQelItemItem* TQelgPlayerItem::ItemInSlot(size_t slot) const
{
    // The slot is used as an index without a check, so the caller must pass 0 to 4.
    return EquipmentIds[slot] ? DbItems->FindById(EquipmentIds[slot]) : nullptr;
}

std::vector<const TQelItemItem*> TQelgPlayerItem::HeldWeapons() const
{
    std::vector<const TQelItemItem*> weapons;
    // Slot 1 may hold a shield instead of a second weapon, hence the type test below.
    for (size_t slot : {size_t{0}, size_t{1}})
        if (const TQelItemItem* item = ItemInSlot(slot))
            if (item->IsWeapon())
                weapons.push_back(item);
    return weapons;
}

int32_t TQelgPlayerItem::Parameter(int32_t kind, int32_t bonus, int32_t TQelItemItem::*itemBonus) const
{
    // Adds the curve value, the actor's own bonus and the chosen field of each worn item. The sum
    // is 64-bit and clamped once at the end, so a penalty and a bonus can offset each other first:
    // 20 - 50 + 60 gives 30.
    int64_t value = int64_t{Curve(kind)} + bonus;
    for (const TQelItemItem* item : EquippedItems())
        value += item->*itemBonus;
    return ClampWide(value, 1, 999);
}

// Equipment does not add to maximum HP or SP. HP has a floor of 1, but SP may be 0, so code that
// divides by MaxSp() must test it first.
int32_t TQelgPlayerItem::MaxHp() const { return ClampWide(int64_t{Curve(ckMaxHp)} + MaxHpBonus, 1, 999); }
int32_t TQelgPlayerItem::MaxSp() const { return ClampWide(int64_t{Curve(ckMaxSp)} + MaxSpBonus, 0, 999); }
int32_t TQelgPlayerItem::BaseAttack() const { return Parameter(ckAttack, AttackBonus, &TQelItemItem::AttackBonus); }
int32_t TQelgPlayerItem::BaseDefence() const
{
    return Parameter(ckDefence, DefenceBonus, &TQelItemItem::DefenceBonus);
}
int32_t TQelgPlayerItem::BaseSpirit() const { return Parameter(ckSpirit, SpiritBonus, &TQelItemItem::SpiritBonus); }
int32_t TQelgPlayerItem::BaseAgility() const
{
    return Parameter(ckAgility, AgilityBonus, &TQelItemItem::AgilityBonus);
}

// Points at the stored bonus so that one routine can change any of the six; an unknown kind gives
// null, which ChangeBonus skips.
int32_t* TQelgPlayerItem::Bonus(int32_t kind)
{
    switch (kind) {
    case pkMaxHp: return &MaxHpBonus;
    case pkMaxSp: return &MaxSpBonus;
    case pkAttack: return &AttackBonus;
    case pkDefence: return &DefenceBonus;
    case pkSpirit: return &SpiritBonus;
    case pkAgility: return &AgilityBonus;
    default: return nullptr;
    }
}

void TQelgPlayerItem::ChangeBonus(int32_t kind, int32_t n)
{
    // The stored bonus is limited on its own to 999 either way, apart from the limit on the
    // finished parameter. A bonus beyond what the parameter can show still counts against later
    // reductions.
    if (int32_t* bonus = Bonus(kind))
        *bonus = ClampWide(int64_t{*bonus} + n, -999, 999);
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
}

void TQelgPlayerItem::LowerBonus(int32_t kind, int32_t n)
{
    // Negated in 64 bits, because the smallest 32-bit number has no positive counterpart in 32
    // bits.
    ChangeBonus(kind, ClampToInt32(-int64_t{n}));
}

// --- Skills ---

int32_t TQelgPlayerItem::SkillAt(int32_t position) const
{
    if (position < 0 || position >= SkillCount)
        return 0;
    return Skills[static_cast<size_t>(position)];
}

bool TQelgPlayerItem::KnowsSkill(int32_t skillId) const
{
    // Only the first SkillCount entries count, so Skills must hold at least that many.
    const auto end = Skills.begin() + SkillCount;
    return std::find(Skills.begin(), end, skillId) != end;
}

void TQelgPlayerItem::LearnSkill(int32_t skillId)
{
    // The list stores 16-bit ids; another id would come back as a different skill.
    if (skillId < 1 || skillId > 65535 || KnowsSkill(skillId))
        return;
    // Brings the vector to the counted length before inserting, so that leftover entries can't mix
    // with the known skills.
    Skills.resize(static_cast<size_t>(SkillCount));
    // Keeps the ids in ascending order, which the binary search itself needs. Learning 5 with 2
    // and 9 known gives 2, 5, 9.
    Skills.insert(std::upper_bound(Skills.begin(), Skills.end(), skillId), static_cast<uint16_t>(skillId));
    SkillCount += 1;
}

void TQelgPlayerItem::ForgetSkill(int32_t skillId)
{
    Skills.resize(static_cast<size_t>(SkillCount));
    const auto found = std::find(Skills.begin(), Skills.end(), skillId);
    if (found == Skills.end())
        return;
    Skills.erase(found);
    // The count is stored separately from the list, so it must change with each insertion or
    // removal.
    SkillCount -= 1;
}

// --- Equipment ---

int32_t TQelgPlayerItem::Equipment(int32_t slot) const
{
    return ValidSlot(slot) ? EquipmentIds[static_cast<size_t>(slot)] : 0;
}

bool TQelgPlayerItem::HasEquipped(int32_t itemId) const
{
    // An empty slot holds 0, so asking for item 0 tells whether any slot is empty.
    return std::find(EquipmentIds.begin(), EquipmentIds.end(), itemId) != EquipmentIds.end();
}

bool TQelgPlayerItem::FitsSlot(int32_t slot, const TQelItemItem& item) const
{
    // The hero's permission comes before the slot test, so it also applies to a second weapon.
    if (!item.HeroFlag(Id))
        return false;
    // A hero with two weapons may put a weapon in slot 1; the slot's regular type is still
    // accepted by the line below.
    if (slot == 1 && HasTwoWeapons() && item.ItemType == itWeapon)
        return true;
    return item.ItemType == SlotType(slot);
}

bool TQelgPlayerItem::CanEquip(int32_t slot, int32_t itemId) const
{
    // Item 0 means taking the item off, which any slot allows. An id without a database record is
    // refused.
    if (itemId == 0)
        return true;
    const TQelItemItem* item = DbItems->FindById(itemId);
    return item && FitsSlot(slot, *item);
}

// Keeps a two-handed item from sharing the hands with another item. The slot just changed wins and
// the other is emptied: a two-handed sword put in slot 0 clears a shield from slot 1, and a shield
// put in slot 1 clears the sword.
void TQelgPlayerItem::TwoHandRule(int32_t slot, bool withInventory)
{
    // Slots 2 to 4 are not hands, and with one hand empty there is no conflict.
    if (slot > 1 || !EquipmentIds[0] || !EquipmentIds[1])
        return;
    const TQelItemItem* first = DbItems->FindById(EquipmentIds[0]);
    const TQelItemItem* second = DbItems->FindById(EquipmentIds[1]);
    if (!(first && first->IsTwoHanded()) && !(second && second->IsTwoHanded()))
        return;
    const int32_t other = slot == 0 ? 1 : 0;
    if (withInventory)
        Unequip(other);
    else
        EquipmentIds[static_cast<size_t>(other)] = 0;
}

void TQelgPlayerItem::SetEquipment(int32_t slot, int32_t itemId)
{
    if (!ValidSlot(slot))
        return;
    // Neither CanEquip nor the inventory is consulted, so the caller answers for the item being
    // suitable and for where the old one goes. The id is stored in 16 bits.
    EquipmentIds[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
    TwoHandRule(slot, false);
}

void TQelgPlayerItem::Equip(int32_t slot, int32_t itemId)
{
    if (!ValidSlot(slot))
        return;
    const int32_t old = EquipmentIds[static_cast<size_t>(slot)];
    // Refusing the item already worn avoids a needless exchange with the inventory.
    if (CanEquip(slot, itemId) && itemId != old) {
        if (old)
            LivePartyInfo->AddItem(old, 1);
        EquipmentIds[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
        LivePartyInfo->RemoveItem(itemId, 1);
    }
    // Runs after the exchange so that it sees the new pair, and also when the item was refused,
    // which then checks the pair already worn.
    TwoHandRule(slot, true);
}

int32_t TQelgPlayerItem::EquipChoiceCount(int32_t slot) const
{
    // Must count by the same test as EquipChoice, whose positions run from 0 to this count minus
    // 1.
    int32_t count = 1;  // the empty choice
    for (int32_t i = 0; i < LivePartyInfo->EntryCount; ++i)
        if (const TQelItemItem* item = DbItems->FindById(LivePartyInfo->InventoryItem(i)))
            count += FitsSlot(slot, *item) ? 1 : 0;
    return count;
}

int32_t TQelgPlayerItem::EquipChoice(int32_t slot, int32_t n) const
{
    for (int32_t i = 0; i < LivePartyInfo->EntryCount; ++i) {
        const TQelItemItem* item = DbItems->FindById(LivePartyInfo->InventoryItem(i));
        // The test order matters: n goes down only for items that fit. If 7 and 9 fit out of 3, 7
        // and 9, then choice 0 is 7, choice 1 is 9 and choice 2 falls through to 0, the empty
        // choice.
        if (item && FitsSlot(slot, *item) && n-- == 0)
            return item->Id;
    }
    return 0;
}

// --- Walking ---

void TQelgPlayerItem::ApplyStepEffects()
{
    // Effects are timed by the party's total steps, not by when the condition began: an interval
    // of 3 acts at steps 3, 6 and 9, even if the condition was caught at step 5.
    const int32_t steps = LivePartyInfo->StepCount;
    for (int32_t id = 1; id <= DbConditions->Count(); ++id) {
        if (!ConditionCounter(id))
            continue;
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (!c)
            continue;
        // The interval is tested first because a remainder by 0 is undefined; an interval of 0
        // means no effect. Several conditions can act on the same step, each with its own loss and
        // flash.
        if (c->StepHpInterval > 0 && steps % c->StepHpInterval == 0) {
            Damage(c->StepHp, false);
            FlashScreen(31, 10, 10, 20, 6);
        }
        if (c->StepSpInterval > 0 && steps % c->StepSpInterval == 0) {
            LoseSp(c->StepSp);
            FlashScreen(31, 10, 10, 20, 6);
        }
    }
}

// --- The unit's questions ---

int32_t TQelgPlayerItem::AttributeRank(int32_t attributeId) const
{
    const TQelPlayerItem* hero = Hero();
    // Rank 2, the middle of the range 0 to 4, serves when there is no hero record.
    int32_t rank = hero ? hero->AttributeRank(attributeId) : 2;
    for (const TQelItemItem* item : EquippedItems())
        if (!item->IsWeapon() && item->AttributeFlag(attributeId)) {
            rank += 1;  // several such items add one rank only
            break;
        }
    return std::clamp(rank, 0, 4);
}

int32_t TQelgPlayerItem::ConditionRank(int32_t conditionId) const
{
    const TQelPlayerItem* hero = Hero();
    return hero ? hero->ConditionRank(conditionId) : 2;
}

bool TQelgPlayerItem::HasAttackAttribute(int32_t attributeId) const
{
    for (const TQelItemItem* weapon : HeldWeapons())
        if (weapon->AttributeFlag(attributeId))
            return true;
    return false;
}

double TQelgPlayerItem::CriticalRate() const
{
    const TQelPlayerItem* hero = Hero();
    // A rate n of 0 in the data gives no critical hits of the hero's own.
    double rate = hero && hero->CriticalHits && hero->CriticalRate > 0 ? 100.0 / hero->CriticalRate : 0;
    // Two weapons do not add up; the larger bonus counts. A hero rate of 50 gives 2 percent, and
    // weapons with 5 and 10 raise it to 12.
    int32_t bonus = 0;
    for (const TQelItemItem* weapon : HeldWeapons())
        bonus = std::max(bonus, weapon->CriticalBonus);
    return rate + bonus;
}

int32_t TQelgPlayerItem::HitRate() const
{
    const std::vector<const TQelItemItem*> weapons = HeldWeapons();
    // Bare hands hit at 90; with two weapons the better rate is used.
    if (weapons.empty())
        return 90;
    // Starting from the smallest integer lets even a rate of 0 or less from the data replace it.
    int32_t rate = std::numeric_limits<int32_t>::min();
    for (const TQelItemItem* weapon : weapons)
        rate = std::max(rate, weapon->HitRate);
    return rate;
}

// The flag is passed as a pointer to a member, so one loop serves all the yes-or-no properties of
// armour; AnyWeaponHas does the same for weapons.
bool TQelgPlayerItem::AnyArmourHas(uint8_t TQelItemItem::*flag) const
{
    for (const TQelItemItem* item : EquippedItems())
        if (item->IsArmour() && item->*flag)
            return true;
    return false;
}

bool TQelgPlayerItem::AnyWeaponHas(uint8_t TQelItemItem::*flag) const
{
    for (const TQelItemItem* item : EquippedItems())
        if (item->IsWeapon() && item->*flag)
            return true;
    return false;
}

// Chances are not added together: items with 30 and 50 percent for the same condition give 50, and
// 0 means no item affects it.
int32_t TQelgPlayerItem::BestConditionPercent(const std::vector<const TQelItemItem*>& items, int32_t conditionId)
{
    int32_t best = 0;
    for (const TQelItemItem* item : items)
        if (item->ConditionFlag(conditionId))
            best = std::max(best, item->ConditionPercent);
    return best;
}

int32_t TQelgPlayerItem::AttackConditionChance(int32_t conditionId) const
{
    return BestConditionPercent(HeldWeapons(), conditionId);
}

int32_t TQelgPlayerItem::ConditionProtection(int32_t conditionId) const
{
    std::vector<const TQelItemItem*> armour = EquippedItems();
    std::erase_if(armour, [](const TQelItemItem* item) { return !item->IsArmour(); });
    return BestConditionPercent(armour, conditionId);
}

bool TQelgPlayerItem::HasStrongDefence() const
{
    const TQelPlayerItem* hero = Hero();
    return hero && hero->StrongDefence;
}

bool TQelgPlayerItem::HasFirstStrike() const { return AnyWeaponHas(&TQelItemItem::StrikesFirst); }
bool TQelgPlayerItem::HasDoubleAttack() const { return AnyWeaponHas(&TQelItemItem::DoubleAttack); }
bool TQelgPlayerItem::AttacksAll() const { return AnyWeaponHas(&TQelItemItem::AttackAll); }
bool TQelgPlayerItem::IgnoresEvasion() const { return AnyWeaponHas(&TQelItemItem::IgnoreEvasion); }
bool TQelgPlayerItem::PreventsCritical() const { return AnyArmourHas(&TQelItemItem::PreventCritical); }
bool TQelgPlayerItem::RaisesEvasion() const { return AnyArmourHas(&TQelItemItem::RaiseEvasion); }
bool TQelgPlayerItem::HalvesSpCost() const { return AnyArmourHas(&TQelItemItem::HalfSpCost); }
bool TQelgPlayerItem::NoTerrainDamage() const { return AnyArmourHas(&TQelItemItem::NoTerrainDamage); }

int32_t TQelgPlayerItem::WeaponSpCost() const
{
    // Unlike the hit rate and critical bonus, the SP costs of two weapons are added.
    int64_t cost = 0;
    for (const TQelItemItem* weapon : HeldWeapons())
        cost += weapon->AttackSpCost;
    return ClampToInt32(cost);
}

bool TQelgPlayerItem::CanUseItem(int32_t itemId) const
{
    if (itemId == 0)
        return false;
    const TQelItemItem& item = DbItems->ItemById(itemId);
    // Medicine skips the hero's permission; other items need it. Whether the item can be used at
    // this moment is then left to the party.
    if (item.ItemType != itMedicine && !item.HeroFlag(Id))
        return false;
    return LivePartyInfo->IsItemUsableNow(itemId);
}

namespace {

// The first monster of the list that is alive; nullptr when none is.
const TQelgUnitItem* FirstLivingMonster()
{
    // The ratings compare addresses with this result to favour the foremost living monster.
    for (int i = 0; i < LiveMonsters->Count(); ++i)
        if (LiveMonsters->At(i).IsAlive())
            return &LiveMonsters->At(i);
    return nullptr;
}

// The units of one side: the battle's monsters or the party's members.
std::vector<const TQelgUnitItem*> SideUnits(bool monsters)
{
    // The order is that of the monster list or the party slots, so a position in this list can be
    // used directly as Action.TargetIndex. Leaving units out would shift the targets.
    std::vector<const TQelgUnitItem*> units;
    if (monsters)
        for (int i = 0; i < LiveMonsters->Count(); ++i)
            units.push_back(&LiveMonsters->At(i));
    else
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            units.push_back(LivePartyInfo->Member(slot));
    return units;
}

// The position of the unit rated highest; only a strictly higher rating
// replaces the best so far, which starts at 0 on position 0.
template <class TRate>
int32_t BestTarget(const std::vector<const TQelgUnitItem*>& units, TRate rate)
{
    // An empty list, or one where nothing rates above 0, therefore yields position 0.
    double best = 0;
    int32_t index = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const double v = rate(*units[i]);
        if (v > best) {
            best = v;
            index = static_cast<int32_t>(i);
        }
    }
    return index;
}

// The share of a target's HP a blow takes; a blow that fells it counts 1.5.
double FellingShare(int32_t amount, int32_t hp)
{
    // The HP must be above 0, which the callers make sure of. Damage beyond the HP is cut: 30
    // against 40 HP gives 0.75, while 50 against 40 gives exactly 1 and so 1.5.
    const double v = static_cast<double>(std::min(amount, hp)) / hp;
    return v == 1 ? 1.5 : v;
}

}  // namespace

double TQelgPlayerItem::RateSkillOn(int32_t skillId, const TQelgUnitItem& target) const
{
    const TQelSkillItem& skill = DbSkills->SkillById(skillId);
    const double cost = SkillCost(skill);
    // Relies on the order of the scope values: those from ssUser on aim at the party's side, those
    // before it at the monsters.
    if (skill.Scope >= ssUser) {
        if (target.Hp > 0) {
            if (!skill.AffectsHp || target.MaxHp() <= 0)
                return 0;
            // Healing counts only up to the missing HP. At 60 of 100 HP, a heal of 50 rates 40 /
            // 100 = 0.4, and a cost of 20 from 100 SP takes off 0.2 / 8, leaving 0.375.
            const int32_t a = std::min(SkillDamage(skillId, target), target.MaxHp() - target.Hp);
            double v = static_cast<double>(a) / target.MaxHp();
            if (MaxSp() > 0)
                v = std::max(v - cost / MaxSp() / 8, 0.0);
            return v;
        }
        // For a target without HP, a skill that covers condition 1 rates above 1, more than
        // healing one living ally can. A base value of 50 gives 1.05, and the SP cost is not
        // deducted.
        return skill.ConditionFlag(1) ? skill.BaseValue / 1000.0 + 1 : 0;
    }
    if (!target.IsAlive() || !skill.AffectsHp)
        return 0;
    double v = FellingShare(SkillDamage(skillId, target), target.Hp);
    // The SP cost weighs twice as much as for healing. A rating of 0.75 with a cost of 20 from 100
    // SP becomes 0.7, and the bonus below makes it 1.55 on the first living monster.
    if (MaxSp() > 0)
        v = std::max(v - cost / MaxSp() / 4, 0.0);
    if (&target == FirstLivingMonster())
        v = v * 1.5 + 0.5;
    return v;
}

double TQelgPlayerItem::RateSkill(int32_t skillId) const
{
    const TQelSkillItem& skill = DbSkills->SkillById(skillId);
    if (!CanUseSkill(skillId) || skill.SkillType != stNormal)
        return 0;
    // Skills for one target take the best rating, skills for a whole side the sum over its units,
    // so a group skill gains with each unit it helps or hurts.
    const auto on = [&](const TQelgUnitItem& target) { return RateSkillOn(skillId, target); };
    double v = 0;
    switch (skill.Scope) {
    case ssOneEnemy:
    case ssOneAlly:
        for (const TQelgUnitItem* unit : SideUnits(skill.Scope == ssOneEnemy))
            v = std::max(v, on(*unit));
        break;
    case ssAllEnemies:
    case ssAllAllies:
        for (const TQelgUnitItem* unit : SideUnits(skill.Scope == ssAllEnemies))
            v += on(*unit);
        break;
    case ssUser: v = on(*this); break;
    default: break;
    }
    // The random part is added once per skill, after the targets are combined, and not to a rating
    // of 0, so a useless skill can't win by luck.
    return v > 0 ? v + Random(100) / 100.0 : v;
}

double TQelgPlayerItem::RateAttackOn(const TQelgUnitItem& monster) const
{
    if (!monster.IsAlive())
        return 0;
    double v = FellingShare(AttackDamage(monster), monster.Hp);
    if (&monster == FirstLivingMonster())
        v = v * 1.5 + 0.5;
    // The plain attack is weighted by 1.5 before its random part, and each call draws again, so
    // two ratings of the same monster can differ.
    return v > 0 ? Random(100) / 100.0 + v * 1.5 : v;
}

double TQelgPlayerItem::RateAttack() const
{
    double best = 0;
    for (const TQelgUnitItem* monster : SideUnits(true))
        best = std::max(best, RateAttackOn(*monster));
    return best;
}

void TQelgPlayerItem::ChooseAutoAction()
{
    // Clears the previous choice first, so an actor who can't act is left with the reset action.
    Action.Reset();
    if (!CanAct())
        return;
    if (HasRestriction2() || HasRestriction3()) {
        // The first restriction sends the attack at a random monster, the second at a random party
        // member. With both in force, the monsters are chosen.
        const bool enemies = HasRestriction2();
        Action.Kind = akBasicAction;
        Action.BasicType = baAttack;
        Action.TargetScope = enemies ? tkOneMonster : tkOneActor;
        Action.TargetIndex = Random(enemies ? LiveMonsters->Count() : LivePartyInfo->MemberCount);
        return;
    }
    std::vector<double> ratings;
    double best = 0;
    for (int32_t position = 0; position < SkillCount; ++position) {
        // Ratings are kept by skill position because RateSkill is partly random: calling it again
        // could give another value, and the search for the best would fail.
        ratings.push_back(RateSkill(SkillAt(position)));
        best = std::max(best, ratings.back());
    }
    // The skill must rate strictly higher, so a tie goes to the attack. RateAttack is at least 0,
    // so a skill rated 0 is not chosen.
    if (RateAttack() < best) {
        const size_t chosen = size_t(std::find(ratings.begin(), ratings.end(), best) - ratings.begin());
        const int32_t skillId = SkillAt(static_cast<int32_t>(chosen));
        // The target is picked with the rating that has no random part, so the most useful target
        // wins once the skill is settled.
        const auto on = [&](const TQelgUnitItem& target) { return RateSkillOn(skillId, target); };
        Action.Kind = akSkillAction;
        Action.Skill = skillId;
        switch (DbSkills->SkillById(skillId).Scope) {
        case ssOneEnemy:
            Action.TargetScope = tkOneMonster;
            Action.TargetIndex = BestTarget(SideUnits(true), on);
            break;
        case ssAllEnemies: Action.TargetScope = tkAllMonsters; break;
        case ssUser:
            Action.TargetScope = tkOneActor;
            // An action names its target by party position, so the actor has to find its own slot.
            for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
                if (LivePartyInfo->Member(slot) == this)
                    Action.TargetIndex = slot;
            break;
        case ssOneAlly:
            Action.TargetScope = tkOneActor;
            Action.TargetIndex = BestTarget(SideUnits(false), on);
            break;
        case ssAllAllies: Action.TargetScope = tkAllActors; break;
        default: break;
        }
        return;
    }
    Action.Kind = akBasicAction;
    Action.BasicType = baAttack;
    if (AttacksAll()) {
        Action.TargetScope = tkAllMonsters;
        return;
    }
    Action.TargetScope = tkOneMonster;
    // Monsters are rated anew with fresh random parts, which can favour a different one from the
    // monster that set the attack's rating above.
    Action.TargetIndex = BestTarget(SideUnits(true), [this](const TQelgUnitItem& m) { return RateAttackOn(m); });
}

bool TQelgPlayerItem::IsCommandable() const
{
    // An actor under automatic battle or either restriction gets its action from
    // ChooseAutoAction's rules, not from the player.
    return CanAct() && !IsAutoBattle() && !HasRestriction2() && !HasRestriction3();
}

bool TQelgPlayerItem::HasTwoWeapons() const
{
    const TQelPlayerItem* hero = Hero();
    return hero && hero->TwoWeapons;
}

bool TQelgPlayerItem::IsEquipmentLocked() const
{
    const TQelPlayerItem* hero = Hero();
    return hero && hero->FixedEquipment;
}

bool TQelgPlayerItem::IsAutoBattle() const
{
    const TQelPlayerItem* hero = Hero();
    return hero && hero->AutoBattle;
}

std::string TQelgPlayerItem::SkillCommandName() const
{
    const TQelPlayerItem* hero = Hero();
    return hero && hero->OwnSkillCommand ? hero->SkillCommandName : DbVocabulary->SkillCommand;
}

int32_t TQelgPlayerItem::AttackAnimation() const
{
    const TQelItemItem* first = ItemInSlot(0);
    const TQelItemItem* second = ItemInSlot(1);
    // The first hand decides. An item in slot 1 counts only for a hero with two weapons, so one
    // who holds just a shield shows the unarmed animation.
    if (first)
        return first->BattleAnimation;
    if (second && HasTwoWeapons())
        return second->BattleAnimation;
    const TQelPlayerItem* hero = Hero();
    return hero ? hero->UnarmedAnimation : 0;
}

int32_t TQelgPlayerItem::SecondAttackAnimation() const
{
    const TQelItemItem* first = ItemInSlot(0);
    const TQelItemItem* second = ItemInSlot(1);
    // Needs both hands filled; with only slot 1 filled, AttackAnimation already shows that weapon,
    // and 0 here avoids showing it twice.
    return HasTwoWeapons() && first && second ? second->BattleAnimation : 0;
}

// --- The catalog ---

TQelgPlayer::TQelgPlayer() { ResetActors(); }

void TQelgPlayer::ResetActors()
{
    // Assumes hero ids run from 1 to the count without gaps. Existing actors are reset in place
    // and missing ones are created.
    for (int i = 0; i < DbHeroes->Count(); ++i)
        GetOrCreate(i + 1).Reset();
}

void TQelgPlayer::LoadFromStream(TReadStream& stream)
{
    // The old actors go first, so nothing of the running game remains under an id the save does
    // not contain.
    Clear();
    try {
        const int32_t count = ReadBerInteger(stream);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = ReadBerInteger(stream);
            // An actor of a hero deleted since the save is read past, not raised.
            if (DbHeroes->FindById(id)) {
                GetOrCreate(id).LoadFromStream(stream);
            } else {
                // The record has to be read even though it is dropped, or the next id would be
                // taken from the middle of it.
                TSkippedRecord skipped;
                skipped.LoadFromStream(stream);
            }
        }
    } catch (...) {
        // A failure partway leaves an empty list rather than a mix of loaded and missing actors,
        // and the error still reaches the caller.
        Clear();
        throw;
    }
    // Heroes without a record in the save get an actor too, so later lookups by hero id find one;
    // actors already loaded are left as they are.
    for (int32_t id = 1; id <= DbHeroes->Count(); ++id)
        GetOrCreate(id);
}
