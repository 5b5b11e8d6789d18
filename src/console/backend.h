#pragma once
// What the console needs from whatever shows the screen and delivers keys: the real
// terminal, or the scripted virtual console of the tests.
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace glyph {

// Thrown out of a backend's wait when the terminal has gone away (hang-up, end of
// input) or the program was asked to terminate; the program saves and ends.
struct HangUp : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // The next key, if one can be taken now, without waiting.
    virtual std::optional<Key> takeKey() = 0;

    // Shows `screen` and blocks until a key can be taken. Uses no CPU while it waits.
    virtual void waitForKey(const Screen& screen) = 0;

    // Shows `screen` and blocks for `ms` milliseconds of elapsed time; keys typed
    // meanwhile stay queued.
    virtual void pause(const Screen& screen, int ms) = 0;

    // The whole screen was cleared: the next update repaints every cell, so that anything
    // else written to the display meanwhile disappears.
    virtual void screenCleared() {}

    // Sounds the bell.
    virtual void bell() = 0;

    // True when the display can show colours.
    virtual bool hasColor() const = 0;

    // Offers UTF-8 text to the terminal's clipboard, where the terminal takes it.
    virtual void setClipboard(std::string_view utf8) { (void)utf8; }

    // Asks the display to show `utf8` as its window title; a display without one ignores it.
    virtual void setTitle(std::string_view utf8) { (void)utf8; }
};

}  // namespace glyph
