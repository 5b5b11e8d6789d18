// The file menu: its keys, screen-file save and load, the directory listing, the help
// page, refused saves, and the program-code output of F4.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "console/text_file.h"
#include "files/file_output.h"
#include "files/rescue.h"
#include "saved_text.h"

namespace glyph::test {
namespace {

namespace fs = std::filesystem;

// Every test here runs in a fresh scratch directory of its own.
class FileMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Remembers the starting directory so TearDown can leave the scratch directory before
        // deleting it.
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "glyph-files-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the template lives in a
        // writable std::string and why dir_ is read back from it afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // Widens the new directory's permissions so that the child process in asOrdinaryUser,
        // which runs under another user id, can still enter it and read what is there.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        // Every relative file name in the tests, typed or checked, resolves inside the scratch
        // directory from here on.
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The working directory is restored first, because the scratch directory is about to be
        // removed.
        fs::current_path(old_);
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(dir_, ec)) {
            // Some tests take write or other permission away from files and directories; adding
            // owner_all back keeps the existing bits and lets remove_all descend into and delete
            // them. The error_code overloads keep failures here from throwing during teardown.
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(dir_, ec);
    }
    fs::path old_, dir_;
};

// Reads a file's bytes unchanged, CR LF pairs included, so tests can compare them byte for byte; a
// file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const fs::path& p, const std::string& bytes) {
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before the caller goes on.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> filesHere() {
    std::vector<std::string> names;
    // Collects the bare names of every entry in the working directory, directories included.
    for (auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    // directory_iterator has no defined order, so the names are sorted to make the result
    // comparable with an expected list.
    std::sort(names.begin(), names.end());
    return names;
}

// `n` cells of display row `row` from column `col`, as UTF-8.
std::string cells(const Console& con, int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c)
        bytes.push_back(static_cast<char>(con.screen().at(row, c).ch));
    return cp437::toUtf8(bytes);
}

std::string padded(std::string s, size_t n) {
    // resize either pads with blanks or cuts the string down to exactly n characters.
    s.resize(n, ' ');
    return s;
}

// Display rows 1..25 (UTF-8, trailing blanks kept) each time the program waits for a key.
struct Snapshots {
    // Index 0 of each array stays empty, so a row can be looked up by its display row number 1 to
    // 25.
    std::vector<std::array<std::string, 26>> at;
    std::vector<std::string> label2;
    explicit Snapshots(Rig& rig) {
        // The hook captures this, so a Snapshots must stay where it was built for as long as the
        // rig can still wait; the tests keep it as a local next to the rig.
        rig.backend.onWait = [this, &rig] {
            std::array<std::string, 26> rows;
            for (int r = 1; r <= 25; ++r) rows[static_cast<size_t>(r)] = rig.con.rowText(r);
            at.push_back(rows);
            label2.push_back(rig.con.label(2));
        };
    }
};

// The file menu's bottom row: 80 columns, with labels only on keys 1 to 4 and 10.
const std::string kMenuRow25 =
    "1Help   2Save   3Load   4Dir    5       6       7       8       9       10Main  ";
const std::string kEditorRow25 =
    "1Help   2File   3Char   4Prog   5Xing   6Draw   7Redraw 8GRPH   9Init   10Exit  ";

TEST_F(FileMenuTest, MenuShowsItsLabelsAndEnablesOnlyItsKeys) {
    Rig rig;
    rig.design({"keep this", "and this"}).at(2, 5).keys("<F2>");
    EXPECT_EQ(rig.con.rowText(25), kMenuRow25);
    for (int n = 1; n <= 25; ++n) {
        // The menu must enable exactly the keys it labels, F1 to F4 and F10, and leave the other
        // 20 trap numbers off.
        bool own = n <= 4 || n == 10;
        EXPECT_EQ(rig.con.trapEnabled(n), own) << "trap key " << n;
    }
    EXPECT_TRUE(rig.displayMatchesDesign());  // the menu draws nothing on rows 1 to 24
    EXPECT_EQ(rig.cursor(), std::make_pair(2, 5));
    EXPECT_EQ(rig.backend.waits, 2);  // the menu blocks for its keys: one wait per key
}

TEST_F(FileMenuTest, MainHandsBackAndTypedAheadKeysReachTheEditor) {
    Rig rig;
    rig.design({"keep this"}).at(3, 1);
    rig.backend.type("<F2>");
    rig.backend.typeAhead("<F10>ab");
    rig.drive();
    EXPECT_EQ(rig.row(1), "keep this");
    // Typing "ab" at row 3, column 1 shows the typed-ahead keys went into the design after F10
    // left the menu.
    EXPECT_EQ(rig.row(3), "ab");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(rig.con.trapEnabled(n)) << n;
    // Leaving the menu with Main must not write any file.
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

TEST_F(FileMenuTest, SaveWritesTheTwentyFourRowsExactly) {
    Rig rig;
    rig.design({"Menu", "", "╔═╗ trailing blanks stay   "});
    // Row 24 fills all 80 columns, so the check below also covers the last cell of the file.
    rig.setRow(24, std::string(79, '-') + "|");
    rig.at(5, 7).keys("<F2><F2>design.scr<Enter>");
    std::string bytes = slurp("design.scr");
    // 24 rows of 80 characters plus CR LF each: 24 × 82 = 1968 bytes.
    ASSERT_EQ(bytes.size(), 1968u);
    EXPECT_EQ(bytes, rig.ed.doc.ScreenLines.screenFileBytes());
    // Row 1 is padded with blanks to 80 columns, then CR LF, 82 bytes in all.
    EXPECT_EQ(bytes.substr(0, 82), "Menu" + std::string(76, ' ') + "\r\n");
    // Row 3 begins at offset 2 × 82 = 164; its three box characters must take one byte each in the
    // file, not their UTF-8 length.
    EXPECT_EQ(bytes.substr(164, 3), "\xc9\xcd\xbb");
    // The last row begins at 1968 − 82 = 1886 and keeps its 80th character, the bar.
    EXPECT_EQ(bytes.substr(1968 - 82), std::string(79, '-') + "|\r\n");
    // The design is redrawn, the cursor kept, and the editor has its keys again.
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.cursor(), std::make_pair(5, 7));
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
    // Only the named file is left, so any temporary used while saving must have been renamed or
    // removed.
    EXPECT_EQ(filesHere(), std::vector<std::string>{"design.scr"});  // no temporary left
}

