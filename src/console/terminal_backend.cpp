#include "console/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/clipboard.h"
#include "console/cp437.h"
#include "console/terminfo.h"

namespace glyph {

namespace {

// The self-pipe: signal handlers write the signal number, the waits read it.
int gSignalPipe[2] = {-1, -1};

extern "C" void onSignal(int sig) {
    int saved = errno;
    auto b = static_cast<unsigned char>(sig);
    if (gSignalPipe[1] >= 0) {
        ssize_t ignored = ::write(gSignalPipe[1], &b, 1);
        (void)ignored;
    }
    errno = saved;
}

constexpr int kHandledSignals[] = {SIGWINCH, SIGHUP, SIGTERM, SIGQUIT, SIGINT};

// The PC palette order (black, blue, green, cyan, red, magenta, brown, white) as ANSI
// colour numbers.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What a terminal without a UTF-8 locale shows for a code: the character itself for
// printable ASCII, a look-alike for line and block characters, '?' for the rest.
char asciiLookAlike(uint8_t code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    if (code == 0 || code == 255) return ' ';
    char32_t u = cp437::toUnicode(code);
    if (u == 0x2500) return '-';
    if (u == 0x2550) return '=';
    if (u == 0x2502 || u == 0x2551) return '|';
    if (u > 0x2500 && u <= 0x257F) return '+';
    if (u >= 0x2580 && u <= 0x25A0) return '#';
    return '?';
}

int escapeDelayFromEnvironment() {
    const char* env = std::getenv("ESCDELAY");
    if (!env || !*env) return 25;
    char* end = nullptr;
    long ms = std::strtol(env, &end, 10);
    if (*end != '\0' || ms < 0) return 25;
    return ms > 10000 ? 10000 : static_cast<int>(ms);
}

int msUntil(std::chrono::steady_clock::time_point t) {
    auto left = t - std::chrono::steady_clock::now();
    if (left <= decltype(left)::zero()) return 0;
    // Round up so that a wait never ends just before its deadline and loops again.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 1000000 ? 1000000 : static_cast<int>(ms);
}

// Mouse reports on: button presses and releases (1000), moves while a button is held
// (1002), in the SGR form that has no limit on the column (1006); and off, in reverse.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// `utf8` as a title string can hold it: control characters, malformed UTF-8 and, when the
// terminal does not take UTF-8, everything beyond ASCII become '?'.
std::string titleText(std::string_view utf8, bool terminalUtf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out.push_back(byte < 0x20 || byte == 0x7F ? '?' : static_cast<char>(byte));
            ++i;
            continue;
        }
        auto decoded = cp437::decodeUtf8(utf8.substr(i));
        bool control = decoded && decoded->cp >= 0x80 && decoded->cp < 0xA0;
        if (decoded && !control && terminalUtf8) {
            out.append(utf8.substr(i, decoded->length));
        } else {
            out.push_back('?');
        }
        i += decoded ? decoded->length : 1;
    }
    return out;
}

// What a cleared terminal shows: blanks in the terminal's own colours.
constexpr Cell kClearedCell{' ', 255, 255, false};

}  // namespace

TerminalBackend::TerminalBackend(MouseReports mouse) : mouse_(mouse), decoder_(mouse) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    if (!terminfo::load(STDOUT_FILENO)) {
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("unknown terminal type ") + (term ? term : "(none)"));
    }
    cup_ = terminfo::text("cup");
    if (cup_.empty()) throw std::runtime_error("the terminal cannot place its cursor");
    clear_ = terminfo::text("clear");
    sgr0_ = terminfo::text("sgr0");
    setaf_ = terminfo::text("setaf");
    setab_ = terminfo::text("setab");
    rev_ = terminfo::text("rev");
    bold_ = terminfo::text("bold");
    civis_ = terminfo::text("civis");
    cnorm_ = terminfo::text("cnorm");
    smcup_ = terminfo::text("smcup");
    rmcup_ = terminfo::text("rmcup");
    bel_ = terminfo::text("bel");
    ss_ = terminfo::text("Ss");
    se_ = terminfo::text("Se");
    cuf1_ = terminfo::text("cuf1");
    cub1_ = terminfo::text("cub1");
    cuu1_ = terminfo::text("cuu1");
    autoMargin_ = terminfo::flag("am");
    eatNewlineGlitch_ = terminfo::flag("xenl");
    colors_ = terminfo::number("colors");

    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    escDelayMs_ = escapeDelayFromEnvironment();
    const char* noColor = std::getenv("NO_COLOR");
    color_ = colors_ >= 8 && !setaf_.empty() && !setab_.empty() && !(noColor && *noColor);

    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) {
        throw std::runtime_error(std::string("cannot read the terminal's settings: ") +
                                 std::strerror(errno));
    }
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kHandledSignals) sigaction(sig, &sa, nullptr);

    // Raw: every key arrives as its bytes (Ctrl+C, Ctrl+S, Ctrl+Z included), nothing is
    // echoed, and output is written as it stands.
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    active_ = true;
    querySize();
    out_ += smcup_;  // written with the first screen, in one piece
    if (mouse_ == MouseReports::On) out_ += kMouseOn;
}

