/*
 * Runs the main loop: each pass handles one host event or, when none is waiting, calls the idle
 * handler and may then sleep until the next event. Events update the active flag and go on to the
 * main form. Exceptions from the form or the idle handler end up in HandleException, which reports
 * them and lets the loop continue.
 */
#include "host/Application.h"

#include <new>

#include "host/Form.h"
#include "host/Host.h"

TApplication Application;

void TApplication::Initialize()
{
    FTerminated = false;
    FActive = false;
    Title.clear();
    ExitCode = 0;
    MainForm = nullptr;
    OnIdle = nullptr;
    OnException = nullptr;
}

void TApplication::Run()
{
    while (!Terminated()) {
        try {
            HandleMessage();
        } catch (...) {
            try {
                HandleException(std::current_exception());
            } catch (...) {
                // Nothing outside the loop could take it; the loop goes on.
            }
        }
    }
}

void TApplication::HandleMessage()
{
    THostEvent event;
    if (Host().PollEvent(event))
        Dispatch(event);
    else
        Idle();
}

void TApplication::Idle()
{
    // Without a handler this stays true and the loop sleeps; a handler sets it to false to be
    // called again without waiting.
    bool done = true;
    try {
        if (OnIdle)
            OnIdle(done);
    } catch (...) {
        HandleException(std::current_exception());
    }
    // OnIdle may have called Terminate, and waiting then would delay the exit until another event
    // arrived.
    if (done && !Terminated())
        Host().WaitEvent();
}

void TApplication::ProcessMessages()
{
    THostEvent event;
    // Drains the queue without idling or waiting, and does not stop early on Terminate.
    while (Host().PollEvent(event))
        Dispatch(event);
}

void TApplication::Dispatch(const THostEvent& event)
{
    // Tracked before the form check, so the flag is right even while there is no main form.
    if (event.Kind == THostEventKind::Activate)
        FActive = true;
    else if (event.Kind == THostEventKind::Deactivate)
        FActive = false;
    if (!MainForm)
        return;
    try {
        MainForm->HandleEvent(event);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::Terminate() { FTerminated = true; }

void TApplication::HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        // EAbort ends the operation silently, with no handler call and no box.
        return;
    } catch (const Exception& e) {
        if (OnException)
            OnException(e);
        else
            ShowErrorBox(e.Message, Title);
    } catch (const std::bad_alloc&) {
        // Converted and sent through again, so OnException also gets errors that did not start as
        // an Exception.
        HandleException(std::make_exception_ptr(EOutOfMemory()));
    } catch (const std::exception& e) {
        HandleException(std::make_exception_ptr(Exception(e.what())));
    }
}

void TApplication::ShowErrorBox(const std::string& text, const std::string& caption)
{
    // Only the exit code records the error; the program is not terminated here.
    ExitCode = 1;
    Host().MessageBox(text, caption);
}
