#pragma once
// A display object on a plain form over the headless host, as the main form
// sets it up, for the tests of modes, keys and the frame clock.

#include <memory>

#include "host/Application.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "platform/OrvaneDraw.h"

struct TDisplayFixture {
    THeadlessHost Host;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;

    TDisplayFixture()
    {
        SetHost(&Host);
        Application.Initialize();
        Application.MainForm = &Form;
        Display = std::make_unique<TOrvaneDraw>(&Form);
        Display->SetFrameRate(60);
        Display->SetMaxLag(20);
    }
    ~TDisplayFixture()
    {
        Display.reset();
        Application.MainForm = nullptr;
        SetHost(nullptr);
    }
    // Initialize, then let the window's first activation arrive.
    void Open()
    {
        Display->Initialize();
        Application.ProcessMessages();
    }
};
