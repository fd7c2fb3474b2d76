/*
 * Keeps the party's state in one saveable record and answers questions about it. The members and
 * the inventory are counted blocks, so a change to either must move the count and the block
 * together. Members holds actor ids, and Member turns a slot into the live actor through
 * LiveActors; the averages, the exhaustion and the equipment count build on that. Loading repairs
 * the raw blocks before the faces and the hero's graphic are taken from them. The timer counts
 * down one frame per TickTimer and has the map's event pages refreshed as its seconds change.
 */
#include "game/QGD_PartyInfo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_System.h"
#include "game/LiveHooks.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "platform/FaceCell.h"

namespace {

// FaceSheets has the same length, so a slot below this limit has a sheet to load its face into.
constexpr int32_t kMaxMembers = 4;
constexpr int32_t kMaxQuantity = 99;
constexpr int32_t kMaxGold = 999999;
// The frames of 99 minutes 59 seconds as SetTimer stores them: 5999 * 60 + 59 = 359999.
constexpr int32_t kMaxTimerFrames = 359999;
constexpr int32_t kAlways = 2147483647;

// 65535 is the largest id that the uint16_t blocks can hold.
bool ValidItemId(int32_t id) { return id >= 1 && id <= 65535; }

// The skill an item invokes in the menu: a party member may use it and act,
// and it does something to allies.
bool MenuSkillHelpsAllies(const TQelItemItem& item, const TQelSkillItem& skill)
{
    // Relies on the order of the scope values: ssAllEnemies and those before it are refused, so
    // the place of a new scope in that order decides its answer here.
    if (skill.Scope <= ssAllEnemies)
        return false;
    bool someoneCan = false;
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
        const TQelgPlayerItem* member = LivePartyInfo->Member(slot);
        // One member must meet both conditions; the permission of one and the ability to act of
        // another do not add up.
        if (member && item.HeroFlag(member->Id) && member->CanAct())
            someoneCan = true;
    }
    if (!someoneCan)
        return false;
    if (skill.AffectsHp || skill.AffectsSp)
        return true;
    // Condition ids start at 1. A skill that touches neither HP nor SP still counts when it names
    // at least one condition.
    for (int32_t c = 1; c <= DbConditions->Count(); ++c)
        if (skill.ConditionFlag(c))
            return true;
    return false;
}

// Decides by the item's type and, for an item that invokes a skill, by the type of that skill.
// Only a normal skill needs the look at the party in MenuSkillHelpsAllies.
bool UsableInMenu(const TQelItemItem& item)
{
    switch (item.ItemType) {
    case itMedicine:
    case itSkillBook:
    case itSeed: return true;
    case itSwitchItem: return item.UsableOnField;
    case itSkillItem: {
        const TQelSkillItem& skill = DbSkills->SkillById(item.SkillId);
        switch (skill.SkillType) {
        case stTeleport: return CanTeleportFromMenu();
        case stEscape: return CanEscapeFromMenu();
        case stSwitch: return skill.UsableOnField;
        case stNormal: return MenuSkillHelpsAllies(item, skill);
        default: return false;
        }
    }
    default: return false;
    }
}

// Books and seeds fall to the default and are refused. A normal skill passes whatever its scope,
// as no ally test is made here, unlike in the menu.
bool UsableInBattle(const TQelItemItem& item)
{
    switch (item.ItemType) {
    case itMedicine: return !item.FieldOnly;
    case itSwitchItem: return item.UsableInBattle;
    case itSkillItem: {
        const TQelSkillItem& skill = DbSkills->SkillById(item.SkillId);
        return skill.SkillType == stNormal || (skill.SkillType == stSwitch && skill.UsableInBattle);
    }
    default: return false;
    }
}

}  // namespace

TQelgPartyInfo::TQelgPartyInfo()
{
    // The sheets are sized before Reset, because Reset adds the starting members and AddMember
    // loads their faces into these sheets.
    for (TOrvaneSheet& sheet : FaceSheets) {
        sheet.SetSize(48, 48);
        sheet.Transparent = true;
    }
    Reset();
}

