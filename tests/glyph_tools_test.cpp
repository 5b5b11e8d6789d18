// Big letters (Alt+T) placed from the page of fonts, a marked block mirrored (Alt+M) and
// flipped (Alt+U), and a marked block centred whole (Ctrl+C, Alt+V).
#include <filesystem>
#include <fstream>
#include <functional>

#include "saved_text.h"
#include "support/temp_dir.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

using Letter = std::function<std::vector<std::string>(char)>;

// Writes the FIGlet font NAME.flf into `folder`, laid out at full width: every letter of
// printable ASCII (and the seven German letters a FIGlet font ends with) drawn as the
// rows `letter` gives for it.
void writeFont(const fs::path& folder, const std::string& name, int height, const Letter& letter) {
    std::ofstream out(folder / (name + ".flf"), std::ios::binary);
    out << "flf2a$ " << height << " " << height << " 8 -1 1\na font for the tests\n";
    auto add = [&](char c) {
        const char mark = c == '@' ? '#' : '@';
        const std::vector<std::string> rows = letter(c);
        for (size_t r = 0; r < rows.size(); ++r)
            out << rows[r] << mark << (r + 1 == rows.size() ? std::string(1, mark) : "") << "\n";
    };
    for (char c = ' '; c <= '~'; ++c) add(c);
    for (int i = 0; i < 7; ++i) add('x');
}

// Three rows, two columns a letter: the letter twice, the letter and a dot, and `under`
// twice. A space is hardblanks, two wide.
Letter blocky(char under) {
    return [under](char c) -> std::vector<std::string> {
        if (c == ' ') return {"$$", "$$", "$$"};
        return {std::string(2, c), std::string(1, c) + ".", std::string(2, under)};
    };
}

// A folder with the fonts "blocky" (three rows) and "slim" (each letter as it is).
struct TwoFonts {
    TempDir dir;
    TwoFonts() {
        writeFont(dir.path, "blocky", 3, blocky('_'));
        writeFont(dir.path, "slim", 1, [](char c) {
            return std::vector<std::string>{std::string(1, c == ' ' ? '$' : c)};
        });
    }
};

// A rig whose Alt+T finds only the fonts of `folder`, and that keeps what the question
// box said at each message.
struct FontRig : Rig {
    std::vector<std::string> messages;
    explicit FontRig(const fs::path& folder) {
        ed.FontFolders = {folder.string()};
        backend.onPause = [this](const Screen& shown) {
            std::string inside;
            for (int c = kQuestionBoxCol + 1; c < kQuestionBoxCol + 28; ++c)
                inside.push_back(static_cast<char>(shown.at(kQuestionBoxRow + 1, c).ch));
            messages.push_back(trimmed(cp437::toUtf8(inside)));
        };
    }
    // The editor has its keys again: the soft keys shown, every trap key on.
    bool editorKeysBack() const {
        for (int n = 1; n <= 25; ++n) {
            if (!con.trapEnabled(n)) return false;
        }
        return con.softKeysShown();
    }
};

TEST(BigLetters, EnterPlacesTheFirstFontAtTheCursorAsOneChangeAndAltPPlacesItAgain) {
    TwoFonts fonts;
    FontRig rig(fonts.dir.path);
    rig.design({"", "", "", "", "xxxxxxxxxxxxxxxxxxxx"});
    rig.at(5, 3).keys("<A-t>A B<Enter><Enter>");
    // Placed like a paste: the hardblanks of the space become blanks over the design.
    EXPECT_EQ(rig.row(5), "xxAA  BBxxxxxxxxxxxx");
    EXPECT_EQ(rig.row(6), "  A.  B.");
    EXPECT_EQ(rig.row(7), "  __  __");
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 3));
    EXPECT_EQ(rig.ed.block.Clipboard.codes, (std::vector<std::string>{"AA  BB", "A.  B.", "__  __"}));
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_TRUE(rig.editorKeysBack());
    EXPECT_EQ(rig.backend.bells, 0);
    EXPECT_TRUE(rig.messages.empty());

    rig.keys("<A-z>");  // one change: the design as it was
    EXPECT_EQ(rig.row(5), "xxxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(rig.row(6), "");
    EXPECT_EQ(rig.row(7), "");
    rig.keys("<A-y>");
    EXPECT_EQ(rig.row(6), "  A.  B.");

    rig.at(20, 70).keys("<A-p>");
    EXPECT_EQ(rig.row(20), std::string(69, ' ') + "AA  BB");
    EXPECT_EQ(rig.row(22), std::string(69, ' ') + "__  __");
    EXPECT_TRUE(rig.displayMatchesDesign());
}

