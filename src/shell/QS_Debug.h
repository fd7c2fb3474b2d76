#pragma once
// The switch and variable editor of test play (scene 8): the ranges of ten
// ids on the left, the ten switches or variables of the chosen range on the
// right, and a seven-cell editor of a variable's value.

#include <cstdint>

#include "shell/GameWindows.h"
#include "shell/QS_Base.h"

// Kept between visits for the whole run, not saved. A position p stands for
// the ten ids 10 p + 1 .. 10 p + 10.
extern int32_t DebugMode;  // 0 switches, 1 variables
extern int32_t SwitchPosition;
extern int32_t VariablePosition;
extern int32_t DebugListCursor;

// The position of the mode shown, and the highest id of a mode.
int32_t& DebugPosition();
int32_t DebugCount(int32_t mode);

// Ten ranges of ten ids: the block of 100 that holds the position.
class TQelDebugLeftWindow : public TQelWindow {
public:
    void Setup();
    void Refresh() override;
};

// The ten switches or variables of the position, with names and values.
class TQelDebugRightWindow : public TQelWindow {
public:
    void Setup();
    void Refresh() override;
};

// A sign cell and six digits.
class TQelDebugValueWindow : public TQelWindow {
public:
    void Setup();
    void Update() override;
    void DrawWindow() override;
    // The sign, then the absolute value in six digits, held to 999999.
    std::string Text() const;

    // Wider than the variables, so that negating the smallest one stays exact.
    int64_t EditValue = 0;
};

class TQelDebugScene : public TQelScene {
public:
    TQelDebugScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    bool Active = false;
    TQelDebugLeftWindow LeftWindow;
    TQelDebugRightWindow RightWindow;
    TQelDebugValueWindow ValueWindow;

private:
    void Open();
    void Leave();
    void UpdateGroups();
    void UpdateList();
    void UpdateValue();
    // Right (forward) or Left through the blocks, on into the other mode.
    void StepBlock(bool forward);
};
