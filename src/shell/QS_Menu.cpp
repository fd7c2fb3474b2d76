/*
 * Runs the main menu and its sub-screens as a state machine: Update passes each frame to the
 * handler of State, and Draw shows that state's windows. The methods that change screens fade out,
 * switch State, set up windows and fade in, so the change happens in the dark. The chosen member
 * is held as the cursor of StatusWindow, the target as that of TargetWindow. CurrentItemId tells
 * where a skill came from, 0 for the member's own list and otherwise the item to spend, and the
 * methods that use, pay for or cancel a skill depend on it.
 */
#include "shell/QS_Menu.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "data/QD_Item.h"
#include "data/QD_MapTree.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"
#include "shell/QS_Field.h"
#include "shell/SaveSceneFlags.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneSave = 5;
constexpr int kRowHeight = 58;
constexpr int kCommandSave = 3;

enum : int { cmItem, cmSkill, cmEquipment, cmSave, cmQuit };

std::string Format(const char* format, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool Triggered(uint16_t button) { return (MultiInput->Triggered & button) != 0; }

void Play(const TQelSound& sound) { LiveSystem->PlaySound(sound); }
void Buzzer() { Play(LiveSystem->BuzzerSound()); }

TOrvaneBoard& Screen() { return *OrvaneDraw->Board; }

void ShowBlack()
{
    Screen().Clear();
    OrvaneDraw->Present();
}

// Paints the faces straight onto the screen, so it must follow the window's own drawing. The third
// member, index 2, has its face at window.Y + 58 * 2 + 8 = window.Y + 124.
void DrawFaces(const TQelWindow& window)
{
    for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m) {
        TOrvaneSheet& face = LivePartyInfo->FaceSheet(m);
        DrawSheet(Screen(), window.X + 8, window.Y + kRowHeight * m + 8, face.GetRect(), face);
    }
}

// The rows and cursor shape shared by both status windows.
void ShapeMemberRows(TQelWindow& window, int itemWidth)
{
    // Every member gets a visible row, so the list has nothing to scroll. Rows start 58 pixels
    // apart and the cursor is 48 high, which leaves a gap of 10.
    window.LeftMargin = 64;
    window.ItemWidth = itemWidth;
    window.ItemHeight = 48;
    window.RowHeight = kRowHeight;
    window.VisibleRows = window.ItemCount = LivePartyInfo->MemberCount;
}

// A recovery amount, max x rate div 100 + amount, formed in 64 bits and
// held in range only for the unit, which clamps it to what it can gain.
int64_t RecoveryAmount(int32_t max, int32_t rate, int32_t amount) { return int64_t{max} * rate / 100 + amount; }

// Removes every condition the item or skill cures and the member has;
// whether it removed any.
template <class TCure>
bool CureConditions(const TCure& cure, TQelgPlayerItem& member)
{
    // Condition ids start at 1. The scan goes on after a cure, since one use may remove several
    // conditions.
    bool cured = false;
    for (int32_t condition = 1; condition <= DbConditionCount(); ++condition)
        if (cure.ConditionFlag(condition) && member.ConditionCounter(condition) > 0) {
            member.RemoveCondition(condition);
            cured = true;
        }
    return cured;
}

const TQelItemItem& CurrentItemOf(int32_t id) { return DbItems->ItemById(id); }

}  // namespace

// --- The windows ---

void TQelMenuStatusWindow1::Setup()
{
    // The text is written during Setup, not in a refresh, so changed HP, SP or conditions appear
    // on the main screen only when OpenMainMenu or BackToMainMenu runs this again.
    TQelWindow::Setup(88, 0, 232, 240, false);
    const TQelVocabulary& words = *DbVocabulary;
    for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m) {
        const TQelgPlayerItem& actor = *LivePartyInfo->Member(m);
        const int y = kRowHeight * m;
        DrawText(64, y + 8, actor.GetName(), 0, true);
        DrawText(152, y + 8, actor.GetTitle(), 0, true);
        DrawText(64, y + 24, words.LevelLabel, 1, true);
        DrawText(64, y + 40, words.ExpLabel, 1, true);
        DrawText(170, y + 24, words.HpLabel, 1, true);
        DrawText(170, y + 40, words.SpLabel, 1, true);
        DrawText(76, y + 24, Format("%2d", actor.Level), 0, true);
        DrawText(106, y + 24, actor.TopConditionName(), actor.TopConditionColour(), true);
        if (actor.Level < actor.LevelCap()) {
            char exp[32];
            std::snprintf(exp, sizeof exp, "%6d/%6d", actor.Exp, actor.NextLevelExp());
            DrawText(76, y + 40, exp, 0, true);
        } else {
            DrawText(76, y + 40, "------/------", 0, true);
        }
        // Current and maximum values are separate texts, so that the current one can have its own
        // colour. Three characters of 6 pixels from 182 end at 200, where the slash starts.
        DrawText(182, y + 24, Format("%3d", actor.Hp), actor.HpColour(), true);
        DrawText(182, y + 40, Format("%3d", actor.Sp), actor.SpColour(), true);
        DrawText(200, y + 24, Format("/%3d", actor.MaxHp()), 0, true);
        DrawText(200, y + 40, Format("/%3d", actor.MaxSp()), 0, true);
    }
    ShapeMemberRows(*this, 160);
}

