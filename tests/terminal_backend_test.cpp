// The terminal backend on a real pseudo-terminal: what it writes for each update, the
// keys it reads back, raw mode, and how it ends on a termination request.
#include "console/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace glyph::test {
namespace {

// Written by the child straight to the terminal after each step: an OSC string, which
// moves no cursor, so the parent can cut the output stream into steps.
const std::string kMarkStart = "\x1b]999;";
const char kMarkEnd = '\a';

// Whether the child's backend asks for mouse reports; set before the fork.
MouseReports gChildMouse = MouseReports::On;

void mark(const std::string& text) {
    std::string m = kMarkStart + text + kMarkEnd;
    ssize_t ignored = ::write(STDOUT_FILENO, m.data(), m.size());
    (void)ignored;
}

// Makes the terminal `slaveName` the program's own, of type `term`, in a UTF-8 locale.
void takeTerminal(const char* slaveName, const char* term) {
    ::setsid();
    int slave = ::open(slaveName, O_RDWR);  // becomes the controlling terminal
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::setenv("TERM", term, 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("NO_COLOR");
    ::unsetenv("ESCDELAY");
}

// Shows `s` and reports every key read (F12 also sets the clipboard), until the terminal
// ends the program.
[[noreturn]] void markKeys(TerminalBackend& terminal, const Screen& s) {
    while (true) {
        terminal.waitForKey(s);
        while (auto key = terminal.takeKey()) {
            if (*key == keys::F(12)) terminal.setClipboard("╔═╗ x\nab");
            mark(keyName(*key));
        }
    }
}

// The program side: draws a few screens, reports the keys it reads, ends on SIGTERM.
[[noreturn]] void runChild(const char* slaveName) {
    takeTerminal(slaveName, "xterm-256color");
    try {
        TerminalBackend terminal(gChildMouse);
        Screen s;
        s.cursorRow = 1;
        s.cursorCol = 1;
        terminal.pause(s, 0);
        mark("first");
        s.at(1, 1).ch = 'a';
        s.cursorCol = 2;
        terminal.pause(s, 0);
        mark("typed");
        s.cursorRow = 5;
        s.cursorCol = 10;
        terminal.pause(s, 0);
        mark("moved");
        s.at(2, 1).ch = 1;
        s.at(2, 2).ch = 0xC9;
        s.at(2, 3).ch = 0;
        s.at(2, 4).ch = 0x7F;
        s.at(2, 5).ch = 'z';
        s.at(2, 5).reverse = true;
        terminal.pause(s, 0);
        mark("glyphs");
        markKeys(terminal, s);
    } catch (const HangUp& e) {
        mark(std::string("hangup:") + e.what());
    } catch (const std::exception& e) {
        mark(std::string("error:") + e.what());
    }
    ::_exit(0);
}

class PseudoTerminal : public ::testing::Test {
  protected:
    void SetUp() override { start(25, 80, runChild); }
    // Runs `child` on a new terminal of `rows` x `cols`.
    void start(unsigned short rows, unsigned short cols, void (*child)(const char*)) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        winsize ws{rows, cols, 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &ws);
        std::string name = ::ptsname(master_);
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) child(name.c_str());
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    // The output up to the next mark, and the mark's text.
    std::pair<std::string, std::string> nextStep() {
        while (true) {
            size_t at = buffer_.find(kMarkStart);
            if (at != std::string::npos) {
                size_t end = buffer_.find(kMarkEnd, at);
                if (end != std::string::npos) {
                    std::string out = buffer_.substr(0, at);
                    std::string text =
                        buffer_.substr(at + kMarkStart.size(), end - at - kMarkStart.size());
                    buffer_.erase(0, end + 1);
                    return {out, text};
                }
            }
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0) return {buffer_, "(nothing more came)"};
            char buf[4096];
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) return {buffer_, "(the terminal closed)"};
            buffer_.append(buf, static_cast<size_t>(n));
        }
    }
    std::string expectStep(const std::string& name) {
        auto [out, text] = nextStep();
        EXPECT_EQ(text, name);
        return out;
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string buffer_;
};

