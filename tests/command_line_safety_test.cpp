// What the command line never does: wait on a pipe, send a terminal the raw bytes of a
// design or a name, or print line numbers that are not the numbers they stand for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/cp437.h"
#include "console/text_file.h"
#include "console/visible_text.h"
#include "design/design.h"
#include "files/program_code_text.h"
#include "support/command_line_run.h"

namespace glyph::cli {
namespace {

namespace fs = std::filesystem;
using cli_test::run;
using cli_test::spill;
using cli_test::TempDir;

// Ends the test binary if a case waits for ever, instead of hanging the suite.
struct Deadline {
    // alarm schedules SIGALRM for 30 seconds from now, and the signal's default action ends the
    // process, so an open or read that blocks on a pipe fails the whole run instead of stalling
    // it.
    Deadline() { ::alarm(30); }
    // alarm(0) cancels the pending alarm so that it cannot fire during a later test. Each new
    // alarm replaces the previous one, so two Deadline objects alive at once would share a single
    // timer.
    ~Deadline() { ::alarm(0); }
};

// Each case puts the pipe in a different role: the input of --render, --code, --repair or
// --import, the editor's file, or the --font of an svg render. Every way into a file is therefore
// covered. Nothing ever writes to the pipe, so any mode that simply opened and read it would block
// until the deadline fires.
TEST(CommandLineSafety, APipeOrDeviceIsRefusedByEveryModeWithoutWaiting) {
    Deadline deadline;
    TempDir dir;
    const std::string fifo = dir.file("fifo.scr");
    // mkfifo makes a named pipe with no writer attached. The assertion stops the test if the
    // scratch directory cannot hold one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The font case needs a readable design, so that the font is the only file that can be
    // refused.
    spill(dir.file("good.scr"), "Menu\r\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--render", fifo},
        {"--render", fifo, "--format", "html"},
        {"--code", fifo},
        {"--code", fifo, "--lang", "json"},
        {"--repair", fifo, "-o", dir.file("out.scr")},
        {"--repair", fifo, "--in-place"},
        {"--import", fifo, "-o", dir.file("out.scr")},
        {fifo},  // the editor's file to load
        {"--render", dir.file("good.scr"), "--format", "svg", "--font", fifo},
        {"--render", "/dev/null"},
    };
    // Each refusal must take the bad-usage status, start no editor and print nothing on standard
    // output. It must also report "not a regular file", which shows it came from the file-type
    // check rather than from a later read.
    for (const auto& args : cases) {
        auto o = run(args);
        std::string shown = ::testing::PrintToString(args);
        EXPECT_EQ(o.status(), kExitBadUsage) << shown;
        EXPECT_FALSE(o.invocation.startEditor) << shown;
        EXPECT_EQ(o.out, "") << shown;
        EXPECT_NE(o.err.find("not a regular file"), std::string::npos) << shown << o.err;
    }
    // Both the repair case and the import case name out.scr, and neither may create it once its
    // input has been refused.
    EXPECT_FALSE(fs::exists(dir.file("out.scr")));
    // Standard input stays a way in.
    EXPECT_EQ(run({"--render", "-", "--trim"}, "Menu\r\n").out.substr(0, 5), "Menu\n");
}

TEST(CommandLineSafety, ARegularFileIsOpenedForReadingInBlockingMode) {
    Deadline deadline;
    TempDir dir;
    spill(dir.file("a.scr"), "x");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string name;
        const char* whyNot;  // nullptr: opened
        // The errno expected after a refusal: 0 where the type check refuses a pipe or a device,
        // or the system's code where the open itself fails.
        int err;
    };
    const Case cases[] = {
        {dir.file("a.scr"), nullptr, 0},
        {dir.file("fifo"), "not a regular file", 0},
        {"/dev/zero", "not a regular file", 0},
        {dir.path.string(), "it is a directory", EISDIR},
        {dir.file("missing"), "No such file or directory", ENOENT},
    };
    for (const Case& c : cases) {
        std::string whyNot;
        // errno is set to a junk value first. The check below therefore shows that openRegularFile
        // leaves errno at the expected value rather than merely inheriting it.
        errno = 12345;
        int fd = openRegularFile(c.name, whyNot);
        if (!c.whyNot) {
            ASSERT_GE(fd, 0) << c.name << whyNot;
            // The descriptor that comes back must be in blocking mode, so that reading from it
            // behaves as it does for any ordinary file.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "blocking again";
            ::close(fd);
        } else {
            // A refusal returns -1 and gives its reason in whyNot, word for word.
            EXPECT_EQ(fd, -1) << c.name;
            EXPECT_EQ(whyNot, c.whyNot) << c.name;
            EXPECT_EQ(errno, c.err) << c.name;
        }
    }
}

