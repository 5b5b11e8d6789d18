// Erasing in four directions, inserting and deleting characters and rows, the ruler.
#include "harness.h"

namespace glyph::test {
namespace {

// The text <A-r> shows in place of a row on the display, 80 characters long so it covers the whole
// row.
constexpr const char* kRuler =
    "01--|----10---|----20---|----30---|----40---|----50---|----60---|----70---|---79";

// n of 0 or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A design whose every cell is non-blank: row r is 80 copies of the r-th capital letter.
void fillDesign(Rig& rig) {
    // 'A' + r - 1 gives 'A' on row 1 through 'X' on row 24.
    for (int r = 1; r <= 24; ++r) rig.setRow(r, std::string(80, static_cast<char>('A' + r - 1)));
    // The display must show the filled design before the keys, so displayMatchesDesign can compare
    // afterwards.
    rig.ed.RedrawScreen();
}

struct EraseCase {
    int row, col;
    const char* keys;
    int toRow, toCol;  // where the cursor lands; only this cell becomes blank
};

TEST(Erase, StepsWrapAndBlankOnlyTheCellLandedOn) {
    // <C-w>, <C-z>, <C-a>/<BS> and <C-s> step up, down, left and right with wrap, e.g. left from
    // 5,1 lands on 4,80 and right from 24,80 lands on 1,1.
    const EraseCase cases[] = {
        {1, 7, "<C-w>", 24, 7},
        {10, 7, "<C-w>", 9, 7},
        {24, 7, "<C-z>", 1, 7},
        {10, 7, "<C-z>", 11, 7},
        {5, 1, "<C-a>", 4, 80},
        {1, 1, "<C-a>", 24, 80},
        {1, 1, "<BS>", 24, 80},
        {10, 7, "<BS>", 10, 6},
        {24, 80, "<C-s>", 1, 1},
        {5, 80, "<C-s>", 6, 1},
        {10, 7, "<C-s>", 10, 8},
        // The plain blank also in graphics keyboard mode.
        {10, 7, "<F8><C-a>", 10, 6},
        {10, 7, "<F8><BS>", 10, 6},
    };
    for (const auto& c : cases) {
        Rig rig;
        fillDesign(rig);
        rig.at(c.row, c.col).keys(c.keys);
        EXPECT_EQ(rig.cursor(), std::make_pair(c.toRow, c.toCol))
            << c.keys << c.row << "," << c.col;
        EXPECT_EQ(rig.consoleCursor(), rig.cursor()) << c.keys;
        for (int r = 1; r <= 24; ++r) {
            std::string expected(80, static_cast<char>('A' + r - 1));
            // The cell started from keeps its letter; only the destination is blanked.
            if (r == c.toRow) expected[static_cast<size_t>(c.toCol - 1)] = ' ';
            EXPECT_EQ(rig.ed.doc.ScreenLines.row(r), expected)
                << c.keys << " from " << c.row << "," << c.col << " row " << r;
        }
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
    }
}

struct CharEditCase {
    int col;
    const char* keys;
    std::string expected;  // the row afterwards, all 80 columns
};

TEST(CharEdit, InsertAndDeleteActRightOfTheCursor) {
    const std::string row = repeat("ABCDEFGHIJ", 8);  // column 79 'I', column 80 'J'
    // Insert puts a blank at column col+1, shifting the rest right and dropping column 80; delete
    // removes column col+1 and blanks column 80, e.g. at 4 'E' goes, giving "ABCDFGHIJ"; at column
    // 80 neither changes anything.
    const CharEditCase cases[] = {
        {1, "<Ins>", "A BCDEFGHIJ" + repeat("ABCDEFGHIJ", 6) + "ABCDEFGHI"},
        {4, "<Ins>", "ABCD EFGHIJ" + repeat("ABCDEFGHIJ", 6) + "ABCDEFGHI"},
        {79, "<Ins>", repeat("ABCDEFGHIJ", 7) + "ABCDEFGHI "},
        {80, "<Ins>", row},
        {1, "<Del>", "ACDEFGHIJ" + repeat("ABCDEFGHIJ", 7) + " "},
        {4, "<Del>", "ABCDFGHIJ" + repeat("ABCDEFGHIJ", 7) + " "},
        {78, "<Del>", repeat("ABCDEFGHIJ", 7) + "ABCDEFGHJ "},
        {79, "<Del>", repeat("ABCDEFGHIJ", 7) + "ABCDEFGHI "},
        {80, "<Del>", row},
        // Not affected by the keyboard mode.
        {1, "<F8><Del>", "ACDEFGHIJ" + repeat("ABCDEFGHIJ", 7) + " "},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.design({"top"});
        // Rows 1, 23 and 24 are set so the checks can show that only the cursor row changes.
        rig.design({"above", row}, 23);
        rig.at(24, c.col).keys(c.keys);
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(24), c.expected) << c.keys << " at " << c.col;
        EXPECT_EQ(rig.row(23), "above");
        EXPECT_EQ(rig.row(1), "top");
        EXPECT_EQ(rig.cursor(), std::make_pair(24, c.col)) << c.keys << " at " << c.col;
        EXPECT_EQ(rig.consoleCursor(), rig.cursor()) << c.keys << " at " << c.col;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys << " at " << c.col;
        EXPECT_EQ(rig.screenRow(25).substr(0, 5), "1Help");  // nothing scrolled
    }
}

TEST(CharEdit, InsertReprintsTheRowButDeleteAtColumnEightyDoesNot) {
    Rig rig;
    rig.design({"text"}, 3);
    // The ruler still shown on row 3 proves <Del> at column 80 printed nothing.
    rig.at(3, 80).keys("<A-r><Del>");
    EXPECT_EQ(rig.screenRow(3), kRuler);  // nothing was printed
    // <Ins> at column 80 leaves the design unchanged but reprints the row, removing the ruler.
    rig.keys("<Ins>");
    EXPECT_EQ(rig.screenRow(3), "text");
    EXPECT_EQ(rig.row(3), "text");
    rig.keys("<A-r><Left><Del>");
    EXPECT_EQ(rig.screenRow(3), "text");  // column 79 reprints the row too
}

struct RowProbe {
    int row;
    const char* text;
};
struct RowEditCase {
    const char* keys;
    int row;  // the cursor row
    std::vector<RowProbe> probes;
    int nonBlankRows;
};

TEST(RowEdit, InsertAndDeleteShiftTheRowsBelowTheCursor) {
    // <A-Ins> pushes the rows below down and drops row 24; <A-Del> pulls them up and blanks row
    // 24; on row 24 both just blank it, and doing either twice from row 23 leaves 22 rows.
    const RowEditCase cases[] = {
        {"<A-Ins>", 1, {{1, ""}, {2, "row 1"}, {13, "row 12"}, {24, "row 23"}}, 23},
        {"<A-Ins>", 12, {{11, "row 11"}, {12, ""}, {13, "row 12"}, {24, "row 23"}}, 23},
        {"<A-Ins>", 24, {{1, "row 1"}, {23, "row 23"}, {24, ""}}, 23},
        {"<A-Del>", 1, {{1, "row 2"}, {12, "row 13"}, {23, "row 24"}, {24, ""}}, 23},
        {"<A-Del>", 12, {{11, "row 11"}, {12, "row 13"}, {23, "row 24"}, {24, ""}}, 23},
        {"<A-Del>", 24, {{1, "row 1"}, {23, "row 23"}, {24, ""}}, 23},
        {"<A-Ins><A-Ins>", 23, {{22, "row 22"}, {23, ""}, {24, ""}}, 22},
        {"<A-Del><A-Del>", 23, {{22, "row 22"}, {23, ""}, {24, ""}}, 22},
    };
    for (const auto& c : cases) {
        Rig rig;
        std::vector<std::string> rows;
        for (int r = 1; r <= 24; ++r) rows.push_back("row " + std::to_string(r));
        rig.design(rows);
        rig.at(c.row, 5).keys(c.keys);
        for (const auto& p : c.probes) {
            EXPECT_EQ(rig.row(p.row), p.text) << c.keys << " on " << c.row << " row " << p.row;
        }
        int nonBlank = 0;
        // A blank row reads as empty, so this counts rows with any text.
        for (int r = 1; r <= 24; ++r) nonBlank += rig.row(r).empty() ? 0 : 1;
        EXPECT_EQ(nonBlank, c.nonBlankRows) << c.keys << " on " << c.row;
        EXPECT_EQ(rig.cursor(), std::make_pair(c.row, 5));
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys << " on " << c.row;
    }
}

TEST(Ruler, ShowsOverTheCursorRowOnlyUntilTheRowIsPrintedAgain) {
    Rig rig;
    rig.design({"first", "second"}, 5);
    rig.at(5, 10).keys("<A-r>");
    EXPECT_EQ(rig.screenRow(5), kRuler);
    EXPECT_EQ(rig.row(5), "first");  // the design is untouched
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(5, 10));

