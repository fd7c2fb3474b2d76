// The battle test: one battle against the group named by the fourth command
// word, fought by the database's test party with 99 of every item usable in
// battle; the program ends after it.
#include "shell/GameMain.h"

#include <charconv>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_System.h"
#include "game/BattleSetup.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/Exception.h"

namespace {

constexpr uint8_t SceneBattle = 2;
constexpr int32_t TestItemQuantity = 99;
constexpr int EquipmentSlots = 5;

// Decimal digits with an optional minus sign, nothing else.
int32_t ReadGroupId(const std::string& word)
{
    int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [rest, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || rest != end)
        throw Exception("Invalid Monsters Group");
    return value;
}

}  // namespace

void TFormQelGameMain::StartBattleTest()
{
    LiveSystem->Scene = SceneBattle;
    // No defeat branch, no first strike, no script waiting for the result.
    BattleSetup = TQelgBattleSetup();
    BattleSetup.BackdropName = DbSystem->BattleTestBackdrop;
    BattleSetup.CanEscape = true;
    BattleSetup.MonsterGroupId = ReadGroupId(Arguments.Words[3]);
    TQelgPartyInfo& party = *LivePartyInfo;
    while (party.MemberCount > 0)
        party.RemoveMember(party.Member(0)->Id);
    const TQelTestPlayer& testParty = DbSystem->BattleTestParty;
    for (int i = 0; i < testParty.Count(); ++i) {
        const TQelTestPlayerItem& entry = *testParty.ItemByIndex(i);
        party.AddMember(entry.Hero);
        TQelgPlayerItem& actor = LiveActors->ById(entry.Hero);
        actor.LoseLevels(100);
        actor.GainLevels(int64_t{entry.Level} - 1, false);
        for (int slot = 0; slot < EquipmentSlots; ++slot)
            actor.SetEquipment(slot, 0);
        for (int slot = 0; slot < EquipmentSlots; ++slot)
            if (actor.CanEquip(slot, entry.Equipment(slot)))
                actor.Equip(slot, entry.Equipment(slot));
        actor.FullRecovery();
    }
    // By record: a database may leave gaps in its item ids.
    for (int i = 0; i < DbItems->Count(); ++i) {
        const int32_t id = DbItems->ItemByIndex(i)->Id;
        if (party.IsItemUsableNow(id))
            party.AddItem(id, TestItemQuantity);
    }
    LiveSystem->PlayMusic(LiveSystem->BattleMusic(), false);
    LiveSystem->PlaySound(LiveSystem->BattleStartSound());
}
