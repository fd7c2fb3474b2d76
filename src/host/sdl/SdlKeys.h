#pragma once
// SDL key codes to virtual-key codes.

#include <SDL.h>

// 0 for keys without a virtual-key code.
int SdlKeyToVirtualKey(SDL_Keycode key);
