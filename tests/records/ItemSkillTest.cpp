/*
 * Checks item and skill records, mainly the per-hero, per-condition and per-attribute flags that
 * are stored as a count chunk followed by a byte block. Loading clamps each count to its block,
 * and ids outside a table get a fixed answer. Saving trims condition and attribute flags against
 * the database catalogs, so those tests create a TQelDataBase and size its catalogs before they
 * save.
 */
#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Item.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

namespace {

TEST(Item, BodyWithOnlyATypeHasTheResetValues)
{
    TQelItemItem weapon(1);
    LoadBytes(weapon, TChunkWriter().Chunk(3, {itWeapon}).End());
    EXPECT_EQ(weapon.ItemType, itWeapon);
    EXPECT_EQ(weapon.HitRate, 90);
    EXPECT_EQ(weapon.Uses, 1);
    EXPECT_EQ(weapon.BattleAnimation, 1);
    EXPECT_EQ(weapon.SkillId, 1);
    EXPECT_EQ(weapon.SwitchId, 1);
    EXPECT_EQ(weapon.UsableOnField, 1);
    EXPECT_EQ(weapon.UsableInBattle, 0);
    for (int32_t hero : {1, 2, 100}) EXPECT_EQ(weapon.HeroFlag(hero), 1) << "every hero may equip it";
}

TEST(Item, FlagsReadTheirTablesAndFixedValuesBeyond)
{
    TQelItemItem item(1);
    LoadBytes(item, TChunkWriter()
                        .IntegerChunk(61, 3).Chunk(62, {0, 1, 0})
                        .IntegerChunk(63, 3).Chunk(64, {1, 0, 1})
                        .IntegerChunk(65, 2).Chunk(66, {0, 1})
                        .End());
    EXPECT_EQ(item.HeroFlag(1), 0);
    EXPECT_EQ(item.HeroFlag(2), 1);
    // Beyond its table a hero flag answers 1, while condition and attribute flags answer 0. Id 0
    // counts as outside too, because ids start at 1.
    EXPECT_EQ(item.HeroFlag(5), 1);
    EXPECT_EQ(item.HeroFlag(0), 1);
    EXPECT_EQ(item.ConditionFlag(3), 1);
    EXPECT_EQ(item.ConditionFlag(5), 0);
    EXPECT_EQ(item.AttributeFlag(2), 1);
    EXPECT_EQ(item.AttributeFlag(3), 0);

    item.SetConditionFlagCount(5);
    EXPECT_EQ(item.ConditionFlags, (std::vector<uint8_t>{1, 0, 1, 0, 0}));
    // Attribute 2 was set before the table shrank to one entry; afterwards it must read as outside
    // the table.
    item.SetAttributeFlagCount(1);
    EXPECT_EQ(item.AttributeFlag(2), 0);
}

TEST(Item, FlagCountsAreClampedToTheirBlocks)
{
    TQelItemItem item(1);
    // Both counts claim more than the single byte that follows. Trusting 4 or 1000 would make the
    // getters read past the end of the vector.
    LoadBytes(item, TChunkWriter().IntegerChunk(61, 4).Chunk(62, {0}).IntegerChunk(63, 1000).Chunk(64, {1}).End());
    EXPECT_EQ(item.HeroFlagCount, 1);
    EXPECT_EQ(item.HeroFlag(2), 1);
    EXPECT_EQ(item.ConditionFlagCount, 1);
    EXPECT_EQ(item.ConditionFlag(2), 0);
}

TEST(Item, KindsDecideSlotsAndWeaponProperties)
{
    // Slot -1 marks an item that cannot be equipped. The two-handed value matters for weapons
    // alone and just when it is 1: a weapon with 2 and a shield with 1 both answer false. Type 11
    // behaves like a plain item.
    const struct {
        uint8_t type, twoHanded;
        int32_t slot;
        bool weapon, armour, twoHandedWeapon;
    } cases[] = {
        {itPlain, 0, -1, false, false, false},     {itWeapon, 1, 0, true, false, true},
        {itWeapon, 2, 0, true, false, false},      {itShield, 1, 1, false, true, false},
        {itArmour, 0, 2, false, true, false},      {itHelmet, 0, 3, false, true, false},
        {itAccessory, 0, 4, false, true, false},   {itMedicine, 0, -1, false, false, false},
        {itSwitchItem, 0, -1, false, false, false}, {11, 0, -1, false, false, false},
    };
    for (const auto& c : cases) {
        TQelItemItem item(1);
        item.ItemType = c.type;
        item.TwoHanded = c.twoHanded;
        EXPECT_EQ(item.EquipSlot(), c.slot) << "type " << int(c.type);
        EXPECT_EQ(item.IsWeapon(), c.weapon) << "type " << int(c.type);
        EXPECT_EQ(item.IsArmour(), c.armour) << "type " << int(c.type);
        EXPECT_EQ(item.IsTwoHanded(), c.twoHandedWeapon) << "type " << int(c.type);
    }
}

TEST(Item, WritingTrimsConditionAndAttributeFlagsButNotHeroFlags)
{
    TQelDataBase database;
    ResizeCatalog(*DbConditions, 2);
    ResizeCatalog(*DbAttributes, 8);
    TQelItemItem item(1);
    // These zeros have to be kept. A missing hero flag reads as 1, so dropping them would let
    // heroes 2 to 4 equip the item.
    item.HeroFlags = {1, 0, 0, 0};
    item.HeroFlagCount = 4;
    // The trailing zero goes first, leaving {0, 0, 1}, and the cut to two conditions then leaves
    // {0, 0}. In the opposite order the table would end up empty.
    item.ConditionFlags = {0, 0, 1, 0};
    item.ConditionFlagCount = 4;
    item.AttributeFlags = {0, 1, 0, 0};
    item.AttributeFlagCount = 4;
    TQelItemItem loaded(1);
    LoadBytes(loaded, SaveBytes(item));
    EXPECT_EQ(loaded.HeroFlags, (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(loaded.ConditionFlags, (std::vector<uint8_t>{0, 0})) << "cut to the two conditions";
    EXPECT_EQ(loaded.AttributeFlags, (std::vector<uint8_t>{0, 1})) << "trailing zeros dropped";
}

TEST(Skill, BodyWithOnlyANameHasTheResetValues)
{
    TQelSkillItem skill(1);
    LoadBytes(skill, TChunkWriter().StringChunk(1, "Fire").End());
    EXPECT_EQ(skill.Name, "Fire");
    EXPECT_EQ(skill.SpiritInfluence, 3);
    EXPECT_EQ(skill.Variance, 4);
    EXPECT_EQ(skill.SuccessRate, 100);
    EXPECT_EQ(skill.SpCost, 0);
    EXPECT_EQ(skill.Scope, ssOneEnemy);
    EXPECT_EQ(skill.SwitchId, 1);
    EXPECT_EQ(skill.BattleAnimation, 1);
    EXPECT_EQ(skill.UsableOnField, 1);
    EXPECT_EQ(skill.UsableInBattle, 0);
    EXPECT_EQ(skill.Sound.Name, "(OFF)");
    EXPECT_EQ(skill.Sound.Volume, 100);
    EXPECT_EQ(skill.Sound.Balance, 50);
    EXPECT_EQ(skill.AttributeFlag(0), 0);
    EXPECT_EQ(skill.ConditionFlag(1), 0);
}

TEST(Skill, SoundAndFlagsAreRead)
{
    TQelSkillItem skill(1);
    // Chunk 16 holds a complete body of its own, with its own end mark. The tempo is missing from
    // it and stays at 100.
    LoadBytes(skill, TChunkWriter()
                         .Chunk(16, TChunkWriter().StringChunk(1, "Heal").IntegerChunk(3, 80).End())
                         .IntegerChunk(41, 2).Chunk(42, {0, 1})
                         .IntegerChunk(43, 1).Chunk(44, {1})
                         .End());
    EXPECT_EQ(skill.Sound.Name, "Heal");
    EXPECT_EQ(skill.Sound.Volume, 80);
    EXPECT_EQ(skill.Sound.Tempo, 100);
    EXPECT_EQ(skill.ConditionFlag(2), 1);
    EXPECT_EQ(skill.ConditionFlag(3), 0);
    EXPECT_EQ(skill.AttributeFlag(1), 1);
}

TEST(Skill, WritingTrimsBothFlagTables)
{
    TQelDataBase database;
    ResizeCatalog(*DbConditions, 1);
    ResizeCatalog(*DbAttributes, 9);
    TQelSkillItem skill(1);
    skill.AttributeFlags = {0, 1, 0, 0};
    skill.AttributeFlagCount = 4;
    // The count and the vector are separate fields, so a test that assigns the vector directly has
    // to keep both at the same length.
    skill.SetConditionFlagCount(3);
    skill.ConditionFlags = {1, 1, 1};
    SaveBytes(skill);
    // Nine attributes allow the whole table, so the last set flag decides its length: {0, 1, 0, 0}
    // becomes two entries. The condition flags are all set and are cut by the catalog size
    // instead.
    EXPECT_EQ(skill.AttributeFlagCount, 2);
    EXPECT_EQ(skill.ConditionFlagCount, 1);
}

}  // namespace
