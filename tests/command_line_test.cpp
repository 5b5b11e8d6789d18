// The command line: the editor's start, and rendering, importing and exporting designs
// without the terminal, through the same entry point main() uses.
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/code_export.h"
#include "cli/design_text.h"
#include "console/cp437.h"
#include "design/colour.h"
#include "harness.h"
#include "support/command_line_run.h"

namespace glyph::cli {
namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::run;
using cli_test::slurp;
using cli_test::spill;
using cli_test::TempDir;

// A design from UTF-8 rows (row 1 first), padded with blank rows and blank columns.
Design designOf(const std::vector<std::string>& utf8Rows) {
    // Each UTF-8 row is converted to code page 437 and set by its 1-based row number. Rows that
    // are not given keep the blank default of a new Design.
    Design design;
    for (size_t r = 0; r < utf8Rows.size(); ++r) {
        design.setRow(static_cast<int>(r) + 1, cp437::fromUtf8(utf8Rows[r]));
    }
    return design;
}

// Splits text at each end. A separator at the very end gives no empty last piece, so "a\nb\n"
// gives two lines, not three. Text without a final end still yields its last piece, and empty text
// yields no lines.
std::vector<std::string> linesOf(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        auto next = text.find(end, pos);
        if (next == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, next - pos));
        pos = next + end.size();
    }
    return lines;
}

// Every code a screen file holds in place: all but 0 (dropped by the reader), 13 (ends
// a line) and 26 (ends the file), run together from row 2 on so that they also meet the
// row ends; a blank row, a row of leading blanks and blank rows at the end round it off.
Design everyCodeDesign() {
    Design design =
        designOf({"", "", "", "", "", "", "", "      indented ☺ ", "a \"quoted\" \\ ?\?= ?\?/"});
    // at counts cells from 0 in row-major order, 80 to a row. at / 80 + 1 and at % 80 + 1 turn it
    // back into a 1-based row and column, so 80 is row 2, column 1.
    int at = 80;  // row 2, column 1
    // Codes 1 to 255, without 13 and 26, fill 253 cells. The run goes from index 80 to index 332,
    // that is row 5, column 13, and crosses three row ends on the way.
    for (int code = 1; code < 256; ++code) {
        if (code == 13 || code == 26) continue;
        design.set(at / 80 + 1, at % 80 + 1, static_cast<uint8_t>(code));
        ++at;
    }
    return design;
}

// Every bad command line must end with kExitBadUsage before doing any work: no editor is started
// and nothing goes to standard output. The error must begin with the program name and contain the
// phrase given for the case.
TEST(CommandLine, BadCommandLinesExplainThemselvesAndEndWithStatus2) {
    TempDir dir;
    std::string design = dir.file("d.scr"), text = dir.file("t.txt");
    spill(design, designOf({"Menu"}).screenFileBytes());
    spill(text, "Menu\n");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--render"}, "option '--render' needs a value"},
        {{"--trim=yes", "--render", design}, "'--trim' takes no value"},
        {{"--render", design, "--import", text}, "--render and --import cannot be combined"},
        {{"--trim", design}, "'--trim' only goes with --render"},
        {{"--code", design, "--format", "html"}, "'--format' only goes with --render"},
        {{"--render", design, "--format", "pdf"}, "unknown format 'pdf'"},
        {{"--render", design, "--format", "png"}, "--format png needs -o FILE"},
        {{"--render", design, "-o", ""}, "-o needs a file name"},
        {{"--render", design, "--scale", "2"}, "--scale only goes with --format png or svg"},
        {{"--render", design, "--format", "html", "--font", design}, "--font only goes with"},
        {{"--code", design, "-o", text}, "'-o' only goes with --import, --render or --repair"},
        {{"--import", text, "-o", design, "--colors", "aaaaaa,000000"}, "only goes with --render"},
        {{"--render", design, "--format", "svg", "--scale", "0"}, "--scale needs a whole number"},
        {{"--render", design, "--format", "svg", "--scale", "9"}, "from 1 to 8"},
        {{"--render", design, "--format", "svg", "--scale", "2x"}, "--scale needs"},
        {{"--render", design, "--format", "svg", "--colors", "aaaaaa"}, "--colors needs FG,BG"},
        {{"--render", design, "--format", "svg", "--colors", "aaaaaa,00000g"}, "--colors needs"},
        {{"--render", design, "--format", "svg", "--colors", "#abc,#000"}, "--colors needs"},
        {{"--render", design, "--format", "svg", "--font", ""}, "--font needs a file name"},
        {{"--render", design, "--format", "svg", "--aspect", "16:9"}, "--aspect takes only 4:3"},
        {{"--render", design, "--format", "html", "--aspect", "4:3"}, "--aspect only goes with"},
        {{"--render", design, "--format", "png", "-o", text, "--svg-text"},
         "--svg-text only goes with --format svg"},
        {{"--code", design, "--svg-text"}, "'--svg-text' only goes with --render"},
        {{"--render", design, "extra"}, "unexpected argument 'extra'"},
        {{"--import", text}, "--import needs -o FILE"},
        {{"--import", text, "-o", ""}, "-o needs a file name"},
        {{"--import", text, "-o", design, "--replace", "ab"}, "exactly one character"},
        {{"--import", text, "-o", design, "--replace", "€"}, "cannot be kept"},
        {{"--import", text, "-o", design, "--replace", "♪"}, "cannot be kept"},
        {{"--code", design, "--lang", "cobol"}, "unknown language 'cobol'"},
        {{"--code", design, "--lang", "c", "--number", "1,1"}, "only goes with --lang basic"},
        {{"--code", design, "--lang", "json", "--quote"}, "only goes with --lang basic"},
        {{"--code", design, "--number", "10"}, "--number needs START,STEP"},
        {{"--code", design, "--number", "ten,1"}, "--number needs START,STEP"},
        {{"--code", design, "--begin", "€"}, "--begin: '€' has no code page 437 code"},
        {{"--repair", design}, "--repair needs -o FILE"},
        {{"--repair", design, "-o", text, "--in-place"}, "--in-place and -o cannot be combined"},
        {{"--repair", "-", "--in-place"}, "--in-place needs a file"},
        {{"--repair", design, "-o", ""}, "-o needs a file name"},
        {{"--in-place", design}, "'--in-place' only goes with --repair"},
        {{"--repair", design, "--code", design}, "--repair and --code cannot be combined"},
        {{"--render", design, "--no-mouse"}, "'--no-mouse' only goes with the editor"},
        {{design, text}, "only one design"},
        {{"-"}, "cannot load a design from standard input"},
    };
    for (const auto& c : cases) {
        auto o = run(c.args);
        std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(o.status(), kExitBadUsage) << shown;
        EXPECT_FALSE(o.invocation.startEditor) << shown;
        EXPECT_EQ(o.out, "") << shown;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << shown << " said: " << o.err;
        // rfind starting at position 0 can match only at the very beginning of the text, which
        // makes it a prefix test.
        EXPECT_EQ(o.err.rfind("glyphoramascope: ", 0), 0u) << shown;
    }
    // Nothing was written over the design by the refused imports.
    EXPECT_EQ(slurp(design), designOf({"Menu"}).screenFileBytes());
}

