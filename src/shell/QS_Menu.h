#pragma once
// Scene 1, the player's menu from the map: items, skills, equipment, save
// and quit, each sub-screen behind a fade. It leaves to the field (scene 0),
// to the save screen (scene 5) or to the title through the reset.

#include <cstdint>

#include "shell/GameWindows.h"
#include "shell/QS_Base.h"
#include "shell/QS_Equip.h"

// The party's status on the main screen; Setup writes the texts, so the
// scene calls it again where another window would refresh.
class TQelMenuStatusWindow1 : public TQelWindow {
public:
    void Setup();
    void DrawWindow() override;
};

// The target choice: the members, with the item's or skill's name and its
// count or cost above.
class TQelMenuStatusWindow2 : public TQelWindow {
public:
    void Setup();
    void Refresh() override;
    void Close() override;
    void DrawWindow() override;

    TQelWindow NameWindow;
    TQelWindow CountWindow;
};

// The destinations of a teleport skill (the escape target is not listed).
class TQelTeleportWindow : public TQelWindow {
public:
    void Setup();
    void DrawItem(int x, int y, int index) override;
};

// The quit confirmation under its question; cursor 0 is yes.
class TQelEndWindow : public TQelWindow {
public:
    void Setup();
    void Close() override;
    void Update() override;
    void DrawWindow() override;

    TQelWindow QuestionWindow;
};

enum TQelMenuState {
    msMain = 0,
    msItemList = 1,
    msItemTarget = 2,
    msSkillList = 3,
    msSkillTarget = 4,
    msTeleport = 5,
    msEquipment = 6,
    msQuit = 7,
};

class TQelMenuScene : public TQelScene {
public:
    TQelMenuScene();
    void Update() override;
    void Reset() override;
    void Draw() override;

    // Whether anything changed on the member; CurrentItemId is the item.
    bool ApplyRecoveryItem(TQelgPlayerItem& member);
    bool ApplySkill(TQelgPlayerItem& user, TQelgPlayerItem& target);

    TQelMenuState State = msMain;
    bool Active = false;
    int32_t CurrentItemId = 0;
    int32_t CurrentSkillId = 0;
    int ItemTopRow = 0, ItemCursorIndex = 0;
    int SkillTopRow = 0, SkillCursorIndex = 0;

    TQelWindow CommandWindow;
    TQelGoldWindow GoldWindow;
    TQelMenuStatusWindow1 StatusWindow;
    TQelMenuStatusWindow2 TargetWindow;
    TQelItemWindow ItemWindow;
    TQelSkillWindow SkillWindow;
    TQelTeleportWindow TeleportWindow;
    TQelEquipWindow EquipWindow;
    TQelEndWindow EndWindow;

private:
    void OpenMainMenu();
    void ClearScreen();
    void CloseToField();
    void CloseQuickly();
    void CloseWithFade(double step);
    void BackToMainMenu();
    void BackToItemList();
    void BackToSkillList();
    void OpenItemList();
    void OpenSkillList();
    void OpenEquipment();
    void OpenQuit();
    void OpenTeleportList();
    void OpenItemTarget();
    void OpenSkillTarget();
    void BeginSubScreen(TQelMenuState state);
    void RememberItemList();
    void RememberSkillList();
    void PlaceTargetWindow(uint8_t scope, bool allMembers);
    void RefreshItemTarget();
    void RefreshSkillTarget();

    void UpdateMain();
    void UpdateMemberChoice();
    void UpdateItemList();
    void UpdateItemTarget();
    void UpdateSkillList();
    void UpdateSkillTarget();
    void UpdateTeleport();
    void UpdateEquipment();
    void UpdateQuit();

    void UseItemOnTarget();
    void UseSkillByKind();
    void PaySkill();
    void UseSkill();
    void TeleportTo(int32_t target);
    TQelgPlayerItem* ChosenMember() const;
    TQelgPlayerItem* TargetMember() const;
    TQelgPlayerItem* SkillItemUser() const;
    void PlaySkillAnimationSound() const;

    bool FChoosingMember = false;
};
