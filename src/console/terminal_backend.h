#pragma once
// The real terminal. The screen model is drawn through ncursesw (every code page 437
// code as its glyph); keys are read from the terminal's file descriptor and decoded by
// KeyDecoder. Every wait blocks in poll() on the terminal and on a pipe that the signal
// handlers write to, so an idle editor uses no CPU and a hang-up or termination request
// ends the wait at once with HangUp.
#include <chrono>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/key_decoder.h"

namespace glyph {

class TerminalBackend : public Backend {
  public:
    // Takes over the terminal on standard input and output. Throws std::runtime_error
    // when they are not a terminal or the terminal type is unknown.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    std::optional<Key> takeKey() override;
    void waitForKey(const Screen& screen) override;
    void pause(const Screen& screen, int ms) override;
    void bell() override;
    void screenCleared() override { repaint_ = true; }
    // False on a terminal without colours and when NO_COLOR is set to anything.
    bool hasColor() const override { return color_; }

    // Gives the terminal back as it was before; safe to call more than once.
    void restore();

  private:
    using Clock = std::chrono::steady_clock;

    void render(const Screen& screen);
    void drawCell(int row, int col, const Cell& cell);
    void showTooSmall();
    bool tooSmall() const;
    short pairFor(int fg, int bg);

    // Reads what the terminal has sent so far without blocking.
    void readAvailable();
    // Handles the signals that arrived: a resize redraws; the others throw HangUp.
    void handleSignals();
    // Turns a pending lone ESC into the Esc key once the escape delay has passed.
    void expireEscape();
    // Keys typed while the terminal is too small to show the screen are not acted on.
    void dropKeysWhileTooSmall();
    // Blocks until a key is ready (no deadline) or until the deadline has passed.
    void wait(std::optional<Clock::time_point> deadline);

    KeyDecoder decoder_;
    Clock::time_point lastByte_{};
    int escDelayMs_ = 25;

    bool active_ = false;
    bool color_ = false;
    bool utf8_ = true;
    int colorsAvailable_ = 0;
    int pairsAvailable_ = 0;
    unsigned char pairMade_[256] = {};

    const Screen* last_ = nullptr;  // the screen shown last, redrawn after a resize
    Screen shadow_;                 // what the terminal shows now
    bool shadowValid_ = false;
    bool repaint_ = false;  // repaint every cell of the terminal at the next update
    bool tooSmallShown_ = false;
    int cursorVisible_ = -1;  // what curs_set was last given; -1 unknown
    int cursorShape_ = -1;    // the last cursor style sent; -1 unknown
    const char* setCursorStyle_ = nullptr;
    const char* resetCursorStyle_ = nullptr;
};

}  // namespace glyph
