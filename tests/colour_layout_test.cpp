// Colours in the design layer: blocks with colours, the layout functions moving each
// cell's colour with its character, junction repair leaving colours alone, and the undo
// history keeping colours and the bright-backgrounds setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/design.h"
#include "design/history.h"
#include "layout/centering.h"
#include "layout/row_edit.h"
#include "lineart/junctions.h"

namespace glyph::test {
namespace {

// High nibble background, low nibble foreground. kOpened is what the layout functions are told to
// give the blanks they open.
constexpr uint8_t kYellowOnBlue = 0x1E, kWhiteOnGreen = 0x2F, kYellowOnRed = 0x4E, kOnRed = 0x40,
                  kOpened = 0x30;

// Row 5 holds "abc" in columns 10 to 12, each in its own colour, then a blank on red in
// column 13: the blank's colour shows whether blanks move too.
Design fixture() {
    Design d;
    d.put(5, 10, 'a', kYellowOnBlue);
    d.put(5, 11, 'b', kWhiteOnGreen);
    d.put(5, 12, 'c', kYellowOnRed);
    d.setColour(5, 13, kOnRed);
    return d;
}

struct CellWant {
    int row, col;
    char ch;
    uint8_t colour;
};

struct LayoutCase {
    const char* what;
    std::function<void(Design&)> op;
    std::vector<CellWant> cells;
};

TEST(ColourLayout, EveryCellMovesWithItsColourAndOpenedBlanksTakeTheCallersColour) {
    // Inserting after column 10 opens column 11 in kOpened and pushes columns 11 to 79 right,
    // dropping column 80. Centring puts the three characters at column (80 - 3) / 2 + 1 = 39, a
    // move of 29, so columns 1 to 29 open and the old column 1 lands at 30. Shifting left by 10
    // drops 'a' off the edge and opens columns 71 to 80.
    const LayoutCase cases[] = {
        {"insert after column 10",
         [](Design& d) { insertCellAfter(d, 5, 10, kOpened); },
         {{5, 10, 'a', kYellowOnBlue},
          {5, 11, ' ', kOpened},
          {5, 12, 'b', kWhiteOnGreen},
          {5, 13, 'c', kYellowOnRed},
          {5, 14, ' ', kOnRed},
          {5, 15, ' ', 7}}},
        {"insert after column 80 changes nothing",
         [](Design& d) { insertCellAfter(d, 5, 80, kOpened); },
         {{5, 10, 'a', kYellowOnBlue}, {5, 80, ' ', 7}}},
        {"delete after column 9",
         [](Design& d) { deleteCellAfter(d, 5, 9, kOpened); },
         {{5, 10, 'b', kWhiteOnGreen},
          {5, 11, 'c', kYellowOnRed},
          {5, 12, ' ', kOnRed},
          {5, 13, ' ', 7},
          {5, 79, ' ', 7},
          {5, 80, ' ', kOpened}}},
        {"insert row 5",
         [](Design& d) { insertRow(d, 5, kOpened); },
         {{5, 1, ' ', kOpened},
          {5, 10, ' ', kOpened},
          {5, 80, ' ', kOpened},
          {6, 10, 'a', kYellowOnBlue},
          {6, 13, ' ', kOnRed},
          {24, 1, ' ', 7}}},
        {"delete row 4",
         [](Design& d) { deleteRow(d, 4, kOpened); },
         {{4, 10, 'a', kYellowOnBlue},
          {4, 12, 'c', kYellowOnRed},
          {5, 10, ' ', 7},
          {24, 1, ' ', kOpened},
          {24, 80, ' ', kOpened}}},
        {"delete row 5",
         [](Design& d) { deleteRow(d, 5, kOpened); },
         {{5, 10, ' ', 7}, {5, 13, ' ', 7}}},
        // Three characters start in column 39; the row moves 29 columns right.
        {"centre row 5",
         [](Design& d) { centerRow(d, 5, kOpened); },
         {{5, 39, 'a', kYellowOnBlue},
          {5, 40, 'b', kWhiteOnGreen},
          {5, 41, 'c', kYellowOnRed},
          {5, 42, ' ', kOnRed},
          {5, 1, ' ', kOpened},
          {5, 29, ' ', kOpened},
          {5, 30, ' ', 7}}},
        // One non-blank row moves to row 13; the eight rows opened at the top are blank.
        {"centre vertically",
         [](Design& d) { centerVertically(d, kOpened); },
         {{13, 10, 'a', kYellowOnBlue},
          {13, 13, ' ', kOnRed},
          {5, 10, ' ', kOpened},
          {1, 1, ' ', kOpened},
          {8, 80, ' ', kOpened},
          {9, 1, ' ', 7}}},
        {"shift row left past column 1",
         [](Design& d) { shiftRow(d, 5, -10, kOpened); },
         {{5, 1, 'b', kWhiteOnGreen},
          {5, 2, 'c', kYellowOnRed},
          {5, 3, ' ', kOnRed},
          {5, 71, ' ', kOpened},
          {5, 70, ' ', 7}}},
        {"shift rows up",
         [](Design& d) { shiftRows(d, -4, kOpened); },
         {{1, 10, 'a', kYellowOnBlue}, {21, 1, ' ', kOpened}, {20, 1, ' ', 7}}},
    };
    // Each case starts from a fresh fixture, so no case sees another's changes.
    for (const LayoutCase& c : cases) {
        Design d = fixture();
        c.op(d);
        for (const CellWant& want : c.cells) {
            // The char is cast to uint8_t to compare with the stored code.
            EXPECT_EQ(d.at(want.row, want.col), static_cast<uint8_t>(want.ch))
                << c.what << " at " << want.row << "," << want.col;
            EXPECT_EQ(d.colour(want.row, want.col), want.colour)
                << c.what << " at " << want.row << "," << want.col;
        }
    }
}

TEST(ColourLayout, CentringWithoutColourLeavesTheDefaultEverywhere) {
    Design d;
    d.setRow(3, "   hello");
    d.setRow(20, "x");
    // centerRow and centerVertically return true here, so both moved something; with the colour
    // argument omitted, no cell may come out coloured.
    ASSERT_TRUE(centerRow(d, 3));
    ASSERT_TRUE(centerVertically(d));
    EXPECT_FALSE(d.hasColour());
}

TEST(ColourLayout, BrightBackgroundsSurviveCentringVertically) {
    Design d = fixture();
    d.brightBackgrounds = true;
    // The flag belongs to the design, not to any row, so moving rows must not touch it.
    ASSERT_TRUE(centerVertically(d, kOpened));
    EXPECT_TRUE(d.brightBackgrounds);
}

TEST(ColourLayout, JunctionRepairChangesCharactersOnly) {
    Design d;
    // A cross drawn as a horizontal line over a vertical one, each part in its colour.
    d.put(1, 2, 0xB3, kYellowOnBlue);
    d.put(2, 1, 0xC4, kWhiteOnGreen);
    d.put(2, 2, 0xC4, kYellowOnRed);
    d.put(2, 3, 0xC4, kWhiteOnGreen);
    d.put(3, 2, 0xB3, kYellowOnBlue);
    const Design repaired = repairJunctions(d);
    EXPECT_EQ(repaired.at(2, 2), 0xC5);  // the cross
    // Every cell of the grid is compared, not only the repaired one, so a colour change anywhere
    // fails.
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            ASSERT_EQ(repaired.colour(r, c), d.colour(r, c)) << r << "," << c;
        }
    }
}

