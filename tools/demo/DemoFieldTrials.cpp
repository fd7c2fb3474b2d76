// Three stones at the south of the field that put the game's endings to the
// test: a grave that ends the journey when the party says yes to resting
// there, a sentry whose talk ends when the party runs from his slimes (the
// line after the battle never runs), and a shade that darkens the field
// before its battle, so that the field comes back dark until the shade's
// script shows it again.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "data/QD_Variable.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

enum : int32_t {
    cmMessage = 10110,
    cmChoices = 10140,
    cmChoiceCase = 20140,
    cmChoicesEnd = 20141,
    cmVariable = 10220,
    cmBattle = 10710,
    cmEraseScreen = 11010,
    cmShowScreen = 11020,
    cmGameOver = 12420,
};

TQelEventPageItem& Stone(TQelMap& field, int32_t id, const char* name, int32_t x, int32_t index)
{
    TQelEventPageItem& page = AddPage(AddEvent(field, id, name, x, TrialsY), 1, "Objects", index, tgAction);
    page.Layer = lySame;
    return page;
}

// The slimes, fought with a first strike so that running away never fails.
TScriptBuilder& FightSlimes(TScriptBuilder& script, int32_t escapeKind)
{
    return script.Line(cmBattle, 0, "", {0, grSlimes, 0, escapeKind, 0, 1});
}

// A plain assignment of 1.
TScriptBuilder& Mark(TScriptBuilder& script, int32_t variable)
{
    return script.Line(cmVariable, 0, "", {0, variable, 0, 0, 0, 1});
}

}  // namespace

void AddDemoFieldTrials(TQelMap& field)
{
    TScriptBuilder()
        .Line(cmMessage, 0, "Here lies a tired traveller. Rest beside him?")
        .Line(cmChoices, 0, "", {2})
        .Line(cmChoiceCase, 0, "Yes", {0})
        .Line(cmGameOver, 1)
        .BlockEnd(1)
        .Line(cmChoiceCase, 0, "No", {1})
        .BlockEnd(1)
        .Line(cmChoicesEnd, 0)
        .End()
        .Into(Stone(field, evGrave, "Grave", GraveX, 0));

    TScriptBuilder sentry;
    FightSlimes(sentry, 1);  // running away ends the talk
    Mark(sentry, varSentryAfterBattle).End().Into(Stone(field, evSentry, "Sentry", SentryX, 1));

    TScriptBuilder shade;
    shade.Line(cmEraseScreen, 0, "", {-1});
    FightSlimes(shade, 2);  // running away runs the line after the battle
    Mark(shade, varShadeAfterBattle).Line(cmShowScreen, 0, "", {-1}).End().Into(
        Stone(field, evShade, "Shade", ShadeX, 2));
}

void NameDemoFieldTrialVariables()
{
    DbVariableNames->GetOrCreate(varSentryAfterBattle).Name = "After the sentry's battle";
    DbVariableNames->GetOrCreate(varShadeAfterBattle).Name = "After the shade's battle";
}
