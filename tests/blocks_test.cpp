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
        EXPECT_FALSE(rig.ed.BlockMarked);
        rig.at(20, 1).keys("<A-p>");
        EXPECT_EQ(rig.row(20), "ab") << c.markRow << "," << c.markCol;
        EXPECT_EQ(rig.row(21), "cd");
        EXPECT_EQ(rig.row(22), "ef");
        EXPECT_EQ(rig.backend.clipboard, "ab\ncd\nef\n");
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
        EXPECT_EQ(rig.ed.ScreenLines.row(1).substr(0, 2), fitWidth(c.row1, 2)) << c.keys;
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
