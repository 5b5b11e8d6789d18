// Centring the cursor row, every row, and the whole design vertically.
#include "harness.h"

namespace glyph::test {
namespace {

// What <A-r> leaves on the display's cursor row; while a row still shows this text it has not been
// reprinted from the design.
constexpr const char* kRuler =
    "01--|----10---|----20---|----30---|----40---|----50---|----60---|----70---|---79";

// N distinct non-blank characters.
std::string textOf(int n) {
    const std::string pool =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
    return pool.substr(0, static_cast<size_t>(n));
}

struct RowCase {
    int length;   // N
    int fromCol;  // where the text starts before
    int toCol;    // where it starts after
};

// The start is 41 minus half the length rounded to even, whatever the old start: length 1 gives 41
// - 0.5, rounded to 0, so column 40; length 3 gives 41 - 1.5, rounded to 2, so 39; length 79 gives
// 41 - 39.5, rounded to 40, so 1.
TEST(CenterLine, TextStartsWhereTheHalfWidthRoundedToEvenSays) {
    const RowCase cases[] = {
        {1, 1, 40},  {1, 80, 40},  {2, 70, 40}, {3, 1, 39}, {4, 50, 39}, {5, 2, 39}, {6, 3, 38},
        {7, 60, 37}, {11, 60, 35}, {78, 3, 2},  {78, 1, 2}, {79, 2, 1},  {79, 1, 1}, {80, 1, 1},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.design({std::string(static_cast<size_t>(c.fromCol - 1), ' ') + textOf(c.length)}, 8);
        rig.at(8, 17).keys("<C-c>");
        const std::string expected =
            std::string(static_cast<size_t>(c.toCol - 1), ' ') + textOf(c.length);
        EXPECT_EQ(rig.row(8), expected) << "N " << c.length << " from " << c.fromCol;
        // The row stays padded to the full 80 columns after centring.
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(8).size(), 80u);
        EXPECT_EQ(rig.cursor(), std::make_pair(8, 17));
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        EXPECT_TRUE(rig.displayMatchesDesign()) << "N " << c.length;
    }
}

TEST(CenterLine, KeepsInnerBlanksAndCountsOnlyTheSpaceAsBlank) {
    struct Case {
        std::string before, after;  // the whole 80-column row
    };
    // Only the space is blank: inner runs of spaces keep their length, and the 0xFF and NUL bytes
    // count as text, so the NUL case centres three characters at column 39.
    const Case cases[] = {
        // Two words of five letters: 34 blanks, text in columns 35 to 45, 35 blanks.
        {std::string(60, ' ') + "hello world" + std::string(9, ' '),
         std::string(34, ' ') + "hello world" + std::string(35, ' ')},
        {"a  b" + std::string(76, ' '), std::string(38, ' ') + "a  b" + std::string(38, ' ')},
        {std::string(5, ' ') + '\xff' + std::string(74, ' '),
         std::string(39, ' ') + '\xff' + std::string(40, ' ')},
        {std::string(5, ' ') + std::string(1, '\0') + " x" + std::string(72, ' '),
         std::string(38, ' ') + std::string(1, '\0') + " x" + std::string(39, ' ')},
    };
    for (const auto& c : cases) {
        Rig rig;
        // The row is set on the design itself, so the display is redrawn to start in step with it.
        rig.ed.doc.ScreenLines.setRow(3, c.before);
        rig.ed.RedrawScreen();
        rig.at(3, 1).keys("<C-c>");
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(3), c.after) << rig.row(3);
        EXPECT_TRUE(rig.displayMatchesDesign());
    }
}

TEST(CenterLine, RewritesOnlyTheCursorRowOfTheDisplay) {
    Rig rig;
    rig.design({"left"}, 24);
    rig.at(23, 1).keys("<A-r><Down><C-c>");
    // Only the cursor row is reprinted: row 23 keeps the ruler after the cursor moved down to row
    // 24.
    EXPECT_EQ(rig.screenRow(23), kRuler);  // not reprinted
    EXPECT_EQ(rig.screenRow(24), std::string(38, ' ') + "left");
    // Row 25 still holds the soft-key labels, so centring the bottom design row did not scroll the
    // console.
    EXPECT_EQ(rig.screenRow(25).substr(0, 5), "1Help");  // no scrolling

    // A blank row is neither changed nor printed.
    rig.keys("<Up><C-c>");
    EXPECT_EQ(rig.screenRow(23), kRuler);
    EXPECT_EQ(rig.row(23), "");
    EXPECT_EQ(rig.cursor(), std::make_pair(23, 1));
}