TerminalBackend::~TerminalBackend() {
    restore();
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : kHandledSignals) sigaction(sig, &sa, nullptr);
    for (int& fd : gSignalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TerminalBackend::restore() {
    if (!active_) return;
    active_ = false;
    out_ += sgr0_;
    if (cursorShape_ >= 0) out_ += se_;
    out_ += cnorm_;
    if (mouse_ == MouseReports::On) out_ += kMouseOff;
    out_ += rmcup_;
    restoreTitle();
    flush();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

// --- Output ---

void TerminalBackend::flush() {
    size_t done = 0;
    while (done < out_.size()) {
        ssize_t n = ::write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Another program left the terminal non-blocking: wait until it takes more.
            pollfd p{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&p, 1, 1000);
        } else {
            break;  // the terminal has gone away: reading it will tell
        }
    }
    out_.clear();
}

void TerminalBackend::querySize() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        cols_ = ws.ws_col;
    }
}

bool TerminalBackend::looksSame(const Cell& a, const Cell& b) const {
    auto glyph = [](uint8_t ch) { return ch == 0 ? uint8_t{' '} : ch; };
    if (glyph(a.ch) != glyph(b.ch) || a.reverse != b.reverse) return false;
    return !color_ || (a.fg == b.fg && a.bg == b.bg);
}

TerminalBackend::Attr TerminalBackend::attrOf(const Cell& cell) const {
    Attr a;
    a.reverse = cell.reverse;
    if (color_) {
        a.fg = kPcToAnsi[cell.fg & 7];
        if (cell.fg >= 8) {
            if (colors_ >= 16) {
                a.fg += 8;
            } else {
                a.bold = true;
            }
        }
        a.bg = kPcToAnsi[cell.bg & 7];
        // A bright background where the terminal has one; else its dark half.
        if (cell.bg >= 8 && colors_ >= 16) a.bg += 8;
    }
    return a;
}

void TerminalBackend::resetAttr() {
    out_ += sgr0_;
    attr_ = Attr{};
    attrKnown_ = true;
}

void TerminalBackend::setAttr(const Attr& want) {
    if (attrKnown_ && attr_ == want) return;
    // Reverse video and bold can only be switched off all together.
    if (!attrKnown_ || (attr_.reverse && !want.reverse) || (attr_.bold && !want.bold) ||
        (attr_.fg >= 0 && want.fg < 0) || (attr_.bg >= 0 && want.bg < 0)) {
        resetAttr();
    }
    if (want.reverse && !attr_.reverse) out_ += rev_;
    if (want.bold && !attr_.bold) out_ += bold_;
    if (want.fg >= 0 && want.fg != attr_.fg) out_ += terminfo::apply(setaf_, want.fg);
    if (want.bg >= 0 && want.bg != attr_.bg) out_ += terminfo::apply(setab_, want.bg);
    attr_ = want;
}

