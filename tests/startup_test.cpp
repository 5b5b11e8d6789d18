// Start-up through the title and notice pages, restart with F9 and leaving with F10.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "saved_text.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// Display rows 1..25 as UTF-8, trailing blanks kept.
using Rows = std::array<std::string, 26>;
// Index 0 is left empty so that rows[r] is display row r.
Rows displayRows(const Console& con) {
    Rows rows;
    for (int r = 1; r <= 25; ++r) rows[static_cast<size_t>(r)] = con.rowText(r);
    return rows;
}

// The whole program from its first page on, on the virtual console; the display is kept
// each time it waits for a key.
struct Program {
    // Members are built in declaration order, and each is built from the one before it, so backend
    // must come before con and con before ed.
    VirtualBackend backend;
    Console con{backend};
    Editor ed{con};
    std::vector<Rows> waits;
    bool ended = false;
    Program() {
        // Every wait for a key appends a copy of all 25 rows, so waits[i] is the display as it was
        // at the i-th wait.
        backend.onWait = [this] { waits.push_back(displayRows(con)); };
    }
    Program& run(std::string_view keys) {
        backend.type(keys);
        // Run returning normally sets ended. A ScriptEnd from Run is swallowed and ended stays
        // false; the tests read this as the program still running when the keys ran out.
        try {
            ed.Run();
            ended = true;
        } catch (const ScriptEnd&) {
        }
        return *this;
    }
};

std::string spaces(size_t n) {
    return std::string(n, ' ');
}
std::string padded(std::string utf8, size_t columns) {
    // Pads UTF-8 text to `columns` characters (every character one column).
    size_t chars = 0;
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so "┌" (three
    // bytes) counts as one column. Text already `columns` wide or wider gets no padding.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return utf8 + spaces(columns > chars ? columns - chars : 0);
}

// Display rows 1..25 with trailing blanks removed.
std::vector<std::string> trimmedRows(const Rows& rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= 25; ++r) out.push_back(Rig::trimmed(rows[static_cast<size_t>(r)]));
    return out;
}

// The editor's soft-key row with its trailing blanks, exactly 80 columns, compared against row 25
// to show the editor's own display is in place.
const std::string kEditorRow25 =
    "1Help   2File   3Char   4Prog   5Xing   6Draw   7Redraw 8GRPH   9Init   10Exit  ";

// With no keys the only wait is on the title page. The console cursor is parked at row 24, column
// 80, and no key trap is enabled yet.
TEST(StartUp, TitlePageInColourUntilAKey) {
    Program p;
    p.run("");
    ASSERT_EQ(p.waits.size(), 1u);
    expectScreenRows(trimmedRows(p.waits[0]), "title");
    const Screen& s = p.con.screen();
    EXPECT_EQ(std::make_pair(s.cursorRow, s.cursorCol), std::make_pair(24, 80));
    EXPECT_EQ(s.at(5, 30).fg, 3);
    EXPECT_EQ(s.at(5, 30).bg, 0);
    EXPECT_EQ(s.border, 12);
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(p.con.trapEnabled(n)) << n;
}

// waits[1] is the notice page, reached once F1 passed the title.
TEST(StartUp, NoticePageScrollsTheTitleAwayCompletely) {
    Program p;
    p.run("<F1>");
    ASSERT_EQ(p.waits.size(), 2u);
    const Rows& page = p.waits[1];
    expectScreenRows(trimmedRows(page), "notice");
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(page[r].find("Version"), std::string::npos) << r;
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(page[r], spaces(80)) << r;
    EXPECT_NE(page[4].find("free software"), std::string::npos);
    EXPECT_NE(page[4].find("MIT licence"), std::string::npos);
    bool tracker = false;
    for (int r = 17; r <= 21; ++r)
        tracker = tracker || page[r].find("issue tracker") != std::string::npos;
    EXPECT_TRUE(tracker);
    EXPECT_EQ(page[17], padded(spaces(28) + "┌──────────────────────┐", 80));
    EXPECT_EQ(page[21], padded(spaces(28) + "└──────────────────────┘", 80));
    for (int r = 18; r <= 20; ++r) {
        // Each row is ASCII spaces plus three-byte "│" edges. The left edge follows 28 spaces, so
        // it starts at byte 28. The right edge is followed by 28 spaces, so its three bytes start
        // 31 bytes before the end.
        EXPECT_EQ(page[r].substr(28, 3), "│") << r;
        EXPECT_EQ(page[r].substr(page[r].size() - 28 - 3, 3), "│") << r;
    }
    EXPECT_EQ(page[22], padded(spaces(35) + "Thank You,", 80));
    EXPECT_NE(page[23], spaces(80));
    EXPECT_EQ(page[24], spaces(80));
    // The last column of rows 1 to 24 stays blank on the notice page.
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(p.con.screen().at(r, 80).ch, ' ') << r;
}

