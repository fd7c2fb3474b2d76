// Everything the demo game refers to is there, so that a game played from it
// never stops on a missing record: the ids its database records, page
// conditions and scripts name, the maps and tiles its teleports and position
// commands aim at, the events and labels its scripts name, and the case blocks
// its battle commands can actually reach.

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_ChipSet.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Item.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

const std::string BuiltDemo = MYR_BUILT_DEMO_FOLDER;

// Holds the loaded demo and the checks that the tests share. A fresh fixture is built for each
// test. The helpers take a text that says where the reference stands, and a failed check reports
// it and lets the test go on to further references. Page and Script call the smaller helpers for
// each id they find, so a new kind of reference normally needs only a new case there.
class DemoReferencesTest : public testing::Test {
protected:
    DemoReferencesTest()
    {
        Database.Load(BuiltDemo);
        Tree.Load(BuiltDemo);
        // Only entries with a map file are kept, so looking up an area in Maps fails just like
        // looking up an unknown map.
        for (int i = 0; i < Tree.Count(); ++i) {
            const TQelMapTreeItem& entry = *Tree.ItemByIndex(i);
            if (entry.IsArea()) continue;
            auto map = std::make_unique<TQelMap>();
            map->LoadMap(BuiltDemo, entry.Id);
            Maps[entry.Id] = std::move(map);
        }
    }

    // An id passes if it lies in the demo's basic range, 1 to SwitchCount, or if a switch name
    // record has it. The second way covers the ids added beyond that range. An id of 0 is outside
    // the range and needs a record to pass.
    void Switch(int32_t id, const std::string& where) const
    {
        EXPECT_TRUE((id >= 1 && id <= SwitchCount) || DbSwitchNames->FindById(id)) << where << ": switch " << id;
    }
    // Works like Switch, with the range 1 to VariableCount and the variable names.
    void Variable(int32_t id, const std::string& where) const
    {
        EXPECT_TRUE((id >= 1 && id <= VariableCount) || DbVariableNames->FindById(id)) << where << ": variable " << id;
    }
    // A template, so that one check serves all catalogs that offer FindById. The kind is used only
    // in the failure message.
    template <class TCatalogType>
    void Record(const TCatalogType& catalog, int32_t id, const char* kind, const std::string& where) const
    {
        EXPECT_NE(catalog.FindById(id), nullptr) << where << ": " << kind << " " << id;
    }
    // A tile of a map that has a file (not an area).
    void Position(int32_t mapId, int32_t x, int32_t y, const std::string& where) const
    {
        auto found = Maps.find(mapId);
        // The iterator is dereferenced next, so an unknown map has to end this helper. The caller
        // continues with its other checks.
        ASSERT_NE(found, Maps.end()) << where << ": map " << mapId;
        const TQelMap& map = *found->second;
        // Coordinates count from 0: on a map 20 tiles wide, x may be 0 to 19.
        EXPECT_TRUE(x >= 0 && x < map.Width && y >= 0 && y < map.Height)
            << where << ": (" << x << ", " << y << ") on map " << mapId;
    }
    // The hero, a vehicle, the running event, or an event of the script's map.
    void Character(int32_t ref, const TQelMap* map, const std::string& where) const
    {
        // These five references do not depend on the map's event list, so they are accepted even
        // where no map is given, as in common events and battle pages.
        if (ref >= 10001 && ref <= 10005) return;
        ASSERT_NE(map, nullptr) << where << ": character " << ref << " outside a map";
        EXPECT_NE(map->Events.FindById(ref), nullptr) << where << ": event " << ref;
    }

    // Checks the conditions, graphic, move route and script of one event page. A condition's id
    // counts only while its bit in the mask is set, so leftover ids in unused conditions do no
    // harm.
    void Page(const TQelEventPageItem& page, const TQelMap& map, int32_t eventId, const std::string& where) const
    {
        const TQelEventCondition& c = page.Condition;
        if (c.ConditionMask & 1) Switch(c.SwitchA, where);
        if (c.ConditionMask & 2) Switch(c.SwitchB, where);
        if (c.ConditionMask & 4) Variable(c.VariableId, where);
        if (c.ConditionMask & 8) Record(*DbItems, c.ItemId, "item", where);
        if (c.ConditionMask & 16) Record(*DbHeroes, c.HeroId, "hero", where);
        // Without a character set the index stands for an upper-layer chip, so it must lie within
        // 0 to UpperChipCount - 1.
        if (page.CharSetName.empty()) {
            EXPECT_TRUE(page.CharIndex >= 0 && page.CharIndex < UpperChipCount) << where << ": tile graphic";
        }
        for (int32_t i = 0; i < page.MoveRoute.Count(); ++i) {
            const TQelMoveRouteItem& command = page.MoveRoute.Command(i);
            // Of the route commands, only 32 and 33 have their switch id checked.
            if (command.CommandCode == 32 || command.CommandCode == 33) Switch(command.SwitchId, where);
        }
        Script(page.Lines, &map, eventId, where);
    }

