/*
 * Keeps the monsters of a battle: their stats, visual effects, choice of action and the battle
 * animation played over them. Setup fills the list from a database group, ChooseActions lets each
 * monster pick an action, and Update and Draw advance and show the effects. Stats are read from
 * the database record of MonsterId, while Hp, Sp and the effect counters live in the state.
 * Monsters refer to each other by list position, which Setup keeps equal to the id less one.
 * Several choices also read the party, the switches and the other monsters through the Live
 * globals.
 */
#include "game/QGD_Monster.h"

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Skill.h"
#include "game/QGD_Screen.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Between a and b, both included.
bool Within(int64_t value, int32_t a, int32_t b) { return a <= value && value <= b; }

// value x 100 div maximum; 0 for a maximum of 0.
int64_t Percent(int32_t value, int32_t maximum) { return maximum == 0 ? 0 : int64_t{value} * 100 / maximum; }

}  // namespace

// --- One monster ---

TQelgMonsterItem::TQelgMonsterItem(int32_t id) : TQelgUnitItem(id)
{
    Battler.Transparent = true;
    Battler.AutoSize = true;
    Reset();
}

void TQelgMonsterItem::Reset()
{
    TQelgUnitItem::Reset();
    MonsterId = 0;
    Hp = 0;
    Sp = 0;
    // With its pixels gone the battler has no width, and Draw leaves it out until another picture
    // is loaded.
    Battler.FreePixels();
    FlashRed = FlashGreen = FlashBlue = 100;
    FlashLevel = 0;
    FlashFrames = 0;
    BlinkCounter = 0;
}

// Looked up anew at each call, so changing MonsterId is enough to change name, stats, ranks and
// action patterns.
const TQelMonsterItem& TQelgMonsterItem::Record() const { return DbMonsters->MonsterById(MonsterId); }

void TQelgMonsterItem::LoadBattler(const TQelMonsterItem& record)
{
    Battler.LoadFromFile(FindAssetFile(record.PictureName, "Monster", PictureExtensions), false);
    // The hue is turned after loading, because it works on the pixels just read.
    Battler.RotateHue(record.Hue);
}

void TQelgMonsterItem::LoadMonster(int32_t monsterId)
{
    // Reset must come first, as it sets MonsterId, Hp and Sp back to 0.
    Reset();
    MonsterId = monsterId;
    const TQelMonsterItem& record = Record();
    Hp = record.MaxHp;
    Sp = record.MaxSp;
    LoadBattler(record);
}

void TQelgMonsterItem::Transform(int32_t monsterId)
{
    const TQelMonsterItem& record = DbMonsters->MonsterById(monsterId);
    MonsterId = monsterId;
    // The remaining Hp carries over but may not exceed the new maximum: 80 becomes 50 in a monster
    // with MaxHp 50, while 30 stays 30.
    Hp = std::min(Hp, record.MaxHp);
    Sp = std::max(Sp, record.MaxSp);
    LoadBattler(record);
    Flash(31, 31, 31, 31, 20);
}

void TQelgMonsterItem::Flash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames)
{
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = frames;
}

void TQelgMonsterItem::TickEffects()
{
    if (FlashFrames > 0)
        FlashFrames -= 1;
    // Dividing by the frames left plus one gives an even fade that ends at exactly 0. Level 31
    // over 20 frames first loses 31 / 20 = 1.55, and so does each later tick. A flash of 0 frames
    // is gone after one tick.
    FlashLevel -= FlashLevel / (FlashFrames + 1);
    for (int32_t* counter : {&BlinkCounter, &DeathFadeCounter, &VanishCounter})
        if (*counter > 0)
            *counter -= 1;
}

// A dead monster is still drawn while its death fade or vanishing runs.
bool TQelgMonsterItem::IsDrawn() const { return IsAlive() || DeathFadeCounter > 0 || VanishCounter > 0; }

// Keys are the lower edge of the picture, so monsters further down are drawn later and in front.
// The extra 1000 moves a vanishing monster in front of the others.
int32_t TQelgMonsterItem::DrawOrderKey() const { return Y + Battler.Height() / 2 + (VanishCounter > 0 ? 1000 : 0); }

