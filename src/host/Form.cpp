/*
 * Turns the window's events into calls on the form's handlers, skipping a handler that is not set,
 * and sends a Close event through Close(), which may end the application.
 */
#include "host/Form.h"

#include "host/Application.h"

void TForm::SetCaption(const std::string& caption)
{
    FCaption = caption;
    Host().SetCaption(caption);
}

void TForm::Close()
{
    // Starts true, so a form without OnCloseQuery closes; a handler must set it false to refuse.
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(canClose);
    if (!canClose)
        return;
    FClosed = true;
    if (Application.MainForm == this)
        Application.Terminate();
}

void TForm::HandleEvent(const THostEvent& event)
{
    switch (event.Kind) {
    case THostEventKind::KeyDown:
        if (OnKeyDown)
            OnKeyDown(event.Key, event.Alt, event.Repeat);
        break;
    case THostEventKind::Activate:
    case THostEventKind::Deactivate:
        if (OnActivate)
            OnActivate();
        break;
    case THostEventKind::Close:
        Close();
        break;
    case THostEventKind::Paint:
        if (OnPaint)
            OnPaint();
        break;
    case THostEventKind::KeyUp:
        break;
    }
}
