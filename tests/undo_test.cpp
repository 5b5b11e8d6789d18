// Undo and redo in the editor: what one change is, where the cursor goes, the bell at
// both ends, F9's fresh start, and the changed-design marker in the terminal's title.
#include "harness.h"

namespace glyph::test {
namespace {

TEST(Undo, EachCommandThatChangesTheDesignIsOneStep) {
    struct Case {
        const char* setup;  // keys that make the design before the change
        const char* change;
        int row, col;  // where the cursor goes on undo: where the change was made
    };
    const Case cases[] = {
        {"ab<Enter>", "xyz", 2, 1},  // a run of typing on one row is one change
        {"abc<Left>", "<C-w>", 1, 3},
        {"abc<Home><Right><Right><Down><Down>", "<PgDn>", 3, 6},  // a box
        {"abc<Left><Left>", "<Ins>", 1, 2},
        {"abc<Left><Left>", "<Del>", 1, 2},
        {"abc<Down>", "<A-Ins>", 2, 4},
        {"abc<Down>", "<A-Del>", 2, 4},  // deletes the blank row 2: nothing changes
        {"abc", "<C-c>", 1, 4},
        {"abc", "<A-c>", 1, 4},
        {"abc", "<A-v>", 1, 4},
        {"abc<Down>", "<F5>x", 2, 4},                        // a junction
        {"abc<Down>", "<F6><F3><Right><Right><F10>", 2, 5},  // the last pen step
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.keys(c.setup);
        const int bells = rig.backend.bells;  // Home's mark rings
        const Design before = rig.ed.doc.ScreenLines;
        rig.keys(c.change);
        const Design after = rig.ed.doc.ScreenLines;
        rig.keys("<A-z>");
        if (before == after) {
            // Nothing changed, so the undo took back the setup's last change instead.
            EXPECT_NE(rig.ed.doc.ScreenLines, before) << c.change;
            continue;
        }
        const bool penSteps = std::string(c.change).find("<F6>") != std::string::npos;
        if (!penSteps) {
            EXPECT_EQ(rig.ed.doc.ScreenLines, before) << c.change;
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(c.row, c.col)) << c.change;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.change;
        rig.keys("<A-y>");
        EXPECT_EQ(rig.ed.doc.ScreenLines, after) << c.change;
        EXPECT_EQ(rig.backend.bells, bells) << c.change;
    }
}

TEST(Undo, BellAtBothEndsAndARunOfTypingEndsAtAnotherCommand) {
    Rig rig;
    rig.keys("<A-z><A-y>");
    EXPECT_EQ(rig.backend.bells, 2);
    rig.keys("ab<Left><Right>cd");  // a move between the two runs splits them
    EXPECT_EQ(rig.row(1), "abcd");
    rig.keys("<A-z>");
    EXPECT_EQ(rig.row(1), "ab");
    rig.keys("<A-BS>");  // Alt+Backspace undoes too
    EXPECT_EQ(rig.row(1), "");
    rig.keys("<A-z>");
    EXPECT_EQ(rig.backend.bells, 3);
    rig.keys("<A-y><A-y>");
    EXPECT_EQ(rig.row(1), "abcd");
    rig.keys("<A-y>");
    EXPECT_EQ(rig.backend.bells, 4);
    // A new change forgets what could be redone.
    rig.keys("<A-z>e<A-y>");
    EXPECT_EQ(rig.row(1), "abe");
    EXPECT_EQ(rig.backend.bells, 5);
}

TEST(Undo, AltZAfterARestartBringsTheDesignFromBeforeF9Back) {
    Rig rig;
    rig.keys("keep me<F9> ");
    EXPECT_TRUE(rig.designBlank());
    rig.keys("<A-z>");
    EXPECT_EQ(rig.row(1), "keep me");
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Undo, WorksInTheLineDrawModeStepByStep) {
    Rig rig;
    rig.keys("<F6><F3><Right><Right><Down><A-z>");
    EXPECT_EQ(rig.row(1), "──");  // the turn at (1, 3) is taken back
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 3));
    rig.keys("<A-z>");
    EXPECT_EQ(rig.row(1), "─");
    rig.keys("<A-y>");
    EXPECT_EQ(rig.row(1), "──");
    EXPECT_EQ(rig.con.label(10), "Main");  // still in the mode
}

TEST(Undo, TheTitleMarksAChangedDesignUntilItIsUndoneOrSaved) {
    Rig rig;
    auto title = [&] { return rig.backend.titles.empty() ? "" : rig.backend.titles.back(); };
    EXPECT_EQ(title(), "Glyphoramascope");
    rig.keys("x");
    EXPECT_EQ(title(), "* Glyphoramascope");
    rig.keys("<A-z>");
    EXPECT_EQ(title(), "Glyphoramascope");  // back to the design last saved
    rig.ed.doc.CurrentFile = "menu.scr";
    rig.keys("y");
    EXPECT_EQ(title(), "* menu.scr - Glyphoramascope");
}

}  // namespace
}  // namespace glyph::test