void TQelMenuStatusWindow1::DrawWindow()
{
    TQelWindow::DrawWindow();
    if (IsOpen())
        DrawFaces(*this);
}

void TQelMenuStatusWindow2::Setup()
{
    NameWindow.Setup(0, 0, 136, 32, false);
    CountWindow.Setup(0, 32, 136, 32, false);
    TQelWindow::Setup(136, 0, 184, 240, false);
    ShapeMemberRows(*this, 112);
}

void TQelMenuStatusWindow2::Refresh()
{
    TQelWindow::Refresh();
    const TQelVocabulary& words = *DbVocabulary;
    for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m) {
        const TQelgPlayerItem& actor = *LivePartyInfo->Member(m);
        const int y = kRowHeight * m;
        DrawText(64, y + 8, actor.GetName(), 0, true);
        DrawText(64, y + 24, words.LevelLabel, 1, true);
        DrawText(122, y + 24, words.HpLabel, 1, true);
        DrawText(122, y + 40, words.SpLabel, 1, true);
        DrawText(76, y + 24, Format("%2d", actor.Level), 0, true);
        DrawText(64, y + 40, actor.TopConditionName(), actor.TopConditionColour(), true);
        DrawText(134, y + 24, Format("%3d", actor.Hp), actor.HpColour(), true);
        DrawText(134, y + 40, Format("%3d", actor.Sp), actor.SpColour(), true);
        DrawText(152, y + 24, Format("/%3d", actor.MaxHp()), 0, true);
        DrawText(152, y + 40, Format("/%3d", actor.MaxSp()), 0, true);
    }
}

void TQelMenuStatusWindow2::Close()
{
    NameWindow.Close();
    CountWindow.Close();
    TQelWindow::Close();
}

void TQelMenuStatusWindow2::DrawWindow()
{
    TQelWindow::DrawWindow();
    NameWindow.DrawWindow();
    CountWindow.DrawWindow();
    if (IsOpen())
        DrawFaces(*this);
}

void TQelTeleportWindow::Setup()
{
    Columns = 2;
    TQelWindow::Setup(0, 160, 320, 80, false);
    // Target 0 is the escape point and is not listed. Four registered targets give three entries,
    // and index 0 stands for target 1; DrawItem and UpdateTeleport both add the 1 back. With none
    // registered the count is held at 0.
    ItemCount = std::max(0, TeleportTargetCount() - 1);
    SetCursorActive(true);
    Refresh();
}

void TQelTeleportWindow::DrawItem(int x, int y, int index)
{
    DrawText(x, y, MapTree->MapById(TeleportTargetMapId(index + 1)).Name, 0, false);
}

void TQelEndWindow::Setup()
{
    const TQelVocabulary& words = *DbVocabulary;
    // Widths allow 6 pixels per byte of text plus 16 for the border, centred on x = 160. A
    // question of 20 bytes gives a window 136 wide that starts at 92.
    const int question = static_cast<int>(words.QuitQuestion.size());
    Columns = 1;
    QuestionWindow.Setup(160 - (6 * question + 16) / 2, 72, 6 * question + 16, 32, false);
    QuestionWindow.DrawText(8, 8, words.QuitQuestion, 0, true);
    const int answer = static_cast<int>(std::max(words.Yes.size(), words.No.size()));
    TQelWindow::Setup(160 - (6 * answer + 16) / 2, 120, 6 * answer + 16, 48, false);
    DrawText(8, 8, words.Yes, 0, true);
    DrawText(8, 24, words.No, 0, true);
    SetCursorActive(true);
}

void TQelEndWindow::Close()
{
    QuestionWindow.Close();
    TQelWindow::Close();
}