TEST(CenterScreenHorizontally, CentresEachRowByItsOwnWidth) {
    Rig rig;
    rig.design({"top", "", "┌──┐", "│ab│", "└──┘"});
    rig.design({"bottom row text"}, 24);
    rig.at(10, 5).keys("<A-r><A-c>");
    // The box rows are four wide and "top" three, yet both start at column 39, because 41 - 1.5
    // and 41 - 2 both come to 39 once the half is rounded to even.
    EXPECT_EQ(rig.row(1), std::string(38, ' ') + "top");
    EXPECT_EQ(rig.row(3), std::string(38, ' ') + "┌──┐");  // rows of equal width stay aligned
    EXPECT_EQ(rig.row(4), std::string(38, ' ') + "│ab│");
    EXPECT_EQ(rig.row(5), std::string(38, ' ') + "└──┘");
    // Fifteen characters: 41 - 7.5, with 7.5 rounded to 8, puts the text at column 33 after 32
    // blanks.
    EXPECT_EQ(rig.row(24), std::string(32, ' ') + "bottom row text");
    EXPECT_EQ(rig.screenRow(10), kRuler);  // blank rows are not reprinted
    EXPECT_EQ(rig.cursor(), std::make_pair(10, 5));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    for (int r : {1, 3, 4, 5, 24}) EXPECT_EQ(rig.screenRow(r), rig.row(r)) << r;
}

struct BlockCase {
    int first, last;  // the non-blank block before
    int start;        // where it starts after
};

// The block runs from the first to the last non-blank row, inner blank rows included, and starts
// at 13 minus half of one less than its height, rounded to even: rows 10 to 17 give 13 - 3.5,
// rounded to 4, so row 9; rows 1 to 6 give 13 - 2.5, rounded to 2, so row 11.
TEST(CenterScreenVertically, MovesTheBlockToTheStartRowAndIsIdempotent) {
    const BlockCase cases[] = {
        {24, 24, 13}, {1, 1, 13}, {5, 6, 13},  {5, 7, 12}, {1, 4, 11},  {20, 24, 11}, {3, 7, 11},
        {1, 6, 11},   {2, 8, 10}, {10, 17, 9}, {1, 9, 9},  {15, 24, 9}, {3, 13, 8},   {1, 12, 7},
        {12, 24, 7},  {2, 15, 7}, {6, 20, 6},  {1, 16, 5}, {5, 21, 5},  {8, 24, 5},   {1, 19, 4},
        {4, 23, 3},   {1, 21, 3}, {3, 24, 3},  {2, 24, 2}, {1, 23, 2},  {1, 24, 1},
    };
    for (const auto& c : cases) {
        Rig rig;
        // The block: its first and last rows, a blank row after the first, text between.
        std::vector<std::string> before(25);
        for (int r = c.first; r <= c.last; ++r) {
            // The row after the first stays blank unless it is also the last, so a blank row must
            // move with the block rather than be squeezed out.
            if (r == c.first + 1 && r != c.last) continue;
            before[static_cast<size_t>(r)] = "text of row " + std::to_string(r);
            rig.setRow(r, before[static_cast<size_t>(r)]);
        }
        rig.ed.RedrawScreen();
        rig.at(20, 30).keys("<A-v>");
        for (int r = 1; r <= 24; ++r) {
            // Each row reads from where the shift brought it: moving 10..17 to 9, row 9 reads row
            // 10.
            const int source = r - c.start + c.first;
            const std::string expected =
                source >= c.first && source <= c.last ? before[static_cast<size_t>(source)] : "";
            EXPECT_EQ(rig.row(r), expected) << c.first << ".." << c.last << " row " << r;
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(20, 30));
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        EXPECT_TRUE(rig.displayMatchesDesign());

        // The block already sits at its start row, so a second <A-v> must leave the design as it
        // is.
        const auto once = rig.ed.doc.ScreenLines;
        rig.keys("<A-v>");
        EXPECT_EQ(rig.ed.doc.ScreenLines, once) << c.first << ".." << c.last;
    }
}

TEST(CenterScreenVertically, EmptyDesignIsNotEvenRedrawn) {
    Rig rig;
    rig.at(7, 7).keys("<A-r><A-v>");
    // With no non-blank row there is nothing to move, and the ruler still on row 7 shows that
    // nothing was redrawn.
    EXPECT_EQ(rig.screenRow(7), kRuler);
    EXPECT_TRUE(rig.designBlank());
    EXPECT_EQ(rig.cursor(), std::make_pair(7, 7));
}

TEST(Centring, KeepsTheBoxMarkAndTheKeyboardMode) {
    Rig rig;
    rig.design({"abc"}, 3);
    // The single row centres vertically to row 13 and its three characters to column 39, wherever
    // <C-c> and <A-c> had left it first.
    rig.at(2, 2).keys("<Home><F8><C-c><A-c><A-v>");
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 1);
    EXPECT_EQ(rig.ed.F8Label(), "TEXT");
    EXPECT_EQ(rig.row(13), std::string(38, ' ') + "abc");
}

}  // namespace
}  // namespace glyph::test
