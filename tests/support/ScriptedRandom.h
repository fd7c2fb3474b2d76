#pragma once
// Scripted draws of the program-wide generator: each expected draw names the
// n it must be asked for and the value it answers. A draw asked for another
// n, a draw beyond the script and a draw left over all fail the test.
//
//     TScriptedRandom draws;
//     draws.Expect(3, 1).Expect(2, 0);   // Random(3) answers 1, then Random(2) 0
//     unit.RollActionOrder();
//     ...                                // the destructor checks every draw was made

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/Random.h"

class TScriptedRandom {
public:
    TScriptedRandom()
    {
        SetRandomSource([this](int n) { return Draw(n); });
    }
    ~TScriptedRandom()
    {
        SetRandomSource(nullptr);
        EXPECT_TRUE(FExpected.empty()) << FExpected.size() << " scripted draws were not made";
    }
    TScriptedRandom(const TScriptedRandom&) = delete;
    TScriptedRandom& operator=(const TScriptedRandom&) = delete;

    TScriptedRandom& Expect(int n, int value)
    {
        FExpected.emplace_back(n, value);
        return *this;
    }
    size_t Remaining() const { return FExpected.size(); }
    // The n of every draw made so far.
    const std::vector<int>& Made() const { return FMade; }

private:
    int Draw(int n)
    {
        FMade.push_back(n);
        if (FExpected.empty()) {
            ADD_FAILURE() << "an unscripted draw Random(" << n << ")";
            return 0;
        }
        const auto [expectedN, value] = FExpected.front();
        FExpected.pop_front();
        EXPECT_EQ(n, expectedN) << "a draw asked for another n";
        return value;
    }

    std::deque<std::pair<int, int>> FExpected;
    std::vector<int> FMade;
};
