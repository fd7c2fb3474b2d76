#include "platform/OrvaneDraw.h"

#include <cmath>
#include <exception>

#include "host/Application.h"
#include "host/FontBackend.h"
#include "host/Form.h"
#include "host/VirtualKeys.h"

TOrvaneDraw* OrvaneDraw = nullptr;

namespace {
constexpr THostRect Rect320{0, 0, 320, 240};
constexpr THostRect Rect640{0, 0, 640, 480};
constexpr THostRect RectCentred{160, 120, 480, 360};
// The face of the window's own text.
constexpr const char* NoticeFace = "MyrFaceG";
}  // namespace

TOrvaneDraw::TOrvaneDraw(TForm* owner) : FOwner(owner), FCreationTime(Host().TimeGetTime())
{
    OrvaneDraw = this;
    if (!owner)
        return;
    Board = std::make_unique<TOrvaneBoard>();
    Board->SetSize(320, 240);
    FFormCloseQuery = owner->OnCloseQuery;
    owner->OnCloseQuery = [this](bool& canClose) { CloseQueryHook(canClose); };
}

TOrvaneDraw::~TOrvaneDraw()
{
    if (OrvaneDraw == this)
        OrvaneDraw = nullptr;
}

void TOrvaneDraw::CheckHost(bool ok)
{
    if (!ok)
        throw EDirectDrawError(Host().ErrorText());
}

// --- Properties ---

void TOrvaneDraw::SetFrameRate(int value)
{
    if (value <= 0)
        return;
    FFrameRate = value;
    FFrameInterval = 1000.0 / value;
}

void TOrvaneDraw::SetMaxLag(int value) { FMaxLag = value < 2 ? 1 : value; }

void TOrvaneDraw::SetScreenMode(TScreenMode value)
{
    if (value == FScreenMode)
        return;
    if (FInitialized && FScreenMode == smFullScreen)
        for (int i = 0; i < 3; ++i)
            Present();
    int x = 0, y = 0;
    bool overGame = GetGamePoint(x, y);
    FScreenMode = value;
    ApplyScreenMode();
    if (overGame)  // a pointer elsewhere on the desktop stays where it is
        SetGamePoint(x, y);
    ResetClock();
    UpdateMovieRect();
}

void TOrvaneDraw::SetScreenZoom(bool value)
{
    if (value == FScreenZoom)
        return;
    FScreenZoom = value;
    if (FScreenMode == smFullScreen)
        SetFullScreenRect();
    else
        UpdateWindowSize();
    ResetClock();
    UpdateMovieRect();
}

void TOrvaneDraw::SetLowResolution(bool value)
{
    FLowResolution = value;
    if (FScreenMode == smFullScreen)
        ApplyScreenMode();
}

void TOrvaneDraw::SetFullScreenRect()
{
    DisplayRect = FLowResolution ? Rect320 : FScreenZoom ? Rect640 : RectCentred;
}

// --- Window and modes ---

void TOrvaneDraw::Initialize()
{
    Application.OnException = [this](const Exception& error) { AppException(error); };
    if (FOwner) {
        FOwner->OnKeyDown = [this](int key, bool alt, bool repeat) { KeyDown(key, alt, repeat); };
        FOwner->OnPaint = [this] { PaintBoxPaint(); };
        FOwner->OnActivate = [this] { UpdateCursor(); };
    }
    Application.OnIdle = [this](bool& done) { AppIdle(done); };
    CheckHost(Host().OpenWindow(FOwner ? FOwner->Caption() : std::string()));
    FInitialized = true;
    FSavedScreenSaver = Host().ScreenSaverEnabled();
    Host().SetScreenSaverEnabled(false);
    ApplyScreenMode();
    UpdateCursor();
}

void TOrvaneDraw::ApplyScreenMode()
{
    if (!FInitialized)
        return;
    if (FScreenMode == smFullScreen) {
        if (FLowResolution) {
            // The desktop emulates the mode, so there is no second rate to try.
            if (!Host().SetFullScreen(320, 240))
                FLowResolution = false;
            DisplayRect = Rect320;
        }
        if (!FLowResolution) {
            CheckHost(Host().SetFullScreen(640, 480));
            DisplayRect = FScreenZoom ? Rect640 : RectCentred;
        }
    } else {
        UpdateWindowSize();
    }
    if (OnModeChange)
        OnModeChange();
}

