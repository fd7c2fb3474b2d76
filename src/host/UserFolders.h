#pragma once
// The player's folders in the user's home, after the XDG base-directory rules.
// Each ends in '/'; "" when neither the XDG variable nor HOME is set.

#include <string>

std::string UserConfigFolder();  // $XDG_CONFIG_HOME/myr-rt/, default ~/.config/myr-rt/
std::string UserDataFolder();    // $XDG_DATA_HOME/myr-rt/, default ~/.local/share/myr-rt/
std::string UserHomeFolder();    // $HOME/

// Creates the folder and its missing parents; false when it cannot.
bool MakeFolders(const std::string& path);