    // Typing over it replaces only the typed cells; a second ruler shows on another row.
    rig.keys("xy<Down><A-r>");
    std::string partly = kRuler;
    // Index 9 is column 10, where the cursor started; the two typed characters replace only those
    // two ruler cells.
    partly.replace(9, 2, "xy");
    EXPECT_EQ(rig.screenRow(5), partly);
    EXPECT_EQ(rig.screenRow(6), kRuler);
    EXPECT_EQ(rig.row(5), "first    xy");
    EXPECT_EQ(rig.row(6), "second");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 12));

    rig.keys("<F7>");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.screenRow(6), "second");
}

TEST(Ruler, InsertLineRedrawRemovesEveryRuler) {
    Rig rig;
    rig.design({"one"}, 24);
    rig.at(24, 1).keys("<A-r>");
    EXPECT_EQ(rig.screenRow(24), kRuler);
    // Row 23 is still empty, so printing the ruler on row 24 did not scroll.
    EXPECT_EQ(rig.screenRow(23), "");  // printing the last row did not scroll
    EXPECT_EQ(rig.screenRow(25).substr(0, 5), "1Help");
    rig.keys("<Up><A-r><A-Ins>");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.row(24), "");  // "one" moved down off the design
}

TEST(GraphicsKeyboard, F8SwitchesOnlyTheModeAndItsLabel) {
    Rig rig;
    rig.design({"design"}, 24);
    // In graphics mode the label reads "TEXT", the mode F8 would switch back to.
    rig.at(10, 10).keys("<F8>");
    EXPECT_EQ(rig.con.label(8), "TEXT");
    // Columns 57 to 64 hold soft key 8's slot.
    EXPECT_EQ(rig.screenRow(25).substr(56, 8), "8TEXT   ");  // shown at once
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(10, 10));
    EXPECT_TRUE(rig.displayMatchesDesign());

    // The mode survives a reinstall of the editor keys, as after any menu.
    rig.ed.InstallKeyTable();
    EXPECT_EQ(rig.con.label(8), "TEXT");
    rig.keys("a");
    EXPECT_EQ(rig.row(10), std::string(9, ' ') + "ß");  // 0x61 + 128 is 0xE1

    rig.keys("<F8>b");
    EXPECT_EQ(rig.con.label(8), "GRPH");
    EXPECT_EQ(rig.row(10), std::string(9, ' ') + "ßb");

    // F9 starts afresh in text keyboard mode; the key that ends its wait is consumed.
    rig.keys("<F8><F9>xc");
    EXPECT_EQ(rig.con.label(8), "GRPH");
    EXPECT_EQ(rig.row(1), "c");
}