TEST(BigLetters, ThePageShowsEveryFontWithTheTextAndTheArrowsChoose) {
    TwoFonts fonts;
    {
        FontRig rig(fonts.dir.path);
        rig.design({"a design under the page"});
        rig.at(3, 7).keys("<A-t>Hi<Enter>");
        expectScreen(rig, "font_page");
        EXPECT_FALSE(rig.con.softKeysShown());
        EXPECT_TRUE(rig.con.screen().shown(1, 1).reverse);  // the chosen font's name row
        EXPECT_FALSE(rig.con.screen().shown(5, 1).reverse);
    }
    {
        FontRig rig(fonts.dir.path);
        rig.keys("<A-t>Hi<Enter><Down>");
        EXPECT_EQ(rig.screenRow(1), " blocky");
        EXPECT_EQ(rig.screenRow(5), "►slim");
        EXPECT_TRUE(rig.con.screen().shown(5, 1).reverse);
        EXPECT_FALSE(rig.con.screen().shown(1, 1).reverse);
        EXPECT_EQ(rig.screenRow(24).substr(rig.screenRow(24).size() - 6), "2 of 2");
    }
    // Up, Down, Page Up and Page Down past either end stay on the font at that end.
    const struct {
        const char* keys;
        const char* row1;
    } cases[] = {
        {"<Down><Enter>", "Hi"},
        {"<Down><Down><Down><Enter>", "Hi"},
        {"<Down><Up><Enter>", "HHii"},
        {"<Up><Enter>", "HHii"},
        {"<PgDn><Enter>", "HHii"},  // both fonts are on the one screen
        {"<Down><PgUp><Enter>", "HHii"},
        {"x<Left><F2><Esc><Enter>", "HHii"},  // other keys are dropped
    };
    for (const auto& c : cases) {
        FontRig rig(fonts.dir.path);
        rig.keys(std::string("<A-t>Hi<Enter>") + c.keys);
        EXPECT_EQ(rig.row(1), c.row1) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
        EXPECT_TRUE(rig.editorKeysBack()) << c.keys;
    }
}

TEST(BigLetters, FontsThatDoNotFitOneScreenArePagedThrough) {
    // Eight fonts of four rows each (name and three rows): five fit rows 1 to 23.
    TempDir dir;
    for (char n = '1'; n <= '8'; ++n) writeFont(dir.path, std::string("font") + n, 3, blocky(n));
    const struct {
        const char* keys;
        const char* screenRow1;  // the page as the last key left it
        const char* placed;      // row 3 of the design after Enter
    } cases[] = {
        {"", "►font1", "11"},
        {"<Down><Down><Down><Down>", " font1", "55"},
        {"<Down><Down><Down><Down><Down>", "►font6", "66"},  // the next screen
        {"<PgDn>", "►font6", "66"},
        {"<PgDn><PgDn>", "►font6", "66"},
        {"<PgDn><Up>", " font1", "55"},  // back to the screen before, its last font
        {"<PgDn><Down><Down><Down>", " font6", "88"},
        {"<PgDn><Down><PgUp>", "►font1", "11"},
    };
    for (const auto& c : cases) {
        FontRig shown(dir.path);
        shown.keys(std::string("<A-t>A<Enter>") + c.keys);
        EXPECT_EQ(shown.screenRow(1), c.screenRow1) << c.keys;
        EXPECT_NE(shown.screenRow(24).find(" of 8"), std::string::npos) << c.keys;
        FontRig placed(dir.path);
        placed.keys(std::string("<A-t>A<Enter>") + c.keys + "<Enter>");
        EXPECT_EQ(placed.row(3), c.placed) << c.keys;
    }
}

TEST(BigLetters, F10AnEmptyTextNoFontOrNoLettersPlaceNothingAndChangeNothing) {
    TwoFonts fonts;
    TempDir empty;
    const struct {
        const fs::path* folder;
        const char* keys;
        const char* message;
        int bells;
    } cases[] = {
        {&fonts.dir.path, "<A-t>Hi<Enter><F10>", "", 0},
        {&fonts.dir.path, "<A-t><Enter>", "", 0},
        {&fonts.dir.path, "<A-t>   <Enter>", "", 0},
        {&empty.path, "<A-t>Hi<Enter>", "No fonts found", 1},
        // The font has no letters for these: nothing to place, and the bell says so.
        {&fonts.dir.path, "<A-t>éñ<Enter><Enter>", "", 1},
    };
    for (const auto& c : cases) {
        FontRig rig(*c.folder);
        // A design under the question box, which must show again afterwards.
        rig.design({"row 21 under the question box", "row 22 under the question box",
                    "row 23 under the question box"},
                   21);
        rig.at(4, 4).keys(c.keys);
        const Design before = rig.ed.doc.ScreenLines;
        EXPECT_FALSE(rig.exited) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
        EXPECT_TRUE(rig.editorKeysBack()) << c.keys;
        EXPECT_TRUE(rig.ed.block.Clipboard.empty()) << c.keys;
        EXPECT_EQ(rig.messages, std::vector<std::string>(*c.message ? 1 : 0, c.message)) << c.keys;
        EXPECT_EQ(rig.backend.bells, c.bells) << c.keys;
        rig.keys("<A-z>");  // nothing to undo
        EXPECT_EQ(rig.backend.bells, c.bells + 1) << c.keys;
        EXPECT_TRUE(rig.ed.doc.ScreenLines == before) << c.keys;
        EXPECT_EQ(rig.cursor(), std::make_pair(4, 4)) << c.keys;
    }
}

