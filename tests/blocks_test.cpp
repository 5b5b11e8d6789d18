// Blocks: marking in any direction, copy, cut, paste with clipping, fill, and the bell
// where there is nothing to act on.
#include "harness.h"

namespace glyph::test {
namespace {

TEST(Blocks, CopyFromEveryCornerPastesTheSameRectangle) {
    // The mark and the cursor at opposite corners, in all four directions.
    struct Case {
        int markRow, markCol, toRow, toCol;
    };
    const Case cases[] = {{5, 10, 7, 11}, {7, 11, 5, 10}, {5, 11, 7, 10}, {7, 10, 5, 11}};
    for (const Case& c : cases) {
        Rig rig;
        rig.design({"", "", "", "", "         ab", "         cd", "         ef"});
        rig.at(c.markRow, c.markCol).keys("<A-b>");
        rig.at(c.toRow, c.toCol).keys("<A-k>");
        EXPECT_FALSE(rig.ed.block.BlockMarked);
        rig.at(20, 1).keys("<A-p>");
        EXPECT_EQ(rig.row(20), "ab") << c.markRow << "," << c.markCol;
        EXPECT_EQ(rig.row(21), "cd");
        EXPECT_EQ(rig.row(22), "ef");
        EXPECT_EQ(rig.backend.clipboard, "ab\ncd\nef");
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_EQ(rig.backend.bells, 0);
    }
}

TEST(Blocks, MarkedBlockIsShownReversedOnTheDisplayOnly) {
    Rig rig;
    rig.design({"xyz"});
    rig.at(1, 1).keys("<A-b><Right><Right><Down>");
    const Screen& s = rig.con.screen();
    EXPECT_TRUE(s.shown(1, 1).reverse);
    EXPECT_TRUE(s.shown(2, 3).reverse);
    EXPECT_FALSE(s.shown(1, 4).reverse);
    EXPECT_FALSE(s.shown(3, 1).reverse);
    EXPECT_FALSE(s.at(1, 1).reverse);  // the cells themselves are untouched
    EXPECT_EQ(rig.row(1), "xyz");
    rig.keys("<A-b>");  // unmarked: nothing highlighted
    EXPECT_FALSE(rig.con.screen().shown(1, 1).reverse);
}

TEST(Blocks, CutBlanksAndPasteIsClippedAtTheEdges) {
    Rig rig;
    rig.design({"abc", "def"});
    rig.at(1, 1).keys("<A-b><Down><Right><Right><A-x>");
    EXPECT_EQ(rig.row(1), "");
    EXPECT_EQ(rig.row(2), "");
    rig.at(24, 79).keys("<A-p>");  // only "ab" fits
    EXPECT_EQ(rig.row(24), std::string(78, ' ') + "ab");
    EXPECT_EQ(rig.row(1), "");  // nothing wrapped to the top
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Blocks, FillTakesTheNextCharacterAndGraphicsAdds128) {
    struct Case {
        const char* keys;
        const char* row1;
        int bells;
    };
    const Case cases[] = {
        {"<A-b><Right><Down><A-f>*", "**", 0},
        {"<F8><A-b><Right><Down><A-f>[", "\xDB\xDB", 0},  // '[' + 128 is the full block
        {"<A-b><Right><Down><A-f><Up>", "", 0},           // not a character: cancelled
        {"<A-b><Right><Down><A-f><Esc>", "", 0},
        {"<A-f>*", "*", 1},  // no block: the bell, and the next key types as usual
        {"<A-k>", "", 1},
        {"<A-x>", "", 1},
        {"<A-p>", "", 1},  // empty clipboard
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.keys(c.keys);
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(1).substr(0, 2), fitWidth(c.row1, 2)) << c.keys;
        EXPECT_EQ(rig.backend.bells, c.bells) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
    }
}

TEST(Blocks, ClipboardOutlivesARestart) {
    Rig rig;
    rig.design({"keep"});
    rig.at(1, 1).keys("<A-b><Right><Right><Right><A-k><F9> ");
    EXPECT_TRUE(rig.designBlank());
    rig.keys("<A-p>");
    EXPECT_EQ(rig.row(1), "keep");
}

}  // namespace
}  // namespace glyph::test