TEST_F(FileMenuTest, FileNameLimits) {
    struct Case {
        const char* typed;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"abcdefghijkl<Enter>", {"abcdefghijkl"}},
        {"abcdefghijklm<Enter>x.scr<Enter>", {"x.scr"}},  // 13 characters: asked again
        {"<Enter>", {}},                                  // empty: nothing written
        {"   padded.scr   <Enter>", {"padded.scr"}},
        // Twelve characters of the display's code page, however many bytes the file
        // system's name takes.
        {"ééééééééééé1<Enter>", {"ééééééééééé1"}},
    };
    for (const auto& c : cases) {
        // The fixture is set up once for the whole test, not once per case, so each case empties
        // the directory before it checks which files exist.
        for (const auto& name : filesHere()) fs::remove(name);
        Rig rig;
        // Every case ends with the editor in charge and the cursor still at row 9, column 9.
        rig.design({"x"}).at(9, 9).keys(std::string("<F2><F2>") + c.typed);
        EXPECT_EQ(filesHere(), c.files) << c.typed;
        EXPECT_EQ(rig.cursor(), std::make_pair(9, 9));
        EXPECT_TRUE(rig.displayMatchesDesign());
        EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
    }
}

TEST_F(FileMenuTest, TooLongNameDrawsTheBoxAgainBlankingTheAnswer) {
    Rig rig;
    rig.keys("<F2><F2>abcdefghijklm<Enter>");
    // After a rejected name the box on rows 21 to 23, columns 30 to 58, is drawn again with the
    // answer area blank.
    EXPECT_EQ(cells(rig.con, 21, 30, 29), "┌───────────────────────────┐");
    EXPECT_EQ(cells(rig.con, 22, 30, 29), "│Filename:                  │");
    EXPECT_EQ(cells(rig.con, 23, 30, 29), "└───────────────────────────┘");
    // The console cursor waits in column 40, the first cell after the nine-character prompt
    // starting at column 31.
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(22, 40));
    EXPECT_EQ(std::make_pair(rig.con.screen().scanStart, rig.con.screen().scanEnd),
              std::make_pair(6, 7));
}

TEST_F(FileMenuTest, SavedDesignLoadsBackExactlyInAnotherRun) {
    Rig first;
    first.design({"╔════════╗  top", "║ Menu   ║", "╚════════╝", "", "░▒▓█ 80 columns:"});
    // A full row of 80 characters and a row whose last cell holds the only letter check that no
    // column is lost between save and load.
    first.setRow(12, std::string(80, 'W'));
    first.setRow(24, "last row" + std::string(71, ' ') + "Z");
    first.keys("<F2><F2>round.scr<Enter>");

    Rig second;
    // The second rig starts from a different design and cursor, so an equal design afterwards can
    // only come from the file.
    second.design({"something else entirely"}).at(8, 8).keys("<F2><F3>round.scr<Enter>");
    EXPECT_EQ(second.ed.doc.ScreenLines, first.ed.doc.ScreenLines);
    // A load puts the editor's cursor at row 1, column 1 whatever it was before.
    EXPECT_EQ(second.cursor(), std::make_pair(1, 1));
    EXPECT_TRUE(second.displayMatchesDesign());
    EXPECT_EQ(second.con.rowText(25), kEditorRow25);
    EXPECT_EQ(second.backend.bells, 0);
}