void TOrvaneDraw::UpdateWindowSize()
{
    DisplayRect = FScreenZoom ? Rect640 : Rect320;
    // The host centres the window and adds its frame.
    if (FInitialized)
        CheckHost(Host().SetWindowed(DisplayRect.Right, DisplayRect.Bottom));
}

void TOrvaneDraw::ToggleScreenMode()
{
    SetScreenMode(FScreenMode == smWindow ? smFullScreen : smWindow);
}

int TOrvaneDraw::GetDesktopDepth()
{
    // Full screen shows a 16-bit display mode whatever the desktop's depth.
    return FInitialized && FScreenMode == smFullScreen ? 16 : Host().DesktopDepth();
}

void TOrvaneDraw::Present()
{
    if (!Board)
        return;
    // The host clears the whole virtual screen to black before the stretch,
    // so the border around a centred picture stays black.
    if (FScreenMode == smFullScreen || GetDesktopDepth() >= 16)
        CheckHost(Board->StretchTo(DisplayRect));
}

bool TOrvaneDraw::GetGamePoint(int& x, int& y)
{
    bool overScreen = Host().GetMousePosition(x, y);
    if (FScreenMode == smWindow || FLowResolution)
        return overScreen;
    if (FScreenZoom) {
        x /= 2;
        y /= 2;
    } else {
        x -= 160;
        y -= 120;
    }
    return overScreen;
}

void TOrvaneDraw::SetGamePoint(int x, int y)
{
    if (FScreenMode == smWindow) {
        if (FInitialized)
            Host().SetMousePosition(x, y);
    } else if (FLowResolution) {
        Host().SetMousePosition(x, y);
    } else if (FScreenZoom) {
        Host().SetMousePosition(x * 2, y * 2);
    } else {
        Host().SetMousePosition(x + 160, y + 120);
    }
}

void TOrvaneDraw::UpdateCursor()
{
    if (FOwner && FInitialized)
        Host().SetCursorVisible(!Application.Active());
}

void TOrvaneDraw::PaintBoxPaint()
{
    if (FScreenMode != smWindow || !Board)
        return;  // nothing is shown once the form has closed
    if (GetDesktopDepth() >= 16)
        Present();
    else
        ShowDepthNotice();
}

void TOrvaneDraw::ShowDepthNotice()
{
    static const std::string notice = "Press F4 key to change to full screen.";
    constexpr int letterWidth = GlyphCellSize / 2;
    TOrvaneBoard box;
    box.SetSize(DisplayRect.Right - DisplayRect.Left, DisplayRect.Bottom - DisplayRect.Top);
    int left = (box.Width() - letterWidth * static_cast<int>(notice.size())) / 2;
    int top = (box.Height() - GlyphCellSize) / 2;
    for (size_t i = 0; i < notice.size(); ++i) {
        const TGlyph& glyph = Fonts().Glyph(NoticeFace, std::string_view(notice).substr(i, 1));
        int x0 = left + letterWidth * static_cast<int>(i);
        for (int y = 0; y < GlyphCellSize; ++y)
            for (int x = 0; x < letterWidth; ++x)
                if (glyph.Ink(x, y) && x0 + x >= 0 && x0 + x < box.Width() && top + y >= 0 &&
                    top + y < box.Height())
                    box.GetScanLine(top + y)[x0 + x] = 0xFFFF;
    }
    CheckHost(box.StretchTo(DisplayRect));
}

void TOrvaneDraw::KeyDown(int key, bool alt, bool repeat)
{
    if (!InMain)
        return;
    bool toggle = (key == VK_F4 && !alt) || (key == VK_RETURN && alt);
    bool displayKey = toggle || key == VK_F5 || key == VK_F12;
    // A held key acts once: the host's auto-repeat is not a new press.
    if (!displayKey || repeat)
        return;
    if (toggle)
        ToggleScreenMode();
    else if (key == VK_F5)
        SetScreenZoom(!FScreenZoom);
    else
        RaiseReset();
}

