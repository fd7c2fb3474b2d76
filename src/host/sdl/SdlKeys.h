#pragma once
// SDL key codes to virtual-key codes.

#include <SDL.h>

// 0 for keys without a virtual-key code. A key whose symbol has none (a
// Cyrillic or Greek letter, a digit key's punctuation) is known by its place
// on the keyboard when that place holds a Latin letter or a digit, as Windows
// names such keys.
int SdlKeyToVirtualKey(const SDL_Keysym& key);
