/*
 * Simulates a host on a virtual clock, so that a scripted run does not depend on real time.
 * AdvanceBy is the one place that moves the clock: it steps from one timer tick or timed cue to
 * the next, and Sleep, SleepUntil and WaitEvent all go through it. Cues that have come due pass
 * through Apply, which updates the key table and queues events for PollEvent. The window, audio
 * and library calls keep only simulated state and record what was asked of them. OpenWindow must
 * come before the screen modes, and both it and a stream must be open before pictures or samples
 * are kept.
 */
#include "host/headless/HeadlessHost.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "host/Files.h"
#include "host/Random.h"

// Every run on this host draws the same random numbers and the same glyphs.
THeadlessHost::THeadlessHost()
{
    PinRandomSeed(HeadlessRandomSeed);
    SetFonts(&FPinnedFonts);
}
// The pinned fonts are a member, so the pointer to them is withdrawn before they are destroyed.
THeadlessHost::~THeadlessHost() { SetFonts(nullptr); }

void THeadlessHost::AtMs(uint64_t elapsed, THeadlessInput input)
{
    FCues.push_back({false, static_cast<int64_t>(elapsed), FCueOrder++, input});
}

void THeadlessHost::AtFrame(int64_t frame, THeadlessInput input)
{
    FCues.push_back({true, frame, FCueOrder++, input});
}

void THeadlessHost::SetJoystick(const THostJoyCaps& caps, const THostJoyPos& pos)
{
    FHasJoystick = true;
    FJoyCaps = caps;
    FJoyPos = pos;
}

void THeadlessHost::RegisterLibrary(const std::string& name, std::map<std::string, void*> symbols)
{
    // Held by pointer because the library's address is the handle that LoadLibrary gives out; it
    // must not move when the list grows.
    auto library = std::make_unique<TLibrary>();
    library->Name = name;
    library->Symbols = std::move(symbols);
    FLibraries.push_back(std::move(library));
}

size_t THeadlessHost::LoadedLibraries() const
{
    return static_cast<size_t>(std::count_if(FLibraries.begin(), FLibraries.end(),
                                             [](const auto& library) { return library->Loads > 0; }));
}

// --- Script ---

void THeadlessHost::Apply(const THeadlessInput& input)
{
    THostEvent event;
    switch (input.Kind) {
    case THeadlessInput::KeyDown:
    case THeadlessInput::KeyRepeat:
        FKeys.SetDown(input.Key, true);
        event.Kind = THostEventKind::KeyDown;
        event.Repeat = input.Kind == THeadlessInput::KeyRepeat;
        break;
    case THeadlessInput::KeyUp:
        FKeys.SetDown(input.Key, false);
        event.Kind = THostEventKind::KeyUp;
        break;
    case THeadlessInput::Activate:
        event.Kind = THostEventKind::Activate;
        break;
    case THeadlessInput::Deactivate:
        event.Kind = THostEventKind::Deactivate;
        break;
    case THeadlessInput::Close:
        event.Kind = THostEventKind::Close;
        break;
    }
    // A mouse button has already changed the key table above, so IsKeyDown can see it, but it
    // queues no event. The cues without a key carry 0 and pass on.
    bool mouseButton = input.Key == VK_LBUTTON || input.Key == VK_RBUTTON || input.Key == VK_MBUTTON;
    if (mouseButton)
        return;  // the window's key handler never sees mouse buttons
    event.Key = input.Key;
    event.Alt = FKeys.Peek(VK_MENU);  // the poll's read of Alt is still to come
    FEvents.push_back(event);
    // Only a fresh press counts, not an auto-repeat. The close request is queued behind the key
    // event itself.
    if (input.Kind == THeadlessInput::KeyDown && input.Key == VK_F4 && event.Alt)
        RequestClose();  // Alt+F4 closes, as on a desktop
}

