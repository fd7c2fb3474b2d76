#pragma once
// The demo town's intro page taken as read: its switch turned on before the
// new game's first field frame, so the page never holds the hero. For the
// scenarios about other things than messages.

class TGameHarness;

void TakeTownIntroAsRead(TGameHarness& game);