// Each input is opened and checked before any output is attempted, so every failure here is a read
// failure with the bad-usage status.
TEST(CommandLine, UnreadableInputFilesEndWithStatus2BeforeAnythingElse) {
    TempDir dir;
    std::string missing = dir.file("missing.scr");
    // A regular file larger than any design could need (sparse: it takes no room).
    std::string huge = dir.file("huge.scr");
    spill(huge, "");
    // resize_file extends the empty file to 64 MiB plus one byte without writing any data.
    fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{dir.path.string()}, "it is a directory"},
        {{"--render", missing}, "No such file or directory"},
        {{"--code", missing, "--lang", "c"}, "No such file or directory"},
        {{"--import", missing, "-o", dir.file("out.scr")}, "No such file or directory"},
        {{"--render", dir.path.string()}, "it is a directory"},
        {{"--repair", missing, "-o", dir.file("out.scr")}, "No such file or directory"},
        {{"--repair", missing, "--in-place"}, "No such file or directory"},
        // An input larger than any design could need is refused once that much is read.
        {{"--render", huge}, "too large for a design"},
        {{"--import", huge, "-o", dir.file("out.scr")}, "too large for a design"},
        // A device is no file to read: /dev/zero would never end.
        {{"--render", "/dev/zero"}, "not a regular file"},
        {{"--import", "/dev/zero", "-o", dir.file("out.scr")}, "not a regular file"},
    };
    for (const auto& c : cases) {
        auto o = run(c.args);
        std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(o.status(), kExitBadUsage) << shown;
        EXPECT_FALSE(o.invocation.startEditor) << shown;
        EXPECT_EQ(o.out, "") << shown;
        // Every message has the common "cannot read '" lead, followed by the reason for that case.
        EXPECT_NE(o.err.find("cannot read '"), std::string::npos) << shown << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << shown << o.err;
    }
    // The import and repair cases name out.scr as their target, and it must not exist after their
    // inputs fail.
    EXPECT_FALSE(fs::exists(dir.file("out.scr")));
}

// A name that does not exist yet, even inside directories that do not exist, is accepted without
// any message as the editor's startup file.
TEST(CommandLine, AFileThatDoesNotExistYetIsANewDesignForTheEditor) {
    TempDir dir;
    for (std::string name : {dir.file("new.scr"), dir.file("no/such/dir/new.scr")}) {
        auto o = run({name});
        EXPECT_EQ(o.status(), kExitDone) << o.err;
        EXPECT_TRUE(o.invocation.startEditor);
        EXPECT_EQ(o.invocation.startupFile, name);
        EXPECT_EQ(o.err, "");
        EXPECT_FALSE(fs::exists(name));  // nothing is written until the user saves
    }
}

TEST(CommandLine, TheEditorStartsWithOrWithoutADesignToLoad) {
    TempDir dir;
    auto plain = run({});
    EXPECT_TRUE(plain.invocation.startEditor);
    EXPECT_EQ(plain.invocation.startupFile, "");

    std::string design = dir.file("-menu.scr");  // a name that looks like an option
    spill(design, "Menu\r\n");
    // The bare name and the same name after "--" must both start the editor on that file, printing
    // nothing.
    for (auto args : {std::vector<std::string>{design}, std::vector<std::string>{"--", design}}) {
        auto o = run(args);
        EXPECT_TRUE(o.invocation.startEditor);
        EXPECT_EQ(o.invocation.startupFile, design);
        EXPECT_EQ(o.status(), kExitDone);
        EXPECT_EQ(o.out + o.err, "");
    }
}

// --no-mouse only clears invocation.mouse. It may come before or after the file name, and it
// leaves the startup file as it was.
TEST(CommandLine, NoMouseLeavesTheMouseToTheTerminal) {
    TempDir dir;
    std::string design = dir.file("d.scr");
    spill(design, "Menu\r\n");
    struct Case {
        std::vector<std::string> args;
        bool mouse;
        std::string startupFile;
    };
    const Case cases[] = {
        {{}, true, ""},
        {{design}, true, design},
        {{"--no-mouse"}, false, ""},
        {{"--no-mouse", design}, false, design},
        {{design, "--no-mouse"}, false, design},
    };
    for (const auto& c : cases) {
        auto o = run(c.args);
        std::string shown = ::testing::PrintToString(c.args);
        EXPECT_TRUE(o.invocation.startEditor) << shown;
        EXPECT_EQ(o.invocation.mouse, c.mouse) << shown;
        EXPECT_EQ(o.invocation.startupFile, c.startupFile) << shown;
        EXPECT_EQ(o.out + o.err, "") << shown;
    }
    // The help must also mention the option.
    EXPECT_NE(helpText().find("--no-mouse"), std::string::npos);
}

