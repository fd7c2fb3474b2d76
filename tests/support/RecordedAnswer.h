#pragma once
// An answer target of the message window that records what reaches it.

#include "shell/GameWindows.h"

#include <vector>

// Records the answers; a target whose frame has gone takes none.
class TRecordedAnswer : public TQelResultTarget {
public:
    explicit TRecordedAnswer(std::vector<int>& answers, bool valid = true) : FAnswers(answers), FValid(valid) {}
    bool Valid() const override { return FValid; }
    void Write(uint8_t value) override
    {
        if (FValid)
            FAnswers.push_back(value);
    }

private:
    std::vector<int>& FAnswers;
    bool FValid;
};
