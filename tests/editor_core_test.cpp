// The design buffer, cursor movement, redraw and the idle loop's key dispatch.
#include "harness.h"

namespace glyph::test {
namespace {

struct MoveCase {
    int row, col;
    const char* keys;
    int toRow, toCol;
};

TEST(CursorMovement, WrapsAroundTheDesign) {
    const MoveCase cases[] = {
        {1, 1, "<Left>", 24, 80},
        {24, 80, "<Right>", 1, 1},
        {5, 1, "<Left>", 4, 80},
        {5, 80, "<Right>", 6, 1},
        {1, 7, "<Up>", 24, 7},
        {24, 7, "<Down>", 1, 7},
        {24, 33, "<Enter>", 1, 1},
        {10, 40, "<Enter>", 11, 1},
        {12, 12, "<Up><Left><Down><Right>", 12, 12},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.design({"keep this text"}, 24);
        rig.at(c.row, c.col).keys(c.keys);
        EXPECT_EQ(rig.cursor(), std::make_pair(c.toRow, c.toCol))
            << c.keys << " from " << c.row << "," << c.col;
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        EXPECT_EQ(rig.row(24), "keep this text");  // moving never changes the design
        EXPECT_TRUE(rig.displayMatchesDesign());
    }
}

TEST(CursorMovement, TabBlanksTheEightCellsItPassesWithWrap) {
    Rig rig;
    rig.design({std::string(80, 'a')}, 24);
    rig.design({std::string(80, 'b')}, 1);
    rig.at(24, 75).keys("<Tab>");
    EXPECT_EQ(rig.row(24), std::string(75, 'a'));  // 76..80 blank, 75 unchanged
    EXPECT_EQ(rig.row(1), "   " + std::string(77, 'b'));
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 3));
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Typing, PlacesAndAdvancesWithoutScrolling) {
    Rig rig;
    rig.design({"top row"});
    rig.at(24, 79).keys("xy");
    EXPECT_EQ(rig.row(24), std::string(78, ' ') + "xy");
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 1));
    EXPECT_EQ(rig.screenRow(1), "top row");  // the display did not scroll
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Typing, ControlCodesArePlacedUnchangedAndShownAsGlyphs) {
    Rig rig;
    rig.keys("<Esc><C-b><#7><#255>");
    EXPECT_EQ(rig.ed.doc.ScreenLines.row(1).substr(0, 4), std::string("\x1b\x02\x07\xff"));
    EXPECT_EQ(rig.backend.bells, 0);  // the bell code is a character of the design
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Typing, DoubleQuoteIsIgnoredInBothKeyboardModes) {
    Rig rig;
    rig.keys("a\"b<F8>\"");
    EXPECT_EQ(rig.row(1), "ab");
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 3));
}

TEST(Typing, GraphicsModeAddsOneHundredTwentyEightAndRefusesHighCodes) {
    Rig rig;
    rig.keys("<F8>A <#200>B");
    EXPECT_EQ(rig.con.label(8), "TEXT");
    EXPECT_EQ(rig.row(1), "┴á┬");  // the high code placed nothing and moved nothing
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 4));
    rig.keys("<F8>");
    EXPECT_EQ(rig.con.label(8), "GRPH");
}

TEST(Redraw, F7ShowsExactlyTheDesignWithAFullBlockCursor) {
    Rig rig;
    rig.design({"╔══╗", "║ab║", "╚══╝"});
    rig.at(2, 3);
    rig.con.Locate(10, 10, false, 6, 7);
    rig.con.PrintText("stray text over the display", false);
    rig.keys("<F7>");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.screenRow(2), "║ab║");
    const Screen& s = rig.con.screen();
    EXPECT_EQ(std::make_pair(s.cursorRow, s.cursorCol), std::make_pair(2, 3));
    EXPECT_TRUE(s.cursorVisible);
    EXPECT_EQ(std::make_pair(s.scanStart, s.scanEnd), std::make_pair(0, 7));
    EXPECT_EQ(rig.screenRow(25).substr(0, 5), "1Help");
}