TEST_F(PseudoTerminal, WritesOnlyWhatChangedAndReadsKeysRaw) {
    std::string first = expectStep("first");
    EXPECT_NE(first.find("\x1b[?1049h"), std::string::npos) << "alternate screen";
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos) << "cleared";

    // A typed character costs that character: the cursor is already there and the
    // attributes stay in force from the last update.
    EXPECT_EQ(expectStep("typed"), "a");
    EXPECT_EQ(expectStep("moved"), "\x1b[5;10H");

    // Every code as its glyph: 1 as a smiling face, 127 as a house (0 looks like the blank
    // already shown and is not rewritten); the reverse-video cell switches reverse on.
    std::string glyphs = expectStep("glyphs");
    EXPECT_NE(glyphs.find("\xe2\x98\xba\xe2\x95\x94"), std::string::npos);
    EXPECT_NE(glyphs.find("\xe2\x8c\x82"), std::string::npos);
    EXPECT_NE(glyphs.find("\x1b[7mz"), std::string::npos);

    // Raw mode: Ctrl+C, Ctrl+S and Ctrl+Z arrive as keys, Enter as 13.
    send("\x03\x13\x1a\r");
    for (const char* name : {"<C-c>", "<C-s>", "<C-z>", "<Enter>"}) expectStep(name);
    // Escape sequences, Alt+digit and a lone Esc after the escape delay.
    send("\x1b[1;5H");
    expectStep("<C-Home>");
    send(
        "\x1b"
        "1");
    expectStep("<F1>");
    send("\x1b");
    expectStep("<Esc>");
    send("\xc3\xa9");
    expectStep("<#130>");

    ::kill(pid_, SIGTERM);
    // The terminal is given back as the backend goes out of scope, before the report.
    std::string goodbye = expectStep("hangup:terminated");
    EXPECT_NE(goodbye.find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
    int status = 0;
    ASSERT_EQ(::waitpid(pid_, &status, 0), pid_);
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status));
    termios after{};
    ASSERT_EQ(::tcgetattr(master_, &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON) << "the terminal's settings are given back";
    EXPECT_TRUE(after.c_lflag & ECHO);
}

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

TEST_F(PseudoTerminal, AsksForMouseReportsSetsTheClipboardAndEndsTheReportsOnTheWayOut) {
    std::string first = expectStep("first");
    size_t screen = first.find("\x1b[?1049h"), mouse = first.find(kMouseOn);
    ASSERT_NE(mouse, std::string::npos) << "mouse reports asked for";
    EXPECT_LT(screen, mouse);
    for (const char* step : {"typed", "moved", "glyphs"}) expectStep(step);

    // Reports as the terminal sends them, in pieces, and a legacy report that never types.
    send("\x1b[<0;10;5M\x1b[<32;11;");
    send("5M\x1b[<0;11;5mx\x1b[M !!y");
    for (const char* name : {"<Click:5,10>", "<Drag:5,11>", "<Release:5,11>", "x", "y"}) {
        expectStep(name);
    }

    // The clipboard text goes to the terminal as OSC 52.
    send("\x1b[24~");
    EXPECT_EQ(expectStep("<F12>"), "\x1b]52;c;4pWU4pWQ4pWXIHgKYWI=\a");

    ::kill(pid_, SIGTERM);
    std::string goodbye = expectStep("hangup:terminated");
    size_t off = goodbye.find(kMouseOff), leave = goodbye.find("\x1b[?1049l");
    ASSERT_NE(off, std::string::npos) << "mouse reports turned off";
    EXPECT_LT(off, leave);
}

class PseudoTerminalWithoutMouse : public PseudoTerminal {
  protected:
    void SetUp() override {
        gChildMouse = MouseReports::Off;
        PseudoTerminal::SetUp();
        gChildMouse = MouseReports::On;
    }
};

TEST_F(PseudoTerminalWithoutMouse, AsksForNoReportsAndSwallowsThoseThatCome) {
    std::string first = expectStep("first");
    EXPECT_EQ(first.find("\x1b[?100"), std::string::npos);
    for (const char* step : {"typed", "moved", "glyphs"}) expectStep(step);
    send("\x1b[<0;10;5M\x1b[<0;10;5mx");
    expectStep("x");
    ::kill(pid_, SIGTERM);
    std::string goodbye = expectStep("hangup:terminated");
    EXPECT_EQ(goodbye.find("\x1b[?100"), std::string::npos);
    EXPECT_NE(goodbye.find("\x1b[?1049l"), std::string::npos);
}

// The terminal type the next title child runs on.
const char* gTerm = "xterm-256color";

// The program side of the title test: sets a title, the same again, one with control
// characters, then gives the terminal back.
[[noreturn]] void runTitleChild(const char* slaveName) {
    takeTerminal(slaveName, gTerm);
    try {
        TerminalBackend terminal;
        Screen s;
        terminal.pause(s, 0);
        mark("first");
        terminal.setTitle("* a.scr - Glyphoramascope");
        mark("title");
        terminal.setTitle("* a.scr - Glyphoramascope");
        mark("same");
        terminal.setTitle("x\x1b]0;evil\a \xc3\xa9\xc2\x9b\xff");
        mark("controls");
        terminal.restore();
        mark("restored");
    } catch (const std::exception& e) {
        mark(std::string("error:") + e.what());
    }
    ::_exit(0);
}