// Both spellings print the help on standard output, end with kExitDone and start no editor. The
// listed phrases fix the options, keys and sections the help must contain.
TEST(CommandLine, HelpAndVersion) {
    for (const char* flag : {"--help", "-h"}) {
        auto o = run({flag});
        EXPECT_EQ(o.status(), kExitDone);
        EXPECT_FALSE(o.invocation.startEditor);
        for (const char* mentioned :
             {"--render", "--format utf8", "--trim", "--import", "-o FILE", "--replace", "--code",
              "--lang basic", "--number", "--begin", "--end", "--quote", "--version",
              "Alt+1 ... Alt+9", "act as F1 ... F9", "Exit status"}) {
            EXPECT_NE(o.out.find(mentioned), std::string::npos) << mentioned;
        }
    }
    // --version prints the program name and the GLYPH_VERSION macro on one line, ending with a
    // newline.
    auto v = run({"--version"});
    EXPECT_EQ(v.status(), kExitDone);
    EXPECT_EQ(v.out, std::string("glyphoramascope ") + GLYPH_VERSION + "\n");
    EXPECT_FALSE(v.invocation.startEditor);
}

// Output that cannot be delivered, whether to a failing stream or into a directory that does not
// exist, ends with kExitRefused rather than the bad-usage status.
TEST(CommandLine, OutputThatCannotBeWrittenEndsWithStatus1) {
    TempDir dir;
    std::string design = dir.file("d.scr");
    spill(design, "Menu\r\n");
    const char* argv[] = {"glyphoramascope", "--render", design.c_str(), nullptr};
    std::ostringstream out, err;
    std::istringstream in;
    // With badbit set, every later write to out fails, so the render cannot deliver its text.
    out.setstate(std::ios::badbit);
    // argc is 3 for the program name and two arguments, and argv ends with nullptr as main's does.
    auto inv = runCommandLine(3, argv, out, err, in);
    EXPECT_EQ(inv.exitCode, kExitRefused);
    EXPECT_NE(err.str().find("cannot write the output"), std::string::npos);

    spill(dir.file("t.txt"), "Menu\n");
    // The directory of the target does not exist, so the save step fails after the import has
    // succeeded.
    auto o = run({"--import", dir.file("t.txt"), "-o", dir.file("no/such/dir/d.scr")});
    EXPECT_EQ(o.status(), kExitRefused);
    EXPECT_NE(o.err.find("Cannot save"), std::string::npos) << o.err;
}

// The page has to carry this build's version and describe every option that the help lists.
TEST(CommandLine, ManualPageDescribesEveryOptionOfTheHelpAndThisVersion) {
    std::string page = slurp(std::string(GLYPH_SOURCE_DIR) + "/man/glyphoramascope.1");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find(std::string("\"glyphoramascope ") + GLYPH_VERSION + "\""),
              std::string::npos);
    // Every option the help names: roff writes its dashes as \-.
    std::string help = helpText();
    size_t checked = 0;
    // Each "--" in the help starts an option name made of lowercase letters and dashes. That name
    // must appear in the page with its two leading dashes written as \-.
    for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        // find_first_not_of stops at the first character outside that set, such as a space, so
        // "--format utf8" yields "--format". When it finds none, npos makes substr take the rest
        // of the help.
        size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        std::string option = help.substr(at, end - at);
        // Only the two leading dashes are written as \- in the search, so a name like --no-mouse
        // is looked for as \-\-no-mouse.
        EXPECT_NE(page.find("\\-\\-" + option.substr(2)), std::string::npos) << option;
        ++checked;
    }
    // Requiring more than ten matches keeps the loop from passing vacuously if it ever finds no
    // options.
    EXPECT_GT(checked, 10u);
    // The page must also mention Alt+0.
    EXPECT_NE(page.find("Alt+0"), std::string::npos);
}

// Each case gives raw file bytes and the rows expected. All kRowCount rows are compared after
// padding to 80 blanks, so any row a case does not list must read back blank.
TEST(ScreenFileReader, ReadsLikeTheEditorsLoader) {
    auto pad = [](std::string s) {
        s.resize(80, ' ');
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;  // expected rows 1.. (unpadded); the rest blank
    };
    const std::string longLine(100, 'x');
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += "line " + std::to_string(i) + "\r\n";
    std::vector<std::string> first24;
    for (int i = 1; i <= 24; ++i) first24.push_back("line " + std::to_string(i));
    // Only CR LF ends a row. A lone LF stays in the row as a character, and a CR LF that directly
    // follows a lone LF is kept as two characters as well. Byte 0 is dropped, byte 26 ends the
    // file, and the reader cuts rows at 80 columns and ignores rows after 24.
    const Case cases[] = {
        {"empty file", "", {}},
        {"three short lines", "ab\r\ncd\r\nef\r\n", {"ab", "cd", "ef"}},
        {"long lines are cut", longLine + "\r\n", {std::string(80, 'x')}},
        {"later lines are not read", thirty, first24},
        {"a last line without line end", "ab\r\ncd", {"ab", "cd"}},
        {"bytes 0 are dropped", std::string("a\0b\r\n", 5), {"ab"}},
        {"byte 26 ends the file",
         "ab\x1a"
         "cd\r\nef\r\n",
         {"ab"}},
        {"a lone line feed is a character", "a\nb\r\nc", {"a\nb", "c"}},
        {"a CR after a lone LF is a character", "a\n\r\nb\r\nc", {"a\n\r\nb", "c"}},
    };
    for (const auto& c : cases) {
        auto read = Design::fromScreenFile(c.bytes);
        // Reading never fails: an empty file gives 24 blank rows.
        for (size_t r = 0; r < kRowCount; ++r) {
            std::string expected = pad(r < c.rows.size() ? c.rows[r] : "");
            EXPECT_EQ(read.row(static_cast<int>(r) + 1), expected) << c.what << ", row " << r + 1;
        }
    }
}