TEST(BigLetters, KeysTypedWithTheTextDoNothingElse) {
    TwoFonts fonts;
    FontRig rig(fonts.dir.path);
    rig.at(2, 2).keys("<A-t>A<Up><F7>B<Del><Enter><Enter>");
    EXPECT_EQ(rig.row(2), " AABB");
    EXPECT_EQ(rig.row(1), "");
    EXPECT_EQ(rig.cursor(), std::make_pair(2, 2));
}

TEST(BigLetters, WhatFallsBeyondRow24OrColumn80IsCutAndTheEditorSaysSo) {
    TwoFonts fonts;
    // "AB" in blocky is three rows of four columns.
    const struct {
        int row, col;
        const char* message;
        int lastRow;             // the last design row written
        const char* lastPlaced;  // what that row holds from the cursor's column
    } cases[] = {
        {22, 77, "", 24, "____"},
        {23, 77, "Cut at row 24", 24, "A.B."},
        {22, 78, "Cut at column 80", 24, "___"},
        {24, 80, "Cut at row 24 and column 80", 24, "A"},
    };
    for (const auto& c : cases) {
        FontRig rig(fonts.dir.path);
        rig.at(c.row, c.col).keys("<A-t>AB<Enter><Enter>");
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(c.lastRow).substr(static_cast<size_t>(c.col - 1)),
                  c.lastPlaced)
            << c.row << "," << c.col;
        EXPECT_EQ(rig.row(1), "") << "nothing wraps round";
        EXPECT_EQ(rig.messages, std::vector<std::string>(*c.message ? 1 : 0, c.message));
        EXPECT_EQ(rig.backend.bells, *c.message ? 1 : 0);
        EXPECT_TRUE(rig.displayMatchesDesign());
        // The clipboard keeps the whole text, to be placed where it fits.
        rig.at(1, 1).keys("<A-p>");
        EXPECT_EQ(rig.row(3), "____");
    }
}

// --- Mirror and flip ---

// A box with line characters of mixed weights and shapes that have images of their own.
const std::vector<std::string> kDrawing = {
    "╒═╤─┐",
    "│▀/↑│  (x)",
    "└─┴═╛",
};