// Function, cursor, Ctrl and Alt keys and printable characters pass the opening pages alike.
// Neither key is typed into the design, and the third key, x, is the first thing the editor
// receives.
TEST(StartUp, AnyKeyPassesEachOpeningPage) {
    const char* const firstKeys[] = {"<F1>",  "<Up>",    "a",     "<F10>",
                                     "<Esc>", "<Enter>", "<C-w>", "<A-Home>"};
    const char* const secondKeys[] = {"<F9>", "<Down>",  "<F2>", "<PgDn>",
                                      "\"",   "<A-Del>", " ",    "<F7>"};
    for (size_t i = 0; i < std::size(firstKeys); ++i) {
        Program p;
        p.run(std::string(firstKeys[i]) + secondKeys[i] + "x");
        // Title, notice, the editor (x typed), the end of the keys.
        ASSERT_EQ(p.waits.size(), 4u) << firstKeys[i] << secondKeys[i];
        // Only the x reached row 1; the cursor moved on from column 1 to column 2.
        EXPECT_EQ(p.ed.doc.ScreenLines.row(1).substr(0, 2), "x ") << firstKeys[i] << secondKeys[i];
        for (int r = 2; r <= 24; ++r) EXPECT_EQ(p.ed.doc.ScreenLines.row(r), blankRow());
        EXPECT_EQ(p.con.rowText(25), kEditorRow25);
        EXPECT_EQ(std::make_pair(p.ed.CursorRow, p.ed.CursorCol), std::make_pair(1, 2));
        EXPECT_FALSE(p.ended);
    }
}

// Each case starts the console at foreground 2, background 0, border 5. A COLOR display changes
// them, a MONO one keeps them. The first loop checks the colours after F10 and "y" end the
// program; the second stops after "ab", while the editor still waits for a key.
TEST(StartUp, ColoursAreSetOnlyOnAColourDisplay) {
    struct Case {
        const char* kind;
        int fgInEditor, borderInEditor, fgAtEnd, borderAtEnd;
    };
    const Case cases[] = {
        {"COLOR", 3, 12, 8, 0},  // cyan on black, light red border; dark grey at the end
        {"MONO", 2, 5, 2, 5},    // left as they were
    };
    for (const auto& c : cases) {
        Program p;
        p.con.SetColor(2, 0, 5);
        p.ed.DisplayKind = c.kind;
        // "ab" passes the title and notice pages. F10 asks the exit question and "y" ends the
        // program, so waits[2] is the editor just before F10.
        p.run("ab<F10>y<Enter>");
        ASSERT_TRUE(p.ended) << c.kind;
        ASSERT_GE(p.waits.size(), 3u);
        // In the editor, just before F10.
        EXPECT_EQ(p.waits[2][25], kEditorRow25);
        EXPECT_EQ(p.con.screen().at(1, 1).fg, c.fgAtEnd) << c.kind;
        EXPECT_EQ(p.con.screen().border, c.borderAtEnd) << c.kind;
        EXPECT_EQ(p.con.screen().at(1, 1).bg, 0) << c.kind;
    }
    // The colours while the editor runs.
    for (const auto& c : cases) {
        Program p;
        p.con.SetColor(2, 0, 5);
        p.ed.DisplayKind = c.kind;
        p.run("ab");
        EXPECT_EQ(p.con.screen().at(1, 1).fg, c.fgInEditor) << c.kind;
        EXPECT_EQ(p.con.screen().border, c.borderInEditor) << c.kind;
    }
}

// The prompt "Have You Saved (Y/N):" is 21 characters. It starts at column 31, inside the box edge
// at column 30, so it ends at column 51 and the cursor waits for the answer at column 52.
TEST(Exit, AsksWhetherTheDesignWasSavedInABox) {
    Rig rig;
    rig.design({"unsaved design"}).at(4, 4).keys("<F10>");
    EXPECT_EQ(rig.screenRow(21), spaces(29) + "┌───────────────────────────┐");
    EXPECT_EQ(rig.screenRow(22), spaces(29) + "│Have You Saved (Y/N):      │");
    EXPECT_EQ(rig.screenRow(23), spaces(29) + "└───────────────────────────┘");
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(22, 52));
    EXPECT_EQ(std::make_pair(rig.con.screen().scanStart, rig.con.screen().scanEnd),
              std::make_pair(6, 7));
    // rig.row reads the design, not the display, so it still holds the text under the box.
    EXPECT_EQ(rig.row(1), "unsaved design");  // the box is drawn over the display only
}

