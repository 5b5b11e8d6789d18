/*
 * Holds the UTF-8 text of two fixed help pages and draws the empty question box that prompts and
 * messages share. The help arrays stay as UTF-8 string views. A caller gets one as a span from its
 * accessor and passes it to pageRows, which converts each row to code page 437 strings ready for a
 * Page. drawQuestionBox needs nothing else: it paints the frame at the position given by the
 * header constants, and callers then locate inside it to print their text.
 */
#include "editor/pages.h"

#include <array>

#include "console/cp437.h"

namespace glyph {

namespace {

// The array size is a bound, not a count the compiler checks: with fewer than 23 initialisers the
// rest are empty views, which pageRows turns into empty rows, while a 24th row would not compile.
constexpr std::array<std::string_view, 23> kLineDrawHelp = {
    "    ╔════════════════════════════« ╔════════════╗ »═══════════════════════╗    ",
    "    ║ F1  = This Screen            ║            ║  Arrows, Insert, Delete ║    ",
    "    ║ F2  = Sgle/Dble Line Toggle  ║   Line     ║  and Backspace all work ║    ",
    "    ║ F3  = Pen Up/Down Toggle     ║    Draw    ║  as marked, as do TAB   ║    ",
    "    ║ F4  = Redraw Screen          ║     Help   ║  and RETURN.            ║    ",
    "    ║ F5  = Intersection mode      ║            ║                         ║    ",
    "    ║ F10 = Return to Editor Screen║ ────────── ║                         ║    ",
    "    ╚══════════════════════════════╝            ╚═════════════════════════╝    ",
    "                                                                               ",
    "                                                                               ",
    "      ALT + R  =  Ruler line (will appear on current line, will NOT destroy    ",
    "                Screen Contents.  To remove, do a Screen Re-Draw)              ",
    "                                                                               ",
    "        ───────────────────────────────────────────────────────────────        ",
    "          CTRL + A,S,W,Z  = Erase Left,Right, Up, & Down Respectively.         ",
    "        ───────────────────────────────────────────────────────────────        ",
    "                                                                               ",
    "     Intersection mode places an 'intersection character' (I can't think of    ",
    "  a better short way to explain that, see the documentation for more detail.)  ",
    " using the 'wasz' cursor diamond (like the erase command above), with 'x' being",
    "     a '4 way intersection'.  Unshifted produces single line intersections,    ",
    "                  Shifted produces double line intersections.                  ",
    "                                                                               ",
};

// The character menu's help page, with its title set into the top border instead of on a row of
// its own; the same rule on the array size holds here.
constexpr std::array<std::string_view, 23> kCharacterHelp = {
    "╔═════════════════════════╗ Character Utilities Help ╔═══════════════════════╗ ",
    "║                         ╚══════════════════════════╝                       ║ ",
    "║                             ┌─────────────────┐                            ║ ",
    "║                             │ (1) This Screen │                            ║ ",
    "║                             └─────────────────┘                            ║ ",
    "║                          ┌────────────────────────┐                        ║ ",
    "║                          │ (2) Define Special Box │                        ║ ",
    "║                          └────────────────────────┘                        ║ ",
    "║       This is how you select what the special box characters will be,      ║ ",
    "║      Everything but the `user defined' box is fairly straightforward.      ║ ",
    "║    The user defined box displays the possible graphics characters, and     ║ ",
    "║    prompts you for the corners and sides.  UL & UR are upper left and      ║ ",
    "║      upper right, respectively.  LR & LR are the lower corners.  VS is     ║ ",
    "║       vertical side and HS is horizontal side.  you can try different      ║ ",
    "║              combinations.  Press <ENTER> after each choice.               ║ ",
    "║                          ┌──────────────────┐                              ║ ",
    "║                          │ (3) Keyboard Map │                              ║ ",
    "║                          └──────────────────┘                              ║ ",
    "║  This is a map of the graphics character set, and what keys produce them.  ║ ",
    "║                            ╒═══════════════╕                               ║ ",
    "║  This screen drawn using   │Glyphoramascope│                               ║ ",
    "║                            ╘═══════════════╛                               ║ ",
    "╚════════════════════════════════════════════════════════════════════════════╝ ",
};

}  // namespace

// Converts every row on each call, nothing is cached; the result has exactly as many rows as the
// span, in the same order, and an empty span gives an empty vector.
std::vector<std::string> pageRows(std::span<const std::string_view> utf8) {
    std::vector<std::string> rows;
    for (std::string_view row : utf8) rows.push_back(cp437::fromUtf8(row));
    return rows;
}

// Only the frame is drawn: the middle row is all blanks, so any earlier prompt or message inside
// the box is wiped before the next one is printed.
void drawQuestionBox(Console& con) {
    constexpr std::string_view kBox[3] = {
        "┌───────────────────────────┐",
        "│                           │",
        "└───────────────────────────┘",
    };
    // Each row is located explicitly at column 30, so the frame does not depend on where the
    // cursor ended after the previous row was printed.
    for (int i = 0; i < 3; ++i) {
        con.Locate(kQuestionBoxRow + i, kQuestionBoxCol);
        con.PrintText(cp437::fromUtf8(kBox[i]), true);
    }
}

// The span views the file-scope array, which has static storage, so it stays valid for the whole
// run and nothing is copied.
std::span<const std::string_view> lineDrawHelpRows() {
    return kLineDrawHelp;
}

// Like lineDrawHelpRows, this is a view over the static array and needs pageRows before it can be
// printed.
std::span<const std::string_view> characterHelpRows() {
    return kCharacterHelp;
}

}  // namespace glyph
