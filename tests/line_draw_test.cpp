// The line draw mode: pen, line styles, the turn table, its keys, its help page and the
// way back to the editor.
#include <string_view>
#include <utility>
#include <vector>

#include "saved_text.h"

namespace glyph::test {
namespace {

std::string cell(const Rig& rig, int row, int col) {
    return cp437::toUtf8(std::string(1, rig.ed.doc.ScreenLines.at(row, col)));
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
    rig.design({"abc"}).at(1, 1).keys("<Home><A-r><F6><Right><Down>");
    EXPECT_EQ(labels(rig), kModeLabels);
    // Entering redraws nothing and keeps the box mark: the ruler is still shown.
    EXPECT_EQ(rig.screenRow(1),
              "01--|----10---|----20---|----30---|----40---|----50---|----60---|----70---|---79");
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 1);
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
                EXPECT_EQ(rig.ed.lineDraw.DrawDirection, d) << keys;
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
        const char* line;  // what each step writes
        std::vector<std::pair<int, int>> written;
        int toRow, toCol;
    };
    const Case cases[] = {
        {5, 80, "<Right><Right>", "─", {{5, 80}, {6, 1}}, 6, 2},
        {24, 80, "<Right>", "─", {{24, 80}}, 1, 1},
        {1, 1, "<Left>", "─", {{1, 1}}, 24, 80},
        {6, 1, "<Left>", "─", {{6, 1}}, 5, 80},
        {1, 33, "<Up>", "│", {{1, 33}}, 24, 33},
        {24, 33, "<Down>", "│", {{24, 33}}, 1, 33},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.design({"first row"}, 1);
        rig.at(c.row, c.col).keys(std::string("<F6><F3>") + c.keys);
        for (auto [r, k] : c.written) {
            EXPECT_EQ(cell(rig, r, k), c.line) << c.keys << " at " << r << "," << k;
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(c.toRow, c.toCol)) << c.keys;
        EXPECT_EQ(rig.consoleCursor(), rig.cursor()) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;  // nothing scrolled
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

TEST(LineDraw, AJunctionAtTheCursorIsOverwrittenByTheNextStep) {
    struct Case {
        const char* keys;
        const char* row8;
    };
    const Case cases[] = {
        {"<F5>x", "       ─┼"},         // the junction stands until the pen moves on
        {"<F5>x<Right>", "       ──"},  // the step writes the cell it leaves
        {"<F5>X<Down>", "       ─┐"},   // with the turn the line takes
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.at(8, 8).keys(std::string("<F6><F3><Right>") + c.keys);
        EXPECT_EQ(rig.row(8), c.row8) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
    }
}

TEST(LineDraw, ABoxDrawnInTheModeLeavesTheLineStyleAsItWas) {
    Rig rig;
    rig.at(2, 2).keys(
        "<F6><F2><Home><F3><Right><Right><Right><Right><Right><Down><Down><Down><PgDn>"
        "<Down><Right>");
    EXPECT_EQ(rig.row(2), " ┌────┐");  // the single-line box over the double line
    EXPECT_EQ(rig.row(3), " │    │");
    EXPECT_EQ(rig.row(4), " │    │");
    EXPECT_EQ(rig.row(5), " └────║");  // the pen goes on down in double lines
    EXPECT_EQ(rig.row(6), "      ╚");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 8));
    EXPECT_EQ(rig.con.label(2), "Dbl");
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_EQ(rig.backend.bells, 1);
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(LineDraw, ACornerMarkedInTheEditorIsCompletedInTheMode) {
    Rig rig;
    rig.at(3, 3).keys("<C-Home><F6><Down><Down><Right><Right><PgDn>");
    EXPECT_EQ(rig.row(3), "  ╔═╗");
    EXPECT_EQ(rig.row(4), "  ║ ║");
    EXPECT_EQ(rig.row(5), "  ╚═╝");
    EXPECT_EQ(rig.con.label(10), "Main");  // still in the mode
}

// The editing, box and ruler keys of the mode run the editor's own commands: each key
// leaves design, display, cursor, box mark and bells as the same key does in the editor
// (the pen is up, so the arrows move as in the editor too).
TEST(LineDraw, EditingBoxAndRulerKeysActAsInTheEditor) {
    const char* const cases[] = {
        "<Ins>",
        "<Del>",
        "<C-w>",
        "<C-z>",
        "<C-a>",
        "<C-s>",
        "<A-r>",
        "<Home>",
        "<Home><Down><Down><Right><Right><Right><PgDn>",
        "<C-Home><Down><Right><PgDn>",
        "<A-Home><Down><Down><Right><Right><PgDn>",
        "<Home><Up><PgDn>",
    };
    const BoxSet special{"\xD5", "\xB8", "\xD4", "\xBE", "\xB3", "\xCD"};
    for (const char* keys : cases) {
        Rig editor, mode;
        for (Rig* rig : {&editor, &mode}) {
            rig->ed.boxes.UserBoxChars = special;
            rig->design(
                {"abcdefghijklmnop", "qrstuvwxyz012345", "ABCDEFGHIJKLMNOP", "QRSTUVWXYZ!#$%&'"},
                4);
            rig->at(5, 6);
        }
        editor.keys(keys);
        mode.keys(std::string("<F6>") + keys);
        EXPECT_EQ(mode.con.label(10), "Main") << keys;
        EXPECT_EQ(mode.ed.doc.ScreenLines, editor.ed.doc.ScreenLines) << keys;
        for (int r = 1; r <= 24; ++r) {
            EXPECT_EQ(mode.screenRow(r), editor.screenRow(r)) << keys << " display row " << r;
        }
        EXPECT_EQ(mode.cursor(), editor.cursor()) << keys;
        EXPECT_EQ(mode.consoleCursor(), editor.consoleCursor()) << keys;
        EXPECT_EQ(mode.ed.boxes.BoxStyle, editor.ed.boxes.BoxStyle) << keys;
        EXPECT_EQ(mode.backend.bells, editor.backend.bells) << keys;
    }
}

// F5 waits for its key while the mode's other keys keep working: a box corner is marked,
// the pen moves or draws, and the junction goes where the cursor then stands.
TEST(LineDraw, TheModeKeysWorkWhileTheJunctionKeyIsAwaited) {
    struct Case {
        const char* keys;  // after F6 at (8, 8)
        const char* row8;
        int toCol;
        int boxStyle;
    };
    const Case cases[] = {
        {"<F5><Home><Right>x", "        ┼", 9, 1},
        {"<F3><F5><Right><Right>w", "       ──┬", 10, 0},
        {"<F5><C-s>s", "        ┤", 9, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.at(8, 8).keys(std::string("<F6>") + c.keys);
        EXPECT_EQ(rig.row(8), c.row8) << c.keys;
        EXPECT_EQ(rig.cursor(), std::make_pair(8, c.toCol)) << c.keys;
        EXPECT_EQ(rig.ed.boxes.BoxStyle, c.boxStyle) << c.keys;
        EXPECT_EQ(rig.backend.bells, c.boxStyle) << c.keys;
        EXPECT_EQ(rig.con.label(10), "Main") << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
    }
}

// The trap slot that takes a key, or "poll" when the key reaches the keyboard poll. Every
// slot is bound to a recorder first, so only the key definitions and switches count.
std::string route(Rig& rig, std::string_view key) {
    int hit = 0;
    for (int n = 1; n <= 25; ++n) rig.con.TrapKey(n, [&hit, n] { hit = n; });
    rig.backend.typeAhead(key);
    while (!rig.backend.scriptDone()) rig.con.Idle();
    std::string polled = rig.con.PollKey();
    if (hit != 0) return "trap " + std::to_string(hit);
    return polled.empty() ? "lost" : "poll";
}

TEST(LineDraw, TheModeKeysAndTheEditorKeysAfterF10AndAnEmptyPoll) {
    struct Case {
        const char* key;
        const char* inMode;
        const char* inEditor;
    };
    const Case cases[] = {
        {"<F1>", "trap 1", "trap 1"},       {"<F5>", "trap 5", "trap 5"},
        {"<F6>", "poll", "trap 6"},         {"<F7>", "poll", "trap 7"},
        {"<F8>", "poll", "trap 8"},         {"<F9>", "poll", "trap 9"},
        {"<F10>", "trap 10", "trap 10"},    {"<Up>", "trap 11", "trap 11"},
        {"<Down>", "trap 14", "trap 14"},   {"<Ins>", "trap 15", "poll"},
        {"<Del>", "trap 16", "poll"},       {"<Home>", "trap 17", "poll"},
        {"<PgDn>", "trap 18", "poll"},      {"<C-Home>", "trap 19", "trap 19"},
        {"<A-Home>", "trap 20", "trap 20"}, {"<C-w>", "trap 21", "trap 15"},
        {"<C-z>", "trap 22", "trap 16"},    {"<C-a>", "trap 23", "trap 17"},
        {"<C-s>", "trap 24", "trap 18"},    {"<A-r>", "trap 25", "poll"},
        {"<C-c>", "poll", "trap 21"},       {"<A-c>", "poll", "trap 22"},
        {"<A-Del>", "poll", "trap 23"},     {"<A-Ins>", "poll", "trap 24"},
        {"<A-v>", "poll", "trap 25"},       {"<BS>", "poll", "poll"},
    };
    Rig mode;
    mode.keys("<F6>");
    Rig back;
    back.keys("<F6><F3><Right><F10>");
    EXPECT_EQ(labels(back), kEditorLabels);
    EXPECT_EQ(back.ed.ReinstallKeyTable, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(route(mode, c.key), c.inMode) << c.key << " in the mode";
        EXPECT_EQ(route(back, c.key), c.inEditor) << c.key << " after the mode";
    }
}

TEST(LineDraw, AfterF10TheEditorCommandsAnswerAgain) {
    Rig rig;
    rig.at(5, 5).keys("<F6><F3><Right><A-r><F10>");
    EXPECT_TRUE(rig.displayMatchesDesign());  // the redraw removed the ruler
    // The pen was down when the mode ended; now the arrows only move, keys type, the
    // editor's function keys and its polled keys work again.
    rig.keys("<Right><Down>a<Home><Down><Down><Right><Right><PgDn><F8>");
    EXPECT_EQ(rig.row(5), "    ─");
    EXPECT_EQ(rig.row(6), "      a┌─┐");
    EXPECT_EQ(rig.row(7), "       │ │");
    EXPECT_EQ(rig.row(8), "       └─┘");
    EXPECT_EQ(rig.con.label(8), "TEXT");
    rig.keys("<F6>");
    EXPECT_EQ(labels(rig), kModeLabels);  // F6 opens the mode again, pen up, single
}

TEST(LineDraw, KeysWithoutAPlaceInTheModeAreDiscarded) {
    Rig rig;
    rig.design({"keep"}, 3);
    rig.at(3, 2).keys(
        "<F6>ab<Enter><Tab><BS><C-c><A-c><A-v><A-Ins><A-Del><End><PgUp><F6><F7><F8><F9>"
        "<F3><Right>");
    EXPECT_EQ(rig.row(3), "k─ep");  // only the last stroke wrote anything
    EXPECT_EQ(rig.cursor(), std::make_pair(3, 3));
    EXPECT_EQ(rig.ed.F8Label(), "GRPH");
    EXPECT_EQ(rig.con.label(10), "Main");
    EXPECT_EQ(rig.con.bufferedKeys(), 0u);
}

TEST(LineDraw, AHandBackFlagLeftFromAnEarlierCommandDoesNotEndTheModeAtOnce) {
    Rig rig;
    // A stand-in for a command that hands the keyboard back, with F6 typed right after it.
    rig.con.TrapKey(7, [&] {
        rig.ed.LeaveSubScreen = 1;
        rig.ed.ReinstallKeyTable = 1;
    });
    rig.at(2, 2);
    rig.backend.typeAhead("<F7><F6>");
    rig.backend.type("a<F3><Right>");
    rig.drive();
    EXPECT_EQ(rig.row(2), " ─");  // "a" went to the mode's poll, not into the design
    EXPECT_EQ(labels(rig)[9], "Main");
}

TEST(LineDraw, ThePenChangeAppliesToAnArrowTypedAheadOfTheLoop) {
    Rig rig;
    rig.at(4, 4);
    rig.backend.type("<F6>");
    rig.backend.typeAhead("<F3><Right><Right><F3><Right><Down>");
    rig.drive();
    EXPECT_EQ(rig.row(4), "   ──");
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 7));
}

