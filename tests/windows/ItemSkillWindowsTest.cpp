// The item and skill windows: their placements in the menu and in battle,
// greyed rows, halved costs, the help line and the actor line; and
// item-skill-windows.png in the build folder, both placements of both.

#include "WindowFixture.h"

#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "support/ContactSheet.h"

namespace {

enum : int32_t { kHerb = 1, kSword = 2, kCharm = 3 };
enum : int32_t { kFire = 1, kHeal = 2, kAway = 3 };

class ItemSkillWindows : public WindowFixture {
protected:
    // The records have to be complete before ResetAll, which sets up the live state the windows
    // read. The party's items and the hero's SP are set after it, on top of that fresh state.
    ItemSkillWindows()
    {
        DbVocabulary->LevelLabel = "L";
        DbVocabulary->HpLabel = "H";
        DbVocabulary->SpLabel = "S";
        DbVocabulary->NormalCondition = "Normal";
        struct TItemRow {
            int32_t Id;
            const char* Name;
            uint8_t Type;
            const char* Help;
        } items[] = {{kHerb, "Herb", itMedicine, "Heals a little"},
                     {kSword, "Sword", itWeapon, "Sharp"},
                     {kCharm, "Charm", itAccessory, "Halves SP costs"}};
        for (const TItemRow& row : items) {
            TQelItemItem& item = DbItems->GetOrCreate(row.Id);
            item.Name = row.Name;
            item.ItemType = row.Type;
            item.Description = row.Help;
        }
        DbItems->ItemById(kCharm).HalfSpCost = 1;
        // The odd costs show which way halving rounds: 5 becomes 3 and 3 becomes 2, while 8
        // becomes 4.
        struct TSkillRow {
            int32_t Id;
            const char* Name;
            int32_t Cost;
            uint8_t Type;
        } skills[] = {{kFire, "Fire", 5, stNormal}, {kHeal, "Heal", 3, stNormal}, {kAway, "Away", 8, stTeleport}};
        for (const TSkillRow& row : skills) {
            TQelSkillItem& skill = DbSkills->GetOrCreate(row.Id);
            skill.Name = row.Name;
            skill.SpCost = row.Cost;
            skill.SkillType = row.Type;
            skill.Description = std::string("About ") + row.Name;
            skill.Scope = ssOneAlly;
            skill.AffectsHp = 1;
        }
        TQelPlayerItem& hero = DbHeroes->GetOrCreate(1);
        hero.Name = "Aldo";
        // The curves are flat over all fifty levels, so the maxima are 40 HP and 20 SP whatever
        // level the hero has.
        for (int32_t level = 1; level <= 50; ++level) {
            hero.SetCurve(ckMaxHp, level, 40);
            hero.SetCurve(ckMaxSp, level, 20);
        }
        for (int32_t skill : {kFire, kHeal, kAway}) {
            TQelPlayerLearningItem& entry = hero.Learning.GetOrCreate(skill);
            entry.SkillId = skill;
        }
        Root->ResetAll();
        LivePartyInfo->AddItem(kHerb, 3);
        LivePartyInfo->AddItem(kSword, 12);
        // 4 SP pays for Fire at its halved cost of 3 but not at its full cost of 5, and is also
        // low enough against 20 to change the colour in the actor line.
        Actor().Sp = 4;
    }

    TQelgPlayerItem& Actor() { return LiveActors->ById(1); }

    // The screen with the window drawn on black.
    static void Shoot(TQelWindow& window, TContactSheet& sheet)
    {
        // The board is shared, so it is cleared first; otherwise the window shot before would
        // still show around a smaller one.
        TOrvaneBoard& board = *OrvaneDraw->Board;
        board.Clear();
        window.DrawWindow();
        sheet.Add(board.GetBits(), board.Stride());
    }

