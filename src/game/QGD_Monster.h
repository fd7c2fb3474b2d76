#pragma once
// The monsters of the current battle: one battle unit per member of the
// group being fought, each with its battler picture and its flash, blink,
// knock-out fade and vanish effects, its choice of action from the rated
// patterns of its record, and transformation into another monster. The list
// also runs the battle animation shown on monsters or on the whole screen,
// and draws the monsters lower edge over higher. It is set up at the start of
// every battle and never saved.

#include <cstdint>

#include "data/Catalog.h"
#include "game/QGD_Unit.h"
#include "platform/GR_Animation.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

class TQelMonsterItem;
class TQelMonsterActItem;

class TQelgMonsterItem : public TQelgUnitItem {
public:
    explicit TQelgMonsterItem(int32_t id);

    // The fade counters are left alone: a new monster starts with them at 0.
    void Reset() override;
    // Full HP and SP of the record, its battler hue-rotated; a battler that
    // cannot be read stays empty.
    void LoadMonster(int32_t monsterId);
    // HP no higher than the new maximum, SP at least the new maximum, a white flash.
    void Transform(int32_t monsterId);

    void Flash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames);
    void SetBlink(int32_t frames) { BlinkCounter = frames; }
    void StartDeathFade() { DeathFadeCounter = 36; }
    void StartVanish() { VanishCounter = 20; }
    // One frame of the flash, blink, fade and vanish.
    void TickEffects();

    bool IsDrawn() const;
    // The bottom edge; vanishing monsters come after all others.
    int32_t DrawOrderKey() const;
    void Draw(TOrvaneBoard& board);
    void DrawAnimation(TOrvaneBoard& board, TQelAnimationGraphic& graphic, int32_t frame);

    int32_t ExpReward() const;
    int32_t GoldReward() const;
    int32_t DropItem() const;
    int32_t DropChance() const;

    // The record of MonsterId; "Invalid Monster Chara" when the database has none.
    const TQelMonsterItem& Record() const;

    std::string GetName() const override;
    int32_t MaxHp() const override;
    int32_t MaxSp() const override;
    int32_t BaseAttack() const override;
    int32_t BaseDefence() const override;
    int32_t BaseSpirit() const override;
    int32_t BaseAgility() const override;
    int32_t AttributeRank(int32_t attributeId) const override;
    int32_t ConditionRank(int32_t conditionId) const override;
    double CriticalRate() const override;
    int32_t HitRate() const override;
    bool IsSameSide(const TQelgUnitItem& other) const override { return other.IsMonster(); }
    bool IsActor() const override { return false; }
    bool IsMonster() const override { return true; }
    void ChooseAutoAction() override;

    int32_t MonsterId = 0;
    int32_t X = 0;  // the battler's centre on the screen
    int32_t Y = 0;
    TOrvaneSheet Battler;
    int32_t FlashRed = 100, FlashGreen = 100, FlashBlue = 100;
    double FlashLevel = 0;
    int32_t FlashFrames = 0;
    int32_t BlinkCounter = 0;
    int32_t DeathFadeCounter = 0;
    int32_t VanishCounter = 0;

private:
    void LoadBattler(const TQelMonsterItem& record);
    // The pattern's weight before the best is known: its rating when its
    // condition holds (and its skill can be used), else 0.
    int32_t PatternRating(const TQelMonsterActItem& pattern) const;
    // A skill pattern of the normal kind would do something.
    bool PatternIsEffective(const TQelMonsterActItem& pattern) const;
    // Fills the action from the chosen pattern; false when it has nobody to target.
    bool TakePattern(const TQelMonsterActItem& pattern);
    bool TargetRandomLivingActor();
};

// One drawn monster while the list is being drawn.
struct TMonsterOrder {
    int32_t Index = 0;  // list position
    int32_t Key = 0;    // draw-order key
};

// Ascending key; of equal keys the higher index first.
int CompareMonsterOrder(const TMonsterOrder& first, const TMonsterOrder& second);

class TQelgMonster : public TCatalogOf<TQelgMonsterItem> {
public:
    TQelgMonster() = default;

    // No monsters, no group, no animation.
    void Clear();
    // "Invalid Monster Chara" outside the list.
    TQelgMonsterItem& At(int32_t position) const { return RequireByIndex(position, "Invalid Monster Chara"); }
    // The group's members in order, unit ids from 1; hidden members not present.
    void Setup(int32_t groupId);
    // Id 0 stands for a 20-frame pause with the enemy-attack sound; target -2
    // (the party's side) shows no flash and draws nothing.
    void ShowAnimation(int32_t animationId, int32_t target);
    int32_t AverageAgility() const;
    int32_t AliveCount() const;
    // Once per battle frame.
    void Update();
    void Draw(TOrvaneBoard& board);
    void ChooseActions();

    int32_t GroupId = 0;
    TQelAnimationGraphic AnimationGraphic;
    int32_t AnimationId = 0;
    int32_t AnimationTarget = 0;  // a list position, -1 every monster, -2 none
    int32_t AnimationCounter = 0;
    bool AnimationRunning = false;

private:
    void UpdateAnimation();
};