void TQelgMonsterItem::Draw(TOrvaneBoard& board)
{
    // While blinking, the monster is hidden for five ticks out of ten: counters 19 to 15 hide it,
    // 14 to 10 show it.
    if ((Hp == 0 && DeathFadeCounter == 0) || BlinkCounter % 10 >= 5)
        return;
    // The death fade takes precedence over vanishing. A DeathFadeCounter of 30 gives opacity 210,
    // a VanishCounter of 20 gives 240, and both sink as the counter runs down.
    int opacity = DeathFadeCounter > 0 ? DeathFadeCounter * 7 : VanishCounter > 0 ? VanishCounter * 12 : 255;
    if (Record().Translucent)
        opacity = opacity * 160 / 255;
    Battler.Opacity = opacity;
    Battler.ObjectEffect.SetFlash(FlashRed, FlashGreen, FlashBlue, static_cast<int>(std::nearbyint(FlashLevel)), true);
    int32_t shakeX = 0, shakeY = 0;
    if (LiveScreen) {
        LiveScreen->ApplyTintAndFlash(Battler.ScreenEffect);
        shakeX = LiveScreen->ShakeX;
        shakeY = LiveScreen->ShakeY;
    }
    // The picture grows as it vanishes: scale 1 at counter 20, 1.5 at 10 and 1.95 at 1.
    const double zoom = VanishCounter > 0 ? 1 + (20 - VanishCounter) / 20.0 : 1;
    if (Battler.Width() == 0)
        return;
    DrawSheetZoomed(board, X + shakeX, Y + shakeY, Battler, Battler.GetRect(), Battler.Width() / 2,
                    Battler.Height() / 2, zoom);
}

void TQelgMonsterItem::DrawAnimation(TOrvaneBoard& board, TQelAnimationGraphic& graphic, int32_t frame)
{
    const TQelAnimationItem* animation = graphic.Animation();
    // Y is the middle of the battler. With height 96 and Y 100, AnchorY 0 draws at 52, the top
    // edge, 2 draws at 148, the bottom edge, and other values at 100.
    const int half = Battler.Height() / 2;
    int offset = 0;
    if (animation && animation->AnchorY == 0)
        offset = half;
    else if (animation && animation->AnchorY == 2)
        offset = -half;
    graphic.DrawFrame(board, X, Y - offset, frame);
}

int32_t TQelgMonsterItem::ExpReward() const { return Record().Exp; }
int32_t TQelgMonsterItem::GoldReward() const { return Record().Gold; }
int32_t TQelgMonsterItem::DropItem() const { return Record().DropItem; }
int32_t TQelgMonsterItem::DropChance() const { return Record().DropChance; }

std::string TQelgMonsterItem::GetName() const { return Record().Name; }
int32_t TQelgMonsterItem::MaxHp() const { return Record().MaxHp; }
int32_t TQelgMonsterItem::MaxSp() const { return Record().MaxSp; }
int32_t TQelgMonsterItem::BaseAttack() const { return Record().Attack; }
int32_t TQelgMonsterItem::BaseDefence() const { return Record().Defence; }
int32_t TQelgMonsterItem::BaseSpirit() const { return Record().Spirit; }
int32_t TQelgMonsterItem::BaseAgility() const { return Record().Agility; }
int32_t TQelgMonsterItem::AttributeRank(int32_t attributeId) const { return Record().AttributeRank(attributeId); }
int32_t TQelgMonsterItem::ConditionRank(int32_t conditionId) const { return Record().ConditionRank(conditionId); }

double TQelgMonsterItem::CriticalRate() const
{
    // The data holds n for a chance of one in n, returned as a percentage: 20 gives 5. The check
    // on n also prevents a division by zero.
    const TQelMonsterItem& record = Record();
    // A chance n of 0 or less in the data gives no critical hits.
    return record.CriticalHits && record.CriticalRate > 0 ? 100.0 / record.CriticalRate : 0;
}

int32_t TQelgMonsterItem::HitRate() const { return Record().PoorHit ? 70 : 90; }

// --- The monster's choice of action ---

bool TQelgMonsterItem::TargetRandomLivingActor()
{
    // The party is searched for a living member first, because the drawing loop below would never
    // end without one. Drawing again on a dead member gives the living ones equal chances.
    const int32_t size = LivePartyInfo->MemberCount;
    bool anyAlive = false;
    for (int32_t slot = 0; slot < size; ++slot)
        anyAlive = anyAlive || LivePartyInfo->Member(slot)->IsAlive();
    if (!anyAlive)
        return false;
    int32_t slot = 0;
    do
        slot = Random(size);
    while (!LivePartyInfo->Member(slot)->IsAlive());
    Action.TargetScope = tkOneActor;
    Action.TargetIndex = slot;
    return true;
}

