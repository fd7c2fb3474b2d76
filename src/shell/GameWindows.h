#pragma once
// The window family: every box shown over a scene. A window keeps three
// sheets: the background and frame drawn once, the texts in a ring of row
// slots (so scrolling by a row draws only the new row), and the composed
// picture that goes onto the screen board. It opens and closes by squashing
// to its middle line, moves its cursor over a grid of items, scrolls by rows
// in four steps and blinks its cursor and scroll arrows. The scene that owns
// a window calls Update once a frame and DrawWindow from its Draw, and reads
// the decision and cancel keys itself.

#include "game/ResultTarget.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

class TQelWindow {
public:
    TQelWindow();
    virtual ~TQelWindow() = default;
    TQelWindow(const TQelWindow&) = delete;
    TQelWindow& operator=(const TQelWindow&) = delete;

    void Setup(int x, int y, int width, int height, bool animate);
    void SetupAndRefresh(int x, int y, int width, int height, bool animate);
    bool IsOpen() const;
    bool IsFullyOpen() const;
    bool IsFullyOpenOpaque() const;
    void SetCursorVisible(bool visible);
    void SetCursorActive(bool active);
    void SetCursor(int index);
    void SetTopRow(int row);
    void DrawCell(int index, bool withCursor);

    // Rectangle of item index: in window coordinates, and in ContentsSheet.
    virtual TOrvaneRect GetCursorRect(int index) const;
    virtual TOrvaneRect GetItemRect(int index) const;
    // Draws item index into ContentsSheet with its text starting at (x, y).
    virtual void DrawItem(int x, int y, int index);
    virtual void ScrollDown();
    virtual void ScrollUp();
    virtual void MoveCursor();
    virtual void ComposeScrolled();
    virtual void Refresh();
    virtual void Close();
    virtual void StartClose();
    virtual void Update();
    virtual void DrawWindow();
    virtual void DrawText(int x, int y, const std::string& text, int colour, bool refreshNow);

    TOrvaneSheet ComposedSheet;
    TOrvaneSheet BackgroundSheet;
    TOrvaneSheet ContentsSheet;

    int X = 0, Y = 0, Width = 0, Height = 0;
    int Columns = 1;
    int ColumnWidth = 0;
    int RowHeight = 16;
    int VisibleRows = 0;
    int LeftMargin = 8;
    int TopMargin = 8;
    int ItemWidth = 0;
    int ItemHeight = 16;
    int ItemCount = 0;
    int CursorIndex = 0;
    int TopRow = 0;
    int ScrollOffset = 0;
    bool CursorVisible = false;
    bool CursorActive = false;
    int BlinkCounter = 0;
    int OpenStep = 0;
    int CloseStep = 0;
    int FrameCounter = 0;

private:
    int RingRows() const;
    void DrawRow(int row);
};

// The party's gold and the currency word, shown once the window is fully open.
class TQelGoldWindow : public TQelWindow {
public:
    void Refresh() override;
    void Update() override;
};

// One line of help text.
class TQelHelpWindow : public TQelWindow {
public:
    // Single-byte spaces become half spaces; the window redraws only when the
    // text changes.
    void SetText(const std::string& text);
    void Refresh() override;
    void Close() override;

    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

// A two-column list with a help line above it, which follows the cursor.
class TQelHelpedListWindow : public TQelWindow {
public:
    // Shows the help of the entry under the cursor.
    virtual void UpdateHelp() = 0;
    void Update() override;
    void Close() override;
    void DrawWindow() override;

    TQelHelpWindow HelpWindow;

protected:
    // The help line at the top, then the list (not animated), its cursor
    // active, drawn and with its help.
    void ShowList(int y, int height, int itemCount);
};

// The party's inventory: each entry's name and quantity, greyed when the
// item cannot be used now (by the given actor, or by anybody for actor 0).
class TQelItemWindow : public TQelHelpedListWindow {
public:
    void Setup(int32_t actorId);
    void DrawItem(int x, int y, int index) override;
    void UpdateHelp() override;
    int32_t CurrentItem() const;

private:
    int32_t FActorId = 0;
};

// One actor's skills with their SP costs, greyed when not usable now; in
// the menu with a line of the actor's name, level, condition, HP and SP.
class TQelSkillWindow : public TQelHelpedListWindow {
public:
    void Setup(int32_t actorId);
    void DrawItem(int x, int y, int index) override;
    void UpdateHelp() override;
    void Close() override;
    void DrawWindow() override;
    int32_t CurrentSkill() const;
    // Puts the cursor on that skill when the actor knows it.
    void SelectSkill(int32_t skillId);

    TQelWindow ActorLineWindow;

private:
    void DrawActorLine();

    int32_t FActorId = 0;
};

// The four-line window in which event scripts talk to the player: it writes
// a page a little each frame, follows the control codes in the text, shows a
// face and the gold window on request and ends the page with a key, a choice
// or a number input, whose answer goes to the script.
class TQelMessageWindow : public TQelWindow {
public:
    // Position from the message options.
    TQelMessageWindow();

    // A new page: placed, emptied and set back to its defaults.
    void Open();
    // Appends one line with \N, \V, \_ expanded; ignored once four are held.
    void AddLine(const std::string& text);
    // Appends an answer; the answers are the last lines of the page.
    void AddChoice(const std::string& text);
    int LineCount() const { return static_cast<int>(Lines.size()); }
    void ShowGold();
    // The number in square brackets at position, which moves past it; -1
    // when no bracket follows or no prefix of its contents is a number.
    static int32_t ParseCodeNumber(const std::string& text, size_t& position);

    void Close() override;
    void StartClose() override;
    void Update() override;
    void DrawWindow() override;

    TQelGoldWindow GoldWindow;
    std::vector<std::string> Lines;
    int32_t CurrentLine = 0;
    int32_t CharPos = 0;
    int32_t TextX = 0;
    int32_t Position = 2;  // 0 top, 1 middle, 2 bottom
    int32_t TextColour = 0;
    int32_t TextSpeed = 1;
    int32_t WaitFrames = 0;
    bool KeyWait = false;
    bool NoKeyClose = false;
    int32_t CancelChoice = 0;  // 0: cancel refused; k: cancel answers k - 1
    std::unique_ptr<TQelgResultTarget> ResultByte;
    int32_t NumberValue = 0;
    int32_t NumberDigits = 0;  // 0: no number input
    int32_t NumberVariable = 0;
    bool InnCheck = false;
    int32_t InnPrice = 0;
    bool WasShown = false;

private:
    void WriteUnits(bool instant);
    void Answer(int value);
    void UpdateAnswer();
    void UpdateNumberInput();
    bool FaceOnLeft() const;

    bool FClosingEnds = false;
};

// The form's message window while it exists.
extern TQelMessageWindow* MessageWindow;