TEST(GraphicsKeyboard, EditingKeysKeepTheirMeaningInGraphicsMode) {
    Rig rig;
    rig.design({"abcdefghijklmnop", "second row"}, 5);
    // In graphics mode <BS> erases column 4, <Tab> blanks from there, and <Enter> moves to column
    // 1 of the next row.
    rig.at(5, 5).keys("<F8><BS><Tab><Enter>");
    EXPECT_EQ(rig.row(5), "abc         mnop");  // column 4 erased, then 5 to 12 by Tab
    EXPECT_EQ(rig.row(6), "second row");
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 1));
}

TEST(GraphicsKeyboard, TypingLeavesTheConsoleCursorWhereWritingLeftIt) {
    Rig rig;
    rig.design({"top"});
    rig.at(5, 5).keys("<F8>a");
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 6));
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(5, 6));
    rig.at(24, 80).keys("z");
    EXPECT_EQ(rig.row(24), std::string(79, ' ') + "·");  // 'z' + 128 is 0xFA
    // The design cursor wraps to 1,1, but the console cursor stays on the last cell written so the
    // display does not scroll.
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 1));
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(24, 80));
    EXPECT_EQ(rig.screenRow(1), "top");  // no scrolling
    EXPECT_TRUE(rig.displayMatchesDesign());
}

}  // namespace
}  // namespace glyph::test