void TerminalBackend::moveTo(int row, int col) {
    if (curRow_ == row && curCol_ == col) return;
    if (curRow_ == row && curCol_ > 0) {
        if (col == curCol_ + 1 && !cuf1_.empty()) {
            out_ += cuf1_;
        } else if (col == curCol_ - 1 && !cub1_.empty()) {
            out_ += cub1_;
        } else {
            out_ += terminfo::apply(cup_, row - 1, col - 1);
        }
    } else if (curCol_ == col && row == curRow_ - 1 && !cuu1_.empty()) {
        out_ += cuu1_;
    } else {
        out_ += terminfo::apply(cup_, row - 1, col - 1);
    }
    curRow_ = row;
    curCol_ = col;
}

void TerminalBackend::putCell(int row, int col, const Cell& cell) {
    // Writing the bottom-right cell would scroll a terminal that wraps at once.
    if (row == rows_ && col == cols_ && autoMargin_ && !eatNewlineGlitch_) return;
    moveTo(row, col);
    setAttr(attrOf(cell));
    if (utf8_) {
        cp437::appendUtf8(out_, cell.ch == 0 ? U' ' : cp437::toUnicode(cell.ch));
    } else {
        out_.push_back(asciiLookAlike(cell.ch));
    }
    if (col >= cols_) {
        curRow_ = curCol_ = 0;  // after the last column the cursor's place is uncertain
    } else {
        curCol_ = col + 1;
    }
}

void TerminalBackend::clearAll() {
    resetAttr();
    out_ += clear_;
    curRow_ = curCol_ = 0;
    shown_.fill(kClearedCell);
}

void TerminalBackend::showTooSmall() {
    clearAll();
    const std::string lines[] = {
        "Glyphoramascope needs 80 x 25 (80 x 24 without the key line)",
        "this terminal is " + std::to_string(cols_) + " x " + std::to_string(rows_),
        "F10 or Alt+0 quits, keeping the design in a rescue file",
    };
    const int kLines = static_cast<int>(std::size(lines));
    int top = std::max(1, (rows_ - kLines) / 2 + 1);
    for (int i = 0; i < kLines; ++i) {
        std::string text = lines[i].substr(0, static_cast<size_t>(cols_));
        int left = (cols_ - static_cast<int>(text.size())) / 2 + 1;
        if (top + i < 1 || top + i > rows_) continue;
        out_ += terminfo::apply(cup_, top + i - 1, left - 1);
        out_ += text;
    }
    curRow_ = curCol_ = 0;
    out_ += civis_;
    cursorVisible_ = 0;
    flush();
    tooSmallShown_ = true;
}

void TerminalBackend::render(const Screen& screen) {
    last_ = &screen;
    if (!active_) return;
    if (tooSmall()) {
        if (!tooSmallShown_) showTooSmall();
        return;
    }
    if (repaint_ || tooSmallShown_) {
        clearAll();  // also blanks whatever lies beyond the 80 x 25 screen
        repaint_ = false;
        tooSmallShown_ = false;
    }
    for (int r = 1; r <= shownRows(); ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
            const Cell cell = screen.shown(r, c);
            Cell& shown = shown_[static_cast<size_t>((r - 1) * Screen::kCols + (c - 1))];
            if (looksSame(shown, cell)) continue;
            putCell(r, c, cell);
            shown = cell;
        }
    }
    int visible = screen.cursorVisible ? 1 : 0;
    if (visible != cursorVisible_) {
        out_ += visible ? cnorm_ : civis_;
        cursorVisible_ = visible;
    }
    // A cursor of three or more scan lines is a block; a shorter one an underline.
    int shape = screen.scanEnd - screen.scanStart >= 2 ? 2 : 4;
    if (!ss_.empty() && shape != cursorShape_) {
        out_ += terminfo::apply(ss_, shape);
        cursorShape_ = shape;
    }
    auto clamp = [](int v, int hi) { return v < 1 ? 1 : v > hi ? hi : v; };
    moveTo(clamp(screen.cursorRow, shownRows()), clamp(screen.cursorCol, Screen::kCols));
    flush();
}

bool TerminalBackend::takesTitle() {
    // A title string that is an OSC sequence, as tmux describes itself; the xterm family
    // and its kin take OSC 2 without describing it. A Linux console has no title.
    if (terminfo::text("tsl").rfind("\x1b]", 0) == 0) return true;
    const char* term = std::getenv("TERM");
    if (!term) return false;
    std::string_view name = term;
    for (std::string_view family :
         {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty", "vte", "gnome",
          "konsole", "st-", "putty", "wezterm", "mintty", "contour"}) {
        if (name.substr(0, family.size()) == family) return true;
    }
    return name == "st";
}

