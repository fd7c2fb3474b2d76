#pragma once
// Program-wide values set once at start-up from the command words and the game folder.

#include <string>

class TQelMap;
class TQelMapTree;

extern std::string GameFolderName;  // the game folder's own name
extern bool IsBattleTest;           // command word 1 is "BattleTest"
extern bool IsTestPlay;             // battle test, or command word 1 is "KWILMARO"
extern bool ShowLogos;              // not test play; the title clears it after the logos
extern bool ShowTitle;              // command word 2 is not "HideTitle"
extern bool ExeReadOnly;            // the game folder is not writable: saves go elsewhere

// The map tree and the current map record, owned by the main form; the live
// map and the hero read them.
extern TQelMapTree* MapTree;
extern TQelMap* CurrentMap;
