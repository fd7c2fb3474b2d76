#pragma once
// A small battle over the window fixture's screen objects: monsters with
// battler pictures written by the test, a group of them, two heroes in the
// party, a few skills and conditions, the live objects made again over them
// and the game in the battle scene.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../windows/WindowFixture.h"
#include "data/QD_Monster.h"
#include "host/Form.h"

enum : int32_t { mnSlime = 1, mnBig = 2, mnSmall = 3, mnGhost = 4 };
enum : int32_t { cnKnockOut = 1, cnSleep = 2, cnConfused = 3, cnBerserk = 4 };
enum : int32_t { skHeal = 1, skFire = 2, skGuard = 3, skRevive = 4, skAway = 5 };
enum : int32_t { grPair = 1 };

// One action pattern of a monster record.
struct TPattern {
    uint8_t Kind = akBasic;
    int32_t Rating = 50;
    uint8_t Condition = acAlways;
    int32_t A = 0, B = 0;
    int32_t Skill = 1;
    uint8_t Basic = 0;
};

class BattleFixture : public WindowFixture {
protected:
    BattleFixture();

    // Replaces the monster's patterns.
    static void SetPatterns(int32_t monsterId, const std::vector<TPattern>& patterns);
    // A group of these members at these positions; the last flag hides one.
    static void SetGroup(int32_t groupId, const std::vector<std::array<int32_t, 4>>& members);
    // The party of these heroes, at full HP.
    static void SetParty(const std::vector<int32_t>& heroes);
    size_t SoundsPlayed() const;
    // Frames are presented on a real display object of the headless host,
    // made for this form; ReleaseDisplay gives it up before the form goes.
    void PresentOn(TForm& form);
    void ReleaseDisplay();
};