TEST(MirrorAndFlip, TheMarkedBlockTurnsWithEveryCharacterAndTwiceGivesItBack) {
    const struct {
        const char* key;
        std::vector<std::string> turned;
    } cases[] = {
        {"<A-m>", {"┌─╤═╕", "│↑\\▀│  (x)", "╘═┴─┘"}},
        {"<A-u>", {"┌─┬═╕", "│▄\\↓│  (x)", "╘═╧─┘"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.design(kDrawing, 2);
        // Marked from the bottom right: the block is the same whichever corner is marked.
        rig.at(4, 5).keys("<A-b>");
        rig.at(2, 1).keys(c.key);
        for (size_t i = 0; i < c.turned.size(); ++i)
            EXPECT_EQ(rig.row(2 + static_cast<int>(i)), c.turned[i]) << c.key << " row " << i;
        EXPECT_TRUE(rig.ed.block.BlockMarked) << "the mark stays for the next turn";
        EXPECT_EQ(rig.ed.BlockArea(), (Rect{2, 1, 4, 5}));
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_TRUE(rig.con.screen().shown(3, 3).reverse);

        rig.keys(c.key);  // twice: the drawing exactly as it was
        for (size_t i = 0; i < kDrawing.size(); ++i)
            EXPECT_EQ(rig.row(2 + static_cast<int>(i)), kDrawing[i]) << c.key;
        rig.keys("<A-z>");  // each turn is one change
        EXPECT_EQ(rig.row(3), c.turned[1]) << c.key;
        rig.keys("<A-z>");
        EXPECT_EQ(rig.row(3), kDrawing[1]) << c.key;
        EXPECT_EQ(rig.backend.bells, 0);
    }
}

TEST(MirrorAndFlip, WithoutABlockTheBellAndNothingChanges) {
    for (const char* key : {"<A-m>", "<A-u>"}) {
        Rig rig;
        rig.design(kDrawing);
        rig.at(1, 1).keys(key);
        EXPECT_EQ(rig.backend.bells, 1) << key;
        for (size_t i = 0; i < kDrawing.size(); ++i)
            EXPECT_EQ(rig.row(1 + static_cast<int>(i)), kDrawing[i]);
    }
}

// --- Blocks centred whole ---

// A single box `width` wide and three rows high at (top, left), with text beside it on
// its rows that is not part of the block.
std::vector<std::string> boxWithText(int left, int width) {
    const std::string pad(static_cast<size_t>(left - 1), ' ');
    std::string top = "┌", middle = "│", bottom = "└";
    for (int i = 0; i < width - 2; ++i) {
        top += "─";
        middle += " ";
        bottom += "─";
    }
    return {pad + top + "┐", pad + middle + "│ beside", pad + bottom + "┘"};
}

TEST(CentreBlockKeys, CtrlCMovesTheMarkedBlockWholeAcrossAndTheMarkFollows) {
    // Where Ctrl+C without a block puts a row's text of the same width.
    const struct { int width, left; } cases[] = {{4, 39}, {5, 39}, {6, 38}, {7, 37}, {11, 35}};
    for (const auto& c : cases) {
        Rig plain;
        plain.design({std::string(static_cast<size_t>(c.width), 'x')}, 5);
        plain.at(5, 1).keys("<C-c>");
        ASSERT_EQ(plain.row(5), std::string(static_cast<size_t>(c.left - 1), ' ') +
                                    std::string(static_cast<size_t>(c.width), 'x'));

        Rig rig;
        rig.design(boxWithText(2, c.width), 10);
        // Marked from the top left to the bottom right; the text beside is left out.
        rig.at(10, 2).keys("<A-b>");
        rig.at(12, 1 + c.width).keys("<C-c>");
        const std::vector<std::string> centred = boxWithText(c.left, c.width);
        EXPECT_EQ(rig.row(10), centred[0]) << c.width;
        EXPECT_EQ(rig.row(12), centred[2]) << c.width;
        // The text beside stays where it was, the box's old cells are blanks.
        EXPECT_EQ(rig.row(11).substr(0, 1 + static_cast<size_t>(c.width)),
                  std::string(1 + static_cast<size_t>(c.width), ' '))
            << c.width;
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(11).substr(static_cast<size_t>(c.width) + 1, 7),
                  " beside")
            << c.width;
        EXPECT_TRUE(rig.ed.block.BlockMarked);
        EXPECT_EQ(rig.ed.BlockArea(), (Rect{10, c.left, 12, c.left + c.width - 1})) << c.width;
        EXPECT_EQ(rig.cursor(), std::make_pair(12, c.left + c.width - 1)) << "the cursor follows";
        EXPECT_EQ(rig.consoleCursor(), rig.cursor());
        EXPECT_TRUE(rig.con.screen().shown(10, c.left).reverse);
        EXPECT_TRUE(rig.displayMatchesDesign());
        rig.keys("<A-z>");  // one change
        EXPECT_EQ(rig.row(10), boxWithText(2, c.width)[0]);
    }
}

TEST(CentreBlockKeys, AltVMovesTheMarkedBlockWholeDownAndTheMarkFollows) {
    const struct { int height; } cases[] = {{1}, {2}, {3}, {4}, {5}, {24}};
    for (const auto& c : cases) {
        // Where Alt+V without a block puts the same rows when they are all the design has.
        std::vector<std::string> rows;
        for (int i = 0; i < c.height; ++i) rows.push_back({'a', static_cast<char>('a' + i), 'z'});
        Rig plain;
        plain.design(rows);
        plain.keys("<A-v>");
        int top = 1;
        while (plain.row(top).empty()) ++top;

        Rig rig;
        rig.design(rows);
        for (int i = 0; i < c.height; ++i)
            rig.setRow(1 + i, rows[static_cast<size_t>(i)] + "  beside");
        rig.ed.doc.LastDesign = rig.ed.doc.ScreenLines;
        rig.ed.RedrawScreen();
        // Marked from the bottom right to the top left: the cursor ends at the top left.
        rig.at(c.height, 3).keys("<A-b>");
        rig.at(1, 1).keys("<A-v>");
        for (int i = 0; i < c.height; ++i) {
            EXPECT_EQ(rig.ed.doc.ScreenLines.row(top + i).substr(0, 3),
                      rows[static_cast<size_t>(i)])
                << c.height;
            EXPECT_EQ(rig.ed.doc.ScreenLines.row(1 + i).substr(3, 8), "  beside") << c.height;
        }
        EXPECT_EQ(rig.ed.BlockArea(), (Rect{top, 1, top + c.height - 1, 3})) << c.height;
        EXPECT_EQ(rig.cursor(), std::make_pair(top, 1));
        EXPECT_EQ(std::make_pair(rig.ed.block.BlockMarkRow, rig.ed.block.BlockMarkCol),
                  std::make_pair(top + c.height - 1, 3));
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.height;
    }
}

}  // namespace
}  // namespace glyph::test
