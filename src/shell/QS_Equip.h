#pragma once
// The menu's equipment screen: one member's five slots, the candidates of the
// slot under the slot cursor, and a preview of attack, defence, spirit and
// agility while the member wears the candidate under the list cursor. Leaving
// the candidate list always puts the member's slots back first, so only a
// decision changes what the party holds.

#include <array>
#include <cstdint>

#include "shell/GameWindows.h"

class TQelScene;
class TQelEquipWindow;
class TQelgPlayerItem;

// The four effective parameters before and while a candidate is worn.
class TQelEquipSubWindow1 : public TQelWindow {
public:
    explicit TQelEquipSubWindow1(TQelEquipWindow& owner) : FOwner(owner) {}
    void Setup();
    void Refresh() override;
    void DrawPreview();

    std::array<int32_t, 4> StoredParameters{};

private:
    TQelEquipWindow& FOwner;
};

// Colour of a previewed value against the stored one: 3 lower, 2 higher, 0 equal.
int ComparisonColour(int32_t current, int32_t stored);

// The five slots and what each holds.
class TQelEquipSubWindow2 : public TQelWindow {
public:
    explicit TQelEquipSubWindow2(TQelEquipWindow& owner) : FOwner(owner) {}
    void Setup();
    void Refresh() override;

private:
    TQelEquipWindow& FOwner;
};

// The candidate list, owning the help line, the preview and the slot window.
class TQelEquipWindow : public TQelWindow {
public:
    // The scene whose fades go with a change of member.
    explicit TQelEquipWindow(TQelScene& scene) : PreviewWindow(*this), SlotWindow(*this), FScene(scene) {}
    void Setup(int32_t actorId);
    void Refresh() override;
    void DrawItem(int x, int y, int index) override;
    void UpdateHelp();
    void Close() override;
    void DrawWindow() override;
    void Update() override;

    TQelgPlayerItem& Actor() const;
    int32_t ActorId = 0;
    TQelHelpWindow HelpWindow;
    TQelEquipSubWindow1 PreviewWindow;
    TQelEquipSubWindow2 SlotWindow;
    int32_t CurrentSlot = 0;
    std::array<int32_t, 5> SavedEquipment{};
    int32_t PreviewedIndex = -1;

private:
    void RestoreSavedEquipment();
    void UpdateSlotChoice();
    void UpdateCandidateChoice();
    void SwitchMember(int direction);

    TQelScene& FScene;
};