void TQelgPartyInfo::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitCount(MemberCount, Members, kAlways); break;
    case 2: d.InitDynBlock(Members, MemberCount); break;
    case 11: d.InitCount(EntryCount, ItemIds, kAlways); break;
    case 12: d.InitDynBlock(ItemIds, EntryCount); break;
    case 13: d.InitDynBlock(ItemQuantities, EntryCount); break;
    case 14: d.InitDynBlock(ItemUsesSpent, EntryCount); break;
    case 21: d.InitInteger(Gold, 0); break;
    case 23: d.InitInteger(TimerFrames, 0); break;
    case 24: d.InitBoolean(TimerRunning, false); break;
    case 25: d.InitBoolean(TimerShown, false); break;
    case 26: d.InitBoolean(TimerInBattle, false); break;
    case 32: d.InitInteger(BattleCount, 0); break;
    case 33: d.InitInteger(DefeatCount, 0); break;
    case 34: d.InitInteger(EscapeCount, 0); break;
    case 35: d.InitInteger(VictoryCount, 0); break;
    case 41: d.InitInteger(TurnCount, 0); break;
    case 42: d.InitInteger(StepCount, 0); break;
    }
}

void TQelgPartyInfo::Reset()
{
    Members.clear();
    // Must be 0 before the starting members are added, since AddMember appends at MemberCount.
    // Without LiveActors the party stays empty, so Member is not called on a null list.
    MemberCount = 0;
    // The starting party, without repeats, a fifth member or an id without actor.
    const int32_t actors = LiveActors ? LiveActors->Count() : 0;
    for (int position = 0; position < DbSystem->PartySize; ++position) {
        const int32_t id = DbSystem->InitialPartyMember(position);
        if (id >= 1 && id <= actors)
            AddMember(id);
    }
    ItemIds.clear();
    ItemQuantities.clear();
    ItemUsesSpent.clear();
    EntryCount = 0;
    Gold = 0;
    TimerFrames = 0;
    TimerRunning = TimerShown = TimerInBattle = 0;
    BattleCount = DefeatCount = EscapeCount = VictoryCount = TurnCount = StepCount = 0;
}

// Rebuilds both lists from what the save holds, so that counts and block lengths agree afterwards.
// The other methods index by these counts without checking the lengths.
void TQelgPartyInfo::RepairLoaded()
{
    // Members: at most four, each an actor, none twice.
    const int32_t count = std::min<int32_t>({MemberCount, kMaxMembers, static_cast<int32_t>(Members.size())});
    std::vector<uint16_t> members;
    for (int32_t i = 0; i < std::max(count, 0); ++i) {
        const uint16_t id = Members[static_cast<size_t>(i)];
        if (id != 0 && LiveActors && LiveActors->FindById(id) &&
            std::find(members.begin(), members.end(), id) == members.end())
            members.push_back(id);
    }
    Members = std::move(members);
    MemberCount = static_cast<int32_t>(Members.size());

    // Inventory: as long as the shortest of its three blocks, ascending,
    // unique, quantities 1..99.
    const size_t entries = std::min({static_cast<size_t>(std::max(EntryCount, 0)), ItemIds.size(),
                                     ItemQuantities.size(), ItemUsesSpent.size()});
    std::vector<uint16_t> ids;
    std::vector<uint8_t> quantities, spent;
    // Ids 3, 5, 5, 2, 9 with quantities 1, 120, 4, 1, 0 come out as 3 and 5 with 1 and 99: the
    // second 5 and the 2 are not above the last id kept, and the 9 has no quantity. AddItem relies
    // on this order to find its place.
    for (size_t i = 0; i < entries; ++i) {
        if (ItemIds[i] == 0 || ItemQuantities[i] == 0 || (!ids.empty() && ItemIds[i] <= ids.back()))
            continue;
        ids.push_back(ItemIds[i]);
        quantities.push_back(static_cast<uint8_t>(std::min<int32_t>(ItemQuantities[i], kMaxQuantity)));
        spent.push_back(ItemUsesSpent[i]);
    }
    ItemIds = std::move(ids);
    ItemQuantities = std::move(quantities);
    ItemUsesSpent = std::move(spent);
    EntryCount = static_cast<int32_t>(ItemIds.size());
}

