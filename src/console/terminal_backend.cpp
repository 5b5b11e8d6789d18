#include "console/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/cp437.h"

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

// The PC palette order (black, blue, green, cyan, red, magenta, brown, white) in curses'
// colour numbers.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

const char* capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

}  // namespace

TerminalBackend::TerminalBackend() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    escDelayMs_ = escapeDelayFromEnvironment();
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        ::close(gSignalPipe[0]);
        ::close(gSignalPipe[1]);
        gSignalPipe[0] = gSignalPipe[1] = -1;
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("unknown terminal type ") + (term ? term : "(none)"));
    }
    active_ = true;
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z arrive as keys
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // keys are read and decoded here, not by curses
    typeahead(-1);          // never cut a screen update short because keys wait
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);

    const char* noColor = std::getenv("NO_COLOR");
    color_ = has_colors() && !(noColor && *noColor);
    if (color_) {
        start_color();
        colorsAvailable_ = COLORS;
        pairsAvailable_ = COLOR_PAIRS;
    }
    setCursorStyle_ = capability("Ss");
    resetCursorStyle_ = capability("Se");

    // After newterm, so these replace the handlers curses installed for itself.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kHandledSignals) sigaction(sig, &sa, nullptr);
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
    if (resetCursorStyle_) putp(resetCursorStyle_);
    curs_set(1);
    endwin();
}

// --- Output ---

bool TerminalBackend::tooSmall() const {
    return LINES < Screen::Rows || COLS < Screen::Cols;
}

short TerminalBackend::pairFor(int fg, int bg) {
    // fg and bg are curses colour numbers; bright foregrounds are 8..15 when available.
    int index;
    if (colorsAvailable_ >= 16 && pairsAvailable_ > 128) {
        index = 1 + fg * 8 + bg;
    } else if (pairsAvailable_ > 64) {
        index = 1 + (fg & 7) * 8 + bg;
    } else {
        index = (fg & 7) * 8 + bg;  // pair 0 (black on black) shows in the default colours
        if (index >= pairsAvailable_) index = 0;
    }
    if (index > 0 && !pairMade_[index]) {
        init_pair(static_cast<short>(index), static_cast<short>(fg), static_cast<short>(bg));
        pairMade_[index] = 1;
    }
    return static_cast<short>(index);
}

void TerminalBackend::drawCell(int row, int col, const Cell& cell) {
    attr_t attr = cell.reverse ? A_REVERSE : A_NORMAL;
    short pair = 0;
    if (color_) {
        int fg = kPcToCurses[cell.fg & 7];
        if (cell.fg >= 8) {
            if (colorsAvailable_ >= 16) {
                fg += 8;
            } else {
                attr |= A_BOLD;
            }
        }
        pair = pairFor(fg, kPcToCurses[cell.bg & 7]);
    }
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cell.ch == 0 ? U' ' : cp437::toUnicode(cell.ch)),
                           L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attr, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &cc);
    } else {
        mvaddch(row - 1, col - 1,
                static_cast<chtype>(static_cast<unsigned char>(asciiLookAlike(cell.ch))) | attr |
                    static_cast<chtype>(COLOR_PAIR(pair)));
    }
}

void TerminalBackend::showTooSmall() {
    erase();
    const std::string lines[] = {
        "Glyphoramascope needs 80 x 25",
        "this terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES),
    };
    int top = LINES / 2 - 1;
    for (int i = 0; i < 2; ++i) {
        std::string text = lines[i].substr(0, static_cast<size_t>(COLS));
        int left = (COLS - static_cast<int>(text.size())) / 2;
        if (top + i >= 0 && top + i < LINES) mvaddstr(top + i, left, text.c_str());
    }
    curs_set(0);
    cursorVisible_ = 0;
    refresh();
    tooSmallShown_ = true;
    shadowValid_ = false;
}

void TerminalBackend::render(const Screen& screen) {
    last_ = &screen;
    if (!active_) return;
    if (tooSmall()) {
        if (!tooSmallShown_) showTooSmall();
        return;
    }
    if (repaint_) {
        clearok(curscr, TRUE);
        shadowValid_ = false;
        repaint_ = false;
    }
    if (tooSmallShown_ || !shadowValid_) {
        erase();  // nothing is shown beyond the 80 x 25 screen
        tooSmallShown_ = false;
    }
    for (int r = 1; r <= Screen::Rows; ++r) {
        for (int c = 1; c <= Screen::Cols; ++c) {
            const Cell& cell = screen.at(r, c);
            if (shadowValid_ && shadow_.at(r, c) == cell) continue;
            drawCell(r, c, cell);
        }
    }
    shadow_ = screen;
    shadowValid_ = true;

    int visible = screen.cursorVisible ? 1 : 0;
    if (visible != cursorVisible_) {
        curs_set(visible);
        cursorVisible_ = visible;
    }
    // A cursor of three or more scan lines is a block; a shorter one an underline.
    int shape = screen.scanEnd - screen.scanStart >= 2 ? 2 : 4;
    if (setCursorStyle_ && shape != cursorShape_) {
        putp(tiparm(setCursorStyle_, shape));
        cursorShape_ = shape;
    }
    int row = screen.cursorRow < 1              ? 1
              : screen.cursorRow > Screen::Rows ? Screen::Rows
                                                : screen.cursorRow;
    int col = screen.cursorCol < 1              ? 1
              : screen.cursorCol > Screen::Cols ? Screen::Cols
                                                : screen.cursorCol;
    move(row - 1, col - 1);
    refresh();
}

void TerminalBackend::bell() {
    if (active_) beep();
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
                case SIGWINCH:
                    resized = true;
                    break;
                case SIGHUP:
                    throw HangUp("terminal closed");
                case SIGTERM:
                    throw HangUp("terminated");
                case SIGINT:
                    throw HangUp("interrupted");
                case SIGQUIT:
                    throw HangUp("quit");
                default:
                    break;
            }
        }
    }
    if (resized && active_) {
        winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            resizeterm(ws.ws_row, ws.ws_col);
        }
        // Redraw everything: the terminal may have moved or dropped what it showed.
        clearok(curscr, TRUE);
        shadowValid_ = false;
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
    while (decoder_.next()) {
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
    wait(std::nullopt);
}

void TerminalBackend::pause(const Screen& screen, int ms) {
    render(screen);
    wait(Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms));
}

}  // namespace glyph