int32_t TQelgMonsterItem::PatternRating(const TQelMonsterActItem& pattern) const
{
    // Both bounds are included, and percentages are cut to whole numbers: 45 Hp of 200 counts as
    // 22, so a range of 0 to 22 holds.
    const int32_t a = pattern.ConditionA, b = pattern.ConditionB;
    bool holds = true;
    switch (pattern.ConditionType) {
    case acSwitch: holds = LiveSystem->GetSwitch(pattern.ConditionSwitch) != 0; break;
    case acTurn: holds = LivePartyInfo->TurnMatches(a, b); break;
    case acMonstersAlive: holds = Within(LiveMonsters->AliveCount(), a, b); break;
    case acOwnHp: holds = Within(Percent(Hp, MaxHp()), a, b); break;
    case acOwnSp: holds = Within(Percent(Sp, MaxSp()), a, b); break;
    case acPartyLevel: holds = Within(LivePartyInfo->AverageLevel(), a, b); break;
    case acPartyExhaustion: holds = Within(LivePartyInfo->Exhaustion(), a, b); break;
    default: break;  // always, also for unknown types
    }
    // A skill the monster cannot use now rates 0, just like a failed condition.
    if (holds && pattern.ActionKind == akSkill)
        holds = CanUseSkill(pattern.SkillId);
    return holds ? pattern.Rating : 0;
}

bool TQelgMonsterItem::PatternIsEffective(const TQelMonsterActItem& pattern) const
{
    // Only normal skills aimed at the monster's own side are tested; for an ally scope, one
    // monster the skill would affect is enough.
    if (pattern.ActionKind != akSkill)
        return true;
    const TQelSkillItem& skill = DbSkills->SkillById(pattern.SkillId);
    if (skill.SkillType != stNormal)
        return true;
    switch (skill.Scope) {
    case ssUser: return IsSkillEffectiveOn(skill.Id);
    case ssOneAlly:
    case ssAllAllies:
        for (int i = 0; i < LiveMonsters->Count(); ++i)
            if (LiveMonsters->At(i).IsSkillEffectiveOn(skill.Id))
                return true;
        return false;
    default: return true;
    }
}

bool TQelgMonsterItem::TakePattern(const TQelMonsterActItem& pattern)
{
    // Fills Action from the pattern. False is returned only when an attack or skill needs a living
    // actor and there is none; Action may then be half filled, and the caller resets it.
    switch (pattern.ActionKind) {
    case akBasic:
        Action.Kind = akBasicAction;
        Action.BasicType = pattern.BasicAction;
        if (pattern.BasicAction == baAttack || pattern.BasicAction == baDoubleAttack) {
            if (!TargetRandomLivingActor())
                return false;
        } else if (pattern.BasicAction == baSelfDestruct) {
            Action.TargetScope = tkAllActors;
        }
        break;
    case akSkill: {
        Action.Kind = akSkillAction;
        Action.Skill = pattern.SkillId;
        const TQelSkillItem& skill = DbSkills->SkillById(pattern.SkillId);
        if (skill.SkillType != stNormal)
            break;
        switch (skill.Scope) {
        case ssOneEnemy:
            if (!TargetRandomLivingActor())
                return false;
            break;
        case ssAllEnemies: Action.TargetScope = tkAllActors; break;
        case ssUser:
            Action.TargetScope = tkOneMonster;
            // Setup numbers ids from 1 and targets count from 0, so the monster with id 3 is
            // target 2.
            Action.TargetIndex = Id - 1;
            break;
        case ssOneAlly:
            Action.TargetScope = tkOneMonster;
            // PatternIsEffective has already found at least one suitable monster, so a draw is
            // very likely to hit; the limit of 100 keeps the loop finite.
            for (int draw = 0; draw < 100; ++draw) {
                const int32_t position = Random(LiveMonsters->Count());
                if (LiveMonsters->At(position).IsSkillEffectiveOn(skill.Id)) {
                    Action.TargetIndex = position;
                    break;
                }
            }
            break;
        case ssAllAllies: Action.TargetScope = tkAllMonsters; break;
        default: break;
        }
        break;
    }
    case akTransform:
        Action.Kind = akTransformAction;
        Action.TransformInto = pattern.TransformInto;
        break;
    default: break;
    }
    // The switches are only noted in the action here, not changed.
    if (pattern.SwitchOnAfter)
        Action.SwitchOn = pattern.SwitchOnId;
    if (pattern.SwitchOffAfter)
        Action.SwitchOff = pattern.SwitchOffId;
    return true;
}