// The actors must be in place before this runs, because the repair drops a member whose actor
// LiveActors cannot find. The loop may cover all four slots, as LoadMemberFace returns at once for
// those past the count.
void TQelgPartyInfo::LoadFromStream(TReadStream& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    RepairLoaded();
    for (int32_t slot = 0; slot < kMaxMembers; ++slot)
        LoadMemberFace(slot);
    RefreshHeroGraphic();
}

// --- Members ---

TQelgPlayerItem* TQelgPartyInfo::Member(int32_t slot) const
{
    // Null marks an empty slot; loops that stay below MemberCount may therefore dereference the
    // result directly.
    if (slot < 0 || slot >= MemberCount)
        return nullptr;
    return &LiveActors->ById(Members[static_cast<size_t>(slot)]);
}

bool TQelgPartyInfo::HasMember(int32_t actorId) const
{
    return std::find(Members.begin(), Members.begin() + MemberCount, actorId) != Members.begin() + MemberCount;
}

void TQelgPartyInfo::AddMember(int32_t actorId)
{
    // A full party, a member already present or an id that does not fit 16 bits leaves the party
    // as it was, without telling the caller.
    if (MemberCount >= kMaxMembers || HasMember(actorId) || actorId < 1 || actorId > 65535)
        return;
    // Cuts off anything stored behind the count, so that the new id lands at index MemberCount.
    Members.resize(static_cast<size_t>(MemberCount));
    Members.push_back(static_cast<uint16_t>(actorId));
    MemberCount += 1;
    LoadMemberFace(MemberCount - 1);
}

void TQelgPartyInfo::RemoveMember(int32_t actorId)
{
    const auto end = Members.begin() + MemberCount;
    const auto found = std::find(Members.begin(), end, actorId);
    if (found == end)
        return;
    const int32_t slot = static_cast<int32_t>(found - Members.begin());
    Members.erase(found);
    MemberCount -= 1;
    // The members behind the gap have moved up one slot and their faces must follow: taking slot 1
    // out of four members reloads slots 1 and 2.
    for (int32_t later = slot; later < MemberCount; ++later)
        LoadMemberFace(later);
}

void TQelgPartyInfo::LoadMemberFace(int32_t slot)
{
    if (slot < 0 || slot >= MemberCount)
        return;
    const TQelgPlayerItem& actor = *Member(slot);
    LoadFaceCell(FaceSheets[static_cast<size_t>(slot)], actor.FaceName(), actor.FaceIndex());
}

// --- Inventory ---

int32_t TQelgPartyInfo::EntryOf(int32_t itemId) const
{
    for (int32_t i = 0; i < EntryCount; ++i)
        if (ItemIds[static_cast<size_t>(i)] == itemId)
            return i;
    return -1;
}

int32_t TQelgPartyInfo::InventoryItem(int32_t index) const
{
    return index >= 0 && index < EntryCount ? ItemIds[static_cast<size_t>(index)] : 0;
}

int32_t TQelgPartyInfo::InventoryQuantity(int32_t index) const
{
    return index >= 0 && index < EntryCount ? ItemQuantities[static_cast<size_t>(index)] : 0;
}

int32_t TQelgPartyInfo::ItemCount(int32_t itemId) const
{
    const int32_t entry = EntryOf(itemId);
    return entry < 0 ? 0 : ItemQuantities[static_cast<size_t>(entry)];
}

// Looks at five equipment places per member, so one actor wearing the item twice adds 2.
int32_t TQelgPartyInfo::EquippedCount(int32_t itemId) const
{
    int32_t count = 0;
    for (int32_t slot = 0; slot < MemberCount; ++slot) {
        const TQelgPlayerItem& member = *Member(slot);
        for (int32_t equipment = 0; equipment < 5; ++equipment)
            count += member.Equipment(equipment) == itemId ? 1 : 0;
    }
    return count;
}

