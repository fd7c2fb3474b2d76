// The battle, shop, inn and name-input commands: what they hand their
// scene or the message window, and the case lines that read the outcome.

#include "ScripterFixture.h"
#include "data/QD_Vocabulary.h"
#include "game/BattleSetup.h"
#include "game/QGD_CmdScene.h"
#include "game/QGD_Party.h"

namespace {

constexpr uint8_t SceneField = 0, SceneBattle = 2, SceneShop = 3, SceneName = 4;

// The scenes as the commands see them: each hand-over is recorded.
class TSceneProbe : public TTestScenes {
public:
    // Here the probe switches the scene itself. The shop and name-input calls below only record,
    // yet their tests expect scenes 3 and 4, so there the command makes the switch.
    void StartBattle() override
    {
        ++Battles;
        LiveSystem->Scene = SceneBattle;
    }
    // Reads through the global setup, so a test decides the outcome by writing to
    // BattleSetup.ResultRef.
    uint8_t BattleResult() const override { return BattleSetup.ResultRef.Read(); }
    // Keeps the reference, so that a test can later write the outcome as the shop would.
    void SetUpShop(int32_t kind, int32_t set, const std::vector<int32_t>& goods, const TQelgResultRef& result) override
    {
        Shop = {kind, set};
        Goods = goods;
        ShopResult = result;
    }
    void SetUpNameInput(int32_t actorId, int32_t page, bool withName) override { Name = {actorId, page, withName}; }
    void CloseWindowAtOnce() override { ++ClosedAtOnce; }
    // A page shows the window until the test lets it go.
    void OpenMessagePage() override
    {
        TTestScenes::OpenMessagePage();
        Shown = true;
    }
    // Choices are kept apart from Pages here, so in the inn tests a page holds only its text
    // lines.
    void AddMessageChoice(const std::string& text) override { Choices.push_back(text); }
    void SetCancelChoice(int32_t choice) override { Cancel = choice; }
    void AwaitInnAnswer(int32_t price, const TQelgResultRef& result) override
    {
        InnPending = true;
        Price = price;
        InnResult = result;
    }
    uint8_t InnAnswer() const override { return InnResult.Read(); }

    int32_t Battles = 0, ClosedAtOnce = 0, Cancel = 0;
    std::vector<int32_t> Shop, Goods, Name;
    std::vector<std::string> Choices;
    TQelgResultRef ShopResult, InnResult;
};

class SceneCommandsTest : public ScripterTest {
protected:
    // The members already exist when this body runs, so the globals can point at them. The
    // backdrop is the one a battle falls back on when its command names none.
    SceneCommandsTest()
    {
        ScriptScenes = &Probe;
        LiveHero = &Hero;
        LiveSystem->BattleBackdrop = "Tree backdrop";
        UseProbes();
    }
    ~SceneCommandsTest() override
    {
        // Hero goes away with the fixture and must not stay reachable. BattleSetup is global, so
        // it is cleared for the next test.
        LiveHero = nullptr;
        BattleSetup = TQelgBattleSetup();
    }

    // Runs the main interpreter until it stops for this frame.
    void Frame() { Scripter.Update(); }

