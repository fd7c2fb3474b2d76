#pragma once
// Name input (scene 4): the player spells a new name for one actor by
// picking cells of a 9 x 10 character grid with two pages, seen in a view
// of six two-byte cells beside the actor's face.

#include <array>
#include <cstdint>
#include <string>

#include "platform/OrvaneSheet.h"
#include "shell/GameWindows.h"
#include "shell/QS_Base.h"

constexpr int NameColumns = 10;
constexpr int NameRows = 9;
constexpr int NamePageCells = NameColumns * NameRows;

// Two bytes per cell (a letter and a space, two spaces for a blank, or an
// extra-glyph code), the three command cells longer; nullptr for no cell.
extern const std::array<const char*, 2 * NamePageCells> NameCharTable;
// The entry of a cell of a page 0..1.
const char* NameChar(int page, int column, int row);

// The name so far, two bytes to a cell.
class TQelNameViewWindow : public TQelWindow {
public:
    void Setup();
    void SetText(const std::string& text);
    void Refresh() override;

    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

// The grid: one cursor, moved by changing the margins.
class TQelNameInputWindow : public TQelWindow {
public:
    void Setup();
    void MoveTo(int column, int row);
    void SetPage(int page);
    void Refresh() override;
    void Update() override;

    int Column = 0;
    int Row = 0;
    int Page = 0;
};

class TQelNameScene : public TQelScene {
public:
    TQelNameScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    bool Active = false;
    TQelWindow FaceFrame;
    TQelNameViewWindow ViewWindow;
    TQelNameInputWindow InputWindow;
    TOrvaneSheet FaceSheet;
    int32_t ActorId = 0;
    int32_t CharPage = 0;
    bool StartWithName = false;

private:
    void Open();
    void Close();
};
