// Colour in the editor: the current colour that every writing command writes in, the
// colour page (Alt+A), Alt+E and Alt+L, colours kept by the commands that move cells and
// by undo, and the display of each cell in its colours.
#include <string>

#include "design/colour.h"
#include "harness.h"
#include "saved_text.h"

namespace glyph::test {
namespace {

constexpr uint8_t kYellowOnBlue = 0x1E;

// Every cell of the design is '.' in the default colour, so that every cell a command
// writes, blanks included, shows as a changed character.
void dotted(Rig& rig) {
    for (int r = 1; r <= 24; ++r) rig.setRow(r, std::string(80, '.'));
    rig.ed.doc.LastDesign = rig.ed.doc.ScreenLines;
    rig.ed.RedrawScreen();
}

// The display colours of cell (r, c).
ShownColours shownAt(const Rig& rig, int r, int c) {
    const Cell& cell = rig.con.screen().at(r, c);
    return {cell.fg, cell.bg};
}

TEST(CurrentColour, EveryCommandThatWritesACharacterWritesItInTheCurrentColour) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"typing", "abc"},
        {"typing in graphics", "<F8>ab"},
        {"erase keys", "<C-w><C-z><C-a><C-s><BS>"},
        {"tab", "<Tab>"},
        {"a single box", "<Home><Down><Down><Right><Right><Right><PgDn>"},
        {"a double box", "<C-Home><Down><Right><PgDn>"},
        {"the pen", "<F6><F3><Right><Right><Down><Down><F10>"},
        {"the pen's erase keys", "<F6><C-s><C-z><F10>"},
        {"junction keys", "<F5>x<Right><F5>W"},
        {"fill", "<A-b><Down><Right><Right><A-f>#"},
        {"cut", "<A-b><Down><Right><A-x>"},
        {"insert", "<Ins>"},
        {"delete", "<Del>"},
        {"insert row", "<A-Ins>"},
        {"delete row", "<A-Del>"},
    };
    for (const Case& c : cases) {
        Rig rig;
        dotted(rig);
        rig.at(10, 20);
        rig.ed.CurrentColour = kYellowOnBlue;
        rig.keys(c.keys);
        const Design& d = rig.ed.doc.ScreenLines;
        int written = 0;
        for (int r = 1; r <= 24; ++r) {
            for (int col = 1; col <= 80; ++col) {
                const bool wrote = d.at(r, col) != '.';
                written += wrote;
                ASSERT_EQ(d.colour(r, col), wrote ? kYellowOnBlue : Design::kDefaultColour)
                    << c.what << " at " << r << "," << col;
                const ShownColours want = wrote ? ShownColours{14, 1} : ShownColours{7, 0};
                ASSERT_EQ(shownAt(rig, r, col), want) << c.what << " at " << r << "," << col;
            }
        }
        EXPECT_GT(written, 0) << c.what;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.what;
    }
}

TEST(CurrentColour, StartsAsTheDefaultAndF9PutsItBack) {
    Rig rig;
    EXPECT_EQ(rig.ed.CurrentColour, Design::kDefaultColour);
    rig.ed.CurrentColour = kYellowOnBlue;
    rig.keys("x<F9><Space>");
    EXPECT_EQ(rig.ed.CurrentColour, Design::kDefaultColour);
    rig.keys("y");
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(1, 1), Design::kDefaultColour);
}

// The swatch marks of the colour page: '[' just left of the marked swatch.
std::pair<int, int> markedSwatch(const Rig& rig) {
    for (int r = 4; r <= 19; ++r) {
        for (int c = 1; c <= 80; ++c) {
            if (rig.con.screen().at(r, c).ch == '[') return {r - 4, (c - 8) / 4};
        }
    }
    return {-1, -1};
}