    // Members are destroyed in reverse order: the interpreter goes first, while the probe and the
    // party it may use still exist.
    TSceneProbe Probe;
    TQelgParty Hero;
    TQelgScripter Scripter;
};

// The order differs from the builder's Line: the parameters come before indent and text, because
// most callers need only those.
TQelEventScriptLine CommandLine(int32_t code, std::vector<int32_t> params, int32_t indent = 0, std::string text = "")
{
    TQelEventScriptLine line;
    line.CommandCode = code;
    line.Indent = indent;
    line.Text = std::move(text);
    line.Params = std::move(params);
    return line;
}

// The command, then a case block for each value with a log of 10 + value,
// then a log of 99 after the block.
TQelEventScriptList WithCases(TQelEventScriptLine command, std::initializer_list<int32_t> caseCodes)
{
    // The builder makes the case part only; the command is put in front of it afterwards. Three
    // case codes give blocks that log 10, 11 and 12, so a log of 11, 99 means that the second case
    // ran and the script went on.
    TScriptBuilder script;
    int32_t value = 0;
    for (int32_t caseCode : caseCodes)
        script.Line(caseCode, 0).Line(LogCode, 1, "", {10 + value++}).BlockEnd(1);
    script.BlockEnd(0).Line(LogCode, 0, "", {99}).End();
    TQelEventScriptList list;
    list.Add(std::move(command));
    for (int32_t i = 0; i < script.List().Count(); ++i)
        list.Add(script.List().Line(i));
    return list;
}

// Parameter 0 picks the source of the group: 0 takes parameter 1 itself, 1 reads that variable
// (variable 4 holds 17), and 2 gives group 0. The text counts as backdrop only if parameter 2 is
// 1.
TEST_F(SceneCommandsTest, StartBattleSetsUpTheBattleFromItsParameters)
{
    LiveSystem->SetVariable(4, 17);
    struct Case {
        std::vector<int32_t> Params;
        std::string Text;
        int32_t Group;
        std::string Backdrop;
        // Escape is possible with 1 or 2 in parameter 3 and not with 0 or -1, and only 1 also ends
        // the page. First strike goes by the low byte: 0x100 is off, 0x201 is on.
        bool Escape, DefeatContinues, FirstStrike, EndOnEscape;
    } cases[] = {
        {{0, 3, 0, 0, 0, 0}, "", 3, "Tree backdrop", false, false, false, false},
        {{1, 4, 1, 1, 1, 1}, "Cave", 17, "Cave", true, true, true, true},
        {{2, 4, 0, 2, 0, 0x100}, "Cave", 0, "Tree backdrop", true, false, false, false},
        {{0, 5, 2, -1, -3, 0x201}, "Cave", 5, "Tree backdrop", false, false, true, false},
    };
    for (const Case& c : cases) {
        const TQelEventScriptLine line = CommandLine(10710, c.Params, 2, c.Text);
        // The command is called directly, so the pushed script is empty; its frame only provides
        // the branch bytes. The line has indent 2, so the result must appear in Branch(2).
        TQelgScriptData& frame = Scripter.Push(Lines(TScriptBuilder().End()), 0);
        CmdStartBattle(Scripter, frame, line);
        EXPECT_EQ(BattleSetup.MonsterGroupId, c.Group) << c.Text << c.Params[0];
        EXPECT_EQ(BattleSetup.BackdropName, c.Backdrop) << c.Params[2];
        EXPECT_EQ(BattleSetup.CanEscape, c.Escape) << c.Params[3];
        EXPECT_EQ(BattleSetup.DefeatContinues, c.DefeatContinues) << c.Params[4];
        EXPECT_EQ(BattleSetup.FirstStrike, c.FirstStrike) << c.Params[5];
        EXPECT_EQ(Scripter.EndOnEscape != 0, c.EndOnEscape) << c.Params[3];
        // The result lands in the byte of the command's indent.
        BattleSetup.ResultRef.Write(1);
        EXPECT_EQ(frame.Branch(2), 1);
        // Once the frame has gone, a late result lands nowhere.
        Scripter.Reset();
        EXPECT_FALSE(BattleSetup.ResultRef.Valid());
        BattleSetup.ResultRef.Write(0);
    }
    // Nothing resets the count between the cases, so four battles mean one start for each.
    EXPECT_EQ(Probe.Battles, 4);
}

// Results 0, 1 and 2 select the first, second and third case. Result 1 with parameter 3 at 1 is
// the exception: the frame ends at once, so not even the 99 behind the cases is logged.
TEST_F(SceneCommandsTest, AnEscapeEndsTheFrameWithP3OneAndRunsTheEscapeCaseWithTwo)
{
    struct Case {
        int32_t Escape;
        uint8_t Result;
        std::vector<int32_t> Log;
    } cases[] = {
        {1, 1, {}},
        {2, 1, {11, 99}},
        {1, 0, {10, 99}},
        {1, 2, {12, 99}},
    };
    for (const Case& c : cases) {
        Scripter.Push(WithCases(CommandLine(10710, {0, 1, 0, c.Escape, 1, 0}), {20710, 20711, 20712}), 0);
        // The first frame stops at the battle command. The cases must not run before the result is
        // there.
        Frame();
        EXPECT_EQ(LiveSystem->Scene, SceneBattle);
        EXPECT_TRUE(TakeLog().empty());
        // The battle ends and the field comes back.
        BattleSetup.ResultRef.Write(c.Result);
        // The interpreter goes on only in the field scene, and the result has to be written by
        // then, because the case lines read it in the next frame.
        LiveSystem->Scene = SceneField;
        Frame();
        EXPECT_EQ(TakeLog(), c.Log) << c.Escape << " " << int(c.Result);
        EXPECT_FALSE(Scripter.IsRunning());
    }
}

// Parameters 2 and 3 are not goods: the two 7s are left out and only the 5 behind them is sold.
// Order and duplicates are kept, as 5, 6, 5 shows.
TEST_F(SceneCommandsTest, OpenShopTakesGoodsOnlyFromTheFifthParameterOn)
{
    const struct Case {
        std::vector<int32_t> Params;
        std::vector<int32_t> Goods;
    } cases[] = {
        {{1, 2, 0, 0}, {}},
        {{2, 0, 7, 7, 5}, {5}},
        {{0, 1, 0, 0, 5, 6, 5}, {5, 6, 5}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the 1 found below was set by this command.
        LiveSystem->EventMessage = 0;
        Scripter.Push(WithCases(CommandLine(10720, c.Params), {20720, 20721}), 0);
        Frame();
        EXPECT_EQ(LiveSystem->Scene, SceneShop);
        EXPECT_EQ(LiveSystem->EventMessage, 1);
        EXPECT_EQ(Probe.Shop, (std::vector<int32_t>{c.Params[0], c.Params[1]}));
        EXPECT_EQ(Probe.Goods, c.Goods);
        // The shop opens with 1 and trades: 0.
        Probe.ShopResult.Write(1);
        // The later write wins: had the 1 stayed, the second case would have logged 11.
        Probe.ShopResult.Write(0);
        LiveSystem->Scene = SceneField;
        Frame();
        EXPECT_EQ(TakeLog(), (std::vector<int32_t>{10, 99}));
    }
    EXPECT_EQ(Probe.ClosedAtOnce, 3);
}

// The three parameters are handed over as they are. The log line behind the command shows that the
// script waits: it runs only after the scene is back to the field.
TEST_F(SceneCommandsTest, NameInputHandsOverActorPageAndStartName)
{
    Scripter.Push(Lines(TScriptBuilder().Line(10740, 0, "", {3, 1, 1}).Line(LogCode, 0, "", {1}).End()), 0);
    Frame();
    EXPECT_EQ(Probe.Name, (std::vector<int32_t>{3, 1, 1}));
    EXPECT_EQ(Probe.ClosedAtOnce, 1);
    EXPECT_EQ(LiveSystem->Scene, SceneName);
    EXPECT_TRUE(TakeLog().empty());
    LiveSystem->Scene = SceneField;
    Frame();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1}));
}