void TQelgMonsterItem::ChooseAutoAction()
{
    // Cleared first, so that each early return below leaves an empty action and not last turn's.
    Action.Reset();
    if (!CanAct())
        return;
    // A charged monster goes straight to an attack on an actor, without consulting its patterns.
    if (HasRestriction2() || Charged) {
        Action.Kind = akBasicAction;
        Action.BasicType = baAttack;
        if (!TargetRandomLivingActor())
            Action.Reset();
        return;
    }
    if (HasRestriction3()) {
        Action.Kind = akBasicAction;
        Action.BasicType = baAttack;
        Action.TargetScope = tkOneMonster;
        // The draw covers the whole list, so the monster can pick itself.
        Action.TargetIndex = Random(LiveMonsters->Count());
        return;
    }
    const TQelMonsterAct& patterns = Record().Actions;
    std::vector<int64_t> weights(static_cast<size_t>(patterns.Count()));
    int64_t best = 0;
    for (int i = 0; i < patterns.Count(); ++i) {
        weights[size_t(i)] = PatternRating(*patterns.ItemByIndex(i));
        best = std::max(best, weights[size_t(i)]);
    }
    if (best == 0)
        return;
    int64_t sum = 0;
    for (int i = 0; i < patterns.Count(); ++i) {
        int64_t& weight = weights[size_t(i)];
        // Only ratings less than ten below the best keep a weight. With a best of 50, ratings 50,
        // 45 and 40 weigh 10, 5 and 0. Patterns rated 0 are skipped because with a best below 10
        // the subtraction would raise them above 0.
        if (weight > 0)
            weight = std::max<int64_t>(0, weight - (best - 10));
        // Tested after the best rating is fixed, so an ineffective pattern can still push weaker
        // ones out, and the sum can end at 0.
        if (weight > 0 && !PatternIsEffective(*patterns.ItemByIndex(i)))
            weight = 0;
        sum += weight;
    }
    if (sum == 0)
        return;
    // The sum of at most a few patterns of within ten of the best stays small.
    const int64_t r = Random(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
    int64_t before = 0;
    for (int i = 0; i < patterns.Count(); ++i) {
        const int64_t weight = weights[size_t(i)];
        // Each pattern owns a stretch of numbers as long as its weight. With weights 10, 0 and 5,
        // r = 12 falls in 10 to 14 and takes the third; a weight of 0 can never be hit.
        if (before <= r && r < before + weight) {
            if (!TakePattern(*patterns.ItemByIndex(i)))
                Action.Reset();
            return;
        }
        before += weight;
    }
}

// --- The list ---

int CompareMonsterOrder(const TMonsterOrder& first, const TMonsterOrder& second)
{
    // Lower keys sort first. On equal keys the higher index comes first, so the earlier monster in
    // the list is drawn over it.
    if (first.Key != second.Key)
        return first.Key < second.Key ? -1 : 1;
    return second.Index - first.Index;
}

void TQelgMonster::Clear()
{
    // The list's own Clear also ends the animation; Setup calls the base version and leaves the
    // animation fields alone.
    TCatalog::Clear();
    GroupId = 0;
    AnimationGraphic.Clear();
    AnimationId = 0;
    AnimationTarget = 0;
    AnimationCounter = 0;
    AnimationRunning = false;
}

void TQelgMonster::Setup(int32_t groupId)
{
    TCatalog::Clear();
    GroupId = groupId;
    const TQelMonGroupItem& group = DbMonsterGroups->GroupById(groupId);
    for (int i = 0; i < group.Members.Count(); ++i) {
        const TQelMonGroupMonsterItem& member = *group.Members.ItemByIndex(i);
        TQelgMonsterItem& monster = GetOrCreate(i + 1);
        // LoadMonster resets the state, so position and presence must be set after it.
        monster.LoadMonster(member.MonsterId);
        monster.X = member.X;
        monster.Y = member.Y;
        monster.Present = member.Hidden ? 0 : 1;
    }
}

void TQelgMonster::ShowAnimation(int32_t animationId, int32_t target)
{
    AnimationId = animationId;
    AnimationTarget = target;
    AnimationCounter = 0;
    // Id 0 stands for a plain hit without pictures. A target of 0 or more is a list position, -1
    // means all monsters, and -2 selects the other mode of SetAnimation.
    if (animationId != 0)
        AnimationGraphic.SetAnimation(&DbAnimations->AnimationById(animationId), target == -2);
    else
        AnimationGraphic.Clear();
    AnimationRunning = true;
}

int32_t TQelgMonster::AverageAgility() const
{
    if (Count() == 0)
        return 1;
    int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += At(i).Agility();
    const int64_t average = sum / Count();
    // The result is never 0: an empty list and an average that truncates to 0 both give 1.
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TQelgMonster::AliveCount() const
{
    int32_t count = 0;
    for (int i = 0; i < Count(); ++i)
        count += At(i).IsAlive() ? 1 : 0;
    return count;
}

void TQelgMonster::Update()
{
    // Effects tick before the animation sets its flashes, so a flash of 0 frames stays visible for
    // the draw after this update.
    for (int i = 0; i < Count(); ++i)
        At(i).TickEffects();
    if (AnimationRunning)
        UpdateAnimation();
}

void TQelgMonster::UpdateAnimation()
{
    AnimationCounter += 1;
    if (AnimationId == 0) {
        // Without an animation, only the attack sound plays, on the first tick, and the run ends
        // on the twentieth.
        if (AnimationCounter == 1)
            LiveSystem->PlaySound(LiveSystem->SystemSound(sssEnemyAttack));
        if (AnimationCounter >= 20)
            AnimationRunning = false;
        return;
    }
    const int64_t frames = DbAnimations->AnimationById(AnimationId).FrameCount();
    // Each frame lasts two ticks. With 10 frames the animation ends when the counter reaches 20;
    // for target -2 the graphic's short length can end it sooner.
    if (AnimationCounter >= 2 * frames ||
        (AnimationTarget == -2 && AnimationCounter >= 2 * int64_t{AnimationGraphic.GetShortLength()})) {
        AnimationRunning = false;
        return;
    }
    const int32_t frame = AnimationCounter / 2;
    TQelFlashRecord flash;
    AnimationGraphic.GetScreenFlash(frame, flash);
    if (LiveScreen)
        LiveScreen->Flash(flash.Red, flash.Green, flash.Blue, flash.Level, 0);
    AnimationGraphic.GetTargetFlash(frame, flash);
    for (int i = 0; i < Count(); ++i)
        if (AnimationTarget == -1 || AnimationTarget == i)
            At(i).Flash(flash.Red, flash.Green, flash.Blue, flash.Level, 0);
    // Frame 0 is met at counter 1, frame 1 at 2 and 3. Taking odd counters only plays the sounds
    // of each frame once.
    if (AnimationCounter % 2 == 1)
        AnimationGraphic.PlayFrameSounds(frame);
}

void TQelgMonster::Draw(TOrvaneBoard& board)
{
    std::vector<TMonsterOrder> order;
    for (int i = 0; i < Count(); ++i)
        if (At(i).IsDrawn())
            order.push_back(TMonsterOrder{i, At(i).DrawOrderKey()});
    // The list is sorted back to front, since later drawing covers earlier.
    std::sort(order.begin(), order.end(),
              [](const TMonsterOrder& a, const TMonsterOrder& b) { return CompareMonsterOrder(a, b) < 0; });
    for (const TMonsterOrder& entry : order)
        At(entry.Index).Draw(board);
    // Target -2 and id 0 show nothing over the monsters here.
    if (!AnimationRunning || AnimationId <= 0 || AnimationTarget < -1)
        return;
    const int32_t frame = AnimationCounter / 2;
    // Scope 1 is drawn once at a fixed place, whatever the target; otherwise it appears on the
    // target, or for -1 on each monster drawn above.
    if (DbAnimations->AnimationById(AnimationId).AnimationScope == 1)
        AnimationGraphic.DrawFrame(board, 160, 80, frame);
    else if (AnimationTarget >= 0)
        At(AnimationTarget).DrawAnimation(board, AnimationGraphic, frame);
    else
        for (const TMonsterOrder& entry : order)
            At(entry.Index).DrawAnimation(board, AnimationGraphic, frame);
}

void TQelgMonster::ChooseActions()
{
    for (int i = 0; i < Count(); ++i)
        At(i).ChooseAutoAction();
}