TEST(Dispatch, ExtendedKeysWithoutACommandAreConsumed) {
    Rig rig;
    rig.keys("<End><PgUp><F11><F12><S-Tab><A-x>a");
    EXPECT_EQ(rig.row(1), "a");
    EXPECT_EQ(rig.con.bufferedKeys(), 0u);
}

TEST(Dispatch, EditorLabelsAndTrapKeysAfterInstall) {
    Rig rig;
    EXPECT_EQ(rig.con.rowText(25),
              "1Help   2File   3Char   4Prog   5Xing   6Draw   7Redraw 8GRPH   9Init   10Exit  ");
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << n;
}

// A stand-in sub-screen on F2 that follows the hand-over rule: its own labels, only its
// own keys, a waiting loop, and an exit path that sets both flags.
struct FakeMenu {
    Rig& rig;
    std::string log;
    explicit FakeMenu(Rig& r) : rig(r) {
        rig.con.TrapKey(2, [this] { open(); });
    }
    void open() {
        Console& con = rig.con;
        con.ShowSoftKeys(false);
        for (int k = 1; k <= 10; ++k) con.SetSoftKeyLabel(k, "");
        for (int n = 1; n <= 25; ++n) con.DisableTrap(n);
        con.SetSoftKeyLabel(1, "Mine");
        con.SetSoftKeyLabel(10, "Main");
        con.ShowSoftKeys(true);
        con.EnableTrap(1);
        con.EnableTrap(10);
        while (true) {
            con.TrapKey(1, [this] { log += "menu-F1 "; });
            con.TrapKey(10, [this] {
                rig.ed.LeaveSubScreen = 1;
                rig.ed.ReinstallKeyTable = 1;
            });
            if (rig.ed.LeaveSubScreen == 1) return;
            con.Idle();
        }
    }
};

TEST(Dispatch, TypedAheadKeysReachTheLoopBeforeTheEditorKeysReturn) {
    Rig rig;
    FakeMenu menu(rig);
    // "q" typed while the menu waits is not trapped there: it stays queued.
    rig.backend.type("<F2>q");
    rig.backend.typeAhead("<F10>ab<F1>c");
    rig.drive();
    EXPECT_EQ(rig.row(1), "qabc");
    // F1 pressed before the first empty poll still ran the menu's handler.
    EXPECT_EQ(menu.log, "menu-F1 ");
    EXPECT_EQ(rig.con.label(1), "Help");
    EXPECT_EQ(rig.ed.ReinstallKeyTable, 0);
    EXPECT_EQ(rig.ed.LeaveSubScreen, 0);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << n;
}

TEST(Dispatch, FailureAbandonsTheCommandAndTheLoopGoesOn) {
    Rig rig;
    rig.con.TrapKey(4, [&] {
        rig.con.SetSoftKeyLabel(4, "Busy");
        rig.ed.PendingChar = "z";
        throw FileFailure("refused");
    });
    rig.keys("a<F4>b");
    EXPECT_EQ(rig.row(1), "ab");
    EXPECT_EQ(rig.con.label(4), "Busy");  // nothing is restored after a failure
    EXPECT_FALSE(rig.con.trapHeld(4));
    rig.keys("<F4>");
    EXPECT_EQ(rig.con.label(4), "Busy");  // the key works again: its hold was released
    EXPECT_TRUE(rig.ed.PendingChar.empty());
}

TEST(Dispatch, LeaveSubScreenIsClearedAfterEveryPoll) {
    Rig rig;
    rig.ed.LeaveSubScreen = 1;
    rig.keys("a");
    EXPECT_EQ(rig.ed.LeaveSubScreen, 0);
}

TEST(Dispatch, TheIdleLoopBlocksOnceForEachKeyTypedWhenIdle) {
    Rig rig;
    rig.keys("abc<Up>");
    // One wait for each key and one for the end of the script: no busy polling.
    EXPECT_EQ(rig.backend.waits, 5);
}

}  // namespace
}  // namespace glyph::test