TEST(ColourPage, ArrowsWrapEnterTakesF10KeepsAndBSwitchesBrightBackgrounds) {
    struct Case {
        uint8_t start;
        const char* keys;  // after Alt+A
        uint8_t colour;    // the current colour afterwards
        bool bright;
    };
    const Case cases[] = {
        {0x07, "<Enter>", 0x07, false},
        {0x07, "<Left><Enter>", 0x06, false},
        {0x00, "<Left><Enter>", 0x0F, false},   // foreground 0 wraps to 15
        {0x0F, "<Right><Enter>", 0x00, false},  // and 15 to 0
        {0x07, "<Up><Enter>", 0x77, false},     // background 0 wraps to 7
        {0x70, "<Down><Enter>", 0x00, false},   // and 7 to 0
        {0x1E, "<Down><Right><Enter>", 0x2F, false},
        {0x1E, "<Down><Right><F10>", 0x1E, false},          // F10 keeps the colour
        {0x07, "b<Up><Enter>", 0xF7, true},                 // 16 backgrounds: 0 wraps to 15
        {0x07, "B<Up>B<Enter>", 0x77, false},               // back to 8: 15 becomes 7
        {0x07, "b<F10>", 0x07, true},                       // the switch is the design's own
        {0x07, "<Click:6,22><Release:6,22>", 0x23, false},  // background 2, foreground 3
        {0x07, "<Click:6,22><Drag:7,26><Release:7,26>", 0x34, false},
        {0x07, "<Click:6,22><Drag:2,22><Release:2,22><Enter>", 0x23, false},  // marked only
        {0x07, "<Click:6,12><Release:6,12><Click:2,22><Release:2,22><F10>", 0x07, false},
        {0x07, "<Release:6,22><F10>", 0x07, false},                  // no press on the page
        {0x07, "<Click:6,22,2><Release:6,22,2><F10>", 0x07, false},  // the right button
        {0x07, "b<Click:19,71><Release:19,71>", 0xFF, true},
        {0x07, "xq<F10>", 0x07, false},  // other keys do nothing
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.ed.CurrentColour = c.start;
        const std::string keys = std::string("<A-a>") + c.keys;
        rig.keys(keys);
        EXPECT_EQ(rig.ed.CurrentColour, c.colour) << keys;
        EXPECT_EQ(rig.ed.doc.ScreenLines.brightBackgrounds, c.bright) << keys;
        EXPECT_TRUE(rig.designBlank()) << keys;
        // Back in the editor: the soft keys are shown and the keys work again.
        EXPECT_TRUE(rig.con.softKeysShown()) << keys;
        rig.keys("z");
        EXPECT_EQ(rig.ed.doc.ScreenLines.at(1, 1), 'z') << keys;
        EXPECT_EQ(rig.ed.doc.ScreenLines.colour(1, 1), c.colour) << keys;
    }
}

TEST(ColourPage, OpensOnTheCurrentColourAndNamesIt) {
    Rig rig;
    rig.ed.CurrentColour = kYellowOnBlue;
    rig.keys("<A-a>");
    EXPECT_FALSE(rig.con.softKeysShown());
    EXPECT_EQ(markedSwatch(rig), std::make_pair(1, 14));
    EXPECT_NE(rig.screenRow(21).find("Yellow on Blue"), std::string::npos);
    expectScreen(rig, "colour_page");
    // Each swatch in its own colours; the marks and names in the page's.
    std::vector<std::string> colours;
    for (int r = 1; r <= 25; ++r) {
        std::string row;
        for (int c = 1; c <= 80; ++c) {
            const Cell& cell = rig.con.screen().at(r, c);
            row += "0123456789ABCDEF"[cell.fg];
            row += "0123456789ABCDEF"[cell.bg];
        }
        colours.push_back(row);
    }
    expectScreenRows(colours, "colour_page_colours");
}

TEST(ColourPage, TheMarkAndTheNameFollowTheArrowsAndBShowsSixteenBackgrounds) {
    Rig rig;
    rig.ed.CurrentColour = kYellowOnBlue;
    rig.keys("<A-a><Right><Down>");
    EXPECT_EQ(markedSwatch(rig), std::make_pair(2, 15));
    EXPECT_NE(rig.screenRow(21).find("White on Green"), std::string::npos);
    EXPECT_NE(rig.screenRow(23).find("bright backgrounds: off"), std::string::npos);
    EXPECT_EQ(rig.screenRow(12), "") << "eight backgrounds";

    Rig bright;
    bright.keys("<A-a>b<Up>");
    EXPECT_NE(bright.screenRow(23).find("bright backgrounds: on"), std::string::npos);
    EXPECT_EQ(markedSwatch(bright), std::make_pair(15, 7));
    EXPECT_EQ(bright.con.screen().at(19, 9).bg, 15) << "sixteen backgrounds";
    EXPECT_NE(bright.screenRow(21).find("Light Grey on White"), std::string::npos);
}