TEST(ColourBlocks, ACellBlockCarriesColoursAndIsClippedAtTheEdges) {
    const Design d = fixture();
    // The rectangle takes rows 5 to 6 and columns 10 to 13 inclusive. colours holds one attribute
    // byte per cell, in the same shape as codes.
    const CellBlock cells = d.cellBlock({5, 10, 6, 13});
    EXPECT_EQ(cells.codes, (std::vector<std::string>{"abc ", "    "}));
    EXPECT_EQ(cells.colours, (std::vector<std::string>{"\x1E\x2F\x4E\x40", "\x07\x07\x07\x07"}));
    EXPECT_EQ(cells.height(), 2);
    EXPECT_EQ(cells.width(), 4);

    Design target;
    // From column 78 only three columns fit, and below row 24 nothing fits. The rest is dropped,
    // not wrapped.
    target.putBlock(24, 78, cells);  // only "abc" fits, and only its first row
    EXPECT_EQ(target.at(24, 78), 'a');
    EXPECT_EQ(target.colour(24, 78), kYellowOnBlue);
    EXPECT_EQ(target.colour(24, 80), kYellowOnRed);
    EXPECT_EQ(target.colour(1, 78), 7) << "nothing wraps to the top";
    Design plain;
    plain.putBlock(24, 78, cells.codes);  // the plain form still writes characters only
    EXPECT_EQ(plain.at(24, 78), 'a');
    EXPECT_FALSE(plain.hasColour());
}