void TQelEndWindow::Update()
{
    QuestionWindow.Update();
    TQelWindow::Update();
}

void TQelEndWindow::DrawWindow()
{
    QuestionWindow.DrawWindow();
    TQelWindow::DrawWindow();
}

// --- The scene ---

TQelMenuScene::TQelMenuScene() : EquipWindow(*this) {}

// Clearing Active makes the next Update build the menu anew. The remembered list places are left
// alone, because they are written again before each return to a list.
void TQelMenuScene::Reset()
{
    TQelScene::Reset();
    Active = false;
    FChoosingMember = false;
    CommandWindow.Close();
    GoldWindow.Close();
    StatusWindow.Close();
    TargetWindow.Close();
    ItemWindow.Close();
    SkillWindow.Close();
    TeleportWindow.Close();
    EquipWindow.Close();
    EndWindow.Close();
}

void TQelMenuScene::Update()
{
    if (!Active)
        OpenMainMenu();
    switch (State) {
    case msMain: UpdateMain(); break;
    case msItemList: UpdateItemList(); break;
    case msItemTarget: UpdateItemTarget(); break;
    case msSkillList: UpdateSkillList(); break;
    case msSkillTarget: UpdateSkillTarget(); break;
    case msTeleport: UpdateTeleport(); break;
    case msEquipment: UpdateEquipment(); break;
    case msQuit: UpdateQuit(); break;
    }
}

void TQelMenuScene::Draw()
{
    if (!Active)
        return;
    Screen().FillRect(TOrvaneRect{0, 0, Screen().Width(), Screen().Height()}, LiveSystem->Graphic->GetBackColor());
    switch (State) {
    case msItemList: ItemWindow.DrawWindow(); break;
    case msItemTarget:
    case msSkillTarget: TargetWindow.DrawWindow(); break;
    case msSkillList: SkillWindow.DrawWindow(); break;
    case msTeleport: TeleportWindow.DrawWindow(); break;
    case msEquipment: EquipWindow.DrawWindow(); break;
    case msQuit: EndWindow.DrawWindow(); break;
    case msMain:
        CommandWindow.DrawWindow();
        GoldWindow.DrawWindow();
        StatusWindow.DrawWindow();
        break;
    }
}

// --- Transitions ---

void TQelMenuScene::OpenMainMenu()
{
    Reset();
    ShowBlack();
    State = msMain;
    Active = true;
    const TQelVocabulary& words = *DbVocabulary;
    CommandWindow.Setup(0, 0, 88, 96, false);
    CommandWindow.DrawText(8, 8, words.ItemCommand, 0, true);
    CommandWindow.DrawText(8, 24, words.SkillCommand, 0, true);
    CommandWindow.DrawText(8, 40, words.EquipmentCommand, 0, true);
    CommandWindow.DrawText(8, 56, words.SaveCommand, LiveSystem->SaveAllowed ? 0 : 3, true);
    CommandWindow.DrawText(8, 72, words.QuitCommand, 0, true);
    GoldWindow.SetupAndRefresh(0, 208, 88, 32, false);
    StatusWindow.Setup();
    CommandWindow.SetCursorActive(true);
    // Coming back from the save scene puts the cursor on the save command again. The flag is
    // cleared so that the next ordinary opening does not do the same.
    if (SaveSceneFlags.BackToMenu) {
        CommandWindow.SetCursor(kCommandSave);
        SaveSceneFlags.BackToMenu = false;
    }
    FadeIn(20);
}

void TQelMenuScene::ClearScreen()
{
    Screen().FillRect(TOrvaneRect{0, 0, Screen().Width(), Screen().Height()}, LiveSystem->Graphic->GetBackColor());
    OrvaneDraw->Present();
}

void TQelMenuScene::CloseWithFade(double step)
{
    // Reset closes the windows and Scene goes back to the field, so callers must read any cursor
    // they need beforehand and set a different Scene afterwards.
    FadeOut(step);
    ShowBlack();
    Reset();
    LiveSystem->Scene = SceneField;
}

void TQelMenuScene::CloseToField() { CloseWithFade(20); }

// A step of 4 is smaller than one of 20, so this fade takes longer than the one in CloseToField.
// Teleports, escapes and quitting use it.
void TQelMenuScene::CloseQuickly() { CloseWithFade(4); }

void TQelMenuScene::BackToMainMenu()
{
    FadeOut(20);
    State = msMain;
    TargetWindow.Close();
    // Set up again because items, skills or equipment may have changed the members' values.
    // CommandWindow is not set up again here and so keeps its cursor on the command that was
    // chosen.
    StatusWindow.Setup();
    FadeIn(20);
}

