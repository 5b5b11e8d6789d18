// The line draw mode: pen, line styles, the turn table, its keys, its help page and the
// way back to the editor.
#include <functional>

#include "harness.h"

namespace glyph::test {
namespace {

std::string cell(const Rig& rig, int row, int col) {
    return cp437::toUtf8(
        std::string(1, rig.ed.ScreenLines[static_cast<size_t>(row)][static_cast<size_t>(col - 1)]));
}

std::vector<std::string> labels(const Rig& rig) {
    std::vector<std::string> out;
    for (int k = 1; k <= 10; ++k) out.push_back(rig.con.label(k));
    return out;
}

const std::vector<std::string> kModeLabels = {"Help", "Sngl", "P-Dn", "Redraw", "Xing",
                                              "",     "",     "",     "",       "Main"};
const std::vector<std::string> kEditorLabels = {"Help", "File",   "Char", "Prog", "Xing",
                                                "Draw", "Redraw", "GRPH", "Init", "Exit"};

const char* const kArrowKeys[5] = {"", "<Up>", "<Left>", "<Right>", "<Down>"};

// The cell one step away in direction d (1 up, 2 left, 3 right, 4 down), with the wraps
// of the design's edges.
std::pair<int, int> stepFrom(std::pair<int, int> at, int d) {
    auto [r, c] = at;
    if (d == 1) r = r == 1 ? 24 : r - 1;
    if (d == 4) r = r == 24 ? 1 : r + 1;
    if (d == 2 && --c < 1) c = 80, r = r == 1 ? 24 : r - 1;
    if (d == 3 && ++c > 80) c = 1, r = r == 24 ? 1 : r + 1;
    return {r, c};
}

TEST(LineDraw, EnteringShowsTheModeLabelsWithThePenUp) {
    Rig rig;
    rig.design({"abc"}).at(1, 1).keys("<F6><Right><Down>");
    EXPECT_EQ(labels(rig), kModeLabels);
    EXPECT_EQ(rig.con.rowText(25),
              "1Help   2Sngl   3P-Dn   4Redraw 5Xing   6       7       8       9       10Main  ");
    // With the pen up the arrows only move, as in the editor.
    EXPECT_EQ(rig.cursor(), std::make_pair(2, 2));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    EXPECT_EQ(rig.row(1), "abc");
    EXPECT_EQ(rig.row(2), "");
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(rig.con.trapEnabled(n), n < 6 || n > 9) << n;
}

// Each step writes the cell it leaves with the character the previous direction and its
// own direction give: one row per previous direction, one column per new direction
// (up, left, right, down), single lines then double lines.
TEST(LineDraw, TurnTableForEveryPairOfDirectionsInBothStyles) {
    struct Row {
        int previous;
        const char* single[4];
        const char* dbl[4];
    };
    const Row table[] = {
        {0, {"│", "─", "─", "│"}, {"║", "═", "═", "║"}},
        {1, {"│", "┐", "┌", "│"}, {"║", "╗", "╔", "║"}},
        {2, {"└", "─", "─", "┌"}, {"╚", "═", "═", "╔"}},
        {3, {"┘", "─", "─", "┐"}, {"╝", "═", "═", "╗"}},
        {4, {"│", "┘", "└", "│"}, {"║", "╝", "╚", "║"}},
    };
    for (const Row& row : table) {
        for (int style = 0; style < 2; ++style) {
            for (int d = 1; d <= 4; ++d) {
                Rig rig;
                rig.at(12, 40);
                std::string keys = "<F6>";
                if (style == 1) keys += "<F2>";
                keys += "<F3>";
                std::pair<int, int> turn = {12, 40};
                if (row.previous != 0) {
                    keys += kArrowKeys[row.previous];
                    turn = stepFrom(turn, row.previous);
                }
                keys += kArrowKeys[d];
                rig.keys(keys);
                const char* want = style == 0 ? row.single[d - 1] : row.dbl[d - 1];
                EXPECT_EQ(cell(rig, turn.first, turn.second), want) << keys;
                // The step moves on and leaves the cell it arrives at unchanged (turning
                // back arrives on the cell the first step wrote).
                EXPECT_EQ(rig.cursor(), stepFrom(turn, d)) << keys;
                if (rig.cursor() != std::make_pair(12, 40)) {
                    EXPECT_EQ(cell(rig, rig.ed.CursorRow, rig.ed.CursorCol), " ") << keys;
                }
                EXPECT_EQ(rig.ed.DrawDirection, d) << keys;
                EXPECT_EQ(rig.consoleCursor(), rig.cursor()) << keys;
                EXPECT_TRUE(rig.displayMatchesDesign()) << keys;
            }
        }
    }
}

TEST(LineDraw, AStrokeWithTurnsAndAChangeOfStyleOnTheWay) {
    Rig rig;
    rig.design({"            k"}, 12);  // the stroke turns in this cell after F2
    rig.at(10, 10).keys("<F6><F3><Right><Right><Right><Down><Down><F2><Left>");
    EXPECT_EQ(rig.con.label(2), "Dbl");
    EXPECT_EQ(rig.con.label(3), "P-Up");
    EXPECT_EQ(rig.row(10), std::string(9, ' ') + "───┐");
    EXPECT_EQ(rig.row(11), std::string(12, ' ') + "│");
    EXPECT_EQ(rig.row(12), std::string(11, ' ') + " ╝");  // whatever the cell held
    EXPECT_EQ(rig.cursor(), std::make_pair(12, 12));
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(LineDraw, StepsWrapAtTheEdgesOfTheDesignWithoutScrolling) {
    struct Case {
        int row, col;
        const char* keys;
        std::vector<std::pair<int, int>> written;
        int toRow, toCol;
    };
    const Case cases[] = {
        {5, 80, "<Right><Right>", {{5, 80}, {6, 1}}, 6, 2},
        {24, 80, "<Right>", {{24, 80}}, 1, 1},
        {1, 1, "<Left>", {{1, 1}}, 24, 80},
        {6, 1, "<Left>", {{6, 1}}, 5, 80},
        {1, 33, "<Up>", {{1, 33}}, 24, 33},
        {24, 33, "<Down>", {{24, 33}}, 1, 33},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.design({"first row"}, 1);
        rig.at(c.row, c.col).keys(std::string("<F6><F3>") + c.keys);
        bool horizontal = std::string(c.keys).find("Up") == std::string::npos &&
                          std::string(c.keys).find("Down") == std::string::npos;
        for (auto [r, k] : c.written) {
            EXPECT_EQ(cell(rig, r, k), horizontal ? "─" : "│") << c.keys << " at " << r << "," << k;
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(c.toRow, c.toCol)) << c.keys;
        EXPECT_EQ(rig.consoleCursor(), rig.cursor()) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;  // nothing scrolled
        for (int r : {0, 25}) EXPECT_EQ(rig.ed.ScreenLines[static_cast<size_t>(r)], blankRow());
    }
}

TEST(LineDraw, LiftingAndLoweringThePenStartsAStrokeWithoutATurn) {
    Rig rig;
    rig.at(5, 5).keys("<F6><F3><Right><Right><F3><F3><Down><Down>");
    // Without the lift the cell at (5, 7) would have been a corner.
    EXPECT_EQ(rig.row(5), "    ──│");
    EXPECT_EQ(rig.row(6), "      │");
    EXPECT_EQ(rig.cursor(), std::make_pair(7, 7));
    EXPECT_EQ(rig.con.label(3), "P-Up");

    // A lifted pen moves without writing, and the next stroke again starts straight.
    Rig other;
    other.at(5, 5).keys("<F6><F3><Right><F3><Down><Down><F3><Left><Up>");
    EXPECT_EQ(other.row(5), "    ─");
    EXPECT_EQ(other.row(6), "");
    EXPECT_EQ(other.row(7), "    └─");  // left straight as the first step, then a turn up
    EXPECT_EQ(other.cursor(), std::make_pair(6, 5));
}

}  // namespace
}  // namespace glyph::test
