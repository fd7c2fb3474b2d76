#include "support/ResetGame.h"

#include "data/QD_MapTree.h"
#include "support/DatabaseImage.h"
#include "support/MapFiles.h"

void WriteResetGameFiles(const std::string& folder)
{
    WriteResetDatabaseFile(folder);
    TQelMapTree tree;
    WriteMapTreeFile(folder, tree);
}