bool TQelgPartyInfo::IsItemOwned(int32_t itemId) const { return ItemCount(itemId) > 0 || EquippedCount(itemId) > 0; }

void TQelgPartyInfo::AddItem(int32_t itemId, int32_t n)
{
    // The inventory stores 16-bit ids: a larger one would come back as another item.
    if (!ValidItemId(itemId) || n <= 0)
        return;
    // Stops at the first entry whose id is not below the new one, which keeps the ids ascending: 7
    // added to 2, 5, 9 goes in at index 2.
    int32_t place = 0;
    while (place < EntryCount && ItemIds[static_cast<size_t>(place)] < itemId)
        place += 1;
    const size_t at = static_cast<size_t>(place);
    if (place < EntryCount && ItemIds[at] == itemId) {
        // The sum is made in 64 bits because n may be near the int32_t limit, and is held to 99
        // before it returns to a byte: 98 + 5 gives 99.
        ItemQuantities[at] = static_cast<uint8_t>(ClampWide(int64_t{ItemQuantities[at]} + n, 0, kMaxQuantity));
        return;
    }
    ItemIds.insert(ItemIds.begin() + place, static_cast<uint16_t>(itemId));
    ItemQuantities.insert(ItemQuantities.begin() + place, static_cast<uint8_t>(std::min(n, kMaxQuantity)));
    ItemUsesSpent.insert(ItemUsesSpent.begin() + place, 0);
    EntryCount += 1;
}

// An entry is one index across three blocks, so all of them must lose the same position together.
// The index is not checked and must be valid.
void TQelgPartyInfo::RemoveEntry(int32_t index)
{
    ItemIds.erase(ItemIds.begin() + index);
    ItemQuantities.erase(ItemQuantities.begin() + index);
    ItemUsesSpent.erase(ItemUsesSpent.begin() + index);
    EntryCount -= 1;
}

void TQelgPartyInfo::RemoveItem(int32_t itemId, int32_t n)
{
    if (!ValidItemId(itemId) || n <= 0)
        return;
    const int32_t entry = EntryOf(itemId);
    if (entry < 0)
        return;
    const size_t at = static_cast<size_t>(entry);
    ItemQuantities[at] = static_cast<uint8_t>(std::max(0, ItemQuantities[at] - std::min(n, kMaxQuantity)));
    // Any removal clears the spent uses, so the next unit of the item starts unused.
    ItemUsesSpent[at] = 0;
    if (ItemQuantities[at] == 0)
        RemoveEntry(entry);
}

// With Uses at 3, the first two calls raise the spent count to 1 and 2; the third reaches 3, and
// RemoveItem takes one unit and clears the count. An item with Uses at 0 is not consumed.
void TQelgPartyInfo::UseItem(int32_t itemId)
{
    const TQelItemItem* item = DbItems->FindById(itemId);
    const int32_t entry = EntryOf(itemId);
    if (!item || item->Uses == 0 || entry < 0)
        return;
    uint8_t& spent = ItemUsesSpent[static_cast<size_t>(entry)];
    spent = static_cast<uint8_t>(spent + 1);
    // RemoveItem may erase the element that spent refers to, so the reference must not be read
    // after this call.
    if (spent >= item->Uses)
        RemoveItem(itemId, 1);
}

bool TQelgPartyInfo::IsItemUsableNow(int32_t itemId) const
{
    if (itemId == 0)
        return false;
    const TQelItemItem& item = DbItems->ItemById(itemId);
    switch (LiveSystem->Scene) {
    case 1: return UsableInMenu(item);
    case 2: return UsableInBattle(item);
    default: return false;
    }
}

// --- Gold and timer ---

void TQelgPartyInfo::GainGold(int32_t n) { Gold = ClampWide(int64_t{Gold} + n, 0, kMaxGold); }

