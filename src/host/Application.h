#pragma once
// The application object over the host: the message loop that dispatches the
// host's events to the main form, calls the idle handler when none are
// pending and hands every escaping exception to the exception handler.

#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include "host/Exception.h"

struct THostEvent;
class TForm;

class TApplication {
public:
    // A fresh state for one run of the program: not terminated, not active,
    // no handlers, exit code 0.
    void Initialize();

    // Dispatches events and runs the idle handler until Terminate.
    void Run();
    // Dispatches every pending event.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    // The window has input focus and is not minimised; any thread.
    bool Active() const { return FActive.load(); }

    // Silent for EAbort; otherwise OnException, or an error box when none is set.
    // An exception raised by OnException leaves this call.
    void HandleException(std::exception_ptr error);
    // A box captioned caption; the program then exits with status 1.
    void ShowErrorBox(const std::string& text, const std::string& caption);

    std::string Title;
    int ExitCode = 0;
    TForm* MainForm = nullptr;
    std::function<void(bool& done)> OnIdle;
    std::function<void(const Exception& error)> OnException;

private:
    void HandleMessage();
    void Idle();
    void Dispatch(const THostEvent& event);

    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FActive{false};
};

extern TApplication Application;
