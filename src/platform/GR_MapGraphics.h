#pragma once
// Puts the real tile-set graphic and character-set cache into the current
// map's seams (the data layer holds them only through small interfaces), and
// gives drawing code the real objects back.

class TQelMap;
class TQelChipSetGraphic;
class TQelCharSetGraphic;

// Replaces the map's graphics by a new tile-set graphic and an empty
// character-set cache; done once, when the map object is created.
void InstallMapGraphics(TQelMap& map);
// The map's real graphics; raise when InstallMapGraphics was not called.
TQelChipSetGraphic& MapChipSetGraphic(TQelMap& map);
TQelCharSetGraphic& MapCharSetGraphic(TQelMap& map);