// On a battle page all three commands are passed over without waiting, so a single run reaches the
// log line.
TEST_F(SceneCommandsTest, ABattlePageSwitchesNoScene)
{
    TQelgBattleScripter battle;
    battle.Push(Lines(TScriptBuilder()
                          .Line(10710, 0, "", {0, 1, 0, 1, 0, 0})
                          .Line(10720, 0, "", {0, 0, 0, 0, 5})
                          .Line(10740, 0, "", {1, 0, 0})
                          .Line(LogCode, 0, "", {1})
                          .End()),
                0);
    battle.Run();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1}));
    EXPECT_EQ(LiveSystem->Scene, SceneField);
    // Both counters only ever go up, so a sum of 0 means that neither call was made.
    EXPECT_EQ(Probe.Battles + Probe.ClosedAtOnce, 0);
    EXPECT_TRUE(Probe.Shop.empty() && Probe.Name.empty());
    EXPECT_FALSE(BattleSetup.ResultRef.Valid());
    // The battle line asks for an escape that ends the page, but a skipped command must not leave
    // that setting behind.
    EXPECT_EQ(battle.EndOnEscape, 0);
}

TEST_F(SceneCommandsTest, AFreeInnRestsAtOnceAndRunsTheStayCase)
{
    // A negative price is treated like 0: the party rests without being asked and the gold stays
    // at 5, so -40 does not pay out.
    for (int32_t price : {0, -40}) {
        LivePartyInfo->Gold = 5;
        Probe.Rests = 0;
        Scripter.Push(WithCases(CommandLine(10730, {0, price}), {20730, 20731}), 0);
        Frame();
        EXPECT_TRUE(Probe.Pages.empty()) << price;
        EXPECT_EQ(Probe.Rests, 1) << price;
        EXPECT_EQ(LivePartyInfo->Gold, 5) << price;
        EXPECT_EQ(TakeLog(), (std::vector<int32_t>{10, 99})) << price;
    }
}

