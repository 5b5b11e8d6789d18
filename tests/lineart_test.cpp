// Boxes between two corners and the junction characters of F5.
#include "harness.h"

namespace glyph::test {
namespace {

// Arrow keys that move the cursor by (dr, dc) without wrapping.
std::string moves(int dr, int dc) {
    // Only one loop of each pair runs, since the other's bound is zero or negative; for example,
    // moves(3, 4) gives three "<Down>" and then four "<Right>", and moves(0, 3) gives only three
    // "<Right>".
    std::string k;
    for (int i = 0; i < dr; ++i) k += "<Down>";
    for (int i = 0; i < -dr; ++i) k += "<Up>";
    for (int i = 0; i < dc; ++i) k += "<Right>";
    for (int i = 0; i < -dc; ++i) k += "<Left>";
    return k;
}

// Home marks the corner at (5, 10) and rings one bell. Right and Down then reach (6, 11), so the
// box covers columns 10 to 11 of rows 5 to 6, and each row is nine spaces followed by two corners.
TEST(Box, TwoByTwoBoxHasOnlyCornersAndLeavesTheCursorOnTheSecondCorner) {
    Rig rig;
    rig.at(5, 10).keys("<Home>");
    EXPECT_EQ(rig.backend.bells, 1);
    EXPECT_TRUE(rig.designBlank());  // the mark is not shown
    rig.keys("<Right><Down><PgDn>");
    EXPECT_EQ(rig.row(5), std::string(9, ' ') + "┌┐");
    EXPECT_EQ(rig.row(6), std::string(9, ' ') + "└┘");
    EXPECT_EQ(rig.row(4), "");
    EXPECT_EQ(rig.row(7), "");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 11));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_TRUE(rig.displayMatchesDesign());

    // The mark is used up: a second Page Down elsewhere draws nothing.
    rig.setRow(6, "");
    rig.setRow(5, "");
    rig.ed.RedrawScreen();
    rig.keys("<Down><Right><PgDn>");
    EXPECT_TRUE(rig.designBlank());
    // The count stays at the one bell from the mark, because a Page Down with no mark rings
    // nothing.
    EXPECT_EQ(rig.backend.bells, 1);
}

// With no mark, Page Down leaves the design, the cursor and the bell count as they were.
TEST(Box, PageDownWithoutACornerDoesNothing) {
    Rig rig;
    rig.at(10, 10).keys("<PgDn>");
    EXPECT_TRUE(rig.designBlank());
    EXPECT_EQ(rig.cursor(), std::make_pair(10, 10));
    EXPECT_EQ(rig.backend.bells, 0);
}

struct Refusal {
    int row, col;  // the second corner, with the first at (5, 10)
};

TEST(Box, SecondCornerNotBelowAndRightIsRefusedAndTheMarkStays) {
    // Each second corner is in row 5 or above, or in column 10 or to its left. A box needs one
    // strictly below and to the right of (5, 10), so same row, same column, same cell, above and
    // left are all covered here.
    const Refusal cases[] = {
        {5, 20}, {9, 10}, {3, 5}, {5, 10}, {4, 15}, {9, 9}, {1, 1},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.design({"", "", "", "", "text in row five"});
        rig.at(5, 10).keys("<C-Home>");
        rig.at(c.row, c.col).keys("<PgDn>");
        EXPECT_EQ(rig.row(5), "text in row five") << c.row << "," << c.col;
        // Rows 1 to 24 are checked apart from row 5, so a stray frame anywhere on the design is
        // caught.
        for (int r = 1; r <= 24; ++r) {
            if (r != 5) {
                EXPECT_EQ(rig.row(r), "") << c.row << "," << c.col << " row " << r;
            }
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(c.row, c.col));
        EXPECT_EQ(rig.ed.boxes.BoxStyle, 2);
        EXPECT_EQ(rig.backend.bells, 1);  // a refusal is silent
        EXPECT_TRUE(rig.displayMatchesDesign());

        // The user moves on and completes the same box.
        rig.at(9, 20).keys("<PgDn>");
        EXPECT_EQ(rig.row(5), "text in r╔═════════╗");
        EXPECT_EQ(rig.row(6), std::string(9, ' ') + "║" + std::string(9, ' ') + "║");
        EXPECT_EQ(rig.row(8), std::string(9, ' ') + "║" + std::string(9, ' ') + "║");
        EXPECT_EQ(rig.row(9), std::string(9, ' ') + "╚═════════╝");
        EXPECT_EQ(rig.cursor(), std::make_pair(9, 20));
        EXPECT_TRUE(rig.displayMatchesDesign());
    }
}

struct StyleCase {
    const char* keys;  // marks (2, 3), moves to (5, 7), completes
    BoxSet user;
    std::vector<std::string> rows;  // rows 2..5 afterwards
};