void TQelMenuScene::BeginSubScreen(TQelMenuState state)
{
    // The old screen fades out while State still names it, because Draw picks the windows by
    // State.
    FadeOut(20);
    ClearScreen();
    State = state;
}

void TQelMenuScene::OpenItemList()
{
    BeginSubScreen(msItemList);
    ItemWindow.Setup(0);
    FadeIn(20);
}

void TQelMenuScene::OpenSkillList()
{
    BeginSubScreen(msSkillList);
    SkillWindow.Setup(ChosenMember()->Id);
    FadeIn(20);
}

void TQelMenuScene::OpenEquipment()
{
    BeginSubScreen(msEquipment);
    EquipWindow.Setup(ChosenMember()->Id);
    FadeIn(20);
}

void TQelMenuScene::OpenQuit()
{
    BeginSubScreen(msQuit);
    EndWindow.Setup();
    FadeIn(20);
}

void TQelMenuScene::RememberItemList()
{
    ItemTopRow = ItemWindow.TopRow;
    ItemCursorIndex = ItemWindow.CursorIndex;
    ItemWindow.Close();
}

void TQelMenuScene::RememberSkillList()
{
    SkillTopRow = SkillWindow.TopRow;
    SkillCursorIndex = SkillWindow.CursorIndex;
    SkillWindow.Close();
}

void TQelMenuScene::OpenTeleportList()
{
    BeginSubScreen(msTeleport);
    // The list to remember is the one the skill was chosen from, and UpdateTeleport finds its way
    // back by the same test.
    if (CurrentItemId != 0)
        RememberItemList();
    else
        RememberSkillList();
    TeleportWindow.Setup();
    FadeIn(20);
}

void TQelMenuScene::PlaceTargetWindow(uint8_t scope, bool allMembers)
{
    // Setup gives each member a row, so the special shapes must be applied after it. For the whole
    // party the cursor becomes one tall bar: three members give 58 * 3 - 10 = 164, from the top of
    // the first row to the bottom of the third. For the user alone there is one bar at that
    // member's row, 58 + 8 = 66 for the second member. Both shapes have a single entry, so
    // TargetMember does not tell who is meant.
    TargetWindow.Setup();
    if (allMembers) {
        TargetWindow.ItemHeight = kRowHeight * LivePartyInfo->MemberCount - 10;
        TargetWindow.ItemCount = 1;
    } else if (scope == ssUser) {
        TargetWindow.TopMargin = kRowHeight * StatusWindow.CursorIndex + 8;
        TargetWindow.ItemCount = 1;
    }
}

void TQelMenuScene::OpenItemTarget()
{
    BeginSubScreen(msItemTarget);
    RememberItemList();
    const TQelItemItem& item = CurrentItemOf(CurrentItemId);
    // A skill item is aimed by the scope of its skill, so CurrentSkillId must be set before this
    // runs. Medicine has its own Scope, where 1 means the whole party; books and seeds go to one
    // member.
    if (item.ItemType == itSkillItem) {
        const uint8_t scope = DbSkills->SkillById(CurrentSkillId).Scope;
        PlaceTargetWindow(scope, scope == ssAllAllies);
    } else {
        PlaceTargetWindow(ssOneAlly, item.ItemType == itMedicine && item.Scope == 1);
    }
    RefreshItemTarget();
    FadeIn(20);
}

void TQelMenuScene::OpenSkillTarget()
{
    BeginSubScreen(msSkillTarget);
    RememberSkillList();
    const uint8_t scope = DbSkills->SkillById(CurrentSkillId).Scope;
    PlaceTargetWindow(scope, scope == ssAllAllies);
    RefreshSkillTarget();
    FadeIn(20);
}

void TQelMenuScene::RefreshItemTarget()
{
    TargetWindow.Refresh();
    TargetWindow.NameWindow.DrawText(8, 8, CurrentItemOf(CurrentItemId).Name, 0, true);
    TargetWindow.CountWindow.Setup(0, 32, 136, 32, false);
    TargetWindow.CountWindow.DrawText(8, 8, DbVocabulary->Possessed, 1, true);
    TargetWindow.CountWindow.DrawText(116, 8, Format("%2d", LivePartyInfo->ItemCount(CurrentItemId)), 0, true);
    TargetWindow.SetCursorActive(true);
}

