// The message window of the window family.

#include "shell/GameWindows.h"

#include "game/GameDataUnit.h"
#include "game/QGD_Party.h"
#include "game/SaveData.h"
#include "host/CodePage.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

TQelMessageWindow* MessageWindow = nullptr;

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneBattle = 2;
// Four rows of 16 pixels, starting 8 down, leave 8 below them in the window's 80-pixel height.
constexpr size_t MaxLines = 4;

bool IsCode(char byte, char upper) { return byte == upper || byte == std::tolower(upper); }

// Decimal with an optional sign; false on anything else or when the value
// does not fit 32 bits, so that the longest prefix that fits stands.
bool TryToInt(const std::string& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped here. "+7" gives 7,
    // while "+" alone and "+-7" keep their plus and fail.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // Trailing characters count as failure too, and value is left untouched.
    if (error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

bool Newly(uint16_t buttons) { return (MultiInput->Triggered.load() & buttons) != 0; }

std::string ActorNameFor(int32_t id)
{
    // Id 0 stands for the first party member as long as the party has one; otherwise ids go to the
    // actor list.
    if (id == 0 && LivePartyInfo->MemberCount > 0)
        return LivePartyInfo->Member(0)->GetName();
    return LiveActors->ById(id).GetName();
}

// The next unit the writer puts down at position: a double-byte character,
// one byte, two half-width characters at speed 1, or a glyph code.
std::string UnitAt(const std::string& line, size_t position, int speed)
{
    const size_t rest = line.size() - position;
    // Reached for an empty line or one that ends in codes; the writer then draws nothing and only
    // moves to the next line.
    if (rest == 0)
        return {};
    const char first = line[position];
    if (IsLeadByte(static_cast<unsigned char>(first)) || rest == 1)
        return line.substr(position, CharLengthAt(line, position));
    const char second = line[position + 1];
    const bool doubled = first == '$' && second == '$';
    // A single byte goes out alone when the next byte begins a double-byte character, a code or a
    // glyph, so that none of these is split. In "A$B" the unit is "A", and "$B" follows as its own
    // unit.
    if (IsLeadByte(static_cast<unsigned char>(second)) || second == '\\' || (second == '$' && !doubled))
        return line.substr(position, 1);
    const bool glyph = first == '$' && std::isalpha(static_cast<unsigned char>(second));
    if (speed > 1 && !doubled && !glyph)
        return line.substr(position, 1);
    return line.substr(position, 2);
}

}  // namespace

TQelMessageWindow::TQelMessageWindow() : Position(LiveSystem->MessagePosition) {}

bool TQelMessageWindow::FaceOnLeft() const { return LiveSystem->IsFaceShown() && LiveSystem->FaceRight == 0; }

void TQelMessageWindow::Open()
{
    TQelgSystem& system = *LiveSystem;
    bool transparent = false;
    // Outside the field the window has one fixed place at the bottom, and the position setting is
    // ignored.
    if (system.Scene != SceneField) {
        Position = 2;
        Setup(0, 160, 320, 80, false);
    } else {
        Position = system.MessagePosition;
        if (system.MessageAvoidHero) {
            // The bottom of the hero's sprite on the screen.
            const int y = LiveHero->ScreenY();
            // Position 0, 1 or 2 is the top, middle or bottom third. A hero at y 100 sends the
            // window to the bottom, one at 200 to the top; from 113 to 151 the chosen position
            // stands.
            if (y <= 112)
                Position = 2;
            else if (y >= 152)
                Position = 0;
        }
        // WasShown stays set until Close, so pages that follow one another pass false here and
        // only the first passes true.
        Setup(0, Position * 80, 320, 80, !WasShown);
        WasShown = true;
        transparent = system.MessageTransparent == 1;
        if (transparent) {
            ComposedSheet.FillRect(ComposedSheet.GetRect(), 0);
            BackgroundSheet.FillRect(BackgroundSheet.GetRect(), 0);
        }
    }
    // The sheets outlive a page; only a transparent page shows through.
    ComposedSheet.Transparent = transparent;
    // Everything below starts the page afresh, so choices, number input, result target and inn
    // check have to be set after Open, not before.
    Lines.clear();
    Columns = 1;
    ItemCount = 0;
    LeftMargin = 14;
    ItemWidth = Width - 28;
    CurrentLine = CharPos = TextX = 0;
    TextColour = 0;
    TextSpeed = 1;
    WaitFrames = 0;
    KeyWait = NoKeyClose = false;
    CancelChoice = 0;
    ResultByte.reset();
    NumberValue = NumberDigits = NumberVariable = 0;
    InnCheck = false;
}

// Reads "[n]" at position and moves position past the closing bracket, or to the end of the text
// if there is none. Without an opening bracket position stays put and the result is -1. The number
// is tried again after each character and the last success counts: "[12x]" gives 12, "[]" gives
// -1.
int32_t TQelMessageWindow::ParseCodeNumber(const std::string& text, size_t& position)
{
    if (position >= text.size() || text[position] != '[')
        return -1;
    position += 1;
    int32_t result = -1;
    std::string collected;
    while (position < text.size() && text[position] != ']') {
        collected += text[position];
        position += 1;
        int32_t value = 0;
        if (TryToInt(collected, value))
            result = value;
    }
    if (position < text.size())
        position += 1;
    return result;
}

// Expands names and variables once, when the line is added, and leaves the timing and colour codes
// in the text for WriteUnits. Lines past the fourth are dropped.
void TQelMessageWindow::AddLine(const std::string& text)
{
    if (Lines.size() >= MaxLines)
        return;
    if (Lines.empty() && text.starts_with("\\$"))
        ShowGold();
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = CharLengthAt(text, i);
        // A backslash that ends the text has no code after it and is copied as an ordinary
        // character.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            line.append(text, i, length);
            i += length;
            continue;
        }
        const char code = text[i + 1];
        if (IsCode(code, 'N') || IsCode(code, 'V')) {
            size_t position = i + 2;
            const int32_t n = ParseCodeNumber(text, position);
            line += IsCode(code, 'N') ? ActorNameFor(n) : std::to_string(LiveSystem->GetVariable(n));
            i = position;
        } else if (code == '\\') {
            // Kept doubled, because WriteUnits would otherwise read the single backslash as the
            // start of a code.
            line += "\\\\";
            i += 2;
        } else if (code == '_') {
            // One marker byte, for which WriteUnits advances 3 pixels instead of 6.
            line += '\x01';
            i += 2;
        } else {
            // Only the backslash is copied and the scan goes on right behind it, so codes nest:
            // with variable 3 at 5, "\C[\V[3]]" becomes "\C[5]".
            line += '\\';  // the writer's code, read again there
            i += 1;
        }
    }
    Lines.push_back(std::move(line));
}