TEST(ColourPage, BrightBackgroundsSwitchedThereAreOneUndoStep) {
    Rig rig;
    rig.keys("<A-a>b<Enter>");
    EXPECT_TRUE(rig.ed.doc.ScreenLines.brightBackgrounds);
    rig.keys("<A-z>");
    EXPECT_FALSE(rig.ed.doc.ScreenLines.brightBackgrounds);
    rig.keys("<A-y>");
    EXPECT_TRUE(rig.ed.doc.ScreenLines.brightBackgrounds);
    // Switched on and off again: no change, nothing to undo beyond it.
    const int bells = rig.backend.bells;
    rig.keys("<A-z><A-a>bb<Enter><A-z>");
    EXPECT_EQ(rig.backend.bells, bells + 1);
}

TEST(TakeAndLayColour, AltETakesAltLLaysOnACellOrABlockAndEachIsUndone) {
    Rig rig;
    rig.design({"abcd", "efgh", "ijkl"});
    rig.ed.doc.ScreenLines.setColour(2, 2, kYellowOnBlue);
    rig.ed.doc.LastDesign = rig.ed.doc.ScreenLines;
    rig.ed.RedrawScreen();
    EXPECT_EQ(shownAt(rig, 2, 2), (ShownColours{14, 1}));

    rig.at(2, 2).keys("<A-e>");
    EXPECT_EQ(rig.ed.CurrentColour, kYellowOnBlue);
    const Design taken = rig.ed.doc.ScreenLines;
    EXPECT_EQ(taken, rig.ed.doc.LastDesign) << "taking a colour changes no design";

    // On one cell: the character stays.
    rig.at(1, 4).keys("<A-l>");
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(1, 4), kYellowOnBlue);
    EXPECT_EQ(rig.row(1), "abcd");
    EXPECT_EQ(shownAt(rig, 1, 4), (ShownColours{14, 1}));
    const Design oneCell = rig.ed.doc.ScreenLines;

    // On a block: every cell of it, and the mark goes.
    rig.at(1, 1).keys("<A-b><Down><Down><Right><A-l>");
    EXPECT_FALSE(rig.ed.block.BlockMarked);
    EXPECT_EQ(rig.con.screen().highlightTop, 0);
    const Design& d = rig.ed.doc.ScreenLines;
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const bool inBlock = c <= 2 || (r == 1 && c == 4) || (r == 2 && c == 2);
            EXPECT_EQ(d.colour(r, c), inBlock ? kYellowOnBlue : Design::kDefaultColour)
                << r << "," << c;
            EXPECT_EQ(shownAt(rig, r, c), (inBlock ? ShownColours{14, 1} : ShownColours{7, 0}))
                << r << "," << c;
        }
    }
    EXPECT_EQ(rig.row(3), "ijkl");

    rig.keys("<A-z>");
    EXPECT_EQ(rig.ed.doc.ScreenLines, oneCell);
    EXPECT_EQ(shownAt(rig, 3, 1), (ShownColours{7, 0})) << "the display follows the undo";
    rig.keys("<A-z>");
    EXPECT_EQ(rig.ed.doc.ScreenLines, taken);
    EXPECT_EQ(shownAt(rig, 1, 4), (ShownColours{7, 0}));
    rig.keys("<A-y><A-y>");
    EXPECT_EQ(shownAt(rig, 3, 1), (ShownColours{14, 1}));
}