// Without --trim, every one of the 24 rows is 80 columns wide. With --trim, trailing blanks go but
// each row keeps its newline, so three drawn rows are followed by 21 empty lines.
TEST(Render, Utf8TextTrimmedOrNot) {
    TempDir dir;
    std::string design = dir.file("box.scr");
    spill(design, designOf({"╔══╗ ☺", "║<>║", "╚══╝"}).screenFileBytes());
    auto full = run({"--render", design});
    ASSERT_EQ(full.status(), kExitDone) << full.err;
    auto lines = linesOf(full.out);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "╔══╗ ☺" + std::string(74, ' '));
    EXPECT_EQ(lines[23], std::string(80, ' '));

    // --format=utf8 is the joined spelling of the default format.
    auto trimmed = run({"--render", design, "--format=utf8", "--trim"});
    ASSERT_EQ(trimmed.status(), kExitDone);
    EXPECT_EQ(trimmed.out, "╔══╗ ☺\n║<>║\n╚══╝\n" + std::string(21, '\n'));
    EXPECT_EQ(trimmed.err, "");

    auto piped = run({"--render", "-", "--trim"}, "Menu\r\n");
    // A design from standard input works the same way: one drawn row, then 23 empty lines.
    EXPECT_EQ(piped.out, "Menu\n" + std::string(23, '\n'));
}

// Every row, including an empty one, opens with the cyan-on-black SGR sequence and resets before
// its newline, so the colour never runs on into the next line.
TEST(Render, AnsiColoursEveryRowAndResetsBeforeTheLineEnd) {
    TempDir dir;
    std::string design = dir.file("d.scr");
    spill(design, designOf({"Menu ═"}).screenFileBytes());
    auto o = run({"--render", design, "--format", "ansi", "--trim"});
    ASSERT_EQ(o.status(), kExitDone);
    auto lines = linesOf(o.out);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "\x1b[36;40mMenu ═\x1b[0m");
    EXPECT_EQ(lines[1], "\x1b[36;40m\x1b[0m");
}

TEST(Render, HtmlPageShowsEveryCellInItsOwnColours) {
    Design design = designOf({"AB"});
    design.setColour(1, 1, glyph::attributeOf(14, 1));  // yellow on blue
    design.setColour(1, 2, 0x9C);  // light red on blue, blinking; or on light blue
    design.setColour(1, 4, glyph::attributeOf(7, 4));  // a blank on red
    // The class names show the attribute in two hex digits: attributeOf(14, 1) becomes k1e, which
    // makes its value 0x1e. Attribute 0x9C, which has its top bit set, gets a blue background when
    // brightBackgrounds is off and light blue when it is on.
    for (bool bright : {false, true}) {
        design.brightBackgrounds = bright;
        std::string page = renderHtml(design, true, "t");
        EXPECT_NE(page.find("pre.design .k1e { color: #ffff55; background: #0000aa; }"),
                  std::string::npos);
        EXPECT_NE(page.find(std::string("pre.design .k9c { color: #ff5555; background: ") +
                            (bright ? "#5555ff" : "#0000aa") + "; }"),
                  std::string::npos)
            << bright;
        EXPECT_NE(page.find("pre.design .k07 { color: #aaaaaa; background: #000000; }"),
                  std::string::npos);
        // Trimming keeps a blank that shows its background.
        EXPECT_NE(page.find("<span class=\"row\"><span class=\"cell k1e\">A</span><span "
                            "class=\"cell k9c\">B</span><span class=\"cell k07\"> </span><span "
                            "class=\"cell k47\"> </span>\n</span><span class=\"row\">\n</span>"),
                  std::string::npos)
            << page;
    }
    // Without colours the page keeps the editor's cyan and plain cells.
    std::string plain = renderHtml(designOf({"AB"}), false, "t");
    // Without colours, the page uses cyan #00aaaa and writes no per-attribute classes, so " k07"
    // must not appear.
    EXPECT_NE(plain.find("color: #00aaaa;"), std::string::npos);
    EXPECT_EQ(plain.find(" k07"), std::string::npos);
}