void THeadlessHost::ApplyDueCues()
{
    // Without a frame source the frame reads as the lowest possible number, which keeps frame cues
    // pending.
    int64_t frame = FFrameSource ? FFrameSource() : std::numeric_limits<int64_t>::min();
    std::vector<TCue> due;
    auto isDue = [&](const TCue& cue) {
        return cue.ByFrame ? frame >= cue.When : static_cast<int64_t>(FElapsed) >= cue.When;
    };
    for (const TCue& cue : FCues)
        if (isDue(cue))
            due.push_back(cue);
    if (due.empty())
        return;
    FCues.erase(std::remove_if(FCues.begin(), FCues.end(), isDue), FCues.end());
    std::stable_sort(due.begin(), due.end(), [](const TCue& a, const TCue& b) {
        return a.ByFrame == b.ByFrame ? (a.When != b.When ? a.When < b.When : a.Order < b.Order)
                                      : a.Order < b.Order;
    });
    for (const TCue& cue : due)
        Apply(cue.Input);
}

// Finds the earliest pending timed cue, with a negative time counted as 0. Frame cues are left
// out, as the clock cannot tell when their frame will come. With no timed cue it returns false.
bool THeadlessHost::NextTimeCue(uint64_t& when) const
{
    uint64_t earliest = std::numeric_limits<uint64_t>::max();
    for (const TCue& cue : FCues)
        if (!cue.ByFrame)
            earliest = std::min(earliest, static_cast<uint64_t>(std::max<int64_t>(cue.When, 0)));
    when = earliest;
    return earliest != std::numeric_limits<uint64_t>::max();
}

void THeadlessHost::RequestClose()
{
    THostEvent event;
    event.Kind = THostEventKind::Close;
    FEvents.push_back(event);
}

void THeadlessHost::CheckLimit()
{
    // LimitReached also serves as a latch, so the limit asks for a close only once.
    if (!LimitReached && FElapsed >= FTimeLimit) {
        LimitReached = true;
        RequestClose();
    }
}

// --- Clock ---

void THeadlessHost::AdvanceBy(uint64_t milliseconds)
{
    // Example: from 0, an advance by 25 with a timer of period 10 and a cue at 15 stops at 10 for
    // a tick, at 15 for the cue, at 20 for a tick and at 25 to finish. An advance by 0 still makes
    // one pass, which applies due cues and fires timers that are already due.
    uint64_t target = FElapsed + milliseconds;
    for (;;) {
        // The next moment something happens: a timer tick or a timed cue.
        uint64_t next = target;
        uint64_t cueTime;
        if (NextTimeCue(cueTime) && cueTime < next)
            next = std::max(cueTime, FElapsed);
        int dueTimer = 0;
        // No timer fires inside another's callback: a callback that sleeps moves the clock and
        // applies cues, but its advance starts no nested ticks. Of timers due at the same moment
        // the one with the lowest id goes first, since the map is in id order and the comparison
        // is strict.
        if (!FInTimer)
            for (auto& [id, timer] : FTimers)
                if (timer.Next <= next && (dueTimer == 0 || timer.Next < FTimers[dueTimer].Next)) {
                    next = timer.Next;
                    dueTimer = id;
                }
        // After a callback has slept, a timer's due time can lie behind the clock; the maximum
        // keeps the clock from running backwards.
        FElapsed = std::max(FElapsed, next);
        // Cues go before the callback, so a tick sees input that is due at the same millisecond.
        ApplyDueCues();
        if (dueTimer != 0) {
            TTimer& timer = FTimers[dueTimer];
            // Moved on from the planned time and by one period only, so ticks that fell due while
            // a callback slept are still delivered one by one. It happens before the call, because
            // the callback may erase this entry and leave the reference dangling.
            timer.Next += timer.Period;
            std::function<void()> callback = timer.Callback;  // it may stop its own timer
            FInTimer = true;
            callback();
            FInTimer = false;
            continue;
        }
        if (FElapsed >= target)
            break;
    }
    // Checked once the whole advance is done, so a long sleep can carry the clock past the limit
    // before the close is queued.
    CheckLimit();
}

void THeadlessHost::Sleep(uint32_t milliseconds) { AdvanceBy(milliseconds); }

void THeadlessHost::SleepUntil(uint32_t time)
{
    // The signed difference works across the 32-bit wrap of the clock. A time already past
    // advances by 0, which still applies due cues.
    auto ahead = static_cast<int32_t>(time - TimeGetTime());
    AdvanceBy(ahead > 0 ? static_cast<uint64_t>(ahead) : 0);
}

