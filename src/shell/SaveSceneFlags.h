#pragma once
// How the save and load screen (scene 5) is to run, set by whoever switches
// to it: save or load, and whether it goes back to the menu afterwards.
// The screen's reset clears them; the menu reads BackToMenu to put its
// cursor back on Save.

struct TSaveSceneFlags {
    bool SaveMode = false;
    bool BackToMenu = false;
};

extern TSaveSceneFlags SaveSceneFlags;