// The file name becomes the page title and the design becomes the body of the pre. Both are
// HTML-escaped, so no raw tag from the design can reach the page.
TEST(Render, HtmlPageEscapesTheDesignInsideAPre) {
    TempDir dir;
    std::string design = dir.file("a<b>.scr");
    spill(design, designOf({"<b>&\"x\"</b> ╬"}).screenFileBytes());
    auto o = run({"--render", design, "--format", "html"});
    ASSERT_EQ(o.status(), kExitDone);
    const std::string& page = o.out;
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The < and > in the file name must also be escaped in the title.
    EXPECT_NE(page.find("<title>a&lt;b&gt;.scr</title>"), std::string::npos);
    EXPECT_NE(page.find("DejaVu Sans Mono"), std::string::npos);
    EXPECT_NE(page.find("monospace;"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);  // never raw markup from the design
    auto pre = page.find("<pre class=\"design\">");
    auto preEnd = page.find("</pre>");
    ASSERT_NE(pre, std::string::npos);
    ASSERT_NE(preEnd, std::string::npos);
    // 20 is the length of <pre class="design">, so body starts right after the opening tag.
    std::string body = page.substr(pre + 20, preEnd - pre - 20);
    // Each row is a block of its own, and each character sits in a box of its own.
    std::string firstRow = "<span class=\"row\">";
    for (const char* glyph : {"&lt;", "b", "&gt;", "&amp;", "&quot;", "x", "&quot;", "&lt;", "/",
                              "b", "&gt;", " ", "╬"}) {
        firstRow += std::string("<span class=\"cell\">") + glyph + "</span>";
    }
    // The drawn text fills 13 cells, and 67 blank cells bring the row up to 80.
    for (int i = 0; i < 67; ++i) firstRow += "<span class=\"cell\"> </span>";
    // The 8 extra characters are the newline plus the </span> that closes the row.
    EXPECT_EQ(body.substr(0, firstRow.size() + 8), firstRow + "\n</span>");
    std::string text = body;
    // Stripping the span tags leaves the escaped text, which must still read as 24 lines.
    for (std::string tag : {"<span class=\"row\">", "<span class=\"cell\">", "</span>"}) {
        // The search resumes at the same position after each erase, because the text that followed
        // has moved into it.
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
            text.erase(at, tag.size());
        }
    }
    auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt; ╬" + std::string(67, ' '));
    EXPECT_EQ(lines[23], std::string(80, ' '));
    // The page must end with </html> and a newline.
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

TEST(RoundTrip, RenderThenImportGivesBackTheSameBytes) {
    TempDir dir;
    const Design design = everyCodeDesign();
    const std::string original = design.screenFileBytes();
    ASSERT_EQ(Design::fromScreenFile(original), design);  // the fixture reads back as it is
    std::string codes(original);
    // Checking the fixture itself matters: a gap in its codes would let the round trip pass
    // without ever testing that code.
    for (int code = 0; code < 256; ++code) {
        bool present = codes.find(static_cast<char>(code)) != std::string::npos;
        bool storable = code != 0 && code != 13 && code != 26;
        if (storable) {
            EXPECT_TRUE(present) << "code " << code << " missing from the fixture";
        }
    }
    spill(dir.file("all.scr"), original);

    // Both the full render and the trimmed one must import back to exactly the original bytes, so
    // trimming may lose only blanks that import puts back.
    for (bool trim : {false, true}) {
        std::vector<std::string> render = {"--render", dir.file("all.scr")};
        if (trim) render.push_back("--trim");
        auto shown = run(render);
        ASSERT_EQ(shown.status(), kExitDone) << shown.err;
        spill(dir.file("all.txt"), shown.out);
        auto back = run({"--import", dir.file("all.txt"), "-o", dir.file("back.scr")});
        ASSERT_EQ(back.status(), kExitDone) << back.err;
        EXPECT_EQ(back.err, "");
        std::string bytes = slurp(dir.file("back.scr"));
        // The written file must have the same 1968 bytes as the fixture's own screen file.
        EXPECT_EQ(bytes.size(), 1968u);
        EXPECT_EQ(bytes, original) << (trim ? "trimmed" : "untrimmed");
    }
}

// Each case is written to a file, imported and then read back as a design. When a note is given it
// must appear on standard error; otherwise standard error must stay empty.
TEST(Import, ShapesTextIntoTwentyFourRowsOfEighty) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> rows;  // expected rows as UTF-8, unpadded; the rest blank
        const char* note;               // expected on standard error, or nothing
    };
    std::string manyLines;
    for (int i = 1; i <= 26; ++i) manyLines += std::to_string(i) + "\n";
    std::vector<std::string> first24;
    for (int i = 1; i <= 24; ++i) first24.push_back(std::to_string(i));
    // Tab stops fall every 8 columns from 0: in "a\tb\t\tc", b lands at index 8 and c at index 24.
    // Blanks beyond column 80 are dropped without a note, and the UTF-8 byte order mark is
    // skipped. The ◙ glyph is accepted in column 80 of the last row.
    const Case cases[] = {
        {"empty text", "", {}, nullptr},
        {"CR LF and a last line without a line end", "ab\r\ncd", {"ab", "cd"}, nullptr},
        {"tabs advance to multiples of 8",
         "a\tb\t\tc\n\tx",
         {"a       b               c", "        x"},
         nullptr},
        {"long lines are cut",
         std::string(85, 'y') + "\nz",
         {std::string(80, 'y'), "z"},
         "cut after column 80: line 1"},
        {"blanks past column 80 are no loss",
         std::string(80, 'y') + "   ",
         {std::string(80, 'y')},
         nullptr},
        {"lines after 24 are ignored", manyLines, first24, "lines after line 24 are ignored"},
        {"byte order mark", "\xEF\xBB\xBFMenu", {"Menu"}, nullptr},
        {"glyphs of control codes", "☺♥◙○⌂", {"☺♥◙○⌂"}, nullptr},
        {"line feed glyph in column 80 of the last row",
         std::string(23, '\n') + std::string(79, '-') + "◙",
         {"", "", "", "", "", "", "", "", "", "", "", "",
          "", "", "", "", "", "", "", "", "", "", "", std::string(79, '-') + "◙"},
         nullptr},
    };
    TempDir dir;
    for (const auto& c : cases) {
        spill(dir.file("in.txt"), c.text);
        auto o = run({"--import", dir.file("in.txt"), "-o", dir.file("out.scr")});
        ASSERT_EQ(o.status(), kExitDone) << c.what << ": " << o.err;
        auto rows = Design::fromScreenFile(slurp(dir.file("out.scr")));
        // Comparing whole designs also checks that every row not listed is blank.
        EXPECT_EQ(rows, designOf(c.rows)) << c.what;
        if (c.note) {
            EXPECT_NE(o.err.find(c.note), std::string::npos) << c.what << ": " << o.err;
        } else {
            EXPECT_EQ(o.err, "") << c.what;
        }
    }
    // Standard output as the target, standard input as the source.
    auto piped = run({"--import", "-", "-o", "-"}, "Menu\n");
    EXPECT_EQ(piped.status(), kExitDone);
    // With -o - the screen file goes to standard output, byte for byte what screenFileBytes gives.
    EXPECT_EQ(piped.out, designOf({"Menu"}).screenFileBytes());
}

