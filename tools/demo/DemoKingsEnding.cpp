// The end of the demo's story: in the forest of the field a herald slime
// bars the way and flees from its battle, the king slime holds court with a
// hidden slime, and after the victory the ending plays in the town square
// and the game returns to the title.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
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
    const char* const variables[] = {"Ending count", "Ending days", "Ending map", "Ending X", "Ending Y", "Ending ticks"};
    for (int32_t id = varEndingCount; id <= varEndingTicks; ++id)
        DbVariableNames->GetOrCreate(id).Name = variables[id - varEndingCount];
    FillGroups();

    TQelCommonEventItem& epilogue = DbCommonEvents->GetOrCreate(ceEpilogue);
    epilogue.Name = "Epilogue";
    TScriptBuilder().Line(10110, 0, "That night all of Demo sleeps soundly.").End().Into(epilogue);
}

void AddDemoKingsEndingToTree(TQelMapTree& tree) { AddTownRoom(tree, dmEnding, "Town square", 0); }

void AddDemoKingsForest(TQelMap& field)
{
    // Touched on the forest's row: both bar the way east.
    TQelEventPageItem& herald = AddPage(AddEvent(field, evHerald, "Herald", HeraldX, KingRowY), 1, "Monsters", 0, tgTouch);
    herald.Layer = lySame;
    TScriptBuilder()
        .Line(10710, 0, "", {0, grHerald, 0, 2, 0, 0})  // its flight counts as the party's escape
        .Line(20710, 0)
        .BlockEnd(1)
        .Line(20711, 0)
        .Line(10110, 1, "The herald slime is gone.")
        .BlockEnd(1)
        .Line(20713, 0)
        .Line(10210, 0, "", {0, swHeraldGone, 0, 0})
        .Line(12320, 0)
        .End()
        .Into(herald);

    TQelEventItem& king = AddEvent(field, evKing, "King slime", KingX, KingRowY);
    TQelEventPageItem& court = AddPage(king, 1, "Monsters", 1, tgTouch);
    court.Layer = lySame;
    TScriptBuilder courtScript;
    courtScript
        .Line(11210, 0, "", {anSlash, rfEvent, 1, 0})
        .Line(10110, 0, "The king slime blocks the path!")
        .Line(10710, 0, "", {0, grCourt, 0, 0, 1, 0})
        .Line(20710, 0)
        .Line(10210, 1, "", {0, swKingBeaten, 0, 0})
        .Line(11010, 1, "", {-1})
        .Line(10220, 1, "", {0, varEndingMap, 0, 0, 0, dmEnding})
        .Line(10220, 1, "", {0, varEndingX, 0, 0, 0, 10})
        .Line(10220, 1, "", {0, varEndingY, 0, 0, 0, 7})
        .Line(10830, 1, "", {varEndingMap, varEndingX, varEndingY})
        .Line(11020, 1, "", {-1})
        .BlockEnd(1);
    DefeatEndsTheGame(courtScript).End().Into(court);
    RequireSwitch(AddPage(king, 2, "", 0, tgAction), swKingBeaten);
}

void BuildDemoEnding(TQelMap& map)
{
    map.TileSetId = tsTown;
    SizeMap(map, 20, 15);
    Paint(map.LowerLayer, 0, 0, 20, 15, tlGrass);
    Paint(map.LowerLayer, 0, 7, 20, 8, tlPath);
    Paint(map.LowerLayer, 14, 10, 18, 12, tlFlowers);

    // The elder's thanks: a face, a count to three, a question, the town's
    // celebration (timer, flash, shake, the system's new looks and sounds),
    // the hero's spot noted, the ways out opened, a look at the save screen
    // and the menu, the epilogue, and the title.
    TQelEventPageItem& ending = AddPage(AddEvent(map, 1, "Ending", 0, 0), 1, "", 0, tgAutoStart);
    TScriptBuilder endingScript;
    endingScript
        .Line(11110, 0, "Sign", {1, 0, 160, 80, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0})
        .Line(11070, 0, "", {2, 1})
        .Line(10110, 0, "The king slime is beaten.")
        .Line(20110, 0, "Peace returns to Demo. The end.")
        .Line(10210, 0, "", {0, swEndingSeen, 0, 0})
        .Line(10120, 0, "", {0, 0, 1, 0})
        .Line(10130, 0, "Faces", {0, 0, 0})
        .Line(10110, 0, "Well done! Let us count the cheers.")
        .Line(10130, 0, "", {0, 0, 0})
        .Line(10220, 0, "", {0, varEndingCount, 0, 0, 0, 0});
    CountToThree(endingScript, varEndingCount)
        .Line(12410, 0, "Three cheers; the jump skips the wait.")
        .Line(12120, 0, "", {1})
        .Line(11410, 0, "", {600})
        .Line(12110, 0, "", {1})
        .Line(12110, 0, "", {2})
        .Line(10150, 0, "", {2, varEndingDays})  // the days the journey took
        .Line(10230, 0, "", {0, 0, 30})
        .Line(10230, 0, "", {1, 0, 0, 0, 0})
        .Line(11040, 0, "", {31, 31, 31, 20, 5, 1})
        .Line(11050, 0, "", {5, 5, 10, 1})
        .Line(11320, 0, "", {rfHero, 31, 31, 0, 20, 3, 1})
        .Line(10230, 0, "", {2})
        .Line(10650, 0, "Vehicles", {0, 1})
        .Line(10660, 0, "Battle", {0, 0, 90, 100, 50})
        .Line(10670, 0, "Decision", {1, 80, 100, 50})
        .Line(10680, 0, "System", {0, 0})
        .Line(10690, 0, "", {0, 1})
        .Line(10820, 0, "", {varEndingMap, varEndingX, varEndingY})
        .Line(10850, 0, "", {0, 0, dmField, 13, 18})
        .Line(10860, 0, "", {rfEvent, 0, 1, 1})
        .Line(11740, 0, "", {30})
        .Line(11810, 0, "", {0, dmTown, 10, 12, 0, 0})
        .Line(11820, 0, "", {1})
        .Line(11830, 0, "", {dmTown, 10, 12, 0, 0})
        .Line(11840, 0, "", {1})
        .Line(11930, 0, "", {1})
        .Line(11960, 0, "", {1})
        .Line(11910, 0)
        .Line(11950, 0)
        .Line(12330, 0, "", {0, ceEpilogue, 0})
        .Line(11410, 0, "", {30})
        .Line(11130, 0, "", {1})
        .Line(11070, 0, "", {0, 0})
        .Line(12510, 0)
        .End()
        .Into(ending);

    // The townsfolk who gather to cheer.
    const char* const cheers[] = {"Hooray for the hero!", "The forest is safe again!"};
    for (int32_t i = 0; i < 2; ++i) {
        TQelEventPageItem& cheer = AddPage(AddEvent(map, 3 + i, "Townsfolk", 8 + 4 * i, 6), 1, "People", 3 + i, tgAction);
        cheer.Layer = lySame;
        TScriptBuilder().Line(10110, 0, cheers[i]).End().Into(cheer);
    }

    // The bells of the square count the frames of the ending; each run ends at once.
    TScriptBuilder()
        .Line(10220, 0, "", {0, varEndingTicks, 0, 1, 0, 1})
        .Line(12310, 0)
        .Line(11550, 0, "Bark", {100, 100, 50})
        .End()
        .Into(AddPage(AddEvent(map, 2, "Bells", 19, 0), 1, "", 0, tgParallel));
}