TEST_F(FileMenuTest, LoadIsLenient) {
    struct Case {
        const char* what;
        std::string bytes;
        // Each expected row is padded to 80 columns before it is compared.
        std::vector<std::string> rows;  // rows from 1 on; all later rows are blank
    };
    std::string thirty, hundred;
    std::vector<std::string> thirtyRows, hundredRows;
    for (int i = 1; i <= 30; ++i) {
        thirty += "line " + std::to_string(i) + "\r\n";
        // Only the first 24 of the 30 file lines are expected in the design; the rest are ignored.
        if (i <= 24) thirtyRows.push_back("line " + std::to_string(i));
    }
    for (char c : std::string("abc")) {
        // Each 100-character line is expected to be cut to its first 80 characters.
        hundred += std::string(100, c) + "\r\n";
        hundredRows.push_back(std::string(80, c));
    }
    const Case cases[] = {
        {"three short lines", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"long lines are cut", hundred, hundredRows},
        {"thirty lines", thirty, thirtyRows},
        {"empty file", "", {}},
        {"lone line feed is a character", "a\nb\r\nc", {"a\nb", "c"}},
        {"carriage return after a lone line feed", "a\n\rb\rc\r", {"a\n\rb", "c"}},
        {"bytes 0 are dropped", std::string("ab\0c\r\n", 6), {"abc"}},
        {"byte 26 ends the file",
         "one\r\nab\x1a"
         "cd\r\nmore\r\n",
         {"one", "ab"}},
        {"last line without line end", "x\r\ny", {"x", "y"}},
        {"carriage return as last byte", "x\r", {"x"}},
        {"empty lines", "x\r\r\ny\r\n", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        spit("in.scr", c.bytes);
        Rig rig;
        // Every row starts out non-blank, so a row the file does not fill must be cleared by the
        // load for the blank expectation to hold.
        for (int r = 1; r <= 24; ++r) rig.setRow(r, "old design row");
        rig.ed.RedrawScreen();
        rig.at(7, 9).keys("<F2><F3>in.scr<Enter>");
        for (int r = 1; r <= 24; ++r) {
            size_t i = static_cast<size_t>(r - 1);
            // Rows past the end of a case's list are expected to be blank, as 80 spaces.
            std::string expected = padded(i < c.rows.size() ? c.rows[i] : "", 80);
            EXPECT_EQ(rig.ed.doc.ScreenLines.row(r), expected) << c.what << ", row " << r;
        }
        EXPECT_EQ(rig.cursor(), std::make_pair(1, 1)) << c.what;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.what;
        EXPECT_EQ(rig.backend.bells, 0) << c.what;
    }
}

// A backend that also keeps what the display showed during each timed pause.
struct PauseBackend : VirtualBackend {
    // Raw cell codes of row 22 as they stood at each timed pause, one entry per pause, in order.
    std::vector<std::string> row22;  // code page 437
    void pause(const Screen& screen, int ms) override {
        std::string bytes;
        // Copies the row before the pause runs, because whatever was shown during the pause may
        // already be drawn over by the time the test looks.
        for (int c = 1; c <= 80; ++c) bytes.push_back(static_cast<char>(screen.at(22, c).ch));
        row22.push_back(bytes);
        // Delegates to the base backend, whose clockMs total the tests compare against.
        VirtualBackend::pause(screen, ms);
    }
};

// The editor on a backend that records pauses, started and driven as Rig does.
struct PauseRig {
    PauseBackend backend;
    Console con{backend};
    Editor ed{con};
    PauseRig() {
        ed.InitEditorState();
        ed.InstallKeyTable();
        ed.NoteFreshStart(true);
    }
    PauseRig& keys(std::string_view notation) {
        backend.type(notation);
        try {
            // Driving ends by the ScriptEnd exception; catching it lets keys() return the rig, so
            // key strings can be fed in several calls on the same editor.
            ed.EditorLoop();
        } catch (const ScriptEnd&) {
        }
        return *this;
    }
    bool displayMatchesDesign() const {
        for (int r = 1; r <= 24; ++r) {
            for (int c = 1; c <= 80; ++c) {
                // Compares every cell code of rows 1 to 24 with the design cell, leaving row 25
                // and the cursor out.
                if (con.screen().at(r, c).ch != ed.doc.ScreenLines.at(r, c)) return false;
            }
        }
        return true;
    }
};

// A design with a different letter on every row, so a stray echo anywhere shows.
void fillDesign(PauseRig& rig) {
    for (int r = 1; r <= 24; ++r) {
        // Row r holds the letter 'A' + r, so row 1 is all B and row 24 all Y.
        rig.ed.doc.ScreenLines.setRow(r, std::string(80, static_cast<char>('A' + r)));
    }
    // The cursor is set before the redraw, and the tests later check that it ends up back at row
    // 4, column 6.
    rig.ed.CursorRow = 4;
    rig.ed.CursorCol = 6;
    rig.ed.RedrawScreen();
}

// True when every display cell of rows 1..24 outside the question box shows the design.
bool designAroundTheBox(const PauseRig& rig) {
    for (int r = 1; r <= 24; ++r) {
        for (int c = 1; c <= 80; ++c) {
            // The question box covers rows 21 to 23, columns 30 to 58, 29 cells wide; only cells
            // outside it must keep showing the design.
            const bool inBox = r >= 21 && r <= 23 && c >= 30 && c <= 58;
            if (!inBox && rig.con.screen().at(r, c).ch != rig.ed.doc.ScreenLines.at(r, c)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(FileMenuTest, LongAnswersScrollInsideTheQuestionBox) {
    // Forty characters are more than either prompt leaves room for in the box, so the answer has
    // to scroll.
    const std::string typed = "a-forty-character-name-for-the-file.scr!";
    ASSERT_EQ(typed.size(), 40u);
    struct Case {
        const char* open;
        const char* prompt;
        std::string shown;  // the last characters of the answer, up to column 57
        bool nameRefused;   // the answer was a file name: refused, and the box says why
    };
    const Case cases[] = {
        {"<F2><F2>", "Filename:", typed.substr(40 - 17), true},
        {"<F10>", "Have You Saved (Y/N):", typed.substr(40 - 5), false},
    };
    for (const Case& c : cases) {
        // The answer typed, not yet entered.
        {
            PauseRig rig;
            fillDesign(rig);
            bool aroundKept = true;
            // Checked at every wait, so a single wait that shows anything other than the design
            // outside the box is enough to fail the test.
            rig.backend.onWait = [&] { aroundKept = aroundKept && designAroundTheBox(rig); };
            rig.keys(c.open + typed);
            EXPECT_EQ(cells(rig.con, 22, 30, 29), "│" + padded(c.prompt + c.shown, 27) + "│")
                << c.open;
            // Both prompts end with the console cursor at row 22, column 57, the last interior
            // cell of the box.
            EXPECT_EQ(std::make_pair(rig.con.screen().cursorRow, rig.con.screen().cursorCol),
                      std::make_pair(22, 57))
                << c.open;
            EXPECT_TRUE(aroundKept) << c.open;
        }
        // Entered: a file name this long is refused, the box says why for a moment and asks
        // again; the exit question takes it as "not yes" and asks for a name to save under.
        PauseRig rig;
        fillDesign(rig);
        bool aroundKept = true;
        rig.backend.onWait = [&] { aroundKept = aroundKept && designAroundTheBox(rig); };
        rig.keys(c.open + typed + "<Enter>kept.scr<Enter>");
        std::vector<std::string> paused;
        for (const std::string& row : rig.backend.row22) {
            // Offset 29, length 29, is columns 30 to 58 of row 22, the whole width of the box.
            paused.push_back(cp437::toUtf8(row.substr(29, 29)));
        }
        EXPECT_EQ(paused, c.nameRefused ? std::vector<std::string>{"│Name longer than 12 chars  │"}
                                        : std::vector<std::string>{})
            << c.open;
        EXPECT_EQ(rig.backend.bells, c.nameRefused ? 1 : 0) << c.open;
        // A refused name pauses 1500 ms in all; the exit question pauses for nothing.
        EXPECT_EQ(rig.backend.clockMs, c.nameRefused ? 1500 : 0) << c.open;
        EXPECT_TRUE(aroundKept) << c.open;
        EXPECT_EQ(filesHere(), std::vector<std::string>{"kept.scr"}) << c.open;
        EXPECT_EQ(slurp("kept.scr"), rig.ed.doc.ScreenLines.screenFileBytes()) << c.open;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.open;
        // The editor's own cursor is expected back at the row 4, column 6 that fillDesign set.
        EXPECT_EQ(std::make_pair(rig.ed.CursorRow, rig.ed.CursorCol), std::make_pair(4, 6));
        fs::remove("kept.scr");
    }
}

TEST_F(FileMenuTest, ProgramCodeLongAnswersStayOnTheirRows) {
    // 4 + 60 + 8 = 72 characters, more than any answer field on the page holds.
    const std::string begin = "REM " + std::string(60, '=') + " the end";  // 72 characters
    struct Case {
        std::string keys;  // the answers before the file name
        std::vector<std::pair<int, std::string>> rows;  // page rows when the name is asked
        std::string firstLine;                          // the file's first line
    };
    const Case cases[] = {
        {"y<Enter>" + std::string(30, '0') + "1000<Enter>10<Enter>" + begin +
             "<Enter><Enter>n<Enter>",
         {{5, "    Number Lines (y/n):y     Start Number:001000 Increment:10"},
          {6, ""},
          {8, "    Begin Lines with:" + begin.substr(72 - 58)},
          {9, "    End Lines with:"},
          {10, ""}},
         " 1000 " + begin + std::string(79, 'B')},
        {std::string(70, 'n') + "<Enter>" + "<Enter><Enter>" + std::string(50, 'y') + "<Enter>",
         {{5, "    Number Lines (y/n):" + std::string(56, 'n')},
          {6, ""},
          {7, "    DO NOT ENTER QUOTES for the following 2 questions"},
          {11, "    Does Screen Line Need to be Quoted (y/n):" + std::string(34, 'y')},
          {12, ""}},
         std::string(79, 'B')},
    };
    for (const Case& c : cases) {
        PauseRig rig;
        fillDesign(rig);
        std::array<std::string, 26> page;
        bool asked = false;
        rig.backend.onWait = [&] {
            // Takes the page once, at the first wait where row 22 shows the file-name box, and
            // ignores every later wait.
            if (asked || rig.con.rowText(22).find("│Filename:") == std::string::npos) return;
            asked = true;
            for (int r = 1; r <= 25; ++r) page[static_cast<size_t>(r)] = rig.con.rowText(r);
        };
        rig.keys("<F4>" + c.keys + "code.bas<Enter>");
        for (const auto& [r, text] : c.rows) {
            EXPECT_EQ(Rig::trimmed(page[static_cast<size_t>(r)]), text) << c.keys << " row " << r;
        }
        const std::string bytes = slurp("code.bas");
        // The file's first line is everything before the first CR LF.
        EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.firstLine) << c.keys;
        EXPECT_TRUE(rig.displayMatchesDesign()) << c.keys;
        fs::remove("code.bas");
    }
}

TEST_F(FileMenuTest, LoadOfAFileThatCannotBeReadShowsNonExistantFile) {
    fs::create_directory("sub");
    // A missing file, a directory, a device and a path through a missing directory are expected to
    // end the same way.
    const char* names[] = {"nothing.scr", "sub", "/dev/zero", "no/such/dir"};
    for (const char* name : names) {
        PauseRig rig;
        rig.ed.doc.ScreenLines.setRow(1, padded("keep", 80));
        rig.ed.CursorRow = 3;
        rig.ed.CursorCol = 3;
        rig.ed.RedrawScreen();
        rig.keys(std::string("<F2><F3>") + name + "<Enter>");
        // Exactly one timed pause, and row 22 during it names the failure.
        ASSERT_EQ(rig.backend.row22.size(), 1u) << name;
        EXPECT_EQ(cp437::toUtf8(rig.backend.row22[0].substr(29, 18)), "│Non-Existant File") << name;
        EXPECT_EQ(rig.backend.bells, 1) << name;
        // The failed load rings once and pauses 4000 ms.
        EXPECT_EQ(rig.backend.clockMs, 4000) << name;
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(1), padded("keep", 80)) << name;
        // Even a failed load is expected to move the cursor home.
        EXPECT_EQ(std::make_pair(rig.ed.CursorRow, rig.ed.CursorCol), std::make_pair(1, 1)) << name;
        EXPECT_TRUE(rig.displayMatchesDesign()) << name;
        // The editor, not the menu, has the keyboard.
        rig.keys("z");
        // With the cursor at row 1, column 1, typing z overwrites the k of "keep".
        EXPECT_EQ(rig.ed.doc.ScreenLines.row(1).substr(0, 4), "zeep") << name;
        EXPECT_EQ(rig.con.rowText(25), kEditorRow25) << name;
    }
}

TEST_F(FileMenuTest, CancelledLoadKeepsTheDesignAndHomesTheCursor) {
    Rig rig;
    // An empty name at the load prompt cancels the load.
    rig.design({"keep this", "and this"}).at(7, 9).keys("<F2><F3><Enter>");
    EXPECT_EQ(rig.row(1), "keep this");
    EXPECT_EQ(rig.row(2), "and this");
    EXPECT_TRUE(rig.displayMatchesDesign());
    // Every load, also a cancelled one, leaves the cursor on row 1, column 1.
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 1));
    EXPECT_EQ(rig.consoleCursor(), std::make_pair(1, 1));
    EXPECT_TRUE(rig.con.screen().cursorVisible);
    EXPECT_EQ(rig.backend.bells, 0);
    EXPECT_EQ(rig.backend.clockMs, 0);
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
    rig.keys("z");
    EXPECT_EQ(rig.row(1), "zeep this");
}

// Runs `body` as an ordinary user: when the tests run as root, in a child process that
// gave up root first, so file permissions bite. Returns what `body` returned.
std::string asOrdinaryUser(const std::function<std::string()>& body) {
    // Without root, permission checks already apply, so body runs in this process.
    if (geteuid() != 0) return body();
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    // Dropping root cannot be undone in the process, so it is done in a forked child that hands
    // its result back through the pipe.
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = "could not drop root";
        // The group id is changed before the user id, because after setuid gives up root the
        // process can no longer change its group.
        if (setgid(65534) == 0 && setuid(65534) == 0) out = body();
        ssize_t written = write(fds[1], out.data(), out.size());
        // _exit leaves the child without running exit handlers or flushing stdio buffers copied
        // from the parent; its status tells whether the whole result was written.
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    // The parent closes its write end so read sees end of file once the child closes its own.
    close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Reaps the child; the exit status is not examined and only the piped text is returned.
    waitpid(pid, &status, 0);
    return out;
}

TEST_F(FileMenuTest, RefusedSaveShowsWhyAndKeepsTheOldFile) {
    fs::create_directory("adir");
    fs::create_directory("rw");
    // Everyone may write in rw, so only old.scr's read-only mode can stop the ordinary user
    // overwriting it.
    fs::permissions("rw", fs::perms::all);
    spit("rw/old.scr", "old protected file");
    fs::permissions("rw/old.scr",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory("ro");
    spit("ro/old.scr", "old file in a protected directory");
    // ro has no write bit for anyone, so the ordinary user can neither replace old.scr nor create
    // a file there.
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    struct Case {
        const char* keys;  // up to the file name
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"<F2><F2>", "adir", "Cannot save: is a directory"},
        {"<F2><F2>", "nodir/x.scr", "Cannot save: bad directory"},
        {"<F2><F2>", "rw/old.scr", "Cannot save: no permission"},
        {"<F2><F2>", "ro/old.scr", "Cannot save: no permission"},
        {"<F2><F2>", "ro/new.scr", "Cannot save: no permission"},
        {"<F10>n<Enter>", "ro/old.scr", "Cannot save: no permission"},
        {"<F4><Enter><Enter><Enter><Enter>", "ro/code.bas", "Cannot save: no permission"},
    };
    for (const auto& c : cases) {
        std::string outcome = asOrdinaryUser([&] {
            PauseRig rig;
            rig.ed.doc.ScreenLines.setRow(1, padded("precious design", 80));
            rig.ed.CursorRow = 4;
            rig.ed.CursorCol = 6;
            rig.ed.RedrawScreen();
            // Each case's keys end at the file name, and Enter submits it.
            rig.keys(std::string(c.keys) + c.name + "<Enter>");
            std::ostringstream out;
            out << (rig.backend.row22.empty() ? "no pause"
                                              : cp437::toUtf8(rig.backend.row22[0].substr(29, 29)))
                << "|bells " << rig.backend.bells << "|ms " << rig.backend.clockMs << "|redrawn "
                << rig.displayMatchesDesign() << "|cursor " << rig.ed.CursorRow << ","
                << rig.ed.CursorCol;
            // Right moves the cursor from row 4, column 6 to column 7, where the ! lands: row 4
            // becomes six blanks, the !, then a blank.
            rig.keys("<Right>!");  // the editor goes on with its own keys
            out << "|" << rig.ed.doc.ScreenLines.row(1).substr(0, 15) << "|"
                << rig.ed.doc.ScreenLines.row(4).substr(0, 8) << "|"
                << (rig.con.rowText(25) == kEditorRow25);
            return out.str();
        });
        std::string box = "│" + padded(c.message, 27) + "│";
        // Every case expects the message box during the one pause, one bell, 4000 ms, the design
        // redrawn, the cursor kept, row 1 untouched and the editor's labels back.
        EXPECT_EQ(outcome, box + "|bells 1|ms 4000|redrawn 1|cursor 4,6|precious design|      ! |1")
            << c.keys << c.name;
    }
    EXPECT_TRUE(fs::is_directory("adir"));
    EXPECT_EQ(slurp("rw/old.scr"), "old protected file");
    EXPECT_EQ(slurp("ro/old.scr"), "old file in a protected directory");
    std::vector<std::string> inRo;
    for (auto& e : fs::directory_iterator("ro")) inRo.push_back(e.path().filename().string());
    // Nothing, not even a temporary, may be left behind in ro after the refused saves.
    EXPECT_EQ(inRo, std::vector<std::string>{"old.scr"});
    EXPECT_FALSE(fs::exists("nodir"));
}

TEST_F(FileMenuTest, RefusalsCarryTheSystemsErrorNumberAndTheBoxNamesIt) {
    // The console's refusals keep their wording and say which error it was.
    fs::create_directory("adir");
    struct Refusal {
        std::function<void()> open;
        std::string message;
        int error;
    };
    const Refusal refusals[] = {
        {[] { TextFile::openOutput("nodir/x.scr"); },
         "Cannot save nodir/x.scr: " + std::string(std::strerror(ENOENT)), ENOENT},
        {[] { TextFile::openOutput("adir"); }, "Cannot save adir: it is a directory", EISDIR},
        {[] { TextFile::openInput("adir"); }, "Cannot open adir: it is a directory", EISDIR},
        {[] { TextFile::openInput("missing"); },
         "Cannot open missing: " + std::string(std::strerror(ENOENT)), ENOENT},
        {[] { TextFile::openInput(""); }, "Bad file name", 0},
    };
    for (const Refusal& r : refusals) {
        try {
            r.open();
            ADD_FAILURE() << "no refusal for " << r.message;
        } catch (const FileFailure& failure) {
            // The message is expected to match exactly, and the error number on the failure object
            // separately.
            EXPECT_EQ(std::string(failure.what()), r.message);
            EXPECT_EQ(failure.error, r.error) << r.message;
        }
    }
    // The box's words follow the number alone, whatever the message says.
    const std::pair<int, const char*> words[] = {
        {ENOSPC, "disk full"},     {EDQUOT, "disk full"},      {EFBIG, "disk full"},
        {EACCES, "no permission"}, {EPERM, "no permission"},   {EROFS, "read-only disk"},
        {ENOENT, "bad directory"}, {ENOTDIR, "bad directory"}, {EISDIR, "is a directory"},
        {EINVAL, "bad name"},      {ENAMETOOLONG, "bad name"}, {EILSEQ, "bad name"},
        {EIO, "disk error"},       {EBUSY, "file error"},      {0, "file error"},
    };
    for (const auto& [err, text] : words) {
        // Every failure here carries the ENOSPC wording, while the box words are expected to
        // follow only the number passed in.
        FileFailure failure("Cannot save x: " + std::string(std::strerror(ENOSPC)), err);
        EXPECT_EQ(fileFailureText("Cannot read", failure), std::string("Cannot read: ") + text)
            << err;
    }
}

TEST_F(FileMenuTest, DirectoryListsTheNamesSortedThenWaitsForAKey) {
    spit("b.txt", "abc");
    spit("a.scr", "");
    fs::create_directory("sub");
    Rig rig;
    rig.design({"design row"});
    rig.keys("<F2><F4>");
    // dir_ is the absolute path of the scratch directory, which is what the heading names.
    EXPECT_EQ(rig.screenRow(1), " Directory of " + dir_.string());
    EXPECT_EQ(rig.screenRow(2), "");
    const std::pair<const char*, const char*> entries[] = {
        {"a.scr", "0"}, {"b.txt", "3"}, {"sub", "<DIR>"}};
    for (int i = 0; i < 3; ++i) {
        std::string row = rig.screenRow(3 + i);
        // Compares the first six characters, the name padded with blanks.
        EXPECT_EQ(row.substr(0, 6), padded(entries[i].first, 6));
        // The last word of each row is the size in bytes, or <DIR> for a directory.
        EXPECT_EQ(row.substr(row.rfind(' ') + 1), entries[i].second);
    }
    EXPECT_EQ(rig.screenRow(6), "");
    // Two files and one directory are counted separately.
    EXPECT_EQ(rig.screenRow(7), "    2 file(s)   1 directories");
    EXPECT_EQ(rig.screenRow(25), "Strike a key when ready....");
}

TEST_F(FileMenuTest, DirectoryPausesAfterEachScreenfulAndSetsTheMenuUpAgain) {
    // Names f00 to f09 and f10 to f39 sort in the same order as their numbers.
    for (int i = 0; i < 40; ++i) spit((i < 10 ? "f0" : "f") + std::to_string(i), "");
    Rig rig;
    rig.design({"design row"}).at(2, 2);
    Snapshots snaps(rig);
    rig.keys("<F2><F4>x<Esc>y<F10>z");
    // Waits: F2, F4, first screenful (x), second screenful (Esc), menu again (y, F10),
    // editor again (z), end.
    ASSERT_EQ(snaps.at.size(), 8u);
    // The first page holds f00 to f20 on rows 3 to 23, 21 names, with the continue prompt on row
    // 24.
    const auto& first = snaps.at[2];
    EXPECT_EQ(Rig::trimmed(first[3]).substr(0, 3), "f00");
    EXPECT_EQ(Rig::trimmed(first[23]).substr(0, 3), "f20");
    EXPECT_EQ(Rig::trimmed(first[24]), "Press any key to continue . . .");
    EXPECT_EQ(Rig::trimmed(first[25]), "");
    // The second page holds f21 to f39 on rows 1 to 19, then the totals on row 21.
    const auto& second = snaps.at[3];
    EXPECT_EQ(Rig::trimmed(second[1]).substr(0, 3), "f21");
    EXPECT_EQ(Rig::trimmed(second[19]).substr(0, 3), "f39");
    EXPECT_EQ(Rig::trimmed(second[21]), "    40 file(s)   0 directories");
    EXPECT_EQ(Rig::trimmed(second[25]), "Strike a key when ready....");
    // After the key the design is back and the menu shows its labels again.
    const auto& menu = snaps.at[4];
    EXPECT_EQ(Rig::trimmed(menu[1]), "design row");
    EXPECT_EQ(menu[25], kMenuRow25);
    // The keys that closed the pages were dropped; "y", typed while the menu waited,
    // stayed queued for the editor, which F10 handed the keyboard back to.
    EXPECT_EQ(rig.row(1), "design row");
    // Row 2 still has its blank in column 1, then the queued y and the z typed after F10, from the
    // cursor at column 2.
    EXPECT_EQ(rig.row(2), " yz");
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
}

TEST_F(FileMenuTest, HelpPageIsDrawnOverTheDesign) {
    Rig rig;
    // Odd rows are o and even rows e, so any place where the design shows through the help page is
    // visible.
    for (int r = 1; r <= 24; ++r) rig.setRow(r, std::string(80, r % 2 ? 'o' : 'e'));
    rig.ed.RedrawScreen();
    rig.keys("<F2><F1>");
    // The design shows through in column 80 and round the prompt on row 24.
    expectScreen(rig, "file_help");
    // While the help page is up no trap key is enabled.
    for (int n = 1; n <= 25; ++n) EXPECT_FALSE(rig.con.trapEnabled(n)) << n;
    EXPECT_FALSE(rig.con.screen().cursorVisible);
}

TEST_F(FileMenuTest, OnlyTheSpaceBarClosesTheHelpPage) {
    Rig rig;
    rig.design({"design"});
    Snapshots snaps(rig);
    rig.keys("<F2><F1>x<Enter><F10><F2><Space>");
    // Waits: F2, F1, x, Enter, F10, F2, Space, end.
    ASSERT_EQ(snaps.at.size(), 8u);
    // rfind at position 0 tests that row 1 starts with the box corner, at waits 2 to 6, after F1,
    // x, Enter, F10 and F2: none of those keys closes the page.
    for (size_t i = 2; i <= 6; ++i) EXPECT_EQ(snaps.at[i][1].rfind("╔══", 0), 0u) << "wait " << i;
    EXPECT_EQ(rig.screenRow(1), "design");
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.con.rowText(25), kMenuRow25);  // back in the menu, which goes on waiting
    // After Space the menu is back with only F1 to F4 and F10 enabled.
    for (int n = 1; n <= 25; ++n) EXPECT_EQ(rig.con.trapEnabled(n), n <= 4 || n == 10) << n;
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
}

