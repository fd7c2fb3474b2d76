/*
 * Gives the program-wide values their defaults until start-up sets them.
 */
#include "game/GameDataUnit.h"

std::string GameFolderName;
bool IsBattleTest = false;
bool IsTestPlay = false;
bool ShowLogos = false;
bool ShowTitle = false;
bool ExeReadOnly = false;
TQelMapTree* MapTree = nullptr;
TQelMap* CurrentMap = nullptr;
