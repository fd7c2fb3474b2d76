// Message lines through the window's line expansion and its writer. The
// first byte chooses the scene, test play with Shift held, the face and its
// side, the digits of a number input and whether cancel answers; the rest,
// split at newlines, gives up to six lines, those starting with '?' as
// answers. Decision is pressed every frame: the page must be written within
// a bound set by its length (no hang), and then answer and start closing at
// once. The sanitizers watch for reads past a line's end.

#include "FuzzTarget.h"

#include "data/QD_Player.h"
#include "platform/MultiInput.h"
#include "shell/GameWindows.h"
#include "support/WindowWorld.h"

#include <memory>
#include <string>

namespace {

// The window world, with two actors, a variable at its lowest value and a
// face name, made once.
TWindowWorld& World()
{
    static TWindowWorld* world = [] {
        auto* made = new TWindowWorld;
        DbHeroes->GetOrCreate(1).Name = "Aldo";
        DbHeroes->GetOrCreate(2).Name = "\x83\x41\x83\x8B";
        made->Root->ResetAll();
        LiveSystem->SetVariable(3, -2147483647 - 1);
        LiveSystem->FaceName = "Elder";
        return made;
    }();
    return *world;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    World();
    const uint8_t flags = data[0];
    LiveSystem->Scene = (flags & 1) ? 0 : 3;
    IsTestPlay = (flags & 2) != 0;
    LiveSystem->EventMessage = (flags >> 2) & 1;
    LiveSystem->FaceRight = (flags >> 3) & 1;
    TQelMessageWindow window;
    window.Open();
    // Six lines of a page are short; longer inputs only slow the search.
    const std::string text(reinterpret_cast<const char*>(data + 1), std::min<size_t>(size - 1, 600));
    size_t start = 0;
    for (int line = 0; line < 6 && start <= text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string piece = text.substr(start, end - start);
        if (piece.starts_with("?"))
            window.AddChoice(piece.substr(1));
        else
            window.AddLine(piece);
        start = end + 1;
    }
    if (window.ItemCount == 0)
        window.NumberDigits = (flags >> 4) % 11;
    window.CancelChoice = flags >> 7;
    int bytes = 0;
    for (const std::string& line : window.Lines)
        bytes += static_cast<int>(line.size());
    // The slowest byte is a one-second wait; then the opening, a frame for
    // each empty line and the last frame before a key.
    const int limit = 62 * bytes + 16;
    MultiInput->Pressed = btShift;
    for (int frame = 0; frame < limit + 4 && window.IsOpen() && window.CloseStep == 0; ++frame) {
        MultiInput->Triggered = btDecision;
        MultiInput->Repeated = static_cast<uint16_t>(1 << (frame % 4));
        window.Update();
        if (frame % 8 == 0)
            window.DrawWindow();
        FuzzCheck(frame <= limit || window.CurrentLine >= window.LineCount(), "the page is written in time");
    }
    FuzzCheck(window.CloseStep > 0 || !window.IsOpen(), "a written page answers a decision");
    MultiInput->Triggered = MultiInput->Repeated = MultiInput->Pressed = 0;
    window.Close();
}

std::vector<std::vector<uint8_t>> FuzzCorpus()
{
    return {
        Bytes("\x01Hello \\N[1]\\C[3] and \\V[3]\\.\\|\n\\S[20]\x82\xA0$A$$\\!\\>fast\\<\n?Yes\n?No"),
        Bytes("\x35\\$\\_\\\\N\\S[99999999999]end\\"),
        Bytes("\x8C\\N[2]\x82\n\n\\^tail\\"),
    };
}