void TQelMessageWindow::AddChoice(const std::string& text)
{
    if (Lines.size() >= MaxLines)
        return;  // an answer not on the page cannot be chosen
    // The first answer fixes where the cursor's rows begin: after two lines of text, 2 * 16 + 8 =
    // 40. Text therefore has to be added before the answers.
    if (ItemCount == 0)
        TopMargin = LineCount() * 16 + 8;
    AddLine("  " + text);
    ItemCount += 1;
}

void TQelMessageWindow::ShowGold()
{
    if (LiveSystem->Scene != SceneField || (GoldWindow.IsOpen() && GoldWindow.CloseStep == 0))
        return;
    bool animate = true;
    // A gold window at closing step 1 is closed outright and set up again without animation; at
    // later steps it is set up with it.
    if (GoldWindow.CloseStep == 1) {
        GoldWindow.Close();
        animate = false;
    }
    // Flush with the right edge (232 + 88 = 320) and at the opposite end from a message at the
    // top: 208 + 32 = 240.
    GoldWindow.SetupAndRefresh(232, Position == 0 ? 208 : 0, 88, 32, animate);
}

void TQelMessageWindow::Update()
{
    // Has to be set before the base update, since Close reads it to tell a closing that ran its
    // course from a window closed at once.
    FClosingEnds = CloseStep == 7;  // the base update ends the closing now
    TQelWindow::Update();
    FClosingEnds = false;
    GoldWindow.Update();
    // The gold window above is updated in any case; text and input wait until this window is fully
    // open.
    if (OpenStep != 8)
        return;
    // Waits are served before the key wait, so a key pressed during a pause does not end a key
    // wait that follows it.
    if (WaitFrames > 0) {
        WaitFrames -= 1;
        return;
    }
    if (KeyWait) {
        if (!Newly(btDecision | btCancel))
            return;
        KeyWait = false;
    }
    if (CurrentLine < LineCount())
        WriteUnits(IsTestPlay && (MultiInput->Pressed.load() & btShift));
    else
        UpdateAnswer();
}