std::string withFrame(int k, const std::string& row) {
    // Line k gets number 1000 + 10 × (k − 1), so row 3 is numbered 1020 and row 24 1230.
    return " " + std::to_string(1000 + 10 * (k - 1)) + " PRINT\"" + row + "\"\r\n";
}

TEST_F(FileMenuTest, ProgramCodeWorkedExampleByteForByte) {
    Rig rig;
    rig.design({"Menu"});
    rig.setRow(2, std::string(79, '=') + "#");
    rig.ed.RedrawScreen();
    rig.at(6, 6);
    Snapshots snaps(rig);
    rig.keys("<F4>y<Enter>1000<Enter>10<Enter>PRINT<Enter><Enter>y<Enter>code.bas<Enter>");
    std::string expected =
        withFrame(1, "Menu" + std::string(75, ' ')) + withFrame(2, std::string(79, '='));
    for (int k = 3; k <= 24; ++k) expected += withFrame(k, std::string(79, ' '));
    EXPECT_EQ(slurp("code.bas"), expected);
    // " 1000 PRINT\"" is 12 characters, then 79 row characters and the closing quote: CR LF starts
    // at offset 92.
    EXPECT_EQ(expected.find("\r\n"), 92u);
    // The prompts as they stood when the file name was first asked.
    auto asked = std::find_if(snaps.at.begin(), snaps.at.end(), [](const auto& rows) {
        return rows[22].find("│Filename:") != std::string::npos;
    });
    ASSERT_NE(asked, snaps.at.end());
    const auto& page = *asked;
    EXPECT_EQ(Rig::trimmed(page[5]),
              "    Number Lines (y/n):y     Start Number:1000   Increment:10");
    EXPECT_EQ(Rig::trimmed(page[7]), "    DO NOT ENTER QUOTES for the following 2 questions");
    EXPECT_EQ(Rig::trimmed(page[8]), "    Begin Lines with:PRINT");
    EXPECT_EQ(Rig::trimmed(page[9]), "    End Lines with:");
    EXPECT_EQ(Rig::trimmed(page[11]), "    Does Screen Line Need to be Quoted (y/n):y");
    EXPECT_EQ(page[22].substr(29, 12), "│Filename:");
    EXPECT_EQ(page[25], kEditorRow25);  // the editor's labels stay throughout
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.cursor(), std::make_pair(6, 6));
}

