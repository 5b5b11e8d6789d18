#pragma once
// Turns the bytes a terminal sends into the keys of the PC keyboard the editor expects.
// Pure: no terminal, no clock. The caller feeds bytes as they arrive and, when input
// stops in the middle of a sequence for longer than the escape delay, calls flush() so
// that a lone Esc press becomes the Esc key.
//
// What is understood (xterm, tmux, screen, rxvt and the Linux console spellings):
//   - printable ASCII, and UTF-8 characters that exist in code page 437, as that code;
//     a character outside code page 437 is dropped;
//   - Ctrl+letter (bytes 1 to 26) as Ctrl keys with the letter's scan code, except that
//     byte 9 is Tab, bytes 13 and 10 are Enter and bytes 8 and 127 are Backspace;
//   - ESC letter as Alt+letter; ESC 1 .. ESC 9 and ESC 0 as F1 .. F9 and F10, for
//     terminals and desktops that take the function keys for themselves;
//   - cursor, editing and function keys, also with Shift, Ctrl and Alt, as their PC
//     extended codes (Ctrl+Home 119, Alt+Home 151, Alt+Ins 162, Alt+Del 163, ...);
//   - SGR mouse reports (ESC [ < b ; x ; y M, or m for a release) as mouse keys when the
//     decoder was made to report the mouse, otherwise consumed whole; the legacy report
//     ESC [ M b x y (three raw bytes) is always consumed whole, so that a terminal left
//     in a mouse mode by another program never types;
//   - every other escape sequence is consumed whole and yields nothing.
// A terminal that reports Alt by setting the eighth bit (xterm without metaSendsEscape)
// sends Alt+r as the UTF-8 character "ò"; that arrives as the character, which is what
// the terminal says was typed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace glyph {

// Whether mouse reports become mouse keys (On) or are consumed unseen (Off).
enum class MouseReports : uint8_t { Off, On };

class KeyDecoder {
  public:
    explicit KeyDecoder(MouseReports mouse = MouseReports::Off) : mouse_(mouse) {}

    // Adds bytes the terminal sent; every key they complete becomes available to next().
    void feed(std::string_view bytes);
    // The oldest decoded key not yet taken.
    std::optional<Key> next();
    bool hasKey() const { return !keys_.empty(); }
    // True while the bytes fed so far end in the middle of a sequence (a lone ESC, a part
    // of an escape sequence or of a UTF-8 character): more bytes may complete it.
    bool pending() const { return state_ != State::Ground; }
    // Ends a pending sequence because no more bytes came in time: a lone ESC becomes the
    // Esc key, ESC followed by '[' or 'O' becomes Alt+[ or Alt+O, anything else partial
    // is dropped.
    void flush();

  private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxFKey, Utf8, AltUtf8, LegacyMouse };
    void byte(unsigned char b);
    void ground(unsigned char b);
    void escape(unsigned char b);
    void finishCsi(unsigned char final);
    void finishSs3(unsigned char final);
    void finishMouse(std::string_view params, unsigned char final);
    void finishUtf8();
    void emit(const Key& key) { keys_.push_back(key); }

    State state_ = State::Ground;
    MouseReports mouse_;
    std::string params_;       // parameter bytes of the escape sequence being read
    int legacyMouseLeft_ = 0;  // raw bytes of a legacy mouse report still to come
    bool paramsOverflow_ = false;
    std::string utf8_;       // bytes of the UTF-8 character being read
    size_t utf8Length_ = 0;  // its expected length
    std::deque<Key> keys_;
};

// Decodes a complete burst of bytes, as if input then stopped: every key in order,
// including a trailing lone Esc. The entry point of the decoder's fuzz target.
std::vector<Key> decodeKeys(std::string_view bytes, MouseReports mouse = MouseReports::Off);

}  // namespace glyph