int THeadlessHost::StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback)
{
    if (periodMs == 0 || !callback)
        return 0;
    int id = FNextTimerId++;
    FTimers[id] = {periodMs, FElapsed + periodMs, std::move(callback)};
    return id;
}

void THeadlessHost::StopPeriodicTimer(int timerId) { FTimers.erase(timerId); }

// --- Events ---

bool THeadlessHost::PollEvent(THostEvent& event)
{
    // Polling applies cues but does not move the clock; a loop that only polls stays at the same
    // virtual millisecond.
    ApplyDueCues();
    CheckLimit();
    if (FEvents.empty())
        return false;
    event = FEvents.front();
    FEvents.pop_front();
    return true;
}

void THeadlessHost::WaitEvent()
{
    ApplyDueCues();
    // Jumps from one timed cue to the next until something is queued. It may take several rounds,
    // since a mouse-button cue leaves the queue empty.
    while (FEvents.empty()) {
        uint64_t when;
        if (!NextTimeCue(when)) {
            // Nothing will ever come: end the run instead of hanging.
            Stalled = true;
            RequestClose();
            return;
        }
        // A cue at or beyond the limit is not waited for; the clock is advanced only as far as the
        // limit.
        if (when >= FTimeLimit) {
            AdvanceBy(FTimeLimit > FElapsed ? FTimeLimit - FElapsed : 0);
            return;  // CheckLimit has asked for the close
        }
        AdvanceBy(when > FElapsed ? when - FElapsed : 0);
    }
}

// --- Window ---

bool THeadlessHost::OpenWindow(const std::string& caption)
{
    Log.push_back("OpenWindow");
    FWindowOpen = true;
    FCaption = caption;
    return true;
}

void THeadlessHost::SetCaption(const std::string& caption)
{
    FCaption = caption;
    Log.push_back("SetCaption " + caption);
}

namespace {
std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Checksums the visible part of each row, leaving out any padding the pitch adds. Each pixel is
// split low byte first, 0xF800 into 00 and F8, so the result does not depend on the machine's byte
// order.
uint32_t RowsCrc(const uint16_t* pixels, int width, int height, int pitchBytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* row = reinterpret_cast<const unsigned char*>(pixels);
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * 2);
    for (int y = 0; y < height; ++y, row += pitchBytes) {
        const auto* words = reinterpret_cast<const uint16_t*>(row);
        for (int x = 0; x < width; ++x) {
            bytes[2 * x] = static_cast<unsigned char>(words[x] & 0xFF);
            bytes[2 * x + 1] = static_cast<unsigned char>(words[x] >> 8);
        }
        crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    }
    return static_cast<uint32_t>(crc);
}
}  // namespace

bool THeadlessHost::SetWindowed(int clientWidth, int clientHeight)
{
    if (!FWindowOpen || FFailWindowed) {
        FErrorText = "cannot show the window";
        return false;
    }
    Show("SetWindowed ", false, clientWidth, clientHeight);
    return true;
}

bool THeadlessHost::SetFullScreen(int modeWidth, int modeHeight)
{
    // A refusal returns before Show, so the screen size and mode in force stay as they were and
    // nothing is logged.
    if (!FWindowOpen || FRefusedModes.count({modeWidth, modeHeight})) {
        FErrorText = "display mode " + Size(modeWidth, modeHeight) + " refused";
        return false;
    }
    Show("SetFullScreen ", true, modeWidth, modeHeight);
    return true;
}

void THeadlessHost::Show(const char* call, bool fullScreen, int width, int height)
{
    Log.push_back(call + Size(width, height));
    FFullScreen = fullScreen;
    FScreenWidth = width;
    FScreenHeight = height;
    if (!FShown) {
        // The first showing gives the window the focus, as a desktop does.
        FShown = true;
        // Goes through Apply like a scripted cue, so the program receives it from PollEvent. Later
        // mode changes queue no further activation.
        Apply(THeadlessInput::Activation());
    }
}

bool THeadlessHost::GetMousePosition(int& x, int& y)
{
    x = FMouseX;
    y = FMouseY;
    // The position is written either way; the result tells whether it lies on the shown screen. At
    // a width of 640, x = 639 is inside and 640 is not.
    return FShown && x >= 0 && y >= 0 && x < FScreenWidth && y < FScreenHeight;
}