TEST(CommandLineSafety, VisibleTextShowsEveryControlCharacterAndNothingElseChanges) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain/name.scr", "plain/name.scr"},
        {"a\x1b]2;x\x07.scr", "a\\x1b]2;x\\x07.scr"},
        {"tab\there\nline\r", "tab\\x09here\\x0aline\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009b31m"},  // C1 control in UTF-8
        {"bad \x9b byte \xff", "bad \\x9b byte \\xff"},
        {"╔═╗ ☺ é", "╔═╗ ☺ é"},
        {"back\\slash", "back\\slash"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(visibleText(text), shown) << shown;
        // Backslashes are left alone and the escapes contain only printable characters, so a
        // second pass finds nothing left to change.
        EXPECT_EQ(visibleText(visibleText(text)), shown) << "twice changes nothing more";
    }
}

// Each case fails on a name that carries an escape code, either as a file it opens or writes, or
// as the option itself. The name therefore has to appear in an error message.
TEST(CommandLineSafety, NamesInMessagesNeverSendControlCodes) {
    Deadline deadline;
    TempDir dir;
    // The pipe makes every mode that opens this name refuse it, which puts the OSC sequence and
    // its bell into the error text.
    const std::string evil = dir.file("x\x1b]2;owned\x07.scr");
    ASSERT_EQ(::mkfifo(evil.c_str(), 0600), 0);
    const std::string good = dir.file("good.scr");
    spill(good, "Menu\r\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--render", evil},
        {"--code", evil},
        {evil},
        {"--repair", good, "-o", dir.file("no\x1b[2Jdir") + "/out.scr"},
        {"--render", good, "--format", "png", "-o", dir.file("out.png"), "--font",
         dir.file("missing\x1b.psf")},
        {"--import", good, "-o", evil},
        {"--bogus\x1b[31m"},
    };
    for (const auto& args : cases) {
        auto o = run(args);
        std::string shown = ::testing::PrintToString(args);
        EXPECT_NE(o.status(), kExitDone) << shown;
        // Only a newline or a byte from 0x20 upwards may reach standard error. Bytes of 0x80 and
        // above pass this check, so UTF-8 is still allowed.
        for (char c : o.err) {
            EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << shown << o.err;
        }
        // The escape must appear spelled out as \x1b, so the name is shown rather than silently
        // dropped.
        EXPECT_NE(o.err.find("\\x1b"), std::string::npos) << shown << o.err;
    }
}