// The program side of the size tests: a design row 24 and a soft-key line, then the keys
// it reads, until F10 ends it in a terminal too small.
[[noreturn]] void runSizeChild(const char* slaveName) {
    takeTerminal(slaveName, "xterm-256color");
    try {
        TerminalBackend terminal;
        Screen s;
        const std::string row24 = "last design row", row25 = "soft keys";
        for (size_t i = 0; i < row24.size(); ++i) s.at(24, static_cast<int>(i) + 1).ch = row24[i];
        for (size_t i = 0; i < row25.size(); ++i) s.at(25, static_cast<int>(i) + 1).ch = row25[i];
        s.cursorRow = 25;
        s.cursorCol = 3;
        terminal.pause(s, 0);
        mark("first");
        markKeys(terminal, s);
    } catch (const QuitWhileTooSmall& e) {
        mark(std::string("quit:") + e.what());
    } catch (const std::exception& e) {
        mark(std::string("error:") + e.what());
    }
    ::_exit(0);
}

// A terminal each test starts itself, of its own size and type.
class OtherTerminal : public PseudoTerminal {
  protected:
    void SetUp() override {}
    // Ends the program and closes its terminal, ready for the next start().
    void stop() {
        TearDown();
        pid_ = master_ = -1;
        buffer_.clear();
    }
};

TEST_F(OtherTerminal, TitleIsSetOnlyWhereTheTerminalTakesOneAndPutBackAtTheEnd) {
    const std::pair<const char*, bool> cases[] = {
        {"xterm-256color", true}, {"tmux-256color", true}, {"screen", true},
        {"linux", false},         {"vt100", false},
    };
    for (auto [term, takes] : cases) {
        SCOPED_TRACE(term);
        gTerm = term;
        start(25, 80, runTitleChild);
        std::string first = expectStep("first");
        EXPECT_EQ(first.find("\x1b]2;"), std::string::npos);
        std::string title = expectStep("title");
        std::string same = expectStep("same");
        std::string controls = expectStep("controls");
        std::string restored = expectStep("restored");
        if (takes) {
            EXPECT_EQ(title, "\x1b[22;0t\x1b]2;* a.scr - Glyphoramascope\a");
            EXPECT_EQ(same, "") << "an unchanged title is not sent again";
            EXPECT_EQ(controls, "\x1b]2;x?]0;evil? \xc3\xa9??\a");
            EXPECT_NE(restored.find("\x1b[23;0t"), std::string::npos);
        } else {
            EXPECT_EQ(title + same + controls, "");
            EXPECT_EQ(restored.find("\x1b[23;0t"), std::string::npos);
            EXPECT_EQ(restored.find("\x1b]2;"), std::string::npos);
        }
        stop();
    }
}

TEST_F(OtherTerminal, RunsWithoutTheKeyLineAt24RowsAndQuitsWithF10WhenTooSmall) {
    struct Case {
        unsigned short rows, cols;
        const char* keys;
        const char* then;
    };
    const std::string quit = "quit:quit while the terminal was too small";
    const Case cases[] = {
        {24, 80, "x", "x"},
        {24, 80, "\x1b[21~", "<F10>"},
        {30, 100, "\x1b[21~", "<F10>"},
        {20, 70, "x\x1b[21~", quit.c_str()},
        {20, 70,
         "\x1b"
         "0",
         quit.c_str()},
        {24, 79, "\x1b[21~", quit.c_str()},
        {23, 80, "\x1b[21~", quit.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows) + " " + c.then);
        start(c.rows, c.cols, runSizeChild);
        std::string first = expectStep("first");
        bool fits = c.rows >= 24 && c.cols >= 80;
        EXPECT_EQ(first.find("last design row") != std::string::npos, fits);
        EXPECT_EQ(first.find("soft keys") != std::string::npos, fits && c.rows >= 25);
        if (fits && c.rows == 24) {
            EXPECT_TRUE(first.ends_with("\x1b[24;3H")) << "the cursor kept on row 24";
        }
        EXPECT_EQ(first.find("Glyphoramascope needs 80 x 25 (80 x 24 without the key line)") !=
                      std::string::npos,
                  !fits);
        EXPECT_EQ(first.find("F10 or Alt+0 quits") != std::string::npos, !fits);
        send(c.keys);
        expectStep(c.then);
        stop();
    }
}

TEST_F(OtherTerminal, ATerminalGrownTo24RowsShowsTheDesignAndTakesKeys) {
    start(20, 70, runSizeChild);
    expectStep("first");
    winsize ws{24, 80, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &ws);
    send("y");
    std::string shown = expectStep("y");
    EXPECT_NE(shown.find("last design row"), std::string::npos);
    EXPECT_EQ(shown.find("soft keys"), std::string::npos);
}

}  // namespace
}  // namespace glyph::test