void TQelMenuScene::RefreshSkillTarget()
{
    const TQelSkillItem& skill = DbSkills->SkillById(CurrentSkillId);
    TargetWindow.Refresh();
    TargetWindow.NameWindow.DrawText(8, 8, skill.Name, 0, true);
    TargetWindow.CountWindow.Setup(0, 32, 136, 32, false);
    TargetWindow.CountWindow.DrawText(8, 8, DbVocabulary->SpCostLabel, 1, true);
    TargetWindow.CountWindow.DrawText(110, 8, Format("%3d", skill.SpCost), 0, true);
    TargetWindow.SetCursorActive(true);
}

void TQelMenuScene::BackToItemList()
{
    FadeOut(20);
    State = msItemList;
    TargetWindow.Close();
    ItemWindow.Setup(0);
    // The list may have shrunk by use since its place was remembered.
    if (ItemWindow.ItemCount > 0) {
        // With two columns and 5 items left, the last row is (5 - 1) / 2 = 2: a remembered top row
        // of 3 becomes 2, and a cursor of 6 becomes 4. For an empty list the cursor would come to
        // -1, hence the test above.
        ItemWindow.SetTopRow(std::clamp(ItemTopRow, 0, (ItemWindow.ItemCount - 1) / ItemWindow.Columns));
        ItemWindow.SetCursor(std::min(ItemCursorIndex, ItemWindow.ItemCount - 1));
        ItemWindow.UpdateHelp();
    }
    FadeIn(20);
}

void TQelMenuScene::BackToSkillList()
{
    FadeOut(20);
    ClearScreen();
    State = msSkillList;
    TargetWindow.Close();
    SkillWindow.Setup(ChosenMember()->Id);
    // Held at 0 or more, so that both limits stay valid for an empty list.
    const int last = std::max(0, SkillWindow.ItemCount - 1);
    SkillWindow.SetTopRow(std::clamp(SkillTopRow, 0, last / SkillWindow.Columns));
    SkillWindow.SetCursor(std::min(SkillCursorIndex, last));
    FadeIn(20);
}

// --- States ---

TQelgPlayerItem* TQelMenuScene::ChosenMember() const { return LivePartyInfo->Member(StatusWindow.CursorIndex); }

TQelgPlayerItem* TQelMenuScene::TargetMember() const { return LivePartyInfo->Member(TargetWindow.CursorIndex); }

void TQelMenuScene::UpdateMain()
{
    CommandWindow.Update();
    StatusWindow.Update();
    // While a member is being chosen the keys belong to UpdateMemberChoice; without the return,
    // one press could act on the commands as well.
    if (FChoosingMember) {
        UpdateMemberChoice();
        return;
    }
    if (!CommandWindow.CursorActive)
        return;
    if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        CloseToField();
        return;
    }
    if (!Triggered(btDecision))
        return;
    switch (CommandWindow.CursorIndex) {
    case cmItem:
        Play(LiveSystem->DecisionSound());
        OpenItemList();
        break;
    case cmSkill:
    case cmEquipment:
        // Nobody to choose after the last member left the party.
        if (LivePartyInfo->MemberCount == 0) {
            Buzzer();
            break;
        }
        Play(LiveSystem->DecisionSound());
        // The cursor passes to the member rows. The command window keeps its index, by which
        // UpdateMemberChoice tells skills from equipment.
        CommandWindow.SetCursorActive(false);
        StatusWindow.SetCursorActive(true);
        StatusWindow.SetCursor(0);
        FChoosingMember = true;
        break;
    case cmSave:
        if (!LiveSystem->SaveAllowed) {
            Buzzer();
            break;
        }
        Play(LiveSystem->DecisionSound());
        // CloseToField sets the scene to the field, so the save scene must be chosen after it.
        CloseToField();
        LiveSystem->Scene = SceneSave;
        SaveSceneFlags.SaveMode = true;
        SaveSceneFlags.BackToMenu = true;
        break;
    case cmQuit:
        Play(LiveSystem->DecisionSound());
        OpenQuit();
        break;
    }
}

void TQelMenuScene::UpdateMemberChoice()
{
    const bool decision = Triggered(btDecision);
    if (!decision && !Triggered(btCancel))
        return;
    const bool skill = CommandWindow.CursorIndex == cmSkill;
    // Only the skill command asks for a member who can act; equipment opens for anyone. A refusal
    // leaves the choice open.
    if (decision && skill && !ChosenMember()->CanAct()) {
        Buzzer();
        return;
    }
    Play(decision ? LiveSystem->DecisionSound() : LiveSystem->CancelSound());
    // Ended before the sub-screen opens, so that cancelling there returns to the commands. The
    // status cursor is merely hidden below, and ChosenMember goes on reading its index.
    FChoosingMember = false;
    CommandWindow.SetCursorActive(true);
    StatusWindow.SetCursorVisible(false);
    if (decision) {
        if (skill)
            OpenSkillList();
        else
            OpenEquipment();
    }
}