TEST(Box, EachStyleWritesOnlyTheFrameOverWhateverWasThere) {
    // These characters are given only to the "<A-Home>" case; every other case leaves UserBoxChars
    // as an empty BoxSet.
    const BoxSet special{"\xDA", "\xB7", "\xD4", "\xBC", "\xCD", "\xBA"};  // sides run crosswise
    // From the mark at (2, 2), three rows down and four columns right is (5, 6), the second corner
    // checked below.
    const std::string keysTo = moves(3, 4) + "<PgDn>";
    const StyleCase cases[] = {
        {"<Home>", {}, {"x┌───┐x", "x│abc│x", "x│def│x", "x└───┘x"}},
        {"<C-Home>", {}, {"x╔═══╗x", "x║abc║x", "x║def║x", "x╚═══╝x"}},
        {"<A-Home>", special, {"x┌║║║╖x", "x═abc═x", "x═def═x", "x╘║║║╝x"}},
        // Box characters are written as they are, whatever the keyboard mode.
        {"<F8><C-Home>", {}, {"x╔═══╗x", "x║abc║x", "x║def║x", "x╚═══╝x"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.ed.boxes.UserBoxChars = c.user;
        // The rows land on rows 2 to 5, as the checks below read them, with the frame's columns 2
        // to 6 inside their x's.
        rig.design({"xxxxxxx", "xxabcxx", "xxdefxx", "xxxxxxx"}, 2);
        rig.at(2, 2).keys(std::string(c.keys) + keysTo);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            // Only the border cells change: the x's in columns 1 and 7 and the letters inside stay
            // as they were.
            EXPECT_EQ(rig.row(2 + static_cast<int>(i)), c.rows[i]) << c.keys << " row " << 2 + i;
        }
        EXPECT_EQ(rig.row(1), "");
        EXPECT_EQ(rig.row(6), "");
        EXPECT_EQ(rig.cursor(), std::make_pair(5, 6));
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        // Completing a box resets the style, and the single bell is the mark's, in either keyboard
        // mode.
        EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
        EXPECT_EQ(rig.backend.bells, 1);
        EXPECT_TRUE(rig.displayMatchesDesign());
    }
}

// No user characters are set, so the box from (3, 1) to (5, 6) writes nothing. It still clears the
// style and leaves the cursor on its second corner.
TEST(Box, UndefinedUserBoxChangesNoCellButEndsTheBox) {
    Rig rig;
    rig.design({"abcdef", "ghijkl", "mnopqr"}, 3);
    rig.at(3, 1).keys("<A-Home>" + moves(2, 5) + "<PgDn>");
    EXPECT_EQ(rig.row(3), "abcdef");
    EXPECT_EQ(rig.row(4), "ghijkl");
    EXPECT_EQ(rig.row(5), "mnopqr");
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 6));
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_TRUE(rig.displayMatchesDesign());
}

// The second mark at (4, 4) replaces the first, so its single-line style draws from (4, 4) to (8,
// 8), and each of the two marks rings one bell.
TEST(Box, ALaterCornerReplacesPositionAndStyle) {
    Rig rig;
    rig.at(2, 2).keys("<C-Home>");
    rig.at(4, 4).keys("<Home>");
    rig.at(8, 8).keys("<PgDn>");
    EXPECT_EQ(rig.row(2), "");
    // Three spaces put the left corner in column 4, and the five characters reach column 8.
    EXPECT_EQ(rig.row(4), "   ┌───┐");
    EXPECT_EQ(rig.row(6), "   │   │");
    EXPECT_EQ(rig.row(8), "   └───┘");
    EXPECT_EQ(rig.backend.bells, 2);
}

TEST(Box, TheMarkSurvivesTypingMovingAndRedraw) {
    Rig rig;
    // Enter and Down bring the cursor to (3, 1), and three Rights make (3, 4). The Page Down still
    // uses the mark at (1, 1), giving a box four columns wide and three rows tall.
    rig.at(1, 1).keys("<Home>ab<F8>c<F8><F7><Enter><Down>" + moves(0, 3) + "<PgDn>");
    EXPECT_EQ(rig.row(1), "┌──┐");  // what was typed on the top side is overwritten
    EXPECT_EQ(rig.row(2), "│  │");
    EXPECT_EQ(rig.row(3), "└──┘");
    EXPECT_EQ(rig.cursor(), std::make_pair(3, 4));
}