TEST_F(FileMenuTest, ProgramCodeAnswersOtherThanYKeepNumbersAndQuotesOff) {
    Rig rig;
    rig.design({"ab\"cd"});
    Snapshots snaps(rig);
    rig.keys("<F4>yes<Enter>  10 LET<Enter>;<Enter>n<Enter>out.txt<Enter>");
    std::string bytes = slurp("out.txt");
    // Each line: "10 LET" (6), 79 design characters, ";" (1) and CR LF (2), 88 bytes; 24 lines
    // make 2112.
    ASSERT_EQ(bytes.size(), 24u * (6 + 79 + 1 + 2));
    // The typed leading blanks are gone from "10 LET", and with quoting off the design's own quote
    // goes into the line as it is.
    EXPECT_EQ(bytes.substr(0, 88), "10 LETab\"cd" + std::string(74, ' ') + ";\r\n");
    // "yes" is not y: no start number was asked for.
    auto begun = std::find_if(snaps.at.begin(), snaps.at.end(), [](const auto& rows) {
        return rows[8].find("Begin Lines with:") != std::string::npos;
    });
    ASSERT_NE(begun, snaps.at.end());
    // The page is taken at the first wait where the Begin question shows, to prove that no
    // start-number question came before it.
    EXPECT_EQ(Rig::trimmed((*begun)[5]), "    Number Lines (y/n):yes");
}