TEST(LineDraw, TheModeSleepsWhileNoKeyComes) {
    Rig rig;
    std::string keys = "<F6><F3><Right><F2><Down><F1><Space><F10>";
    rig.keys(keys);
    // One wait for each key and one for the end of the script: no busy polling.
    EXPECT_EQ(rig.backend.waits, static_cast<int>(parseKeys(keys).size()) + 1);
}

TEST(LineDraw, HelpPageRowByRowUntilTheSpaceBar) {
    Rig rig;
    rig.design({"design row one", "", "two"}, 10);
    rig.at(11, 5);
    // The screen each time the program waits for a key, and whether any trap was on.
    struct Seen {
        std::vector<std::string> rows;
        bool anyTrap;
        bool cursorVisible;
    };
    std::vector<Seen> seen;
    rig.backend.onWait = [&] {
        Seen s{{}, false, rig.con.screen().cursorVisible};
        for (int r = 1; r <= 25; ++r) s.rows.push_back(Rig::trimmed(rig.con.rowText(r)));
        for (int n = 1; n <= 25; ++n) s.anyTrap = s.anyTrap || rig.con.trapEnabled(n);
        seen.push_back(s);
    };
    // Keys pressed on the page: none of them may act, then or after the page closes.
    const std::string onPage =
        "x<Enter><Tab><BS><Esc><F10><F9><F3><F2><F5><F1><Right><Up><Home><PgDn><C-w><A-r>";
    rig.keys("<F6><F1>" + onPage + "<Space>");
    const size_t first = 2;  // waits for <F6> and <F1> come before the page
    const size_t pressed = parseKeys(onPage).size();
    ASSERT_GE(seen.size(), first + pressed + 1);
    for (size_t w = first; w <= first + pressed; ++w) {
        SCOPED_TRACE("wait " + std::to_string(w));
        expectScreenRows(seen[w].rows, "line_draw_help");  // the soft-key line is hidden
        EXPECT_FALSE(seen[w].anyTrap) << w;
        EXPECT_FALSE(seen[w].cursorVisible) << w;
    }
    // After the space bar: the design again, the mode's labels and keys, nothing changed.
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.row(10), "design row one");
    EXPECT_EQ(rig.row(12), "two");
    EXPECT_EQ(rig.cursor(), std::make_pair(11, 5));
    EXPECT_EQ(rig.consoleCursor(), rig.cursor());
    EXPECT_TRUE(rig.con.screen().cursorVisible);
    EXPECT_EQ(labels(rig), kModeLabels);
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(rig.con.trapEnabled(n), n < 6 || n > 9) << n;
    EXPECT_EQ(rig.backend.bells, 0);
    EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
    EXPECT_EQ(rig.con.bufferedKeys(), 0u);
}

TEST(LineDraw, TheHelpPageKeepsPenStyleAndDirection) {
    Rig rig;
    rig.at(6, 6).keys("<F6><F3><F2><Right><F1><Space><Down>");
    EXPECT_EQ(rig.row(6), "     ═╗");  // the turn still knows the stroke came from the left
    EXPECT_EQ(rig.con.label(2), "Dbl");
    EXPECT_EQ(rig.con.label(3), "P-Up");
}

}  // namespace
}  // namespace glyph::test