// Subtracts in 64 bits rather than passing -n to GainGold, since the lowest int32_t has no
// positive counterpart.
void TQelgPartyInfo::LoseGold(int32_t n) { Gold = ClampWide(int64_t{Gold} - n, 0, kMaxGold); }

// The extra 59 frames give the first second its full length: 5 seconds become 359 frames, and 300
// ticks later 59 are left, which TimerSeconds reads as 0.
void TQelgPartyInfo::SetTimer(int32_t seconds) { TimerFrames = ClampWide(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames); }

void TQelgPartyInfo::StartTimer(bool shown, bool inBattle)
{
    TimerRunning = 1;
    TimerShown = shown;
    TimerInBattle = inBattle;
}

void TQelgPartyInfo::StopTimer() { TimerRunning = TimerShown = TimerInBattle = 0; }

void TQelgPartyInfo::TickTimer()
{
    if (!TimerRunning || TimerFrames <= 0)
        return;
    TimerFrames -= 1;
    // The displayed second has just changed: page conditions may test the timer.
    if (TimerFrames % 60 == 59)
        RefreshMapEventPages();
    // Ends the timer as soon as the seconds read 0, with up to 59 frames still stored. It comes
    // after the page refresh, so the pages are tested while TimerRunning is still set.
    if (TimerSeconds() == 0)
        StopTimer();
}

// --- Party-wide values ---

template <class TValue>
int32_t TQelgPartyInfo::AverageOverMembers(TValue value) const
{
    if (MemberCount == 0)
        return 1;
    int64_t sum = 0;
    for (int32_t slot = 0; slot < MemberCount; ++slot)
        sum += value(*Member(slot));
    const int32_t average = static_cast<int32_t>(sum / MemberCount);
    // The result is never 0, and an empty party gives 1 as well. The division drops the fraction:
    // levels 4, 7 and 8 average 6.
    return average == 0 ? 1 : average;
}

int32_t TQelgPartyInfo::AverageAgility() const
{
    return AverageOverMembers([](const TQelgPlayerItem& m) { return m.Agility(); });
}

int32_t TQelgPartyInfo::AverageLevel() const
{
    return AverageOverMembers([](const TQelgPlayerItem& m) { return m.Level; });
}

// True on turn first and then once per interval: with interval 3 and first 2 it holds on turns 2,
// 5 and 8. Interval 0 means that one turn only.
bool TQelgPartyInfo::TurnMatches(int32_t interval, int32_t first) const
{
    if (interval == 0)
        return TurnCount == first;
    // In 64 bits: the interval comes from game data and may be -1.
    return TurnCount >= first && int64_t{TurnCount} % interval == int64_t{first} % interval;
}

int32_t TQelgPartyInfo::Exhaustion() const
{
    // An empty party counts as fresh.
    if (MemberCount == 0)
        return 0;
    int64_t h = 0, mh = 0, s = 0, ms = 0;
    for (int32_t slot = 0; slot < MemberCount; ++slot) {
        const TQelgPlayerItem& member = *Member(slot);
        h += member.Hp;
        mh += member.MaxHp();
        s += member.Sp;
        ms += member.MaxSp();
    }
    // Keeps the SP division defined for a party whose members have no SP at all.
    if (ms == 0)
        ms = 1;
    // HP weighs two thirds and SP one third. With 50 of 100 HP and 10 of 40 SP this gives (0.5 * 2
    // + 0.25) * 100 / 3 = 41.67, cut to 41, so the exhaustion is 59.
    const double x = (static_cast<double>(h) / static_cast<double>(mh) * 2 +
                      static_cast<double>(s) / static_cast<double>(ms)) * 100 / 3;
    return 100 - static_cast<int32_t>(std::trunc(x));
}

bool TQelgPartyInfo::AnyMemberCommandable() const
{
    for (int32_t slot = 0; slot < MemberCount; ++slot)
        if (Member(slot)->IsCommandable())
            return true;
    return false;
}