// The writer: units and codes until the frame's time is spent.
void TQelMessageWindow::WriteUnits(bool shift)
{
    bool instant = shift;
    const bool face = LiveSystem->IsFaceShown();
    while (CurrentLine < LineCount()) {
        const std::string& line = Lines[CurrentLine];
        const size_t size = line.size();
        // Instant writing switched on by a code lasts to the end of its line at most; only the
        // shift key carries it over to the next.
        if (CharPos == 0)
            instant = shift;
        while (static_cast<size_t>(CharPos) + 1 < size && line[CharPos] == '\\') {
            const char code = line[CharPos + 1];
            // Colour and speed changes cost no time. A speed without a number arrives as -1 and
            // becomes 1; a colour outside 0 to 19 leaves the current one.
            if (IsCode(code, 'C') || IsCode(code, 'S')) {
                size_t position = CharPos + 2;
                const int32_t n = ParseCodeNumber(line, position);
                CharPos = static_cast<int32_t>(position);
                if (IsCode(code, 'S'))
                    TextSpeed = std::clamp(n, 1, 20);
                else if (n >= 0 && n < 20)
                    TextColour = n;
                continue;
            }
            // Steps onto the second backslash and leaves the code loop, so that it is written as
            // text.
            if (code == '\\') {
                CharPos += 1;
                break;
            }
            switch (code) {
            case '!': KeyWait = true; break;
            case '$': ShowGold(); break;
            case '.': WaitFrames = instant ? WaitFrames : 15; break;
            case '|': WaitFrames = instant ? WaitFrames : 60; break;
            case '>': instant = true; break;
            case '<': instant = false; break;
            case '^': NoKeyClose = true; break;
            default: break;
            }
            // Restarts the blink, so the arrow is visible from the first frame of the wait.
            if (KeyWait)
                FrameCounter = 0;
            CharPos += 2;
            if (instant)
                continue;
            // Unless writing is instant, a code takes a frame like a written unit does; a longer
            // pause already set is kept.
            WaitFrames = std::max(WaitFrames, TextSpeed - 1);
            return;
        }
        const std::string unit = UnitAt(line, CharPos, TextSpeed);
        const int length = static_cast<int>(unit.size());
        // Text past the right limit is not drawn but still consumed, so the page always reaches
        // its end.
        if (length > 0 && TextX < (face ? 227 : 299))
            DrawText(TextX + (FaceOnLeft() ? 80 : 8), CurrentLine * 16 + 8, unit, TextColour, true);
        CharPos += length;
        // Each byte is 6 pixels wide, which makes a double-byte character 12. "$$" takes two bytes
        // but moves on by 6 only.
        TextX += 6 * length;
        if (unit == "$$")
            TextX -= 6;
        for (char byte : unit)
            if (byte == '\x01')
                TextX -= 3;
        if (static_cast<size_t>(CharPos) >= size) {
            CharPos = 0;
            TextX = 0;
            CurrentLine += 1;
            if (CurrentLine == LineCount()) {
                FrameCounter = 0;
                if (ItemCount > 0) {
                    // Beside a face the cursor bar shrinks from 292 to 220 pixels and, with the
                    // face on the left, starts to the right of it.
                    if (face) {
                        ItemWidth = Width - 100;
                        LeftMargin = FaceOnLeft() ? 86 : 14;
                    }
                    SetCursorActive(true);
                }
                WaitFrames = 1;
                return;
            }
        }
        if (instant)
            continue;
        // At speed 4 a one-byte unit waits 2 frames and a double-byte character 4. Speed 1 adds no
        // wait and writes one unit a frame.
        if (TextSpeed >= 2)
            WaitFrames = std::max(WaitFrames, length * TextSpeed / 2);
        return;
    }
}

void TQelMessageWindow::Answer(int value)
{
    // The write has to come before StartClose, which in battle runs Close at once and drops
    // ResultByte.
    if (ResultByte && ResultByte->Valid())
        ResultByte->Write(static_cast<uint8_t>(value));
    StartClose();
}

