#pragma once
// The real terminal. Keys are read from the terminal's file descriptor and decoded by
// KeyDecoder; the screen model is drawn with the terminal's own control strings from the
// terminfo database (ncurses' terminfo library), every code page 437 code as its glyph.
// Output is kept to what changed since the last update, and the attributes in force are
// remembered across updates, so typing a character writes that one character.
//
// Every wait blocks in poll() on the terminal and on a pipe that the signal handlers
// write to, so an idle editor uses no CPU and a hang-up or a termination request ends
// the wait at once with HangUp.
//
// Unless made with MouseReports::Off, it asks the terminal for mouse reports (button
// presses, moves while a button is held and releases, in the SGR form) along with the
// first screen, delivers them as mouse keys, and turns them off again in restore(),
// which every way out goes through.
#include <termios.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"

namespace glyph {

// Thrown out of a wait when F10 (or Alt+0) is pressed while the terminal is too small to
// show the editor: the program ends there, saving the design as on a hang-up.
struct QuitWhileTooSmall : HangUp {
    QuitWhileTooSmall() : HangUp("quit while the terminal was too small") {}
};

class TerminalBackend : public Backend {
  public:
    // Takes over the terminal on standard input and output. Throws std::runtime_error
    // when they are not a terminal or the terminal type is unknown.
    explicit TerminalBackend(MouseReports mouse = MouseReports::On);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    std::optional<Key> takeKey() override;
    void waitForKey(const Screen& screen) override;
    void pause(const Screen& screen, int ms) override;
    void bell() override;
    // Writes the OSC 52 control string; a terminal (or tmux with set-clipboard on) that
    // takes it puts the text on its clipboard, others ignore it.
    void setClipboard(std::string_view utf8) override;
    void screenCleared() override { repaint_ = true; }
    // False on a terminal without colours and when NO_COLOR is set to anything.
    bool hasColor() const override { return color_; }
    // Shows `utf8` as the window title on terminals that have one, after saving the
    // title they had on their title stack; control characters are shown as '?'.
    void setTitle(std::string_view utf8) override;

    // Gives the terminal back as it was before; safe to call more than once.
    void restore();

  private:
    using Clock = std::chrono::steady_clock;

    // The attributes the terminal writes with: colours as ANSI numbers (-1 the default).
    struct Attr {
        int fg = -1, bg = -1;
        bool reverse = false, bold = false;
        bool operator==(const Attr&) const = default;
    };

    // --- Output ---
    void render(const Screen& screen);
    void showTooSmall();
    // The screen fits with its last row, the soft-key line, left out when it must.
    bool tooSmall() const { return rows_ < Screen::kRows - 1 || cols_ < Screen::kCols; }
    // The rows of the screen the terminal shows: all 25, or 24 without the soft-key line.
    int shownRows() const { return rows_ < Screen::kRows ? Screen::kRows - 1 : Screen::kRows; }
    // True when this terminal type has a window title set by an OSC 2 string.
    static bool takesTitle();
    // Puts back the title the terminal had before the first setTitle.
    void restoreTitle();
    bool looksSame(const Cell& a, const Cell& b) const;
    Attr attrOf(const Cell& cell) const;
    void setAttr(const Attr& attr);
    void resetAttr();
    void moveTo(int row, int col);
    void putCell(int row, int col, const Cell& cell);
    void clearAll();
    void flush();
    void querySize();

    // --- Input ---
    // Reads what the terminal has sent so far without blocking.
    void readAvailable();
    // Handles the signals that arrived: a resize redraws; the others throw HangUp.
    void handleSignals();
    // Turns a pending lone ESC into the Esc key once the escape delay has passed.
    void expireEscape();
    // Keys typed while the terminal is too small to show the screen are not acted on,
    // but F10 ends the program with QuitWhileTooSmall.
    void dropKeysWhileTooSmall();
    // Blocks until a key is ready (no deadline) or until the deadline has passed.
    void wait(std::optional<Clock::time_point> deadline);

    MouseReports mouse_;
    KeyDecoder decoder_;
    Clock::time_point lastByte_{};
    int escDelayMs_ = 25;

    bool active_ = false;
    termios saved_{};
    bool color_ = false;
    bool utf8_ = true;
    int colors_ = 0;
    int rows_ = Screen::kRows, cols_ = Screen::kCols;

    // Control strings of this terminal ("" when it has none).
    std::string cup_, clear_, sgr0_, setaf_, setab_, rev_, bold_, civis_, cnorm_, smcup_, rmcup_,
        bel_, ss_, se_, cuf1_, cub1_, cuu1_;
    bool autoMargin_ = true, eatNewlineGlitch_ = true;

    std::string out_;               // output not yet written
    const Screen* last_ = nullptr;  // the screen shown last, redrawn after a resize
    std::array<Cell, Screen::kRows * Screen::kCols> shown_{};  // what the terminal shows
    bool repaint_ = true;  // clear and repaint everything at the next update
    bool tooSmallShown_ = false;
    int curRow_ = 0, curCol_ = 0;  // where the terminal's cursor is; 0 when not known
    Attr attr_;
    bool attrKnown_ = false;
    int cursorVisible_ = -1;  // -1 not known
    int cursorShape_ = -1;
    std::optional<bool> takesTitle_;  // not known before the first setTitle
    bool titleSaved_ = false;         // the terminal's own title is on its title stack
    std::string title_;               // the title shown last
};

}  // namespace glyph