void TQelMenuScene::UpdateItemList()
{
    ItemWindow.Update();
    if (Triggered(btDecision)) {
        const int32_t id = ItemWindow.ItemCount > 0 ? ItemWindow.CurrentItem() : 0;
        if (!LivePartyInfo->IsItemUsableNow(id)) {
            Buzzer();
            return;
        }
        const TQelItemItem& item = CurrentItemOf(id);
        // These kinds lead to the target screen and need someone to aim at. Switch items, and
        // skill items whose skill is not a normal one, pass this test even with an empty party.
        const bool needsMember = item.ItemType == itMedicine || item.ItemType == itSkillBook ||
                                 item.ItemType == itSeed ||
                                 (item.ItemType == itSkillItem &&
                                  DbSkills->SkillById(item.SkillId).SkillType == stNormal);
        if (needsMember && LivePartyInfo->MemberCount == 0) {
            Buzzer();
            return;
        }
        CurrentItemId = id;
        Play(LiveSystem->DecisionSound());
        switch (item.ItemType) {
        case itMedicine:
        case itSkillBook:
        case itSeed: OpenItemTarget(); break;
        case itSkillItem:
            CurrentSkillId = item.SkillId;
            if (DbSkills->SkillById(CurrentSkillId).SkillType != stNormal)
                UseSkillByKind();
            else
                OpenItemTarget();
            break;
        case itSwitchItem:
            LivePartyInfo->UseItem(id);
            // The switch is set before the event pages are chosen again, so that the choice
            // already sees its new value.
            LiveSystem->SetSwitch(item.SwitchId, 1);
            RefreshMapEventPages();
            CloseToField();
            break;
        default: break;
        }
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        ItemWindow.Close();
        BackToMainMenu();
    }
}

void TQelMenuScene::UpdateItemTarget()
{
    TargetWindow.Update();
    if (Triggered(btDecision)) {
        UseItemOnTarget();
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        BackToItemList();
    }
}

void TQelMenuScene::UseItemOnTarget()
{
    // The target screen stays open after a use, so the last item may already be gone.
    if (LivePartyInfo->ItemCount(CurrentItemId) == 0) {
        Buzzer();
        return;
    }
    const TQelItemItem& item = CurrentItemOf(CurrentItemId);
    if (item.ItemType == itSkillItem) {
        UseSkill();
        return;
    }
    TQelgPlayerItem& target = *TargetMember();
    bool success = false;
    switch (item.ItemType) {
    case itMedicine:
        if (item.Scope == 0) {
            success = ApplyRecoveryItem(target);
        } else {
            // The call stands before || success so that it is made for every member; the other way
            // round, the first success would skip the rest of the party.
            for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m)
                success = ApplyRecoveryItem(*LivePartyInfo->Member(m)) || success;
        }
        break;
    case itSkillBook:
        if (item.HeroFlag(target.Id) && target.Hp > 0 && !target.KnowsSkill(item.SkillId)) {
            target.LearnSkill(item.SkillId);
            success = true;
        }
        break;
    case itSeed:
        if (item.HeroFlag(target.Id) && target.Hp > 0) {
            // The position in this array is the kind number handed to ChangeBonus, so the order
            // must not change. A seed counts as used even if its gains are all 0.
            const int32_t gains[6] = {item.MaxHpGain,   item.MaxSpGain,  item.AttackGain,
                                      item.DefenceGain, item.SpiritGain, item.AgilityGain};
            for (int32_t kind = 0; kind < 6; ++kind)
                target.ChangeBonus(kind, gains[kind]);
            success = true;
        }
        break;
    default: break;
    }
    if (!success) {
        Buzzer();
        return;
    }
    Play(LiveSystem->ItemUseSound());
    LivePartyInfo->UseItem(CurrentItemId);
    RefreshItemTarget();
}