TEST_F(SceneCommandsTest, APricedInnOffersItsTextsAndTakesTheGoldForAStay)
{
    // The command's first parameter picks the set of texts, and the script below passes 1.
    TQelVocabularyInn& inn = DbVocabulary->Inns[1];
    inn.InnGreeting = "A bed for %s";
    inn.InnPriceSuffix = " a night.";
    inn.InnQuestion = "Stay?";
    inn.InnStay = "Yes";
    inn.InnCancel = "No";
    DbVocabulary->CurrencyUnit = "G";
    // The price is 30. With 50 gold a stay leaves 20. 29 is one short, so the stay choice turns to
    // colour 3, while exactly 30 is still enough and keeps colour 0. Declining costs nothing and
    // gives no rest.
    struct Case {
        int32_t Gold;
        uint8_t Answer;
        const char* StayColour;
        int32_t GoldAfter, Rests;
        std::vector<int32_t> Log;
    } cases[] = {
        {50, 0, "\\C[0]", 20, 1, {10, 99}},
        {29, 1, "\\C[3]", 29, 0, {11, 99}},
        {30, 1, "\\C[0]", 30, 0, {11, 99}},
    };
    for (const Case& c : cases) {
        LivePartyInfo->Gold = c.Gold;
        // The probe lives through all the cases, so its records are emptied before each one.
        Probe.Pages.clear();
        Probe.Choices.clear();
        Probe.Rests = 0;
        Scripter.Push(WithCases(CommandLine(10730, {1, 30}), {20730, 20731}), 0);
        Frame();
        EXPECT_TRUE(TakeLog().empty());
        ASSERT_EQ(Probe.Pages.size(), 1u);
        // The literal is split after \x01 because the digits of 30 would otherwise be read as part
        // of the escape. The %s is still in the text, followed by that byte, the price, the
        // currency unit and the suffix.
        EXPECT_EQ(Probe.Pages[0], (std::vector<std::string>{"\\$A bed for %s\x01" "30G a night.", "Stay?"}));
        EXPECT_EQ(Probe.Choices, (std::vector<std::string>{std::string(c.StayColour) + "Yes", "\\C[0]No"}));
        // Cancelling counts from 1, so 2 stands for the second choice, "No".
        EXPECT_EQ(Probe.Cancel, 2);
        EXPECT_EQ(Probe.Price, 30);
        EXPECT_EQ(LiveSystem->EventMessage, 1);
        // The window answers and goes.
        Probe.Shown = false;
        Probe.InnResult.Write(c.Answer);
        Frame();
        EXPECT_EQ(LivePartyInfo->Gold, c.GoldAfter) << c.Gold;
        EXPECT_EQ(Probe.Rests, c.Rests) << c.Gold;
        EXPECT_EQ(TakeLog(), c.Log) << c.Gold;
    }
}

// This test sets no question for text set 0, so greeting and price stand alone on the page, but
// both choices are still offered.
TEST_F(SceneCommandsTest, AnInnWithoutAQuestionShowsOneLine)
{
    LivePartyInfo->Gold = 100;
    Scripter.Push(Lines(TScriptBuilder().Line(10730, 0, "", {0, 8}).End()), 0);
    Frame();
    ASSERT_EQ(Probe.Pages.size(), 1u);
    EXPECT_EQ(Probe.Pages[0].size(), 1u);
    EXPECT_EQ(Probe.Choices.size(), 2u);
}

}  // namespace
