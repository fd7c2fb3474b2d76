#pragma once
// What the field scene will do each frame, in its simplest form, for the
// whole-program scenarios that run before it exists: the characters'
// updates and a drawing of both layers with the characters between them.

// Every character of the live map updated once, in list order.
void UpdateCharacters();
// The lower layer, the characters by layer and screen position, the upper layer.
void DrawMap();