bool TQelMenuScene::ApplyRecoveryItem(TQelgPlayerItem& member)
{
    const TQelItemItem& item = CurrentItemOf(CurrentItemId);
    if (!item.HeroFlag(member.Id) || (item.DeadOnly && member.Hp != 0))
        return false;
    // Taken before any change, to recognise below a member whom this use brought back.
    const bool wasDown = member.Hp == 0;
    bool changed = false;
    if (item.HpRecoveryPercent > 0 || item.HpRecovery > 0)
        changed = member.Heal(ClampToInt32(RecoveryAmount(member.MaxHp(), item.HpRecoveryPercent, item.HpRecovery))) > 0 || changed;
    if (item.SpRecoveryPercent > 0 || item.SpRecovery > 0)
        changed = member.GainSp(ClampToInt32(RecoveryAmount(member.MaxSp(), item.SpRecoveryPercent, item.SpRecovery))) > 0 || changed;
    changed = CureConditions(item, member) || changed;
    // For a member brought back by this use the healing is applied after the cure, less 1 to allow
    // for a return with 1 HP: at 200 maximum HP, 25 percent plus 10 makes 60, so 59 more are
    // given. The lower limit of 0 keeps an item without HP recovery from passing -1.
    if (wasDown && member.Hp > 0)
        member.Heal(ClampWide(RecoveryAmount(member.MaxHp(), item.HpRecoveryPercent, item.HpRecovery) - 1, 0, INT32_MAX));
    return changed;
}

void TQelMenuScene::UpdateSkillList()
{
    SkillWindow.Update();
    if (Triggered(btDecision)) {
        const int32_t skill = SkillWindow.ItemCount > 0 ? SkillWindow.CurrentSkill() : 0;
        if (skill == 0 || !ChosenMember()->CanUseSkill(skill)) {
            Buzzer();
            return;
        }
        // 0 marks the skill as the member's own, so that SP is paid and cancelling leads back to
        // the skill list.
        CurrentItemId = 0;
        CurrentSkillId = skill;
        Play(LiveSystem->DecisionSound());
        UseSkillByKind();
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        SkillWindow.Close();
        BackToMainMenu();
    }
}

void TQelMenuScene::UseSkillByKind()
{
    // Serves both the skill list and skill items. A normal skill from an item does not come here,
    // because UpdateItemList opens the item target screen for it.
    const TQelSkillItem& skill = DbSkills->SkillById(CurrentSkillId);
    switch (skill.SkillType) {
    case stNormal: OpenSkillTarget(); break;
    case stTeleport: OpenTeleportList(); break;
    case stEscape:
        Play(skill.Sound);
        // Payment comes before the menu closes, because PaySkill finds the member through the
        // status window's cursor.
        PaySkill();
        CloseQuickly();
        TeleportTo(0);
        break;
    case stSwitch:
        Play(skill.Sound);
        PaySkill();
        LiveSystem->SetSwitch(skill.SwitchId, 1);
        RefreshMapEventPages();
        CloseToField();
        break;
    default: break;
    }
}

void TQelMenuScene::TeleportTo(int32_t target)
{
    // Runs after CloseQuickly, which has left the screen black and the scene set to the field, so
    // the fade-in is done by the field scene. Target 0 is the escape point.
    GoToTeleportTarget(target);
    // After a teleport or an escape the field re-chooses its events and fades in.
    if (FieldScene) {
        FieldScene->RefreshEvents();
        FieldScene->FadeIn(2);
    }
}

void TQelMenuScene::PaySkill()
{
    if (CurrentItemId != 0) {
        LivePartyInfo->UseItem(CurrentItemId);
        return;
    }
    TQelgPlayerItem& member = *ChosenMember();
    const int32_t cost = DbSkills->SkillById(CurrentSkillId).SpCost;
    // Half the cost is rounded up: a cost of 7 takes 4 SP, and a cost of 1 still takes 1.
    member.LoseSp(member.HalvesSpCost() ? (cost + 1) / 2 : cost);
}

void TQelMenuScene::UpdateSkillTarget()
{
    TargetWindow.Update();
    if (Triggered(btDecision)) {
        UseSkill();
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        BackToSkillList();
    }
}

TQelgPlayerItem* TQelMenuScene::SkillItemUser() const
{
    const TQelItemItem& item = CurrentItemOf(CurrentItemId);
    TQelgPlayerItem* user = nullptr;
    // Picks the member of the highest level among those the item allows and who can act. The
    // strict comparison keeps the earlier one on a tie: of levels 12, 15 and 15 the second member
    // is taken. The result stays null if nobody qualifies, and UseSkill then sounds the buzzer.
    for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m) {
        TQelgPlayerItem* member = LivePartyInfo->Member(m);
        if (item.HeroFlag(member->Id) && member->CanAct() && (!user || member->Level > user->Level))
            user = member;
    }
    return user;
}