// A design and its history, as an editor drives them.
struct HistoryRun {
    History history;
    Design design;
    void change(const std::function<void(Design&)>& op, bool typed = false) {
        // Copies the design before the change so history can record the before and after pair. The
        // cursor is always 1,1.
        const Design before = design;
        op(design);
        history.record(before, design, {1, 1}, typed);
    }
    // value() throws if there is nothing to undo or redo, so a call with an empty history ends the
    // test with an exception.
    void undo() { design = history.undo(design).value().design; }
    void redo() { design = history.redo(design).value().design; }
};

TEST(ColourHistory, AChangeOfColourOrOfBrightBackgroundsIsUndoneAndRedone) {
    struct Case {
        const char* what;
        std::function<void(Design&)> op;
    };
    const Case cases[] = {
        {"one colour", [](Design& d) { d.setColour(5, 10, kOnRed); }},
        {"a block painted",
         [](Design& d) {
             d.paint({2, 3, 20, 70}, kYellowOnBlue);
         }},
        {"bright backgrounds", [](Design& d) { d.brightBackgrounds = !d.brightBackgrounds; }},
        {"a character and its colour", [](Design& d) { d.put(7, 7, 'q', kWhiteOnGreen); }},
        {"rows moved with colours", [](Design& d) { deleteRow(d, 1, kOpened); }},
    };
    for (const Case& c : cases) {
        HistoryRun run;
        run.design = fixture();
        const Design before = run.design;
        run.change(c.op);
        const Design after = run.design;
        // Each case must change the design, or undo and redo would prove nothing.
        ASSERT_NE(before, after) << c.what;
        EXPECT_EQ(run.history.undoCount(), 1u) << c.what;
        run.undo();
        EXPECT_EQ(run.design, before) << c.what;
        run.redo();
        EXPECT_EQ(run.design, after) << c.what;
    }
}

TEST(ColourHistory, ARunOfTypingInColoursIsUndoneAsOne) {
    HistoryRun run;
    run.design = fixture();
    const Design before = run.design;
    // Typing over "abc" in a new colour, then a switch of bright backgrounds mid-run.
    for (int c = 9; c <= 12; ++c) run.change([c](Design& d) { d.put(5, c, 'x', kOpened); }, true);
    run.change([](Design& d) { d.brightBackgrounds = true; }, true);
    run.change([](Design& d) { d.put(5, 13, 'y', kOnRed); }, true);
    EXPECT_EQ(run.history.undoCount(), 1u);
    const Design after = run.design;
    run.undo();
    EXPECT_EQ(run.design, before);
    run.redo();
    EXPECT_EQ(run.design, after);
}

TEST(ColourHistory, ACharacterChangeKeepsNoColoursAndAColourChangeCostsItsRows) {
    History history;
    Design d;
    Design typed = d;
    typed.set(3, 3, 'x');
    history.record(d, typed, {3, 3}, false);
    // history.bytes() is the memory the recorded entries take; the first entry changes characters
    // only.
    const size_t characterOnly = history.bytes();
    Design painted = typed;
    painted.setColour(3, 3, kOnRed);
    history.record(typed, painted, {3, 3}, false);
    const size_t colourOnly = history.bytes() - characterOnly;
    // A colour row is a row's worth of bytes, no more than a character row with its entry.
    EXPECT_GE(colourOnly, static_cast<size_t>(Design::kCols));
    // The colour entry costs at least one 80-byte row, and no more than the character entry plus a
    // row.
    EXPECT_LE(colourOnly, characterOnly + Design::kCols);
}

}  // namespace
}  // namespace glyph::test
