// The editor's help page on F1.
#include <vector>

#include "saved_text.h"

namespace glyph::test {
namespace {

// The page is the saved screen "main_help", shown over fullDesign(): column 80 is the
// design's.
const char* const kPage = "main_help";

const char* const kEditorLabels[10] = {"Help", "File",   "Char", "Prog", "Xing",
                                       "Draw", "Redraw", "GRPH", "Init", "Exit"};

// A design that fills every cell, so column 80 shows through beside the page.
Rig& fullDesign(Rig& rig) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r) {
        rows.push_back(std::string(79, static_cast<char>('a' + (r - 1) % 26)) +
                       static_cast<char>('A' + (r - 1) % 26));
    }
    rig.design(rows);
    rig.at(9, 33);
    return rig;
}

TEST(MainHelp, ShowsThePageBesideTheDesignsLastColumn) {
    Rig rig;
    fullDesign(rig).keys("<F1>");
    expectScreen(rig, kPage);  // the soft-key line is hidden
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(rig.con.rowText(r).back(), static_cast<char>('A' + r - 1))
            << "the design's column 80, row " << r;
    }
    EXPECT_FALSE(rig.con.softKeysShown());
    EXPECT_FALSE(rig.con.screen().cursorVisible);
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(1, 1));
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << "trap " << n;
}

TEST(MainHelp, OnlySpaceClosesItAndNothingPressedOnItActsLater) {
    // Each case: keys pressed while the page is up. Checked alone, then with the space.
    const char* const cases[] = {
        "<Enter>",  "<Esc>",
        "a",        "<F1>",
        "<F2>",     "<F3>",
        "<F9>",     "<F10>",
        "<Up>",     "<Right>",
        "<C-w>",    "<C-s>",
        "<A-Home>", "<A-Del>",
        "<Home>",   "<PgDn>",
        "<Del>",    "<Ins>",
        "<BS>",     "<Tab>",
        "<A-r>",    "x<F6><F8>y<C-c><A-v><A-c><A-Ins><F7><F5><F4><Down><Left>",
    };
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        Rig open;
        fullDesign(open).keys(std::string("<F1>") + keys);
        EXPECT_EQ(open.con.rowText(24).substr(28, 22), " <SPACE> to continue. ");
        EXPECT_EQ(open.screenRow(2).substr(0, 40), savedScreenRow(kPage, 2).substr(0, 40));

        Rig rig;
        fullDesign(rig);
        const auto before = rig.ed.doc.ScreenLines;
        rig.keys(std::string("<F1>") + keys + " ");
        EXPECT_FALSE(rig.exited);
        EXPECT_EQ(rig.ed.doc.ScreenLines, before);
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_EQ(rig.cursor(), std::make_pair(9, 33));
        EXPECT_EQ(rig.consoleCursor(), std::make_pair(9, 33));
        EXPECT_TRUE(rig.con.screen().cursorVisible);
        EXPECT_EQ(rig.ed.boxes.BoxStyle, 0);
        EXPECT_EQ(rig.ed.F8Label(), "GRPH");
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(rig.con.label(k), kEditorLabels[k - 1]);
        EXPECT_TRUE(rig.con.softKeysShown());
        for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << "trap " << n;
    }
}

TEST(MainHelp, ClosingRedrawsTheDesignOverAnythingDrawnBefore) {
    Rig rig;
    fullDesign(rig);
    rig.con.Locate(9, 1);
    rig.con.PrintText("a ruler or a stale box over the design", false);
    rig.keys("<F1> ");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(9, 33));
    EXPECT_EQ(rig.con.screen().scanStart, 0);
    EXPECT_EQ(rig.con.screen().scanEnd, 7);
}

TEST(MainHelp, TheEditorsKeysWorkAgainAfterwards) {
    Rig rig;
    rig.keys("<F1> <Down><Right>q<F8>A<F1> ");
    EXPECT_EQ(rig.row(2), " q┴");
    EXPECT_EQ(rig.con.label(8), "TEXT");  // the page leaves the keyboard mode alone
    rig.keys("<F3>");
    EXPECT_EQ(rig.con.label(2), "DefBox");
    rig.keys("<F10><F1>");  // the menu's F1 is its own help; the editor's is this page again
    const std::string top = savedScreenRow(kPage, 1);  // without the design's column 80
    EXPECT_EQ(rig.screenRow(1), Rig::trimmed(top.substr(0, top.size() - 1)));
}

}  // namespace
}  // namespace glyph::test