// Import refuses the whole text if any character cannot be stored. It reports each one with its
// line and column and writes nothing. With --replace, the same text imports with the given
// character in their place.
TEST(Import, CharactersAScreenFileCannotHoldAreListedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> reports;  // each expected on standard error
    };
    // ♪ and → are refused as the glyphs of codes 13 and 26, which end a line and the file. A ◙ in
    // column 80 above the last row is refused because it would join the next row.
    const Case cases[] = {
        {"no code page 437 code",
         "ab€\nx\tZ😀",
         {"line 1, column 3: '€' (U+20AC) has no code page 437 code",
          "line 2, column 10: '😀' (U+1F600) has no code page 437 code"}},
        {"code 26 ends a screen file", "x\n→", {"line 2, column 1: '→' (U+2192) cannot be kept"}},
        {"code 13 ends a line", "a♪", {"line 1, column 2:", "code 13 ends a line"}},
        {"a control character without a code",
         std::string("a\0b", 3),
         {"line 1, column 2: U+0000 has no"}},
        {"line feed glyph in column 80 above the last row",
         std::string(79, '-') + "◙",
         {"line 1, column 80:", "joins the next row"}},
    };
    TempDir dir;
    const std::string target = dir.file("keep.scr");
    const std::string kept = designOf({"keep me"}).screenFileBytes();
    for (const auto& c : cases) {
        // The target is reset before each case, so that comparing its bytes shows whether this
        // case wrote to it.
        spill(target, kept);
        spill(dir.file("in.txt"), c.text);
        auto o = run({"--import", dir.file("in.txt"), "-o", target});
        EXPECT_EQ(o.status(), kExitRefused) << c.what;
        for (const auto& report : c.reports) {
            EXPECT_NE(o.err.find(report), std::string::npos) << c.what << ": " << o.err;
        }
        EXPECT_NE(o.err.find("nothing written; --replace CHAR"), std::string::npos) << c.what;
        EXPECT_EQ(slurp(target), kept) << c.what;

        auto replaced = run({"--import", dir.file("in.txt"), "-o", target, "--replace", "¿"});
        EXPECT_EQ(replaced.status(), kExitDone) << c.what << ": " << replaced.err;
        std::string bytes = slurp(target);
        // Reading the whole file and reading only its first 1968 bytes must give the same design,
        // and the next check pins the size to exactly 1968.
        EXPECT_EQ(Design::fromScreenFile(bytes), Design::fromScreenFile(bytes.substr(0, 1968)))
            << c.what;
        EXPECT_NE(bytes.find('\xA8'), std::string::npos) << c.what;  // the stand-in, ¿
        EXPECT_EQ(bytes.size(), 1968u);
        EXPECT_NE(replaced.err.find("replaced"), std::string::npos) << c.what;
    }
}