TEST(Box, WholeDesignBoxWritesEveryBorderCellWithoutScrolling) {
    Rig rig;
    rig.design({" inside"}, 12);
    rig.at(1, 1).keys("<Home>");
    rig.at(24, 80).keys("<PgDn>");
    EXPECT_EQ(
        rig.row(1), "┌" + [] {
            std::string s;
            for (int i = 0; i < 78; ++i) s += "─";
            return s;
        }() + "┐");
    // row returns UTF-8, so the first three bytes hold the one corner character.
    EXPECT_EQ(rig.row(24).substr(0, 3), "└");
    // The design's stored bytes of row 24 are compared directly: a corner, 78 fill bytes and a
    // corner.
    EXPECT_EQ(rig.ed.doc.ScreenLines.row(24), "\xC0" + std::string(78, '\xC4') + "\xD9");
    for (int r = 2; r <= 23; ++r) {
        const std::string line = rig.ed.doc.ScreenLines.row(r);
        EXPECT_EQ(line.front(), '\xB3') << r;
        EXPECT_EQ(line.back(), '\xB3') << r;
        // Row 12 held " inside": its leading space in column 1 became the border, so "inside" and
        // 72 spaces fill columns 2 to 79.
        EXPECT_EQ(line.substr(1, 78),
                  r == 12 ? "inside" + std::string(72, ' ') : std::string(78, ' '));
    }
    EXPECT_EQ(rig.cursor(), std::make_pair(24, 80));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    EXPECT_TRUE(rig.displayMatchesDesign());  // nothing scrolled off
    // Screen row 25 still shows the help line, so the box along row 24 did not push it away.
    EXPECT_EQ(rig.screenRow(25).substr(0, 5), "1Help");
}

struct JunctionCase {
    const char* key;
    const char* ch;
};

TEST(Junction, EachKeyPlacesItsCharacterInBothKeyboardModesWithoutMoving) {
    // Lower-case keys give single-line junctions and upper-case keys give double-line ones, with
    // the same letter for the same shape.
    const JunctionCase cases[] = {
        {"w", "┬"}, {"a", "├"}, {"s", "┤"}, {"z", "┴"}, {"x", "┼"},
        {"W", "╦"}, {"A", "╠"}, {"S", "╣"}, {"Z", "╩"}, {"X", "╬"},
    };
    for (const char* mode : {"", "<F8>"}) {
        for (const auto& c : cases) {
            Rig rig;
            rig.design({"abcdefghij"}, 12);
            rig.keys(mode);
            // The cursor is in column 4, so the junction replaces the 'd' and the cursor stays on
            // it.
            rig.at(12, 4).keys(std::string("<F5>") + c.key);
            EXPECT_EQ(rig.row(12), std::string("abc") + c.ch + "efghij") << mode << c.key;
            EXPECT_EQ(rig.cursor(), std::make_pair(12, 4));
            EXPECT_EQ(rig.consoleCursor(), rig.cursor());
            EXPECT_TRUE(rig.displayMatchesDesign());
        }
    }
}

TEST(Junction, AKeyOutsideTheTableIsUsedUpAndDoesNothingElse) {
    for (const char* key :
         {"q", "<Enter>", " ", "<Home>", "<PgDn>", "<Ins>", "<Del>", "<BS>", "\"", "<Esc>"}) {
        Rig rig;
        rig.design({"abcdef"}, 12);
        rig.at(12, 3).keys(std::string("<F5>") + key);
        EXPECT_EQ(rig.row(12), "abcdef") << key;
        EXPECT_EQ(rig.cursor(), std::make_pair(12, 3)) << key;
        EXPECT_EQ(rig.backend.bells, 0) << key;  // Home marked no corner
        EXPECT_EQ(rig.ed.boxes.BoxStyle, 0) << key;
        // The editor reads keys normally again afterwards.
        rig.keys("x");
        EXPECT_EQ(rig.row(12), "abxdef") << key;
    }
}

TEST(Junction, ArrowsMoveTheCursorWhileTheKeyIsAwaited) {
    Rig rig;
    rig.design({"abcdef"}, 12);
    // Left goes to (12, 3), Up to (11, 3) and Down back to (12, 3), so 'a' replaces the 'c' there.
    rig.at(12, 4).keys("<F5><Left><Up><Down>a");
    EXPECT_EQ(rig.row(12), "ab├def");
    EXPECT_EQ(rig.cursor(), std::make_pair(12, 3));
    EXPECT_TRUE(rig.displayMatchesDesign());
    // The wait blocks once per key (and once for the end of the script): no busy polling.
    EXPECT_EQ(rig.backend.waits, 6);
}

TEST(Junction, F5DuringTheWaitStartsASecondWaitAfterTheFirstEnds) {
    Rig rig;
    std::vector<std::string> seen;  // row 7 each time the editor waits for a key
    rig.backend.onWait = [&] { seen.push_back(rig.row(7)); };
    // Six waits give six records. Both F5s and the w see an empty row. The w puts ┬ at (7, 7), the
    // s puts ┤ over it, and q then types at (7, 7) and moves the cursor to (7, 8).
    rig.at(7, 7).keys("<F5><F5>wsq");
    const std::vector<std::string> expected = {
        "",        "", "", "      ┬", "      ┤",
        "      q",  // the junction left the cursor on its cell, so q types over it
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rig.cursor(), std::make_pair(7, 8));
}

}  // namespace
}  // namespace glyph::test