TEST(CommandLineSafety, CodeShowsATerminalTheCharactersAndGivesAFileTheBytes) {
    TempDir dir;
    Design design;
    design.setRow(1, "T\x1b]2;owned\x07 \xc9\xcd\xbb");
    design.setRow(2, std::string("\x9b"
                                 "31m\x0e\x7f",
                                 6));
    const std::string file = dir.file("osc.scr");
    spill(file, design.screenFileBytes());
    // runCode calls the same entry point main uses. Its last argument says whether standard output
    // counts as a terminal, and every run must end with kExitDone.
    auto runCode = [&](std::vector<std::string> extra, bool terminal) {
        std::vector<std::string> args = {"glyphoramascope", "--code", file};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        std::istringstream in;
        auto inv =
            runCommandLine(static_cast<int>(args.size()), argv.data(), out, err, in, terminal);
        EXPECT_EQ(inv.exitCode, kExitDone) << err.str();
        return out.str();
    };
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--number", "10,10", "--begin", "PRINT ", "--quote"}}) {
        // The same options go once to a file and once to a terminal, so the two outputs can be
        // compared line by line.
        const std::string bytes = runCode(extra, false);
        const std::string shown = runCode(extra, true);
        EXPECT_NE(bytes.find("\x1b]2;owned\x07"), std::string::npos) << "a file gets the bytes";
        // The terminal gets the same lines, every code as its character.
        std::string expected;
        // The expected terminal text is rebuilt from the file bytes. Each line ending in CR LF is
        // converted from code page 437 to UTF-8, and its CR LF is kept unchanged.
        size_t at = 0;
        while (at < bytes.size()) {
            size_t end = bytes.find("\r\n", at);
            expected += cp437::toUtf8(bytes.substr(at, end - at)) + "\r\n";
            at = end + 2;
        }
        EXPECT_EQ(shown, expected);
        // The ESC code must show as ←, the BEL code as • and the three high codes as ╔═╗.
        EXPECT_NE(shown.find("T←]2;owned• ╔═╗"), std::string::npos) << shown;
        for (size_t i = 0; i < shown.size(); ++i) {
            auto c = static_cast<unsigned char>(shown[i]);
            // A CR counts as part of a line end only when an LF follows it, and an LF only when a
            // CR precedes it. Every other byte must be printable and must not be DEL.
            bool lineEnd =
                (c == '\r' && shown[i + 1] == '\n') || (c == '\n' && i > 0 && shown[i - 1] == '\r');
            EXPECT_TRUE((c >= 0x20 && c != 0x7f) || lineEnd) << "byte " << int(c) << " at " << i;
        }
        EXPECT_TRUE(cp437::decodeUtf8(shown).has_value());
    }
    // The other languages escape what they must anyway: the same for a terminal.
    EXPECT_EQ(runCode({"--lang", "c"}, true), runCode({"--lang", "c"}, false));
}

// Each of the 24 line numbers is checked as a single-precision value. The numbering is refused if
// a number leaves float range, changes when rounded or printed, or collides with its neighbour
// even though the step is not 0.
TEST(CommandLineSafety, NumberingThatTheLinesCannotShowIsRefused) {
    TempDir dir;
    spill(dir.file("d.scr"), "Menu\r\n");
    struct Case {
        const char* numbers;
        const char* problem;  // nullptr: numbered
    };
    const Case cases[] = {
        {"1000,10", nullptr},
        {"-1,.5", nullptr},
        {"0.1,0.1", nullptr},
        {"1000,0", nullptr},  // the same number on purpose
        {"9999000,1", nullptr},
        {"3.4e38,0", nullptr},
        {"3.4e38,1e38", "line 2 would be numbered beyond single precision"},
        {"-3.4e38,-3.4e38", "line 2 would be numbered beyond single precision"},
        {"16777216,1", "line 1 would be numbered 16777216, shown as 1.677722E+07"},
        {"8388608,0.5", "lines 1 and 2 would both be numbered 8388608"},
        {"1000000,0.01", "lines 1 and 2 would both be numbered 1000000"},
        {"10000000,1", "line 2 would be numbered 10000001, shown as 1E+07"},
        {"123456789,1", "line 1 would be numbered 123456792, shown as 1.234568E+08"},
    };
    for (const Case& c : cases) {
        auto o = run({"--code", dir.file("d.scr"), "--number", c.numbers});
        if (!c.problem) {
            EXPECT_EQ(o.status(), kExitDone) << c.numbers << o.err;
            continue;
        }
        EXPECT_EQ(o.status(), kExitBadUsage) << c.numbers;
        EXPECT_EQ(o.out, "") << c.numbers;
        // The message must be the whole of standard error: the program name, the option and its
        // value exactly as typed, then the problem.
        EXPECT_EQ(o.err,
                  std::string("glyphoramascope: --number ") + c.numbers + ": " + c.problem + "\n");
    }
}

}  // namespace
}  // namespace glyph::cli