void TerminalBackend::setTitle(std::string_view utf8) {
    if (!active_) return;
    if (!takesTitle_) takesTitle_ = takesTitle();
    if (!*takesTitle_) return;
    std::string title = titleText(utf8, utf8_);
    if (titleSaved_ && title == title_) return;
    if (!titleSaved_) out_ += "\x1b[22;0t";  // pushes the terminal's own title
    titleSaved_ = true;
    out_ += "\x1b]2;" + title + "\a";
    title_ = title;
    flush();
}

void TerminalBackend::restoreTitle() {
    if (!titleSaved_) return;
    out_ += "\x1b[23;0t";  // pops the title saved at the first setTitle
    titleSaved_ = false;
    title_.clear();
}

void TerminalBackend::bell() {
    if (!active_) return;
    out_ += bel_.empty() ? std::string("\a") : bel_;
    flush();
}

void TerminalBackend::setClipboard(std::string_view utf8) {
    if (!active_) return;
    out_ += osc52(utf8);
    flush();
}

// --- Input ---

void TerminalBackend::readAvailable() {
    char buf[4096];
    while (true) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n > 0) {
            decoder_.feed(std::string_view(buf, static_cast<size_t>(n)));
            lastByte_ = Clock::now();
            if (static_cast<size_t>(n) < sizeof buf) return;
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // End of input or EIO: the terminal has gone away, and will not come back.
        throw HangUp("terminal closed");
    }
}

void TerminalBackend::handleSignals() {
    unsigned char sigs[64];
    ssize_t n;
    bool resized = false;
    while ((n = ::read(gSignalPipe[0], sigs, sizeof sigs)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            switch (sigs[i]) {
                case SIGWINCH: resized = true; break;
                case SIGHUP: throw HangUp("terminal closed");
                case SIGTERM: throw HangUp("terminated");
                case SIGINT: throw HangUp("interrupted");
                case SIGQUIT: throw HangUp("quit");
                default: break;
            }
        }
    }
    if (resized && active_) {
        querySize();
        // Repaint everything: the terminal may have moved or dropped what it showed.
        repaint_ = true;
        tooSmallShown_ = false;
        cursorVisible_ = -1;
        if (last_) render(*last_);
    }
}

void TerminalBackend::expireEscape() {
    if (decoder_.pending() && Clock::now() - lastByte_ >= std::chrono::milliseconds(escDelayMs_)) {
        decoder_.flush();
    }
}

void TerminalBackend::dropKeysWhileTooSmall() {
    if (!tooSmall()) return;
    while (auto key = decoder_.next()) {
        if (key->isExtended() && key->extendedCode() == ext::F1 + 9) throw QuitWhileTooSmall();
    }
}

std::optional<Key> TerminalBackend::takeKey() {
    if (!decoder_.hasKey()) {
        handleSignals();
        readAvailable();
        expireEscape();
        dropKeysWhileTooSmall();
    }
    return decoder_.next();
}

void TerminalBackend::wait(std::optional<Clock::time_point> deadline) {
    while (true) {
        handleSignals();
        readAvailable();
        expireEscape();
        dropKeysWhileTooSmall();
        if (!deadline && decoder_.hasKey()) return;
        int timeout = -1;
        if (deadline) {
            timeout = msUntil(*deadline);
            if (timeout == 0) return;
        }
        if (decoder_.pending()) {
            int esc = msUntil(lastByte_ + std::chrono::milliseconds(escDelayMs_));
            if (timeout < 0 || esc < timeout) timeout = esc;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gSignalPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            throw HangUp(std::string("cannot wait for the terminal: ") + std::strerror(errno));
        }
    }
}

void TerminalBackend::waitForKey(const Screen& screen) {
    render(screen);
    if (beforeBlock) beforeBlock();
    wait(std::nullopt);
}

void TerminalBackend::pause(const Screen& screen, int ms) {
    render(screen);
    wait(Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms));
}

}  // namespace glyph