// "yes" and an empty answer count as no, like "n". After the answer's Enter comes the file name
// prompt, and a second Enter cancels it. The z then goes to row 2, column 1, where the cursor was
// put.
TEST(Exit, OnlyYOrCapitalYEndsTheProgramAnythingElseOpensTheSave) {
    struct Case {
        const char* answer;
        bool ends;
    };
    const Case cases[] = {{"y", true},  {"Y", true},    {"n", false},
                          {"N", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        Rig rig;
        rig.design({"unsaved design"}).at(2, 1);
        std::vector<Rows> waits;
        rig.backend.onWait = [&] { waits.push_back(displayRows(rig.con)); };
        // After a non-yes answer the file name is asked; Enter alone cancels the save.
        rig.keys(std::string("<F10>") + c.answer + "<Enter><Enter>z");
        EXPECT_EQ(rig.exited, c.ends) << c.answer;
        if (c.ends) continue;
        bool asked = false;
        // The prompt is searched for at every wait, because display row 22 is redrawn once the
        // save is cancelled.
        for (const Rows& w : waits) asked = asked || w[22].find("│Filename:") != std::string::npos;
        EXPECT_TRUE(asked) << c.answer;
        EXPECT_EQ(rig.row(1), "unsaved design") << c.answer;
        EXPECT_EQ(rig.row(2), "z") << c.answer;  // the editor goes on
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.answer;
        EXPECT_EQ(rig.con.rowText(25), kEditorRow25) << c.answer;
    }
}

// F8 switches the label to TEXT before F9 opens the notice page. F7 pressed there runs as a
// trapped key and the page keeps waiting. The restart brings back GRPH, the cursor at (1,1) and
// all 25 traps, but keeps the user's box characters.
TEST(Restart, NoticePageWaitsWithTheTrapKeysInForceThenStartsAfresh) {
    Rig rig;
    rig.design({"old design"}).at(5, 10);
    rig.ed.boxes.UserBoxChars = BoxSet{"a", "b", "c", "d", "e", "f"};
    std::vector<Rows> waits;
    rig.backend.onWait = [&] { waits.push_back(displayRows(rig.con)); };
    rig.keys("<F8><F9><F7><Down>x");
    // Waits: F8, F9, notice page (F7), old design redrawn (Down), still waiting (x), end.
    ASSERT_EQ(waits.size(), 6u);
    const Rows& notice = waits[2];
    EXPECT_NE(notice[4].find("MIT licence"), std::string::npos);
    EXPECT_EQ(notice[22], padded(spaces(35) + "Thank You,", 80));
    EXPECT_EQ(notice[24], spaces(80));
    EXPECT_EQ(notice[25],
              "1Help   2File   3Char   4Prog   5Xing   6Draw   7Redraw 8TEXT   9Init   10Exit  ");
    EXPECT_EQ(Rig::trimmed(waits[3][1]), "old design");  // F7 ran and the wait went on
    // The untrapped key ended the wait without being typed, and the editor started afresh.
    EXPECT_TRUE(rig.designBlank());
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 1));
    EXPECT_EQ(rig.con.label(8), "GRPH");
    EXPECT_EQ(rig.ed.F8Label(), "GRPH");
    EXPECT_EQ(rig.ed.boxes.UserBoxChars, (BoxSet{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << n;
}

// Each case puts "bottom row" on design row 24 and the cursor on row 1 at the given column.
// waits[1] is the notice page after F9, and "Thank You," must land on row 22 in every case.
TEST(Restart, NoticePageBeginsOnANewRowUnlessTheCursorIsInColumnOneOrTwo) {
    struct Case {
        int col;
        bool bottomRowKept;  // no new row: the page fits in rows 1 to 23 without scrolling
    };
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {80, false}};
    for (const auto& c : cases) {
        Rig rig;
        rig.design({"bottom row"}, 24).at(1, c.col);
        std::vector<Rows> waits;
        rig.backend.onWait = [&] { waits.push_back(displayRows(rig.con)); };
        rig.keys("<F9>");
        ASSERT_EQ(waits.size(), 2u);
        EXPECT_EQ(Rig::trimmed(waits[1][24]), c.bottomRowKept ? "bottom row" : "") << c.col;
        EXPECT_EQ(waits[1][22], padded(spaces(35) + "Thank You,", 80)) << c.col;
    }
}

// Each test runs with a fresh mkdtemp directory as its working directory, so files named without a
// path land there. TearDown restores the old working directory before removing the scratch one, so
// the process is not left in a deleted directory.
class StartupFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "glyph-start-XXXXXX").string();
        // mkdtemp fills in the X's of tmpl in place, so dir_ is taken from tmpl after the check. A
        // fatal failure here skips the test body.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

