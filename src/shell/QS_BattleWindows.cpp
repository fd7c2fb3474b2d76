/*
 * Fills the battle's monster list, party status and message log from the live game data. The
 * monster list and the status are snapshots taken in Setup, so a change in the battle shows there
 * only after another Setup. The log keeps its own lines and redraws them on each change.
 */
#include "shell/QS_BattleWindows.h"

#include "data/DataBaseObj.h"
#include "data/QD_Vocabulary.h"
#include "game/SaveData.h"

#include <cstdio>

namespace {

std::string Number(const char* format, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void TQelBattleMonsterWindow::Setup()
{
    TQelWindow::Setup(0, 160, 136, 80, false);
    Monsters.clear();
    // Rows hold list positions because fallen monsters leave gaps: if monster 1 of 0..2 is down,
    // row 1 stands for monster 2.
    for (int i = 0; i < LiveMonsters->Count(); ++i)
        if (LiveMonsters->At(i).IsAlive())
            Monsters.push_back(i);
    ItemCount = static_cast<int>(Monsters.size());
    SetCursorActive(true);
    Refresh();
}

void TQelBattleMonsterWindow::DrawItem(int x, int y, int index)
{
    DrawText(x, y, LiveMonsters->At(Monsters.at(size_t(index))).GetName(), 0, false);
}

// Needs at least one row, since at() throws on an empty list.
int32_t TQelBattleMonsterWindow::SelectedMonster() const { return Monsters.at(size_t(CursorIndex)); }

void TQelBattleStatusWindow::Setup()
{
    TQelWindow::Setup(76, 160, 244, 80, false);
    const TQelVocabulary& words = *DbVocabulary;
    for (int32_t i = 0; i < LivePartyInfo->MemberCount; ++i) {
        const TQelgPlayerItem& actor = *LivePartyInfo->Member(i);
        const int y = 16 * i + 8;
        DrawText(8, y, actor.GetName(), 0, true);
        DrawText(90, y, actor.TopConditionName(), actor.TopConditionColour(), true);
        DrawText(146, y, words.HpLabel, 1, true);
        DrawText(206, y, words.SpLabel, 1, true);
        DrawText(158, y, Number("%3d", actor.Hp), actor.HpColour(), true);
        DrawText(176, y, Number("/%3d", actor.MaxHp()), 0, true);
        DrawText(218, y, Number("%3d", actor.Sp), actor.SpColour(), true);
    }
    VisibleRows = LivePartyInfo->MemberCount;
    ItemCount = LivePartyInfo->MemberCount;
}

void TQelBattleMessageWindow::Setup()
{
    TQelWindow::Setup(0, 160, 320, 80, false);
    // Emptied before the redraw, so no text from an earlier use appears.
    Lines.fill(std::string());
    Refresh();
}

void TQelBattleMessageWindow::Refresh()
{
    TQelWindow::Refresh();
    for (int k = 0; k < 4; ++k)
        DrawText(8, 8 + 16 * k, Lines[size_t(k)], 0, true);
}

void TQelBattleMessageWindow::SetLine(int k, const std::string& text)
{
    if (k < 0 || k > 3)
        return;
    // The text is stored first because Refresh redraws all four lines from Lines.
    Lines[size_t(k)] = text;
    Refresh();
}