    // Every line's references; map and eventId are the map and the event the
    // script runs on (none and 0 for common events and battle pages).
    void Script(const TQelEventScriptList& lines, const TQelMap* map, int32_t eventId, const std::string& where) const
    {
        // Labels are gathered in a pass of their own, because a jump may aim at a label further
        // down that the main loop has not reached yet.
        std::set<int32_t> labels;
        for (int32_t i = 0; i < lines.Count(); ++i)
            if (lines.Line(i).CommandCode == 12110) labels.insert(lines.Line(i).GetParam(0));
        for (int32_t i = 0; i < lines.Count(); ++i) {
            const TQelEventScriptLine& line = lines.Line(i);
            // Shortens the parameter reads below; p(0) is the first parameter of the current line.
            auto p = [&](int32_t k) { return line.GetParam(k); };
            std::ostringstream at;
            // Puts the line index and command code into the message, so that a failure can be
            // found in a long script.
            at << where << " line " << i << " (" << line.CommandCode << ")";
            std::string w = at.str();
            switch (line.CommandCode) {
            case 10150: Variable(p(1), w); break;
            case 10210:
            case 10220:
                // With p(0) == 1 the command works on a range and both its ends are checked:
                // parameters 1, 5, 9 look up 5 and 9. Otherwise only p(1) is looked up as an id.
                for (int32_t id : p(0) == 1 ? std::vector<int32_t>{p(1), p(2)} : std::vector<int32_t>{p(1)})
                    line.CommandCode == 10210 ? Switch(id, w) : Variable(id, w);
                // For 10220, p(4) tells what p(5) is: a variable for 1 and 2, an item for 4, a
                // hero for 5 and a character for 6. Other values leave p(5) unchecked, since it is
                // then not treated as a reference.
                if (line.CommandCode == 10220 && (p(4) == 1 || p(4) == 2)) Variable(p(5), w);
                if (line.CommandCode == 10220 && p(4) == 4) Record(*DbItems, p(5), "item", w);
                if (line.CommandCode == 10220 && p(4) == 5) Record(*DbHeroes, p(5), "hero", w);
                if (line.CommandCode == 10220 && p(4) == 6) Character(p(5), map, w);
                break;
            // p(2) is taken as an item id only when p(1) is 0. The hero command after it follows
            // the same rule.
            case 10320: if (p(1) == 0) Record(*DbItems, p(2), "item", w); break;
            case 10330: if (p(1) == 0) Record(*DbHeroes, p(2), "hero", w); break;
            case 10410: case 10420: case 10430: case 10440: case 10450: case 10460: case 10470: case 10480:
            case 10490: case 10500:
                // The commands of this group share their first two parameters: p(1) is a hero id
                // only when p(0) is 1. What follows differs by code, so each extra reference tests
                // the code first.
                if (p(0) == 1) Record(*DbHeroes, p(1), "hero", w);
                if (line.CommandCode == 10440 && p(3) == 0) Record(*DbSkills, p(4), "skill", w);
                // Both p(2) and p(3) must be 0 before p(4) is looked up as an item.
                if (line.CommandCode == 10450 && p(2) == 0 && p(3) == 0) Record(*DbItems, p(4), "item", w);
                if (line.CommandCode == 10480) Record(*DbConditions, p(3), "condition", w);
                if (line.CommandCode == 10500 && p(6) != 0) Variable(p(7), w);
                break;
            case 10610: case 10620: case 10630: case 10640: case 10740: Record(*DbHeroes, p(0), "hero", w); break;
            case 10710:
                if (p(0) == 0) Record(*DbMonsterGroups, p(1), "monster group", w);
                // An escape case runs only when escaping does not end the frame,
                // a defeat case only when a defeat goes on.
                if (CaseHasBlock(lines, i, 20711)) {
                    EXPECT_EQ(p(3), 2) << w << ": escape case unreachable";
                }
                // As with the escape case, a case line with nothing inside it is not judged, so an
                // empty defeat case may stand even where p(4) is 0.
                if (CaseHasBlock(lines, i, 20712)) {
                    EXPECT_NE(p(4), 0) << w << ": defeat case unreachable";
                }
                break;
            case 10720:
                // The goods start at p(4) and run to the end of the line, so a line with seven
                // parameters offers the items in p(4), p(5) and p(6).
                for (int32_t k = 4; k < line.ParamCount(); ++k) Record(*DbItems, p(k), "item", w);
                break;
            case 10810: Position(p(0), p(1), p(2), w); break;
            case 10820: case 10830: for (int32_t k = 0; k < 3; ++k) Variable(p(k), w); break;
            case 10850: if (p(1) == 0) Position(p(2), p(3), p(4), w); break;
            case 10860:
                Character(p(0), map, w);
                // The target lies on the map the script runs on. Common events and battle pages
                // have no such map, so there is nothing to measure the position against.
                if (p(1) == 0 && map != nullptr) Position(map->Id, p(2), p(3), w);
                break;
            case 10870: Character(p(0), map, w); Character(p(1), map, w); break;
            case 10910: case 10920:
                if (p(0) == 0 && map != nullptr) Position(map->Id, p(1), p(2), w);
                // The variable is needed whichever way the position is given, so it is checked
                // outside the condition above.
                Variable(p(3), w);
                break;
            case 11210: Record(*DbAnimations, p(0), "animation", w); Character(p(1), map, w); break;
            case 11320: case 11330: Character(p(0), map, w); break;
            case 11610: Variable(p(0), w); break;
            case 11710: Record(*DbTileSets, p(0), "tile set", w); break;
            case 11750:
                // The substitution tables hold chip numbers, not tile ids.
                for (int32_t k : {1, 2}) EXPECT_TRUE(p(k) >= 0 && p(k) < UpperChipCount) << w << ": chip " << p(k);
                break;
            case 11810:
                if (p(0) == 0) Position(p(1), p(2), p(3), w);
                // p(5) counts as a switch only when p(4) is not 0, and only for the kind of target
                // that p(0) == 0 selects.
                if (p(0) == 0 && p(4) != 0) Switch(p(5), w);
                break;
            case 11830:
                // This command has no leading kind parameter, so the map id stands at p(0) and the
                // later parameters sit one place earlier than in 11810.
                Position(p(0), p(1), p(2), w);
                if (p(3) != 0) Switch(p(4), w);
                break;
            case 12010:
                // p(0) selects the kind of condition and with it the catalog that p(1) belongs to.
                // Kinds without a line here have no reference checked.
                if (p(0) == 0) Switch(p(1), w);
                if (p(0) == 1) Variable(p(1), w);
                // The second operand is a variable only when p(2) is not 0, so a plain number in
                // p(3) is not mistaken for an id.
                if (p(0) == 1 && p(2) != 0) Variable(p(3), w);
                if (p(0) == 4) Record(*DbItems, p(1), "item", w);
                if (p(0) == 5) Record(*DbHeroes, p(1), "hero", w);
                if (p(0) == 6) Character(p(1), map, w);
                break;
            // The label must be in the same script, since the set was filled from these lines
            // only.
            case 12120: EXPECT_TRUE(labels.count(p(0))) << w << ": label " << p(0); break;
            case 12330:
                if (p(0) == 0) Record(*DbCommonEvents, p(1), "common event", w);
                if (p(0) == 1) {
                    ASSERT_NE(map, nullptr) << w;
                    // 10005 stands for the running event, so it is replaced by eventId before the
                    // lookup. Other values are used as event ids of this map.
                    const TQelEventItem* event = map->Events.FindById(p(1) == 10005 ? eventId : p(1));
                    // The event is dereferenced next, so a missing one ends the check of this
                    // script and its later lines are not examined.
                    ASSERT_NE(event, nullptr) << w << ": event " << p(1);
                    EXPECT_NE(event->Pages.FindById(p(2)), nullptr) << w << ": page " << p(2);
                }
                break;
            case 13130: Record(*DbConditions, p(2), "condition", w); break;
            case 13260: Record(*DbAnimations, p(0), "animation", w); break;
            case 13310:
                if (p(0) == 0) Switch(p(1), w);
                if (p(0) == 1) Variable(p(1), w);
                break;
            }
        }
    }