void TQelMenuScene::UseSkill()
{
    TQelgPlayerItem* user = CurrentItemId != 0 ? SkillItemUser() : ChosenMember();
    if (!user || (CurrentItemId == 0 && !user->CanUseSkill(CurrentSkillId))) {
        Buzzer();
        return;
    }
    bool success = false;
    // A skill on the user takes the user as its target and not TargetMember, whose row does not
    // name the user on that screen.
    switch (DbSkills->SkillById(CurrentSkillId).Scope) {
    case ssUser: success = ApplySkill(*user, *user); break;
    case ssOneAlly: success = ApplySkill(*user, *TargetMember()); break;
    case ssAllAllies:
        for (int32_t m = 0; m < LivePartyInfo->MemberCount; ++m)
            success = ApplySkill(*user, *LivePartyInfo->Member(m)) || success;
        break;
    default: break;
    }
    if (!success) {
        Buzzer();
        return;
    }
    PlaySkillAnimationSound();
    if (CurrentItemId != 0) {
        LivePartyInfo->UseItem(CurrentItemId);
        RefreshItemTarget();
    } else {
        PaySkill();
        RefreshSkillTarget();
    }
}

void TQelMenuScene::PlaySkillAnimationSound() const
{
    const TQelAnimationItem* animation =
        DbAnimations->FindById(DbSkills->SkillById(CurrentSkillId).BattleAnimation);
    if (!animation)
        return;
    // Plays the first sound found among the timings and stops there. A timing named "(OFF)" is
    // passed over, and a skill without an animation is used in silence.
    for (int i = 0; i < animation->Timings.Count(); ++i) {
        const TQelSound& sound = animation->Timings.ItemByIndex(i)->Sound;
        if (sound.Name != "(OFF)") {
            Play(sound);
            return;
        }
    }
}

bool TQelMenuScene::ApplySkill(TQelgPlayerItem& user, TQelgPlayerItem& target)
{
    const TQelSkillItem& skill = DbSkills->SkillById(CurrentSkillId);
    const int32_t amount = user.SkillDamage(CurrentSkillId, target);
    const bool wasDown = target.Hp == 0;
    bool changed = false;
    if (skill.AffectsHp)
        changed = target.Heal(amount) > 0 || changed;
    if (skill.AffectsSp)
        changed = target.GainSp(amount) > 0 || changed;
    changed = CureConditions(skill, target) || changed;
    if (wasDown && target.Hp > 0) {
        // A skill that leaves HP alone can still bring a member back by its cure, and its amount
        // then counts as a percentage of maximum HP. Amount 30 with 250 maximum HP makes 75, less
        // 1, so 74 are given. The product is formed in 64 bits so that it cannot overflow.
        const int64_t more = skill.AffectsHp ? int64_t{amount} - 1 : int64_t{amount} * target.MaxHp() / 100 - 1;
        target.Heal(ClampToInt32(more));
    }
    return changed;
}

void TQelMenuScene::UpdateTeleport()
{
    TeleportWindow.Update();
    if (Triggered(btDecision)) {
        // Only the escape target is registered: there is nowhere to go.
        if (TeleportWindow.ItemCount == 0) {
            Buzzer();
            return;
        }
        Play(DbSkills->SkillById(CurrentSkillId).Sound);
        PaySkill();
        // Read before CloseQuickly closes this window. The 1 steps over the escape point at target
        // 0.
        const int32_t target = TeleportWindow.CursorIndex + 1;
        CloseQuickly();
        TeleportTo(target);
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        TeleportWindow.Close();
        if (CurrentItemId != 0)
            BackToItemList();
        else
            BackToSkillList();
    }
}

void TQelMenuScene::UpdateEquipment()
{
    EquipWindow.Update();
    // The equipment window handles the keys in its own Update, and its closing is the sign that
    // the player is done.
    if (!EquipWindow.IsOpen())
        BackToMainMenu();
}

void TQelMenuScene::UpdateQuit()
{
    EndWindow.Update();
    if (Triggered(btDecision)) {
        Play(LiveSystem->DecisionSound());
        if (EndWindow.CursorIndex != 0) {
            BackToMainMenu();
            return;
        }
        LiveSystem->FadeOutMusic(400);
        CloseQuickly();
        // Control does not come back from here, so the menu is closed and the scene set
        // beforehand.
        OrvaneDraw->RaiseReset();
    } else if (Triggered(btCancel)) {
        Play(LiveSystem->CancelSound());
        BackToMainMenu();
    }
}