TEST_F(FileMenuTest, ProgramCodeWithAnEmptyNameWritesNothing) {
    Rig rig;
    // Five Enters answer every question, the file name included, with nothing.
    rig.design({"keep"}).at(3, 4).keys("<F4><Enter><Enter><Enter><Enter><Enter>");
    EXPECT_EQ(filesHere(), std::vector<std::string>{});
    EXPECT_TRUE(rig.displayMatchesDesign());
    EXPECT_EQ(rig.cursor(), std::make_pair(3, 4));
    EXPECT_EQ(rig.con.rowText(25), kEditorRow25);
}

}  // namespace
}  // namespace glyph::test

namespace glyph::test {
namespace {

TEST_F(FileMenuTest, AltSSavesToTheCurrentFileAndAsksWhenThereIsNone) {
    Rig rig;
    // No current file yet: Alt+S is the file menu's save, prompt and all.
    std::vector<std::string> row22;
    rig.backend.onWait = [&] { row22.push_back(rig.screenRow(22)); };
    rig.keys("one<A-s>cur.scr<Enter>");
    // The fifth wait is the first one after the three letters and Alt+S, when the file-name box
    // must already be up.
    ASSERT_GE(row22.size(), 5u);
    EXPECT_NE(row22[4].find("Filename:"), std::string::npos) << row22[4];
    EXPECT_EQ(slurp("cur.scr").substr(0, 3), "one");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "cur.scr");
    // Now it saves there without asking.
    rig.keys("two<A-s>");
    EXPECT_EQ(slurp("cur.scr").substr(0, 6), "onetwo");
    EXPECT_EQ(rig.backend.bells, 0);
    EXPECT_TRUE(rig.displayMatchesDesign());
    // A load makes the loaded file the current one.
    spit("other.scr", "loaded\r\n");
    rig.keys("<F2><F3>other.scr<Enter>X<A-s>");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "other.scr");
    // X typed over the l at row 1, column 1 after the load; only other.scr changes, not cur.scr.
    EXPECT_EQ(slurp("other.scr").substr(0, 7), "Xoaded ");
    EXPECT_EQ(slurp("cur.scr").substr(0, 6), "onetwo");
    // F9 forgets it: Alt+S asks again.
    row22.clear();
    // After F9 the current file is expected to be empty and the next Alt+S to show the file-name
    // prompt again.
    rig.keys("<F9> <A-s>");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "");
    EXPECT_NE(row22.back().find("Filename:"), std::string::npos);
}

