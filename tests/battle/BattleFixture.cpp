/*
 * Builds a small battle world out of database records and pictures written to a temporary folder,
 * so that battle tests have known numbers to work from. The constructor fills in monsters, skills,
 * conditions and heroes first, then makes the live game objects, and then puts two heroes in the
 * party, which needs both. Tests change patterns, groups and party through setters that replace
 * what was there. A test that draws frames calls PresentOn with its form and must call
 * ReleaseDisplay before that form is destroyed.
 */
#include "BattleFixture.h"

#include "data/QD_Animation.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Player.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_System.h"
#include "data/QD_Vocabulary.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/OrvanePng.h"

namespace {

// An 8-bit battler: an ellipse of a colour ramp on index 0, so a hue turn
// and the flashes show.
void WriteBattler(TTempFolder& dir, const std::string& name, int width, int height, uint8_t red, uint8_t green,
                  uint8_t blue)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    // Index 0 stays out of the ramp and fills the area outside the ellipse. The last step, 7, gets
    // the full colour: a red of 80 runs from 80 * 1 / 7 = 11 up to 80.
    for (int i = 1; i < 8; ++i)
        bitmap.Palette[size_t(i)] = TOrvaneRgb{uint8_t(red * i / 7), uint8_t(green * i / 7), uint8_t(blue * i / 7)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2 - 1, dy = (y + 0.5) / height * 2 - 1;
            const double d = dx * dx + dy * dy;
            // The centre gets index 7 and the rim index 2. The factor 5.99 keeps d = 1 at 7 - 5 =
            // 2, where 6 would give 1.
            bitmap.GetScanLine(y)[x] = d <= 1 ? uint8_t(7 - int(d * 5.99)) : 0;
        }
    const std::vector<uint8_t> png = WritePngStream(bitmap);
    dir.Write("Monster/" + name + ".png", std::string(png.begin(), png.end()));
}

void FillMonsters(TTempFolder& dir)
{
    struct TRow {
        int32_t Id;
        const char* Name;
        int32_t Hp, Sp, Width, Height;
        uint8_t Red, Green, Blue;
    } rows[] = {{mnSlime, "Slime", 50, 10, 32, 24, 80, 220, 90},
                {mnBig, "Big", 30, 40, 48, 40, 220, 120, 60},
                {mnSmall, "Small", 80, 5, 16, 16, 90, 120, 240},
                {mnGhost, "Ghost", 20, 0, 32, 32, 230, 230, 250}};
    for (const TRow& row : rows) {
        WriteBattler(dir, row.Name, row.Width, row.Height, row.Red, row.Green, row.Blue);
        TQelMonsterItem& monster = DbMonsters->GetOrCreate(row.Id);
        monster.Name = row.Name;
        monster.PictureName = row.Name;
        monster.MaxHp = row.Hp;
        monster.MaxSp = row.Sp;
    }
    DbMonsters->MonsterById(mnGhost).Translucent = 1;
    DbMonsters->MonsterById(mnSmall).PoorHit = 1;
}

void FillSkillsAndConditions()
{
    struct TSkillRow {
        int32_t Id;
        const char* Name;
        uint8_t Scope;
        uint8_t AffectsHp;
    } skills[] = {{skHeal, "Heal", ssOneAlly, 1},
                  {skFire, "Fire", ssOneEnemy, 1},
                  {skGuard, "Guard", ssUser, 0},
                  {skRevive, "Revive", ssOneAlly, 0}};
    for (const TSkillRow& row : skills) {
        TQelSkillItem& skill = DbSkills->GetOrCreate(row.Id);
        skill.Name = row.Name;
        skill.Scope = row.Scope;
        skill.AffectsHp = row.AffectsHp;
        skill.SpiritInfluence = 0;
        skill.Variance = 0;
        skill.BaseValue = 10;
    }
    // The flags are counted from 0 while condition ids start at 1, so slot 0 belongs to
    // cnKnockOut. The count is set before the slot is written.
    DbSkills->SkillById(skRevive).SetConditionFlagCount(1);
    DbSkills->SkillById(skRevive).ConditionFlags[0] = 1;
    DbSkills->SkillById(skRevive).BaseValue = 500;
    TQelSkillItem& away = DbSkills->GetOrCreate(skAway);
    away.Name = "Away";
    away.SkillType = stEscape;

    const char* names[] = {"Down", "Sleep", "Lost", "Wild"};
    for (int32_t id = 1; id <= 4; ++id) {
        TQelStatusItem& c = DbConditions->GetOrCreate(id);
        c.Name = names[id - 1];
        c.Priority = 50;
        c.Colour = 2;
    }
    DbConditions->StatusById(cnKnockOut).Priority = 100;
    DbConditions->StatusById(cnSleep).Restriction = 1;
    DbConditions->StatusById(cnConfused).Restriction = 2;
    DbConditions->StatusById(cnBerserk).Restriction = 3;
}