TEST(Import, InvalidUtf8IsRefusedWithItsPlace) {
    TempDir dir;
    spill(dir.file("in.txt"), "fine\nab\xff\xfe");
    auto o = run({"--import", dir.file("in.txt"), "-o", dir.file("out.scr"), "--replace", "?"});
    EXPECT_EQ(o.status(), kExitRefused);
    // Bytes are counted from 1 within the line.
    EXPECT_NE(o.err.find("line 2, byte 3: invalid UTF-8"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("--replace CHAR"), std::string::npos);  // a stand-in cannot help
    EXPECT_FALSE(fs::exists(dir.file("out.scr")));
}

// With --number 1000,10, row 1 is numbered 1000 and row 24 is numbered 1000 + 23 × 10 = 1230. Each
// number has a leading blank, --begin follows straight after, and --quote puts the row between
// quotes.
TEST(Code, BasicIsTheProgramCodeFileOfTheSameAnswers) {
    TempDir dir;
    std::string design = dir.file("menu.scr");
    Design rows = designOf({"Menu", "╔═\"╗"});
    rows.set(3, 80, 'Z');  // column 80 is never written
    spill(design, rows.screenFileBytes());

    auto numbered = run({"--code", design, "--number", "1000,10", "--begin", "PRINT", "--quote"});
    ASSERT_EQ(numbered.status(), kExitDone) << numbered.err;
    // Every line of the output ends in CR LF, including the last one.
    auto lines = linesOf(numbered.out, "\r\n");
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(numbered.out.substr(numbered.out.size() - 2), "\r\n");
    // The widths add up to 92: 5 for " 1000", one blank, 5 for PRINT, an opening quote, 79 columns
    // and a closing quote.
    EXPECT_EQ(lines[0], " 1000 PRINT\"Menu" + std::string(75, ' ') + "\"");
    EXPECT_EQ(lines[0].size(), 92u);
    // A quote inside the row is written as it is, without doubling, and the box glyphs go out as
    // code page 437 bytes.
    EXPECT_EQ(lines[1], " 1010 PRINT\"\xC9\xCD\"\xBB" + std::string(75, ' ') + "\"");
    EXPECT_EQ(lines[2], " 1020 PRINT\"" + std::string(79, ' ') + "\"");
    EXPECT_EQ(lines[23], " 1230 PRINT\"" + std::string(79, ' ') + "\"");

    auto plain = run({"--code", design});
    lines = linesOf(plain.out, "\r\n");
    ASSERT_EQ(lines.size(), 24u);
    // Without options, each line is just the row's 79 columns.
    EXPECT_EQ(lines[0], "Menu" + std::string(75, ' '));
    EXPECT_EQ(lines[2], std::string(79, ' '));

    // Begin and end texts arrive as UTF-8 and go out in code page 437.
    auto framed = run({"--code", design, "--begin", "║ ", "--end", " ║", "--number=-1,.5"});
    lines = linesOf(framed.out, "\r\n");
    ASSERT_EQ(lines.size(), 24u);
    // Starting at -1 with step .5 gives -1, -.5 and 0. Negative numbers have no leading blank and
    // no zero before the point, while 0 gets a blank in place of a sign.
    EXPECT_EQ(lines[0], "-1 \xBA Menu" + std::string(75, ' ') + " \xBA");
    EXPECT_EQ(lines[1].substr(0, 6), "-.5 \xBA ");
    EXPECT_EQ(lines[2].substr(0, 4), " 0 \xBA");
}

// F4 in the editor and --code for the same answers write the same bytes.
TEST(Code, BasicEqualsWhatF4WritesForTheSameAnswers) {
    TempDir dir;
    // Changes the working directory for this test and restores it at the end of scope, so that the
    // editor's relative file name f4.bas and design.scr land in the scratch directory.
    struct InDirectory {
        fs::path old = fs::current_path();
        explicit InDirectory(const fs::path& p) { fs::current_path(p); }
        ~InDirectory() { fs::current_path(old); }
    } inDir(dir.path);
    const std::vector<std::string> design = {"Menu", "╔═\"╗ \\", "", "  ░▒▓ ☺"};
    struct Case {
        const char* f4Answers;  // everything typed after F4, up to the file name
        std::vector<std::string> options;
    };
    // The answers map onto the options in order: numbering y or n (Y also counts), then start and
    // step, begin text, end text and quote. With n, no start or step is asked. The answer "DATA "
    // with a trailing blank must give the same bytes as --begin DATA.
    const Case cases[] = {
        {"n<Enter><Enter><Enter>n<Enter>", {}},
        {"y<Enter>1000<Enter>10<Enter>PRINT<Enter><Enter>y<Enter>",
         {"--number", "1000,10", "--begin", "PRINT", "--quote"}},
        {"Y<Enter>-1<Enter>.5<Enter>DATA <Enter>:REM<Enter>n<Enter>",
         {"--number", "-1,.5", "--begin", "DATA", "--end", ":REM"}},
        {"y<Enter>9999000<Enter>1<Enter><Enter><Enter>Y<Enter>",
         {"--number", "9999000,1", "--quote"}},
    };
    spill("design.scr", designOf(design).screenFileBytes());
    for (const auto& c : cases) {
        test::Rig rig;
        rig.design(design);
        // The F4 answers are followed by the output file name, so the editor writes f4.bas.
        rig.keys(std::string("<F4>") + c.f4Answers + "f4.bas<Enter>");
        std::string written = slurp("f4.bas");
        ASSERT_FALSE(written.empty()) << c.f4Answers;
        std::vector<std::string> args = {"--code", "design.scr"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto o = run(args);
        EXPECT_EQ(o.status(), kExitDone) << o.err;
        EXPECT_EQ(o.out, written) << c.f4Answers;
        // f4.bas is removed so that the next case cannot read this case's file.
        fs::remove("f4.bas");
    }
}

TEST(Code, StringLiteralsEscapeWhatEachLanguageNeeds) {
    struct Case {
        CodeLanguage language;
        std::string text, literal;
    };
    const Case cases[] = {
        {CodeLanguage::C, "a\"b\\c", "\"a\\\"b\\\\c\""},
        {CodeLanguage::C, "?\?=?\?/?", "\"?\\?=?\\?/?\""},
        {CodeLanguage::C,
         "x\x01"
         "7",
         "\"x\\0017\""},
        {CodeLanguage::C, "╔═╗", "\"╔═╗\""},
        {CodeLanguage::Python, "a\"b\\c?\?=", "\"a\\\"b\\\\c?\?=\""},
        {CodeLanguage::Python,
         "x\x01"
         "7",
         "\"x\\x017\""},
        {CodeLanguage::Json, "a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {CodeLanguage::Json,
         "x\x1f"
         "7\x7f",
         "\"x\\u001f7\\u007f\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringLiteral(c.language, c.text), c.literal) << c.text;
    }
}

// The other languages' output is compiled or run by the real tools, and must give back
// exactly the design's rows.
class CodeTools : public ::testing::Test {
  protected:
    // command -v succeeds only when the shell can find the tool; its output is thrown away.
    static bool have(const char* tool) {
        return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Runs `command` in the scratch directory; its standard output, or a failure.
    std::string shell(const std::string& command) {
        // The scratch path goes in single quotes for the shell, and the command's standard output
        // is captured in out.txt, which is then read back.
        std::string full = "cd '" + dir.path.string() + "' && " + command + " > out.txt";
        int rc = std::system(full.c_str());
        EXPECT_EQ(rc, 0) << command;
        return slurp(dir.file("out.txt"));
    }
    // Runs --code on the fixture with the extra options and expects it to succeed.
    std::string code(const std::vector<std::string>& options) {
        std::vector<std::string> args = {"--code", dir.file("all.scr")};
        args.insert(args.end(), options.begin(), options.end());
        auto o = run(args);
        EXPECT_EQ(o.status(), kExitDone) << o.err;
        return o.out;
    }
    // expected is the untrimmed UTF-8 render of the fixture, the text that every compiled or
    // interpreted program must print.
    void SetUp() override {
        design = everyCodeDesign();
        spill(dir.file("all.scr"), design.screenFileBytes());
        expected = renderUtf8(design, false);
    }
    TempDir dir;
    Design design;
    std::string expected;
};

TEST_F(CodeTools, CArrayAndFramedLinesCompileAndPrintTheRows) {
    if (!have("cc") || !have("g++")) GTEST_SKIP() << "no C compiler";
    // The exported code supplies screen, which main prints as 24 strings, one per line.
    spill(dir.file("screen.c"),
          "#include <stdio.h>\n" + code({"--lang", "c"}) +
              "int main(void) {\n"
              "    for (int i = 0; i < 24; ++i) printf(\"%s\\n\", screen[i]);\n"
              "    return 0;\n"
              "}\n");
    // Strict standard modes read trigraphs; the warnings would show one that slipped by.
    EXPECT_EQ(shell("cc -std=c11 -Wall -Wextra -Werror -o c_array screen.c && ./c_array"),
              expected);
    // Compiling the same source as C++ checks that the literals are valid there too.
    EXPECT_EQ(shell("g++ -std=c++11 -x c++ -Wall -Werror -o cxx_array screen.c && ./cxx_array"),
              expected);

    // With --begin "puts(" and --end ");" each row becomes a statement of its own inside main.
    spill(dir.file("framed.c"), "#include <stdio.h>\nint main(void) {\n" +
                                    code({"--lang", "c", "--begin", "puts(", "--end", ");"}) +
                                    "    return 0;\n}\n");
    EXPECT_EQ(shell("cc -std=c99 -Wall -Werror -o framed framed.c && ./framed"), expected);
}

TEST_F(CodeTools, PythonListAndFramedLinesRunAndPrintTheRows) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    spill(dir.file("screen.py"),
          code({"--lang", "python"}) + "for row in screen:\n    print(row)\n");
    // PYTHONIOENCODING makes print write UTF-8 whatever the locale, so the glyphs compare byte for
    // byte.
    EXPECT_EQ(shell("PYTHONIOENCODING=utf-8 python3 screen.py"), expected);
    // --lang=python tests the joined option=value form.
    spill(dir.file("framed.py"), code({"--lang=python", "--begin", "print(", "--end", ")"}));
    EXPECT_EQ(shell("PYTHONIOENCODING=utf-8 python3 framed.py"), expected);
}

TEST_F(CodeTools, JsonArrayParsesToTheRows) {
    if (!have("python3")) GTEST_SKIP() << "no python3";
    spill(dir.file("screen.json"), code({"--lang", "json"}));
    // The file must load as exactly 24 strings which, joined with newlines and printed, match the
    // render.
    EXPECT_EQ(shell("PYTHONIOENCODING=utf-8 python3 -c 'import json; "
                    "rows = json.load(open(\"screen.json\", encoding=\"utf-8\")); "
                    "assert len(rows) == 24; print(\"\\n\".join(rows))'"),
              expected);
}

// A drawing whose lines were moved: the crossing of an erased line, the joint of a box
// moved away and a line that now ends on a box edge.
const std::vector<std::string> kUnrepaired = {"──┼──  ──┬──  │", "             ┌─┐",
                                              "   ║         └─┘", "═══════"};
// What repair must make of kUnrepaired. The crossing and the joint with nothing left above or
// below become straight lines. The line that ends on the box's top edge puts ┴ into that edge, and
// the ║ meeting the double line below gives ╩.
const std::vector<std::string> kRepaired = {"─────  ─────  │", "             ┌┴┐",
                                            "   ║         └─┘", "═══╩═══"};

// -o writes the repaired design to another file or to standard output and leaves the input alone,
// while --in-place replaces the input file. Both print nothing.
TEST(Repair, WritesTheRepairedDesignToTheOutputOrOverTheFile) {
    TempDir dir;
    const std::string design = dir.file("d.scr"), out = dir.file("out.scr");
    const std::string before = designOf(kUnrepaired).screenFileBytes();
    spill(design, before);

    auto o = run({"--repair", design, "-o", out});
    ASSERT_EQ(o.status(), kExitDone) << o.err;
    EXPECT_EQ(o.out + o.err, "");
    EXPECT_EQ(slurp(out), designOf(kRepaired).screenFileBytes());
    EXPECT_EQ(slurp(design), before) << "the input is left as it was";

    auto piped = run({"--repair", "-", "-o", "-"}, before);
    EXPECT_EQ(piped.status(), kExitDone) << piped.err;
    EXPECT_EQ(piped.out, designOf(kRepaired).screenFileBytes());

    ::chmod(design.c_str(), 0640);
    // The file was given mode 0640 first, so the check below shows that --in-place kept that mode
    // rather than taking a default.
    auto inPlace = run({"--repair", design, "--in-place"});
    ASSERT_EQ(inPlace.status(), kExitDone) << inPlace.err;
    EXPECT_EQ(inPlace.out + inPlace.err, "");
    EXPECT_EQ(slurp(design), designOf(kRepaired).screenFileBytes());
    struct stat st {};
    ASSERT_EQ(::stat(design.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";

    // A repaired design has nothing left to repair.
    auto again = run({"--repair", design, "-o", "-"});
    // Repair is idempotent: running it again on its own result writes the same bytes.
    EXPECT_EQ(again.out, slurp(design));

    auto help = run({"--help"});
    // The help must show that --repair takes either -o or --in-place.
    EXPECT_NE(help.out.find("--repair FILE (-o FILE | --in-place)"), std::string::npos);
}

TEST(Repair, OutputThatCannotBeWrittenEndsWithStatus1AndKeepsTheFile) {
    TempDir dir;
    const std::string design = dir.file("d.scr");
    const std::string before = designOf(kUnrepaired).screenFileBytes();
    spill(design, before);
    // A target in a directory that does not exist makes the save fail with kExitRefused.
    auto o = run({"--repair", design, "-o", dir.file("no/such/dir/d.scr")});
    EXPECT_EQ(o.status(), kExitRefused);
    EXPECT_NE(o.err.find("Cannot save"), std::string::npos) << o.err;

    const char* argv[] = {"glyphoramascope", "--repair", design.c_str(), "-o", "-", nullptr};
    std::ostringstream out, err;
    std::istringstream in;
    // A failing standard output with -o - is refused in the same way.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(runCommandLine(5, argv, out, err, in).exitCode, kExitRefused);
    EXPECT_NE(err.str().find("cannot write the output"), std::string::npos);
    // After both failures, the input design must still hold its original bytes.
    EXPECT_EQ(slurp(design), before);
}

}  // namespace
}  // namespace glyph::cli
