// Smart junctions: the arms of the forty line characters, the character that joins the
// arms a cell's neighbours offer it, and the repair of a drawing after lines were moved.
#include "lineart/junctions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace glyph {
namespace {

// A design from UTF-8 rows, row 1 first; the rest blank.
Design designOf(const std::vector<std::string>& utf8Rows) {
    std::vector<std::string> rows;
    for (const auto& r : utf8Rows) rows.push_back(cp437::fromUtf8(r));
    return Design::fromLines(rows);
}

// Rows 1..n of a design as UTF-8, trailing blanks dropped.
std::vector<std::string> rowsOf(const Design& design, int n) {
    std::vector<std::string> rows;
    for (int r = 1; r <= n; ++r) {
        std::string row = cp437::toUtf8(design.row(r));
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(row);
    }
    return rows;
}

uint8_t code(const std::string& utf8) {
    std::string c = cp437::fromUtf8(utf8);
    EXPECT_EQ(c.size(), 1u) << utf8;
    return static_cast<uint8_t>(c[0]);
}

// Arms from a word of four digits, up down left right: 0 none, 1 single, 2 double.
Arms armsFrom(const char* digits) {
    auto w = [&](int i) { return static_cast<Weight>(digits[i] - '0'); };
    return {w(0), w(1), w(2), w(3)};
}

// The forty characters as drawn, with their arms read off the glyphs.
struct Drawn {
    const char* glyph;
    const char* arms;  // up down left right
};
const Drawn kDrawn[] = {
    {"│", "1100"}, {"┤", "1110"}, {"╡", "1120"}, {"╢", "2210"}, {"╖", "0210"}, {"╕", "0120"},
    {"╣", "2220"}, {"║", "2200"}, {"╗", "0220"}, {"╝", "2020"}, {"╜", "2010"}, {"╛", "1020"},
    {"┐", "0110"}, {"└", "1001"}, {"┴", "1011"}, {"┬", "0111"}, {"├", "1101"}, {"─", "0011"},
    {"┼", "1111"}, {"╞", "1102"}, {"╟", "2201"}, {"╚", "2002"}, {"╔", "0202"}, {"╩", "2022"},
    {"╦", "0222"}, {"╠", "2202"}, {"═", "0022"}, {"╬", "2222"}, {"╧", "1022"}, {"╨", "2011"},
    {"╤", "0122"}, {"╥", "0211"}, {"╪", "1122"}, {"╫", "2211"}, {"╙", "2001"}, {"╘", "1002"},
    {"╒", "0102"}, {"╓", "0201"}, {"┘", "1010"}, {"┌", "0101"},
};

TEST(LineCharacters, EachOfTheFortyHasTheArmsItsGlyphShowsAndBack) {
    std::set<uint8_t> seen;
    for (const auto& d : kDrawn) {
        const uint8_t c = code(d.glyph);
        seen.insert(c);
        EXPECT_TRUE(isLineCharacter(c)) << d.glyph;
        EXPECT_EQ(armsOf(c), armsFrom(d.arms)) << d.glyph;
        EXPECT_EQ(characterWith(armsFrom(d.arms)), c) << d.glyph;
    }
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(*seen.begin(), 179);
    EXPECT_EQ(*seen.rbegin(), 218);
    for (size_t i = 0; i < kLineCharacters.size(); ++i) {
        EXPECT_EQ(kLineCharacters[i].code, 179 + i);
    }
    for (int c : {0, 32, 120, 176, 177, 178, 219, 220, 255}) {
        EXPECT_FALSE(isLineCharacter(static_cast<uint8_t>(c))) << c;
        EXPECT_EQ(armsOf(static_cast<uint8_t>(c)), std::nullopt) << c;
    }
}

// Code page 437 lacks exactly the lone arms and the axes whose two arms differ.
TEST(LineCharacters, EverySetOfArmsHasACharacterUnlessALoneArmOrAMixedAxis) {
    int found = 0;
    for (int i = 0; i < 81; ++i) {
        Arms a{static_cast<Weight>(i % 3), static_cast<Weight>(i / 3 % 3),
               static_cast<Weight>(i / 9 % 3), static_cast<Weight>(i / 27 % 3)};
        bool mixedVertical = a.up != Weight::None && a.down != Weight::None && a.up != a.down;
        bool mixedHorizontal =
            a.left != Weight::None && a.right != Weight::None && a.left != a.right;
        bool exists = a.count() >= 2 && !mixedVertical && !mixedHorizontal;
        auto c = characterWith(a);
        EXPECT_EQ(c.has_value(), exists) << i;
        if (c) {
            EXPECT_EQ(armsOf(*c), a) << i;
            ++found;
        }
    }
    EXPECT_EQ(found, 40);
}

// What joinAt places at (5, 5) given the four neighbours and the cell's own character
// ("" for blank; an expected "" for nothing placed).
struct JoinCase {
    const char *up, *down, *left, *right, *own, *want;
};

Design neighbourhood(const JoinCase& c) {
    auto put = [](Design& d, int r, int col, const char* glyph) {
        if (*glyph) d.set(r, col, code(glyph));
    };
    Design d;
    put(d, 4, 5, c.up);
    put(d, 6, 5, c.down);
    put(d, 5, 4, c.left);
    put(d, 5, 6, c.right);
    put(d, 5, 5, c.own);
    return d;
}

TEST(JoinAt, TakesAnArmFromEachNeighbourThatPointsAtTheCell) {
    const JoinCase cases[] = {
        // Every neighbour pattern with single lines.
        {"│", "│", "─", "─", "", "┼"},
        {"│", "│", "─", "", "", "┤"},
        {"│", "│", "", "─", "", "├"},
        {"", "│", "─", "─", "", "┬"},
        {"│", "", "─", "─", "", "┴"},
        {"", "│", "", "─", "", "┌"},
        {"", "│", "─", "", "", "┐"},
        {"│", "", "", "─", "", "└"},
        {"│", "", "─", "", "", "┘"},
        {"│", "│", "", "", "", "│"},
        {"", "", "─", "─", "", "─"},
        // ... and with double lines.
        {"║", "║", "═", "═", "", "╬"},
        {"", "║", "", "═", "", "╔"},
        {"║", "", "═", "", "", "╝"},
        // Every mixed junction.
        {"│", "│", "", "═", "", "╞"},
        {"║", "║", "", "─", "", "╟"},
        {"", "│", "═", "═", "", "╤"},
        {"", "║", "─", "─", "", "╥"},
        {"│", "│", "═", "═", "", "╪"},
        {"║", "║", "─", "─", "", "╫"},
        {"", "│", "", "═", "", "╒"},
        {"", "║", "", "─", "", "╓"},
        {"", "│", "═", "", "", "╕"},
        {"", "║", "─", "", "", "╖"},
        {"│", "", "", "═", "", "╘"},
        {"║", "", "", "─", "", "╙"},
        {"│", "", "═", "", "", "╛"},
        {"║", "", "─", "", "", "╜"},
        {"│", "│", "═", "", "", "╡"},
        {"║", "║", "─", "", "", "╢"},
        {"│", "", "═", "═", "", "╧"},
        {"║", "", "─", "─", "", "╨"},
        // Junctions and corners offer the arms they have, not the ones they lack.
        {"┬", "┴", "├", "┤", "", "┼"},
        {"╦", "", "╠", "", "", "╝"},
        {"┌", "", "", "", "", "│"},
        {"┴", "┬", "┤", "├", "", ""},
        // Neighbours that only run alongside, and other characters, offer nothing.
        {"─", "═", "│", "║", "", ""},
        {"x", "#", "█", "░", "", ""},
        {"", "", "", "", "", ""},
        {"", "", "", "", "┼", ""},
        // A lone arm gives the straight line along its axis.
        {"│", "", "", "", "", "│"},
        {"", "║", "", "", "", "║"},
        {"", "", "─", "", "", "─"},
        {"", "", "", "═", "", "═"},
        // An axis with both weights takes the cell's own weight there, else double.
        {"", "", "═", "─", "", "═"},
        {"│", "║", "", "", "", "║"},
        {"", "", "═", "─", "─", "─"},
        {"", "", "═", "─", "┘", "─"},
        {"", "", "═", "─", "╛", "═"},
        {"║", "│", "─", "", "", "╢"},
        {"║", "│", "─", "─", "┼", "┼"},
        {"║", "│", "═", "─", "", "╬"},
        {"║", "│", "═", "─", "│", "╪"},
        // The cell's own character is replaced whatever it is.
        {"│", "│", "─", "─", "A", "┼"},
        {"", "│", "", "─", "╬", "┌"},
    };
    for (const auto& c : cases) {
        auto got = joinAt(neighbourhood(c), 5, 5);
        std::string shown =
            std::string(c.up) + "/" + c.down + "/" + c.left + "/" + c.right + " on '" + c.own + "'";
        if (*c.want) {
            ASSERT_TRUE(got.has_value()) << shown;
            EXPECT_EQ(cp437::toUtf8(std::string(1, static_cast<char>(*got))), c.want) << shown;
        } else {
            EXPECT_EQ(got, std::nullopt) << shown;
        }
    }
}

TEST(JoinAt, NothingBeyondTheEdgesAndNoWrapping) {
    Design d;
    d.set(1, 80, code("─"));  // left of (1, 1) if rows wrapped
    d.set(24, 1, code("│"));  // above (1, 1) if the design wrapped
    EXPECT_EQ(joinAt(d, 1, 1), std::nullopt);
    EXPECT_EQ(joinAt(d, 2, 1), std::nullopt);
    d.set(1, 2, code("═"));
    d.set(2, 1, code("│"));
    EXPECT_EQ(joinAt(d, 1, 1), code("╒"));
    d.set(24, 79, code("─"));
    d.set(23, 80, code("║"));
    EXPECT_EQ(joinAt(d, 24, 80), code("╜"));
}

// A fixture design, the rectangle repaired and the rows expected afterwards.
struct RepairCase {
    const char* what;
    std::vector<std::string> before;
    Rect area;
    std::vector<std::string> after;
};

const Rect kAll{1, 1, Design::kRows, Design::kCols};

TEST(RepairJunctions, JoinsWhatMeetsAndUndoesWhatNoLongerMeets) {
    const RepairCase cases[] = {
        {"an erased crossing becomes the line that is left",
         {"", "──┼──", "", "  ║", "══╬══", ""},
         kAll,
         {"", "─────", "", "  ║", "══╩══", ""}},
        {"half of a crossing erased", {"──┼──", "  │"}, kAll, {"──┬──", "  │"}},
        {"a line drawn across a box crosses its edges",
         {"  │", "┌───┐", "│ │ │", "└───┘", "  │"},
         kAll,
         {"  │", "┌─┼─┐", "│ │ │", "└─┼─┘", "  │"}},
        {"crossings take the weights of their lines",
         {" │ ║   │ ║", "─│─║─ ═│═║═", " │ ║   │ ║"},
         kAll,
         {" │ ║   │ ║", "─┼─╫─ ═╪═╬═", " │ ║   │ ║"}},
        {"a box moved off a line leaves the line straight, and joins the line it lands on",
         {"────┬──┬────", "", "", "                     │", "                    ┌──┐",
          "                    │  │", "                    └──┘"},
         kAll,
         {"────────────", "", "", "                     │", "                    ┌┴─┐",
          "                    │  │", "                    └──┘"}},
        {"parallel lines and boxes side by side stay apart",
         {"─────", "═════", "─────", "", "│║│ ┌─┐╔═╗", "│║│ └─┘╚═╝", "", "─┐┌─", "─┘└─"},
         kAll,
         {"─────", "═════", "─────", "", "│║│ ┌─┐╔═╗", "│║│ └─┘╚═╝", "", "─┐┌─", "─┘└─"}},
        {"a double line meeting a single line end to end keeps both",
         {"═══───", "", "║", "║", "│", "│"},
         kAll,
         {"═══───", "", "║", "║", "│", "│"}},
        {"line characters nobody offers an arm, and other characters, are kept",
         {"┼ ╬", "", "─x─", "", "A│B"},
         kAll,
         {"┼ ╬", "", "─x─", "", "A│B"}},
        {"only the cells of the rectangle change",
         {"──┼──   ──┼──"},
         Rect{1, 1, 1, 5},
         {"─────   ──┼──"}},
        {"a rectangle reaching beyond the design is cut to it",
         {"┬─┬"},
         Rect{-3, -3, 40, 100},
         {"───"}},
    };
    for (const auto& c : cases) {
        Design repaired = repairJunctions(designOf(c.before), c.area);
        int n = static_cast<int>(c.after.size());
        EXPECT_EQ(rowsOf(repaired, n), c.after) << c.what;
        // What is left below the fixture stays blank.
        for (int r = n + 1; r <= Design::kRows; ++r) EXPECT_TRUE(repaired.rowBlank(r)) << c.what;
        // Repairing again changes nothing more.
        EXPECT_EQ(repairJunctions(repaired, c.area), repaired) << c.what;
    }
}

TEST(RepairJunctions, ACleanDrawingWithJunctionsIsLeftAsItIs) {
    const Design clean = designOf({
        "╔══════╤═══╗   ┌──┬──┐",
        "║ Name │ 1 ║   │  │  │",
        "╟──────┼───╢   ├──┼──┤",
        "║      │   ║   │  │  ├───┐",
        "╚═══╤══╧═══╝   └──┴──┘   │",
        "    │                 ┌──┴──╖",
        "  ──┴──               │     ║",
        "                      ╘═════╝",
        "╒═╕ ╓─╖ ╔╦╗ ┌┬┐",
        "╞═╡ ╟─╢ ╠╬╣ ├┼┤",
        "╘═╛ ╙─╜ ╚╩╝ └┴┘",
    });
    EXPECT_EQ(rowsOf(repairJunctions(clean), 11), rowsOf(clean, 11));
    EXPECT_EQ(repairJunctions(clean), clean);
}

// Every cell reads the design as given, never a neighbour already repaired: the ┬ loses
// the arm down that the line below never offered it, while that line takes the arm the ┬
// offered (read in order, the line would no longer see it).
TEST(RepairJunctions, EachCellIsComputedFromTheDesignAsGiven) {
    EXPECT_EQ(rowsOf(repairJunctions(designOf({"┬─", "──"})), 2),
              (std::vector<std::string>{"──", "└─"}));
}

}  // namespace
}  // namespace glyph