// The page is written: the number input, the choices or the closing key.
void TQelMessageWindow::UpdateAnswer()
{
    TQelgSystem& system = *LiveSystem;
    // More digits than nine would not fit the value nor the window.
    NumberDigits = std::clamp(NumberDigits, 0, 9);
    // Runs once, on the first frame after the text: the cursor it turns on keeps it from running
    // again. Each digit is a column 12 pixels apart.
    if (!CursorActive && NumberDigits > 0) {
        Columns = NumberDigits;
        ItemCount = NumberDigits;
        LeftMargin = FaceOnLeft() ? 92 : 20;
        TopMargin = LineCount() * 16 + 8;
        ItemWidth = 6;
        ColumnWidth = 12;
        SetCursorActive(true);
    }
    if (NumberDigits > 0) {
        // Digits are changed before the decision key is tested, so both in one frame store the new
        // value.
        UpdateNumberInput();
        if (Newly(btDecision)) {
            system.PlaySound(system.DecisionSound());
            system.SetVariable(NumberVariable, NumberValue);
            StartClose();
        }
    } else if (CursorActive) {
        if (Newly(btDecision)) {
            // An inn guest short of gold hears the buzzer on the first answer and the window stays
            // open for another choice.
            if (InnCheck && CursorIndex == 0 && LivePartyInfo->Gold < InnPrice) {
                system.PlaySound(system.BuzzerSound());
            } else {
                system.PlaySound(system.DecisionSound());
                Answer(CursorIndex);
            }
        }
        // CancelChoice counts from 1, with 0 meaning that cancel does nothing; 2 answers like the
        // second choice, whose result is 1.
        if (Newly(btCancel) && CancelChoice != 0) {
            system.PlaySound(system.CancelSound());
            Answer(CancelChoice - 1);
        }
    } else if (NoKeyClose || Newly(btDecision | btCancel)) {
        StartClose();
    }
}

void TQelMessageWindow::UpdateNumberInput()
{
    char digits[16];
    // Padded with zeros to the full width, so that the cursor column is also the index into the
    // text: 42 in four digits is "0042".
    std::snprintf(digits, sizeof digits, "%.*d", NumberDigits, NumberValue);
    const int index = std::clamp(CursorIndex, 0, NumberDigits - 1);
    const int d = digits[index] - '0';
    const uint16_t repeated = MultiInput->Repeated.load();
    const auto change = [&](int digit) {
        LiveSystem->PlaySound(LiveSystem->CursorSound());
        digits[index] = static_cast<char>('0' + digit);
        NumberValue = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    };
    // Adding 9 modulo 10 is one step down, with 0 wrapping to 9. Neighbouring digits are left
    // alone; nothing is carried.
    if (repeated & btDown)
        change((d + 9) % 10);
    if (repeated & btUp)
        change((d + 1) % 10);
}

void TQelMessageWindow::Close()
{
    Lines.clear();
    GoldWindow.Close();
    WasShown = false;
    // A page that ends its closing keeps its answer, which an inn offer's
    // payment reads once the window has gone; a window closed at once (a
    // reset, another scene) leaves nothing behind for a script.
    if (!FClosingEnds) {
        InnCheck = false;
        ResultByte.reset();
    }
    TQelWindow::Close();
}

void TQelMessageWindow::StartClose()
{
    GoldWindow.StartClose();
    TQelWindow::StartClose();
    // Battle skips the closing steps. FClosingEnds is false by now, so Close also drops the result
    // target and the inn flag.
    if (LiveSystem->Scene == SceneBattle)
        Close();
}

void TQelMessageWindow::DrawWindow()
{
    if (IsOpen() && NumberDigits > 0 && CursorActive) {
        // The digits first, so that the cursor's cell shows this frame's digit.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.*d", NumberDigits, NumberValue);
        for (int i = 0; i < NumberDigits; ++i) {
            ContentsSheet.FillRect(GetItemRect(i), 0);
            DrawText(LeftMargin + 12 * i, CurrentLine * 16 + 8, std::string(1, digits[i]), 0, true);
        }
        DrawCell(CursorIndex, true);
    }
    TQelWindow::DrawWindow();
    if (IsOpen() && OpenStep == 8) {
        TOrvaneBoard& board = *OrvaneDraw->Board;
        TQelgSystem& system = *LiveSystem;
        if (system.IsFaceShown())
            DrawSheet(board, X + (FaceOnLeft() ? 16 : 256), Y + 16, system.FaceSheet.GetRect(), system.FaceSheet);
        const bool written = CurrentLine >= LineCount();
        // The arrow shows for 20 frames and hides for 20, and only while a plain key press is
        // awaited: not with choices, a number or a page that closes by itself.
        if (!CursorActive && FrameCounter / 20 % 2 == 0 && NumberDigits == 0 && (KeyWait || written) && !NoKeyClose)
            system.Graphic->DrawDownArrow(board, X + Width / 2 - 8, Y + Height - 8);
    }
    GoldWindow.DrawWindow();
}
