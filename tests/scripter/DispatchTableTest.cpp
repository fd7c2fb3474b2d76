// The dispatch table against the list of handled codes and their gates.

#include <set>

#include "ScripterFixture.h"

// Checks the command table against lists written out by hand, then runs the case lines that the
// table dispatches. The comparison goes both ways: each row must be listed with its gate, and each
// listed code must have a row. A new command therefore needs its code in the handled list, its
// gate set if it has one, and a new total. The last test works on the branch byte, through which a
// command tells the case lines after it which block to enter.
TEST(DispatchTable, HoldsEveryHandledCodeOnceWithItsGate)
{
    const std::set<int32_t> handled = {
        0,     10110, 10120, 10130, 10140, 10150, 20140, 10210, 10220, 10230, 10310, 10320, 10330, 10410,
        10420, 10430, 10440, 10450, 10460, 10470, 10480, 10490, 10500, 10610, 10620, 10630, 10640, 10650,
        10660, 10670, 10680, 10690, 10710, 20710, 20711, 20712, 10720, 20720, 20721, 10730, 20730, 20731,
        10740, 10810, 10820, 10830, 10840, 10850, 10860, 10870, 10910, 10920, 11010, 11020, 11030, 11040,
        11050, 11060, 11070, 11110, 11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350, 11410, 11510,
        11520, 11530, 11540, 11550, 11560, 11610, 11710, 11720, 11740, 11750, 11810, 11820, 11830, 11840,
        11910, 11930, 11950, 11960, 12010, 22010, 12110, 12120, 12210, 22210, 12220, 12310, 12320, 12330,
        12410, 12420, 12510, 13110, 13120, 13130, 13150, 13210, 13260, 13310, 23310, 13410};
    const std::set<int32_t> gateA = {10110, 10120, 10130, 10140, 10150};
    const std::set<int32_t> gateB = {10710, 10720, 10740, 10810, 10830, 11010, 11020, 11110,
                                     11120, 11130, 11560, 11910, 11950, 12420, 12510};
    // A set swallows duplicates silently, so the total is what reveals a code typed twice in the
    // list above.
    ASSERT_EQ(handled.size(), 110u);

    std::set<int32_t> seen;
    for (const TQelgCommandRow& row : CommandTable()) {
        EXPECT_TRUE(handled.count(row.Code)) << row.Code << " " << row.Name;
        EXPECT_TRUE(seen.insert(row.Code).second) << "twice: " << row.Code;
        // A code in neither set is expected to have no gate.
        const TQelgCommandGate gate = gateA.count(row.Code) ? cgA : gateB.count(row.Code) ? cgB : cgNone;
        EXPECT_EQ(row.Gate, gate) << row.Code;
        // The lookup must return the table's own row, not merely an equal one.
        EXPECT_EQ(FindCommand(row.Code), &row);
        EXPECT_TRUE(row.Name && row.Name[0]) << row.Code;
    }
    // The loop proves that no row is unlisted; this proves that no listed code lacks a row.
    EXPECT_EQ(seen, handled);
    // Some of these do occur in scripts, such as 20141 after the last case of a choice and 22410
    // below a comment. They have no row, so the lookup must answer null for them.
    for (int32_t code : {-1, 10, 20110, 22410, 20141, 23311, 2147483647})
        EXPECT_EQ(FindCommand(code), nullptr) << code;
}

TEST(DispatchTable, TheInterpreterHandlesTheEndAndEveryCaseLine)
{
    for (int32_t code : {0, 20140, 20710, 20711, 20712, 20720, 20721, 20730, 20731, 22010, 23310})
        EXPECT_NE(FindCommand(code)->Handler, nullptr) << code;
}

TEST_F(ScripterTest, EachCaseLineEntersOnItsOwnValue)
{
    // Param matters for 20140 alone, which compares the byte with its first parameter. The other
    // codes each stand for one fixed value.
    struct Case {
        int32_t Code;
        int32_t Param;
        uint8_t Enters;
    } cases[] = {{20140, 3, 3},  {20710, 0, 0}, {20711, 0, 1}, {20712, 0, 2}, {20720, 0, 0}, {20721, 0, 1},
                 {20730, 0, 0},  {20731, 0, 1}, {22010, 0, 1}, {23310, 0, 1}};
    for (const Case& c : cases) {
        for (uint8_t byte : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), NoCase}) {
            TQelgBattleScripter scripter;
            TScriptBuilder script;
            script.Line(c.Code, 1, "", {c.Param}).Line(LogCode, 2).BlockEnd(2).Line(LogCode, 1).End();
            TQelgScriptData& frame = scripter.Push(Lines(script), 0);
            frame.EnsureBranchBytes(2);
            frame.SetBranch(1, byte);
            scripter.ExecuteCommand();
            const bool entered = byte == c.Enters;
            EXPECT_EQ(frame.ProgramCounter, entered ? 1 : 3) << c.Code << " on " << int(byte);
            // Entering uses the answer up, so a later case line at this indent cannot enter too. A
            // skipped case must leave the byte alone for the next case line to test.
            EXPECT_EQ(frame.Branch(1), entered ? NoCase : byte) << c.Code;
        }
    }
}