namespace glyph::test {
namespace {

TEST(SmartJunctions, AltJJoinsTheArmsAroundTheCursorOrRepairsTheBlock) {
    struct Case {
        std::vector<std::string> design;
        int row, col;
        const char* keys;
        std::vector<std::string> expected;
        int bells;
    };
    const Case cases[] = {
        // A single line meets a double one: the mixed junction.
        {{" │", "═X═", " │"}, 2, 2, "<A-j>", {" │", "═╪═", " │"}, 0},
        {{" ║", "─X", " ║"}, 2, 2, "<A-j>", {" ║", "─╢", " ║"}, 0},
        {{"abc"}, 1, 2, "<A-j>", {"abc"}, 1},  // no arm at all: the bell
        // With a block marked, an erased crossing becomes a straight line again.
        {{"  ", "──┼──", "  "},
         2,
         1,
         "<A-b><Right><Right><Right><Right><A-j>",
         {"", "─────", ""},
         0},
        // In the line draw mode too.
        {{" │", "─X─", " │"}, 2, 2, "<F6><A-j>", {" │", "─┼─", " │"}, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.design(c.design).at(c.row, c.col).keys(c.keys);
        for (size_t r = 0; r < c.expected.size(); ++r) {
            EXPECT_EQ(rig.row(static_cast<int>(r) + 1), c.expected[r]) << c.keys << " row " << r;
        }
        EXPECT_EQ(rig.backend.bells, c.bells) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
    }
    // One undo step each.
    Rig rig;
    rig.design({" │", "─X─", " │"}).at(2, 2).keys("<A-j><A-z>");
    EXPECT_EQ(rig.row(2), "─X─");
}

TEST(Mouse, ClickMovesDragMarksAndReportsNeverType) {
    Rig rig;
    rig.keys("<Click:5,10><Release:5,10>");
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 10));
    EXPECT_FALSE(rig.ed.block.BlockMarked);
    // A drag from (7, 20) to (3, 12): the block spans both, the cursor ends at the release.
    rig.keys("<Click:7,20><Drag:6,18><Drag:3,12><Release:3,12>");
    EXPECT_TRUE(rig.ed.block.BlockMarked);
    EXPECT_EQ(rig.cursor(), std::make_pair(3, 12));
    EXPECT_EQ(rig.ed.BlockArea(), (Rect{3, 12, 7, 20}));
    EXPECT_TRUE(rig.con.screen().shown(7, 20).reverse);
    // Other buttons and the wheel are ignored; nothing is ever typed.
    rig.keys("<Click:10,10,2><Click:11,11,64>");
    EXPECT_EQ(rig.cursor(), std::make_pair(3, 12));
    EXPECT_TRUE(rig.designBlank());
    // A click on the F7 label on row 25 is F7.
    rig.ed.doc.ScreenLines.set(1, 1, 'q');
    rig.keys("<Click:25,50><Release:25,50>");
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(Mouse, MenusTakeNoMouseReportsButTheirSoftKeysStillClick) {
    for (const char* menu : {"<F2>", "<F3>"}) {
        Rig rig;
        rig.design({"keep"}).at(3, 3);
        // A drag over the design, then a click on the menu's own F10 label, which leaves it.
        rig.keys(std::string(menu) + "<Click:5,10><Drag:6,11><Drag:8,20><Release:8,20>" +
                 "<Click:25,75><Release:25,75>");
        EXPECT_EQ(rig.cursor(), std::make_pair(3, 3)) << menu;
        EXPECT_FALSE(rig.ed.block.BlockMarked) << menu;
        EXPECT_EQ(rig.con.rowText(25).substr(0, 13), "1Help   2File") << menu;
        EXPECT_EQ(rig.row(1), "keep") << menu;
        // Keys typed while the menu was up still reach the editor, the reports do not.
        rig.keys(std::string(menu) + "<Click:9,9>x<Drag:10,10><Release:10,10><F10>");
        EXPECT_EQ(rig.cursor(), std::make_pair(3, 4)) << menu;
        EXPECT_EQ(rig.row(3), "  x") << menu;
        // Back in the editor, the mouse works as before.
        rig.keys("<Click:7,7><Release:7,7>");
        EXPECT_EQ(rig.cursor(), std::make_pair(7, 7)) << menu;
        EXPECT_TRUE(rig.displayMatchesDesign()) << menu;
    }
}

}  // namespace
}  // namespace glyph::test