bool THeadlessHost::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                            const THostRect& dest)
{
    // A present that fails is neither logged nor recorded.
    if (!FWindowOpen || FFailPresents) {
        FErrorText = "nothing to present on";
        return false;
    }
    Log.push_back("Present");
    THeadlessPresent record;
    record.Time = FElapsed;
    record.Frame = FFrameSource ? FFrameSource() : -1;
    record.Width = width;
    record.Height = height;
    record.Dest = dest;
    record.FullScreen = FFullScreen;
    record.ScreenWidth = FScreenWidth;
    record.ScreenHeight = FScreenHeight;
    if (CaptureCrc)
        record.Crc = RowsCrc(pixels, width, height, pitchBytes);
    if (CapturePixels) {
        const auto* row = reinterpret_cast<const unsigned char*>(pixels);
        for (int y = 0; y < height; ++y, row += pitchBytes) {
            const auto* words = reinterpret_cast<const uint16_t*>(row);
            // Copies width pixels from each row, so the record holds width * height values without
            // padding.
            record.Pixels.insert(record.Pixels.end(), words, words + width);
        }
    }
    Presents.push_back(std::move(record));
    return true;
}

void THeadlessHost::MessageBox(const std::string& text, const std::string& caption)
{
    Log.push_back("MessageBox");
    Boxes.push_back({FElapsed, text, caption});
}

// --- Audio stream ---

bool THeadlessHost::OpenAudioStream()
{
    // A second open without a close in between is refused.
    if (FFailAudioStream || FAudioStreamOpen)
        return false;
    FAudioStreamOpen = true;
    AudioStreamLog.push_back("Open");
    return true;
}

void THeadlessHost::QueueAudio(const int16_t* samples, size_t frames)
{
    // A frame is a left and a right sample, so 100 frames append 200 values. Pausing is only
    // logged, so samples queued during a pause are kept too.
    if (FAudioStreamOpen)
        AudioSamples.insert(AudioSamples.end(), samples, samples + frames * 2);
}

void THeadlessHost::PauseAudioStream(bool paused)
{
    if (FAudioStreamOpen)
        AudioStreamLog.push_back(paused ? "Pause" : "Resume");
}

void THeadlessHost::CloseAudioStream()
{
    if (!FAudioStreamOpen)
        return;
    FAudioStreamOpen = false;
    AudioStreamLog.push_back("Close");
}

// --- Joystick ---

bool THeadlessHost::JoyGetDevCaps(THostJoyCaps& caps)
{
    if (FHasJoystick)
        caps = FJoyCaps;
    return FHasJoystick;
}

bool THeadlessHost::JoyGetPos(THostJoyPos& pos)
{
    if (FHasJoystick)
        pos = FJoyPos;
    return FHasJoystick;
}

// --- Libraries ---

void* THeadlessHost::LoadLibrary(const std::string& path)
{
    LoadAttempts.push_back(path);
    for (auto& library : FLibraries) {
        bool bare = library->Name.find('/') == std::string::npos;
        // The first registered match wins. A bare name "a.so" answers to "/x/a.so" as well, while
        // a name with a slash needs the identical path.
        if (library->Name == path || (bare && library->Name == LastPathComponent(path))) {
            ++library->Loads;
            return library.get();
        }
    }
    return nullptr;
}

void* THeadlessHost::GetProcAddress(void* library, const char* name)
{
    // The handle is compared with the registered libraries before it is used, so null or an
    // unknown pointer gives null.
    for (auto& candidate : FLibraries)
        if (candidate.get() == library) {
            auto symbol = candidate->Symbols.find(name);
            return symbol == candidate->Symbols.end() ? nullptr : symbol->second;
        }
    return nullptr;
}

void THeadlessHost::FreeLibrary(void* library)
{
    // An unknown handle is ignored and the count does not drop below zero. The library stays
    // registered and can be loaded again.
    for (auto& candidate : FLibraries)
        if (candidate.get() == library && candidate->Loads > 0)
            --candidate->Loads;
}
