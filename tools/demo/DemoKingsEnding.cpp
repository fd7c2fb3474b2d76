// The end of the demo's story: in the forest of the field a herald slime
// bars the way and flees from its battle, the king slime holds court with a
// hidden slime, and after the victory the ending plays in the town square
// and the game returns to the title.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Switch.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

void AddMember(TQelMonGroupItem& group, int32_t monsterId, int32_t x, int32_t y, uint8_t hidden)
{
    TQelMonGroupMonsterItem& member = group.Members.AddNew();
    member.MonsterId = monsterId;
    member.X = x;
    member.Y = y;
    member.Hidden = hidden;
}

// A battle page that runs while the intro's switch is on, that is from the first turn.
TQelBattleEventPageItem& FirstTurnPage(TQelMonGroupItem& group)
{
    TQelBattleEventPageItem& page = group.BattlePages.GetOrCreate(1);
    page.Trigger.TriggerFlags = btSwitchA;
    page.Trigger.SwitchA = swIntroDone;
    return page;
}

void FillGroups()
{
    TQelMonGroupItem& herald = DbMonsterGroups->GetOrCreate(grHerald);
    herald.Name = "Herald";
    AddMember(herald, mnSlime, 160, 120, 0);
    TScriptBuilder()
        .Line(10110, 0, "The herald slime flees to its king!")
        .Line(13410, 0)
        .End()
        .Into(FirstTurnPage(herald));

    // On the first turn the court stirs: the backdrop, a flame, the hidden
    // slime, and then the king is struck down at once; later turns only wobble.
    TQelMonGroupItem& court = DbMonsterGroups->GetOrCreate(grCourt);
    court.Name = "King's court";
    AddMember(court, mnKingSlime, 160, 110, 0);
    AddMember(court, mnSlime, 250, 120, 1);
    TScriptBuilder()
        .Line(13310, 0, "", {0, swCourtStirred, 0})
        .Line(10110, 1, "The king slime wobbles.")
        .BlockEnd(1)
        .Line(23310, 0)
        .Line(10210, 1, "", {0, swCourtStirred, 0, 0})
        .Line(13210, 1, "Forest")
        .Line(13260, 1, "", {anFlame, 0, 1, 0})
        .Line(13150, 1, "", {1})
        .Line(13120, 1, "", {0, 1, 0, 5})
        .Line(13130, 1, "", {1, 0, cnPoison})
        .Line(10110, 1, "A light from the forest strikes the court!")
        .Line(13110, 1, "", {0, 1, 0, 9999, 1})
        .Line(13110, 1, "", {1, 1, 0, 9999, 1})
        .BlockEnd(1)
        .Line(23311, 0)
        .End()
        .Into(FirstTurnPage(court));
}

}  // namespace

void FillDemoKingsEndingDatabase()
{
    DbSwitchNames->GetOrCreate(swHeraldGone).Name = "Herald gone";
    DbSwitchNames->GetOrCreate(swKingBeaten).Name = "King beaten";
    DbSwitchNames->GetOrCreate(swEndingSeen).Name = "Ending seen";
    DbSwitchNames->GetOrCreate(swCourtStirred).Name = "Court stirred";
    FillGroups();
}

void AddDemoKingsEndingToTree(TQelMapTree& tree) { AddTownRoom(tree, dmEnding, "Town square", 0); }

void AddDemoKingsForest(TQelMap& field)
{
    // Touched on the forest's row: both bar the way east.
    TQelEventPageItem& herald = AddPage(AddEvent(field, evHerald, "Herald", HeraldX, KingRowY), 1, "Monsters", 0, tgTouch);
    herald.Layer = lySame;
    TScriptBuilder()
        .Line(10710, 0, "", {0, grHerald, 0, 0, 0, 0})
        .Line(10210, 0, "", {0, swHeraldGone, 0, 0})
        .Line(12320, 0)
        .End()
        .Into(herald);

    TQelEventItem& king = AddEvent(field, evKing, "King slime", KingX, KingRowY);
    TQelEventPageItem& court = AddPage(king, 1, "Monsters", 1, tgTouch);
    court.Layer = lySame;
    TScriptBuilder()
        .Line(10110, 0, "The king slime blocks the path!")
        .Line(10710, 0, "", {0, grCourt, 0, 0, 0, 0})
        .Line(10210, 0, "", {0, swKingBeaten, 0, 0})
        .Line(11010, 0, "", {-1})
        .Line(10810, 0, "", {dmEnding, 10, 7})
        .Line(11020, 0, "", {-1})
        .End()
        .Into(court);
    RequireSwitch(AddPage(king, 2, "", 0, tgAction), swKingBeaten);
}

void BuildDemoEnding(TQelMap& map)
{
    map.TileSetId = tsTown;
    SizeMap(map, 20, 15);
    Paint(map.LowerLayer, 0, 0, 20, 15, tlGrass);
    Paint(map.LowerLayer, 0, 7, 20, 8, tlPath);
    Paint(map.LowerLayer, 14, 10, 18, 12, tlFlowers);

    TQelEventPageItem& ending = AddPage(AddEvent(map, 1, "Ending", 0, 0), 1, "", 0, tgAutoStart);
    TScriptBuilder()
        .Line(11110, 0, "Sign", {1, 0, 160, 80, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0})
        .Line(11070, 0, "", {2, 1})
        .Line(10110, 0, "The king slime is beaten.")
        .Line(20110, 0, "Peace returns to Demo. The end.")
        .Line(10210, 0, "", {0, swEndingSeen, 0, 0})
        .Line(11410, 0, "", {30})
        .Line(11130, 0, "", {1})
        .Line(11070, 0, "", {0, 0})
        .Line(12510, 0)
        .End()
        .Into(ending);
}
