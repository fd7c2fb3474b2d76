#pragma once
// The main window as the program sees it: a caption, a close that asks first,
// and the handlers that the window's events reach.

#include <functional>
#include <string>

#include "host/Host.h"

class TForm {
public:
    virtual ~TForm() = default;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);

    // Asks OnCloseQuery; when it agrees the form is closed, and the close of
    // the application's main form ends the application.
    void Close();
    bool Closed() const { return FClosed; }

    // Called by the application for every event of the window.
    void HandleEvent(const THostEvent& event);

    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(int key, bool alt, bool repeat)> OnKeyDown;
    std::function<void()> OnActivate;  // after every change of activation
    std::function<void()> OnPaint;

private:
    std::string FCaption;
    bool FClosed = false;
};
