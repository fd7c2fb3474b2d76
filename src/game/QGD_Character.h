#pragma once
// Everything that stands or walks on the current map (the hero, the vehicles
// and the map event states): tile position with smooth moves in 1/256 of a
// tile, directions and facings, speeds and rest times, jumps, collisions and
// the movement test, the step animation, screen position, flash and drawing,
// the move-route runner, and the chunks that store a character in a save.

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/QD_MoveRoute.h"

enum TQelgDirection : uint8_t {
    dirUp, dirRight, dirDown, dirLeft, dirUpRight, dirDownRight, dirDownLeft, dirUpLeft
};
enum TQelgLayer : uint8_t { lyBelowHero, lySameAsHero, lyAboveHero };
enum TQelgAnimType : uint8_t {
    atStandard, atContinuous, atFixedDirection, atFixedContinuous, atFixedGraphic, atSpin
};
// The edge a step crosses: the bit number of its pass flag.
enum TQelgPassDir : uint8_t { pdDown, pdLeft, pdRight, pdUp, pdNone };

// The from-x that marks a jump: there is no tile to leave.
constexpr int32_t JumpOrigin = 2147483647;

// The tile offset of one step in a direction; none for directions above 7.
struct TQelgStep {
    int32_t Dx, Dy;
};
TQelgStep StepOfDirection(int32_t direction);

// Tables by speed 1..6 and frequency 1..8; out-of-range values are held to the
// nearest end.
int32_t StepOfSpeed(int32_t speed);
int32_t JumpStepOfSpeed(int32_t speed);
int32_t StopTimeOfFrequency(int32_t frequency);

class TQelgCharacter : public TCatalogItem {
public:
    explicit TQelgCharacter(int32_t id = 0);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;

    virtual bool IsOnScreen();
    virtual bool CollidesWith(TQelgCharacter& other, bool blockHeroLayer);
    virtual bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    virtual void Move(int32_t direction);
    virtual void Advance(int32_t amount);
    virtual void UpdateAnimation();
    virtual void DecideNextMove() = 0;
    virtual void UpdateFacing();
    virtual void SetGraphic(const std::string& name, int32_t index);
    virtual void SetPosition(int32_t mapId, int32_t x, int32_t y);
    virtual void Update();
    virtual void Draw();

    void SetHidden(bool value);
    void SetFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames);

    // Each sets MoveDirection only.
    void FaceToward(int32_t x, int32_t y);
    void TurnLeft();
    void TurnRight();
    void TurnAround();
    void TurnRandom90();
    void FaceRandom();
    void FaceHero();
    void FaceAwayFromHero();

    // The sprite's anchor on the screen: horizontal centre and bottom edge.
    int32_t ScreenX() const;
    int32_t ScreenY() const;
    int32_t TerrainHere() const;
    int32_t TerrainDrawMode() const;
    int32_t JumpHeight() const;
    bool SharesTileWith(const TQelgCharacter& other) const;
    // The upper tile a sprite without a character set shows.
    int32_t SpriteTileId() const;
    TQelgPassDir PassDirBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void JumpTo(int32_t x, int32_t y);

    // Move routes. RunRoute runs as many commands as fit in this frame; the
    // position belongs to the caller (ForcedIndex, or a page's route position).
    void RunRoute(const TQelMoveRoute& route, int32_t& position, bool forced);
    void SetForcedRoute(const uint8_t* data, size_t length, int32_t frequency, bool repeat, bool skippable);
    void EndForcedRoute();

    // Chunks 1 to 85 of the save format.
    uint8_t Active = 1;
    int32_t MapId = 0, X = 0, Y = 0;  // during a move already the target tile
    uint8_t MoveDirection = dirDown;
    uint8_t Facing = dirDown;
    int32_t Frame = 1;
    int32_t Transparency = 0;
    int32_t MoveLeft = 0;  // 1/256 of a tile still to go
    int32_t Frequency = 2;
    int32_t SavedFrequency = 0;  // not saved
    uint8_t Layer = lySameAsHero;
    uint8_t NoOverlap = 0;
    uint8_t AnimationType = atStandard;
    uint8_t FacingLocked = 0;
    int32_t Speed = 3;
    TQelMoveRoute ForcedRoute;
    uint8_t ForcedActive = 0;
    int32_t ForcedIndex = 0;
    uint8_t ForcedDone = 0;
    uint8_t Hidden = 0;
    uint8_t RouteThrough = 0;
    uint8_t AnimationStopped = 0;
    uint8_t Through = 0;
    int32_t StopCounter = 0;
    int32_t AnimationCounter = 0;
    int32_t StopLimit = 0;
    uint8_t Jumping = 0;
    int32_t JumpStartX = 0, JumpStartY = 0;
    uint8_t Paused = 0;
    uint8_t Flying = 0;
    std::string CharSet;  // empty: the sprite is upper tile CharIndex + 10000
    int32_t CharIndex = 0;
    uint8_t Updated = 0;
    int32_t FlashRed = 100, FlashGreen = 100, FlashBlue = 100;
    double FlashLevel = 0;
    int32_t FlashFrames = 0;

protected:
    // Whether a character on the tile stops this one; each there is updated
    // first, so one about to leave lets it in.
    bool BlockedByCharacterAt(int32_t x, int32_t y, bool blockHeroLayer);
    // The character-set cell at the sprite anchor; the cached sheet is shared,
    // so without the character's flash its flash is cleared.
    void DrawSprite(int32_t x, int32_t y, bool withFlash);

private:
    // One route command at the position; the saved direction and facing are
    // those from before it.
    void RunRouteCommand(const TQelMoveRoute& route, int32_t& position, uint8_t savedDirection,
                         uint8_t savedFacing, bool& stop);
    void RunMovement(const TQelMoveRoute& route, int32_t& position, uint8_t savedDirection, uint8_t savedFacing,
                     bool forward);
    void RunTurn(int32_t code, int32_t& position);
    void RunJumpSection(const TQelMoveRoute& route, int32_t& position, uint8_t savedDirection,
                        uint8_t savedFacing, bool& stop);
    // The route commands that change MoveDirection (0-10, 12-22).
    void ApplyDirectionCommand(int32_t code);
};

// Whether the main interpreter is running an event script. No script runs
// until the interpreter exists.
bool MainScriptRunning();
