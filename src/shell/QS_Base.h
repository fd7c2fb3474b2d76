#pragma once
// The base of the nine scenes.

class TQelScene {
public:
    virtual ~TQelScene() = default;
    // One frame of the scene's logic; may change the scene number.
    virtual void Update() = 0;
    // Draws the whole scene on the screen board.
    virtual void Draw() = 0;
};