void FillHeroes()
{
    const char* names[] = {"Aldo", "Bria", "Cato"};
    for (int32_t id = 1; id <= 3; ++id) {
        TQelPlayerItem& hero = DbHeroes->GetOrCreate(id);
        hero.Name = names[id - 1];
        for (int32_t level = 1; level <= 50; ++level) {
            // The same values go in at each level, so the tests' sums do not depend on a hero's
            // level: 110 HP for Aldo, 120 for Bria, 130 for Cato.
            hero.SetCurve(ckMaxHp, level, 100 + 10 * id);
            hero.SetCurve(ckMaxSp, level, 20);
            hero.SetCurve(ckAttack, level, 40);
            hero.SetCurve(ckDefence, level, 20);
            hero.SetCurve(ckSpirit, level, 20);
            hero.SetCurve(ckAgility, level, 20);
        }
    }
}

}  // namespace

BattleFixture::BattleFixture()
{
    DbSystem->InitialParty.clear();
    DbSystem->PartySize = 0;
    DbSystem->EnemyAttackSound.Name = "Swing";
    DbVocabulary->HpLabel = "H";
    DbVocabulary->SpLabel = "S";
    DbVocabulary->NormalCondition = "Fine";
    FillMonsters(Dir);
    FillSkillsAndConditions();
    FillHeroes();
    SetGroup(grPair, {{mnSlime, 100, 80, 0}, {mnBig, 200, 80, 0}});
    Root = std::make_unique<TQelgSaveData>();
    Root->ResetAll();
    LiveSystem->Scene = 2;
    SetParty({1, 2});
    // Cleared last, so SoundsPlayed counts from the end of the set-up.
    TRecordingCadenzo::Instance().Reset();
}

void BattleFixture::SetPatterns(int32_t monsterId, const std::vector<TPattern>& patterns)
{
    TQelMonsterAct& actions = DbMonsters->MonsterById(monsterId).Actions;
    actions.Clear();
    for (const TPattern& p : patterns) {
        TQelMonsterActItem& item = actions.AddNew();
        item.ActionKind = p.Kind;
        item.Rating = p.Rating;
        item.ConditionType = p.Condition;
        item.ConditionA = p.A;
        item.ConditionB = p.B;
        item.SkillId = p.Skill;
        item.BasicAction = p.Basic;
    }
}

void BattleFixture::SetGroup(int32_t groupId, const std::vector<std::array<int32_t, 4>>& members)
{
    TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(groupId);
    // A group already there is refilled, not added to. The order given is the order of the
    // positions that LiveMonsters->At takes.
    group.Members.Clear();
    for (const auto& [monster, x, y, hidden] : members) {
        TQelMonGroupMonsterItem& member = group.Members.AddNew();
        member.MonsterId = monster;
        member.X = x;
        member.Y = y;
        member.Hidden = static_cast<uint8_t>(hidden);
    }
}

void BattleFixture::SetParty(const std::vector<int32_t>& heroes)
{
    // Taking out member 0 until none is left avoids stepping an index through a shrinking list.
    // The recovery below undoes earlier damage, so a test can call this before each of its cases.
    while (LivePartyInfo->MemberCount > 0)
        LivePartyInfo->RemoveMember(LivePartyInfo->Member(0)->Id);
    for (int32_t hero : heroes) {
        LivePartyInfo->AddMember(hero);
        LiveActors->ById(hero).FullRecovery();
    }
}

size_t BattleFixture::SoundsPlayed() const
{
    return TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx").size();
}

void BattleFixture::PresentOn(TForm& form)
{
    // An earlier display has to go first: assigning the new one directly would construct it while
    // the old one still existed.
    Draw.reset();
    Application.Initialize();
    Application.MainForm = &form;
    Draw = std::make_unique<TOrvaneDraw>(&form);
    Draw->SetFrameRate(60);
    Draw->SetMaxLag(20);
    Draw->SetScreenMode(smWindow);
    Draw->Initialize();
    Application.ProcessMessages();
}

void BattleFixture::ReleaseDisplay()
{
    // The display was made with a pointer to the form. Draw belongs to a base class and would
    // outlive a form held by the test class, so it is dropped by hand here.
    Draw.reset();
    Application.MainForm = nullptr;
}
