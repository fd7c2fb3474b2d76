/*
 * Builds the whole demo game folder in one pass. The database is filled and written first, then
 * the map tree, then each map in turn, and last the pictures, sound, movie and ini text. Each map
 * is a local object that its builder fills before it is written.
 */
#include "DemoGame.h"

#include "DemoGraphics.h"
#include "DemoIds.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/FileOutput.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "support/DatabaseImage.h"
#include "support/MapFiles.h"

#include <filesystem>

std::string DemoIniText()
{
    return "[MYR_RT]\r\n"
           "GameTitle=Myr Demo\r\n"
           "FullPackageFlag=1\r\n";
}

void WriteDemoGame(const std::string& folder)
{
    // File names are joined straight onto the path, so "out" becomes "out/" while "out/" stays; an
    // empty folder stays empty instead of turning into the root "/".
    std::string path = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::filesystem::create_directories(path);

    // The root resets every part before the demo fills it.
    TQelDataBase database;
    FillDemoDatabase();
    NameDemoShrineIds();
    // Takes no argument because it fills the database through globals such as DbSwitchNames, so
    // the database object must already exist.
    FillDemoKingsEndingDatabase();
    WriteDatabaseFile(path);

    TQelMapTree tree;
    BuildDemoMapTree(tree);
    AddDemoShrineToTree(tree);
    AddDemoKingsEndingToTree(tree);
    WriteMapTreeFile(path, tree);

    TQelMap town(dmTown);
    BuildDemoTown(town);
    AddDemoTheatre(town);
    AddDemoMessageHallDoor(town);
    WriteMapFile(path, town);
    TQelMap field(dmField);
    BuildDemoField(field);
    AddDemoShrineDoor(field);
    AddDemoKingsForest(field);
    // Additions must come before the write below, or the field's file would lack them.
    AddDemoFieldTrials(field);
    WriteMapFile(path, field);
    TQelMap garden(dmGarden);
    BuildDemoGarden(garden);
    WriteMapFile(path, garden);
    TQelMap hillside(dmHillside);
    BuildDemoHillside(hillside);
    WriteMapFile(path, hillside);
    TQelMap market(dmMarket);
    BuildDemoMarket(market);
    WriteMapFile(path, market);
    TQelMap shrine(dmShrine);
    BuildDemoShrine(shrine);
    WriteMapFile(path, shrine);
    TQelMap hall(dmMessageHall);
    BuildDemoMessageHall(hall);
    WriteMapFile(path, hall);
    TQelMap ending(dmEnding);
    BuildDemoEnding(ending);
    WriteMapFile(path, ending);

    WriteDemoPictures(path);
    WriteDemoAudio(path);
    WriteDemoMovie(path);

    WriteDemoGraphics(path);

    std::string ini = DemoIniText();
    WriteWholeFile(path + "MYR_RT.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
}