    // Whether the rectangle of the window's contents shows exactly `text`
    // drawn at (x, y) in that colour.
    static bool ShowsText(TQelWindow& window, int x, int y, const std::string& text, int colour)
    {
        // The reference is a window of the same size with only this text drawn into its contents.
        // Comparing palette indexes catches a wrong letter, a wrong colour and leftover pixels
        // between the letters alike.
        TQelWindow reference;
        reference.Setup(window.X, window.Y, window.Width, window.Height, false);
        reference.DrawText(x, y, text, colour, false);
        // The rectangle is 16 rows high and 6 columns wide for each byte of the text: "Herb" at
        // (8, 8) compares columns 8 to 31 and rows 8 to 23. Nothing outside it is looked at, so
        // longer text drawn there would still pass.
        for (int row = y; row < y + 16; ++row)
            for (int column = x; column < x + 6 * static_cast<int>(text.size()); ++column)
                if (window.ContentsSheet.GetScanLine(row)[column] != reference.ContentsSheet.GetScanLine(row)[column])
                    return false;
        return true;
    }
};

TEST_F(ItemSkillWindows, ItemWindowInTheMenuAndInBattle)
{
    // The scene must be set before Setup, which places the window by it: 1 is the menu, 2 is
    // battle.
    LiveSystem->Scene = 1;
    TQelItemWindow window;
    window.Setup(0);
    // The list starts right under the help line's 32 rows and reaches the bottom of the screen, 32
    // + 208 = 240.
    EXPECT_EQ((std::array{window.X, window.Y, window.Width, window.Height}), (std::array{0, 32, 320, 208}));
    EXPECT_EQ((std::array{window.HelpWindow.Y, window.HelpWindow.Height}), (std::array{0, 32}));
    EXPECT_EQ(window.Columns, 2);
    EXPECT_EQ(window.ItemCount, 2);
    EXPECT_TRUE(window.CursorActive);
    EXPECT_TRUE(window.IsFullyOpen());
    EXPECT_EQ(window.HelpWindow.Text(), "Heals\x01" "a\x01little");
    // The herb may be used in the menu, the sword not: a grey row.
    EXPECT_TRUE(ShowsText(window, 8, 8, "Herb", 0));
    // Columns are 160 apart and the count stands 120 right of its name, so the herb has 8 and 128
    // and the sword 168 and 288.
    EXPECT_TRUE(ShowsText(window, 128, 8, ":  3", 0));
    EXPECT_TRUE(ShowsText(window, 168, 8, "Sword", 3));
    EXPECT_TRUE(ShowsText(window, 288, 8, ": 12", 3));
    Frame(window, btRight);
    EXPECT_EQ(window.CurrentItem(), kSword);
    EXPECT_EQ(window.HelpWindow.Text(), "Sharp");

    LiveSystem->Scene = 2;
    // The same window is set up again without being closed. It now takes the lowest 80 rows, and
    // the cursor is back on the herb although it stood on the sword.
    window.Setup(1);
    EXPECT_EQ((std::array{window.Y, window.Height}), (std::array{160, 80}));
    EXPECT_EQ(window.CurrentItem(), kHerb);
    EXPECT_TRUE(ShowsText(window, 8, 8, "Herb", 0));
    window.Close();
    EXPECT_FALSE(window.HelpWindow.IsOpen());
    EXPECT_TRUE(window.HelpWindow.Text().empty());
}

TEST_F(ItemSkillWindows, SkillWindowWithTheActorLineHalvedCostsAndSelection)
{
    LiveSystem->Scene = 1;
    // The charm goes on before Setup, as the costs and grey rows checked below depend on it.
    Actor().SetEquipment(4, kCharm);
    TQelSkillWindow window;
    window.Setup(1);
    // Three windows are stacked here: the help line to row 32, the actor line to row 64 and the
    // list over the remaining 176 rows.
    EXPECT_EQ((std::array{window.Y, window.Height}), (std::array{64, 176}));
    EXPECT_EQ((std::array{window.ActorLineWindow.Y, window.ActorLineWindow.Height}), (std::array{32, 32}));
    EXPECT_EQ(window.ItemCount, 3);
    // Fire costs 3 halved; with 4 SP it may be cast. Away has no target in the menu.
    EXPECT_TRUE(ShowsText(window, 8, 8, "Fire", 0));
    EXPECT_TRUE(ShowsText(window, 128, 8, "-  3", 0));
    EXPECT_TRUE(ShowsText(window, 288, 8, "-  2", 0));
    EXPECT_TRUE(ShowsText(window, 8, 24, "Away", 3));
    // The halved cost of 4 is just what the hero has, so it is the kind of skill and not the SP
    // that greys this row.
    EXPECT_TRUE(ShowsText(window, 128, 24, "-  4", 3));
    EXPECT_TRUE(ShowsText(window.ActorLineWindow, 8, 8, "Aldo", 0));
    EXPECT_TRUE(ShowsText(window.ActorLineWindow, 132, 8, "Normal", 0));
    EXPECT_TRUE(ShowsText(window.ActorLineWindow, 204, 8, " 40", 0));
    EXPECT_TRUE(ShowsText(window.ActorLineWindow, 270, 8, "  4", 4));  // SP low: a quarter or less of 20
    EXPECT_TRUE(ShowsText(window.ActorLineWindow, 288, 8, "/ 20", 0));
    EXPECT_EQ(window.HelpWindow.Text(), "About\x01" "Fire");

    window.SelectSkill(kAway);
    EXPECT_EQ(window.CursorIndex, 2);
    EXPECT_EQ(window.CurrentSkill(), kAway);
    // The help line is compared after an Update, which brings it in step with the cursor's new
    // place.
    window.Update();
    EXPECT_EQ(window.HelpWindow.Text(), "About\x01" "Away");
    // An id that is not in the list leaves the cursor where it was.
    window.SelectSkill(99);
    EXPECT_EQ(window.CursorIndex, 2);

    LiveSystem->Scene = 2;
    // Without the charm the full costs count again, so with 4 SP Fire at 5 turns grey and Heal at
    // 3 stays usable.
    Actor().SetEquipment(4, 0);
    window.Close();
    window.Setup(1);
    EXPECT_EQ((std::array{window.Y, window.Height}), (std::array{160, 80}));
    // In battle there is no actor line, so one left open from the menu placement would be wrong.
    EXPECT_FALSE(window.ActorLineWindow.IsOpen());
    EXPECT_TRUE(ShowsText(window, 128, 8, "-  5", 3));  // 4 SP: not enough at full cost
    EXPECT_TRUE(ShowsText(window, 288, 8, "-  3", 0));
}

TEST_F(ItemSkillWindows, ReviewPictureOfBothPlacements)
{
    Actor().SetEquipment(4, kCharm);
    TContactSheet sheet(2);
    // Each pass uses new windows, so nothing carries over from the menu to battle. Two shots a
    // pass fill one row of the two-column sheet.
    for (uint8_t scene : {1, 2}) {
        LiveSystem->Scene = scene;
        TQelItemWindow items;
        items.Setup(0);
        Shoot(items, sheet);
        TQelSkillWindow skills;
        skills.Setup(1);
        Shoot(skills, sheet);
    }
    const std::string path = WINDOWS_OUTPUT_DIR "/item-skill-windows.png";
    sheet.Save(path);
    // Reading the file back shows that a complete picture was written and not just that the call
    // returned.
    TOrvaneBitmap written;
    LoadPngFile(written, path);
    EXPECT_EQ(written.Width(), sheet.Width());
    EXPECT_EQ(written.Height(), sheet.Height());
    // Two rows of a 240-pixel screen with a gap of 4 each, and 4 more at the edge, make 492.
    EXPECT_EQ(written.Height(), 2 * 244 + 4);
}

}  // namespace