TEST(ColourMoves, CutCopyAndPasteCarryColoursAndTheTerminalGetsPlainText) {
    Rig rig;
    rig.design({"ab", "cd"});
    rig.ed.doc.ScreenLines.setColour(1, 1, 0x4E);
    rig.ed.doc.ScreenLines.setColour(2, 2, 0x2F);
    rig.ed.doc.LastDesign = rig.ed.doc.ScreenLines;
    rig.ed.CurrentColour = 0x30;
    rig.at(1, 1).keys("<A-b><Down><Right><A-x>");
    EXPECT_EQ(rig.backend.clipboard, "ab\ncd");
    // The cut leaves blanks in the current colour.
    EXPECT_EQ(rig.row(1), "");
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(1, 1), 0x30);
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(2, 2), 0x30);
    rig.at(10, 40).keys("<A-p>");
    const Design& d = rig.ed.doc.ScreenLines;
    EXPECT_EQ(d.colour(10, 40), 0x4E);
    EXPECT_EQ(d.colour(10, 41), Design::kDefaultColour);
    EXPECT_EQ(d.colour(11, 41), 0x2F);
    EXPECT_EQ(shownAt(rig, 10, 40), (ShownColours{14, 4}));
    // The clipboard outlives F9.
    rig.keys("<F9><Space>");
    rig.at(1, 1).keys("<A-p>");
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(1, 1), 0x4E);
    EXPECT_EQ(rig.ed.doc.ScreenLines.colour(2, 2), 0x2F);
}

TEST(ColourMoves, InsertDeleteAndCentringMoveColoursInTheEditorAndUndoGivesThemBack) {
    struct Case {
        const char* keys;
        int fromCol;   // the cursor's column in row 5
        int row, col;  // where the white on red 'x' of (5, 10) ends up
    };
    const Case cases[] = {
        {"<Ins>", 5, 5, 11}, {"<Del>", 8, 5, 9},  {"<A-Ins>", 5, 6, 10},
        {"<C-c>", 5, 5, 40}, {"<A-c>", 5, 5, 40}, {"<A-v>", 5, 13, 10},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.ed.doc.ScreenLines.put(5, 10, 'x', 0x4F);
        rig.ed.doc.LastDesign = rig.ed.doc.ScreenLines;
        rig.ed.RedrawScreen();
        const Design before = rig.ed.doc.ScreenLines;
        rig.at(5, c.fromCol).keys(c.keys);
        const Design& d = rig.ed.doc.ScreenLines;
        EXPECT_EQ(d.at(c.row, c.col), 'x') << c.keys;
        EXPECT_EQ(d.colour(c.row, c.col), 0x4F) << c.keys;
        EXPECT_EQ(shownAt(rig, c.row, c.col), (ShownColours{15, 4})) << c.keys;
        rig.keys("<A-z>");
        EXPECT_EQ(rig.ed.doc.ScreenLines, before) << c.keys;
        EXPECT_EQ(shownAt(rig, 5, 10), (ShownColours{15, 4})) << c.keys;
        if (c.row != 5 || c.col != 10) {
            EXPECT_EQ(shownAt(rig, c.row, c.col), (ShownColours{7, 0})) << c.keys;
        }
    }
}

TEST(ColourDisplay, DefaultCellsKeepTheConsolesColoursAndOthersShowTheirOwn) {
    Rig rig;
    rig.con.SetColor(3, 0, 12);  // the colours of a colour display
    rig.ed.RedrawScreen();
    Design& d = rig.ed.doc.ScreenLines;
    d.put(1, 1, 'a', 0x07);  // the default: the console's own cyan
    d.put(1, 2, 'b', 0x03);  // cyan on black chosen: the same look
    d.put(1, 3, 'c', 0x9C);  // light red on blue, blinking (or on light blue)
    d.put(1, 4, 'd', 0x70);  // black on light grey
    rig.ed.RedrawScreen();
    EXPECT_EQ(shownAt(rig, 1, 1), (ShownColours{3, 0}));
    EXPECT_EQ(shownAt(rig, 1, 2), (ShownColours{3, 0}));
    EXPECT_EQ(shownAt(rig, 1, 3), (ShownColours{12, 1}));
    EXPECT_EQ(shownAt(rig, 1, 4), (ShownColours{0, 7}));
    EXPECT_EQ(shownAt(rig, 1, 5), (ShownColours{3, 0}));
    d.brightBackgrounds = true;
    rig.ed.ShowChangedCells();
    EXPECT_EQ(shownAt(rig, 1, 3), (ShownColours{12, 9})) << "bright backgrounds reprinted";
    EXPECT_EQ(rig.con.rowText(1).substr(0, 4), "abcd");
}

}  // namespace
}  // namespace glyph::test