// The file is "hello", CR LF, an empty line, then 90 w's with no line end. Row 1 is padded to 80
// columns and row 3 keeps only the first 80 w's. No bell means the load raised no complaint.
TEST_F(StartupFileTest, NamedFileIsLoadedOnceThePagesArePassed) {
    std::ofstream(dir_ / "a-long-file-name.scr", std::ios::binary) << "hello\r\n\r\n"
                                                                   << std::string(90, 'w');
    Program p;
    p.ed.StartupFile = (dir_ / "a-long-file-name.scr").string();
    p.run("ab");
    EXPECT_EQ(p.ed.doc.ScreenLines.row(1), "hello" + spaces(75));
    EXPECT_EQ(p.ed.doc.ScreenLines.row(2), spaces(80));
    EXPECT_EQ(p.ed.doc.ScreenLines.row(3), std::string(80, 'w'));
    for (int r = 4; r <= 24; ++r) EXPECT_EQ(p.ed.doc.ScreenLines.row(r), blankRow());
    EXPECT_EQ(p.waits.back()[1], "hello" + spaces(75));
    EXPECT_EQ(p.waits.back()[25], kEditorRow25);
    EXPECT_EQ(p.backend.bells, 0);
    // F9 starts from an empty design, not from the file again.
    Program q;
    q.ed.StartupFile = p.ed.StartupFile;
    q.run("ab<F9>x");
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(q.ed.doc.ScreenLines.row(r), blankRow());
}

// The name is longer than the file box. "ab" pass the opening pages, "hi" is typed, Alt-S saves
// and "!" comes afterwards. The file therefore holds "hi" and the design "hi!". A clock past 0
// shows that the confirmation was timed.
TEST_F(StartupFileTest, MissingFileIsANewDesignThatAltSSavesUnderItsLongName) {
    const std::string name = "a name far longer than the file box takes.scr";
    Program p;
    p.ed.StartupFile = name;
    p.run("abhi<A-s>!");
    EXPECT_EQ(p.backend.bells, 0);
    EXPECT_EQ(p.ed.doc.CurrentFile, name);
    std::ifstream in(dir_ / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1968u);
    EXPECT_EQ(bytes.substr(0, 4), "hi  ");
    // The confirmation came and went: the design and the soft-key line as they were.
    EXPECT_GT(p.backend.clockMs, 0);
    EXPECT_EQ(p.waits.back()[1], padded("hi!", 80));
    EXPECT_EQ(p.waits.back()[22], spaces(80));
    EXPECT_EQ(p.waits.back()[25], kEditorRow25);
}

// A directory named as the start-up file exists but cannot be read as a design. The result is one
// bell and 4000 ms on the clock, then an empty design into which z is typed.
TEST_F(StartupFileTest, FileThatExistsButCannotBeReadSaysSoAndStartsEmpty) {
    fs::create_directory(dir_ / "adir");
    Program p;
    p.ed.StartupFile = "adir";
    p.run("abz");
    EXPECT_EQ(p.backend.bells, 1);
    EXPECT_EQ(p.backend.clockMs, 4000);
    EXPECT_EQ(p.ed.doc.ScreenLines.row(1).substr(0, 2), "z ");
    EXPECT_EQ(p.waits.back()[22], spaces(80));  // the message is gone with the redraw
    EXPECT_EQ(p.waits.back()[25], kEditorRow25);
}

// "n" turns the exit into a save. The file name is typed at the prompt and the "!" that follows
// reaches the design only after the save, so the file has "hi  " and the design "hi! ".
TEST_F(StartupFileTest, ExitAnsweredNoSavesAndTheProgramGoesOn) {
    Program p;
    p.run("abhi<F10>n<Enter>kept.scr<Enter>!");
    EXPECT_FALSE(p.ended);
    std::ifstream in(dir_ / "kept.scr", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1968u);
    EXPECT_EQ(bytes.substr(0, 4), "hi  ");
    EXPECT_EQ(p.ed.doc.ScreenLines.row(1).substr(0, 4), "hi! ");
}

}  // namespace
}  // namespace glyph::test