void TOrvaneDraw::CloseQueryHook(bool& canClose)
{
    if (!Board)
        return;
    if (FFormCloseQuery)
        FFormCloseQuery(canClose);
    if (!canClose)
        return;
    Host().SetScreenSaverEnabled(FSavedScreenSaver);
    Board.reset();
    // The desktop's own display mode was never changed, so none is restored.
}

// --- Frame clock ---

uint32_t TOrvaneDraw::GetElapsed() { return Host().TimeGetTime() - FCreationTime; }

int TOrvaneDraw::GetLag()
{
    // The clock base may lie a little ahead of now just after a second ends.
    auto sinceBase = static_cast<int32_t>(GetElapsed() - FClockBase);
    double lag = (sinceBase - FFrameIndex * FFrameInterval) / FFrameInterval;
    return static_cast<int>(std::nearbyint(lag));  // the default rounding: halves to even
}

void TOrvaneDraw::ResetClock()
{
    // There is no vertical blank to wait for: presentation is not synchronised.
    FClockBase = GetElapsed();
    FFrameIndex = 0;
}

uint32_t TOrvaneDraw::FirstMillisecondAfterDue() const
{
    return FClockBase + static_cast<uint32_t>(std::floor(FFrameIndex * FFrameInterval)) + 1;
}

void TOrvaneDraw::SleepUntilElapsed(uint32_t elapsed) { Host().SleepUntil(FCreationTime + elapsed); }

void TOrvaneDraw::WaitFrame()
{
    for (;;) {
        // One sleep for the whole wait: to the first millisecond after the
        // frame's due time, and at least one millisecond.
        uint32_t oneMillisecond = GetElapsed() + 1, due = FirstMillisecondAfterDue();
        SleepUntilElapsed(static_cast<int32_t>(due - oneMillisecond) > 0 ? due : oneMillisecond);
        if (GetLag() > FMaxLag)
            ResetClock();
        uint32_t start = GetElapsed();
        for (;;) {
            ProcessMessages();
            auto sinceBase = static_cast<int32_t>(GetElapsed() - FClockBase);
            if (sinceBase > FFrameIndex * FFrameInterval)
                break;
            SleepUntilElapsed(FirstMillisecondAfterDue());
        }
        if (++FFrameIndex >= FFrameRate) {
            FClockBase += 1000;
            FFrameIndex = 0;
        }
        if (GetElapsed() - start > 2 * FFrameInterval)
            ResetClock();
        if (GetDesktopDepth() >= 16 && Application.Active())
            return;
        Host().WaitEvent();
        ResetClock();
    }
}

void TOrvaneDraw::ProcessMessages()
{
    Application.ProcessMessages();
    if (Application.Terminated())
        throw EOrvaneDrawAbort();
}

void TOrvaneDraw::RaiseReset() { throw EOrvaneDrawReset(); }

// --- Application handlers ---

void TOrvaneDraw::AppIdle(bool& done)
{
    if (InMain)
        return;
    InMain = true;
    struct TLeave {
        TOrvaneDraw* Draw;
        bool& Done;
        ~TLeave()
        {
            Done = false;
            Draw->InMain = false;
        }
    } leave{this, done};
    try {
        if (OnMain)
            OnMain();
        WaitFrame();
    } catch (const EOrvaneDrawReset&) {
        // The next idle call runs the game loop again from its start.
    }
}

void TOrvaneDraw::AppException(const Exception& error)
{
    if (dynamic_cast<const EOrvaneDrawReset*>(&error))
        RaiseReset();  // unwinds from a message handler to the idle handler
    // An error in a message handler during a movie unwinds through the movie,
    // which cleans up before the error reaches this handler again.
    if (std::exception_ptr current = std::current_exception(); current && MoviePlaying)
        std::rethrow_exception(current);
    if (FScreenMode == smFullScreen) {
        try {
            SetScreenMode(smWindow);
        } catch (...) {
            // The box is shown all the same.
        }
    }
    if (!dynamic_cast<const EAbort*>(&error))
        Application.ShowErrorBox(error.Message, Application.Title);
    Application.Terminate();
}