    // The case line of that code among those following line i has lines of its own.
    static bool CaseHasBlock(const TQelEventScriptList& lines, int32_t i, int32_t caseCode)
    {
        // Case lines stand at the same indent as their battle command, and the lines of a case
        // stand deeper. With the command at indent 0, a 20711 line at 0 followed by a command at 1
        // has a block; followed directly by 20712 at 0 it has none.
        int32_t indent = lines.Line(i).Indent;
        // The loop stops one line early because the line after j is read below.
        for (int32_t j = i + 1; j + 1 < lines.Count(); ++j) {
            const TQelEventScriptLine& line = lines.Line(j);
            // A smaller indent means that the block around the battle command has ended, so no
            // further case can belong to it.
            if (line.Indent < indent) return false;
            if (line.Indent > indent) continue;
            // At the same indent only the codes 20710 to 20713 continue the command. Anything else
            // is the next command, and stopping here keeps the cases of a later battle from being
            // counted for this one.
            if (line.CommandCode < 20710 || line.CommandCode > 20713) return false;
            if (line.CommandCode == caseCode)
                return lines.Line(j + 1).Indent > indent && lines.Line(j + 1).CommandCode != 0;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the maps go first and the database last.
    TQelDataBase Database;
    TQelMapTree Tree;
    std::map<int32_t, std::unique_ptr<TQelMap>> Maps;
};

TEST_F(DemoReferencesTest, DatabaseRecordsNameRecordsThatExist)
{
    for (int i = 0; i < DbHeroes->Count(); ++i) {
        const TQelPlayerItem& hero = *DbHeroes->ItemByIndex(i);
        std::string w = "hero " + hero.Name;
        // An equipment id of 0 means an empty slot. The unarmed animation below has no such
        // exception and must exist for each hero.
        for (uint16_t item : hero.InitialEquipmentIds)
            if (item != 0) Record(*DbItems, item, "item", w);
        Record(*DbAnimations, hero.UnarmedAnimation, "animation", w);
        for (int l = 0; l < hero.Learning.Count(); ++l)
            Record(*DbSkills, hero.Learning.ItemByIndex(l)->SkillId, "skill", w);
    }
    for (int i = 0; i < DbItems->Count(); ++i) {
        const TQelItemItem& item = *DbItems->ItemByIndex(i);
        std::string w = "item " + item.Name;
        // The item type decides which fields are references. An animation id left in an item that
        // is not a weapon is ignored.
        if (item.ItemType == itWeapon) Record(*DbAnimations, item.BattleAnimation, "animation", w);
        if (item.ItemType == itSkillBook || item.ItemType == itSkillItem) Record(*DbSkills, item.SkillId, "skill", w);
        if (item.ItemType == itSwitchItem) Switch(item.SwitchId, w);
    }
    for (int i = 0; i < DbSkills->Count(); ++i) {
        const TQelSkillItem& skill = *DbSkills->ItemByIndex(i);
        if (skill.SkillType == stSwitch) Switch(skill.SwitchId, "skill " + skill.Name);
        // An animation is required to exist only for skills of type 0, and there 0 means that none
        // is set.
        if (skill.BattleAnimation != 0 && skill.SkillType == 0)
            Record(*DbAnimations, skill.BattleAnimation, "animation", "skill " + skill.Name);
    }
    for (int i = 0; i < DbMonsters->Count(); ++i) {
        const TQelMonsterItem& monster = *DbMonsters->ItemByIndex(i);
        std::string w = "monster " + monster.Name;
        if (monster.DropItem != 0) Record(*DbItems, monster.DropItem, "item", w);
        for (int a = 0; a < monster.Actions.Count(); ++a) {
            const TQelMonsterActItem& act = *monster.Actions.ItemByIndex(a);
            // The action kind selects the id that matters. The switches set after the action are
            // checked separately, because they do not depend on the kind.
            if (act.ActionKind == akSkill) Record(*DbSkills, act.SkillId, "skill", w);
            if (act.ActionKind == akTransform) Record(*DbMonsters, act.TransformInto, "monster", w);
            if (act.ConditionType == acSwitch) Switch(act.ConditionSwitch, w);
            if (act.SwitchOnAfter) Switch(act.SwitchOnId, w);
            if (act.SwitchOffAfter) Switch(act.SwitchOffId, w);
        }
    }
    for (int g = 0; g < DbMonsterGroups->Count(); ++g) {
        const TQelMonGroupItem& group = *DbMonsterGroups->ItemByIndex(g);
        std::string w = "group " + group.Name;
        for (int m = 0; m < group.Members.Count(); ++m)
            Record(*DbMonsters, group.Members.ItemByIndex(m)->MonsterId, "monster", w);
        for (int p = 0; p < group.BattlePages.Count(); ++p) {
            const TQelBattleEventPageItem& page = *group.BattlePages.ItemByIndex(p);
            const TQelBattleEventTrigger& t = page.Trigger;
            if (t.TriggerFlags & btSwitchA) Switch(t.SwitchA, w);
            if (t.TriggerFlags & btSwitchB) Switch(t.SwitchB, w);
            if (t.TriggerFlags & btVariable) Variable(t.VariableId, w);
            // MonsterIndex is a position in the group and not a monster id: with three members it
            // may be 0, 1 or 2.
            if (t.TriggerFlags & btMonsterHp) {
                EXPECT_LT(t.MonsterIndex, group.Members.Count()) << w;
            }
            if (t.TriggerFlags & btHeroHp) Record(*DbHeroes, t.HeroId, "hero", w);
            // Battle pages run without a map, so a script here that names a map event, or calls
            // one, fails.
            Script(page.Lines, nullptr, 0, w + " page " + std::to_string(page.Id));
        }
    }
    // There is no exception for 0 here, so each stored party place must name a hero.
    for (uint16_t hero : DbSystem->InitialParty) Record(*DbHeroes, hero, "hero", "initial party");
    for (int i = 0; i < DbCommonEvents->Count(); ++i) {
        const TQelCommonEventItem& common = *DbCommonEvents->ItemByIndex(i);
        if (common.UseSwitch) Switch(common.ConditionSwitch, "common event " + common.Name);
        Script(common.Lines, nullptr, 0, "common event " + common.Name);
    }
}

TEST_F(DemoReferencesTest, TheTreeAndTheMapsPointAtTilesThatExist)
{
    // Without maps the loop over them at the end would pass without checking anything.
    ASSERT_FALSE(Maps.empty());
    const TQelMapStartPosition& start = Tree.StartPosition;
    // All four starting places must lie on a map with a file, the vehicles included, so none of
    // them may be left unset.
    Position(start.PartyMapId, start.PartyX, start.PartyY, "party start");
    Position(start.BoatMapId, start.BoatX, start.BoatY, "boat start");
    Position(start.ShipMapId, start.ShipX, start.ShipY, "ship start");
    Position(start.AirshipMapId, start.AirshipX, start.AirshipY, "airship start");
    for (int i = 0; i < Tree.Count(); ++i) {
        const TQelMapTreeItem& entry = *Tree.ItemByIndex(i);
        // Encounters are checked before the area test, as both maps and areas can have them.
        for (int e = 0; e < entry.Encounters.Count(); ++e)
            Record(*DbMonsterGroups, entry.Encounters.ItemByIndex(e)->GroupId, "monster group", entry.Name);
        if (entry.IsArea()) {
            // An area's rectangle is measured on its parent map. If its first and last tiles lie
            // on that map, the tiles between them do too.
            Position(entry.ParentId, entry.AreaRect.Left, entry.AreaRect.Top, entry.Name);
            // Right and Bottom are one past the last tile, hence the - 1: Left 5 and Right 10
            // cover the columns 5 to 9.
            Position(entry.ParentId, entry.AreaRect.Right - 1, entry.AreaRect.Bottom - 1, entry.Name);
        }
    }
    for (const auto& [id, map] : Maps) {
        Record(*DbTileSets, map->TileSetId, "tile set", "map " + std::to_string(id));
        for (int e = 0; e < map->Events.Count(); ++e) {
            const TQelEventItem& event = *map->Events.ItemByIndex(e);
            std::string w = "map " + std::to_string(id) + " event " + event.Name;
            // The event itself must stand on a tile of its map, apart from what its pages refer
            // to.
            Position(id, event.X, event.Y, w);
            for (int p = 0; p < event.Pages.Count(); ++p) {
                const TQelEventPageItem& page = *event.Pages.ItemByIndex(p);
                // The event's id is passed along so that Script can resolve a call to the running
                // event's own pages.
                Page(page, *map, event.Id, w + " page " + std::to_string(page.Id));
            }
        }
    }
}

}  // namespace