TEST_F(FileMenuTest, RefusedAltSSaysWhyAndKeepsTheDesign) {
    Rig rig;
    // The path runs through directories that do not exist, so this save can only be refused.
    rig.ed.doc.CurrentFile = "no/such/dir/d.scr";
    rig.keys("keep<A-s>");
    EXPECT_EQ(rig.backend.bells, 1);
    EXPECT_EQ(rig.row(1), "keep");
    // A refused save must not create the missing directories.
    EXPECT_FALSE(fs::exists("no"));
    EXPECT_TRUE(rig.displayMatchesDesign());
}

}  // namespace
}  // namespace glyph::test

namespace glyph::test {
namespace {

TEST(Unstorable, TypingACharacterAScreenFileCannotKeepRingsAndPlacesNothing) {
    struct Case {
        const char* keys;
        int row, col;
        bool placed;
    };
    const Case cases[] = {
        {"<#26>", 1, 1, false},   // "→" typed as UTF-8 is code 26, which ends a screen file
        {"<#10>", 5, 80, false},  // a line feed in column 80 joins the next row
        {"<#10>", 24, 80, true},  // ... but not in the last row
        {"<#10>", 5, 79, true},  {"<#27>", 5, 80, true},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.at(c.row, c.col).keys(c.keys);
        // The character code of the one key each case types, compared with the design cell.
        const auto code = parseKeys(c.keys).front().charCode();
        EXPECT_EQ(rig.ed.doc.ScreenLines.at(c.row, c.col) == code, c.placed) << c.keys << c.col;
        EXPECT_EQ(rig.backend.bells, c.placed ? 0 : 1) << c.keys << c.col;
        if (!c.placed) {
            // When nothing is placed, the cursor must not move either.
            EXPECT_EQ(rig.cursor(), std::make_pair(c.row, c.col));
        }
    }
}

TEST_F(FileMenuTest, SaveNamesTheCellAScreenFileCannotKeepAndWritesNothing) {
    PauseRig rig;
    // A line feed typed in column 79 is pushed into column 80 by Insert.
    rig.ed.CursorRow = 3;
    rig.ed.CursorCol = 79;
    rig.keys("<#10><Left><Left><Ins><F2><F2>lost.scr<Enter>");
    // The line feed is expected to have ended up in column 80 of row 3.
    EXPECT_EQ(rig.ed.doc.ScreenLines.at(3, 80), 10);
    EXPECT_FALSE(fs::exists("lost.scr"));
    EXPECT_EQ(rig.backend.bells, 1);
    ASSERT_EQ(rig.backend.row22.size(), 1u);
    // Raw bytes from offset 30 are columns 31 to 57, the box interior; the message names the cell
    // that cannot be stored.
    EXPECT_EQ(rig.backend.row22[0].substr(30, 27), "Cannot save: row 3 col 80  ");
    // Once the cell is cleared the same save goes through.
    rig.keys("<Right><C-s><F2><F2>lost.scr<Enter>");
    // The second save writes the full 1968 bytes.
    EXPECT_EQ(slurp("lost.scr").size(), 1968u);
}

}  // namespace
}  // namespace glyph::test

