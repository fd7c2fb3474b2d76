#pragma once
// A message window on the window fixture: three actors, the system sounds
// named, and the answers that reach a recorded target.

#include "WindowFixture.h"

#include "data/QD_Player.h"
#include "game/GameDataUnit.h"
#include "support/RecordedResult.h"

#include <string>
#include <vector>

class MessageFixture : public WindowFixture {
protected:
    MessageFixture()
    {
        const char* names[] = {"Aldo", "Bea", "\x83\x41\x83\x8B"};  // the third in katakana
        for (int32_t id = 1; id <= 3; ++id)
            DbHeroes->GetOrCreate(id).Name = names[id - 1];
        DbSystem->DecisionSound.Name = "Decision";
        DbSystem->CancelSound.Name = "Cancel";
        DbSystem->BuzzerSound.Name = "Buzzer";
        Root->ResetAll();
        LiveSystem->Scene = 1;  // no opening animation unless a test asks for the field
        Window = std::make_unique<TQelMessageWindow>();
    }

    ~MessageFixture() override
    {
        Window.reset();
        IsTestPlay = false;
    }

    // One frame: the repeat word and the newly pressed and held buttons.
    void Step(uint16_t triggered = 0, uint16_t repeated = 0, uint16_t pressed = 0)
    {
        MultiInput->Triggered = triggered;
        MultiInput->Pressed = pressed;
        Frame(*Window, repeated);
        MultiInput->Triggered = 0;
        MultiInput->Pressed = 0;
    }

    bool Written() const { return Window->CurrentLine >= Window->LineCount(); }

    // Frames until the page is written, at most limit.
    int FramesToWrite(uint16_t pressed = 0, int limit = 500)
    {
        int frames = 0;
        while (!Written() && frames < limit) {
            Step(0, 0, pressed);
            frames += 1;
        }
        return frames;
    }

    // Writes the page and lets its last frame pass, so that it takes keys.
    void WriteAndSettle()
    {
        FramesToWrite();
        Step();
    }

    void AnswerInto(bool valid = true) { Window->ResultByte = std::make_unique<TRecordedResult>(Answers, valid); }

    // The sound names played, in order.
    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> names;
        for (const TCadenzoCall& call : TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx"))
            names.push_back(call.Path.substr(call.Path.find_last_of('/') + 1));
        return names;
    }

    std::unique_ptr<TQelMessageWindow> Window;
    std::vector<int> Answers;
};
