/*
 * Describes a map event as nested records: the event holds a list of pages, and a page holds its
 * condition, move route and script. Describe ties a chunk id to a field and, for numbers, a
 * default, while Reset supplies the value that stays when a chunk is absent. The defaults in the
 * two must therefore be changed together, HeroId being the one exception.
 */
#include "data/QD_Event.h"

void TQelEventCondition::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitBlock(ConditionMask); break;
    case 2: varData.InitInteger(SwitchA, 1); break;
    case 3: varData.InitInteger(SwitchB, 1); break;
    case 4: varData.InitInteger(VariableId, 1); break;
    case 5: varData.InitInteger(VariableValue, 0); break;
    case 6: varData.InitInteger(ItemId, 1); break;
    // Omitted when 0, yet an absent chunk means hero 1.
    case 7: varData.InitInteger(HeroId, 0); break;
    case 8: varData.InitInteger(TimerSeconds, 0); break;
    }
}

void TQelEventCondition::Reset()
{
    ConditionMask = 0;
    SwitchA = 1;
    SwitchB = 1;
    VariableId = 1;
    VariableValue = 0;
    ItemId = 1;
    // Keep this at 1: Describe passes 0 as the omitted value, so the hero that an absent chunk
    // stands for is decided here alone.
    HeroId = 1;
    TimerSeconds = 0;
}

void TQelEventPageItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 2: varData.InitObject(Condition); break;
    case 21: varData.InitString(CharSetName, true); break;
    case 22: varData.InitInteger(CharIndex, 0); break;
    case 23: varData.InitBlock(InitialFacing); break;
    case 24: varData.InitInteger(Pattern, 1); break;
    case 25: varData.InitBlock(Translucent); break;
    case 31: varData.InitBlock(MoveType); break;
    case 32: varData.InitInteger(MoveFrequency, 3); break;
    case 33: varData.InitBlock(Trigger); break;
    case 34: varData.InitBlock(Layer); break;
    case 35: varData.InitBlock(NoEventOverlap); break;
    case 36: varData.InitBlock(AnimType); break;
    case 37: varData.InitInteger(MoveSpeed, 3); break;
    case 41: varData.InitObject(MoveRoute); break;
    // Script chunks 51 and 52 are handled by the base class, which ignores an id that matches
    // neither.
    default: DescribeScript(id, varData, 51, 52); break;
    }
}

void TQelEventPageItem::Reset()
{
    Condition.Reset();
    CharSetName.clear();
    CharIndex = 0;
    InitialFacing = 2;
    Pattern = 1;
    Translucent = 0;
    MoveType = 0;
    MoveFrequency = 3;
    Trigger = 0;
    Layer = 0;
    NoEventOverlap = 0;
    AnimType = 0;
    MoveSpeed = 3;
    MoveRoute.Reset();
    // Restores the packed script and its decoded lines together; clearing only one would leave
    // them out of step.
    TQelBaseEventPageItem::Reset();
}

TQelEventPageItem& TQelEventPage::PageById(int32_t id) const { return RequireById(id, "Invalid Event Page"); }

TQelEventPageItem& TQelEventPage::PageByIndex(int32_t position) const
{
    return RequireByIndex(position, "Invalid Event Page");
}

void TQelEventItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitInteger(X, 0); break;
    case 3: varData.InitInteger(Y, 0); break;
    case 5: varData.InitList(Pages); break;
    }
}

void TQelEventItem::Reset()
{
    Name.clear();
    X = 0;
    Y = 0;
    // Clearing first drops the old pages, so that GetOrCreate builds page 1 anew with its defaults
    // instead of returning an edited one.
    Pages.Clear();
    Pages.GetOrCreate(1);
}

TQelEventItem& TQelEvent::EventById(int32_t id) const { return RequireById(id, "Invalid Event Name"); }

TQelEventItem& TQelEvent::EventByIndex(int32_t position) const
{
    return RequireByIndex(position, "Invalid Event Name");
}