namespace glyph::test {
namespace {

TEST_F(FileMenuTest, UndoOfALoadBringsBackTheFileItWasEditedAs) {
    spit("a.scr", "aaa\r\n");
    spit("b.scr", "bbb\r\n");
    Rig rig;
    // Loads a.scr, types X over its first cell, loads b.scr, then undoes that load with Alt+Z.
    rig.keys("<F2><F3>a.scr<Enter>X<F2><F3>b.scr<Enter><A-z>");
    EXPECT_EQ(rig.row(1), "Xaa");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "a.scr");
    // The design is expected to be marked changed, since it differs from a.scr on disk.
    EXPECT_TRUE(rig.ed.doc.modified());
    rig.keys("<A-s>");
    EXPECT_EQ(slurp("a.scr").substr(0, 4), "Xaa ");
    // Saving after the undo goes to a.scr; b.scr is expected to stay untouched.
    EXPECT_EQ(slurp("b.scr"), "bbb\r\n");
    // Redo gives the loaded file back, unchanged against its file.
    rig.keys("<A-y>");
    EXPECT_EQ(rig.row(1), "bbb");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "b.scr");
    EXPECT_FALSE(rig.ed.doc.modified());
    // F9 and its undo: the file comes back with the design.
    rig.keys("<F9> <A-z>");
    EXPECT_EQ(rig.row(1), "bbb");
    EXPECT_EQ(rig.ed.doc.CurrentFile, "b.scr");
}

TEST_F(FileMenuTest, SavingOverAFileChangedOnDiskSinceAsksFirst) {
    spit("two.scr", "one\r\n");
    Rig rig;
    rig.keys("<F2><F3>two.scr<Enter>A");
    // Writes the file again after the load, as another program would, so the next save finds it
    // changed on disk.
    spit("two.scr", "the other editor's\r\n");
    rig.keys("<A-s>n<Enter>");
    // Answering n leaves the other writer's file as it is and the design still marked changed.
    EXPECT_EQ(slurp("two.scr"), "the other editor's\r\n") << "anything but y saves nothing";
    EXPECT_TRUE(rig.ed.doc.modified());
    rig.keys("<A-s>y<Enter>");
    // A typed over the o of "one", so the saved row begins "Ane".
    EXPECT_EQ(slurp("two.scr").substr(0, 4), "Ane ");
    EXPECT_FALSE(rig.ed.doc.modified());
    // Saved here, the file is ours again: the next save asks nothing.
    rig.keys("B<A-s>");
    EXPECT_EQ(slurp("two.scr").substr(0, 4), "ABe ");
}

TEST_F(FileMenuTest, ColourIsRefusedInAScreenFileAndKeptByTheColourFormats) {
    PauseRig rig;
    rig.ed.doc.ScreenLines.setRow(1, padded("colour", 80));
    // Only cell (1,1) gets a colour, and that alone is expected to make the plain screen file
    // refuse the save.
    rig.ed.doc.ScreenLines.setColour(1, 1, 0x1E);
    rig.keys("<F2><F2>c.scr<Enter>");
    EXPECT_FALSE(fs::exists("c.scr"));
    ASSERT_FALSE(rig.backend.row22.empty());
    EXPECT_EQ(cp437::toUtf8(rig.backend.row22[0].substr(30, 27)), "Colours need .ans .bin .xb ");
    // The extension is expected to count whatever its case, as "c.XB" shows.
    for (const char* name : {"c.bin", "c.XB", "c.ans"}) {
        rig.keys(std::string("<F2><F2>") + name + "<Enter>");
        ASSERT_TRUE(fs::exists(name)) << name;
        // A fresh rig loads each file, so equality shows the file carries both the characters and
        // the colour.
        Rig other;
        other.keys(std::string("<F2><F3>") + name + "<Enter>");
        EXPECT_EQ(other.ed.doc.ScreenLines, rig.ed.doc.ScreenLines) << name;
        EXPECT_EQ(other.ed.doc.CurrentFile, name);
    }
}

TEST_F(FileMenuTest, AFileLargerThanTheDesignLoadsItsCornerAndBelongsToNoFile) {
    std::string wide;
    // Thirty lines of 100 characters: more rows and columns than the 24 × 80 design holds.
    for (int r = 0; r < 30; ++r) wide += std::string(100, 'w') + "\r\n";
    spit("wide.ans", wide);
    Rig rig;
    rig.keys("<F2><F3>wide.ans<Enter>");
    EXPECT_EQ(rig.row(1), std::string(80, 'w'));
    // The cut design belongs to no file, so a later save cannot write it over the larger file it
    // came from.
    EXPECT_EQ(rig.ed.doc.CurrentFile, "");
    EXPECT_EQ(slurp("wide.ans"), wide) << "nothing writes over the file it was cut from";
}

TEST(Title, NamesTheModeAndWhatWaits) {
    const struct {
        const char* keys;
        const char* title;
    } cases[] = {
        {"x", "* Glyphoramascope"},
        {"<F8>", "Glyphoramascope [graphics keys]"},
        {"<Home>", "Glyphoramascope [box corner marked]"},
        {"<A-b><Right>", "Glyphoramascope [block marked]"},
        {"<F5>", "Glyphoramascope [waiting for a junction key]"},
        {"<A-b><A-f>", "Glyphoramascope [block marked; waiting for a fill key]"},
        {"<F6>", "Glyphoramascope [line draw, pen up, single lines]"},
        {"<F6><F3><F2>", "Glyphoramascope [line draw, pen down, double lines]"},
        {"<F6><F10>", "Glyphoramascope"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.keys(c.keys);
        // The last title set after the keys is the one compared.
        ASSERT_FALSE(rig.backend.titles.empty()) << c.keys;
        EXPECT_EQ(rig.backend.titles.back(), c.title) << c.keys;
    }
}

}  // namespace
}  // namespace glyph::test
