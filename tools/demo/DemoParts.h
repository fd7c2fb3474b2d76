#pragma once
// The pieces the demo game generator assembles.

#include <string>

class TQelMap;
class TQelMapTree;

// Fills the Db* parts of the live database root.
void FillDemoDatabase();
// The heroes, items, skills, attributes and conditions.
void FillDemoParty();
// The training dummy, the menagerie, their weapons and the battle test's third hero.
void FillDemoBattle();
// The battle skills, items and spoils (DemoBattleSpoils.cpp).
void FillDemoBattleSpoils();
void BuildDemoMapTree(TQelMapTree& tree);
void BuildDemoTown(TQelMap& map);
void BuildDemoField(TQelMap& map);
void BuildDemoGarden(TQelMap& map);
void BuildDemoHillside(TQelMap& map);
// The shrine's variable names, its tree entry, its door on the field and the map.
void NameDemoShrineIds();
void AddDemoShrineToTree(TQelMapTree& tree);
void AddDemoShrineDoor(TQelMap& field);
void BuildDemoShrine(TQelMap& map);
// The theatre event of the town, and the names of the variables it plays with.
void AddDemoTheatre(TQelMap& town);
void NameDemoTheatreVariables();
// The market (its map, its tree entry, its variable's name and the way there from the town).
void BuildDemoMarket(TQelMap& map);
void AddDemoMarketToTree(TQelMapTree& tree);
void NameDemoMarketVariables();
void AddDemoMarketEntrance(TQelMap& town);
// The message hall: its variable names and common event, its tree entry,
// its map and the town's door to it.
void FillDemoMessageHallDatabase();
void AddDemoMessageHallEntry(TQelMapTree& tree);
void BuildDemoMessageHall(TQelMap& map);
void AddDemoMessageHallDoor(TQelMap& town);
// The field's grave, sentry and shade, and the names of their variables.
void AddDemoFieldTrials(TQelMap& field);
void NameDemoFieldTrialVariables();
// Sound/*.wav and Music/*.mid for every name the game plays.
void WriteDemoAudio(const std::string& folder);
// Movie/Theatre.avi (DemoMovie.h).
void WriteDemoMovie(const std::string& folder);
// The pictures of the System, Title, GameOver, FaceSet, Monster, Backdrop,
// Panorama and Picture folders.
void WriteDemoPictures(const std::string& folder);
// MYR_RT.ini: a complete game needing no resource package, and its title.
std::string DemoIniText();
// The story's end (DemoKingsEnding.cpp): its switches and monster groups,
// its tree entry, the herald and the king in the field's forest, and the ending's map.
void FillDemoKingsEndingDatabase();
void AddDemoKingsEndingToTree(TQelMapTree& tree);
void AddDemoKingsForest(TQelMap& field);
void BuildDemoEnding(TQelMap& map);
