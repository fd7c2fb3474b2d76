#include "support/ResetGame.h"

#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "support/DatabaseImage.h"
#include "support/MapFiles.h"

void WriteResetGameFiles(const std::string& folder)
{
    WriteResetDatabaseFile(folder);
    TQelMapTree tree;
    tree.GetOrCreate(0);  // the tree's root, where walks up the tree end
    tree.GetOrCreate(1);
    tree.StartPosition.PartyMapId = 1;
    WriteMapTreeFile(folder, tree);
    TQelMap map(1);
    WriteMapFile(folder, map);
}
