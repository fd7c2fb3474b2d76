// The town's theatre: a stage that plays the demo's movie in a fixed
// rectangle and in one taken from two variables, then reads the key held as
// the show ends, without waiting.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoMovie.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "data/QD_Variable.h"
#include "support/ScriptBuilder.h"

void NameDemoTheatreVariables()
{
    DbVariableNames->GetOrCreate(varMovieX).Name = "Movie x";
    DbVariableNames->GetOrCreate(varMovieY).Name = "Movie y";
    DbVariableNames->GetOrCreate(varHeldKey).Name = "Held key";
}

void AddDemoTheatre(TQelMap& town)
{
    TQelEventItem& stage = AddEvent(town, evTheatre, "Theatre", TheatreX, TheatreY);
    TQelEventPageItem& show = AddPage(stage, 1, "Objects", 2, tgAction);
    show.Layer = lySame;
    TScriptBuilder()
        .Line(11560, 0, DemoMovieName, {0, 80, 60, 160, 120})
        .Line(10220, 0, "", {0, varMovieX, varMovieX, 0, 0, 16})
        .Line(10220, 0, "", {0, varMovieY, varMovieY, 0, 0, 8})
        .Line(11560, 0, DemoMovieName, {1, varMovieX, varMovieY, 96, 72})
        .Line(11610, 0, "", {varHeldKey, 0, 1, 1, 1})
        .End()
        .Into(show);
}
